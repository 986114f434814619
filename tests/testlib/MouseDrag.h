#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

// Mouse input as a user gives it, delivered straight to the widget, with the
// held buttons the event carries (QTest's move has none).
namespace BcTest {

inline void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& position, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// Press, one repaint, moves through the points with a repaint after each,
// release and the last repaint.
inline void drag(QWidget* widget, const QPoint& from, const QPoint& to, int steps = 4,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::processEvents();
    for (int step = 1; step <= steps; ++step) {
        const QPoint point = from + (to - from) * step / steps;
        sendMouse(widget, QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::processEvents();
    }
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::processEvents();
}

} // namespace BcTest
