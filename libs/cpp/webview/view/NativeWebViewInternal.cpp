/*
 * Wraps the web frame in a label and repeats its four signals unchanged, each through a slot of
 * its own, so that users connect to the label and need not know the frame.
 */
#include "webview/view/NativeWebViewInternal.h"

#include "webview/view/WebViewInQt.h"

#include <QResizeEvent>

namespace QZWebView {

NativeWebViewInternal::NativeWebViewInternal(QWidget* parent)
    : QLabel(parent)
    , webFrame(new WebViewInQt(this))
{
    webFrame->move(0, 0);
    connect(webFrame, &WebViewInQt::loadFinish, this, &NativeWebViewInternal::slotLoadFinish);
    connect(webFrame, &WebViewInQt::loadStart, this, &NativeWebViewInternal::slotLoadStart);
    connect(webFrame, &WebViewInQt::urlChanged, this, &NativeWebViewInternal::slotUrlChanged);
    connect(webFrame, &WebViewInQt::loadError, this, &NativeWebViewInternal::slotLoadError);
}

void NativeWebViewInternal::load(const QString& address)
{
    // Returns at once; the outcome follows as loadFinish() or loadError(), unless a newer load
    // replaces this one.
    webFrame->load(address);
}

void NativeWebViewInternal::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // The frame is in no layout, so it follows the label's size only through this call.
    webFrame->resize(event->size());
}

void NativeWebViewInternal::slotLoadStart(const QString& url, const QString& html)
{
    emit loadStart(url, html);
}

void NativeWebViewInternal::slotLoadFinish(const QString& url, const QString& html)
{
    emit loadFinish(url, html);
}

void NativeWebViewInternal::slotLoadError()
{
    emit loadError();
}

void NativeWebViewInternal::slotUrlChanged(const QString& strUrl)
{
    emit urlChanged(strUrl);
}

} // namespace QZWebView
