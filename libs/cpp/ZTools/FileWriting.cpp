/*
 * Carries bytes from write(), the C stream and the Qt device through one shared position and one
 * gathering buffer into writeOut(), which makes the system calls. open() must come first: it
 * resolves the target, chooses between a locked temporary and writing in place, and sets m_fd; a
 * negative m_fd means closed. The first failure is kept in m_error and makes later writes and
 * seeks refuse, so commit() catches what a caller ignored. For a temporary, commit() ends in a
 * rename and cancel() in an unlink. The process-wide atomics and the hook let DiskFaults inject
 * failures into these steps.
 */
#include "ZTools/FileWriting.h"

#include "ZTools/FileNames.h"
#include "ZTools/Logging.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace ZTools {

namespace {

// Writes are gathered up to this size; a larger one goes out as it is.
const qint64 kBufferSize = 256 * 1024;
// isTemporaryOf() demands exactly this many characters after the prefix, so changing the number or
// the marker hides temporaries left under the former naming from the clean-up.
const int kRandomLetters = 8;
const char kMarker[] = ".saving-";

// Atomic because a test may set a fault on one thread while another is saving. writeOut() acts
// only on offsets of zero or more.
std::atomic<qint64> s_fullAt{-1};
std::atomic<int> s_fullError{ENOSPC};
std::atomic<int> s_syncError{0};
std::atomic<qint64> s_killedAt{-1};

// Created on first use, so static initialisers elsewhere may set a hook in any order. The mutex
// guards the std::function below, which cannot be atomic.
std::mutex& beforeRenameMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& beforeRenameHook()
{
    static std::function<void()> hook;
    return hook;
}

QString writingTr(const char* text)
{
    return QCoreApplication::translate("ZTools::FileReplacement", text);
}

// The number stands in when the system has no text, because hasFailed() takes an empty reason for
// no failure at all.
QString writingReason(int error)
{
    const QString reason = qt_error_string(error);
    return reason.isEmpty() ? writingTr("Error %1").arg(error) : reason;
}

// The part of a temporary's name taken from the file's: the name itself, or
// for a name too long to take more letters, its start and a digest of it.
QString stemOf(const QString& targetName)
{
    const QByteArray encoded = QFile::encodeName(targetName);
    // At this limit the whole temporary name takes at most 1 + 200 + 8 + 8 = 217 bytes, below the
    // 255 that common Linux file systems allow. Encoded bytes are measured, since one character
    // may take several.
    if (encoded.size() <= 200)
        return targetName;
    QString start = targetName;
    // Cutting continues past a lone high surrogate, because half a pair has no proper encoding.
    // With the digest the stem is at most 180 + 1 + 8 = 189 bytes.
    while (QFile::encodeName(start).size() > 180 || (!start.isEmpty() && start.at(start.size() - 1).isHighSurrogate()))
        start.chop(1);
    // Hashing the full name tells apart two long names that share their start, so cleaning up
    // after one leaves the other's temporaries alone.
    const QByteArray digest = QCryptographicHash::hash(encoded, QCryptographicHash::Sha256).toHex().left(8);
    return start + QLatin1Char('~') + QString::fromLatin1(digest);
}

QString temporaryPrefix(const QString& targetName)
{
    return QLatin1Char('.') + stemOf(targetName) + QLatin1String(kMarker);
}

QString randomLetters()
{
    // sizeof counts the closing NUL, hence the - 1 below: bounded(62) gives 0 to 61.
    // isTemporaryOf() accepts only ASCII letters and digits, so any character added here must be
    // one of those.
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    for (int i = 0; i < kRandomLetters; ++i)
        text += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return text;
}

// The permissions a new file gets: everything the process's umask allows.
mode_t newFileMode()
{
    // The fallback when the status file gives no usable mask; it yields 0666 & ~022 = 0644. Asking
    // umask() instead would mean changing the mask for a moment, for every thread of the process.
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
            }
        }
    }
    return 0666 & ~mask;
}

