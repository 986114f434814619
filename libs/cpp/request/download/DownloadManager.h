#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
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

    // A GET that asks for the body as it is stored (no compression, which
    // Qt would inflate before any limit could look at it); redirects are
    // not followed.
    void get(const QUrl& url);
    // Why the last request failed, in words; empty after a success.
    QString errorString() const { return failure; }

    // A body larger than this many bytes is aborted and ends in error();
    // 0 or less sets no limit.
    void setMaximumSize(qint64 bytes) { maximumSize = bytes; }
    qint64 maximumBodySize() const { return maximumSize; }

signals:
    void downloadProgress(qlonglong received, qlonglong total);
    void done(const QUrl& url, const QByteArray& data);
    void error();

public slots:
    void slotAbort();

private slots:
    void slotFinished(QNetworkReply* finishedReply);
    void slotDownloadProgress(qlonglong received, qlonglong total);
    void slotCheckSize();

private:
    QNetworkAccessManager* networkManager;
    QNetworkReply* reply = nullptr;
    qint64 maximumSize = 0;
    QString failure;
    bool oversized = false;
};

} // namespace QZRequest
