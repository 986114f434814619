/*
 * Lets the user pick a range by dragging two handles, held both as pixels (m_leftX, m_rightX) and
 * as fret positions (m_nLeft, m_nRight). A press chooses the nearer handle and moves follow the
 * mouse by pixel, emitting postionsMoved(); the release snaps both handles to whole steps and
 * emits postionsChanged(). Between press and release the pixels are ahead of the positions, which
 * settle() brings back in line.
 */
#include "QZMusic/range/RangeBar.h"

#include "QZMusic/range/FretsBar.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace QZMusic {

namespace {

// Has to equal FretsBar's button width, or handle n no longer lies over button n.
const int Step = 20;

} // namespace

RangeBar::RangeBar(QWidget* parent)
    : QFrame(parent)
    , m_leftPixmap(QStringLiteral(":/left_slider.png"))
    , m_rightPixmap(QStringLiteral(":/right_slider.png"))
    , m_centerPixmap(QStringLiteral(":/center_slider.png"))
{
    setObjectName(QStringLiteral("RangeBar"));
    setFixedHeight(40);
}

void RangeBar::setPositions(int nLeft, int nRight)
{
    if (m_countLimits) {
        // A stored range from another board size or a damaged store must not
        // point past the frets that exist.
        const int last = qMax(0, m_fretsCount - 1);
        // The right end is limited first because the left one depends on it. With 12 frets, a pair
        // of 15 and 30 becomes 11 on the right and then 10 on the left; with a single fret both
        // are 0.
        nRight = qBound(qMin(1, last), nRight, last);
        nLeft = qBound(0, nLeft, qMax(0, nRight - 1));
    }
    m_nLeft = nLeft;
    m_nRight = nRight;
    m_leftX = Step * nLeft;
    m_rightX = Step * nRight;
    repaint();
    emit postionsChanged(m_nLeft, m_nRight);
}

// Shrinking keeps as much of the range as fits: 3 to 11 with a count of 8 becomes 3 to 7. This
// repaints but emits no signal.
void RangeBar::setFretsCount(int count)
{
    m_fretsCount = count;
    m_countLimits = true;
    setFixedWidth(Step * qBound(1, count, FretsBar::ButtonCount));
    const int last = qMax(0, count - 1);
    if (m_nRight > last || m_nLeft >= m_nRight) {
        m_nRight = qMin(m_nRight, last);
        m_nLeft = qMin(m_nLeft, qMax(0, m_nRight - 1));
        m_leftX = Step * m_nLeft;
        m_rightX = Step * m_nRight;
        update();
    }
}

int RangeBar::rightLimit() const
{
    // The limit is for the handle's left edge, hence one step less than the width: 12 frets give a
    // width of 240 and a limit of 220, which is position 11.
    int limit = width() - Step;
    if (m_countLimits)
        limit = qMin(limit, Step * (m_fretsCount - 1));
    return limit;
}

void RangeBar::moveHandle(int x)
{
    // The handles stay at least one step apart: with the right one at 100, dragging the left one
    // to 95 leaves it at 80.
    if (m_movingLeft) {
        m_leftX = x;
        if (x >= m_rightX - Step)
            m_leftX = m_rightX - Step;
        else if (x < 0)
            m_leftX = 0;
    } else {
        m_rightX = x;
        if (x <= m_leftX + Step)
            m_rightX = m_leftX + Step;
        else if (x > rightLimit())
            m_rightX = rightLimit();
    }
}

// Called once per press or click and not during a drag, so the handle in hand does not change when
// it nears the other.
void RangeBar::chooseHandle(int x)
{
    // A tie chooses the left handle.
    m_movingLeft = std::abs(m_leftX - x) <= std::abs(m_rightX - x);
}

void RangeBar::settle()
{
    // The division drops the odd pixels, so a handle at 59 becomes position 2 and goes back to 40.
    m_nLeft = m_leftX / Step;
    m_nRight = m_rightX / Step;
    m_leftX = Step * m_nLeft;
    m_rightX = Step * m_nRight;
}

void RangeBar::slotFretClicked(int n)
{
    // In a range of 2 to 8, a click on 6 lies 80 pixels from the left handle and 40 from the
    // right, so the range becomes 2 to 6.
    const int x = Step * n;
    chooseHandle(x);
    moveHandle(x);
    settle();
    repaint();
    emit postionsChanged(m_nLeft, m_nRight);
}

void RangeBar::mousePressEvent(QMouseEvent* event)
{
    const int x = qRound(event->localPos().x());
    chooseHandle(x);
    moveHandle(x);
    repaint();
}

void RangeBar::mouseMoveEvent(QMouseEvent* event)
{
    moveHandle(qRound(event->localPos().x()));
    repaint();
    emit postionsMoved(m_leftX / Step, m_rightX / Step);
}

void RangeBar::mouseReleaseEvent(QMouseEvent* event)
{
    moveHandle(qRound(event->localPos().x()));
    settle();
    repaint();
    emit postionsChanged(m_nLeft, m_nRight);
}

void RangeBar::paintEvent(QPaintEvent* event)
{
    const int h = height();
    const QRect left(m_leftX, 0, Step, h);
    const QRect right(m_rightX, 0, Step, h);
    const QRect centre(m_leftX + Step, 0, m_rightX - m_leftX - Step, h);
    QPainter painter(this);
    // Plain shapes stand in for pictures the build does not carry.
    auto draw = [&painter](const QRect& rect, const QPixmap& pixmap, const QColor& fallback) {
        if (pixmap.isNull())
            painter.fillRect(rect, fallback);
        else
            painter.drawPixmap(rect, pixmap);
    };
    draw(left, m_leftPixmap, QColor(170, 170, 170));
    draw(right, m_rightPixmap, QColor(170, 170, 170));
    draw(centre, m_centerPixmap, QColor(90, 90, 90));
    // The base class may open its own painter on this widget, and only one can be active at a
    // time.
    painter.end();
    QFrame::paintEvent(event);
}

void RangeBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
}

} // namespace QZMusic
