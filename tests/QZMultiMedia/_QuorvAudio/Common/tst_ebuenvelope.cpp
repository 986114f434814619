/*
 * Saves peak envelopes as levl chunks and checks the result from two sides, through an independent
 * Python reader and through the class's own load(). The tests build a PeakVector, save it to a
 * temporary folder and then compare header fields, values and file sizes. A wrong layout that
 * save() and load() agreed on would still show in the Python reading. The time stamp and
 * missing-file tests need neither the reader nor a written file.
 */
#include "QZMultiMedia/_QuorvAudio/Common/EBUEnvelope.h"
#include "QZMultiMedia/_QuorvAudio/Common/PeakVector.h"

#include "ExternalTool.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using QZMultiMedia::EBUEnvelope;
using QZMultiMedia::PeakVector;

namespace {

// The chunk as the independent Python reader sees it.
QJsonObject readWithPython(const QString& path)
{
    // A failed run gives a warning and an empty object, whose missing keys read as 0 or as an
    // empty array. The warning in the log is then what tells a failed tool from a wrong value in
    // the chunk.
    QByteArray output;
    const QString script = BcTest::sourceDirectory() + "/tests/QZMultiMedia/_QuorvAudio/tools/levl_reader.py";
    const QString error = BcTest::checkTool("python3", {script, path}, &output);
    if (!error.isEmpty()) {
        qWarning() << error;
        return QJsonObject();
    }
    return QJsonDocument::fromJson(output).object();
}

// Deals the pairs out to the channels in turn: with 2 channels, pairs 0 and 2 go to channel 0 and
// pairs 1 and 3 to channel 1. The list is thus written frame by frame, and channels must not be 0.
PeakVector pairs(std::initializer_list<PeakVector::Pair> list, int channels)
{
    PeakVector peaks;
    int i = 0;
    for (const PeakVector::Pair& pair : list) {
        peaks.append(pair.first, pair.second, i % channels);
        ++i;
    }
    return peaks;
}

} // namespace