// A temporary that a killed save left: a plain file of this user with one
// name, which no save holds locked any more. Anything else is left alone.
void removeIfStale(const QByteArray& path)
{
    // O_NONBLOCK keeps the open from waiting on a pipe that bears such a name, and O_NOFOLLOW
    // makes it fail on a link.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat held;
    struct stat named;
    // The lock is taken before the name is looked up again, so matching device and inode show that
    // the name still leads to the file locked here. A running save holds its own lock, so LOCK_NB
    // fails at once and its file stays.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() && held.st_nlink == 1
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.constData(), &named) == 0 && named.st_dev == held.st_dev
        && named.st_ino == held.st_ino) {
        if (::unlink(path.constData()) == 0)
            qCDebug(lcZTools) << "removed the temporary of a broken save" << QFile::decodeName(path);
    }
    ::close(fd);
}

// Makes the rename itself durable, as the new name is part of the folder's data. A failure is only
// logged, because by then the new file is already in place.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fsync(fd) != 0)
        qCDebug(lcZTools) << "cannot sync the folder" << folder << qt_error_string(errno);
    ::close(fd);
}

// The extended attributes of the file being replaced (its ACL among them)
// go to the new file. A file system without them, or a name this process
// may not set (trusted.*, security.*), costs only that attribute.
void copyAttributes(const QByteArray& from, int to)
{
    // The first call asks for the size, the second fetches the list. If the list outgrows the
    // buffer in between, the second call fails and no attribute is copied.
    ssize_t listSize = ::llistxattr(from.constData(), nullptr, 0);
    if (listSize <= 0)
        return;
    // The extra byte stays zero, so strlen() below stops within the buffer even at the last name.
    std::vector<char> names(size_t(listSize) + 1);
    listSize = ::llistxattr(from.constData(), names.data(), names.size() - 1);
    if (listSize <= 0)
        return;
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + listSize; name += std::strlen(name) + 1) {
        const ssize_t size = ::lgetxattr(from.constData(), name, nullptr, 0);
        if (size < 0)
            continue;
        value.resize(size_t(size) + 1);
        const ssize_t got = ::lgetxattr(from.constData(), name, value.data(), value.size() - 1);
        if (got < 0 || ::fsetxattr(to, name, value.data(), size_t(got), 0) != 0) {
            if (errno != ENOTSUP)
                qCDebug(lcZTools) << "cannot keep the attribute" << name << "of" << QFile::decodeName(from)
                                  << qt_error_string(errno);
        }
    }
}

// The Qt device onto a replacement.
class ReplacementDevice : public QIODevice
{
public:
    explicit ReplacementDevice(FileReplacement* owner)
        : m_owner(owner)
    {
        // Unbuffered, so Qt holds back no bytes: commit() flushes before it closes the device, and
        // anything delivered at closing would come too late.
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_owner->size(); }
    // QIODevice keeps a position of its own, while writes land at the owner's, so both have to
    // move together.
    bool seek(qint64 position) override { return QIODevice::seek(position) && m_owner->seek(position); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_owner->write(data, size))
            return size;
        setErrorString(m_owner->errorString());
        return -1;
    }

private:
    FileReplacement* m_owner;
};

// The C stream onto a replacement: unbuffered, as the replacement gathers.
ssize_t streamWrite(void* cookie, const char* data, size_t size)
{
    // A failure is 0 bytes: the stream then reports it to its caller.
    return static_cast<FileReplacement*>(cookie)->write(data, qint64(size)) ? ssize_t(size) : 0;
}

// The resulting absolute position must go back through offset. SEEK_END counts from size(), which
// includes bytes still gathered: with size 1000 and offset -10 the result is 990. A position below
// zero makes seek() record a failure, which ends the whole save and not just this call.
int streamSeek(void* cookie, off64_t* offset, int whence)
{
    auto* file = static_cast<FileReplacement*>(cookie);
    const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->pos() : file->size();
    const qint64 position = base + qint64(*offset);
    if (!file->seek(position))
        return -1;
    *offset = off64_t(position);
    return 0;
}

// Leaves m_fd open, because commit() closes the stream first and still has to sync and rename the
// file.
int streamClose(void*)
{
    return 0;
}

} // namespace

FileReplacement::FileReplacement(const QString& fileName, Links links)
    : m_requested(fileName)
    , m_links(links)
{
}

FileReplacement::~FileReplacement()
{
    cancel();
}

