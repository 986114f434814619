#pragma once

#include <QObject>
#include <QSharedMemory>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace QZRequest {

// Tells whether another instance of the program already runs for this user
// and passes it a text message. The first instance holds a small shared
// segment and listens on a local socket that only its own user can reach.
class SingleAppCheck : public QObject
{
    Q_OBJECT
public:
    // Longest message that is accepted; longer ones are dropped.
    static constexpr int MaxMessageSize = 64 * 1024;
    // A message not complete (its sender's end closed) by then is dropped.
    static constexpr int MessageTimeoutMs = 5000;

    explicit SingleAppCheck(const QString& key);
    ~SingleAppCheck() override;

    bool isRunning() const { return running; }
    // Only in a later instance; true when the first instance got the text.
    bool sendMessage(const QString& message);

    // The local server name this key maps to for the current user.
    QString serverName() const;

signals:
    void messageAvailable(const QString& message);

public slots:
    void slotReceiveMessage();

private:
    void receive(QLocalSocket* socket);

    bool running = false;
    QString key;
    QSharedMemory sharedMemory;
    QLocalServer* server = nullptr;
};

} // namespace QZRequest
