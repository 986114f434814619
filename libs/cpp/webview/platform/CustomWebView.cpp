#include "webview/platform/CustomWebView.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

CustomWebView::CustomWebView(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , network(new QNetworkAccessManager(this))
{
    network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

void CustomWebView::navigate(const QString& address)
{
    if (current) {
        QNetworkReply* dropped = current;
        current = nullptr;
        dropped->disconnect(this);
        dropped->abort();
        dropped->deleteLater();
    }

    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        // Reported from the event loop, as a real navigation would be.
        QMetaObject::invokeMethod(
            this, [this, address] { emit navigationFailed(address); }, Qt::QueuedConnection);
        return;
    }

    QNetworkReply* reply = network->get(QNetworkRequest(url));
    current = reply;
    connect(reply, &QNetworkReply::redirected, this,
            [this](const QUrl& target) { emit urlChanged(target.toString()); });
    // The page itself is of no interest; drop it as it arrives.
    connect(reply, &QNetworkReply::readyRead, reply, [reply] { reply->skip(reply->bytesAvailable()); });
    connect(reply, &QNetworkReply::finished, this, &CustomWebView::slotReplyFinished);
}

void CustomWebView::slotReplyFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    if (reply != current)
        return;
    current = nullptr;
    const QString url = reply->url().toString();
    if (reply->error() == QNetworkReply::NoError)
        emit navigationFinished(url);
    else
        emit navigationFailed(url);
}
