#include "webview/view/WebViewInQt.h"

#include "webview/platform/CustomWebView.h"

#include <QHBoxLayout>

namespace QZWebView {

WebViewInQt::WebViewInQt(QWidget* parent)
    : QFrame(parent)
    , axView(new CustomWebView)
{
    auto* layout = new QHBoxLayout;
    layout->addWidget(axView);
    setLayout(layout);

    // The page is never read, so a finished load carries no HTML. The start
    // is announced by the outer view itself when it hands the address down.
    connect(axView, &CustomWebView::navigationFinished, this,
            [this](const QString& url) { emit loadFinish(url, QString()); });
    connect(axView, &CustomWebView::navigationFailed, this, &WebViewInQt::loadError);
    connect(axView, &CustomWebView::urlChanged, this, &WebViewInQt::urlChanged);
}

void WebViewInQt::load(const QString& address)
{
    axView->navigate(address);
}

QString WebViewInQt::errorString() const
{
    return axView->errorString();
}

} // namespace QZWebView
