#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace QZRequest {

class HttpClient;
class HttpTransfer;
struct HttpResult;

// One network client and the one GET in flight; the outcome comes back as
// done() with the body or as error(). The network is loaded at the first
// request (HttpModule); without it the request fails with error().
class DownloadManager : public QObject
{
    Q_OBJECT
public:
    explicit DownloadManager(QObject* parent = nullptr);
    ~DownloadManager() override;

    // A GET; redirects are not followed.
    void get(const QUrl& url);
    // Why the last request failed, in words; empty after a success.
    QString errorString() const { return failure; }

    // A body larger than this many bytes after decoding is aborted and
    // ends in error(); 0 or less means HttpRequest's default cap.
    void setMaximumSize(qint64 bytes) { maximumSize = bytes; }
    qint64 maximumBodySize() const { return maximumSize; }
    // Milliseconds after which a request still under way ends in error();
    // 0 or less means HttpRequest's default time-out.
    void setTimeout(int milliseconds) { timeout = milliseconds; }

signals:
    void downloadProgress(qlonglong received, qlonglong total);
    void done(const QUrl& url, const QByteArray& data);
    void error();

public slots:
    void slotAbort();

private:
    void finished(const HttpResult& result);

    // The client first: its transfers must go before it.
    std::unique_ptr<HttpClient> client;
    std::unique_ptr<HttpTransfer> transfer;
    qint64 maximumSize = 0;
    int timeout = 0;
    QString failure;
};

} // namespace QZRequest
