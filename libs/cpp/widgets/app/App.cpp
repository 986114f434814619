#include "widgets/app/App.h"

#include "QZContext/AppContext.h"
#include "QZContext/SettingsFile.h"
#include "ZDesktop/Os.h"
#include "ZTools/datetime/BuildDate.h"
#include "ZTools/os/ProgramFiles.h"
#include "widgets/Logging.h"
#include "widgets/app/AppReviewHost.h"
#include "widgets/app/SettingsSaveCheck.h"
#include "widgets/app/TranslationsManager.h"
#include "widgets/helpers/SmallDesktop.h"
#include "widgets/intro/HelpDialog.h"
#include "widgets/online/StringScrambler.h"
#include "widgets/social/MakerInfo.h"

#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QTimer>

namespace QZWidgets {

namespace {

QRect desktopGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

} // namespace

App::App(int& argc, char** argv, const QString& organization, const QString& application)
    : QApplication(argc, argv)
    , m_links([this](const QString& link) { return storeProductUrl(link); })
{
    // The pages ask for language, screen, links and commands from here on,
    // also from the start-up callbacks below.
    QZContext::ShellServices::install(this);
    // Before the names are set: looks for the folders of the default names.
    m_firstStart = m_folders.noneExists();

    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);

    m_folders.startAtWorkDirectory();

    // The libraries below the shell read settings and resources through the
    // context; the store stays this object's. A damaged file is kept aside
    // rather than rewritten without the keys Qt could not read.
    m_settings = QZContext::SettingsFile::open(organization, application, this, &m_damagedSettingsFile);
    // Qt would fail to save without a word; the user hears of it once.
    new SettingsSaveCheck(m_settings, QZContext::SettingsFile::fileName(organization, application), this);
    QZContext::AppContext::setSettings(m_settings);
    QZContext::AppContext::setResourcesDirectory(ZTools::ProgramFiles::resourcesDirectory());
    QZContext::AppContext::setCacheDirectory(cachesDirectory());
    QZContext::AppContext::setSupportDirectory(supportDirectory());
    m_aboutText = buildAboutText();
    // What the user answers a reminder with opens through the slots below.
    m_reminders = new AppReminders([this] { return mainWidget(); }, this);
    connect(m_reminders, &AppReminders::rateRequested, this, &App::slotRateApp);
    connect(m_reminders, &AppReminders::contactRequested, this, &App::slotContactUs);
    connect(m_reminders, &AppReminders::tellFriendRequested, this, &App::slotTellFriend);
    m_reminders->setRatingCheck([this] { return offersCommand(Command::RateApp); });

    for (StartupCallback callback : startupCallbacks()) {
        if (callback)
            callback();
    }

    // The platform layer's rating reminder reaches settings and dialog here.
    m_reviewHost = new AppReviewHost(this);
    Os::setReviewHost(m_reviewHost);
}

App::~App()
{
    QZContext::ShellServices::uninstall(this);
    if (Os::reviewHost() == m_reviewHost)
        Os::setReviewHost(nullptr);
    delete m_reviewHost;
    // Opened before there was a main widget, the intro has no parent to go with.
    if (m_introDialog && !m_introDialog->parent())
        delete m_introDialog.data();
}

App* App::instance()
{
    return qobject_cast<App*>(QCoreApplication::instance());
}

QList<App::StartupCallback>& App::startupCallbacks()
{
    // Function-local so that callbacks may be added from static initialisers.
    static QList<StartupCallback> callbacks;
    return callbacks;
}

// --- Settings -----------------------------------------------------------

QVariant App::settingsValue(const QString& key, const QVariant& defaultValue) const
{
    return QZContext::AppContext::value(key, defaultValue);
}

void App::setSettingsValue(const QString& key, const QVariant& value)
{
    QZContext::AppContext::setValue(key, value);
}

void App::setPlainSettingsKeys(bool plain)
{
    QZContext::AppContext::setPlainSettingsKeys(plain);
}

void App::beginSettingsGroup(const QString& group)
{
    m_settings->beginGroup(group);
}

