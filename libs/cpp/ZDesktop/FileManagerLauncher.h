#pragma once

#include <QDBusConnection>
#include <QString>

// Shows a file selected in the desktop's file manager through the
// org.freedesktop.FileManager1 D-Bus service. No command line is built, so
// nothing in the path can change what runs.
class FileManagerLauncher
{
public:
    explicit FileManagerLauncher(const QDBusConnection& bus = QDBusConnection::sessionBus());

    // True when a file manager took the request.
    bool showItem(const QString& filePath, int timeoutMs = 5000) const;

private:
    QDBusConnection m_bus;
};
