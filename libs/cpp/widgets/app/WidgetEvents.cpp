/*
 * Searches Qt's widget tree and queues synthetic mouse events. simulateClick() settles the
 * position through clickPosition(), then posts a press and a release; both are delivered in that
 * order once the event loop runs, so nothing has happened yet when the call returns.
 */
#include "widgets/app/WidgetEvents.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace QZWidgets {

namespace {

void postMouseEvent(QEvent::Type type, QObject* target, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    if (!target)
        return;
    // postEvent() takes ownership and deletes the event after delivery, so it must come from the
    // heap and not be touched afterwards. The coordinates are local to the target.
    QCoreApplication::postEvent(target, new QMouseEvent(type, QPointF(x, y), button, buttons, Qt::NoModifier));
}

} // namespace

QWidget* WidgetEvents::findWidgetByClassName(const QString& className)
{
    const QList<QWidget*> topLevels = QApplication::topLevelWidgets();
    for (QWidget* top : topLevels) {
        // Each window is searched completely before the next, so a child of an earlier window is
        // found ahead of a later window. The name includes the namespace, as in
        // "QZWidgets::AppButton".
        if (QLatin1String(top->metaObject()->className()) == className)
            return top;
        const QList<QWidget*> descendants = top->findChildren<QWidget*>();
        for (QWidget* widget : descendants) {
            if (QLatin1String(widget->metaObject()->className()) == className)
                return widget;
        }
    }
    return nullptr;
}

bool WidgetEvents::isDescendantOf(QObject* object, QObject* ancestor)
{
    if (!object || !ancestor)
        return false;
    for (QObject* parent = object->parent(); parent; parent = parent->parent()) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

void WidgetEvents::postMousePress(QObject* target, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    postMouseEvent(QEvent::MouseButtonPress, target, x, y, button, buttons);
}

void WidgetEvents::postMouseRelease(QObject* target, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    postMouseEvent(QEvent::MouseButtonRelease, target, x, y, button, buttons);
}

QPoint WidgetEvents::clickPosition(const QWidget* widget, int x, int y)
{
    if (!widget)
        return QPoint(x, y);
    // Each axis is decided by itself: for a widget 101 wide, (-1, 5) becomes (50, 5).
    return QPoint(x < 0 ? widget->width() / 2 : x, y < 0 ? widget->height() / 2 : y);
}

void WidgetEvents::simulateClick(QWidget* widget, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    if (!widget)
        return;
    const QPoint at = clickPosition(widget, x, y);
    postMousePress(widget, at.x(), at.y(), button, buttons);
    postMouseRelease(widget, at.x(), at.y(), button, buttons);
}

} // namespace QZWidgets
