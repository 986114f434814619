/*
 * Reacts to the show event of a watched widget by remembering it and moving it to the middle. Only
 * the widget shown last is remembered, so slotResized recentres that one alone, and only while it
 * is visible.
 */
#include "widgets/small/CenterFilter.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QEvent>

namespace QZWidgets {

CenterFilter::CenterFilter(QObject* parent)
    : QObject(parent)
{
}

bool CenterFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        m_widget = qobject_cast<QWidget*>(watched);
        if (m_widget)
            centerWidget();
    }
    return QObject::eventFilter(watched, event);
}

QPoint CenterFilter::centredPosition(const QWidget* widget)
{
    const QWidget* reference = widget->parentWidget();
    if (!reference)
        reference = QApplication::desktop();
    // Half of one size minus half of the other: an 800 x 600 parent and a 200 x 100 widget give
    // (300, 250).
    return QPoint(reference->width() / 2 - widget->width() / 2, reference->height() / 2 - widget->height() / 2);
}

void CenterFilter::centerWidget()
{
    if (!m_widget)
        return;
    const QPoint position = centredPosition(m_widget);
    if (position != m_widget->pos())
        m_widget->move(position);
}

void CenterFilter::slotResized(int)
{
    if (m_widget && m_widget->isVisible())
        centerWidget();
}

} // namespace QZWidgets
