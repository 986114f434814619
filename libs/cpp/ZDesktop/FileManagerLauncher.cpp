/*
 * Asks the desktop's file manager over D-Bus to show one item, blocking until the reply, an error
 * or the timeout.
 */
#include "ZDesktop/FileManagerLauncher.h"

#include <QDBusMessage>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

FileManagerLauncher::FileManagerLauncher(const QDBusConnection& bus)
    : m_bus(bus)
{
}

bool FileManagerLauncher::showItem(const QString& filePath, int timeoutMs) const
{
    if (!m_bus.isConnected() || filePath.isEmpty())
        return false;
    const QString uri = QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()).toString(QUrl::FullyEncoded);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{uri} << QString();
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, timeoutMs);
    // A timeout or missing service arrives as an error message, hence false.
    return reply.type() == QDBusMessage::ReplyMessage;
}
