#pragma once

#include <QFrame>
#include <QVector>

class QAbstractButton;
class QButtonGroup;

namespace QZMusic {

// A row of 22 checkable fret buttons; a checked button lies outside the range.
class FretsBar : public QFrame
{
    Q_OBJECT
public:
    FretsBar(const QString& instrument, QWidget* parent = nullptr);

    // Shows buttons 0 to count - 1 and hides the rest.
    void setFretsCount(int count);
    int fretsCount() const { return m_fretsCount; }
    static int fretWidth() { return FretWidth; }
    static constexpr int ButtonCount = 22;
    QAbstractButton* button(int index) const { return m_buttons.value(index); }

signals:
    void fretClicked(int index);

public slots:
    void slotPostionsMoved(int nLeft, int nRight);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void slotFretClicked(QAbstractButton* button);

private:
    static constexpr int FretWidth = 20;

    QButtonGroup* m_group = nullptr;
    int m_fretsCount = 11;
    QVector<QAbstractButton*> m_buttons;
};

} // namespace QZMusic
