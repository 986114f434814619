#pragma once

#include <QFrame>
#include <QVector>

class QAbstractButton;

namespace QZMusic {

// A row of numbered check buttons for choosing strings.
class StringsRangeWidget : public QFrame
{
    Q_OBJECT
public:
    explicit StringsRangeWidget(QWidget* parent = nullptr);

    void setStringsCount(int count);
    int stringsCount() const { return m_stringsCount; }
    // Ignored unless it has one entry per string button.
    void setSelection(const QVector<bool>& selection);
    QAbstractButton* button(int index) const { return m_buttons.value(index); }

signals:
    void selectionChanged(QVector<bool> selection);

private:
    QVector<QAbstractButton*> m_buttons;
    QVector<QWidget*> m_labels;
    int m_stringsCount = 6;
};

} // namespace QZMusic
