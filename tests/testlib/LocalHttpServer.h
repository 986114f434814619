#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// An HTTP/1.1 server on 127.0.0.1 that answers each path with a canned
// reply. Unknown paths get 404. Paths are matched without the query.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray location;      // sent as Location when not empty
        int delayMs = 0;          // answer after this long
        bool never = false;       // accept, read, never answer
        QByteArray headers;       // more header lines, each ending in "\r\n"
        bool unannounced = false; // no Content-Length: the close ends the body
        QByteArray raw;           // sent as it stands instead of a head and body
        // Then sent again and again, never ending: as fast as the client
        // takes it, or one copy every `repeatEveryMs`.
        QByteArray repeat;
        int repeatEveryMs = 0;
    };

    // A gzip body that never ends, about a kilobyte on the wire for each
    // MiB of zeros it inflates to; `zlib` sends it as "deflate" instead.
    static Reply endlessCompressed(bool zlib = false);

    explicit LocalHttpServer(QObject* parent = nullptr);
    ~LocalHttpServer() override;

    bool start();
    quint16 port() const { return server.serverPort(); }
    // "127.0.0.1:<port>" and "http://127.0.0.1:<port>".
    QString hostAndPort() const;
    QString baseUrl() const;

    void setReply(const QString& path, const Reply& reply) { replies.insert(path, reply); }
    void setBody(const QString& path, const QByteArray& body, int status = 200);
    // A 302 that sends the client on to `location`.
    void setRedirect(const QString& path, const QByteArray& location);
    // `body` answered only after `delayMs`.
    void setDelayed(const QString& path, const QByteArray& body, int delayMs);
    // Read and never answered: the client has to give up by itself.
    void setSilent(const QString& path);

    // Requested targets (path and query) in arrival order.
    QStringList requests() const { return received; }
    // Request line and header lines of each request, in the same order.
    QList<QByteArray> requestHeads() const { return heads; }

signals:
    // A request has been read whole (before it is answered).
    void requested(const QString& target);
    // The connection that brought a request has ended, from either side.
    void closed(const QString& target);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Reply& reply);
    void topUp(QTcpSocket* socket);

    QTcpServer server;
    QHash<QString, Reply> replies;
    QHash<QTcpSocket*, QByteArray> pending;
    QHash<QTcpSocket*, QString> targets;
    QHash<QTcpSocket*, QByteArray> streams;
    QStringList received;
    QList<QByteArray> heads;
};

// A port on 127.0.0.1 that refuses connections for as long as this object
// lives: a socket bound to it that never listens keeps it from anyone else.
// A port found free and let go again could be taken by a test running
// beside this one before it is used.
class ClosedPort
{
public:
    ClosedPort();

    // 0 when no port could be bound.
    quint16 port() const { return socket.localPort(); }
    // "127.0.0.1:<port>".
    QString hostAndPort() const;

private:
    QTcpSocket socket;
};
