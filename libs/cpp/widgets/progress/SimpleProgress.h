#pragma once

#include <QSet>
#include <QString>
#include <QWidget>

namespace QZWidgets {

// A painted bar: green up to the percentage, or slanted stripes moving to
// the right while the value is 0 (indeterminate), with a text on top.
class SimpleProgress : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit SimpleProgress(QWidget* parent = nullptr);

    int value() const { return m_value; }
    // 0 starts another stripe timer; each running timer moves the stripes.
    void setValue(const int& value);
    void setText(const QString& text);
    QString text() const { return m_text; }

    int stripeOffset() const { return m_offset; }
    int runningTimers() const { return m_timers.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int m_value = 0;
    QString m_text;
    int m_offset = 0;
    QSet<int> m_timers;
};

} // namespace QZWidgets