bool FileReplacement::isTemporaryOf(const QString& name, const QString& targetName)
{
    // For "a.txt" the prefix is ".a.txt.saving-", 14 bytes long, so a match has exactly 22
    // characters. The exact length keeps out longer names that merely begin alike.
    const QString prefix = temporaryPrefix(targetName);
    if (name.size() != prefix.size() + kRandomLetters || !name.startsWith(prefix))
        return false;
    for (int i = prefix.size(); i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

bool FileReplacement::fail(int error)
{
    return fail(writingReason(error));
}

// The result is false in every case, so callers can write "return fail(...)" or "ok = fail(...)".
bool FileReplacement::fail(const QString& reason)
{
    // The first reason is the one that counts; what follows is its echo.
    if (m_error.isEmpty())
        m_error = reason;
    return false;
}

QString FileReplacement::failureText() const
{
    const QString name = m_target.isEmpty() ? m_requested : m_target;
    return writingTr("Cannot save %1: %2").arg(QDir::toNativeSeparators(name), m_error);
}

bool FileReplacement::open()
{
    // A reused object first drops the save it had in progress. m_error is cleared only here, so
    // after a failure nothing but another open() allows writing again.
    cancel();
    m_error.clear();
    m_direct = false;
    m_pos = m_size = m_bufferStart = m_streamEnd = 0;
    m_device.reset();

    if (m_requested.isEmpty())
        return fail(writingTr("No file name"));
    // Absolute from here on, so a change of the working directory before commit() cannot redirect
    // the rename. The hop limit below ends the walk when links form a circle.
    m_target = QFileInfo(m_requested).absoluteFilePath();
    for (int hops = 0; m_links == FollowLinks && hops < 40 && QFileInfo(m_target).isSymLink(); ++hops)
        m_target = QFileInfo(m_target).symLinkTarget();
    // Its bytes, or a link's, would name another file.
    const QString refusal = fileNameRefusal(m_target);
    if (!refusal.isEmpty())
        return fail(refusal);
    const QByteArray target = QFile::encodeName(m_target);

    struct stat old;
    // lstat() looks at the name itself, so with ReplaceLinks a link is seen as a link and not as
    // the file behind it.
    const bool replacing = ::lstat(target.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return fail(EISDIR);
    if (replacing && !S_ISREG(old.st_mode) && !(m_links == ReplaceLinks && S_ISLNK(old.st_mode))) {
        // A device or a pipe keeps nothing that could be lost: the bytes go
        // straight to it. Opening a pipe waits for a reader; here it fails
        // at once when there is none, and writes wait as they should.
        // A socket takes no file: the system's "No such device or address"
        // would not say why.
        if (S_ISSOCK(old.st_mode))
            return fail(writingTr("it is a socket, not a file"));
        m_fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (m_fd < 0 && errno == ENXIO && S_ISFIFO(old.st_mode))
            return fail(writingTr("No program is reading from this pipe"));
        if (m_fd < 0)
            return fail(errno);
        // With O_NONBLOCK left on, a full pipe would make write() fail with EAGAIN, which
        // writeOut() reports as an error.
        const int flags = ::fcntl(m_fd, F_GETFL);
        if (flags < 0 || ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            const int error = errno;
            ::close(m_fd);
            m_fd = -1;
            return fail(error);
        }
        m_direct = true;
        m_buffer.reserve(size_t(kBufferSize));
        return true;
    }
    // The folder would let the file be replaced; the file itself says no.
    if (replacing && S_ISREG(old.st_mode) && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return fail(errno);

    const QFileInfo info(m_target);
    const QString folder = info.absolutePath();
    removeStaleTemporaries(folder, info.fileName());

    // The lock is held until the new file has its name: a save starting
    // meanwhile sees the temporary in use and leaves it. Between creating
    // and locking, another save's clean-up may still take the name for a
    // killed save's; a temporary is kept only once it is locked under its
    // name, else another is made.
    const QString prefix = folder + QLatin1Char('/') + temporaryPrefix(info.fileName());
    for (int attempt = 0; m_fd < 0; ++attempt) {
        if (attempt == 100) {
            m_temporary.clear();
            return fail(EEXIST);
        }
        m_temporary = prefix + randomLetters();
        const QByteArray name = QFile::encodeName(m_temporary);
        // O_EXCL fails if the name exists in any form, so no other file is opened by mistake. Mode
        // 0600 keeps other users out until fchmod() sets the final permissions.
        m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0 && errno == EEXIST)
            continue;
        if (m_fd < 0) {
            const int error = errno;
            m_temporary.clear();
            return fail(error);
        }
        struct stat held;
        struct stat named;
        // A file system without locks leaves the temporary as unguarded as
        // it ever was there.
        const int lockError = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        if (lockError != EWOULDBLOCK && ::fstat(m_fd, &held) == 0 && ::lstat(name.constData(), &named) == 0
            && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            if (lockError != 0)
                qCDebug(lcZTools) << "cannot lock" << m_temporary << qt_error_string(lockError);
            break;
        }
        // Taken by a clean-up, which removes it.
        qCDebug(lcZTools) << "a clean-up took the new temporary" << m_temporary;
        ::close(m_fd);
        m_fd = -1;
    }

    // Only the nine permission bits carry over, not set-user-ID, set-group-ID or sticky. fchmod()
    // ignores the umask, which is why newFileMode() has already taken it off.
    const mode_t mode = replacing && S_ISREG(old.st_mode) ? (old.st_mode & 0777) : newFileMode();
    if (::fchmod(m_fd, mode) != 0) {
        const int error = errno;
        cancel();
        return fail(error);
    }
    if (replacing && S_ISREG(old.st_mode) && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // Only the owner's group can be kept without privileges; an error
        // leaves the new file this user's.
        if (::fchown(m_fd, old.st_uid, old.st_gid) != 0 && ::fchown(m_fd, uid_t(-1), old.st_gid) != 0)
            qCDebug(lcZTools) << "cannot keep the owner of" << m_target << qt_error_string(errno);
    }
    if (replacing && S_ISREG(old.st_mode))
        copyAttributes(target, m_fd);
    m_buffer.reserve(size_t(kBufferSize));
    return true;
}

// Writes all the bytes or fails; the loop is needed because a system call may take fewer than it
// was given.
bool FileReplacement::writeOut(const char* data, qint64 size, qint64 offset)
{
    while (size > 0) {
        qint64 chunk = size;
        int fault = 0;
        const qint64 fullAt = s_fullAt.load();
        // With fullAt at 1000, 300 bytes for offset 900 first go out as 100; the next round starts
        // at 1000, is left with a chunk of 0 and fails with the chosen error.
        if (fullAt >= 0 && offset + chunk > fullAt) {
            chunk = std::max<qint64>(0, fullAt - offset);
            if (chunk == 0)
                fault = s_fullError.load();
        }
        const qint64 killedAt = s_killedAt.load();
        // Cuts the chunk that the full-disk limit may already have shortened, so the nearer limit
        // takes effect and the bytes before the kill point do reach the file.
        if (killedAt >= 0 && offset + chunk > killedAt) {
            chunk = std::max<qint64>(0, killedAt - offset);
            if (chunk == 0)
                ::raise(SIGKILL);
        }
        ssize_t written = -1;
        if (!fault) {
            // A pipe takes bytes only in order, and only where it stands.
            written = m_direct && offset == m_streamEnd ? ::write(m_fd, data, size_t(chunk))
                                                        : ::pwrite(m_fd, data, size_t(chunk), off_t(offset));
        }
        if (written < 0) {
            const int error = fault ? fault : errno;
            if (error == EINTR)
                continue;
            // pwrite() on a pipe gives ESPIPE. After 100 bytes m_streamEnd is 100: data for offset
            // 100 goes through write(), while data for offset 40 goes through pwrite() and ends
            // here.
            if (error == ESPIPE)
                return fail(writingTr("A pipe cannot take this file: it is not written front to back"));
            return fail(error);
        }
        // A call that takes nothing and reports no error would repeat forever, so it is treated as
        // a full disk.
        if (written == 0)
            return fail(ENOSPC);
        data += written;
        size -= written;
        offset += written;
        m_streamEnd = std::max(m_streamEnd, offset);
    }
    return true;
}

void FileReplacement::removeStaleTemporaries(const QString& folder, const QString& targetName)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    const QByteArray prefix = QFile::encodeName(temporaryPrefix(targetName));
    const QByteArray base = QFile::encodeName(folder) + '/';
    while (const dirent* entry = ::readdir(dir)) {
        // The raw comparison comes first to spare decoding names that cannot match;
        // isTemporaryOf() then checks the length and the random part.
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0)
            continue;
        if (isTemporaryOf(QFile::decodeName(entry->d_name), targetName))
            removeIfStale(base + entry->d_name);
    }
    ::closedir(dir);
}

bool FileReplacement::flushBuffer()
{
    if (m_buffer.empty())
        return true;
    // The buffer is emptied even when this fails: m_error is set by then and write() refuses more,
    // so nothing is tried twice.
    const bool written = writeOut(m_buffer.data(), qint64(m_buffer.size()), m_bufferStart);
    m_buffer.clear();
    return written;
}

bool FileReplacement::write(const void* data, qint64 size)
{
    if (m_fd < 0)
        return fail(writingTr("The file is not open"));
    if (hasFailed() || size < 0)
        return false;
    if (size == 0)
        return true;
    const char* bytes = static_cast<const char*>(data);
    const qint64 bufferEnd = m_bufferStart + qint64(m_buffer.size());
    // The buffer holds one unbroken run starting at m_bufferStart, so a seek elsewhere or a block
    // that does not fit sends it out first. With 200000 bytes gathered, 100000 more would pass
    // 262144: the 200000 go out and a new run starts at 200000.
    if (!m_buffer.empty() && (m_pos != bufferEnd || qint64(m_buffer.size()) + size > kBufferSize)) {
        if (!flushBuffer())
            return false;
    }
    // The buffer is empty here, since a block this large fails the fit test above whenever
    // something is gathered. Older bytes therefore cannot land on top of these later.
    if (size >= kBufferSize) {
        if (!writeOut(bytes, size, m_pos))
            return false;
    } else {
        if (m_buffer.empty())
            m_bufferStart = m_pos;
        m_buffer.insert(m_buffer.end(), bytes, bytes + size);
    }
    m_pos += size;
    // Patching a header does not shrink the size: after 1000 bytes, rewriting 44 at offset 0
    // leaves m_pos at 44 and m_size at 1000.
    m_size = std::max(m_size, m_pos);
    return true;
}

bool FileReplacement::seek(qint64 position)
{
    if (m_fd < 0)
        return fail(writingTr("The file is not open"));
    if (hasFailed())
        return false;
    if (position < 0)
        return fail(EINVAL);
    // Only the number moves. No system call is made, and the size grows only once something is
    // written there.
    m_pos = position;
    return true;
}

bool FileReplacement::truncate(qint64 size)
{
    if (m_fd < 0)
        return fail(writingTr("The file is not open"));
    // Gathered bytes go out before the cut; left in the buffer, those past the new end would be
    // written afterwards and lengthen the file again. m_pos stays where it was.
    if (hasFailed() || !flushBuffer())
        return false;
    if (size < 0)
        return fail(EINVAL);
    if (::ftruncate(m_fd, off_t(size)) != 0)
        return fail(errno);
    m_size = size;
    return true;
}

std::FILE* FileReplacement::stream()
{
    if (m_fd < 0)
        return nullptr;
    if (!m_stream) {
        const cookie_io_functions_t functions{nullptr, streamWrite, streamSeek, streamClose};
        m_stream = ::fopencookie(this, "w", functions);
        // Without a buffer in stdio, bytes from the stream, the device and direct write() calls
        // keep their order, and fclose() in commit() has nothing left to deliver.
        if (m_stream)
            std::setvbuf(m_stream, nullptr, _IONBF, 0);
        else
            fail(errno);
    }
    return m_stream;
}

QIODevice* FileReplacement::device()
{
    if (m_fd < 0)
        return nullptr;
    if (!m_device)
        m_device.reset(new ReplacementDevice(this));
    return m_device.get();
}

void FileReplacement::closeViews()
{
    if (m_stream) {
        std::fclose(m_stream);
        m_stream = nullptr;
    }
    // Closed but not deleted, so a pointer handed out by device() stays valid until the next
    // open() or the destructor.
    if (m_device)
        m_device->close();
}

bool FileReplacement::commit()
{
    if (m_fd < 0)
        return fail(writingTr("The file is not open"));
    // Any failure recorded earlier stops the save here, even when the caller ignored the result of
    // that write or seek.
    bool ok = !hasFailed() && flushBuffer();
    closeViews();
    if (ok) {
        const int fault = s_syncError.load();
        // A file system that cannot sync (EINVAL) has nothing to sync.
        if (fault != 0 || (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS))
            ok = fail(fault != 0 ? fault : errno);
    }
    // BeforeRename is negative, so writeOut() passes over it; the kill then leaves a complete,
    // synced temporary.
    if (ok && s_killedAt.load() == DiskFaults::BeforeRename)
        ::raise(SIGKILL);
    if (ok) {
        // The hook is copied and run without the mutex, so it may call setBeforeRename() or
        // clear() itself without a deadlock.
        std::function<void()> hook;
        {
            const std::lock_guard<std::mutex> lock(beforeRenameMutex());
            hook = beforeRenameHook();
        }
        if (hook)
            hook();
    }
    // Looked at after the sync, which can take long, and directly before the rename.
    if (ok && !m_direct && sourceChanged())
        ok = fail(writingTr("another program changed it while it was being copied; it is left as that program "
                            "left it"));
    if (ok && !m_direct
        && ::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        ok = fail(errno);
    if (!ok) {
        cancel();
        return false;
    }
    if (!m_direct)
        syncFolder(QFileInfo(m_target).absolutePath());
    ::close(m_fd);
    // With m_fd at -1, the cancel() in the destructor finds nothing to remove.
    m_fd = -1;
    m_temporary.clear();
    return true;
}

bool FileReplacement::keepIfChangedSince(int fd)
{
    // The descriptor is examined rather than the name, so the record describes the file being
    // copied even if the name has moved on.
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return fail(errno);
    m_source.reset(new Source{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                              qint64(status.st_mtim.tv_sec), qint64(status.st_mtim.tv_nsec)});
    return true;
}

bool FileReplacement::sourceChanged() const
{
    if (!m_source)
        return false;
    struct stat now;
    // A name that cannot be looked up counts as changed, so the rename does not bring back a file
    // another program removed.
    if (::stat(QFile::encodeName(m_target).constData(), &now) != 0)
        return true;
    // Device and inode reveal a file swapped in by a rename; size and time reveal one written in
    // place.
    return quint64(now.st_dev) != m_source->device || quint64(now.st_ino) != m_source->inode
           || qint64(now.st_size) != m_source->size || qint64(now.st_mtim.tv_sec) != m_source->modifiedSeconds
           || qint64(now.st_mtim.tv_nsec) != m_source->modifiedNanoseconds;
}

// m_error is left alone, so after commit() fails and calls this, errorString() still tells why.
// Bytes already sent to a device or pipe cannot be taken back.
void FileReplacement::cancel()
{
    closeViews();
    m_buffer.clear();
    if (m_fd >= 0) {
        // Removed while still locked, so no other save takes it meanwhile.
        if (!m_direct)
            ::unlink(QFile::encodeName(m_temporary).constData());
        ::close(m_fd);
        m_fd = -1;
    }
    m_temporary.clear();
}

bool writeFileWhole(const QString& fileName, const QByteArray& bytes, QString* error)
{
    FileReplacement file(fileName);
    // The first failing step skips the rest, and the destructor then removes the temporary.
    const bool written = file.open() && file.write(bytes) && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}

bool writeFileThroughStream(const QString& fileName, const std::function<bool(std::FILE*)>& write, QString* error,
                            FileReplacement::Links links)
{
    FileReplacement file(fileName, links);
    std::FILE* stream = file.open() ? file.stream() : nullptr;
    // True from the callback is not enough: commit() still refuses if a write through the stream
    // failed. False without a recorded failure gets the message about data that could not be
    // prepared.
    bool written = stream && write(stream);
    if (written)
        written = file.commit();
    else
        file.cancel();
    if (!written && error) {
        *error = file.hasFailed() ? file.failureText()
                                  : writingTr("Cannot save %1: the data could not be prepared")
                                        .arg(QDir::toNativeSeparators(file.fileName()));
    }
    return written;
}

void DiskFaults::setFullAt(qint64 offset, int error)
{
    // Stored before the offset that arms the fault, so a write that sees the new offset also finds
    // its error.
    s_fullError.store(error);
    s_fullAt.store(offset);
}

void DiskFaults::setSyncError(int error)
{
    s_syncError.store(error);
}

void DiskFaults::setKilledAt(qint64 offset)
{
    s_killedAt.store(offset);
}

void DiskFaults::setBeforeRename(std::function<void()> hook)
{
    const std::lock_guard<std::mutex> lock(beforeRenameMutex());
    beforeRenameHook() = std::move(hook);
}

void DiskFaults::clear()
{
    // s_fullError may keep its value, as it is read only while an offset is set.
    s_fullAt.store(-1);
    s_syncError.store(0);
    s_killedAt.store(-1);
    setBeforeRename(nullptr);
}

} // namespace ZTools
