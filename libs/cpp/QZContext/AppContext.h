#pragma once

#include <QString>
#include <QVariant>

class QSettings;

namespace QZContext {

// What the libraries below the application shell need of the running
// program: its settings store, the resources folder beside the program and
// the screen's pixel ratio. The application object fills it in at start.
// Without it, reads give their defaults, writes are dropped, the resources
// folder is "Resources/" beside the program and the ratio is the GUI's own.
class AppContext
{
public:
    // The store is not owned; it is forgotten when it is destroyed.
    static void setSettings(QSettings* store);
    static QSettings* settings();

    // Keys are stored as "<application name>/<key>" unless plain keys are
    // asked for.
    static void setPlainSettingsKeys(bool plain);
    static bool hasPlainSettingsKeys();
    static QString settingsKey(const QString& key);

    // A value the store cannot decode counts as missing.
    static QVariant value(const QString& key, const QVariant& defaultValue = QVariant());
    static void setValue(const QString& key, const QVariant& value);

    // Ends in "/". An empty path goes back to the folder beside the program.
    static void setResourcesDirectory(const QString& path);
    static QString resourcesDirectory();
    static QString resourcePath(const QString& fileName) { return resourcesDirectory() + fileName; }

    // The user's own folders for caches and for support files, without a
    // trailing "/". The application object sets them; without it they are
    // the platform's standard cache and application data locations. An
    // empty path goes back to that default.
    static void setCacheDirectory(const QString& path);
    static QString cacheDirectory();
    static void setSupportDirectory(const QString& path);
    static QString supportDirectory();

    // The primary screen's device pixel ratio; 1 without a GUI.
    static qreal devicePixelRatio();
};

} // namespace QZContext
