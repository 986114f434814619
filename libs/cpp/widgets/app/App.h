#pragma once

#include <QApplication>
#include <QString>
#include <QVariant>

class QSettings;

namespace QZWidgets {

// The one application object: settings store, folders and shell services.
class App : public QApplication
{
    Q_OBJECT
public:
    App(int& argc, char** argv, const QString& organization, const QString& application);
    ~App() override;

    static App* instance();

    QVariant settingsValue(const QString& key, const QVariant& defaultValue) const;
    void setSettingsValue(const QString& key, const QVariant& value);
    QSettings* settings() const { return m_settings; }

    QString workDirectory(bool create = false) const;
    QString resourcesDirectory() const { return m_resourcesDirectory; }

private:
    QString effectiveKey(const QString& key) const;

    QSettings* m_settings = nullptr;
    QString m_resourcesDirectory;
};

} // namespace QZWidgets
