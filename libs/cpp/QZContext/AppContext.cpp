/*
 * Holds one process-wide State behind static functions, so library code can reach the settings
 * store and the folders without being handed an object. Settings reads and writes go through
 * settings(), which may be null, and settingsKey(), which decides the stored name. Each folder
 * getter returns the path set earlier, and works out its default on each call while that path is
 * empty.
 */
#include "QZContext/AppContext.h"

#include "ZTools/os/ProgramFiles.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

namespace QZContext {

namespace {

struct State
{
    // A QPointer turns null when the store is destroyed, so value() and setValue() then see no
    // store instead of a dangling pointer.
    QPointer<QSettings> settings;
    bool plainKeys = false;
    QString resourcesDirectory;
    QString cacheDirectory;
    QString supportDirectory;
};

// Turns "/data/cache//" into "/data/cache". The size check keeps the root "/" whole, and an empty
// path stays empty, which the getters take as not set.
QString withoutTrailingSlash(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return trimmed;
}

// The state is built on first use, so a call made during static initialization of another source
// file finds it ready.
State& state()
{
    static State instance;
    return instance;
}

} // namespace

void AppContext::setSettings(QSettings* store)
{
    state().settings = store;
}

QSettings* AppContext::settings()
{
    return state().settings.data();
}

void AppContext::setPlainSettingsKeys(bool plain)
{
    state().plainKeys = plain;
}

bool AppContext::hasPlainSettingsKeys()
{
    return state().plainKeys;
}

// The application name is read at each call, so it has to be set before the first read or write; a
// later change would look under another prefix. With the name "Demo", "volume" becomes
// "Demo/volume", or stays "volume" with plain keys.
QString AppContext::settingsKey(const QString& key)
{
    return state().plainKeys ? key : QCoreApplication::applicationName() + QLatin1Char('/') + key;
}

QVariant AppContext::value(const QString& key, const QVariant& defaultValue)
{
    const QSettings* store = settings();
    if (!store)
        return defaultValue;
    const QVariant value = store->value(settingsKey(key));
    return value.isValid() ? value : defaultValue;
}

void AppContext::setValue(const QString& key, const QVariant& value)
{
    QSettings* store = settings();
    if (!store)
        return;
    // QSettings rewrites (and flushes to disk) its whole file for any value
    // set, also one it already holds, as the start-up does every time.
    const QString stored = settingsKey(key);
    // A missing key reads as an invalid QVariant, so contains() is asked first: otherwise storing
    // an invalid value under a new key would look like no change.
    if (store->contains(stored) && store->value(stored) == value)
        return;
    store->setValue(stored, value);
}

void AppContext::setResourcesDirectory(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        state().resourcesDirectory = path;
    else
        state().resourcesDirectory = path + QLatin1Char('/');
}

QString AppContext::resourcesDirectory()
{
    if (!state().resourcesDirectory.isEmpty())
        return state().resourcesDirectory;
    // Without an application object the answer is empty, and resourcePath() then gives the bare
    // file name. A folder set earlier is returned before this test.
    if (!QCoreApplication::instance())
        return QString();
    return ZTools::ProgramFiles::resourcesDirectory();
}

void AppContext::setCacheDirectory(const QString& path)
{
    state().cacheDirectory = withoutTrailingSlash(path);
}

QString AppContext::cacheDirectory()
{
    if (!state().cacheDirectory.isEmpty())
        return state().cacheDirectory;
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

void AppContext::setSupportDirectory(const QString& path)
{
    state().supportDirectory = withoutTrailingSlash(path);
}

QString AppContext::supportDirectory()
{
    if (!state().supportDirectory.isEmpty())
        return state().supportDirectory;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

qreal AppContext::devicePixelRatio()
{
    // A console application has no screens to ask.
    const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!gui)
        return 1.0;
    // A GUI program can be without a primary screen, for example while no display is connected;
    // the application's own ratio stands in then.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : gui->devicePixelRatio();
}

} // namespace QZContext
