#include "ZTools/FileWriting.h"

#include "ChildProcess.h"
#include "FileSizeLimit.h"
#include "FullDisk.h"
#include "Pipes.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writePlain(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A new version of a file through each way in: whole bytes, the C stream
// and the Qt device; the last two go back to patch their first bytes, as
// the WAV and MIDI writers patch sizes.
enum class Way { Whole, Stream, Device };

const QByteArray kBody = QByteArray(600 * 1024, 'n') + "end";

bool writeVersion(Way way, const QString& path, QString* error)
{
    if (way == Way::Whole)
        return ZTools::writeFileWhole(path, "NEW!" + kBody, error);
    ZTools::FileReplacement file(path);
    bool ok = file.open();
    if (ok && way == Way::Stream) {
        std::FILE* stream = file.stream();
        ok = std::fwrite("????", 1, 4, stream) == 4
             && std::fwrite(kBody.constData(), 1, kBody.size(), stream) == size_t(kBody.size())
             && std::ftell(stream) == 4 + kBody.size() && std::fseek(stream, 0, SEEK_SET) == 0
             && std::fwrite("NEW!", 1, 4, stream) == 4 && std::fseek(stream, 0, SEEK_END) == 0
             && std::ftell(stream) == 4 + kBody.size();
    } else if (ok) {
        QIODevice* device = file.device();
        ok = device->write("????") == 4 && device->write(kBody) == kBody.size() && device->seek(0)
             && device->write("NEW!") == 4;
    }
    ok = ok && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

// A version of a file that says whose it is and whether it is whole: a
// first line naming the saving process and its save, then bytes made from
// both, of a length that differs from save to save.
QByteArray concurrentVersion(int process, int save)
{
    const QByteArray head = QByteArray::number(process) + ' ' + QByteArray::number(save) + '\n';
    QByteArray body(2000 + (process * 131 + save * 17) % 3000, char('a' + (process + save) % 26));
    return head + body + "end\n";
}

bool isWholeVersion(const QByteArray& bytes)
{
    const QList<QByteArray> head = bytes.left(bytes.indexOf('\n')).split(' ');
    return head.size() == 2 && bytes == concurrentVersion(head.at(0).toInt(), head.at(1).toInt());
}

// The raw form of a POSIX access ACL, as system.posix_acl_access holds it:
// the owner may read and write, user `uid` read, the group and others
// nothing.
QByteArray accessAcl(uint uid)
{
    const auto entry = [](quint16 tag, quint16 permissions, quint32 id) {
        QByteArray bytes;
        for (int i = 0; i < 2; ++i)
            bytes += char((tag >> (8 * i)) & 0xFF);
        for (int i = 0; i < 2; ++i)
            bytes += char((permissions >> (8 * i)) & 0xFF);
        for (int i = 0; i < 4; ++i)
            bytes += char((id >> (8 * i)) & 0xFF);
        return bytes;
    };
    const quint32 none = 0xFFFFFFFF;
    return QByteArray("\x02\0\0\0", 4) + entry(0x01, 6, none) + entry(0x02, 4, uid) + entry(0x04, 0, none)
           + entry(0x10, 4, none) + entry(0x20, 0, none);
}

QByteArray attribute(const QString& path, const char* name)
{
    char value[256];
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return size < 0 ? QByteArray("<none>") : QByteArray(value, int(size));
}

// What another program does to a file while a save copies it.
enum class Meanwhile { Nothing, Appends, RewritesInPlace, ReplacesIt, RemovesIt };

const int kSavingProcesses = 8;
const int kSavesEach = 125;

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Meanwhile)

