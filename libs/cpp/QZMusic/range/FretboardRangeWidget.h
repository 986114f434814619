#pragma once

#include <QFrame>

class QLabel;

namespace QZMusic {

class FretsBar;
class RangeBar;

// Picks the range of frets training questions are drawn from: fret buttons
// above a two-handle slider, between the numbers of the range's edge frets.
class FretboardRangeWidget : public QFrame
{
    Q_OBJECT
public:
    FretboardRangeWidget(const QString& instrument, QWidget* parent = nullptr);

    void setFretsCount(int count);
    int fretsCount() const;
    void setPositions(int nLeft, int nRight);

    FretsBar* fretsBar() const { return m_fretsBar; }
    RangeBar* rangeBar() const { return m_rangeBar; }

signals:
    void postionsChanged(int nLeft, int nRight);

private slots:
    void slotPostionsMoved(int nLeft, int nRight);

private:
    FretsBar* m_fretsBar = nullptr;
    RangeBar* m_rangeBar = nullptr;
    QLabel* m_leftLabel = nullptr;
    QLabel* m_rightLabel = nullptr;
};

} // namespace QZMusic
