#include "widgets/app/App.h"

#include <QDir>
#include <QSettings>

namespace QZWidgets {

App::App(int& argc, char** argv, const QString& organization, const QString& application)
    : QApplication(argc, argv)
{
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
    workDirectory(true);
    m_settings = new QSettings(organization, application, this);
    m_resourcesDirectory = QCoreApplication::applicationDirPath() + "/Resources/";
}

App::~App() = default;

App* App::instance()
{
    return qobject_cast<App*>(QCoreApplication::instance());
}

QString App::effectiveKey(const QString& key) const
{
    return QCoreApplication::applicationName() + "/" + key;
}

QVariant App::settingsValue(const QString& key, const QVariant& defaultValue) const
{
    return m_settings->value(effectiveKey(key), defaultValue);
}

void App::setSettingsValue(const QString& key, const QVariant& value)
{
    m_settings->setValue(effectiveKey(key), value);
}

QString App::workDirectory(bool create) const
{
    const QString path = QDir::homePath() + "/" + QCoreApplication::applicationName() + "/";
    if (create)
        QDir().mkpath(path);
    return path;
}

} // namespace QZWidgets
