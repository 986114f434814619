#pragma once

#include <QPixmap>

namespace QZWidgets {

// A picture of the primary screen, its size scaled by the screen scale
// factor; empty where the platform cannot grab.
QPixmap grabDesktop();

} // namespace QZWidgets
