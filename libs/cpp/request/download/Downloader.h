#pragma once

#include "request/http/HttpBackend.h"

#include <QByteArray>
#include <QEventLoop>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>

namespace QZRequest {

class DownloadManager;

// A blocking GET: starts the request and waits for it in a nested event
// loop, so the caller gets the body as a return value while the GUI stays
// live. One request at a time per downloader.
class Downloader : public QObject
{
    Q_OBJECT
public:
    // A request still waiting after this long is aborted.
    static constexpr int DefaultTimeout = 7000;
    // A body larger than this after decoding is refused.
    static constexpr qint64 DefaultMaximumSize = HttpRequest::DefaultMaximumSize;

    explicit Downloader(QObject* parent = nullptr);
    ~Downloader() override;

    // The body of a successful reply. An empty result is either an empty
    // body or a failure; `ok` (when given) tells them apart. A call while
    // this downloader already waits, or an address without a host, returns
    // at once with nothing requested.
    QByteArray get(const QString& address, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents,
                   bool* ok = nullptr);
    // The same request, with the body written to `fileName`. A failed
    // request leaves the file as it was; `ok` is true when the body was
    // fetched and written.
    void getToFile(const QString& address, const QString& fileName,
                   QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents, bool* ok = nullptr);

    bool isFinished() const { return finished; }
    // Why the last request failed, in words ("Connection refused", "no
    // answer within 7 seconds", ...); empty after a success.
    QString errorString() const { return failure; }

    // Milliseconds after which a waiting request is aborted; 0 or less
    // means the time-out every request has (HttpRequest::DefaultTimeout).
    // slotAbort() ends a request sooner.
    void setTimeout(int milliseconds) { timeout = milliseconds; }
    int timeoutInterval() const { return timeout; }
    // The time-out the waiting request runs under, in milliseconds; -1
    // while nothing waits.
    int activeTimeout() const;

    // A body larger than this many bytes after decoding fails the request
    // without being read further; 0 or less means the default cap.
    void setMaximumSize(qint64 bytes);
    qint64 maximumSize() const;

    // "http://" in front of an address that names no web scheme.
    static QString httpUrl(const QString& address);

signals:
    void progress(int received);
    void progressPercent(int percent);

public slots:
    void slotAbort();

protected slots:
    void slotFinished(const QUrl& url, const QByteArray& bytes);
    void slotProgress(qlonglong received, qlonglong total);
    void slotError();

private:
    bool fetch(const QString& address, QEventLoop::ProcessEventsFlags flags);

    QMutex mutex;
    DownloadManager* manager;
    bool finished = false;
    bool busy = false;
    QEventLoop loop;
    QByteArray data;
    bool answered = false;
    bool succeeded = false;
    int timeout = DefaultTimeout;
    QString failure;
};

} // namespace QZRequest
