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
#include "widgets/intro/HelpDialog.h"
#include "widgets/online/StringScrambler.h"
#include "widgets/social/MakerInfo.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

namespace QZWidgets {

namespace {

QString applicationName()
{
    return QCoreApplication::applicationName();
}

QString organizationAndApplication()
{
    return QCoreApplication::organizationName() + "/" + applicationName() + "/";
}

// The platform's first location of a kind; when it reports none, a folder
// under the home folder, so that nothing lands in the current directory.
QString firstLocation(QStandardPaths::StandardLocation type, const QString& fallback)
{
    const QStringList locations = QStandardPaths::standardLocations(type);
    return locations.isEmpty() ? fallback : locations.first();
}

QString madeIfAsked(const QString& path, bool create)
{
    if (create)
        QDir().mkpath(path);
    return path;
}

QRect desktopGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

} // namespace

App::App(int& argc, char** argv, const QString& organization, const QString& application)
    : QApplication(argc, argv)
{
    // Before the names are set: looks for the folders of the default names.
    m_firstStart = detectFirstStart();

    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);

    m_lastSaveDirectory = workDirectory(true);
    m_lastOpenDirectory = m_lastSaveDirectory;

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

    for (StartupCallback callback : startupCallbacks()) {
        if (callback)
            callback();
    }

    fillStoreIds();

    // The platform layer's rating reminder reaches settings and dialog here.
    m_reviewHost = new AppReviewHost(this);
    Os::setReviewHost(m_reviewHost);
}

App::~App()
{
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

// --- Folders ------------------------------------------------------------

QString App::workDirectory(bool create) const
{
    return madeIfAsked(QDir::homePath() + "/" + applicationName() + "/", create);
}

QString App::downloadsDirectory(bool create) const
{
    return workDirectory(create);
}

QString App::supportDirectory(bool create) const
{
    const QString path = firstLocation(QStandardPaths::AppDataLocation, workDirectory() + "Support");
    return madeIfAsked(path, create);
}

QString App::dataDirectory(bool create) const
{
    const QString path = firstLocation(QStandardPaths::AppLocalDataLocation, workDirectory() + "Data");
    return madeIfAsked(path + "/", create);
}

QString App::documentsDirectory(bool create) const
{
    const QString base = firstLocation(QStandardPaths::DocumentsLocation, QDir::homePath());
    return madeIfAsked(base + "/" + organizationAndApplication(), create);
}

QString App::cachesDirectory(bool create) const
{
    const QString path = firstLocation(QStandardPaths::CacheLocation, workDirectory() + "Caches");
    return madeIfAsked(path, create);
}

QString App::picturesDirectory(bool create) const
{
    const QString base = firstLocation(QStandardPaths::PicturesLocation, QDir::homePath());
    return madeIfAsked(base + "/" + organizationAndApplication(), create);
}

QString App::musicDirectory(bool create) const
{
    const QString base = firstLocation(QStandardPaths::MusicLocation, QDir::homePath());
    return madeIfAsked(base + "/" + organizationAndApplication(), create);
}

QString App::moviesDirectory(bool create) const
{
    const QString base = firstLocation(QStandardPaths::MoviesLocation, QDir::homePath());
    return madeIfAsked(base + "/" + organizationAndApplication(), create);
}

void App::setLastOpenDirectory(const QString& filePath)
{
    m_lastOpenDirectory = QFileInfo(filePath).absolutePath();
}

void App::setLastSaveDirectory(const QString& filePath)
{
    m_lastSaveDirectory = QFileInfo(filePath).absolutePath();
}

bool App::detectFirstStart() const
{
    const QStringList folders = {
        supportDirectory(),  documentsDirectory(), cachesDirectory(), dataDirectory(),      workDirectory(),
        picturesDirectory(), musicDirectory(),     moviesDirectory(), downloadsDirectory(),
    };
    bool none = true;
    for (int i = 0; i < folders.size(); ++i) {
        const QFileInfo info(folders.at(i));
        qCDebug(lcWidgets).noquote() << QString("!F%1:").arg(i + 1) + info.absoluteFilePath() + "!!!"
                                            + (info.exists() ? "true" : "false") + "!!!" + info.birthTime().toString();
        if (info.exists())
            none = false;
    }
    return none;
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

QString App::resourcesDirectory() const
{
    return QZContext::AppContext::resourcesDirectory();
}

// --- Screen -------------------------------------------------------------

qreal App::devicePixelRatio() const
{
    return QZContext::AppContext::devicePixelRatio();
}

bool App::isSmallScreen() const
{
    const QRect desktop = desktopGeometry();
    return desktop.width() < 480 || desktop.height() < 480;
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

// --- Plain accessors ----------------------------------------------------

void App::setPromotedAppTexts(const QString& first, const QString& second)
{
    m_promotedAppFirstText = first;
    m_promotedAppSecondText = second;
}

QString App::shareAppName() const
{
    return m_longShareText.isEmpty() ? applicationName() : m_longShareText;
}

} // namespace QZWidgets
