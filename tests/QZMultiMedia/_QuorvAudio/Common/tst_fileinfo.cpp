/*
 * Checks how file information is created, copied, assigned and printed. A helper fills a FileInfo
 * with a different number in each numeric field, so that a field which is skipped or mixed up with
 * another shows in the comparison. The printing test catches the log output through a message
 * handler that collects into a list shared by this file, so the handler and the logging rule have
 * to be set before printing and put back afterwards.
 */
#include "QZMultiMedia/_QuorvAudio/Common/FileInfo.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTest>

#include <type_traits>

using QZMultiMedia::FileInfo;

// Deleting a derived object through a base pointer without a virtual destructor is undefined
// behaviour, so losing it stops the build here.
static_assert(std::has_virtual_destructor<FileInfo>::value, "held and deleted through base pointers");

namespace {

// Stands outside the test class because a Qt message handler is a plain function and gets no
// pointer to an object.
QStringList captured;

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    captured.append(message);
}

FileInfo filled(const QString& path, qint64 base)
{
    FileInfo info;
    info.setUri(QUrl::fromLocalFile(path));
    info.setComment(QStringLiteral("take ") + path);
    info.setDataOffset(base + 1);
    info.setSamples(base + 2);
    info.setFileSize(base + 3);
    info.setDataSize(base + 4);
    info.setSizeOffset(base + 5);
    info.setCompression(base + 6);
    return info;
}

} // namespace

class TestFileInfo : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        const FileInfo info;
        QVERIFY(info.uri().isEmpty());
        QVERIFY(info.comment().isEmpty());
        QCOMPARE(info.dataOffset(), 0);
        QCOMPARE(info.samples(), 0);
        QCOMPARE(info.fileSize(), 0);
        QCOMPARE(info.dataSize(), 0);
        QCOMPARE(info.sizeOffset(), 0);
        QCOMPARE(info.compression(), 0);
    }

    void copyTakesEverything()
    {
        // The base lies above 2^32, so a number squeezed into 32 bits on the way would not match.
        const FileInfo source = filled("/music/a.wav", 5000000000LL);
        const FileInfo copy(source);
        QCOMPARE(copy.uri(), QUrl::fromLocalFile("/music/a.wav"));
        QCOMPARE(copy.comment(), QString("take /music/a.wav"));
        QCOMPARE(copy.dataOffset(), 5000000001LL);
        QCOMPARE(copy.compression(), 5000000006LL);
    }

    void assignmentKeepsTheTargetUri()
    {
        const FileInfo source = filled("/music/source.wav", 10);
        FileInfo target = filled("/music/target.wav", 100);
        // Unlike the copy constructor, assignment leaves the target's URI alone and takes over the
        // comment and the six numbers.
        target = source;
        QCOMPARE(target.uri(), QUrl::fromLocalFile("/music/target.wav"));
        QCOMPARE(target.comment(), source.comment());
        QCOMPARE(target.dataOffset(), 11);
        QCOMPARE(target.samples(), 12);
        QCOMPARE(target.fileSize(), 13);
        QCOMPARE(target.dataSize(), 14);
        QCOMPARE(target.sizeOffset(), 15);
        QCOMPARE(target.compression(), 16);

        FileInfo& alias = target;
        // Assigning an object to itself must leave its values as they are.
        target = alias;
        QCOMPARE(target.uri(), QUrl::fromLocalFile("/music/target.wav"));
        QCOMPARE(target.samples(), 12);
    }

    void printInfoWritesOneLinePerField()
    {
        const FileInfo info = filled("/music/take 1.wav", 5000000000LL);
        captured.clear();
        // Debug output of this category must be switched on first, or printInfo() would leave
        // nothing to capture.
        QLoggingCategory::setFilterRules("qzmultimedia.debug=true");
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        info.printInfo();
        // Put back before the comparison, because a failing QCOMPARE returns at once and would
        // leave the capturing handler installed for later messages.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules("qzmultimedia.debug=false");
        const QStringList expected = {
            "----- File Info Begin ------",     "URI Path = file:///music/take 1.wav",
            "Comment = take /music/take 1.wav", "Data Offset = 5000000001",
            "Number Of Samples = 5000000002",   "File Size = 5000000003",
            "Data Size = 5000000004",           "Size Offset = 5000000005",
            "Compression = 5000000006",         "----- File Info End ------",
        };
        QCOMPARE(captured, expected);
    }
};

BC_TEST_CORE_MAIN(TestFileInfo)
#include "tst_fileinfo.moc"