class TestEbuEnvelope : public QObject
{
    Q_OBJECT
private slots:
    void emptyPeaksGiveA128ByteChunk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("empty.levl");
        EBUEnvelope envelope;
        QVERIFY(envelope.save(QFile::encodeName(path).constData(), PeakVector(), 2));
        // The file has 128 bytes but the size field says 120, because a chunk's size leaves out
        // its own 8 bytes of identifier and size.
        QCOMPARE(QFileInfo(path).size(), 128);
        QCOMPARE(envelope.chunkSize(), 120);
        const QJsonObject read = readWithPython(path);
        // An empty PeakVector has no channels either, so both counts are 0 in the header.
        QCOMPARE(read["numPeakFrames"].toInt(), 0);
        QCOMPARE(read["peakChannels"].toInt(), 0);
    }

    void peakValues_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QList<int>>("expected");
        // The format is also the number of bytes per value. Magnitudes are scaled by 65535 and
        // cut, not rounded: 0.5 gives 32767.5 and is stored as 32767, -0.25 gives 16383.75 and is
        // stored as 16383. In 8 bits the same peaks become 127 and 63. The 1.5 is held at 65535 or
        // 255.
        QTest::newRow("16-bit") << 2 << QList<int>{65535, 65535, 32767, 16383, 65535, 0};
        QTest::newRow("8-bit") << 1 << QList<int>{255, 255, 127, 63, 255, 0};
    }

    // Magnitudes scaled and cut, above full scale held at full scale; read
    // back by the Python reader and by load().
    void peakValues()
    {
        QFETCH(int, format);
        QFETCH(QList<int>, expected);
        const PeakVector peaks = pairs({{1.0f, -1.0f}, {0.5f, -0.25f}, {1.5f, 0.0f}}, 1);
        QTemporaryDir dir;
        const QString path = dir.filePath("peaks.levl");
        EBUEnvelope envelope;
        envelope.setBlockSize(256);
        envelope.setPosPeakOfPeaks(1234);
        QVERIFY(envelope.save(QFile::encodeName(path).constData(), peaks, format));

        const QJsonObject read = readWithPython(path);
        QCOMPARE(read["version"].toInt(), 0);
        QCOMPARE(read["format"].toInt(), format);
        QCOMPARE(read["pointsPerValue"].toInt(), 2);
        QCOMPARE(read["blockSize"].toInt(), 256);
        QCOMPARE(read["posPeakOfPeaks"].toInt(), 1234);
        // The offset counts from the start of the chunk: 8 bytes of identifier and size plus 120
        // bytes of header.
        QCOMPARE(read["offsetToPeaks"].toInt(), 128);
        QList<int> values;
        for (const QJsonValue& v : read["peaks"].toArray())
            values.append(v.toInt());
        QCOMPARE(values, expected);

        EBUEnvelope back;
        QVERIFY(back.load(QFile::encodeName(path).constData()));
        QCOMPARE(back.format(), format);
        QCOMPARE(back.pointsPerValue(), 2);
        QCOMPARE(back.blockSize(), 256);
        QCOMPARE(back.peakChannels(), 1);
        QCOMPARE(back.numPeakFrames(), 3);
        QCOMPARE(back.posPeakOfPeaks(), 1234);
        QCOMPARE(back.offsetToPeaks(), 128);
        // Three frames of one channel with two points each make 6 values of format bytes, so the
        // size is 132 for 16-bit and 126 for 8-bit.
        QCOMPARE(back.chunkSize(), 120 + 6 * format);
        // No stamp was set before saving, so save() supplied it: 23 characters of text, filled up
        // with 5 spaces to the fixed field width of 28.
        QCOMPARE(back.timeStamp().size(), 28);
        QVERIFY(back.timeStamp().endsWith("     "));
        QCOMPARE(back.timeStamp().trimmed().size(), 23);
    }

    void twoChannelsOfAThousandFrames()
    {
        PeakVector peaks(1000, 2);
        QTemporaryDir dir;
        const QString path = dir.filePath("big.levl");
        EBUEnvelope envelope;
        QVERIFY(envelope.save(QFile::encodeName(path).constData(), peaks, 2));
        // 1000 frames * 2 channels * 2 points = 4000 values, at 2 bytes each 8000 bytes, plus the
        // 120 of the header.
        QCOMPARE(envelope.chunkSize(), 8120);
        QCOMPARE(QFileInfo(path).size(), 128 + 8000);
        QCOMPARE(readWithPython(path)["peaks"].toArray().size(), 4000);
    }

    // Channels of different lengths are written up to the longest, the
    // missing pairs as zero.
    void ragged()
    {
        PeakVector peaks;
        const float a = 0.5f, b = -0.5f;
        peaks.append(a, b, 0);
        peaks.append(a, b, 0);
        peaks.append(a, b, 1);
        QTemporaryDir dir;
        const QString path = dir.filePath("ragged.levl");
        EBUEnvelope envelope;
        QVERIFY(envelope.save(QFile::encodeName(path).constData(), peaks, 1));
        // Channel 0 has two pairs and channel 1 has one, so two frames are written. Values run
        // frame by frame: 127, 127 for each channel of frame 0, then 127, 127 for channel 0 and 0,
        // 0 for the missing pair.
        QCOMPARE(readWithPython(path)["peaks"].toArray().toVariantList(),
                 (QVariantList{127, 127, 127, 127, 127, 127, 0, 0}));
    }

    // An unknown value format writes nothing rather than a header that
    // announces peaks that never follow.
    void unknownFormatWritesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("three.levl");
        EBUEnvelope envelope;
        QVERIFY(!envelope.save(QFile::encodeName(path).constData(), PeakVector(4, 2), 3));
        // QFileInfo also reports 0 for a file that does not exist, so this holds whether or not
        // save() created one.
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    void timeStampField()
    {
        EBUEnvelope envelope;
        QCOMPARE(envelope.timeStamp(), QString(28, ' '));
        // The field keeps exactly 28 characters: 30 are cut to 28, and an empty string is filled
        // with spaces, not left short.
        envelope.setTimeStamp(QString(30, 'x'));
        QCOMPARE(envelope.timeStamp(), QString(28, 'x'));
        envelope.setTimeStamp(QString());
        QCOMPARE(envelope.timeStamp(), QString(28, ' '));
    }

    void missingFiles()
    {
        EBUEnvelope envelope;
        QVERIFY(!envelope.load("/nonexistent/folder/x.levl"));
        QVERIFY(!envelope.save("/nonexistent/folder/x.levl", PeakVector(), 2));
    }
};

BC_TEST_CORE_MAIN(TestEbuEnvelope)
#include "tst_ebuenvelope.moc"
