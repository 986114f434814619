#pragma once

#include <QFrame>
#include <QString>

class CustomWebView;

namespace QZWebView {

// A frame that lays out the navigating control and passes on its outcome;
// the one layer between the control and NativeWebView.
class WebViewInQt : public QFrame
{
    Q_OBJECT
public:
    explicit WebViewInQt(QWidget* parent = nullptr);

    void load(const QString& address);
    // Why the last load failed, in words; empty otherwise.
    QString errorString() const;

signals:
    void loadStart(const QString& strUrl, const QString& strHtml);
    void loadFinish(const QString& strUrl, const QString& strHtml);
    void loadError();
    void urlChanged(const QString& strUrl);

private:
    CustomWebView* axView;
};

} // namespace QZWebView
