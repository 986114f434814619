#include "widgets/helpers/WindowOpacity.h"

#include "widgets/app/App.h"

#include <QMenu>
#include <QWidget>

namespace QZWidgets {

namespace {

int transparencySetting(const QString& key)
{
    const App* app = App::instance();
    return app ? app->settingsValue(key, 35).toInt() : 35;
}

} // namespace

double opacityFromTransparency(int transparency)
{
    // Single-precision constants, as the stored values were always read.
    const long double opacity = (long double)1.3f - (long double)transparency / (long double)100.0f;
    return double(opacity);
}

void setDialogOpacity(QWidget* widget)
{
    if (!widget)
        return;
    widget->setWindowOpacity(
        opacityFromTransparency(transparencySetting(QStringLiteral("TransparencyParameters/ChartDialogs"))));
}

void setContextMenusOpacity(QWidget* widget)
{
    if (!widget)
        return;
    const double opacity
        = opacityFromTransparency(transparencySetting(QStringLiteral("TransparencyParameters/ContextMenus")));
    widget->setWindowOpacity(opacity);
    const QList<QMenu*> menus = widget->findChildren<QMenu*>();
    for (QMenu* menu : menus)
        menu->setWindowOpacity(opacity);
}

} // namespace QZWidgets
