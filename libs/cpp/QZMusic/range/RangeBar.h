#pragma once

#include <QFrame>
#include <QPixmap>

namespace QZMusic {

// A slider with two handles over the fret buttons; position n lies at x = 20 n.
class RangeBar : public QFrame
{
    Q_OBJECT
public:
    explicit RangeBar(QWidget* parent = nullptr);

    void setPositions(int nLeft, int nRight);
    int leftPosition() const { return m_nLeft; }
    int rightPosition() const { return m_nRight; }
    int leftHandleX() const { return m_leftX; }
    int rightHandleX() const { return m_rightX; }

    // The bar becomes as wide as the visible fret buttons, and neither
    // handle can pass the last of them.
    void setFretsCount(int count);
    int fretsCount() const { return m_fretsCount; }

signals:
    void postionsChanged(int nLeft, int nRight);
    void postionsMoved(int nLeft, int nRight);

public slots:
    void slotFretClicked(int n);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void moveHandle(int x);
    void chooseHandle(int x);
    int rightLimit() const;
    void settle();

    int m_nLeft = 0;
    int m_nRight = 5;
    int m_fretsCount = 11;
    // Set once a fret count was given; until then only the width limits.
    bool m_countLimits = false;
    int m_leftX = 0;
    int m_rightX = 0;
    bool m_movingLeft = true;
    QPixmap m_leftPixmap;
    QPixmap m_rightPixmap;
    QPixmap m_centerPixmap;
};

} // namespace QZMusic
