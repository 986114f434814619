#pragma once

#include <QWidget>

namespace QZWidgets {

// A round gauge: a green ring that fills clockwise from 12 o'clock with
// the percentage written in the middle.
class RoundProgress : public QWidget
{
    Q_OBJECT
public:
    explicit RoundProgress(QWidget* parent = nullptr);

    int value() const { return m_value; }
    void setValue(const int& value);

    // The pie's span in sixteenths of a degree (value x 3.6 x 16 as the
    // gauge has always formed it: multiples of 5 come one short).
    static int spanFor(int value);
    // The square the gauge fills, centred in a widget of `size`.
    static QRect gaugeRect(const QSize& size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont(const QString& text, int innerDiameter) const;

    int m_value = 0;
};

} // namespace QZWidgets
