// The application object's commands that open something for the user:
// rating, mail, share and join dialogs, About, intro and the makers' pages.
// The links themselves come from AppLinks.

#include "ZDesktop/MailProgram.h"
#include "widgets/Logging.h"
#include "widgets/about/AboutDialog.h"
#include "widgets/app/App.h"
#include "widgets/cssedit/CssEditor.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/helpers/LinkOpener.h"
#include "widgets/intro/HelpDialog.h"
#include "widgets/social/JoinDialog.h"
#include "widgets/social/JoinWidget.h"
#include "widgets/social/TellDialog.h"
#include "widgets/social/TellWidget.h"

#include <QClipboard>
#include <QDebug>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace QZWidgets {

namespace {

// An empty link is how AppLinks says that it has nothing to offer, so it is dropped quietly here
// and the slots below can pass on whatever they get. TolerantMode lets QUrl mend small slips such
// as a bare space instead of rejecting the link.
void openLink(const QString& link)
{
    if (!link.isEmpty())
        QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

} // namespace

// The switch has no default, so a compiler can warn when a Command value is added but not handled.
// Such a value needs a case in offersCommand too, or it is never offered. Share, Join and About
// run modal dialogs, so for them this returns only after the dialog is closed.
void App::runCommand(Command command)
{
    switch (command) {
    case Command::About: slotAbout(); break;
    case Command::RateApp: slotRateApp(); break;
    case Command::ShareApp: slotShareApp(); break;
    case Command::Join: slotJoin(); break;
    case Command::MoreApps: slotShowMoreApps(); break;
    case Command::ContactUs: slotContactUs(); break;
    case Command::SupportPage: slotSupportPage(); break;
    case Command::PromotedApp: slotGoToPromotedApp(); break;
    }
}

bool App::offersCommand(Command command) const
{
    // The same links the commands below open: an entry whose link is empty
    // would open nothing.
    switch (command) {
    case Command::About: return true;
    case Command::RateApp: return LinkOpener::isOpenable(m_links.ratingUrl(isStoreBuild()));
    // Share and Join open a dialog rather than a link, so the widgets are asked whether they have
    // anything to show.
    case Command::ShareApp: return TellWidget::hasShareTargets();
    case Command::Join: return JoinWidget::hasFollowPages();
    case Command::MoreApps: return LinkOpener::isOpenable(moreAppsUrl());
    case Command::ContactUs: return LinkOpener::isOpenable(m_links.contactMail(language(), isStoreBuild()));
    case Command::SupportPage: return LinkOpener::isOpenable(m_links.supportPageUrl());
    case Command::PromotedApp: return LinkOpener::isOpenable(m_links.promotedAppUrl());
    }
    // Reached only by a value outside the enumerators above, which is then not offered.
    return false;
}

void App::slotRateApp()
{
    openLink(m_links.ratingUrl(isStoreBuild()));
}

void App::slotContactUs()
{
    openLink(m_links.contactMail(language(), isStoreBuild()));
}

// The mail link has no recipient, so the user picks one in the mail program. The clipboard path
// replaces whatever the clipboard held with the subject, a blank line and the body.
void App::slotTellFriend()
{
    const QString subject = m_links.tellFriendSubject();
    const QString body = m_links.tellFriendBody(isStoreBuild());
    if (MailProgram::isAvailable()) {
        openLink(AppLinks::mailLink(QString(), subject, body));
        return;
    }
    // Without a mail program the link would open nothing: hand the message
    // over through the clipboard and say so.
    QGuiApplication::clipboard()->setText(subject + QStringLiteral("\n\n") + body);
    ZMessageBox::information(QApplication::activeWindow(), tr("Tell a Friend"),
                             tr("<p>No mail program is set up on this computer.</p>"
                                "<p>The message is on the clipboard: paste it into a mail or a chat "
                                "to tell a friend.</p>"),
                             QMessageBox::Ok);
}

void App::slotShareApp()
{
    // exec() runs its own event loop, in which the parent window can be destroyed and take the
    // dialog with it. The QPointer then turns null and the delete below does nothing; a plain
    // pointer would be deleted twice.
    QPointer<TellDialog> dialog = new TellDialog(QApplication::activeWindow());
    // Connected before exec(), which does not return until the dialog is closed.
    connect(dialog.data(), &TellDialog::tellFriendRequested, this, &App::slotTellFriend);
    dialog->exec();
    delete dialog.data();
}

void App::slotJoin()
{
    QPointer<JoinDialog> dialog = new JoinDialog(QApplication::activeWindow());
    dialog->exec();
    delete dialog.data();
}

void App::slotAbout()
{
    // The parent is the main widget here, not the active window; the QPointer guards against its
    // destruction during exec() as in slotShareApp.
    QPointer<AboutDialog> dialog = new AboutDialog(m_mainWidget);
    dialog->exec();
    delete dialog.data();
}

// The dialog is built on the first call and reused while m_introDialog is set. Slides and video
// link are therefore read only once: a change to them after that does not reach the existing
// dialog. It is shown with show(), so the caller goes on at once.
void App::slotHelp()
{
    if (!m_introDialog) {
        m_introDialog = new HelpDialog(m_mainWidget);
        for (const QString& slide : qAsConst(m_introSlides))
            m_introDialog->addSlide(slide);
        if (!m_introVideoUrl.isEmpty())
            m_introDialog->setVideoLink(m_introVideoUrl);
    }
    m_introDialog->raise();
    m_introDialog->activateWindow();
    m_introDialog->show();
}

void App::slotShowPrivacyPolicy()
{
    openLink(m_links.privacyPolicyUrl());
}

void App::slotSupportPage()
{
    openLink(m_links.supportPageUrl());
}

void App::slotGoToPromotedApp()
{
    if (!hasPromotedApp())
        openLink(m_links.promotedAppUrl());
}

// Both offersCommand and slotShowMoreApps ask here, so the link tested is the link opened.
QString App::moreAppsUrl() const
{
    return AppLinks::storePublisherPage();
}

void App::slotShowMoreApps()
{
    openLink(moreAppsUrl());
}

void App::slotCheckUpdate()
{
    qCDebug(lcWidgets) << "Not implemented";
}

void App::slotShowCssEditor()
{
    // The editor deletes itself when closed.
    (new CssEditor)->show();
}

} // namespace QZWidgets
