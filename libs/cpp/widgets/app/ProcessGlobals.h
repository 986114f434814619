#pragma once

#include <QMap>
#include <QString>

class QWidget;

namespace QZWidgets {

// The shell's process-wide objects. They are created before main() (see
// ProcessGlobals.cpp) so every library finds them in their initial state
// before the first page is built, and they live until the process exits.
namespace ProcessGlobals {

// The last build number the update check read; empty until a check runs.
QString& publishedBuild();

// Legal texts registered for the about box; empty at start.
QString& aboutBoxText();

// The settings dialog's current page name and its pages by name; empty at start.
QString& settingsPageName();
QMap<QString, QWidget*>& settingsPages();

} // namespace ProcessGlobals
} // namespace QZWidgets
