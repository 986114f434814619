/*
 * Tests the timecode decoder with 80-bit words built by hand, with whole recordings compared
 * against libltc, with a plain sine and with a cache file written byte by byte. In the comparison
 * a helper program encodes timecode to raw floats, the test stores them as one channel of a WAV
 * file, and both decoders then read that stored channel. Their frames must agree on timecode, user
 * bits and position. The tests share one temporary directory, and each row of the comparison
 * overwrites the files of the row before it.
 */
#include "QZMultiMedia/_QuorvAudio/Common/AudioFileReaders.h"
#include "QZMultiMedia/_QuorvAudio/Common/GeneralFileInput.h"
#include "QZMultiMedia/_QuorvAudio/Common/LTCDecoder.h"
#include "QZMultiMedia/_QuorvAudio/Output/WaveOutput.h"

#include "ExternalTool.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QZMultiMedia;

namespace {

// Looks beside the test executable, so the working directory does not matter. The application
// object must exist before the call.
QString helper()
{
    return QCoreApplication::applicationDirPath() + "/bc_ltc_reference";
}

// Expects headerless floats in the machine's byte order. A file that cannot be opened gives an
// empty vector, which the caller's size check catches.
std::vector<float> readFloats(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    // Integer division drops an incomplete last sample: 10 bytes give 2 floats, and 8 bytes are
    // copied.
    std::vector<float> samples(static_cast<size_t>(bytes.size()) / 4);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 4);
    return samples;
}

// The file is flushed and closed when the local object goes out of scope, so another program can
// read it as soon as this returns.
void writeFloats(const QString& path, const std::vector<float>& samples)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(reinterpret_cast<const char*>(samples.data()), qint64(samples.size() * 4));
}

// Writes the least significant bit first, the order in which a timecode word is sent: bitsOf(4, 8)
// gives "00100000".
QString bitsOf(quint64 value, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += (value >> i) & 1 ? '1' : '0';
    return text;
}

} // namespace

class TestLtcDecoder : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;

