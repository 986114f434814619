#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

namespace QZWebView {

class NativeWebViewInternal;

// The web view the rest of the program uses. It needs not be shown to load:
// load() requests the address in the background and reports the outcome.
class NativeWebView : public QWidget
{
    Q_OBJECT
public:
    explicit NativeWebView(QWidget* parent = nullptr);

    void load(const QUrl& url);

signals:
    void loadStarted();
    // false when the address could not be loaded.
    void loadFinished(bool ok);
    void urlChanged(const QString& strUrl);

private slots:
    void slotLoadStart(const QString& strUrl, const QString& strHtml);
    void slotLoadFinish(const QString& strUrl, const QString& strHtml);
    void slotLoadError();

private:
    NativeWebViewInternal* internalView;
};

} // namespace QZWebView
