/*
 * Builds the application menu once, in the constructor, connecting entries by name to slots of the
 * application object. The standard entries are all created first, and those with nothing to open
 * are then hidden, while the update and privacy entries are added only when they apply. The
 * actions kept as members let the hide methods take entries away later; nothing here shows one
 * again.
 */
#include "widgets/appmenu/AppMenu.h"

#include "QZContext/ShellServices.h"
#include "widgets/helpers/FileIcon.h"
#include "widgets/social/JoinWidget.h"
#include "widgets/social/TellWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

namespace QZWidgets {

namespace {

void hideEntry(QAction* action)
{
    // Hidden, not deleted, so the kept pointers stay valid for later calls.
    if (action)
        action->setVisible(false);
}

} // namespace

AppMenu::AppMenu(QWidget* parent)
    : QMenu(parent)
{
    QObject* app = QCoreApplication::instance();
    // Connected by name: some of these slots are private to the application
    // object, and a plain application without them simply gets no connection.
    auto entry = [this, app](const QString& icon, const QString& text, const char* slot) {
        QAction* action = icon.isEmpty() ? addAction(text) : addAction(fileIcon(icon), text);
        action->setShortcut(QKeySequence());
        // SLOT() puts a digit before the signature, so slot + 1 skips it: "1slotHelp()" is looked
        // up as "slotHelp()". Testing first avoids the warning connect() prints for a missing
        // slot. An entry without its slot still shows, but choosing it calls nothing.
        if (app && app->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot + 1)) >= 0)
            connect(action, SIGNAL(triggered()), app, slot);
        return action;
    };

    rateAction = entry(QStringLiteral(":/star.png"), tr("Rate this App"), SLOT(slotImmediatelyRate()));
    introAction = entry(QStringLiteral(":/Help_hover.png"), tr("Intro"), SLOT(slotHelp()));
    shareAction = entry(QStringLiteral(":/share_hover.png"), tr("Share"), SLOT(slotShareApp()));
    joinAction = entry(QStringLiteral(":/join_hover.png"), tr("Join Us"), SLOT(slotJoin()));
    moreAppsAction = entry(QStringLiteral(":/moreappsicon.png"), tr("More Apps"), SLOT(slotShowMoreApps()));
    // Kept only locally, because no hide method needs this action after construction.
    QAction* contactAction = entry(QStringLiteral(":/feedback.png"), tr("Contact Us"), SLOT(slotContactUs()));
    supportPageAction = entry(QStringLiteral(":/webpage.png"), tr("Support Page"), SLOT(slotSupportPage()));

    // Decided once: later changes of the build kind or the link add nothing.
    const QZContext::ShellServices& shell = QZContext::ShellServices::current();
    if (!TellWidget::hasShareTargets())
        hideEntry(shareAction);
    if (!JoinWidget::hasFollowPages())
        hideEntry(joinAction);
    // An entry whose address is empty in this build would open nothing.
    using Command = QZContext::ShellServices::Command;
    if (!shell.offersCommand(Command::RateApp))
        hideEntry(rateAction);
    if (!shell.offersCommand(Command::MoreApps))
        hideEntry(moreAppsAction);
    if (!shell.offersCommand(Command::ContactUs))
        hideEntry(contactAction);
    if (!shell.offersCommand(Command::SupportPage))
        hideEntry(supportPageAction);
    // Both conditions must hold. Entries appear in the order they are added, so this one and the
    // privacy policy stand between Support Page and About.
    if (shell.isIndependentBuild() && shell.hasUpdateService())
        entry(QString(), tr("Check Updates"), SLOT(slotCheckUpdate()));
    if (!shell.privacyPolicyUrl().isEmpty())
        entry(QString(), tr("Privacy Policy"), SLOT(slotShowPrivacyPolicy()));

    entry(QStringLiteral(":/appicon.png"), tr("About"), SLOT(slotAbout()));
    addSeparator();
    QAction* quit = addAction(tr("Quit"));
    quit->setShortcut(QKeySequence());
    // Quitting is only signalled, not done here; AppButton passes the signal on to its owner.
    connect(quit, &QAction::triggered, this, &AppMenu::quitPressed);
}

// Like the hide methods below, this can be called repeatedly, and an entry the constructor has
// already hidden simply stays hidden.
void AppMenu::hideIntroAction()
{
    hideEntry(introAction);
}

void AppMenu::hideSupportPageAction()
{
    hideEntry(supportPageAction);
}

void AppMenu::hideRateAction()
{
    hideEntry(rateAction);
}

void AppMenu::hideMoreAppsAction()
{
    hideEntry(moreAppsAction);
}

void AppMenu::hideShareAction()
{
    hideEntry(shareAction);
}

void AppMenu::hideJoinAction()
{
    hideEntry(joinAction);
}

} // namespace QZWidgets
