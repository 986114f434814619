/*
 * Tells whether the platform refuses to let a program place its own windows, and starts moves that
 * the window system carries out instead.
 */
#include "widgets/windows/WindowMove.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace QZWidgets {

bool WindowMove::refusesDirectPositioning(const QString& platformName)
{
    // A prefix test, so "wayland-egl" counts as well as "wayland".
    return platformName.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

bool WindowMove::refusesDirectPositioning()
{
    return refusesDirectPositioning(QGuiApplication::platformName());
}

bool WindowMove::startSystemMove(QWidget* widget)
{
    QWidget* window = widget ? widget->window() : nullptr;
    QWindow* handle = window ? window->windowHandle() : nullptr;
    // A window not yet created natively has no handle; the result is then false and the caller can
    // move it itself.
    return handle && handle->startSystemMove();
}

} // namespace QZWidgets
