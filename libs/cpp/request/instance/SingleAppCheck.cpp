#include "request/instance/SingleAppCheck.h"

#include "request/Logging.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTextCodec>
#include <QTimer>

#include <memory>

namespace QZRequest {

namespace {
constexpr int kWaitMs = 1000;

QString runtimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// The user's runtime folder (or home) tells users apart; hashing keeps the
// name short and free of path characters whatever the key holds.
QString userScopedName(const QString& key)
{
    QString userPlace = runtimeFolder();
    if (userPlace.isEmpty())
        userPlace = QDir::homePath();
    const QByteArray hash
        = QCryptographicHash::hash((userPlace + QLatin1Char('\n') + key).toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("bc-single-") + QString::fromLatin1(hash.toHex().left(24));
}

// Messages are UTF-8 text up to the first zero byte; anything that is not
// valid UTF-8 is not a message of ours.
bool decodeMessage(const QByteArray& bytes, QString* text)
{
    const int end = bytes.indexOf('\0');
    const QByteArray body = end < 0 ? bytes : bytes.left(end);
    QTextCodec::ConverterState state;
    const QString decoded = QTextCodec::codecForName("UTF-8")->toUnicode(body.constData(), body.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return false;
    *text = decoded;
    return true;
}
} // namespace

SingleAppCheck::SingleAppCheck(const QString& key)
    : key(key)
    , sharedMemory(userScopedName(key))
{
    // A segment left behind by an instance that crashed has no process
    // attached; detaching the last attachment removes it.
    {
        QSharedMemory leftover(sharedMemory.key());
        if (leftover.attach())
            leftover.detach();
    }

    if (sharedMemory.attach(QSharedMemory::ReadWrite)) {
        running = true;
        return;
    }
    running = false;
    if (!sharedMemory.create(1, QSharedMemory::ReadWrite)) {
        qCWarning(lcRequest) << "Unable to create single instance.";
        return;
    }
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &SingleAppCheck::slotReceiveMessage);
    // We own the segment, so a socket file of that name is a stale one.
    QLocalServer::removeServer(serverName());
    if (!server->listen(serverName()))
        qCWarning(lcRequest) << server->errorString();
}

SingleAppCheck::~SingleAppCheck()
{
    if (sharedMemory.isAttached())
        sharedMemory.detach();
}

QString SingleAppCheck::serverName() const
{
    // The runtime folder belongs to the user alone; without one the socket
    // goes to the temporary folder, still readable by its owner only.
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? sharedMemory.key() : folder + QLatin1Char('/') + sharedMemory.key();
}

bool SingleAppCheck::sendMessage(const QString& message)
{
    if (!running)
        return false;
    std::unique_ptr<QLocalSocket> socket(new QLocalSocket(this));
    socket->connectToServer(serverName(), QIODevice::WriteOnly);
    if (!socket->waitForConnected(kWaitMs)) {
        qCWarning(lcRequest) << socket->errorString();
        return false;
    }
    socket->write(message.toUtf8());
    if (!socket->waitForBytesWritten(kWaitMs)) {
        qCWarning(lcRequest) << socket->errorString();
        return false;
    }
    socket->disconnectFromServer();
    return true;
}

void SingleAppCheck::slotReceiveMessage()
{
    if (!server)
        return;
    while (QLocalSocket* socket = server->nextPendingConnection())
        receive(socket);
}

void SingleAppCheck::receive(QLocalSocket* socket)
{
    // Read as it arrives, never waited for on this thread: a message is
    // complete when its sender has closed its end, and a sender that takes
    // longer than the time-out is dropped with what it sent.
    const auto bytes = std::make_shared<QByteArray>();
    auto* timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, socket, [socket] {
        qCDebug(lcRequest) << "Dropped a message that did not arrive in time.";
        socket->abort();
    });
    connect(socket, &QLocalSocket::readyRead, socket, [socket, bytes] {
        *bytes += socket->readAll();
        if (bytes->size() > MaxMessageSize) {
            qCDebug(lcRequest) << "Dropped a message over the size limit.";
            bytes->clear();
            socket->abort();
        }
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, bytes, timeout] {
        const bool inTime = timeout->isActive();
        timeout->stop();
        if (inTime)
            *bytes += socket->readAll();
        QString text;
        if (!inTime || bytes->isEmpty() || bytes->size() > MaxMessageSize)
            qCDebug(lcRequest) << "No message:" << socket->errorString();
        else if (!decodeMessage(*bytes, &text))
            qCDebug(lcRequest) << "Ignored a malformed message.";
        else
            emit messageAvailable(text);
        socket->deleteLater();
    });
    timeout->start(MessageTimeoutMs);
}

} // namespace QZRequest

// The moc code here rather than in the library's shared moc object, so
// that linking this file (and Qt Network with it) is decided by its own
// use, not by every other class.
#include "moc_SingleAppCheck.cpp"
