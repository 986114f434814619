#include "request/http/NetworkHttpBackend.h"

#include "request/http/HttpModule.h"
#include "request/http/HttpReplyReader.h"

#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <netdb.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>

namespace QZRequest {

namespace {

// As many as a browser follows.
constexpr int kMaximumRedirects = 20;
// What one turn of the event loop reads: a reply streaming faster than it
// is read cannot keep the time-out from firing.
constexpr qint64 kReadStep = 64 * 1024;
constexpr qint64 kSocketBuffer = 256 * 1024;

QString withinSeconds(const QString& text, int milliseconds)
{
    const int seconds = qMax(1, (milliseconds + 999) / 1000);
    return seconds == 1 ? text.arg(QStringLiteral("1 second")) : text.arg(QStringLiteral("%1 seconds").arg(seconds));
}

bool isRequestable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool isSecure(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// A host name's look-up, on a thread of its own that nobody waits for. Qt's
// look-ups run in a pool the program joins at exit: a name server that
// never answers would hold up the exit long after the request gave up.
struct LookupTicket
{
    QMutex mutex;
    QObject* receiver = nullptr; // cleared when the answer is no longer wanted
};

using LookupDone = std::function<void(const QList<QHostAddress>& addresses)>;

std::shared_ptr<LookupTicket> lookUp(const QByteArray& host, QObject* receiver, LookupDone done)
{
    auto ticket = std::make_shared<LookupTicket>();
    ticket->receiver = receiver;
    const auto work = [ticket, host, done] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_ADDRCONFIG;
        addrinfo* found = nullptr;
        QList<QHostAddress> addresses;
        if (getaddrinfo(host.constData(), nullptr, &hints, &found) == 0) {
            for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
                const QHostAddress address(entry->ai_addr);
                if (!address.isNull() && !addresses.contains(address))
                    addresses.append(address);
            }
            freeaddrinfo(found);
        }
        QMutexLocker locker(&ticket->mutex);
        if (ticket->receiver) {
            QMetaObject::invokeMethod(
                ticket->receiver, [done, addresses] { done(addresses); }, Qt::QueuedConnection);
        }
    };
    try {
        std::thread(work).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the answer is that there is none.
        QMetaObject::invokeMethod(
            receiver, [done] { done({}); }, Qt::QueuedConnection);
    }
    return ticket;
}

void cancel(const std::shared_ptr<LookupTicket>& ticket)
{
    if (ticket) {
        QMutexLocker locker(&ticket->mutex);
        ticket->receiver = nullptr;
    }
}

QString describeStatus(int status, const QByteArray& reason, bool redirect)
{
    QString text = QStringLiteral("the server answered HTTP %1").arg(status);
    const QString phrase = QString::fromLatin1(reason).trimmed();
    if (!phrase.isEmpty())
        text += QLatin1Char(' ') + phrase.left(80);
    if (redirect)
        text += QStringLiteral(" (a redirect, which is not followed)");
    return text;
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One GET on a socket of its own, with its caps counted by the reply reader
// and one deadline for the whole of it.
class SocketTransfer : public HttpTransfer
{
public:
    SocketTransfer(const HttpRequest& request, HttpEvents events)
        : asked(request)
        , events(std::move(events))
        , deadline(new QTimer)
    {
        if (asked.maximumHeaderSize <= 0)
            asked.maximumHeaderSize = HttpRequest::DefaultMaximumHeaderSize;
        if (asked.maximumSize <= 0)
            asked.maximumSize = HttpRequest::DefaultMaximumSize;
        if (asked.timeout <= 0)
            asked.timeout = HttpRequest::DefaultTimeout;
        current = asked.url;

        deadline->setSingleShot(true);
        QObject::connect(deadline, &QTimer::timeout, &context, [this] {
            finish(answered ? withinSeconds(QStringLiteral("the reply did not end within %1"), asked.timeout)
                            : withinSeconds(QStringLiteral("no answer within %1"), asked.timeout));
        });
        deadline->start(asked.timeout);
        // Begun from the event loop, so that even a failure at once reaches
        // an owner that has the transfer in hand.
        QMetaObject::invokeMethod(
            &context, [this] { begin(current); }, Qt::QueuedConnection);
    }

    ~SocketTransfer() override
    {
        // No report for a request its owner let go.
        *alive = false;
        cancel(lookup);
        dropSocket();
        // It may be the one reporting right now.
        deadline->stop();
        deadline->deleteLater();
    }

    void abort() override
    {
        if (!ended)
            finish(QStringLiteral("the request was aborted"));
    }

private:
    // One request of the chain of redirects.
    void begin(const QUrl& url)
    {
        current = url;
        answered = false;
        connected = false;
        lastError.clear();
        if (!isRequestable(url)) {
            finish(QStringLiteral("%1 is not an address that can be requested").arg(url.toString()));
            return;
        }
        if (isSecure(url) && !QSslSocket::supportsSsl()) {
            finish(QStringLiteral("secure connections are not available: no TLS library was found"));
            return;
        }
        reader = std::make_unique<HttpReplyReader>(asked.maximumHeaderSize, asked.maximumSize, !asked.discardBody);

        const QHostAddress literal(url.host());
        if (!literal.isNull()) {
            addresses = {literal};
            connectNext();
            return;
        }
        const QString host = url.host();
        lookup
            = lookUp(url.host(QUrl::FullyEncoded).toLatin1(), &context, [this, host](const QList<QHostAddress>& found) {
                  lookup.reset();
                  addresses = found;
                  lastError = QStringLiteral("Host %1 not found").arg(host);
                  connectNext();
              });
    }

    // The next address of the host, until one connects.
    void connectNext()
    {
        dropSocket();
        if (addresses.isEmpty()) {
            finish(lastError.isEmpty() ? QStringLiteral("Host %1 not found").arg(current.host()) : lastError);
            return;
        }
        const QHostAddress address = addresses.takeFirst();
        const bool secure = isSecure(current);
        const quint16 port = quint16(current.port(secure ? 443 : 80));
        if (secure) {
            auto* ssl = new QSslSocket;
            socket = ssl;
            QObject::connect(ssl, &QSslSocket::encrypted, &context, [this] { sendRequest(); });
        } else {
            socket = new QTcpSocket;
            QObject::connect(socket, &QTcpSocket::connected, &context, [this] { sendRequest(); });
        }
        // Qt reads no further ahead than this, whatever the server sends.
        socket->setReadBufferSize(kSocketBuffer);
        QObject::connect(socket, &QTcpSocket::readyRead, &context, [this] { readAvailable(); });
        QObject::connect(socket, &QTcpSocket::disconnected, &context, [this] { closed(); });
        QObject::connect(socket, &QTcpSocket::errorOccurred, &context,
                         [this](QAbstractSocket::SocketError error) { socketFailed(error); });
        if (secure) {
            // Connected by address; the certificate must still name the host.
            static_cast<QSslSocket*>(socket)->connectToHostEncrypted(address.toString(), port, current.host());
        } else {
            socket->connectToHost(address, port);
        }
    }

    void sendRequest()
    {
        connected = true;
        QByteArray target = current.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty())
            target = "/";
        if (current.hasQuery())
            target += '?' + current.query(QUrl::FullyEncoded).toLatin1();
        const QByteArray host = current.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1();
        socket->write("GET " + target + " HTTP/1.1\r\nHost: " + host
                      + "\r\nUser-Agent: Mozilla/5.0\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\n"
                        "Connection: close\r\n\r\n");
    }

    void readAvailable()
    {
        QTcpSocket* const from = socket;
        const std::shared_ptr<bool> stillHere = alive;
        char buffer[kReadStep];
        while (!ended && from && socket == from && from->bytesAvailable() > 0) {
            const qint64 count = from->read(buffer, sizeof buffer);
            if (count <= 0)
                break;
            answered = true;
            const qint64 before = reader->bodySize();
            reader->feed(buffer, count);
            if (!handleReader(before, stillHere))
                return;
        }
    }

    void closed()
    {
        if (ended || !socket)
            return;
        // What the connection brought before it closed.
        const std::shared_ptr<bool> stillHere = alive;
        readAvailable();
        if (!*stillHere || ended || !reader)
            return;
        const HttpReplyReader::State state = reader->state();
        if (state != HttpReplyReader::State::Head && state != HttpReplyReader::State::Body)
            return;
        reader->close();
        handleReader(reader->bodySize(), stillHere);
    }

    void socketFailed(QAbstractSocket::SocketError error)
    {
        if (ended || !socket)
            return;
        if (error == QAbstractSocket::RemoteHostClosedError) {
            closed();
            return;
        }
        lastError = socket->errorString();
        // An address that cannot be reached gives way to the host's next.
        if (!connected && !addresses.isEmpty() && error != QAbstractSocket::SslHandshakeFailedError) {
            connectNext();
            return;
        }
        finish(lastError);
    }

    // Acts on what the reader made of the latest bytes; false when this
    // request is over (or its owner let it go).
    bool handleReader(qint64 bodyBefore, const std::shared_ptr<bool>& stillHere)
    {
        const HttpReplyReader::State state = reader->state();
        if (state == HttpReplyReader::State::Failed) {
            finish(reader->errorString());
            return false;
        }
        if (reader->bodySize() != bodyBefore && events.progress) {
            events.progress(reader->bodySize(), reader->announcedSize());
            if (!*stillHere || ended)
                return false;
        }
        if (state == HttpReplyReader::State::Done) {
            replyDone();
            return false;
        }
        return true;
    }

    void replyDone()
    {
        const int status = reader->status();
        if (status >= 200 && status < 300) {
            HttpResult result;
            result.url = current;
            result.body = reader->body();
            end(result);
            return;
        }
        if (!isRedirect(status) || !asked.followRedirects) {
            finish(describeStatus(status, reader->reasonPhrase(), isRedirect(status)));
            return;
        }
        const QByteArray location = reader->header("Location").trimmed();
        const QUrl target = current.resolved(QUrl::fromEncoded(location, QUrl::TolerantMode));
        if (location.isEmpty() || !isRequestable(target)) {
            finish(describeStatus(status, reader->reasonPhrase(), false)
                   + QStringLiteral(", to no address that can be requested"));
            return;
        }
        if (isSecure(current) && !isSecure(target)) {
            finish(QStringLiteral("the server sent the request from https on to http, which is not followed"));
            return;
        }
        if (++redirects > kMaximumRedirects) {
            finish(QStringLiteral("more than %1 redirects").arg(kMaximumRedirects));
            return;
        }
        dropSocket();
        const std::shared_ptr<bool> stillHere = alive;
        if (events.redirected) {
            events.redirected(target);
            if (!*stillHere || ended)
                return;
        }
        begin(target);
    }

    void finish(const QString& error)
    {
        HttpResult result;
        result.url = current;
        result.error = error;
        end(result);
    }

    // The one way out: everything stops before the owner hears of it.
    void end(const HttpResult& result)
    {
        if (ended)
            return;
        ended = true;
        deadline->stop();
        cancel(lookup);
        dropSocket();
        // The last thing done here: the owner may delete this transfer.
        const auto report = events.finished;
        if (report)
            report(result);
    }

    // Closes the connection at once; the socket goes from the event loop,
    // since this may run inside one of its own signals.
    void dropSocket()
    {
        if (!socket)
            return;
        QObject::disconnect(socket, nullptr, &context, nullptr);
        socket->abort();
        socket->deleteLater();
        socket = nullptr;
    }

    HttpRequest asked;
    const HttpEvents events;
    QObject context; // ends every connection when the transfer goes
    QTimer* deadline;
    QUrl current;
    int redirects = 0;
    QList<QHostAddress> addresses;
    QString lastError;
    QTcpSocket* socket = nullptr;
    std::unique_ptr<HttpReplyReader> reader;
    std::shared_ptr<LookupTicket> lookup;
    const std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool connected = false; // the current connection was made
    bool answered = false;  // a byte of the current reply has arrived
    bool ended = false;
};

class NetworkClient : public HttpClient
{
public:
    std::unique_ptr<HttpTransfer> get(const HttpRequest& request, HttpEvents events) override
    {
        return std::make_unique<SocketTransfer>(request, std::move(events));
    }
};

} // namespace

NetworkHttpBackend* NetworkHttpBackend::installInProcess()
{
    static NetworkHttpBackend* const backend = [] {
        auto* made = new NetworkHttpBackend;
        HttpModule::install(made);
        return made;
    }();
    return backend;
}

std::unique_ptr<HttpClient> NetworkHttpBackend::createClient()
{
    return std::make_unique<NetworkClient>();
}

} // namespace QZRequest
