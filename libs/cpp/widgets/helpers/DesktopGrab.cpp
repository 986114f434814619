/*
 * Returns a picture of the desktop: the injected one while it is not null, else a fresh grab of
 * the primary screen.
 */
#include "widgets/helpers/DesktopGrab.h"

#include "ZDesktop/Os.h"

#include <QGuiApplication>
#include <QScreen>

namespace QZWidgets {

namespace {

QPixmap& injectedPicture()
{
    // Created on first use, not at program start, when no QGuiApplication exists yet to support a
    // QPixmap.
    static QPixmap picture;
    return picture;
}

QPixmap grabPrimaryScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QPixmap();
    const QRect geometry = screen->geometry();
    const double factor = Os::screenScaleFactor();
    // A 1920x1080 screen at factor 1.5 asks for 2880x1620.
    const int width = int(geometry.width() * factor);
    const int height = int(geometry.height() * factor);
    // Window 0 is the whole desktop.
    return screen->grabWindow(0, geometry.x(), geometry.y(), width, height);
}

} // namespace

QPixmap DesktopGrabber::grab()
{
    if (!injectedPicture().isNull())
        return injectedPicture();
    return grabPrimaryScreen();
}

void DesktopGrabber::setInjectedPicture(const QPixmap& picture)
{
    injectedPicture() = picture;
}

QPixmap grabDesktop()
{
    return DesktopGrabber::grab();
}

} // namespace QZWidgets
