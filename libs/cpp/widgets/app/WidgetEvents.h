#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QObject;
class QWidget;

namespace QZWidgets {

// Finding widgets and posting synthetic mouse clicks to them.
class WidgetEvents
{
public:
    // The first widget of that exact class name, top-level widgets first,
    // then their descendants; null when there is none.
    static QWidget* findWidgetByClassName(const QString& className);
    // Whether `ancestor` is a parent of `object`, however far up; false for
    // the object itself.
    static bool isDescendantOf(QObject* object, QObject* ancestor);

    // Posted, not sent; nothing for a null target.
    static void postMousePress(QObject* target, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons);
    static void postMouseRelease(QObject* target, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons);
    // A press and a release; a negative coordinate stands for the middle.
    static void simulateClick(QWidget* widget, int x, int y, Qt::MouseButton button = Qt::LeftButton,
                              Qt::MouseButtons buttons = Qt::LeftButton);
    static QPoint clickPosition(const QWidget* widget, int x, int y);
};

} // namespace QZWidgets
