#include "ZTools/FileReading.h"

#include "Pipes.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Ends the test process when an open hangs, rather than the whole run.
struct Watchdog
{
    Watchdog() { ::alarm(30); }
    ~Watchdog() { ::alarm(0); }
};

class TestFileReading : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;

    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            return QString();
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // A regular file up to the limit is read whole; one byte more is not.
    void readsARegularFileUpToTheLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("empty") << 0 << true;
        QTest::newRow("below the limit") << 999 << true;
        QTest::newRow("at the limit") << 1000 << true;
        QTest::newRow("one byte over") << 1001 << false;
    }
    void readsARegularFileUpToTheLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, read);
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7);
        const QString path = file("regular", bytes);
        QByteArray got = "untouched";
        QString error;
        QCOMPARE(ZTools::readFileWhole(path, 1000, &got, &error), read);
        if (read) {
            QCOMPARE(got, bytes);
            QVERIFY(error.isEmpty());
        } else {
            QCOMPARE(got, QByteArray("untouched"));
            QVERIFY2(error.contains(path) && error.contains("too large"), qPrintable(error));
        }
    }

    // What is no regular file is refused at once, never read or waited on,
    // with the file and the reason named.
    void refusesWhatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "it is a device, not a file";
        QTest::newRow("/dev/urandom") << "/dev/urandom"
                                      << "it is a device, not a file";
        QTest::newRow("a pipe nobody writes") << "pipe"
                                              << "it is a pipe, not a file";
        QTest::newRow("a pipe a program holds open for writing") << "held pipe"
                                                                 << "it is a pipe, not a file";
        QTest::newRow("a folder") << "folder"
                                  << "it is a folder, not a file";
        QTest::newRow("a link to /dev/zero") << "link"
                                             << "it is a device, not a file";
        QTest::newRow("nothing there") << "missing"
                                       << "No such file or directory";
    }
    void refusesWhatIsNoFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QString path = kind;
        std::unique_ptr<BcTest::PipeHolder> writer;
        if (kind == "pipe" || kind == "held pipe") {
            path = dir.filePath("pipe");
            QFile::remove(path);
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            if (kind == "held pipe") {
                writer = std::make_unique<BcTest::PipeHolder>(path);
                QVERIFY(writer->isHolding());
            }
        } else if (kind == "folder") {
            path = dir.path();
        } else if (kind == "link") {
            path = dir.filePath("link");
            QFile::remove(path);
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (kind == "missing") {
            path = dir.filePath("missing");
        }
        Watchdog watchdog;
        QString error;
        QByteArray bytes;
        QVERIFY(!ZTools::readFileWhole(path, 1 << 20, &bytes, &error));
        QCOMPARE(error, QString("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), reason));
        QVERIFY(bytes.isEmpty());
        QCOMPARE(ZTools::openStreamForReading(path, 1 << 20), nullptr);
        QFile qfile(path);
        QVERIFY(!ZTools::openFileForReading(qfile, 1 << 20, &error));
        QVERIFY(!qfile.isOpen());
    }

    // /proc/kmsg passes for a regular file of no size and hands out the
    // kernel's messages as they come: with none waiting it is refused, and
    // what is waiting is read up to the point where reading would wait.
    // Either way the reader gets its answer at once.
    void refusesAFileThatWouldWait()
    {
        const int probe = ::open("/proc/kmsg", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0)
            QSKIP("/proc/kmsg cannot be read here (it needs root)");
        ::close(probe);
        Watchdog watchdog;
        QString error;
        QByteArray bytes;
        QVERIFY(!ZTools::readFileWhole("/proc/kmsg", 1 << 20, &bytes, &error));
        QCOMPARE(error, QString("Cannot read /proc/kmsg: reading it would wait for more to come"));
        std::FILE* stream = ZTools::openStreamForReading("/proc/kmsg", 1 << 20, &error);
        if (stream) {
            // Messages came meanwhile: they are read, the next read fails.
            char buffer[4096];
            while (std::fread(buffer, 1, sizeof buffer, stream) == sizeof buffer) {
            }
            QVERIFY(std::ferror(stream));
            std::fclose(stream);
        } else {
            QVERIFY2(error.endsWith("reading it would wait for more to come"), qPrintable(error));
        }
    }

    // The handle a reader gets never waits; a regular file reads as ever.
    void handsOutAHandleThatNeverWaits()
    {
        const QString path = file("plain", "abc");
        qint64 size = -1;
        const int fd = ZTools::openFileForReading(path, 10, nullptr, &size);
        QVERIFY(fd >= 0);
        QCOMPARE(size, qint64(3));
        QVERIFY(::fcntl(fd, F_GETFL) & O_NONBLOCK);
        QVERIFY(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
        ::close(fd);
        QFile qfile(path);
        QVERIFY(ZTools::openFileForReading(qfile, 10));
        QCOMPARE(qfile.readAll(), QByteArray("abc"));
    }
};

BC_TEST_CORE_MAIN(TestFileReading)
#include "tst_filereading.moc"
