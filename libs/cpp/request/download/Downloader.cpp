/*
 * Turns the signals of a DownloadManager into a plain return value. get() and getToFile() both go
 * through fetch(), which starts the request and runs the nested loop until slotFinished() or
 * slotError() stores the outcome and ends it. The two slots share `data`, `failure`, `answered`
 * and `succeeded` with the waiting fetch(), which resets them before each request.
 */
#include "request/download/Downloader.h"

#include "ZTools/FileWriting.h"
#include "request/download/DownloadManager.h"

#include <QDir>
#include <QMutexLocker>

#include <limits>

namespace QZRequest {

Downloader::Downloader(QObject* parent)
    : QObject(parent)
    , manager(new DownloadManager(this))
{
    // The manager's own cap starts at 0, its word for the default; with the real number set here,
    // maximumSize() reports the cap in force.
    manager->setMaximumSize(DefaultMaximumSize);
    connect(manager, &DownloadManager::done, this, &Downloader::slotFinished);
    connect(manager, &DownloadManager::downloadProgress, this, &Downloader::slotProgress);
    connect(manager, &DownloadManager::error, this, &Downloader::slotError);
}

Downloader::~Downloader() = default;

void Downloader::setMaximumSize(qint64 bytes)
{
    manager->setMaximumSize(bytes);
}

qint64 Downloader::maximumSize() const
{
    return manager->maximumBodySize();
}

int Downloader::activeTimeout() const
{
    if (!busy)
        return -1;
    // Follows the rule the request applies to the same value: 0 or less becomes HttpRequest's
    // 30000 ms.
    return timeout > 0 ? timeout : HttpRequest::DefaultTimeout;
}

QString Downloader::httpUrl(const QString& address)
{
    if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return address;
    // Without a scheme QUrl would take "example.org/a" for a path and find no host, and fetch()
    // would refuse it.
    return QStringLiteral("http://") + address;
}

bool Downloader::fetch(const QString& address, QEventLoop::ProcessEventsFlags flags)
{
    // A second call from a slot that runs inside our own nested loop.
    if (busy) {
        failure = QStringLiteral("another request is still waiting");
        return false;
    }
    const QUrl url(httpUrl(address), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty()) {
        failure = QStringLiteral("the address names no host");
        return false;
    }

    // Only past both refusals, so a nested call leaves the waiting request's body and flags alone.
    data.clear();
    busy = true;
    QMutexLocker locker(&mutex);
    answered = false;
    succeeded = false;
    failure.clear();
    // The time-out is kept by the request itself, with its caps.
    manager->setTimeout(timeout);
    manager->get(url);

    finished = false;
    // The outcome may arrive while get() is still running. An exit() before exec() has no effect,
    // so without this test the loop would wait for an answer already given.
    if (!answered)
        loop.exec(flags);
    finished = true;
    busy = false;
    return succeeded;
}

QByteArray Downloader::get(const QString& address, QEventLoop::ProcessEventsFlags flags, bool* ok)
{
    const bool fetched = fetch(address, flags);
    if (ok)
        *ok = fetched;
    return fetched ? data : QByteArray();
}

void Downloader::getToFile(const QString& address, const QString& fileName, QEventLoop::ProcessEventsFlags flags,
                           bool* ok)
{
    bool written = false;
    if (fetch(address, flags)) {
        // Written aside and moved into place, so a failed write never
        // leaves a truncated file behind.
        QString reason;
        written = ZTools::writeFileWhole(fileName, data, &reason);
        if (!written)
            failure = QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(fileName), reason);
    }
    if (ok)
        *ok = written;
}

void Downloader::slotFinished(const QUrl& url, const QByteArray& bytes)
{
    data = bytes;
    answered = true;
    succeeded = true;
    // Ends the wait only; fetch() reads the outcome from the flags, not from the exit code, so
    // they are set first.
    loop.exit(0);
}

void Downloader::slotError()
{
    failure = manager->errorString();
    answered = true;
    succeeded = false;
    loop.exit(0);
}

void Downloader::slotAbort()
{
    manager->slotAbort();
}

void Downloader::slotProgress(qlonglong received, qlonglong total)
{
    const qlonglong maxInt = std::numeric_limits<int>::max();
    // The signal carries an int: counts past 2147483647 stay at that value instead of wrapping to
    // a negative one.
    emit progress(static_cast<int>(qBound<qlonglong>(0, received, maxInt)));
    // The platform reports an unknown total as -1.
    const int percent = total > 0 ? static_cast<int>(double(received) * 100.0 / double(total)) : 0;
    // The fraction is cut off: 2 of 3 bytes give 66. An unknown or zero total gives 0, which also
    // avoids the division by zero.
    emit progressPercent(percent);
}

} // namespace QZRequest
