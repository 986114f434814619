/*
 * Gives a push button the app menu, which Qt opens on a press. The menu's quit signal is passed on
 * as the button's own, and the hide methods go straight through to the menu.
 */
#include "widgets/appmenu/AppButton.h"

#include "widgets/appmenu/AppMenu.h"

namespace QZWidgets {

AppButton::AppButton(QWidget* parent)
    : QPushButton(parent)
{
    appMenu = new AppMenu(this);
    connect(appMenu, &AppMenu::quitPressed, this, &AppButton::quitPressed);
    // setMenu() does not take ownership; the menu is deleted with the button because the button is
    // its parent.
    setMenu(appMenu);
}

void AppButton::hideSupportPageAction()
{
    appMenu->hideSupportPageAction();
}

void AppButton::hideRateAction()
{
    appMenu->hideRateAction();
}

void AppButton::hideMoreAppsAction()
{
    appMenu->hideMoreAppsAction();
}

void AppButton::hideShareAction()
{
    appMenu->hideShareAction();
}

void AppButton::hideJoinAction()
{
    appMenu->hideJoinAction();
}

void AppButton::hideIntroAction()
{
    appMenu->hideIntroAction();
}

} // namespace QZWidgets
