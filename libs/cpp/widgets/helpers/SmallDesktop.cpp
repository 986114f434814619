#include "widgets/helpers/SmallDesktop.h"

#include "widgets/app/App.h"

#include <QGuiApplication>
#include <QScreen>

namespace QZWidgets {

bool isSmallDesktop()
{
    if (const App* app = App::instance())
        return app->isSmallScreen();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    return desktop.width() < 480 || desktop.height() < 480;
}

} // namespace QZWidgets
