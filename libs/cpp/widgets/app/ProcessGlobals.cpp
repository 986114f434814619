#include "widgets/app/ProcessGlobals.h"

#include "ZTools/math/Math.h"

namespace QZWidgets {
namespace ProcessGlobals {

namespace {
// Creation order matters only for readers that run during start-up; keep
// the documented order: update text, maths tables, (start-up callbacks live
// with the application object), settings pages, about text.
QString g_publishedBuild;
const ZTools::Math g_mathTables(1e-10f);
QString g_settingsPageName;
QMap<QString, QWidget*> g_settingsPages;
QString g_aboutBoxText;
} // namespace

QString& publishedBuild()
{
    return g_publishedBuild;
}
QString& aboutBoxText()
{
    return g_aboutBoxText;
}
QString& settingsPageName()
{
    return g_settingsPageName;
}
QMap<QString, QWidget*>& settingsPages()
{
    return g_settingsPages;
}

} // namespace ProcessGlobals
} // namespace QZWidgets
