#include "ZTools/FileReading.h"

#include "ZTools/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZTools {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ZTools::FileReading", text);
}

QString systemReason(int error)
{
    const QString reason = qt_error_string(error);
    return reason.isEmpty() ? tr("Error %1").arg(error) : reason;
}

// Why what is not a regular file is not read.
QString kindReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return tr("it is a folder, not a file");
    if (S_ISFIFO(mode))
        return tr("it is a pipe, not a file");
    if (S_ISSOCK(mode))
        return tr("it is a socket, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return tr("it is a device, not a file");
    return tr("it is not a regular file");
}

QString sizeText(qint64 bytes)
{
    const auto units = [](double value, const char* unit) {
        QString number = QString::number(value, 'f', 1);
        if (number.endsWith(QLatin1String(".0")))
            number.chop(2);
        return tr(unit).arg(number);
    };
    if (bytes >= 1024 * 1024 * 1024)
        return units(double(bytes) / (1024 * 1024 * 1024), "%1 GiB");
    if (bytes >= 1024 * 1024)
        return units(double(bytes) / (1024 * 1024), "%1 MiB");
    if (bytes >= 1024)
        return units(double(bytes) / 1024, "%1 KiB");
    return tr("%1 bytes").arg(bytes);
}

// A file that hands out its bytes only as they come (/proc/kmsg passes for
// a regular file of no size) would keep a reader waiting for ever.
QString waitingReason()
{
    return tr("reading it would wait for more to come");
}

QString tooLargeReason(qint64 size, qint64 maxBytes)
{
    return tr("it is too large (%1; a file of its kind holds at most %2)").arg(sizeText(size), sizeText(maxBytes));
}

bool fail(QString* error, const QString& path, const QString& reason)
{
    if (error)
        *error = FileReading::failureText(path, reason);
    return false;
}

// The descriptor of a failed open.
int failed(QString* error, const QString& path, const QString& reason)
{
    fail(error, path, reason);
    return -1;
}

// What a status says against reading the file; empty when it may be read.
QString refusal(const struct stat& status, qint64 maxBytes)
{
    if (!S_ISREG(status.st_mode))
        return kindReason(status.st_mode);
    if (qint64(status.st_size) > maxBytes)
        return tooLargeReason(qint64(status.st_size), maxBytes);
    return QString();
}

} // namespace

QString FileReading::failureText(const QString& path, const QString& reason)
{
    return tr("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

int openFileForReading(const QString& path, qint64 maxBytes, QString* error, qint64* size)
{
    if (path.isEmpty()) {
        if (error)
            *error = tr("Cannot read a file without a name");
        return -1;
    }
    // Its bytes would name another file, or none.
    QString why = fileNameRefusal(path);
    if (!why.isEmpty())
        return failed(error, path, why);
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening a device can itself do
    // something (a tape rewinds, a terminal becomes ours).
    struct stat status;
    if (::stat(name.constData(), &status) != 0)
        return failed(error, path, systemReason(errno));
    why = refusal(status, maxBytes);
    if (!why.isEmpty())
        return failed(error, path, why);
    // Without waiting: the name may have become a pipe since.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return failed(error, path, systemReason(errno));
    if (::fstat(fd, &status) != 0) {
        why = systemReason(errno);
    } else {
        why = refusal(status, maxBytes);
    }
    // The descriptor stays non-blocking: a regular file reads as ever, and
    // one that would wait fails its read (EAGAIN) instead. One with nothing
    // to give yet is refused here, with the reason.
    if (why.isEmpty()) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 0) == 0)
            why = waitingReason();
    }
    if (!why.isEmpty()) {
        ::close(fd);
        return failed(error, path, why);
    }
    if (size)
        *size = qint64(status.st_size);
    return fd;
}

std::FILE* openStreamForReading(const QString& path, qint64 maxBytes, QString* error, qint64* size)
{
    const int fd = openFileForReading(path, maxBytes, error, size);
    if (fd < 0)
        return nullptr;
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        fail(error, path, systemReason(errno));
        ::close(fd);
    }
    return stream;
}

bool openFileForReading(QFile& file, qint64 maxBytes, QString* error)
{
    const QString path = file.fileName();
    const int fd = openFileForReading(path, maxBytes, error);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(error, path, file.errorString());
    }
    return true;
}

bool readFileWhole(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error)
{
    qint64 size = 0;
    const int fd = openFileForReading(path, maxBytes, error, &size);
    if (fd < 0)
        return false;
    // The size was only a claim: read to the end, and no further than one
    // byte past the most allowed.
    const qint64 limit = std::min<qint64>(maxBytes, std::numeric_limits<int>::max() - 1);
    if (size > limit) {
        ::close(fd);
        return fail(error, path, tooLargeReason(size, limit));
    }
    QByteArray read(int(std::min<qint64>(size, limit) + 1), Qt::Uninitialized);
    qint64 done = 0;
    QString why;
    for (;;) {
        if (done == read.size()) {
            if (done > limit) {
                why = tooLargeReason(done, limit);
                break;
            }
            read.resize(int(std::min<qint64>(limit + 1, std::max<qint64>(done * 2, 4096))));
        }
        const ssize_t got = ::read(fd, read.data() + done, size_t(read.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            why = errno == EAGAIN || errno == EWOULDBLOCK ? waitingReason() : systemReason(errno);
            break;
        }
        if (got == 0)
            break;
        done += got;
    }
    ::close(fd);
    if (!why.isEmpty())
        return fail(error, path, why);
    read.truncate(int(done));
    *bytes = read;
    if (error)
        error->clear();
    return true;
}

} // namespace ZTools
