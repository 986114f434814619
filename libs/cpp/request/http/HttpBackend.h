#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace QZRequest {

// A GET as the program's requests need it, free of Qt Network types so that
// the program loads Qt Network only at its first request (HttpModule).
//
// Every request has caps and a time-out, and the network module enforces
// them on the bytes as they arrive (HttpReplyReader): past a cap or its
// time-out a request fails with a reason and holds no more than a cap.
struct HttpRequest
{
    // Header lines of one reply. Real ones take a few hundred bytes.
    static constexpr qint64 DefaultMaximumHeaderSize = 64 * 1024;
    // The body after decoding.
    static constexpr qint64 DefaultMaximumSize = 16 * 1024 * 1024;
    // The whole request: look-up, connection, redirects and reply.
    static constexpr int DefaultTimeout = 30000;

    QUrl url;
    // Redirects are followed, but never from https down to http; without,
    // a redirect ends the request as a failure.
    bool followRedirects = false;
    // Caps in bytes; 0 or less means the default.
    qint64 maximumHeaderSize = DefaultMaximumHeaderSize;
    qint64 maximumSize = DefaultMaximumSize;
    // Milliseconds; 0 or less means the default.
    int timeout = DefaultTimeout;
    // The body is counted and dropped as it arrives (a page load nobody
    // reads).
    bool discardBody = false;
};

struct HttpResult
{
    QUrl url;
    QByteArray body;
    // Why the request failed, in words; empty after a success.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// What a request reports, called on the thread that started it.
struct HttpEvents
{
    std::function<void(qint64 received, qint64 total)> progress;
    std::function<void(const QUrl& target)> redirected;
    // Once per request, also after abort(); the last thing a transfer does,
    // so its owner may let it go from here.
    std::function<void(const HttpResult& result)> finished;
};

// One request in flight. Deleting it drops the request without a report.
// Plain classes, not QObjects: the module brings its own copy of our code,
// and only virtual calls cross between the two.
class HttpTransfer
{
public:
    virtual ~HttpTransfer() = default;
    // Ends the request at once with a failure; nothing after it finished.
    virtual void abort() = 0;
};

// The connections and cache of one user of the network; its transfers must
// not outlive it.
class HttpClient
{
public:
    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpTransfer> get(const HttpRequest& request, HttpEvents events) = 0;
};

class HttpBackend
{
public:
    virtual ~HttpBackend() = default;
    // A client for the calling thread.
    virtual std::unique_ptr<HttpClient> createClient() = 0;
};

// The network module's one export: a new backend, owned by the caller. Its
// name carries the interface's version, so a module of another build is
// refused instead of called wrongly.
#define BC_HTTP_MODULE_ENTRY bc_http_backend_create_2

} // namespace QZRequest
