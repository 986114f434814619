/*
 * Passes an address down to the inner frame and boils the frame's signals down to a start, a
 * yes-or-no outcome and address changes.
 */
#include "webview/view/NativeWebView.h"

#include "webview/view/WebViewInQt.h"

#include <QResizeEvent>

namespace QZWebView {

NativeWebView::NativeWebView(QWidget* parent)
    : QWidget(parent)
    , webFrame(new WebViewInQt(this))
{
    webFrame->move(0, 0);
    connect(webFrame, &WebViewInQt::loadStart, this, &NativeWebView::slotLoadStart);
    connect(webFrame, &WebViewInQt::loadFinish, this, &NativeWebView::slotLoadFinish);
    connect(webFrame, &WebViewInQt::loadError, this, &NativeWebView::slotLoadError);
    connect(webFrame, &WebViewInQt::urlChanged, this, &NativeWebView::urlChanged);
}

void NativeWebView::load(const QUrl& url)
{
    webFrame->load(url.toString());
    // An address refused without a request is reported from the event loop, so its
    // loadFinished(false) comes after this signal.
    emit loadStarted();
}

QString NativeWebView::errorString() const
{
    return webFrame->errorString();
}

void NativeWebView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Nothing else sizes the frame, which stays at 0,0.
    webFrame->resize(event->size());
}

void NativeWebView::slotLoadStart(const QString& strUrl, const QString& strHtml)
{
    emit loadStarted();
}

void NativeWebView::slotLoadFinish(const QString& strUrl, const QString& strHtml)
{
    emit loadFinished(true);
}

void NativeWebView::slotLoadError()
{
    // The signal carries no reason; errorString() already has it by now.
    emit loadFinished(false);
}

} // namespace QZWebView