class TestFileWriting : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ZTools::DiskFaults::clear(); }

    void replacesTheWholeFile_data()
    {
        QTest::addColumn<Way>("way");
        QTest::newRow("whole bytes") << Way::Whole;
        QTest::newRow("C stream") << Way::Stream;
        QTest::newRow("Qt device") << Way::Device;
    }

    void replacesTheWholeFile()
    {
        QFETCH(Way, way);
        QTemporaryDir folder;
        const QString path = folder.filePath("a.txt");
        QVERIFY(writePlain(path, QByteArray(2 * 1024 * 1024, 'o')));
        QString error;
        QVERIFY2(writeVersion(way, path, &error), qPrintable(error));
        QCOMPARE(readFile(path), "NEW!" + kBody);
        QCOMPARE(filesIn(folder.path()), QStringList{"a.txt"});
    }

    void emptyAndCancelled()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("a.txt");
        QVERIFY(ZTools::writeFileWhole(path, "first version, longer"));
        QVERIFY(ZTools::writeFileWhole(path, QByteArray()));
        QCOMPARE(readFile(path), QByteArray());
        {
            ZTools::FileReplacement file(path);
            QVERIFY(file.open());
            QVERIFY(file.write("never"));
            QVERIFY(QFile::exists(file.temporaryName()));
            // Going out of scope without commit() cancels.
        }
        QCOMPARE(readFile(path), QByteArray());
        QCOMPARE(filesIn(folder.path()), QStringList{"a.txt"});
    }

    // Wherever the disk fills up (at the first byte, on the way, in the last
    // buffer that only commit() writes, or at the sync), the old file stays
    // byte for byte, nothing is left beside it and the reason is the
    // system's.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<qint64>("fullAt");
        QTest::addColumn<QString>("reason");
        const QString full = "No space left on device";
        const qint64 size = 4 + kBody.size();
        const QList<QPair<const char*, Way>> ways{
            {"whole", Way::Whole}, {"stream", Way::Stream}, {"device", Way::Device}};
        for (const auto& way : ways) {
            QTest::addRow("%s, at the first byte", way.first) << way.second << qint64(0) << full;
            QTest::addRow("%s, on the way", way.first) << way.second << qint64(300000) << full;
            QTest::addRow("%s, in the last buffer", way.first) << way.second << size - 1 << full;
            QTest::addRow("%s, at the sync", way.first) << way.second << qint64(-1) << "Input/output error";
        }
    }

    void fullDiskKeepsTheOldFile()
    {
        QFETCH(Way, way);
        QFETCH(qint64, fullAt);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = folder.filePath("a.txt");
        const QByteArray old = "the old version\n";
        QVERIFY(writePlain(path, old));
        QString error;
        {
            const BcTest::FullDisk disk = fullAt >= 0 ? BcTest::FullDisk(fullAt) : BcTest::FullDisk::syncFails();
            QVERIFY(!writeVersion(way, path, &error));
        }
        QCOMPARE(error, reason);
        QCOMPARE(readFile(path), old);
        QCOMPARE(filesIn(folder.path()), QStringList{"a.txt"});
    }

    void failureTextNamesTheFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("a.txt");
        const BcTest::FullDisk disk(10);
        ZTools::FileReplacement file(path);
        QVERIFY(file.open());
        QVERIFY(file.write(QByteArray(100, 'x')));
        QVERIFY(!file.commit());
        QCOMPARE(file.failureText(), "Cannot save " + QDir::toNativeSeparators(path) + ": No space left on device");
        // Nothing more goes through once a write failed.
        QVERIFY(!file.write("x"));
        QVERIFY(!QFile::exists(path));
    }

    // The system's own limit, not the seam: the failure shows at the write
    // that met it.
    void fileSizeLimitKeepsTheOldFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("a.txt");
        QVERIFY(ZTools::writeFileWhole(path, "old"));
        QString error;
        bool written = true;
        {
            BcTest::FileSizeLimit limit(1000);
            QVERIFY(limit.isActive());
            written = ZTools::writeFileWhole(path, QByteArray(200000, 'x'), &error);
        }
        QVERIFY(!written);
        QCOMPARE(error, QString("File too large"));
        QCOMPARE(readFile(path), QByteArray("old"));
        QCOMPARE(filesIn(folder.path()), QStringList{"a.txt"});
    }

    // A real file system of 64 KiB, full: the old file stays. Needs root to
    // mount it; skipped elsewhere.
    void realFullDiskKeepsTheOldFile()
    {
        QTemporaryDir folder;
        BcTest::SmallDisk disk(folder.path(), 64 * 1024);
        if (!disk.isMounted())
            QSKIP("mounting a small file system is not allowed here");
        const QString path = folder.filePath("a.txt");
        const QByteArray old(20000, 'o');
        QVERIFY(ZTools::writeFileWhole(path, old));
        QVERIFY(disk.fill());
        QString error;
        QVERIFY(!ZTools::writeFileWhole(path, QByteArray(30000, 'n'), &error));
        QCOMPARE(error, QString("No space left on device"));
        QCOMPARE(readFile(path), old);
        QCOMPARE(BcTest::savingTemporaries(folder.path()), QStringList());
    }

    void unwritablePlacesAreReported_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("no folder") << "missing/a.txt";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("no name") << QString();
    }

    void unwritablePlacesAreReported()
    {
        QFETCH(QString, place);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("folder"));
        QString error;
        QVERIFY(!ZTools::writeFileWhole(place.isEmpty() ? place : folder.filePath(place), "x", &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    void keepsThePermissions()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("a.txt");
        QVERIFY(writePlain(path, "old"));
        QVERIFY(::chmod(QFile::encodeName(path), 0640) == 0);
        QVERIFY(ZTools::writeFileWhole(path, "new"));
        struct stat status;
        QVERIFY(::stat(QFile::encodeName(path), &status) == 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0640));

        // A new file gets what the umask allows.
        const mode_t mask = ::umask(027);
        QVERIFY(ZTools::writeFileWhole(folder.filePath("b.txt"), "new"));
        ::umask(mask);
        QVERIFY(::stat(QFile::encodeName(folder.filePath("b.txt")), &status) == 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0640));
    }

    // A link is followed and stays a link; a private cache replaces it.
    void links()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath("target.txt");
        const QString link = folder.filePath("link.txt");
        QVERIFY(writePlain(target, "old"));
        QVERIFY(QFile::link(target, link));
        QVERIFY(ZTools::writeFileWhole(link, "new"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFile(target), QByteArray("new"));

        ZTools::FileReplacement cache(link, ZTools::FileReplacement::ReplaceLinks);
        QVERIFY(cache.open() && cache.write("cache") && cache.commit());
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(readFile(link), QByteArray("cache"));
        QCOMPARE(readFile(target), QByteArray("new"));
    }

    // A pipe nobody reads from fails at once, with a reason a person
    // understands; the watchdog only ends a regression's hang.
    void pipeWithoutReaderFailsAtOnce_data()
    {
        QTest::addColumn<Way>("way");
        QTest::newRow("whole bytes") << Way::Whole;
        QTest::newRow("C stream") << Way::Stream;
        QTest::newRow("Qt device") << Way::Device;
    }

    void pipeWithoutReaderFailsAtOnce()
    {
        QFETCH(Way, way);
        QTemporaryDir folder;
        const QString path = folder.filePath("pipe");
        QVERIFY(BcTest::makePipe(path));
        QString error;
        bool written = true;
        {
            const BcTest::PipeWatchdog watchdog(path);
            written = writeVersion(way, path, &error);
            QVERIFY2(!watchdog.fired(), "the save waited for a reader");
        }
        QVERIFY(!written);
        QCOMPARE(error, QString("No program is reading from this pipe"));
        QCOMPARE(filesIn(folder.path()), QStringList{"pipe"});
    }

    // With a reader, the bytes go to it in order; a file finished by going
    // back to its start cannot go through a pipe, and says so.
    void pipeWithReaderGetsTheBytes()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("pipe");
        QVERIFY(BcTest::makePipe(path));
        const BcTest::PipeWatchdog watchdog(path);
        {
            BcTest::PipeReader reader(path);
            QVERIFY(reader.isOpen());
            QString error;
            QVERIFY2(writeVersion(Way::Whole, path, &error), qPrintable(error));
            QCOMPARE(reader.take(), "NEW!" + kBody);
        }
        {
            BcTest::PipeReader reader(path);
            QString error;
            QVERIFY(!writeVersion(Way::Stream, path, &error));
            QCOMPARE(error, QString("A pipe cannot take this file: it is not written front to back"));
            QCOMPARE(reader.take().left(4), QByteArray("????"));
        }
        QVERIFY(!watchdog.fired());
        QCOMPARE(filesIn(folder.path()), QStringList{"pipe"});
    }

    void devices()
    {
        QString error;
        QVERIFY(!ZTools::writeFileWhole("/dev/full", "x", &error));
        QCOMPARE(error, QString("No space left on device"));
        QVERIFY2(ZTools::writeFileWhole("/dev/null", kBody, &error), qPrintable(error));
    }

    // Eight processes save one file 1,000 times in all: every save
    // succeeds, and whenever a process looks, the file is one save's
    // version whole. About 1,000 small synced saves: a second or two.
    void concurrentSavesAllSucceed()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("shared.txt");
        QVERIFY(ZTools::writeFileWhole(path, concurrentVersion(0, 0)));
        QList<QProcess*> processes;
        for (int i = 0; i < kSavingProcesses; ++i) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("BC_CHILD_PROBE", "1");
            env.insert("BC_SAVE_PATH", path);
            env.insert("BC_SAVE_PROCESS", QString::number(i + 1));
            auto* process = new QProcess(this);
            process->setProcessEnvironment(env);
            process->setProcessChannelMode(QProcess::MergedChannels);
            process->start(QCoreApplication::applicationFilePath(), {"saveManyTimes"});
            processes << process;
        }
        for (QProcess* process : processes) {
            // Only a guard against a hang.
            if (!process->waitForFinished(120000))
                process->kill();
            process->waitForFinished();
            const QByteArray output = process->readAll();
            QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0, output.constData());
            QVERIFY2(output.contains("@@saved=" + QByteArray::number(kSavesEach)), output.constData());
            delete process;
        }
        QVERIFY(isWholeVersion(readFile(path)));
        QCOMPARE(filesIn(folder.path()), QStringList{"shared.txt"});
    }

    void saveManyTimes()
    {
        BC_CHILD_PROBE_ONLY();
        const QString path = qEnvironmentVariable("BC_SAVE_PATH");
        const int process = qEnvironmentVariableIntValue("BC_SAVE_PROCESS");
        int saved = 0;
        for (int save = 0; save < kSavesEach; ++save) {
            QString error;
            if (ZTools::writeFileWhole(path, concurrentVersion(process, save), &error))
                ++saved;
            else
                ChildProcess::report("failure", error);
            QVERIFY2(isWholeVersion(readFile(path)), "a torn file");
        }
        ChildProcess::report("saved", saved);
    }

    // A user's attribute and an access ACL on the old file are on the new
    // one, where the file system keeps them.
    void keepsExtendedAttributes()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("a.txt");
        QVERIFY(writePlain(path, "old"));
        const QByteArray name = QFile::encodeName(path);
        if (::setxattr(name.constData(), "user.bc.origin", "kept", 4, 0) != 0)
            QSKIP("this file system keeps no user attributes");
        const QByteArray acl = accessAcl(54321);
        const bool withAcl
            = ::setxattr(name.constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) == 0;
        struct stat before;
        QVERIFY(::stat(name.constData(), &before) == 0);

        QVERIFY(ZTools::writeFileWhole(path, "new"));
        QCOMPARE(readFile(path), QByteArray("new"));
        QCOMPARE(attribute(path, "user.bc.origin"), QByteArray("kept"));
        if (withAcl)
            QCOMPARE(attribute(path, "system.posix_acl_access"), acl);
        struct stat after;
        QVERIFY(::stat(name.constData(), &after) == 0);
        QCOMPARE(after.st_mode, before.st_mode);
    }

    void refusesAFileThatMayNotBeWritten()
    {
        if (::geteuid() == 0)
            QSKIP("root may write any file");
        QTemporaryDir folder;
        const QString path = folder.filePath("a.txt");
        QVERIFY(writePlain(path, "old"));
        QVERIFY(::chmod(QFile::encodeName(path), 0444) == 0);
        QString error;
        QVERIFY(!ZTools::writeFileWhole(path, "new", &error));
        QCOMPARE(error, QString("Permission denied"));
        QCOMPARE(readFile(path), QByteArray("old"));
    }

    // What a killed save left is removed at the next save of that file;
    // what is not certainly such a leftover stays.
    void leftoversOfKilledSaves()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("a.txt");
        QVERIFY(writePlain(path, "old"));
        const auto at = [&](const char* name) { return folder.filePath(name); };
        QVERIFY(writePlain(at(".a.txt.saving-Killed01"), "half"));
        QVERIFY(writePlain(at(".a.txt.saving-Held0001"), "in use"));
        QVERIFY(writePlain(at(".a.txt.saving-short"), "not ours"));
        QVERIFY(writePlain(at(".a.txt.saving-Linked01"), "two names"));
        QVERIFY(QFile::link(at("a.txt"), at(".a.txt.saving-Symlink1")));
        QVERIFY(::link(QFile::encodeName(at(".a.txt.saving-Linked01")), QFile::encodeName(at("keep.txt"))) == 0);
        QVERIFY(writePlain(at(".b.txt.saving-Killed02"), "another file's"));
        QVERIFY(writePlain(at("a.txt.saving-Killed03"), "not hidden"));
        // A save still running elsewhere holds its temporary locked.
        const int held = ::open(QFile::encodeName(at(".a.txt.saving-Held0001")), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        QVERIFY(::flock(held, LOCK_EX) == 0);

        QVERIFY(ZTools::writeFileWhole(path, "new"));
        ::close(held);
        QCOMPARE(filesIn(folder.path()),
                 QStringList({".a.txt.saving-Held0001", ".a.txt.saving-Linked01", ".a.txt.saving-Symlink1",
                              ".a.txt.saving-short", ".b.txt.saving-Killed02", "a.txt", "a.txt.saving-Killed03",
                              "keep.txt"}));
        QCOMPARE(readFile(path), QByteArray("new"));
    }

    // A save that copies the old file checks, just before its rename, that
    // nobody changed the file meanwhile; if somebody did, the file stays as
    // they left it and the save says why.
    void aCopiedFileChangedMeanwhileIsKept_data()
    {
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<QByteArray>("left");
        QTest::newRow("nothing") << Meanwhile::Nothing << QByteArray("copy of old bytes");
        QTest::newRow("appends") << Meanwhile::Appends << QByteArray("old bytes, and more");
        QTest::newRow("rewrites in place") << Meanwhile::RewritesInPlace << QByteArray("OLD BYTES");
        QTest::newRow("replaces it") << Meanwhile::ReplacesIt << QByteArray("another file");
        QTest::newRow("removes it") << Meanwhile::RemovesIt << QByteArray("<unreadable>");
    }

    void aCopiedFileChangedMeanwhileIsKept()
    {
        QFETCH(Meanwhile, meanwhile);
        QFETCH(QByteArray, left);
        QTemporaryDir folder;
        const QString path = folder.filePath("a.bin");
        QVERIFY(writePlain(path, "old bytes"));
        const QByteArray name = QFile::encodeName(path);
        const int source = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(source >= 0);
        ZTools::FileReplacement file(path);
        QVERIFY(file.keepIfChangedSince(source));
        QVERIFY(file.open() && file.write("copy of " + readFile(path)));
        ::close(source);
        ZTools::DiskFaults::setBeforeRename([&] {
            QFile other(meanwhile == Meanwhile::ReplacesIt ? folder.filePath("other") : path);
            if (meanwhile == Meanwhile::Appends && other.open(QIODevice::Append))
                other.write(", and more");
            if (meanwhile == Meanwhile::RewritesInPlace && other.open(QIODevice::ReadWrite)) {
                // As another program would in the same clock tick: the
                // size stays and only the modification time tells.
                other.write("OLD BYTES");
                other.flush();
                const struct timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 5, 0}};
                ::futimens(other.handle(), later);
            }
            if (meanwhile == Meanwhile::ReplacesIt && other.open(QIODevice::WriteOnly))
                other.write("another file");
            other.close();
            if (meanwhile == Meanwhile::ReplacesIt)
                ::rename(QFile::encodeName(folder.filePath("other")).constData(), name.constData());
            if (meanwhile == Meanwhile::RemovesIt)
                QFile::remove(path);
        });
        const bool committed = file.commit();
        QCOMPARE(committed, meanwhile == Meanwhile::Nothing);
        QCOMPARE(readFile(path), left);
        if (!committed) {
            QCOMPARE(file.failureText(), "Cannot save " + path
                                             + ": another program changed it while it was being copied; it is left "
                                               "as that program left it");
        }
        QCOMPARE(filesIn(folder.path()), meanwhile == Meanwhile::RemovesIt ? QStringList() : QStringList{"a.bin"});
    }

    void recognisesItsTemporaries_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("plain") << "song.mp3";
        QTest::newRow("wildcards") << "[a]*?.txt";
        // 250 bytes: no room for more letters in a temporary's name.
        QTest::newRow("long") << QString(125, QChar(0x00E9));
    }

    void recognisesItsTemporaries()
    {
        QFETCH(QString, target);
        QTemporaryDir folder;
        const QString path = folder.filePath(target);
        ZTools::FileReplacement file(path);
        QVERIFY2(file.open(), qPrintable(file.errorString()));
        const QString temporary = QFileInfo(file.temporaryName()).fileName();
        QVERIFY(ZTools::FileReplacement::isTemporaryOf(temporary, target));
        QVERIFY(!ZTools::FileReplacement::isTemporaryOf(temporary, target + "x"));
        QVERIFY(!ZTools::FileReplacement::isTemporaryOf(temporary + "x", target));
        QVERIFY(file.write("x") && file.commit());
        QCOMPARE(readFile(path), QByteArray("x"));
    }
};

BC_TEST_CORE_MAIN(TestFileWriting)

#include "tst_filewriting.moc"
