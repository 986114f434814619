/*
 * Checks the bext chunk that carries a recording's description, origin, time reference and coding
 * history. Most tests fill an EBUInfo, save it and then either inspect the raw bytes at fixed
 * offsets or load them into a second object. Others feed in hand-made bytes that are cut short,
 * not UTF-8 or padded with NULs. The fixed part of the chunk takes 602 bytes after the 8 bytes of
 * identifier and size, and the coding history follows it, so the expected sizes build on 602 and
 * 610. The production defaults checked at the end also supply the frame rate used when none is
 * given.
 */
#include "QZMultiMedia/_QuorvAudio/Common/EBUInfo.h"
#include "QZMultiMedia/_QuorvAudio/Common/ProductionParameters.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using QZMultiMedia::EBUInfo;
using QZMultiMedia::ProductionParameters;

namespace {

// The bytes writeChunk puts into a file.
QByteArray chunkBytes(const EBUInfo& info)
{
    // The folder is deleted when this function returns, so the bytes are read into memory first. A
    // failed save gives an empty array, which the size checks of the callers then reject.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("bext.bin"));
    if (!info.save(path.constData()))
        return QByteArray();
    QFile file(QString::fromLocal8Bit(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

quint32 word32(const QByteArray& bytes, int at)
{
    // Puts the value together from the lowest byte up, independent of the byte order of the
    // machine: 5A 02 00 00 gives 0x25A = 602. The unsigned type keeps bytes above 0x7F from being
    // sign-extended. The caller must make sure that four bytes are there.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

} // namespace

class TestEbuInfo : public QObject
{
    Q_OBJECT
private slots:
    void defaultChunkIs610Bytes()
    {
        const QByteArray bytes = chunkBytes(EBUInfo());
        QCOMPARE(bytes.size(), 610);
        QCOMPARE(bytes.left(4), QByteArray("bext"));
        QCOMPARE(word32(bytes, 4), quint32(602));
        QCOMPARE(bytes.mid(8, 320), QByteArray(320, '\0'));
        // An unset date and time are written as zeros with their separators, 10 and 8 characters
        // with no gap or terminator between them.
        QCOMPARE(bytes.mid(328, 18), QByteArray("0000-00-0000:00:00"));
        QCOMPARE(bytes.mid(346, 264), QByteArray(264, '\0'));
    }

    void preparedForWriting_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("sizeField");
        QTest::addColumn<QString>("mode");
        // The size field is 602 plus the length of the history line. For 24-bit stereo that line
        // has 32 characters including CR and LF, giving 634; a one-digit bit depth makes it 31 and
        // the size odd.
        QTest::newRow("24-bit stereo") << 24 << 2 << 634 << "stereo";
        QTest::newRow("8-bit stereo, odd history") << 8 << 2 << 633 << "stereo";
        QTest::newRow("mono") << 16 << 1 << 632 << "mono";
        QTest::newRow("three channels") << 16 << 3 << 631 << "3CH";
    }

    void preparedForWriting()
    {
        QFETCH(int, bits);
        QFETCH(int, channels);
        QFETCH(int, sizeField);
        QFETCH(QString, mode);
        // Has to be set before prepareForWriting, which puts the application version into the
        // sSWVER line of the description.
        QCoreApplication::setApplicationVersion("1.8.2");
        EBUInfo info;
        info.prepareForWriting("/home/someone/takes/take one.wav", 48000, bits, channels);
        QCOMPARE(info.chunkSize(), sizeField);
        QCOMPARE(info.codingHistory(), QString("A=PCM,F=48000,W=%1,M=%2,T=\r\n").arg(bits).arg(mode));
        QCOMPARE(info.originator().left(7), QString("LUMETRA"));
        QCOMPARE(info.version(), 1);
        const QString description = info.description();
        QCOMPARE(description.size(), 256);
        QVERIFY2(description.contains("\r\nsSPEED=30.000-ND\r\nsSWVER=1.8.2."), qPrintable(description));
        // The folders are removed from the path and the space in the file name becomes an
        // underscore.
        QVERIFY(description.contains("\r\nsFILENAME=take_one.wav\r\nsPROJECTNAME=\r\nsTRK=\r\nsNOTE=\r\n"));
        QVERIFY(!description.contains("someone")); // no folders of the user's
        const QByteArray bytes = chunkBytes(info);
        // An odd chunk gets one extra NUL that its size field does not count: 633 leads to 8 + 633
        // + 1 = 642 bytes in the file.
        QCOMPARE(bytes.size(), 8 + sizeField + (sizeField & 1));
        if (sizeField & 1)
            QCOMPARE(bytes.back(), '\0');
    }

    void speedLine_data()
    {
        QTest::addColumn<float>("fps");
        QTest::addColumn<QString>("speed");
        // The speed takes six characters. A negative rate stands for unknown and falls back to the
        // production rate of 30; 9 is padded on the left with a space, and 100.000 loses its last
        // digit.
        QTest::newRow("unknown takes the production rate") << -1.0f << "30.000";
        QTest::newRow("29.97") << 29.97f << "29.970";
        QTest::newRow("23.976") << 23.976f << "23.976";
        QTest::newRow("9") << 9.0f << " 9.000";
        QTest::newRow("100 cut to six") << 100.0f << "100.00";
    }

    void speedLine()
    {
        QFETCH(float, fps);
        QFETCH(QString, speed);
        EBUInfo info(0, 0, fps);
        info.setProductionTags("a.wav");
        QVERIFY2(info.description().contains("sSPEED=" + speed + "-ND"), qPrintable(info.description()));
        // The first two arguments are the low and high halves of the 64-bit time reference, so 5
        // and 1 mean 2^32 + 5.
        QCOMPARE(EBUInfo(5, 1, 29.97f).timeReference(), (quint64(1) << 32) + 5);
    }

    void savedAndLoadedBack()
    {
        EBUInfo info;
        info.prepareForWriting("take.wav", 96000, 24, 2);
        // The changes come after prepareForWriting because that call fills in the description and
        // originator itself and would overwrite them.
        info.setDescription(QString("Über den Wolken – süß ") + QString(300, 'x'));
        info.setOriginator("Tonstudio Köln");
        // Needs both 32-bit halves: 5000000000 is 1 * 2^32 + 705032704, so losing the high half
        // would show.
        info.setTimeReference(Q_UINT64_C(5000000000));
        info.setUmidByte(0, 0x06);
        info.setUmidByte(63, 0xFE);
        // Valid positions run from 0 to 63. Writing outside them has no effect and reading there
        // gives 0, as the two checks below show.
        info.setUmidByte(64, 0x11);
        // reservedBytes() gives access to the object's own bytes, so this write is part of what
        // save() puts into the file.
        info.reservedBytes()[10] = 7;
        QCOMPARE(info.umidByte(64), 0);
        QCOMPARE(info.umidByte(-1), 0);

        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath("side.bext"));
        QVERIFY(info.save(path.constData()));
        EBUInfo back;
        QVERIFY(back.load(path.constData()));
        // Cut to the 256 bytes of the field at a character boundary.
        const QByteArray field = info.description().toUtf8().left(256);
        QCOMPARE(back.description().toUtf8().left(field.size()).size(), field.size());
        QVERIFY(back.description().startsWith("Über den Wolken – süß xxx"));
        QCOMPARE(back.description().size(), 256);
        QCOMPARE(back.originator(), info.originator());
        QCOMPARE(back.originatorReference(), info.originatorReference());
        QCOMPARE(back.originationDate(), info.originationDate());
        QCOMPARE(back.originationTime(), info.originationTime());
        QCOMPARE(back.timeReference(), Q_UINT64_C(5000000000));
        QCOMPARE(back.version(), 1);
        QCOMPARE(back.umidByte(0), 0x06);
        QCOMPARE(back.umidByte(63), 0xFE);
        QCOMPARE(int(back.reservedBytes()[10]), 7);
        QCOMPARE(back.codingHistory(), info.codingHistory());
    }

    // Bytes from other programs that are not UTF-8 read as Latin-1; a chunk
    // cut short reads what is there and says so; a short size field keeps
    // the coding history.
    void readsOtherAndDamagedChunks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("latin1.bext");
        QByteArray body(602, '\0');
        // The byte 0xE9 followed by an exclamation mark is not valid UTF-8, which forces the
        // Latin-1 reading.
        body.replace(0, 5, "Caf\xe9!");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(body.left(400));
        file.close();
        FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
        EBUInfo info;
        info.setCodingHistory("kept");
        // The file holds only the chunk body, without identifier and size, so the size that load()
        // would take from the header is set by hand before readChunk. 602 leaves no room for a
        // history, and the text set above must survive.
        info.setChunkSize(602);
        QVERIFY(!info.readChunk(f));
        std::fclose(f);
        QVERIFY(info.description().startsWith(QString::fromLatin1("Caf\xe9!")));
        QCOMPARE(info.codingHistory(), QString("kept"));
        QCOMPARE(info.timeReference(), quint64(0));

        // A size field announcing far more history than the file holds.
        f = std::fopen(QFile::encodeName(path).constData(), "rb");
        info.setChunkSize(602 + 1000000);
        QVERIFY(!info.readChunk(f));
        std::fclose(f);
        f = std::fopen(QFile::encodeName(path).constData(), "rb");
        info.setChunkSize(0x7FFFFFFF);
        QVERIFY(!info.readChunk(f));
        std::fclose(f);
    }

    // Trailing NULs pad a coding history and are no part of it; no NUL is
    // written inside one, where readers would stop.
    void codingHistoryHoldsNoNul()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("padded.bext");
        // 35 bytes are 31 of text and four NULs, the last being the literal's own terminator.
        const QByteArray padded("A=PCM,F=48000,W=16,M=mono,T=x\r\n\0\0\0", 35);
        const int size = 602 + padded.size();
        // The size is stored lowest byte first: 602 + 35 = 637 = 0x27D gives 7D 02 00 00.
        QByteArray chunk = "bext" + QByteArray(1, char(size & 0xFF)) + char(size >> 8) + QByteArray(2, '\0');
        chunk += QByteArray(602, '\0') + padded;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(chunk);
        file.close();
        EBUInfo info;
        QVERIFY(info.load(QFile::encodeName(path).constData()));
        QCOMPARE(info.codingHistory(), QString("A=PCM,F=48000,W=16,M=mono,T=x\r\n"));

        // The length of 14 takes in the NUL after the line break and three at the end. All of them
        // must be gone from the written chunk, leaving "A=PCM", CR, LF and "B=1".
        info.setCodingHistory(QString::fromLatin1("A=PCM\r\n\0B=1\0\0", 14));
        info.addCodingHistory(48000, 16, 1);
        const QByteArray bytes = chunkBytes(info);
        // The new line is joined directly to "B=1", as no line break is inserted between them. The
        // 40 characters make the size field 642, and being even they need no padding.
        const QByteArray history = "A=PCM\r\nB=1A=PCM,F=48000,W=16,M=mono,T=\r\n";
        QCOMPARE(word32(bytes, 4), quint32(602 + history.size()));
        QCOMPARE(bytes.mid(610, history.size()), history);
        QCOMPARE(bytes.size(), 610 + history.size() + history.size() % 2);
    }

    void productionParameters()
    {
        QCOMPARE(ProductionParameters::currentFps(), 30.0f);
        QCOMPARE(ProductionParameters::currentSampleRate(), 48000);
        QCOMPARE(ProductionParameters::currentBitsPerSample(), 24);
        QCOMPARE(ProductionParameters::currentProjectName(), QString());
        // Comparing addresses shows that instance() returns the same object on each call.
        QCOMPARE(&ProductionParameters::instance(), &ProductionParameters::instance());
    }
};

BC_TEST_CORE_MAIN(TestEbuInfo)
#include "tst_ebuinfo.moc"
