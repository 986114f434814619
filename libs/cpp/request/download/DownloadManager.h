#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace QZRequest {

// One network access manager and the one GET in flight; the outcome comes
// back as done() with the body or as error().
class DownloadManager : public QObject
{
    Q_OBJECT
public:
    explicit DownloadManager(QObject* parent = nullptr);

    // A plain GET: no headers, no attributes, redirects are not followed.
    void get(const QUrl& url);

signals:
    void downloadProgress(qlonglong received, qlonglong total);
    void done(const QUrl& url, const QByteArray& data);
    void error();

public slots:
    void slotAbort();

private slots:
    void slotFinished(QNetworkReply* finishedReply);
    void slotDownloadProgress(qlonglong received, qlonglong total);

private:
    QNetworkAccessManager* networkManager;
    QNetworkReply* reply = nullptr;
};

} // namespace QZRequest
