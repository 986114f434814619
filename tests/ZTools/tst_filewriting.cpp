#include "ZTools/FileWriting.h"

#include "FileSizeLimit.h"
#include "FullDisk.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

} // namespace

Q_DECLARE_METATYPE(Way)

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
