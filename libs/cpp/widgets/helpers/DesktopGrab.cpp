#include "widgets/helpers/DesktopGrab.h"

#include "ZDesktop/Os.h"

#include <QGuiApplication>
#include <QScreen>

namespace QZWidgets {

QPixmap grabDesktop()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QPixmap();
    const QRect geometry = screen->geometry();
    const double factor = Os::screenScaleFactor();
    const int width = int(geometry.width() * factor);
    const int height = int(geometry.height() * factor);
    // Window 0 is the whole desktop.
    return screen->grabWindow(0, geometry.x(), geometry.y(), width, height);
}

} // namespace QZWidgets
