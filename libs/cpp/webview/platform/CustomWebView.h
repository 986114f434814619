#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace QZRequest {
class HttpClient;
class HttpTransfer;
} // namespace QZRequest

// The navigating control behind the hidden web view. It requests the
// address in the background like a page load (redirects followed, never
// from https down to http), shows nothing and never reads the page. Every
// navigation has the caps and the time-out of any request (HttpRequest):
// past one it fails. The network is loaded at the first navigation.
class CustomWebView : public QWidget
{
    Q_OBJECT
public:
    explicit CustomWebView(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CustomWebView() override;

    // Starts a navigation and returns at once; a navigation still under way
    // is dropped without a report. Only http and https addresses with a host
    // are requested; any other address, or no network, fails without a
    // request.
    void navigate(const QString& address);
    // Why the last navigation failed, in words; empty otherwise.
    QString errorString() const { return failure; }

signals:
    void navigationFinished(const QString& url);
    void navigationFailed(const QString& url);
    void urlChanged(const QString& url);

private:
    // The client first: its transfers must go before it.
    std::unique_ptr<QZRequest::HttpClient> client;
    std::unique_ptr<QZRequest::HttpTransfer> current;
    QString failure;
};
