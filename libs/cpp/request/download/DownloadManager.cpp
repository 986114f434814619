#include "request/download/DownloadManager.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace QZRequest {

namespace {

QString describeFailure(QNetworkReply* reply, int status)
{
    if (status >= 300) {
        const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        QString text = QStringLiteral("the server answered HTTP %1").arg(status);
        if (!phrase.isEmpty())
            text += QLatin1Char(' ') + phrase;
        if (status < 400)
            text += QStringLiteral(" (a redirect, which is not followed)");
        return text;
    }
    return reply->errorString();
}

} // namespace

DownloadManager::DownloadManager(QObject* parent)
    : QObject(parent)
    , networkManager(new QNetworkAccessManager(this))
{
    connect(networkManager, &QNetworkAccessManager::finished, this, &DownloadManager::slotFinished);
}

void DownloadManager::get(const QUrl& url)
{
    QNetworkRequest request(url);
    // Named by hand, the encoding also keeps Qt from inflating a compressed
    // body: a small reply cannot grow into gigabytes on its way in.
    request.setRawHeader("Accept-Encoding", "identity");
    oversized = false;
    reply = networkManager->get(request);
    connect(reply, &QNetworkReply::downloadProgress, this, &DownloadManager::slotDownloadProgress);
    if (maximumSize > 0) {
        // The body is read only at the end: a full buffer holds the
        // transfer back, and one byte past the limit ends it.
        reply->setReadBufferSize(maximumSize + 1);
        connect(reply, &QNetworkReply::metaDataChanged, this, &DownloadManager::slotCheckSize);
        connect(reply, &QNetworkReply::readyRead, this, &DownloadManager::slotCheckSize);
    }
}

void DownloadManager::slotCheckSize()
{
    if (!reply || maximumSize <= 0)
        return;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (announced > maximumSize || reply->bytesAvailable() > maximumSize) {
        oversized = true;
        slotAbort();
    }
}

void DownloadManager::slotFinished(QNetworkReply* finishedReply)
{
    // A redirect that is not followed did not deliver the asked-for content:
    // its body (often empty) must not pass for the answer.
    const int status = finishedReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool redirected = status >= 300 && status < 400;
    if (finishedReply->error() != QNetworkReply::NoError || redirected) {
        failure = oversized ? QStringLiteral("the reply is larger than %1 bytes").arg(maximumSize)
                            : describeFailure(finishedReply, status);
        emit error();
    } else {
        failure.clear();
        emit done(finishedReply->url(), finishedReply->readAll());
    }
    finishedReply->deleteLater();
    if (finishedReply == reply)
        reply = nullptr;
}

void DownloadManager::slotDownloadProgress(qlonglong received, qlonglong total)
{
    emit downloadProgress(received, total);
}

void DownloadManager::slotAbort()
{
    if (!reply)
        return;
    // abort() finishes the reply at once, which runs slotFinished and
    // clears the pointer; anything still held is dropped here.
    reply->abort();
    if (reply) {
        reply->deleteLater();
        reply = nullptr;
    }
}

} // namespace QZRequest
