#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

namespace QZWebView {

class WebViewInQt;

// The web view the rest of the program uses. It needs not be shown to load:
// load() requests the address in the background and reports the outcome.
class NativeWebView : public QWidget
{
    Q_OBJECT
public:
    explicit NativeWebView(QWidget* parent = nullptr);

    void load(const QUrl& url);
    // Why the last load failed ("no answer within 30 seconds", ...); empty
    // while it runs and after a success.
    QString errorString() const;

signals:
    void loadStarted();
    // false when the address could not be loaded.
    void loadFinished(bool ok);
    void urlChanged(const QString& strUrl);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void slotLoadStart(const QString& strUrl, const QString& strHtml);
    void slotLoadFinish(const QString& strUrl, const QString& strHtml);
    void slotLoadError();

private:
    // Not in a layout, so its margins never set a minimum size on the view.
    WebViewInQt* webFrame;
};

} // namespace QZWebView
