#include "widgets/helpers/SmallDesktop.h"

#include <QGuiApplication>
#include <QScreen>

namespace QZWidgets {

bool isSmallDesktop()
{
    // The shell's isSmallScreen() answers from here too.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    return desktop.width() < 480 || desktop.height() < 480;
}

} // namespace QZWidgets
