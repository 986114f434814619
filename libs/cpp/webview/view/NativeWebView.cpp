#include "webview/view/NativeWebView.h"

#include "webview/view/NativeWebViewInternal.h"

#include <QVBoxLayout>

namespace QZWebView {

NativeWebView::NativeWebView(QWidget* parent)
    : QWidget(parent)
    , internalView(new NativeWebViewInternal(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(internalView);

    connect(internalView, &NativeWebViewInternal::loadStart, this, &NativeWebView::slotLoadStart);
    connect(internalView, &NativeWebViewInternal::loadFinish, this, &NativeWebView::slotLoadFinish);
    connect(internalView, &NativeWebViewInternal::loadError, this, &NativeWebView::slotLoadError);
    connect(internalView, &NativeWebViewInternal::urlChanged, this, &NativeWebView::urlChanged);
}

void NativeWebView::load(const QUrl& url)
{
    internalView->load(url.toString());
    emit loadStarted();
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
    emit loadFinished(false);
}

} // namespace QZWebView
