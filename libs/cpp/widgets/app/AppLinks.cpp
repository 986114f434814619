// The application object's commands that open something for the user:

#include "widgets/Logging.h"
// rating, mail, share and join dialogs, About, intro and the makers' pages.

#include "ZDesktop/MailProgram.h"
#include "ZTools/os/OsInfo.h"
#include "widgets/about/AboutDialog.h"
#include "widgets/app/App.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/intro/HelpDialog.h"
#include "widgets/social/JoinDialog.h"
#include "widgets/social/MakerInfo.h"
#include "widgets/social/TellDialog.h"

#include <QClipboard>
#include <QDebug>
#include <QDesktopServices>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

namespace QZWidgets {

namespace {

const char kStoreProductPrefix[] = "ms-windows-store://pdp/?productid=";
const char kStorePublisherPage[] = "ms-windows-store://publisher/?name=Lumetra";

QString lowerApplicationName()
{
    return QCoreApplication::applicationName().toLower();
}

void openLink(const QString& link)
{
    if (!link.isEmpty())
        QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

// Subject and body are encoded, so that "&", "#" or "?" in a share text stay
// part of the text instead of ending it.
QString mailLink(const QString& address, const QString& subject, const QString& body)
{
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@+"))
           + QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject))
           + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

QString withoutTrailingSlashes(QString address)
{
    address = address.trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

// The makers' rating page lives on their application web service, always
// reached over https.
QString ratingPage()
{
    const QString base = MakerInfo::secureServiceAddress();
    if (base.isEmpty())
        return QString();
    return base + QStringLiteral("/rate.php?appname=")
           + QString::fromLatin1(QUrl::toPercentEncoding(lowerApplicationName()));
}

} // namespace

void App::fillStoreIds()
{
    // The makers' other products are not part of this program; only its own
    // row is needed for its store links.
    m_storeIds.insert(QStringLiteral("bassclefora"), QStringLiteral("9NBCLF4RA2V7"));
}

QString App::storeIdFor(const QString& slug) const
{
    return m_storeIds.value(slug);
}

QString App::storeId() const
{
    return storeIdFor(lowerApplicationName());
}

QString App::storeProductUrl(const QString& link)
{
    QString text = link;
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QString last = text.split(QLatin1Char('/')).last();
    const QString key = last.toLower();
    if (key.isEmpty() || !m_storeIds.contains(key))
        return QString();
    return QLatin1String(kStoreProductPrefix) + m_storeIds.value(key);
}

bool App::hasPromotedApp()
{
    return false;
}

QString App::osName() const
{
    return OsInfo::systemName();
}

QString App::bundleIdentifier() const
{
    const QStringList parts = QCoreApplication::organizationDomain().split(QLatin1Char('.'));
    return parts.last() + QLatin1Char('.') + parts.first() + QLatin1Char('.') + QCoreApplication::applicationName();
}

void App::setupShareUrls(const QString& pageName)
{
    const QString page = pageName.isEmpty() ? lowerApplicationName() : pageName;
    const QString code = language();
    QString part;
    if (code == QLatin1String("de"))
        part = QStringLiteral("de/");
    else if (code == QLatin1String("ru"))
        part = QStringLiteral("ru/");
    else if (hasExtraLanguage(code))
        part = code + QLatin1Char('/');
    else
        part = QStringLiteral("org/");

    const QString site = MakerInfo::siteName();
    if (site.isEmpty()) {
        // No site: nothing to point a friend to.
        m_appPageUrl.clear();
        m_facebookShareUrl.clear();
        m_twitterShareUrl.clear();
        return;
    }
    m_appPageUrl = QStringLiteral("http://") + site + QLatin1Char('.') + part + page;
    m_facebookShareUrl = QStringLiteral("https://www.facebook.com/sharer.php?u=") + m_appPageUrl;
    m_twitterShareUrl = QStringLiteral("https://twitter.com/home?status=") + m_appPageUrl;
}

void App::setupSocialPageUrls(const QString& pageName)
{
    const QString page = pageName.isEmpty() ? lowerApplicationName() : pageName;
    const QString site = withoutTrailingSlashes(MakerInfo::webAddress());
    if (site.isEmpty()) {
        m_appPageUrl.clear();
        m_facebookShareUrl.clear();
        m_twitterShareUrl.clear();
        m_vkontakteShareUrl.clear();
        return;
    }
    const QString apps = site + QStringLiteral("/apps/");
    const QString perNetwork = apps + page + QLatin1Char('/') + page;
    m_facebookShareUrl = perNetwork + QStringLiteral("facebook.php");
    m_twitterShareUrl = perNetwork + QStringLiteral("twitter.php");
    m_vkontakteShareUrl = perNetwork + QStringLiteral("vkontakte.php");
    m_appPageUrl = apps + page;
}

void App::scheduleIntro()
{
    App* app = instance();
    if (!app || app->settingsValue(QStringLiteral("NeverShowItAgain"), false).toBool())
        return;
    QTimer::singleShot(500, app, &App::slotHelp);
}

// --- Slots --------------------------------------------------------------

void App::slotRateApp()
{
    QString link;
    if (!isStoreBuild()) {
        link = ratingPage();
    } else {
        link = storeProductUrl(m_appPageUrl);
        link.replace(QLatin1String("//pdp/?productid="), QLatin1String("//review/?ProductId="));
    }
    openLink(link);
}

void App::slotContactUs()
{
    const QString address = MakerInfo::contactMail();
    if (address.isEmpty())
        return;
    const QString system = osName() + QLatin1Char(' ') + language() + QLatin1Char(' ')
                           + (isStoreBuild() ? QString() : QStringLiteral("I"));
    const QString subject = QStringLiteral("Contact (") + QCoreApplication::applicationName() + QLatin1Char(' ')
                            + QCoreApplication::applicationVersion() + QStringLiteral(") ") + system;
    openLink(mailLink(address, subject, QString()));
}

QString App::tellFriendLink()
{
    QString link = m_appPageUrl;
    if (link.isEmpty()) {
        const QString site = withoutTrailingSlashes(MakerInfo::webAddress());
        if (!site.isEmpty())
            link = site + QLatin1Char('/') + lowerApplicationName();
        if (isStoreBuild()) {
            QString store = storeProductUrl(lowerApplicationName());
            store.replace(QLatin1String("macappstore"), QLatin1String("https"));
            if (!store.isEmpty())
                link = store;
        }
    }
    return link;
}

void App::slotTellFriend()
{
    const QString link = tellFriendLink();
    const QString subject
        = QStringLiteral("Check out the cool ") + QCoreApplication::applicationName() + QStringLiteral(" app!");
    QString body = shareAppName();
    if (!link.isEmpty())
        body += QStringLiteral(" - ") + link;
    if (MailProgram::isAvailable()) {
        openLink(mailLink(QString(), subject, body));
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
    QPointer<TellDialog> dialog = new TellDialog(QApplication::activeWindow());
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
    QPointer<AboutDialog> dialog = new AboutDialog(m_mainWidget);
    dialog->exec();
    delete dialog.data();
}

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
    openLink(m_privacyPolicyUrl);
}

void App::slotSupportPage()
{
    openLink(m_appPageUrl.isEmpty() ? MakerInfo::webAddress() : m_appPageUrl);
}

void App::slotGoToPromotedApp()
{
    if (!hasPromotedApp())
        openLink(m_promotedAppUrl);
}

void App::slotShowMoreApps()
{
    openLink(QLatin1String(kStorePublisherPage));
}

void App::slotCheckUpdate()
{
    qCDebug(lcWidgets) << "Not implemented";
}

} // namespace QZWidgets
