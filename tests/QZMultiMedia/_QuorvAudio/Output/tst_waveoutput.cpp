/*
 * Checks the WAVE files that WaveOutput produces, byte by byte and through independent readers
 * such as ffprobe, sox and sndfile-info. The helpers generate interleaved float samples, and
 * writeFile() takes them through open, write and close and returns the first error as text. The
 * result is then read back with readAll(), u16() and u32(), or passed to an outside program
 * through BcTest::checkTool(), whose returned text is empty on success. Tests of in-memory state,
 * limits and write errors use /dev/null, /dev/full or a pipe instead of a regular file. A slot
 * whose name ends in _data supplies the rows for the slot of the same name without that ending.
 */
#include "QZMultiMedia/_QuorvAudio/Common/GeneralFileInput.h"
#include "QZMultiMedia/_QuorvAudio/Common/ProductionParameters.h"
#include "QZMultiMedia/_QuorvAudio/Output/WaveOutput.h"

#include "ExternalTool.h"
#include "Pipes.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <deque>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace QZMultiMedia;
using ZTools::Handle;

namespace {

// A file that cannot be opened gives an empty array here, not an error, so it shows up as a
// mismatch in the caller's comparisons.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Assembles a little-endian value from single bytes, so the result depends neither on the host's
// byte order nor on the alignment of the offset. The bytes are taken as unsigned, since a negative
// char would smear sign bits over the higher bytes. Nothing checks the offset: four bytes must
// exist from there on.
quint32 u32(const QByteArray& b, int at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// The 16-bit counterpart of u32(): bytes 0x80 0xBB give 0xBB80, which is 48000. Two bytes must
// exist at the offset.
quint16 u16(const QByteArray& b, int at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// WaveOutput and GeneralFileInput take the path as a char pointer in the file system's encoding.
// The array returned here is a temporary, so constData() of it is valid just until the end of the
// full expression that makes the call.
QByteArray path8(const QString& path)
{
    return QFile::encodeName(path);
}

// A deterministic test signal: a sine per channel, distinct frequencies.
std::vector<float> tone(int frames, int channels, float amplitude = 0.8f)
{
    // The samples are interleaved: frame f of channel c is at f * channels + c. Channel 0 first
    // reaches its full amplitude near frame 157, because 0.01 * 157 is about pi/2. That lies
    // inside the first block of 256 frames, which the peak check at the end of readByTools()
    // relies on.
    std::vector<float> samples(size_t(frames) * size_t(channels));
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[size_t(f * channels + c)] = amplitude * float(std::sin(0.01 * (c + 1) * f));
    return samples;
}

// Samples that every bit depth stores exactly: multiples of 2^-(bits-1).
std::vector<float> exactSamples(int count, int bits)
{
    std::vector<float> samples(static_cast<size_t>(count));
    // For 16 bits the step is 1/32768 and the values run from -32767 to 32767. The code -32768 is
    // left out: widths() shows for 24 bits that -1.0 is stored one step above the lowest code, so
    // it would not come back unchanged. At 24 bits the magnitudes still fit the 24-bit significand
    // of a float.
    const double step = 1.0 / double(1 << (bits - 1));
    const int top = (1 << (bits - 1)) - 1;
    for (int i = 0; i < count; ++i) {
        // Multiplying by a prime spreads neighbouring samples over the whole range. With 16 bits
        // the modulus is 65535, so i = 0 gives -32767 and i = 1 gives 7919 - 32767 = -24848. As
        // 7919 shares no factor with 65535, no value repeats within the first 65535 samples.
        const int v = int((long long)(i * 7919LL % (2LL * top + 1)) - top);
        samples[size_t(i)] = float(v * step);
    }
    return samples;
}

// Returns an empty string on success, otherwise the output's error text from the first step that
// failed. The broadcast info handed over is a null handle; the flag bext alone asks for that
// chunk.
QString writeFile(const QString& path, const Settings& settings, const std::vector<float>& samples,
                  const QString& comment = QString(), bool bext = false)
{
    WaveOutput out(path8(path).constData(), settings, comment, Handle<EBUInfo>(), bext);
    if (!out.isOpen())
        return out.errorString();
    // The count passed in and the count returned are single samples over all channels, not frames.
    // A short count is treated as a failure too.
    if (out.write(samples.data(), int(samples.size())) != int(samples.size()))
        return out.errorString();
    // Closing is an explicit step because the sizes in the header are filled in at that point and
    // a failure there has to reach the caller.
    if (!out.close())
        return out.errorString();
    return QString();
}

// A failing tool is just logged. If its output is no JSON, the result is an empty object, whose
// lookups give empty strings and zeros, so the caller's own comparisons report the failure.
QJsonObject ffprobe(const QString& path)
{
    QByteArray output;
    const QString error = BcTest::checkTool(
        "ffprobe",
        {"-v", "error", "-show_entries",
         "stream=sample_rate,channels,bits_per_sample,codec_name:format=duration:format_tags", "-of", "json", path},
        &output);
    if (!error.isEmpty())
        qWarning() << error;
    return QJsonDocument::fromJson(output).object();
}

} // namespace

class TestWaveOutput : public QObject
{
    Q_OBJECT
private:
    // Shared by the tests of this class and deleted with its contents at the end. The rows of one
    // test may reuse a file name, in which case each row overwrites the file of the row before.
    QTemporaryDir dir;

private slots:
    // Qt Test runs this slot once before the others, and a failure here stops the test functions
    // from running, so they may rely on a usable folder.
    void initTestCase()
    {
        QCoreApplication::setApplicationName("BassClefora");
        QCoreApplication::setApplicationVersion("1.8.2");
        QVERIFY(dir.isValid());
    }

    // The header of 16-bit stereo, byte for byte, and the sizes at close.
    void plainHeader()
    {
        const QString path = dir.filePath("plain.wav");
        QVERIFY2(writeFile(path, Settings(48000, 2, 0, 16), tone(1000, 2)).isEmpty(), "write");
        const QByteArray b = readAll(path);
        QCOMPARE(b.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out the eight bytes of the tag and of the size field itself. It
        // covers the levl chunk behind the samples as well, so it is right only if it is patched
        // after that chunk is written.
        QCOMPARE(u32(b, 4), quint32(b.size() - 8));
        QCOMPARE(b.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(u32(b, 16), quint32(16));
        // Format tag 1 is plain PCM. The fields after it follow from each other: 2 channels of 2
        // bytes make a frame of 4 bytes, and 48000 such frames make 192000 bytes per second.
        QCOMPARE(u16(b, 20), quint16(1));
        QCOMPARE(u16(b, 22), quint16(2));
        QCOMPARE(u32(b, 24), quint32(48000));
        QCOMPARE(u32(b, 28), quint32(192000));
        QCOMPARE(u16(b, 32), quint16(4));
        QCOMPARE(u16(b, 34), quint16(16));
        QCOMPARE(b.mid(36, 4), QByteArray("data"));
        // 1000 frames of 4 bytes each.
        QCOMPARE(u32(b, 40), quint32(4000));
        QCOMPARE(b.mid(44 + 4000, 4), QByteArray("levl"));
        // Four blocks of 256 frames, the last one short: 4 pairs, 2 channels.
        QCOMPARE(u32(b, 48 + 4000), quint32(120 + 4 * 2 * 2 * 2));
        // Adds up to 4204 bytes: 44 of header, 4000 of samples, 8 for the levl tag and size, 120
        // of fixed levl fields and 32 of peaks. An unexpected extra chunk would show up here.
        QCOMPARE(b.size(), 44 + 4000 + 8 + 120 + 32);
    }

    void commentChunk_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QByteArray>("expected");
        // The ICMT size counts the text and its closing NUL: 4 for "abc". The LIST size is 16: 4
        // for INFO, 8 for the ICMT tag and size, and 4 for the text. The explicit array lengths
        // are needed because the literals contain NULs.
        QTest::newRow("3 bytes") << "abc" << QByteArray("LIST\x10\0\0\0INFOICMT\x04\0\0\0abc\0", 24);
        // Text and NUL make 5 bytes, so a pad byte follows. The ICMT size leaves the pad out, the
        // enclosing LIST size counts it: 4 + 8 + 5 + 1 = 18, or 0x12.
        QTest::newRow("4 bytes, padded") << "abcd" << QByteArray("LIST\x12\0\0\0INFOICMT\x05\0\0\0abcd\0\0", 26);
        // Sizes count encoded bytes, not characters: five letters take six bytes in UTF-8, plus
        // the NUL.
        QTest::newRow("UTF-8") << "Bässe" << QByteArray("LIST\x14\0\0\0INFOICMT\x07\0\0\0B\xc3\xa4sse\0\0", 28);
    }

    void commentChunk()
    {
        QFETCH(QString, comment);
        QFETCH(QByteArray, expected);
        const QString path = dir.filePath("comment.wav");
        QVERIFY(writeFile(path, Settings(8000, 1, 0, 16), tone(10, 1), comment).isEmpty());
        const QByteArray b = readAll(path);
        // The comment stands directly behind the 12 bytes of RIFF, size and WAVE and so moves the
        // fmt chunk back. The fixed offsets that other tests use, such as 44 for the samples, hold
        // just for files without a comment.
        QCOMPARE(b.mid(12, expected.size()), expected);
        QCOMPARE(b.mid(12 + expected.size(), 4), QByteArray("fmt "));
        QCOMPARE(u32(b, 4), quint32(b.size() - 8));
    }

    void oddDataIsPadded()
    {
        const QString path = dir.filePath("odd.wav");
        QVERIFY(writeFile(path, Settings(8000, 1, 0, 8), tone(999, 1)).isEmpty());
        const QByteArray b = readAll(path);
        // The data size stays at the true 999 bytes, while the next chunk starts at the even
        // offset one byte further. A reader would lose every later chunk if the pad were missing,
        // or take the pad for a sample if it were counted.
        QCOMPARE(u32(b, 40), quint32(999));
        QCOMPARE(b.at(44 + 999), '\0');
        QCOMPARE(b.mid(44 + 1000, 4), QByteArray("levl"));
        QCOMPARE(u32(b, 4), quint32(b.size() - 8));
    }

    void widths()
    {
        const QString path = dir.filePath("w24.wav");
        {
            WaveOutput out(path8(path).constData(), Settings(48000, 1, 0, 24));
            QCOMPARE(out.settings()->format(), short(2048));
            const float extremes[2] = {1.0f, -1.0f};
            QCOMPARE(out.write(extremes, 2), 2);
            QVERIFY(out.close());
        }
        // Little-endian 0x7FFFFF and 0x800001, that is 8388607 and -8388607: full scale is
        // symmetric, and the lowest code, -8388608, is not what -1.0 turns into.
        QCOMPARE(readAll(path).mid(44, 6), QByteArray("\xff\xff\x7f\x01\x00\x80", 6));
        QCOMPARE(WaveOutput("/dev/null", Settings(48000, 1, 0, 32)).settings()->format(), short(16));
        QCOMPARE(WaveOutput("/dev/null", Settings(48000, 1, 0, 8)).settings()->format(), short(8));
    }

    void blockPeaks()
    {
        {
            WaveOutput out("/dev/null", Settings(48000, 2, 0, 16));
            QVERIFY(out.close());
            // One empty block per channel: the levels of (0, 0) twice.
            QCOMPARE(out.peakLevels(), (std::deque<quint16>{0, 0, 0, 0}));
        }
        WaveOutput out("/dev/null", Settings(48000, 1, 0, 16));
        const std::vector<float> half(300, 0.5f);
        out.write(half.data(), 300);
        // The 300 samples fill one block of 256, whose pair is available at once: 0.5 * 65535 =
        // 32767.5, cut to 32767, and 0 for the minimum. The other 44 samples stay pending until
        // close() adds them as a short block.
        QCOMPARE(out.peakLevels(), (std::deque<quint16>{32767, 0}));
        QVERIFY(out.close());
        QCOMPARE(out.peakLevels(), (std::deque<quint16>{32767, 0, 32767, 0}));

        // The peak of peaks: the first frame of the loudest sample; within
        // one write the channels are scanned one after the other.
        WaveOutput two("/dev/null", Settings(48000, 2, 0, 16));
        std::vector<float> samples(4000, 0.1f);
        samples[2 * 700 + 1] = -0.9f;
        samples[2 * 900] = 0.9f;
        samples[2 * 1100 + 1] = 0.97f;
        samples[2 * 1200] = 0.97f;
        // 1600 samples are 800 frames, so of the four marked samples this write holds just the one
        // at frame 700.
        two.write(samples.data(), 1600);
        QCOMPARE(two.envelope()->posPeakOfPeaks(), 700);
        two.write(samples.data() + 1600, 2400);
        // The 0.9 at frame 900 merely equals the peak so far and does not replace it. Channel 0 is
        // scanned first and sets 0.97 at frame 1200; the equal 0.97 of channel 1 at frame 1100
        // comes too late, although its frame is earlier.
        QCOMPARE(two.envelope()->posPeakOfPeaks(), 1200);
        QVERIFY(two.close());
    }

    // The levl chunk holds, for every block of 256 frames and channel, the
    // magnitudes of the block's maximum and minimum (both starting at 0), and
    // the first frame of the loudest sample, as the plain frame-by-frame rule
    // gives them: read by the independent reader, for channel counts on both
    // of the writer's scanning paths, writes of uneven sizes, both formats.
    void envelopeFollowsBlockPeaks_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("format");
        QTest::newRow("mono, 16-bit values") << 1 << 2;
        QTest::newRow("stereo, 16-bit values") << 2 << 2;
        QTest::newRow("stereo, 8-bit values") << 2 << 1;
        QTest::newRow("3 channels, 16-bit values") << 3 << 2;
        QTest::newRow("6 channels, 8-bit values") << 6 << 1;
        QTest::newRow("8 channels, 16-bit values") << 8 << 2;
    }

    void envelopeFollowsBlockPeaks()
    {
        QFETCH(int, channels);
        QFETCH(int, format);
        // Seven full blocks and a short one, 1892 frames in all.
        const int frames = 256 * 7 + 100;
        std::vector<float> samples = tone(frames, channels, 0.9f);
        // The stride of 97 shares no factor with the channel counts used, so the flipped samples
        // fall on varying channels and positions. At most they reach 0.99, still below full scale.
        for (size_t i = 0; i < samples.size(); i += 97)
            samples[i] *= -1.1f;
        // A NaN loses every comparison, so it must change neither the block's levels nor the
        // overall peak.
        samples[size_t(300 * channels)] = std::numeric_limits<float>::quiet_NaN();
        // Above full scale, twice as loud in one write: the last channel's
        // frame 1500 is scanned after the first channel's frame 1600.
        samples[size_t(1500 * channels + channels - 1)] = 1.5f;
        samples[size_t(1600 * channels)] = -1.5f;

        const QString path = dir.filePath(QString("envelope%1-%2.wav").arg(channels).arg(format));
        // After these writes 1, 256, 512, 812, 1812 and 1892 frames are done. They end inside a
        // block, exactly on a boundary, cover one block, and span several. The fifth write holds
        // both frame 1500 and frame 1600, which the test of the scanning order depends on.
        const int writes[] = {1, 255, 256, 300, 1000, frames - 1812};
        std::vector<int> expected;
        float peak = 0.0f;
        int peakAt = 0;
        {
            WaveOutput out(path8(path).constData(), Settings(48000, short(channels), 0, 16));
            QVERIFY(out.setLevlFormat(format));
            int done = 0;
            for (int n : writes) {
                QCOMPARE(out.write(samples.data() + size_t(done) * size_t(channels), n * channels), n * channels);
                // Sample by sample, channel after channel within a write.
                for (int c = 0; c < channels; ++c)
                    for (int f = done; f < done + n; ++f) {
                        const float m = std::fabs(samples[size_t(f * channels + c)]);
                        // Strictly greater, so the first of several equal peaks keeps its
                        // position.
                        if (m > peak) {
                            peak = m;
                            peakAt = f;
                        }
                    }
                done += n;
            }
            QVERIFY(out.close());
        }
        const float full = format == 2 ? 65535.0f : 255.0f;
        // Fractions are cut off, not rounded, and anything from 1.0 upward is held at full scale:
        // 1.5 gives 65535 with 16-bit values and 255 with 8-bit ones.
        auto level = [full](float v) {
            const float m = std::fabs(v);
            return int(m < 1.0f ? m * full : full);
        };
        for (int start = 0; start < frames; start += 256)
            for (int c = 0; c < channels; ++c) {
                float high = 0.0f, low = 0.0f;
                for (int f = start; f < std::min(start + 256, frames); ++f) {
                    const float v = samples[size_t(f * channels + c)];
                    high = v > high ? v : high;
                    low = v < low ? v : low;
                }
                // The order matters for the final comparison: block by block, within a block
                // channel by channel, and for each channel the maximum before the minimum.
                expected.push_back(level(high));
                expected.push_back(level(low));
            }

        QByteArray output;
        QCOMPARE(BcTest::checkTool(
                     "python3",
                     {BcTest::sourceDirectory() + "/tests/QZMultiMedia/_QuorvAudio/tools/levl_reader.py", path},
                     &output),
                 QString());
        const QJsonObject levl = QJsonDocument::fromJson(output).object();
        QCOMPARE(levl["format"].toInt(), format);
        QCOMPARE(levl["peakChannels"].toInt(), channels);
        QCOMPARE(levl["numPeakFrames"].toInt(), (frames + 255) / 256);
        QCOMPARE(levl["posPeakOfPeaks"].toInt(), peakAt);
        // Guards the expectation itself. In mono both loud samples are in one channel, so the
        // earlier one wins; with more channels the first channel's frame 1600 is met first.
        QCOMPARE(peakAt, channels == 1 ? 1500 : 1600);
        std::vector<int> stored;
        for (const QJsonValue& value : levl["peaks"].toArray())
            stored.push_back(value.toInt());
        QCOMPARE(stored, expected);
    }

    void timecodes()
    {
        WaveOutput out("/dev/null", Settings(48000, 2, 0, 16));
        const std::vector<float> silence(48000, 0.0f);
        out.write(silence.data(), 48000);
        QCOMPARE(out.fileInfo().dataSize(), qint64(96000));
        // 48000 samples in stereo are 24000 frames, half a second, shown as 15 frames at 30 per
        // second.
        QCOMPARE(out.durationTimecode(), QString("00:00:00:15"));
        // The position is given in sample frames and not limited to what was written: 61 seconds
        // are asked for after half a second of sound.
        QCOMPARE(out.positionTimecode(48000 * 61), QString("00:01:01:00"));
        QCOMPARE(out.startTimecode(), QString("00:00:00:00"));
        QVERIFY(out.close());

        // The start is a count of samples since midnight, here one hour at 48000 per second.
        Handle<EBUInfo> bext(new EBUInfo(48000 * 3600, 0, 25.0f));
        WaveOutput withBext("/dev/null", Settings(48000, 2, 0, 16), QString(), bext);
        QCOMPARE(withBext.startTimecode(), QString("01:00:00:00"));
    }

    void refusedSettings_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::newRow("no channels") << 48000 << 0 << 16;
        QTest::newRow("negative channels") << 48000 << -2 << 16;
        QTest::newRow("no bits") << 48000 << 2 << 0;
        QTest::newRow("4 bits") << 48000 << 2 << 4;
        QTest::newRow("12 bits") << 48000 << 2 << 12;
        QTest::newRow("no rate") << 0 << 2 << 16;
        // 2000000000 * 8 channels * 4 bytes is 64000000000 bytes per second, far past the
        // 4294967295 that the header field can hold.
        QTest::newRow("byte rate past 32 bits") << 2000000000 << 8 << 32;
    }

    void refusedSettings()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, bits);
        const QString path = dir.filePath("refused.wav");
        // The rows share one path, so a file left there would spoil the check that a refused
        // output creates none.
        QFile::remove(path);
        WaveOutput out(path8(path).constData(), Settings(rate, short(channels), 0, short(bits)));
        QVERIFY(!out.isOpen());
        QVERIFY(!out.errorString().isEmpty());
        QVERIFY(!QFile::exists(path));
        const float x = 0.5f;
        QCOMPARE(out.write(&x, 1), -1);
        QVERIFY(!out.close());
        // Must also hold for the row with rate 0, where a duration worked out from the rate would
        // divide by zero.
        QCOMPARE(out.durationTimecode(), QString("00:00:00:00"));
    }

    void levlFormat()
    {
        const QString path = dir.filePath("levl8.wav");
        {
            WaveOutput out(path8(path).constData(), Settings(48000, 1, 0, 16));
            QVERIFY(!out.setLevlFormat(3));
            QVERIFY(!out.setLevlFormat(0));
            // The refused values leave the setting at its default, 2.
            QCOMPARE(out.levlFormat(), 2);
            QVERIFY(out.setLevlFormat(1));
            const std::vector<float> samples = tone(600, 1);
            out.write(samples.data(), 600);
            QVERIFY(out.close());
        }
        QByteArray output;
        QCOMPARE(BcTest::checkTool(
                     "python3",
                     {BcTest::sourceDirectory() + "/tests/QZMultiMedia/_QuorvAudio/tools/levl_reader.py", path},
                     &output),
                 QString());
        const QJsonObject levl = QJsonDocument::fromJson(output).object();
        QCOMPARE(levl["format"].toInt(), 1);
        // 600 frames make blocks of 256, 256 and 88. In mono each has two values, hence the six
        // peaks checked next.
        QCOMPARE(levl["numPeakFrames"].toInt(), 3);
        QCOMPARE(levl["peaks"].toArray().size(), 6);
    }

    // The file and the system's reason, also from the calls after the
    // failed open.
    void unwritablePlaces_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no folder") << "missing/x.wav"
                                   << "No such file or directory";
        QTest::newRow("a folder") << "folder"
                                  << "Is a directory";
        QTest::newRow("a pipe nobody reads") << "pipe"
                                             << "No program is reading from this pipe";
        QTest::newRow("a folder that may not be written") << "locked/x.wav"
                                                          << "Permission denied";
    }

    void unwritablePlaces()
    {
        QFETCH(QString, place);
        QFETCH(QString, reason);
        // Permission bits do not stop root, so the expected refusal would not happen.
        if (place.startsWith("locked") && ::geteuid() == 0)
            QSKIP("root may write into any folder");
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("folder"));
        QVERIFY(QDir(folder.path()).mkdir("locked"));
        // Read and enter, but no write: the folder can be looked into, while creating x.wav in it
        // fails.
        QVERIFY(QFile::setPermissions(folder.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(::mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600) == 0);
        const QString path = folder.filePath(place);
        WaveOutput out(QFile::encodeName(path).constData(), Settings(48000, 2, 0, 16));
        QVERIFY(!out.isOpen());
        const QString expected = "WaveOutput: Cannot save " + path + ": " + reason;
        QCOMPARE(out.errorString(), expected);
        const std::vector<float> samples = tone(100, 2);
        QCOMPARE(out.write(samples.data(), 200), -1);
        // The later calls must keep the first message, since a caller may ask for the reason only
        // after writing or closing has failed.
        QCOMPARE(out.errorString(), expected);
        QVERIFY(!out.close());
        QCOMPARE(out.errorString(), expected);
    }

    // A full disk: small writes fail when the buffer goes out at close,
    // large ones at once.
    void fullDisk()
    {
        {
            WaveOutput out("/dev/full", Settings(48000, 2, 0, 16));
            QVERIFY(out.isOpen());
            const std::vector<float> samples = tone(100, 2);
            // The 400 bytes fit the buffer, so the result of this call proves nothing and goes
            // unchecked. The device refuses them when close() flushes.
            out.write(samples.data(), 200);
            QVERIFY(!out.close());
            QVERIFY(!out.errorString().isEmpty());
        }
        WaveOutput out("/dev/full", Settings(48000, 2, 0, 16));
        // 400000 samples are 800000 bytes, more than the buffer takes, so the error reaches
        // write() itself.
        const std::vector<float> samples = tone(200000, 2);
        QCOMPARE(out.write(samples.data(), 400000), -1);
        QVERIFY(out.errorString().contains("error writing"));
        QVERIFY(!out.close());
    }

    // Sizes cannot be patched into a stream that cannot seek.
    void failedSeek()
    {
        const QString fifo = dir.filePath("pipe.wav");
        QVERIFY(::mkfifo(path8(fifo).constData(), 0600) == 0);
        // The pipe has its reader before the output opens it: a pipe
        // nobody reads is refused at once.
        BcTest::PipeReader reader(fifo);
        QVERIFY(reader.isOpen());
        {
            WaveOutput out(path8(fifo).constData(), Settings(48000, 2, 0, 16));
            QVERIFY(out.isOpen());
            const std::vector<float> samples = tone(100, 2);
            // Writing forward works on a pipe. What fails is the way back to the header at
            // close(), when the sizes are to be filled in.
            QCOMPARE(out.write(samples.data(), 200), 200);
            QVERIFY(!out.close());
            QVERIFY2(out.errorString().contains("patching"), qPrintable(out.errorString()));
        }
        QVERIFY(reader.take().startsWith("RIFF"));
    }

    // Data that would take the RIFF size past 32 bits is refused before it
    // is written; what was written stays a valid file.
    void fourGigabyteLimit()
    {
        WaveOutput out("/dev/null", Settings(48000, 2, 0, 16));
        Handle<RawBuffer> block(new RawBuffer(64 << 20));
        std::memset(block->data(), 0, size_t(block->size()));
        int written = 0;
        // Ends at the first refusal. The one zeroed block is written again and again, so the test
        // needs 64 MiB of memory and, on /dev/null, no disk space.
        while (out.writeRaw(block, block->size()))
            ++written;
        // 64 blocks of 64 MiB are exactly 4 GiB, and the header comes on top, so the 64th block is
        // the one refused.
        QCOMPARE(written, 63);
        QVERIFY(out.errorString().contains("4 GiB"));
        // One factor is widened first, because 63 * 67108864 = 4227858432 does not fit an int.
        QCOMPARE(out.fileInfo().dataSize(), qint64(63) * (64 << 20));
        const float x = 0.0f;
        // A refusal is not final: a write that still fits goes through and the file can be closed
        // properly.
        QCOMPARE(out.write(&x, 1), 1);
        QVERIFY(out.close());
    }

    // Written files as the tools people use see them.
    // ffmpeg ends a coding history with a NUL (its padding): read back and
    // written again with one more line, the whole history shows in ffprobe.
    void codingHistoryFromFfmpegGrows_data()
    {
        QTest::addColumn<QString>("history");
        // The histories of this row and the next have 34 and 35 characters, so both an even and an
        // odd length are covered.
        QTest::newRow("one line") << "A=PCM,F=48000,W=16,M=mono,T=ffmpeg";
        QTest::newRow("odd with its NUL") << "A=PCM,F=48000,W=16,M=mono,T=ffmpeg1";
        QTest::newRow("two lines") << "A=ANALOGUE,M=mono,T=Studer A816\r\nA=PCM,F=48000,W=16,M=mono,T=ffmpeg\r\n";
    }

    void codingHistoryFromFfmpegGrows()
    {
        QFETCH(QString, history);
        const QString source = dir.filePath("ffmpeg-bext.wav");
        QCOMPARE(
            BcTest::checkTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=0.1",
                                         "-ar", "48000", "-ac", "1", "-c:a", "pcm_s16le", "-write_bext", "1",
                                         "-metadata", "coding_history=" + history, source}),
            QString());
        // Makes sure the source really has the NUL behind its history; without it the rest of the
        // test would prove nothing.
        QVERIFY(readAll(source).contains(history.toLatin1() + '\0'));
        GeneralFileInput input;
        QVERIFY2(input.openFile(path8(source).constData(), false), qPrintable(input.errorString()));
        const Handle<EBUInfo> info = input.broadcastInfo();
        QVERIFY(!info.isNull());
        // The NUL must already be gone after reading.
        QCOMPARE(info->codingHistory(), history);

        info->addCodingHistory(48000, 16, 1);
        const QString copy = dir.filePath("copy-bext.wav");
        {
            WaveOutput out(path8(copy).constData(), Settings(48000, 1, 0, 16), QString(), info);
            const std::vector<float> samples = tone(4800, 1);
            QVERIFY(out.write(samples.data(), int(samples.size())) == int(samples.size()));
            QVERIFY(out.close());
        }
        // The new entry follows the old text directly. No line break is put between them, even
        // where the old history has none at its end, as in the first two rows.
        const QString whole = history + "A=PCM,F=48000,W=16,M=mono,T=\r\n";
        QCOMPARE(ffprobe(copy)["format"].toObject()["tags"].toObject()["coding_history"].toString(), whole);
        // A NUL left in the middle would end the text for readers that treat it as a C string, and
        // the added line would be lost to them.
        QVERIFY(!readAll(copy).contains(history.toLatin1() + '\0'));
        QByteArray output;
        QCOMPARE(BcTest::checkTool("sndfile-metadata-get", {"--bext-coding-hist", copy}, &output), QString());
        QVERIFY2(output.contains(whole.toLatin1()), output.constData());
    }

    void readByTools_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("bext");
        QTest::addColumn<QString>("comment");
        QTest::newRow("16-bit stereo 48 kHz, bext, comment") << 48000 << 2 << 16 << true << "Take 3 – Bässe";
        QTest::newRow("24-bit mono 192 kHz, bext") << 192000 << 1 << 24 << true << "";
        // Three channels of one byte and 4077 frames make 12231 bytes, so this row also has a
        // padded data chunk.
        QTest::newRow("8-bit, 3 channels, 8 kHz, bext, odd comment") << 8000 << 3 << 8 << true << "odd";
        QTest::newRow("32-bit stereo 44.1 kHz") << 44100 << 2 << 32 << false << "plain";
    }

    void readByTools()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(bool, bext);
        QFETCH(QString, comment);
        const QString path = dir.filePath(QString("tools %1.wav").arg(bits));
        // The extra 77 frames keep the length off a multiple of 256 for each rate listed: 48000
        // gives 24077 frames.
        const int frames = rate / 2 + 77; // half a second and a bit
        QVERIFY2(writeFile(path, Settings(rate, short(channels), 0, short(bits)), tone(frames, channels), comment, bext)
                     .isEmpty(),
                 "write");

        QByteArray output, errors;
        QCOMPARE(BcTest::checkTool("sndfile-info", {path}, &output, &errors), QString());
        // The tool can report trouble in its text and still succeed. The shortened "rror" matches
        // the word with a capital or a small letter.
        QVERIFY2(!output.contains("Warning") && !output.contains("rror") && !output.contains("Should be"),
                 output.constData());

        QCOMPARE(BcTest::checkTool("soxi", {"-r", path}, &output), QString());
        QCOMPARE(output.trimmed().toInt(), rate);
        QCOMPARE(BcTest::checkTool("soxi", {"-c", path}, &output), QString());
        QCOMPARE(output.trimmed().toInt(), channels);
        QCOMPARE(BcTest::checkTool("soxi", {"-b", path}, &output), QString());
        QCOMPARE(output.trimmed().toInt(), bits);
        QCOMPARE(BcTest::checkTool("soxi", {"-s", path}, &output), QString());
        QCOMPARE(output.trimmed().toInt(), frames);

        const QJsonObject probe = ffprobe(path);
        const QJsonObject stream = probe["streams"].toArray().at(0).toObject();
        // ffprobe gives the sample rate and the duration as JSON strings, but channels and bits as
        // numbers, hence the different conversions.
        QCOMPARE(stream["sample_rate"].toString().toInt(), rate);
        QCOMPARE(stream["channels"].toInt(), channels);
        QCOMPARE(stream["bits_per_sample"].toInt(), bits);
        QVERIFY(std::fabs(probe["format"].toObject()["duration"].toString().toDouble() - double(frames) / rate) < 1e-3);
        if (!comment.isEmpty())
            QCOMPARE(probe["format"].toObject()["tags"].toObject()["comment"].toString(), comment);

        QCOMPARE(BcTest::checkTool("mediainfo", {"--Inform=Audio;%SamplingRate% %Channels% %BitDepth%", path}, &output),
                 QString());
        QCOMPARE(QString::fromUtf8(output.trimmed()), QString("%1 %2 %3").arg(rate).arg(channels).arg(bits));

        if (bext) {
            QCOMPARE(
                BcTest::checkTool("sndfile-metadata-get", {"--bext-originator", "--bext-coding-hist", path}, &output),
                QString());
            QVERIFY2(output.contains("LUMETRA"), output.constData());
            QVERIFY2(output.contains(QString("A=PCM,F=%1,W=%2").arg(rate).arg(bits).toUtf8()), output.constData());
            QCOMPARE(BcTest::checkTool("exiftool", {"-s", "-Description", "-Originator", path}, &output), QString());
            QVERIFY2(output.contains("sSPEED=30.000-ND"), output.constData());
        }

        QCOMPARE(BcTest::checkTool(
                     "python3",
                     {BcTest::sourceDirectory() + "/tests/QZMultiMedia/_QuorvAudio/tools/levl_reader.py", path},
                     &output),
                 QString());
        const QJsonObject levl = QJsonDocument::fromJson(output).object();
        QCOMPARE(levl["peakChannels"].toInt(), channels);
        // Adding one block is correct because the frame count is no multiple of 256 in these rows:
        // 24077 / 256 is 94, plus the short block makes 95.
        QCOMPARE(levl["numPeakFrames"].toInt(), frames / 256 + 1);
        QCOMPARE(levl["blockSize"].toInt(), 256);
        // A 0.8 sine reaches 0.8 × 65535 in the first full blocks.
        QVERIFY(levl["peaks"].toArray().at(0).toInt() > 50000);
    }

    // Samples that the depth stores exactly come back exactly through sox.
    void samplesAgainstSox_data()
    {
        QTest::addColumn<int>("bits");
        QTest::newRow("16") << 16;
        QTest::newRow("24") << 24;
    }

    void samplesAgainstSox()
    {
        QFETCH(int, bits);
        const QString path = dir.filePath(QString("exact%1.wav").arg(bits));
        const QString raw = dir.filePath(QString("exact%1.f32").arg(bits));
        // 30011 stereo frames, given as a count of single samples.
        const std::vector<float> samples = exactSamples(2 * 30011, bits);
        QVERIFY(writeFile(path, Settings(44100, 2, 0, short(bits)), samples).isEmpty());
        QCOMPARE(BcTest::checkTool("sox", {path, "-t", "f32", raw}), QString());
        const QByteArray decoded = readAll(raw);
        // Comes before the comparison of the contents, which takes its length from the decoded
        // data and would otherwise accept a shortened file or read past the samples.
        QCOMPARE(decoded.size(), int(samples.size() * 4));
        QVERIFY(std::memcmp(decoded.constData(), samples.data(), size_t(decoded.size())) == 0);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
BC_TEST_CORE_MAIN(TestWaveOutput)
#include "tst_waveoutput.moc"
