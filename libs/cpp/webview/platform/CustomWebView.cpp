/*
 * Turns an address into one background HTTP request and reports its outcome by signals. navigate()
 * drops the running transfer, checks the address, makes the client on first need and starts a GET
 * whose callbacks emit the signals. The client is kept for later navigations, while the transfer
 * is replaced by each new one.
 */
#include "webview/platform/CustomWebView.h"

#include "request/http/HttpBackend.h"
#include "request/http/HttpModule.h"
#include "webview/Logging.h"

#include <QUrl>

using QZRequest::HttpResult;

CustomWebView::CustomWebView(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
}

CustomWebView::~CustomWebView() = default;

void CustomWebView::navigate(const QString& address)
{
    current.reset();
    failure.clear();

    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    const bool requestable = url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
    if (requestable && !client) {
        if (QZRequest::HttpBackend* backend = QZRequest::HttpModule::backend())
            client = backend->createClient();
    }
    if (!requestable || !client) {
        failure = client ? QStringLiteral("%1 is not an address that can be requested").arg(address)
                         : QZRequest::HttpModule::unavailableText();
        // Reported from the event loop, as a real navigation would be.
        QMetaObject::invokeMethod(
            this, [this, address] { emit navigationFailed(address); }, Qt::QueuedConnection);
        return;
    }

    QZRequest::HttpRequest request;
    request.url = url;
    request.followRedirects = true;
    // The page itself is of no interest: it is counted against the
    // request's caps (after decoding) and dropped as it arrives.
    request.discardBody = true;
    QZRequest::HttpEvents events;
    events.redirected = [this](const QUrl& target) { emit urlChanged(target.toString()); };
    events.finished = [this](const HttpResult& result) {
        if (result.ok()) {
            emit navigationFinished(result.url.toString());
        } else {
            // Set before the signal, so that a slot can already read errorString().
            failure = result.error;
            qCDebug(lcWebView) << "Loading" << result.url.toString() << "failed:" << result.error;
            emit navigationFailed(result.url.toString());
        }
    };
    // Kept as a member because the next navigate() or the view's end drops the transfer through
    // it.
    current = client->get(request, events);
}
