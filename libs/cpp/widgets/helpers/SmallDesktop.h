#pragma once

namespace QZWidgets {

// True when the desktop is under 480 pixels wide or high: dialogs then stack
// their buttons and use smaller headings. Asks the application object, and
// the primary screen when none runs.
bool isSmallDesktop();

} // namespace QZWidgets
