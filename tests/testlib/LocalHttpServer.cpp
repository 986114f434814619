#include "LocalHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

LocalHttpServer::LocalHttpServer(QObject* parent)
    : QObject(parent)
{
    connect(&server, &QTcpServer::newConnection, this, &LocalHttpServer::onNewConnection);
}

bool LocalHttpServer::start()
{
    return server.listen(QHostAddress::LocalHost, 0);
}

QString LocalHttpServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QString LocalHttpServer::baseUrl() const
{
    return QStringLiteral("http://") + hostAndPort();
}

void LocalHttpServer::setBody(const QString& path, const QByteArray& body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    setReply(path, reply);
}

void LocalHttpServer::setRedirect(const QString& path, const QByteArray& location)
{
    Reply reply;
    reply.status = 302;
    reply.location = location;
    setReply(path, reply);
}

void LocalHttpServer::setDelayed(const QString& path, const QByteArray& body, int delayMs)
{
    Reply reply;
    reply.body = body;
    reply.delayMs = delayMs;
    setReply(path, reply);
}

void LocalHttpServer::setSilent(const QString& path)
{
    Reply reply;
    reply.never = true;
    setReply(path, reply);
}

void LocalHttpServer::onNewConnection()
{
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::onReadyRead(QTcpSocket* socket)
{
    QByteArray& buffer = pending[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    heads.append(buffer.left(headerEnd));
    buffer.clear();
    const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
    received.append(target);
    // A receiver may run the event loop, in which the client can go away.
    QPointer<QTcpSocket> guard(socket);
    emit requested(target);
    if (!guard)
        return;
    const QString path = target.section(QLatin1Char('?'), 0, 0);

    Reply reply;
    reply.status = 404;
    reply.body = "not here";
    reply = replies.value(path, reply);
    if (reply.never)
        return;
    if (reply.delayMs > 0) {
        QTimer::singleShot(reply.delayMs, this, [this, guard, reply] {
            if (guard)
                answer(guard, reply);
        });
        return;
    }
    answer(socket, reply);
}

void LocalHttpServer::answer(QTcpSocket* socket, const Reply& reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Canned\r\n";
    head += "Content-Type: text/plain\r\n";
    if (!reply.unannounced)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    head += reply.headers;
    head += "Connection: close\r\n\r\n";
    socket->write(head + reply.body);
    socket->disconnectFromHost();
}

ClosedPort::ClosedPort()
{
    // Not shared: no other socket may bind the port while this one holds it.
    socket.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
}

QString ClosedPort::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}
