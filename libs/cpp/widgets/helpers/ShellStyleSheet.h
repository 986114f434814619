#pragma once

#include <QString>

namespace QZWidgets {

// The style rules of the shell's own widgets: dialogs, labels, menus, line
// edits and check boxes, the page bar and its buttons, the share and join
// buttons, the dialog buttons and the intro's controls. Every program's
// style sheet starts with them and adds the rules of its own pages.
QString shellStyleSheet();

} // namespace QZWidgets
