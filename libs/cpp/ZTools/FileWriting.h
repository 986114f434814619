#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace ZTools {

// The one way a file a user keeps is replaced: the new bytes go to a
// temporary file beside it, every write is checked, the last buffer too,
// the file is synced and only then renamed over the old one (and the folder
// synced). On any failure the old file stays as it was, the temporary is
// removed and errorString() gives the system's reason ("No space left on
// device"); failureText() names the file as well, for a page to show.
//
//     FileReplacement file(path);
//     if (!file.open() || !file.write(header) || ... || !file.commit())
//         showError(file.failureText());
//
// The bytes may also come through a C stream (stream()) or a Qt device
// (device()) onto the same file, for writers built on those; seeking back
// to patch a header is allowed. Writes are gathered into large blocks, so
// hours of audio cost few system calls and one sync.
//
// A temporary is named ".<file name>.saving-<8 letters or digits>" and is
// locked while it is written; a save uses its temporary only once it holds
// it locked under that name. One left by a killed save is removed at the
// next save of the same file; a file of that name that another save still
// holds, that is not a plain file of this user, or that has other names
// (hard links) is left alone.
//
// A device or a pipe (an existing name that is no plain file or folder)
// has no old content to keep: it is written in place, as it would be by
// any other program. A pipe nobody reads from fails at open() at once
// rather than waiting for a reader.
//
// A link is followed: the file it names is replaced, the link stays
// (ReplaceLinks replaces the link itself, for private caches). The replaced
// file's permissions, extended attributes (its ACL among them, where the
// file system has them) and, where allowed, its owner are kept; an existing
// file this user may not write is refused, as the system would refuse it.
// So is a name (or a link's target) whose bytes its text cannot give back
// (see ZTools/FileNames.h): saving it would make another file.
class FileReplacement
{
public:
    enum Links { FollowLinks, ReplaceLinks };

    explicit FileReplacement(const QString& fileName, Links links = FollowLinks);
    // Cancels a replacement that was opened and not committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Removes what killed saves of this file left and creates the temporary.
    bool open();
    bool isOpen() const { return m_fd >= 0; }

    // Each returns false once anything has failed; nothing after a failure
    // reaches the file.
    bool write(const void* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    qint64 pos() const { return m_pos; }
    qint64 size() const { return m_size; }
    bool seek(qint64 position);
    // Cuts the new file to `size` bytes (or lengthens it with zeros).
    bool truncate(qint64 size);

    // A C stream onto the new file, owned by the replacement (never fclose
    // it); its writes are checked here, whatever the caller checks.
    std::FILE* stream();
    // A Qt device onto the new file, owned by the replacement.
    QIODevice* device();

    // For a writer that copies the file it replaces (a tagger putting a new
    // tag in front of the audio): `fd` is open on that file, and nothing has
    // been read from it yet. Just before the rename, commit() looks again:
    // when the name no longer holds that file, or its size or modification
    // time changed (another program wrote to it meanwhile), the copy would
    // lose that program's bytes, so the file is kept and commit() says why.
    bool keepIfChangedSince(int fd);

    // Writes what is gathered, syncs, and puts the new file in place.
    bool commit();
    // Removes the temporary; the old file stays.
    void cancel();

    bool hasFailed() const { return !m_error.isEmpty(); }
    // The system's reason for the failure, empty while all is well.
    QString errorString() const { return m_error; }
    // "Cannot save <file>: <reason>".
    QString failureText() const;
    // The file being replaced, after following links.
    QString fileName() const { return m_target; }
    // The temporary being written, empty when none is open.
    QString temporaryName() const { return m_temporary; }

    // Whether `name` (a name in a folder, without the folder) is a
    // temporary of a save of the file named `targetName`.
    static bool isTemporaryOf(const QString& name, const QString& targetName);

private:
    bool fail(int error);
    bool fail(const QString& reason);
    bool flushBuffer();
    bool writeOut(const char* data, qint64 size, qint64 offset);
    void closeViews();
    void removeStaleTemporaries(const QString& folder, const QString& targetName);
    bool sourceChanged() const;

    QString m_requested;
    QString m_target;
    QString m_temporary;
    Links m_links;
    int m_fd = -1;
    qint64 m_pos = 0;
    qint64 m_size = 0;
    qint64 m_bufferStart = 0;
    // How far the bytes written reach.
    qint64 m_streamEnd = 0;
    // A device or a pipe, written in place.
    bool m_direct = false;
    std::vector<char> m_buffer;
    QString m_error;
    std::FILE* m_stream = nullptr;
    std::unique_ptr<QIODevice> m_device;
    // The file copied from, as keepIfChangedSince() saw it.
    struct Source
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedSeconds = 0;
        qint64 modifiedNanoseconds = 0;
    };
    std::unique_ptr<Source> m_source;
};

// Replaces `fileName` with `bytes` through a FileReplacement, or leaves it
// as it was. On failure `error` (when given) gets the system's reason, for
// example "No space left on device".
bool writeFileWhole(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);

// Replaces `fileName` with what `write` puts into the C stream it is handed
// (through a FileReplacement); `write` returning false keeps the old file.
// On failure `error` (when given) gets the reason and the file.
bool writeFileThroughStream(const QString& fileName, const std::function<bool(std::FILE*)>& write,
                            QString* error = nullptr, FileReplacement::Links links = FileReplacement::FollowLinks);

// Test seam: faults of the disk under every FileReplacement of this process,
// so a test meets a full disk without a file system of its own.
class DiskFaults
{
public:
    // No byte at or past `offset` of a file being written gets to the disk:
    // the write that reaches it stops there and fails with `error`. -1 ends
    // the fault.
    static void setFullAt(qint64 offset, int error);
    // The sync before the rename fails with `error` (0 lets it succeed).
    static void setSyncError(int error);
    // The process is killed (SIGKILL) as a write reaches `offset`, after
    // the bytes before it went out, or with BeforeRename once the new file
    // is synced; -1 ends it. For tests of what a killed save leaves.
    enum : qint64 { BeforeRename = -2 };
    static void setKilledAt(qint64 offset);
    // `hook` runs just before the rename, after the sync: another program
    // changing the file meanwhile. An empty one ends it.
    static void setBeforeRename(std::function<void()> hook);
    static void clear();
};

} // namespace ZTools
