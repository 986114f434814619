/*
 * Shows one widget, laid out at a virtual size, scaled into a window through a graphics scene and
 * view. setWidget() stores the proxy the scene returns, and slotSetSize() gives the widget and the
 * scene the same size before fitting them to the view. Resizing the window changes the view's
 * scale, not the virtual size. Until there is a proxy, fitting does nothing.
 */
#include "widgets/virtualres/VirtualResolutionWidget.h"

#include "widgets/Logging.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QVBoxLayout>

namespace QZWidgets {

VirtualResolutionWidget::VirtualResolutionWidget(QWidget* parent)
    : QWidget(parent)
{
    m_scene = new QGraphicsScene(this);
    m_scene->setSceneRect(0, 0, 800, 800);
    m_view = new QGraphicsView(m_scene, this);
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The room the scaled layout leaves is a dark letterbox, not white
    // bars inside a frame.
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setBackgroundBrush(Qt::black);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    // The window's own resize comes before the layout gives the view its
    // new size: the fit is redone once the view has it.
    m_view->viewport()->installEventFilter(this);
    QPalette palette = this->palette();
    palette.setBrush(backgroundRole(), QBrush(Qt::green));
    setPalette(palette);
}

VirtualResolutionWidget* VirtualResolutionWidget::instance()
{
    static VirtualResolutionWidget* window = new VirtualResolutionWidget;
    return window;
}

void VirtualResolutionWidget::fit()
{
    if (!m_proxy)
        return;
    // One scale serves both directions, the smaller one: 1280 x 800 in a 640 x 640 view is drawn
    // at about half size, with bars above and below.
    m_view->fitInView(m_proxy, Qt::KeepAspectRatio);
    m_proxy->setPos(0, 0);
}

void VirtualResolutionWidget::setWidget(QWidget* widget)
{
    if (!widget)
        return;
    m_proxy = m_scene->addWidget(widget);
    fit();
}

void VirtualResolutionWidget::slotSetSize(QSize size)
{
    m_virtualSize = size;
    if (m_proxy && m_proxy->widget())
        m_proxy->widget()->setFixedSize(size);
    m_scene->setSceneRect(0, 0, size.width(), size.height());
    fit();
}

void VirtualResolutionWidget::slotSetWidth(int width)
{
    // The other dimension stays as last set: after 1280 x 800, a width of 1920 gives 1920 x 800.
    QSize size = m_virtualSize;
    size.setWidth(width);
    qCDebug(lcWidgets) << "Size1:" << size;
    slotSetSize(size);
}

void VirtualResolutionWidget::slotSetHeight(int height)
{
    QSize size = m_virtualSize;
    size.setHeight(height);
    qCDebug(lcWidgets) << "Size2:" << size;
    slotSetSize(size);
}

bool VirtualResolutionWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize && m_proxy)
        m_view->fitInView(m_proxy, Qt::KeepAspectRatio);
    // The event is only watched; the base class returns false, so the viewport still gets its
    // resize.
    return QWidget::eventFilter(watched, event);
}

void VirtualResolutionWidget::resizeEvent(QResizeEvent* event)
{
    if (m_proxy) {
        m_view->fitInView(m_proxy, Qt::KeepAspectRatio);
        m_view->ensureVisible(m_proxy, 50, 50);
    }
    QWidget::resizeEvent(event);
}

} // namespace QZWidgets
