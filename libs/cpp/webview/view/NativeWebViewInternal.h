/*
 * Declares a label that loads an address in an inner web frame and reports the frame's start,
 * outcome and address changes as its own signals.
 */
#pragma once

#include <QLabel>
#include <QString>

namespace QZWebView {

class WebViewInQt;

// A label that keeps the web frame at its own full size.
class NativeWebViewInternal : public QLabel
{
    Q_OBJECT
public:
    explicit NativeWebViewInternal(QWidget* parent = nullptr);

    void load(const QString& address);

signals:
    void loadStart(const QString& strUrl, const QString& strHtml);
    // strHtml arrives empty, as the frame never reads the page.
    void loadFinish(const QString& strUrl, const QString& strHtml);
    void loadError();
    void urlChanged(const QString& strUrl);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void slotLoadStart(const QString& url, const QString& html);
    void slotLoadFinish(const QString& url, const QString& html);
    void slotLoadError();
    void slotUrlChanged(const QString& strUrl);

private:
    // Created with this label as parent, which deletes it.
    WebViewInQt* webFrame;
};

} // namespace QZWebView
