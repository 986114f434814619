/*
 * Draws a filled speech bubble and starts its animations as it appears and disappears. The colour
 * and arrow setters store a value and ask for a repaint; paintEvent then fills the polygon that
 * shape() works out from the current size and arrow side. Showing or hiding starts the matching
 * animation, if one is set, before the base class handles the event.
 */
#include "widgets/small/BubbleWindow.h"

#include "widgets/app/App.h"

#include <QPainter>

namespace QZWidgets {

BubbleWindow::BubbleWindow(QWidget* parent, const QColor& color)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_color(color)
{
    // Without this the area beside the arrow, outside the polygon, would show an opaque window
    // background.
    setAttribute(Qt::WA_TranslucentBackground);
}

void BubbleWindow::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void BubbleWindow::setArrowAtBottom(bool atBottom)
{
    m_arrowAtBottom = atBottom;
    update();
}

void BubbleWindow::hideOnMouseButtonPress()
{
    // Does nothing without an App. The unique connection keeps repeated calls from connecting
    // hide() twice.
    if (App* app = App::instance())
        connect(app, &App::mouseButtonPress, this, &QWidget::hide, Qt::UniqueConnection);
}

QPolygon BubbleWindow::shape(const QSize& size, bool arrowAtBottom)
{
    const int w = size.width();
    const int h = size.height();
    if (arrowAtBottom) {
        return QPolygon({QPoint(0, 0), QPoint(w, 0), QPoint(w, h - 20), QPoint(w / 2 + 20, h - 20), QPoint(w / 2, h),
                         QPoint(w / 2 - 20, h - 20), QPoint(0, h - 20)});
    }
    // For 200 x 100 the tip is at (100, 0), the arrow's base runs from (80, 20) to (120, 20) and
    // the body ends at y = 100.
    return QPolygon({QPoint(0, 23), QPoint(3, 20), QPoint(w / 2 - 20, 20), QPoint(w / 2, 0), QPoint(w / 2 + 20, 20),
                     QPoint(w - 3, 20), QPoint(w, 23), QPoint(w, h - 3), QPoint(w - 3, h), QPoint(3, h),
                     QPoint(0, h - 3)});
}

void BubbleWindow::showEvent(QShowEvent* event)
{
    if (m_showAnimation)
        m_showAnimation->start();
    QFrame::showEvent(event);
}

void BubbleWindow::hideEvent(QHideEvent* event)
{
    if (m_hideAnimation)
        m_hideAnimation->start();
    QFrame::hideEvent(event);
}

void BubbleWindow::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    hide();
}

void BubbleWindow::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.setBrush(m_color);
    painter.drawPolygon(shape(size(), m_arrowAtBottom));
}

void BubbleWindow::slotFocusChanged(QWidget*, QWidget*)
{
    if (QApplication::activeWindow() != this)
        hide();
}

} // namespace QZWidgets
