#pragma once

#include <QString>

class QWidget;

namespace QZWidgets {

// Where a window may not place itself (Wayland), a dragged frameless window
// is moved by the window system instead.
class WindowMove
{
public:
    // Whether the platform of this name ignores windows that move themselves.
    static bool refusesDirectPositioning(const QString& platformName);
    static bool refusesDirectPositioning();

    // Hands the drag of `widget`'s window to the window system while a mouse
    // button is held; false when the platform cannot do so.
    static bool startSystemMove(QWidget* widget);
};

} // namespace QZWidgets
