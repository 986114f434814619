/*
 * Turns stored transparency settings into window opacities: a setting is read by key, converted by
 * one formula and applied to a dialog, or to a widget and its menus.
 */
#include "widgets/helpers/WindowOpacity.h"

#include "QZContext/AppContext.h"

#include <QMenu>
#include <QWidget>

namespace QZWidgets {

namespace {

int transparencySetting(const QString& key)
{
    return QZContext::AppContext::value(key, 35).toInt();
}

} // namespace

// A setting of 35 gives 0.95. Below 30 the result exceeds 1.0, which setWindowOpacity() cuts to
// fully opaque.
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
    // The search goes through all levels, but menus created later keep their own opacity.
    const QList<QMenu*> menus = widget->findChildren<QMenu*>();
    for (QMenu* menu : menus)
        menu->setWindowOpacity(opacity);
}

} // namespace QZWidgets