private slots:
    void words()
    {
        QString bits(80, '0');
        // With the lowest bit first, "1001" is 1 + 8 = 9 units and "10" is 1 ten, together frame
        // 19.
        bits.replace(0, 4, "1001");
        bits.replace(8, 2, "10");
        QCOMPARE(LTCData(100, bits, 30.0f).frames(), 19);
        const LTCData zero(100, QString(80, '0'), 30.0f);
        QVERIFY(zero.isValid());
        QCOMPARE(zero.timecodeText(30.0f, false), QString("00:00:00:00"));
        // Validity needs exactly 80 bits and an audio position above zero; the bits themselves may
        // all be zero. An invalid word gives empty text, not 00:00:00:00.
        QVERIFY(!LTCData(100, QString(79, '0'), 30.0f).isValid());
        QVERIFY(!LTCData(0, QString(80, '0'), 30.0f).isValid());
        QCOMPARE(LTCData(0, QString(80, '0'), 30.0f).timecodeText(30.0f, false), QString());

        QString user(80, '0');
        user.replace(4, 4, "1010");
        user.replace(12, 4, "0110");
        // User bits lie between the time digits, the low half of a byte first: "1010" is 5, "0110"
        // is 6, so byte 0 is 0x65. A word has four such bytes, and an index outside 0 to 3 gives
        // -1.
        QCOMPARE(LTCData(1, user, 30.0f).userByte(0), 0x65);
        QCOMPARE(LTCData(1, user, 30.0f).userByte(4), -1);
        QCOMPARE(LTCData(1, user, 30.0f).userByte(-1), -1);

        QString drop(80, '0');
        drop[10] = '1';
        // Bit 10 is not enough by itself, the rate decides too: 24 and 25 ignore the flag, while
        // 30 and 23.976 accept it.
        QVERIFY(LTCData(1, drop, 30.0f).dropFrame());
        QVERIFY(!LTCData(1, drop, 25.0f).dropFrame());
        QVERIFY(!LTCData(1, drop, 24.0f).dropFrame());
        QVERIFY(LTCData(1, drop, 23.976f).dropFrame());

        // 01:02:03:04
        QString time = bitsOf(4, 8) + bitsOf(0, 8) + bitsOf(3, 8) + bitsOf(0, 8) + bitsOf(2, 8) + bitsOf(0, 8)
                       + bitsOf(1, 8) + bitsOf(0, 8) + QString(16, '0');
        // Units start at every 16th bit: 4 frames at bit 0, 3 seconds at 16, 2 minutes at 32, 1
        // hour at 48. The last 16 bits, where the sync word belongs, stay zero and do not hinder
        // the text.
        QCOMPARE(LTCData(5, time, 30.0f).timecodeText(30.0f, false), QString("01:02:03:04"));
        time[10] = '1';
        QCOMPARE(LTCData(5, time, 30.0f).timecodeText(30.0f, false), QString("01;02;03;04"));
    }

    // Timecode from libltc, recorded the ways real files carry it, decodes
    // to the frames libltc's own decoder finds.
    void againstLibltc_data()
    {
        QTest::addColumn<double>("fps");
        QTest::addColumn<QString>("start");
        QTest::addColumn<float>("gain");
        QTest::addColumn<bool>("music");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("gap");       // silence after every gap-th frame
        QTest::addColumn<bool>("dropouts"); // signal lost inside words
        QTest::newRow("24 fps") << 24.0 << "10:00:00:00" << 1.0f << false << 16 << 0 << false;
        QTest::newRow("25 fps") << 25.0 << "01:59:58:10" << 1.0f << false << 24 << 0 << false;
        // Starts two seconds before a full minute, where drop frame counting skips the numbers 00
        // and 01.
        QTest::newRow("29.97 drop frame over a minute") << 29.97 << "00:00:58:00" << 1.0f << false << 16 << 0 << false;
        // Passes midnight after 30 of the 150 frames.
        QTest::newRow("30 fps") << 30.0 << "23:59:59:00" << 1.0f << false << 16 << 0 << false;
        // The code lies in the signal's transitions and not in its polarity, so a negative gain
        // must change nothing.
        QTest::newRow("inverted") << 25.0 << "05:00:00:00" << -1.0f << false << 16 << 0 << false;
        QTest::newRow("-20 dB") << 30.0 << "00:10:00:00" << 0.1f << false << 16 << 0 << false;
        QTest::newRow("music on the other channel") << 29.97 << "12:34:56:00" << 0.5f << true << 24 << 0 << false;
        QTest::newRow("silence between frames") << 25.0 << "01:00:00:00" << 1.0f << false << 16 << 7 << false;
        QTest::newRow("inverted, silence between frames")
            << 30.0 << "02:00:00:00" << -1.0f << false << 16 << 5 << false;
        QTest::newRow("dropouts inside words") << 25.0 << "03:00:00:00" << 1.0f << false << 16 << 0 << true;
        QTest::newRow("-20 dB, dropouts inside words") << 29.97 << "04:00:00:00" << 0.1f << true << 24 << 0 << true;
    }

    void againstLibltc()
    {
        QFETCH(double, fps);
        QFETCH(QString, start);
        QFETCH(float, gain);
        QFETCH(bool, music);
        QFETCH(int, bits);
        QFETCH(int, gap);
        QFETCH(bool, dropouts);
        const int rate = 48000;
        const QString encoded = dir.filePath("ltc.f32");
        // The gaps are made by the helper, so they are already in the encoded file; gain,
        // dropouts, music and the silent lead are added below.
        QCOMPARE(BcTest::checkTool(helper(), {"encode", QString::number(rate), QString::number(fps), start, "150",
                                              encoded, QString::number(gap)}),
                 QString());
        std::vector<float> ltc = readFloats(encoded);
        QVERIFY(ltc.size() > size_t(rate));
        // The first hole is at sample 9600, later ones every 14400. Its length follows from its
        // place: 9600 gives 300 + 100 = 400 samples. The longest possible is 799, so the margin of
        // 1000 keeps each fill inside the vector.
        if (dropouts) // a few hundred samples lost every 0.3 s, wherever they fall
            for (size_t at = size_t(rate) / 5; at + 1000 < ltc.size(); at += size_t(rate) * 3 / 10)
                std::fill(ltc.begin() + long(at), ltc.begin() + long(at + 300 + at % 500), 0.0f);

        // Half a second of silence first, the timecode on the right channel.
        const int lead = rate / 2;
        const int frames = lead + int(ltc.size());
        std::vector<float> stereo(static_cast<size_t>(frames) * 2, 0.0f);
        for (int f = 0; f < frames; ++f) {
            if (music)
                stereo[size_t(2 * f)] = 0.8f * float(std::sin(0.05 * f) * std::sin(0.0003 * f));
            if (f >= lead)
                stereo[size_t(2 * f + 1)] = gain * ltc[size_t(f - lead)];
        }
        const QString wav = dir.filePath("ltc.wav");
        {
            // The block ends the writer's life before a reader opens the same file.
            WaveOutput out(QFile::encodeName(wav).constData(), Settings(rate, 2, 0, short(bits)));
            // Counts single floats over both channels, not frames.
            QCOMPARE(out.write(stereo.data(), int(stereo.size())), int(stereo.size()));
            QVERIFY(out.close());
        }

        GeneralFileInput input;
        QVERIFY(input.openFile(QFile::encodeName(wav).constData(), false));
        // Channels count from zero, so 1 is the right one.
        QCOMPARE(input.timecodeChannel(), 1);
        QVERIFY(input.hasTimecode());

        // libltc decodes the very channel we stored.
        std::vector<float> channel(static_cast<size_t>(frames));
        input.seekFrame(0);
        QCOMPARE(input.readChannel(channel.data(), frames, 1), frames);
        const QString stored = dir.filePath("stored.f32");
        writeFloats(stored, channel);
        QByteArray output;
        QCOMPARE(BcTest::checkTool(helper(), {"decode", QString::number(rate), QString::number(fps), stored}, &output),
                 QString());
        const QList<QByteArray> lines = output.trimmed().split('\n');
        // Without this bound a helper that printed next to nothing would leave the loop below with
        // hardly anything to check.
        QVERIFY(lines.size() > 100);

        // Our frames by timecode, each with its user bits as libltc packs them.
        WaveInput reader;
        QVERIFY(reader.openFile(QFile::encodeName(wav).constData(), false));
        const LTCDecoder decoder(&reader);
        QHash<QString, quint32> userBits;
        for (const LTCData& data : decoder.frameList()) {
            // Drop frame text uses semicolons; the keys use colons throughout, as the lookup by
            // libltc's text needs.
            QString text = data.timecodeText(float(fps), false);
            // Byte 0 ends up lowest: bytes 1, 2, 3, 4 give 0x04030201.
            userBits.insert(text.replace(';', ':'), quint32(data.userByte(0)) | quint32(data.userByte(1)) << 8
                                                        | quint32(data.userByte(2)) << 16
                                                        | quint32(data.userByte(3)) << 24);
        }
        QVERIFY(decoder.frameList().size() >= lines.size());

        // Every libltc frame is ours too, the first one and those after a
        // gap included, with its user bits, at the audio position where
        // its word ends: one word after libltc's start, within a bit
        // (libltc's own end waits for the next edge, which silence delays),
        // and a position inside a word gives that word's timecode.
        const qint64 bit = qint64(rate / (80 * fps)) + 1;
        const qint64 word = qint64(rate / fps);
        int matched = 0;
        for (const QByteArray& line : lines) {
            const QList<QByteArray> parts = line.split(' ');
            const QString timecode = QString::fromLatin1(parts.at(0));
            const qint64 end = parts.at(1).toLongLong() + word;
            const qint64 found = input.frameOfTimecode(timecode);
            QVERIFY2(found >= 0, qPrintable("libltc found " + timecode + ", we did not"));
            QVERIFY2(std::abs(found - end) <= bit,
                     qPrintable(QString("%1 ends at %2, libltc %3").arg(timecode).arg(found).arg(end)));
            // Padded to the eight hex digits the helper prints, so 0x65 compares as "00000065".
            QCOMPARE(QString::number(userBits.value(timecode), 16).rightJustified(8, '0'),
                     QString::fromLatin1(parts.at(3)));
            if (matched > 0) { // before the first word's end nothing is known
                // Ten samples before its end is well inside a word, which lasts at least 1600
                // samples here.
                QString text = input.timecodeTextAt(found - 10, false);
                text.replace(';', ':');
                QCOMPARE(text, timecode);
            }
            ++matched;
        }
        QCOMPARE(matched, lines.size());
        QVERIFY(input.timecodeFrameRate() >= 24.0f);
        // The exact comparison works because the row holds the same literal. The loop above turned
        // semicolons into colons, so the drop frame mark is checked here.
        if (fps == 29.97)
            QVERIFY(
                input.timecodeTextAt(input.frameOfTimecode(QString::fromLatin1(lines.at(5).split(' ').at(0))), false)
                    .contains(';'));
    }

    void withoutTimecode()
    {
        const QString wav = dir.filePath("plain.wav");
        {
            WaveOutput out(QFile::encodeName(wav).constData(), Settings(48000, 2, 0, 16));
            std::vector<float> samples(48000 * 2);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = 0.5f * float(std::sin(0.01 * double(i)));
            out.write(samples.data(), int(samples.size()));
            out.close();
        }
        GeneralFileInput input;
        QVERIFY(input.openFile(QFile::encodeName(wav).constData(), false));
        QVERIFY(!input.timecodeAt(100).isValid()); // asks, creates no decoder
        QVERIFY(!input.hasTimecode());
        // Without timecode, channel and position are -1 and the rate is 0, so test the rate before
        // dividing by it.
        QCOMPARE(input.timecodeChannel(), -1);
        QCOMPARE(input.timecodeCheck(-1), -1);
        QCOMPARE(input.frameOfTimecode("00:00:01"), qint64(-1));
        QCOMPARE(input.timecodeFrameRate(), 0.0f);
    }

    void lookupsAndCache()
    {
        const QString wav = dir.filePath("tiny.wav");
        {
            WaveOutput out(QFile::encodeName(wav).constData(), Settings(48000, 1, 0, 16));
            std::vector<float> samples(1000, 0.0f);
            out.write(samples.data(), 1000);
            out.close();
        }
        GeneralFileInput input;
        QVERIFY(input.openFile(QFile::encodeName(wav).constData(), false));
        // The recording is 1000 silent samples, so the entries checked below come from the cache.
        // Their positions reach 4800, and load accepts them although the audio ends earlier.
        LTCDecoder decoder(&input);
        const QString cache = dir.filePath("frames.ltcc");
        QFile file(cache);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The explicit lengths keep the zero bytes, at which a plain C string would end. The count
        // of 3 follows the four letters, then come entries of 13 bytes each.
        QByteArray bytes("LTCC\x03\0\0\0", 8);
        for (int i = 0; i < 3; ++i) {
            const int audio = 1600 * (i + 1);
            bytes += QByteArray("\x01", 1);
            bytes += QByteArray(reinterpret_cast<const char*>(&audio), 4);
            bytes += QByteArray("\x01\x02\x03", 3) + char(i) + QByteArray("\0\0\0\0\0", 5);
        }
        file.write(bytes);
        file.close();
        QVERIFY(decoder.load(QFile::encodeName(cache).constData()));
        // An entry is stored under its word's end, so 1600 already belongs to the word ending at
        // 3200. The last end, 4800, still gives its own word; before the first end and after the
        // last there is nothing.
        QCOMPARE(decoder.getLTC(1600).audioFrame(), qint64(3200));
        QCOMPARE(decoder.getLTC(2000).audioFrame(), qint64(3200));
        QCOMPARE(decoder.getLTC(4800).audioFrame(), qint64(4800));
        QVERIFY(!decoder.getLTC(1599).isValid());
        QVERIFY(!decoder.getLTC(4801).isValid());
        QCOMPARE(decoder.findAudioFrame(1, 2, 3, 1), qint64(3200));
        // The frame numbers run from 0 to 2, hence 3. The spacing of 1600 samples at 48000 would
        // have meant 30.
        QCOMPARE(decoder.frameRate(), 3.0f);
        QVERIFY(decoder.save(QFile::encodeName(dir.filePath("again.ltcc")).constData()));
        QCOMPARE(decoder.frameList().size(), 3);

        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The letters at the start are case-sensitive.
        file.write("ltcc\0\0\0\0", 8);
        file.close();
        QVERIFY(!decoder.load(QFile::encodeName(cache).constData()));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Announces 65535 entries, but 20 bytes hold one of 13 and an incomplete second. Load
        // still succeeds with the whole entry, and the three loaded earlier are gone.
        file.write(QByteArray("LTCC\xff\xff\x00\x00", 8) + QByteArray(20, '\0')); // announces more than it holds
        file.close();
        QVERIFY(decoder.load(QFile::encodeName(cache).constData()));
        QCOMPARE(decoder.frameList().size(), 1);
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class.
BC_TEST_CORE_MAIN(TestLtcDecoder)
#include "tst_ltcdecoder.moc"
