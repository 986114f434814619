#include "ZTools/FileWriting.h"

#include "FileSizeLimit.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
} // namespace

class TestFileWriting : public QObject
{
    Q_OBJECT
private slots:
    void replacesTheWholeFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("a.txt");
        QVERIFY(ZTools::writeFileWhole(path, "first version, longer"));
        QVERIFY(ZTools::writeFileWhole(path, "second"));
        QCOMPARE(readFile(path), QByteArray("second"));
        QVERIFY(ZTools::writeFileWhole(path, QByteArray()));
        QCOMPARE(readFile(path), QByteArray());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
    }

    // Whether the failing write is the last flush or one on the way, the old
    // file stays and the reason is the system's.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("one byte too many") << 1001;
        QTest::newRow("within a write buffer") << 5000;
        QTest::newRow("many buffers") << 200000;
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(int, size);
        QTemporaryDir folder;
        const QString path = folder.filePath("a.txt");
        QVERIFY(ZTools::writeFileWhole(path, "old"));
        QString error;
        bool written = true;
        {
            BcTest::FileSizeLimit limit(1000);
            QVERIFY(limit.isActive());
            written = ZTools::writeFileWhole(path, QByteArray(size, 'x'), &error);
        }
        QVERIFY(!written);
        QCOMPARE(error, QString("File too large"));
        QCOMPARE(readFile(path), QByteArray("old"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
    }

    void unwritableFolderIsReported()
    {
        QString error;
        QVERIFY(!ZTools::writeFileWhole("/proc/no-such-folder/a.txt", "x", &error));
        QVERIFY(!error.isEmpty());
    }
};

BC_TEST_CORE_MAIN(TestFileWriting)

#include "tst_filewriting.moc"