void App::endSettingsGroup()
{
    m_settings->endGroup();
}

QStringList App::settingsChildKeys() const
{
    return m_settings->childKeys();
}

bool App::takeAppFirstStart()
{
    const bool first = settingsValue("AppFirstStart", true).toBool();
    if (first)
        setSettingsValue("AppFirstStart", false);
    return first;
}

// --- Language -----------------------------------------------------------

QString App::language() const
{
    TranslationsManager::instance();
    return m_language;
}

QString App::languageFolder() const
{
    return m_language.contains("en") ? QString() : m_language + "/";
}

// --- Build facts --------------------------------------------------------

QString App::numericCompilerDate(const QString& compilerDate)
{
    return ZTools::numericCompilerDate(compilerDate);
}

QString App::buildDateText() const
{
    return ZTools::buildDateText();
}

QDate App::buildDate() const
{
    return QDate::fromString(buildDateText(), "M/d/yyyy");
}

bool App::hasUpdateService() const
{
    return !MakerInfo::serviceAddress().trimmed().isEmpty()
           || !StringScrambler::fallbackServiceBaseUrl().trimmed().isEmpty();
}

bool App::isStoreBuild()
{
    const App* app = instance();
    if (app && app->m_independentBuild)
        return false;
    const QString resources = QZContext::AppContext::resourcesDirectory();
    return resources.isEmpty() || !QFileInfo::exists(resources + "independent");
}

QString App::buildAboutText() const
{
    return tr("<H3>This Application Uses:</H3>") + "Qt " + QString::number(QT_VERSION >> 16) + " Toolkit<BR>"
           + "under LGPLv3 " + "<A HREF=\"file://" + resourcesDirectory() + "LICENSE.LGPL\">(more)</A><BR>"
           + "the Qt source code is available on<br>" + "<A HREF=\"https://www.qt.io\">https://www.qt.io</A><BR>";
}

// --- Screen -------------------------------------------------------------

qreal App::devicePixelRatio() const
{
    return QZContext::AppContext::devicePixelRatio();
}

bool App::isSmallScreen() const
{
    return isSmallDesktop();
}

int App::shorterScreenSide() const
{
    const QRect desktop = desktopGeometry();
    return desktop.width() < desktop.height() ? desktop.width() : desktop.height();
}

int App::longerScreenSide() const
{
    const QRect desktop = desktopGeometry();
    return desktop.width() > desktop.height() ? desktop.width() : desktop.height();
}

bool App::isLandscape() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->isLandscape(Qt::PrimaryOrientation) : true;
}

// --- Links ------------------------------------------------------------

QString App::storeProductUrl(const QString& link)
{
    return m_links.storeProductUrl(link);
}

bool App::hasPromotedApp()
{
    return false;
}

void App::setupShareUrls(const QString& pageName)
{
    const QString code = language();
    m_links.setupShareUrls(pageName, code, hasExtraLanguage(code));
}

void App::scheduleIntro()
{
    App* app = instance();
    if (!app || QZContext::AppContext::value(QStringLiteral("NeverShowItAgain"), false).toBool())
        return;
    QTimer::singleShot(500, app, &App::slotHelp);
}

// --- Reminders ----------------------------------------------------------

void App::setupReminder(int interval, int kinds)
{
    m_reminders->setup(interval, kinds, isStoreBuild());
    // Armed once, however often this is called: one question per quit. The
    // application itself receives it, so a caller may disconnect it again.
    connect(this, &QCoreApplication::aboutToQuit, this, &App::slotCallRateReminderInternal, Qt::UniqueConnection);
}

void App::slotCallRateReminderInternal()
{
    m_reminders->check();
}

void App::slotCallRateReminder()
{
    m_reminders->schedule(AppReminders::RateKind);
}

void App::slotCallTellReminder()
{
    m_reminders->schedule(AppReminders::TellKind);
}

void App::slotCallJoinReminder()
{
    m_reminders->schedule(AppReminders::JoinKind);
}

void App::slotImmediatelyRate()
{
    m_reminders->askToRate();
}

} // namespace QZWidgets
