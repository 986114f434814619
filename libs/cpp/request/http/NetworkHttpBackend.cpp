#include "request/http/NetworkHttpBackend.h"

#include "request/http/HttpModule.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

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

class NetworkTransfer : public HttpTransfer
{
public:
    NetworkTransfer(QNetworkAccessManager* manager, const HttpRequest& request, HttpEvents events)
        : asked(request)
        , events(std::move(events))
    {
        QNetworkRequest networkRequest(request.url);
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                    request.followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                            : QNetworkRequest::ManualRedirectPolicy);
        if (request.identityEncoding)
            networkRequest.setRawHeader("Accept-Encoding", "identity");
        reply = manager->get(networkRequest);
        QNetworkReply* started = reply;
        QObject::connect(started, &QNetworkReply::downloadProgress, &context, [this](qint64 received, qint64 total) {
            if (this->events.progress)
                this->events.progress(received, total);
        });
        QObject::connect(started, &QNetworkReply::redirected, &context, [this](const QUrl& target) {
            if (this->events.redirected)
                this->events.redirected(target);
        });
        if (request.discardBody)
            QObject::connect(started, &QNetworkReply::readyRead, &context,
                             [started] { started->skip(started->bytesAvailable()); });
        if (request.maximumSize > 0) {
            // The body is read only at the end: a full buffer holds the
            // transfer back, and one byte past the limit ends it.
            started->setReadBufferSize(request.maximumSize + 1);
            QObject::connect(started, &QNetworkReply::metaDataChanged, &context, [this] { checkSize(); });
            QObject::connect(started, &QNetworkReply::readyRead, &context, [this] { checkSize(); });
        }
        QObject::connect(started, &QNetworkReply::finished, &context, [this] { finish(); });
    }

    ~NetworkTransfer() override
    {
        // No report for a request its owner let go.
        QObject::disconnect(reply, nullptr, &context, nullptr);
        if (reply) {
            reply->abort();
            reply->deleteLater();
        }
    }

    void abort() override
    {
        // abort() finishes the reply at once, which reports the failure.
        if (reply)
            reply->abort();
    }

private:
    void checkSize()
    {
        if (!reply)
            return;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > asked.maximumSize || reply->bytesAvailable() > asked.maximumSize) {
            oversized = true;
            reply->abort();
        }
    }

    void finish()
    {
        QNetworkReply* finished = reply;
        if (!finished)
            return;
        reply = nullptr;
        finished->deleteLater();
        QObject::disconnect(finished, nullptr, &context, nullptr);

        HttpResult result;
        result.url = finished->url();
        // A redirect that is not followed did not deliver the asked-for
        // content: its body (often empty) must not pass for the answer.
        const int status = finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool redirected = !asked.followRedirects && status >= 300 && status < 400;
        if (finished->error() != QNetworkReply::NoError || redirected) {
            result.error = oversized ? QStringLiteral("the reply is larger than %1 bytes").arg(asked.maximumSize)
                                     : describeFailure(finished, status);
        } else if (!asked.discardBody) {
            result.body = finished->readAll();
        }
        // The last thing done here: the owner may delete this transfer.
        const auto report = events.finished;
        if (report)
            report(result);
    }

    const HttpRequest asked;
    const HttpEvents events;
    QObject context; // ends every connection when the transfer goes
    QPointer<QNetworkReply> reply;
    bool oversized = false;
};

class NetworkClient : public HttpClient
{
public:
    std::unique_ptr<HttpTransfer> get(const HttpRequest& request, HttpEvents events) override
    {
        return std::make_unique<NetworkTransfer>(&manager, request, std::move(events));
    }

private:
    QNetworkAccessManager manager;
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
