/*
 * Serves canned HTTP replies on the loopback address, driven by socket signals. Setters fill a
 * table of replies keyed by path; a request is gathered until its head is whole, recorded and
 * announced, then looked up and answered at once, later or not at all. What is known of a
 * connection sits in hashes keyed by its socket until it disconnects. Endless replies are kept
 * flowing by bytesWritten or by a timer. start() has to succeed before the port and the addresses
 * built from it are of use.
 */
#include "LocalHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <zlib.h>

namespace {
// What an endless stream keeps queued: enough to keep the client busy,
// little enough that the server's own memory stays small.
constexpr qint64 kStreamQueue = 256 * 1024;
} // namespace

LocalHttpServer::LocalHttpServer(QObject* parent)
    : QObject(parent)
{
    connect(&server, &QTcpServer::newConnection, this, &LocalHttpServer::onNewConnection);
}

// The sockets are children of `server`, which is declared before the hashes and so destroyed after
// them: a late disconnected handler would touch hashes already gone.
LocalHttpServer::~LocalHttpServer()
{
    // Connections still open close as the server goes; what they report
    // then must not reach this half-destroyed object.
    for (QTcpSocket* socket : server.findChildren<QTcpSocket*>())
        socket->disconnect(this);
}

bool LocalHttpServer::start()
{
    // Port 0 lets the system pick a free one, so servers running side by side do not collide.
    return server.listen(QHostAddress::LocalHost, 0);
}

QString LocalHttpServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QString LocalHttpServer::baseUrl() const
{
    // No slash at the end: a path such as "/a" is appended as it is.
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
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { topUp(socket); });
        // A connection that ends before its request head was whole has no target, so take() gives
        // a null string and `closed` is not emitted.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending.remove(socket);
            streams.remove(socket);
            const QString target = targets.take(socket);
            socket->deleteLater();
            if (!target.isNull())
                emit closed(target);
        });
    }
}

void LocalHttpServer::onReadyRead(QTcpSocket* socket)
{
    // A head may arrive in several pieces, so they are joined here until the blank line shows up.
    QByteArray& buffer = pending[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    // "GET /a?x=1 HTTP/1.1" splits into three parts, and part 1, "/a?x=1", is the target.
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    heads.append(buffer.left(headerEnd));
    buffer.clear();
    const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
    received.append(target);
    targets.insert(socket, target);
    // A receiver may run the event loop, in which the client can go away.
    QPointer<QTcpSocket> guard(socket);
    emit requested(target);
    if (!guard)
        return;
    // "/a?x=1" is looked up as "/a", while `received` keeps the query.
    const QString path = target.section(QLatin1Char('?'), 0, 0);

    // The lookup comes after `requested`, so a directly connected slot can still set the reply to
    // this very request.
    Reply reply;
    reply.status = 404;
    reply.body = "not here";
    reply = replies.value(path, reply);
    if (reply.never)
        return;
    if (reply.delayMs > 0) {
        // The reply is copied into the timer's lambda: changing the table during the wait does not
        // alter it.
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
    if (!reply.raw.isEmpty() || !reply.repeat.isEmpty()) {
        socket->write(reply.raw);
        if (reply.repeat.isEmpty()) {
            socket->disconnectFromHost();
        } else if (reply.repeatEveryMs <= 0) {
            // This first topUp() starts the cycle; from then on each bytesWritten calls it again.
            streams.insert(socket, reply.repeat);
            topUp(socket);
        } else {
            // A copy at each tick until the client goes.
            auto* tick = new QTimer(socket);
            // The timer is the socket's child and goes with it. The first copy is sent after one
            // interval, not at once.
            connect(tick, &QTimer::timeout, socket, [socket, reply] { socket->write(reply.repeat); });
            tick->start(reply.repeatEveryMs);
        }
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Canned\r\n";
    head += "Content-Type: text/plain\r\n";
    if (!reply.unannounced)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    head += reply.headers;
    head += "Connection: close\r\n\r\n";
    socket->write(head + reply.body);
    // Closes only after the queued bytes have been written, so the reply is not cut short.
    socket->disconnectFromHost();
}

void LocalHttpServer::topUp(QTcpSocket* socket)
{
    // Sockets with an ordinary reply come here too and have no stream. The state check matters for
    // the loop below: a write that fails queues nothing, and the loop would never end.
    const auto stream = streams.constFind(socket);
    if (stream == streams.constEnd() || socket->state() != QAbstractSocket::ConnectedState)
        return;
    while (socket->bytesToWrite() < kStreamQueue)
        socket->write(stream.value());
}

LocalHttpServer::Reply LocalHttpServer::endlessCompressed(bool zlib)
{
    // One MiB of zeros deflated with a sync flush and no final block: the
    // copies join into one endless stream, each matching the zeros before.
    z_stream stream{};
    // Negative window bits give raw deflate without header or trailer: the header is sent once, in
    // `raw`, and must not recur in the repeated block.
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray zeros(1024 * 1024, '\0');
    QByteArray block(int(deflateBound(&stream, uLong(zeros.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
    stream.avail_in = uInt(zeros.size());
    stream.next_out = reinterpret_cast<Bytef*>(block.data());
    stream.avail_out = uInt(block.size());
    // A sync flush ends on a byte boundary, which lets copies be joined byte for byte.
    deflate(&stream, Z_SYNC_FLUSH);
    block.resize(int(stream.total_out));
    deflateEnd(&stream);

    Reply reply;
    // A zlib header, or gzip's with nothing optional.
    const QByteArray start = zlib ? QByteArray("\x78\xda", 2) : QByteArray("\x1f\x8b\x08\0\0\0\0\0\x02\x03", 10);
    reply.raw = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: "
                + QByteArray(zlib ? "deflate" : "gzip") + "\r\nConnection: close\r\n\r\n" + start;
    reply.repeat = block;
    return reply;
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
