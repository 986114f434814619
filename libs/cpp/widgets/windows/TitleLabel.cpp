/*
 * Lets a label act as a title bar that drags its parent widget and carries a floating overlay. A
 * press stores the grab point, and a move either hands the drag to the window system or places the
 * parent by that point. The overlay is a window of its own, so the label's events have to move,
 * show and hide it.
 */
#include "widgets/windows/TitleLabel.h"

#include "widgets/windows/WindowMove.h"

#include <QMouseEvent>

#include <cmath>

namespace QZWidgets {

namespace {

// Halves round upward: 2.5 to 3, -2.5 to -2.
QPoint rounded(const QPointF& point)
{
    // A plain cast would cut toward zero, turning -2.7 into -2 instead of -3.
    return QPoint(int(std::floor(point.x() + 0.5)), int(std::floor(point.y() + 0.5)));
}

} // namespace

TitleLabel::TitleLabel(QWidget* parent)
    : QLabel(parent)
{
}

TitleLabel::~TitleLabel()
{
    delete m_overlay;
}

void TitleLabel::setOverlay(QWidget* widget, const QPoint& offset)
{
    // The same widget may be passed again with a new offset and must survive that.
    if (m_overlay != widget)
        delete m_overlay;
    m_overlay = widget;
    m_overlayOffset = offset;
    if (m_overlay)
        m_overlay->setWindowFlags(Qt::ToolTip);
}

void TitleLabel::placeOverlay()
{
    if (m_overlay)
        m_overlay->move(mapToGlobal(m_overlayOffset));
}

void TitleLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = rounded(event->localPos());
    QLabel::mousePressEvent(event);
}

void TitleLabel::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* target = parentWidget();
    const bool movedBySystem = WindowMove::refusesDirectPositioning() && WindowMove::startSystemMove(this);
    // Grabbed at (30, 10) with the pointer now at (530, 210), the parent goes to (500, 200).
    if (target && !movedBySystem)
        target->move(rounded(event->screenPos()) - m_pressPos);
    placeOverlay();
    QLabel::mouseMoveEvent(event);
}

void TitleLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    placeOverlay();
}

void TitleLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    if (m_overlay)
        m_overlay->show();
}

void TitleLabel::hideEvent(QHideEvent* event)
{
    QLabel::hideEvent(event);
    if (m_overlay)
        m_overlay->hide();
}

} // namespace QZWidgets
