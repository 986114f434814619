#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;

// The navigating control behind the hidden web view. It requests the
// address in the background like a page load (redirects followed, never
// from https down to http), shows nothing and never reads the page.
class CustomWebView : public QWidget
{
    Q_OBJECT
public:
    explicit CustomWebView(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Starts a navigation and returns at once; a navigation still under way
    // is dropped without a report. Only http and https addresses with a host
    // are requested; any other address fails without a request.
    void navigate(const QString& address);

signals:
    void navigationFinished(const QString& url);
    void navigationFailed(const QString& url);
    void urlChanged(const QString& url);

private:
    void slotReplyFinished();

    QNetworkAccessManager* network;
    QPointer<QNetworkReply> current;
};
