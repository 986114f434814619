/*
 * Fetches a URL through the HTTP backend and reports the outcome by signals: downloadProgress() on
 * the way, then done() with the body or error() with the reason kept in failure.
 */
#include "request/download/DownloadManager.h"

#include "request/http/HttpBackend.h"
#include "request/http/HttpModule.h"

namespace QZRequest {

DownloadManager::DownloadManager(QObject* parent)
    : QObject(parent)
{
}

DownloadManager::~DownloadManager() = default;

void DownloadManager::get(const QUrl& url)
{
    // The client is made on first use and kept. Without a backend it stays empty, so the next call
    // tries again.
    if (!client) {
        if (HttpBackend* backend = HttpModule::backend())
            client = backend->createClient();
    }
    if (!client) {
        failure = HttpModule::unavailableText();
        emit error();
        return;
    }
    HttpRequest request;
    request.url = url;
    request.maximumSize = maximumSize;
    request.timeout = timeout;
    HttpEvents events;
    // Both callbacks capture this, so they must not run after the manager is gone.
    events.progress = [this](qint64 received, qint64 total) { emit downloadProgress(received, total); };
    events.finished = [this](const HttpResult& result) { finished(result); };
    // A finished transfer is kept until the next request: it may be the
    // one reporting right now.
    transfer = client->get(request, events);
}

void DownloadManager::finished(const HttpResult& result)
{
    if (!result.ok()) {
        failure = result.error;
        emit error();
    } else {
        failure.clear();
        emit done(result.url, result.body);
    }
}

void DownloadManager::slotAbort()
{
    // Before the first request there is nothing to abort.
    if (transfer)
        transfer->abort();
}

} // namespace QZRequest
