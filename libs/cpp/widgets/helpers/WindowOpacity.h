#pragma once

#include <QString>

class QWidget;

namespace QZWidgets {

// Window opacity from a transparency setting v (default 35): 1.3 - v / 100.
double opacityFromTransparency(int transparency);

// Reads "TransparencyParameters/ChartDialogs" and sets the widget's window opacity.
void setDialogOpacity(QWidget* widget);

// Reads "TransparencyParameters/ContextMenus" and sets the opacity of the
// widget and of every menu below it.
void setContextMenusOpacity(QWidget* widget);

} // namespace QZWidgets
