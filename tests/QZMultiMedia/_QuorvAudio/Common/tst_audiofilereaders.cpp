/*
 * Checks how WAV, BWF and AIFF files are read by comparing the decoded samples, header values,
 * peaks and error messages with known ones. Test files come from three sources: the project's own
 * writer, command-line tools such as sox, and byte arrays put together or patched by hand. They
 * land in one temporary folder, and initTestCase first makes the 16-bit stereo source that many
 * later tests convert or patch. Each data-driven test builds its file, opens it with a fresh
 * reader, then checks either the contents or the reason for the refusal. For samples, sox or
 * libsndfile serves as the independent second opinion.
 */
#include "QZMultiMedia/_QuorvAudio/Common/AudioFileReaders.h"
#include "QZMultiMedia/_QuorvAudio/Common/GeneralFileInput.h"
#include "QZMultiMedia/_QuorvAudio/Output/WaveOutput.h"

#include "ExternalTool.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QZMultiMedia;
using ZTools::Handle;

namespace {

// A file that cannot be opened comes back as an empty array, so a missing file shows up in the
// caller's own comparison.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Truncates, so a shorter file leaves no tail of a longer one written before under the same name.
// The QFile closes as it goes out of scope, so the bytes are on disk before a reader opens the
// path.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// Overwrites four bytes in place, lowest byte first as RIFF wants it: 44100 is 0xAC44 and becomes
// 44 AC 00 00. The array must already reach to at + 3.
void putU32(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A canonical 44-byte PCM WAV header.
QByteArray waveHeader(quint32 rate, int channels, int bits, quint32 dataBytes)
{
    // The length 22 has to be given because the text contains zero bytes, at which a plain C
    // string would end. Another 22 zeros fill it up to 44, and the fields are then written at
    // their fixed offsets.
    QByteArray header("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0", 22);
    header += QByteArray(22, '\0');
    // The RIFF size leaves out its own first 8 bytes, so it is 44 - 8 = 36 plus the samples.
    putU32(header, 4, 36 + dataBytes);
    // Only the low byte of the channel count, the block size and the bit width is set; the high
    // bytes stay zero, so each of these values must be below 256.
    header[22] = char(channels);
    putU32(header, 24, rate);
    putU32(header, 28, rate * quint32(channels * bits / 8));
    header[32] = char(channels * bits / 8);
    header[34] = char(bits);
    header.replace(36, 4, "data");
    putU32(header, 40, dataBytes);
    return header;
}

// An AIFF's 80-bit extended number for a positive rate.
QByteArray extended(double value)
{
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent); // value = fraction × 2^exponent, fraction in [0.5, 1)
    // The number carries its leading one explicitly. A fraction of at least 0.5 sets the top bit
    // after scaling by 2^64, and one below 1 still fits into 64 bits. For 44100 the mantissa
    // begins with AC 44.
    const quint64 mantissa = quint64(std::ldexp(fraction, 64));
    QByteArray bytes;
    // The format counts its exponent for a mantissa between 1 and 2, while frexp gives one between
    // 0.5 and 1, hence the - 1. For 44100 frexp returns 16, so the result is 16383 + 15 = 16398,
    // or 0x400E. The sign bit stays clear.
    const int biased = 16383 + exponent - 1;
    bytes.append(char(biased >> 8)).append(char(biased & 0xFF));
    for (int i = 7; i >= 0; --i)
        bytes.append(char((mantissa >> (8 * i)) & 0xFF));
    return bytes;
}

// Interleaved sines with a peak of 0.6, so nothing clips. Channel c runs at c + 1 times the
// frequency of the first, which makes swapped or mixed channels show up as wrong samples.
std::vector<float> tone(int frames, int channels)
{
    std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[size_t(f * channels + c)] = 0.6f * float(std::sin(0.02 * (c + 1) * f));
    return samples;
}

// Every sample of a file through our reader and through sox.
QString compareWithSox(const QString& path, const QString& scratch)
{
    // An empty string means that both agree; otherwise the text names the first difference.
    // Callers compare the result with QString(), so the reason appears in the test's failure
    // message.
    GeneralFileInput input;
    if (!input.openFile(QFile::encodeName(path).constData(), true))
        return "open: " + input.errorString();
    const QString raw = scratch + "/sox.f32";
    // -D: no dither when 32-bit words become 24-bit floats.
    const QString error = BcTest::checkTool("sox", {"-D", path, "-t", "f32", raw});
    if (!error.isEmpty())
        return error;
    const QByteArray expected = readAll(raw);
    // The raw output has no header, so its size divided by 4 bytes per float is the number of
    // samples over all channels together. 20000 stereo frames give 40000, and samples() has to
    // count in the same way.
    const int count = expected.size() / 4;
    if (input.fileInfo()->samples() != count)
        return QString("%1 samples, sox has %2").arg(input.fileInfo()->samples()).arg(count);
    std::vector<float> ours(static_cast<size_t>(count) + 16);
    // Asks for 16 samples more than there are, with room for them in the buffer. A reader that
    // runs on into whatever follows the sample data returns too many and is caught here.
    const int got = input.read(ours.data(), count + 16);
    if (got != count)
        return QString("read %1 of %2").arg(got).arg(count);
    for (int i = 0; i < count; ++i) {
        float theirs;
        std::memcpy(&theirs, expected.constData() + 4 * i, 4);
        // Compared without tolerance: both sides turn the same integer words into floats, so a
        // single differing bit counts as an error.
        if (ours[size_t(i)] != theirs)
            return QString("sample %1: %2, sox %3")
                .arg(i)
                .arg(double(ours[size_t(i)]), 0, 'g', 10)
                .arg(double(theirs), 0, 'g', 10);
    }
    return QString();
}

} // namespace

// Qt Test runs initTestCase first, then the slots in order, each once per row of its _data
// function. The row functions therefore may already use source16. Tests share the folder and reuse
// file names across rows, so a test must write its file itself and not count on one left by
// another.
class TestAudioFileReaders : public QObject
{
    Q_OBJECT
private:
    // Deletes the folder with all files in it when the test object is destroyed.
    QTemporaryDir dir;
    // Path of a 44.1 kHz, 16-bit stereo WAV. Tests patch copies of its bytes at fixed offsets,
    // which relies on the fmt chunk starting at 12, the data chunk at 36 and the samples at 44.
    QString source16;

    // Writes a tone with the project's own writer and returns the path. Frames count per channel,
    // while write() gets the number of single values, so 20000 stereo frames are passed as 40000.
    // The file is closed before the path is returned, so a reader opens it finished.
    QString own(const QString& name, const Settings& settings, int frames, bool bext, const QString& comment = "")
    {
        const QString path = dir.filePath(name);
        WaveOutput out(QFile::encodeName(path).constData(), settings, comment, Handle<EBUInfo>(), bext);
        const std::vector<float> samples = tone(frames, settings.channels());
        out.write(samples.data(), int(samples.size()));
        out.close();
        return path;
    }

private slots:
    void initTestCase()
    {
        // When this fails, Qt Test runs none of the other tests, which would have no place for
        // their files.
        QVERIFY(dir.isValid());
        source16 = own("source16.wav", Settings(44100, 2, 0, 16), 20000, false);
    }

    // Files of the usual tools, sample for sample against sox.
    void toolFiles_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments"); // {in} and {out} replaced
        QTest::addColumn<QString>("suffix");
        QTest::newRow("sox 8-bit WAV 8 kHz") << "sox" << QStringList{"{in}", "-r", "8000", "-b", "8", "{out}"} << "wav";
        QTest::newRow("sox 16-bit WAV") << "sox" << QStringList{"{in}", "-b", "16", "{out}"} << "wav";
        // For more than 16 bits sox would write the extensible form of the WAV header, which the
        // reader refuses (see malformedFiles). The type wavpcm makes it write the plain PCM header
        // instead.
        QTest::newRow("sox 24-bit WAV 96 kHz")
            << "sox" << QStringList{"{in}", "-r", "96000", "-b", "24", "-t", "wavpcm", "{out}"} << "wav";
        QTest::newRow("sox 32-bit WAV") << "sox" << QStringList{"{in}", "-b", "32", "-t", "wavpcm", "{out}"} << "wav";
        QTest::newRow("sox 8-bit AIFF") << "sox" << QStringList{"{in}", "-b", "8", "{out}"} << "aiff";
        QTest::newRow("sox 16-bit AIFF 22 kHz") << "sox" << QStringList{"{in}", "-r", "22050", "{out}"} << "aiff";
        QTest::newRow("sox 24-bit AIFF") << "sox" << QStringList{"{in}", "-b", "24", "{out}"} << "aiff";
        QTest::newRow("sox 32-bit AIFF") << "sox" << QStringList{"{in}", "-b", "32", "{out}"} << "aiff";
        QTest::newRow("sndfile 24-bit WAV") << "sndfile-convert" << QStringList{"-pcm24", "{in}", "{out}"} << "wav";
        QTest::newRow("sndfile 32-bit WAV") << "sndfile-convert" << QStringList{"-pcm32", "{in}", "{out}"} << "wav";
        QTest::newRow("sndfile 8-bit WAV") << "sndfile-convert" << QStringList{"-pcmu8", "{in}", "{out}"} << "wav";
        QTest::newRow("sndfile 16-bit AIFF") << "sndfile-convert" << QStringList{"-pcm16", "{in}", "{out}"} << "aiff";
        QTest::newRow("sndfile 24-bit AIFF") << "sndfile-convert" << QStringList{"-pcm24", "{in}", "{out}"} << "aiff";
        QTest::newRow("ffmpeg 16-bit WAV 48 kHz")
            << "ffmpeg" << QStringList{"-v", "error", "-y", "-i", "{in}", "-ar", "48000", "-c:a", "pcm_s16le", "{out}"}
            << "wav";
        QTest::newRow("ffmpeg 8-bit WAV")
            << "ffmpeg" << QStringList{"-v", "error", "-y", "-i", "{in}", "-c:a", "pcm_u8", "{out}"} << "wav";
        QTest::newRow("ffmpeg 24-bit AIFF")
            << "ffmpeg" << QStringList{"-v", "error", "-y", "-i", "{in}", "-c:a", "pcm_s24be", "{out}"} << "aiff";
        QTest::newRow("ffmpeg 32-bit AIFF")
            << "ffmpeg" << QStringList{"-v", "error", "-y", "-i", "{in}", "-c:a", "pcm_s32be", "{out}"} << "aiff";
    }

    void toolFiles()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, suffix);
        const QString out = dir.filePath("tool." + suffix);
        // Rows with the same suffix share one output name. Without the removal, a tool that writes
        // nothing could pass on the file of the row before.
        QFile::remove(out);
        for (QString& argument : arguments)
            argument.replace("{in}", source16).replace("{out}", out);
        QCOMPARE(BcTest::checkTool(program, arguments), QString());
        QCOMPARE(compareWithSox(out, dir.path()), QString());
    }

    // Everything our own writer makes reads back, the odd bext chunk's pad
    // byte included.
    void ownFiles_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::newRow("8-bit, 3 channels, 8 kHz") << 8000 << 3 << 8;
        QTest::newRow("16-bit stereo") << 48000 << 2 << 16;
        QTest::newRow("24-bit mono 192 kHz") << 192000 << 1 << 24;
        QTest::newRow("32-bit stereo") << 44100 << 2 << 32;
    }

    void ownFiles()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, bits);
        // The 3001 frames are odd on purpose of coverage: with 8 bits and 3 channels, or 24 bits
        // and one, the samples take 9003 bytes, an odd size that RIFF fills up with a pad byte.
        const QString path = own("own.wav", Settings(rate, short(channels), 0, short(bits)), 3001, true, "Bässe");
        GeneralFileInput input;
        QVERIFY2(input.openFile(QFile::encodeName(path).constData(), false), qPrintable(input.errorString()));
        QCOMPARE(input.typeName(), QString("BWF"));
        QCOMPARE(input.sampleRate(), rate);
        QCOMPARE(int(input.channels()), channels);
        QCOMPARE(input.fileInfo()->comment(), QString("Bässe"));
        QVERIFY(input.broadcastInfo()->codingHistory().startsWith("A=PCM"));
        if (bits < 32) {
            QCOMPARE(compareWithSox(path, dir.path()), QString());
        } else {
            // sox loses bits of 32-bit words on the way to floats; ours come
            // back within the 2^-31 step of the words.
            const std::vector<float> written = tone(3001, channels);
            std::vector<float> read(written.size());
            // Nothing has been read from this input since it was opened, so the read starts at the
            // first sample and must deliver all of them.
            QCOMPARE(input.read(read.data(), int(read.size())), int(read.size()));
            for (size_t i = 0; i < read.size(); ++i)
                QVERIFY2(
                    std::fabs(read[i] - written[i]) <= 1.0f / 2147483648.0f,
                    qPrintable(
                        QString("sample %1: %2 instead of %3").arg(i).arg(double(read[i])).arg(double(written[i]))));
        }
    }

    // Bad files get a reason, never a crash or a read past the file.
    void malformedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = readAll(source16);
        // Returns a changed copy, so every row starts from the same good file and has just one
        // field wrong.
        auto patched = [&good](int at, quint32 value) {
            QByteArray b = good;
            putU32(b, at, value);
            return b;
        };
        QByteArray fmtShort = good;
        // Offset 16 holds the size of the fmt chunk, which plain PCM needs to be at least 16.
        putU32(fmtShort, 16, 12);
        QByteArray noChannels = good;
        noChannels[22] = 0;
        noChannels[23] = 0;
        QByteArray noBits = good;
        noBits[34] = 0;
        QByteArray floats = good;
        // Offset 20 is the format tag: 1 is PCM, 3 is floating-point, and 0xFFFE, set below, is
        // extensible. The samples themselves stay 16-bit PCM, so the tag alone must lead to the
        // refusal.
        floats[20] = 3;
        QByteArray extensible = good;
        extensible[20] = char(0xFE);
        extensible[21] = char(0xFF);
        // Puts the 8-byte data header (36 to 43) in front of the 24-byte fmt chunk (12 to 35) and
        // lets the samples follow. The reader then meets data before it knows the sample format.
        QByteArray dataFirst = good.left(12) + good.mid(36, 8) + good.mid(12, 24) + good.mid(44);
        // A RIFF size that disagrees with the file, and a levl chunk cut
        // short behind whole samples, are read (tst_audiofilecuts).
        QTest::newRow("fmt size 0xFFFFFFFF") << patched(16, 0xFFFFFFFFu) << "longer than the file";
        QTest::newRow("fmt under 16 bytes") << fmtShort << "shorter than 16";
        QTest::newRow("zero channels") << noChannels << "no channels";
        QTest::newRow("zero bits") << noBits << "bits per sample";
        QTest::newRow("float") << floats << "floating-point";
        QTest::newRow("extensible") << extensible << "extensible";
        QTest::newRow("data before fmt") << dataFirst << "before the fmt";
        // The LIST really holds the 4 bytes INFO but claims 65535, so its stated end lies far
        // behind the data header that follows at offset 48.
        QByteArray list = good.left(36) + QByteArray("LIST\xff\xff\x00\x00INFO", 12) + good.mid(36);
        // Brings the RIFF size in line with the longer file, leaving the LIST size as the one
        // wrong value.
        putU32(list, 4, quint32(list.size() - 8));
        QTest::newRow("overlong LIST") << list << "longer than";
        // A bext chunk has a fixed part of 602 bytes; this one ends after 16, so reading its
        // fields would run into the fmt chunk behind it.
        QByteArray bext = good.left(12) + QByteArray("bext\x10\x00\x00\x00", 8) + QByteArray(16, 'x') + good.mid(12);
        putU32(bext, 4, quint32(bext.size() - 8));
        QTest::newRow("short bext") << bext << "bext";
        QTest::newRow("not audio") << QByteArray(100, 'z') << "neither";
        // The literal is split after \x2c because a hex escape takes in all hex digits that
        // follow, and the A of AIFF is one. The FORM size fits: 20 bytes plus 32 zeros are 52,
        // less 8 gives 44, or 0x2c.
        QByteArray aiffNoComm("FORM\x00\x00\x00\x2c"
                              "AIFFSSND\x00\x00\x00\x18",
                              20);
        aiffNoComm += QByteArray(32, '\0');
        QTest::newRow("AIFF without COMM") << aiffNoComm << "no COMM";
        // The COMM chunk is valid, with one channel, 16 frames, 16 bits and 44100 Hz, so the
        // missing SSND is the reason that must be reported. The FORM size fits too: 38 + 16 - 8 =
        // 46, or 0x2e.
        QByteArray aiffNoSsnd("FORM\x00\x00\x00\x2e"
                              "AIFFCOMM\x00\x00\x00\x12\x00\x01\x00\x00\x00\x10\x00\x10"
                              "\x40\x0e\xac\x44\x00\x00\x00\x00\x00\x00",
                              38);
        aiffNoSsnd += QByteArray(16, '\0');
        QTest::newRow("AIFF without SSND") << aiffNoSsnd << "no SSND";
    }

    void malformedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // The AIFF rows get the name .wav as well. Their reasons speak of COMM and SSND, so the
        // kind of file has to be told from the contents and not from the extension.
        const QString path = dir.filePath("bad.wav");
        writeAll(path, bytes);
        GeneralFileInput input;
        QVERIFY(!input.openFile(QFile::encodeName(path).constData(), true));
        QVERIFY2(input.errorString().contains(reason), qPrintable(input.errorString()));
        QCOMPARE(input.typeName(), QString("UNKNOWN"));
    }

    void tooLarge()
    {
        const QString path = dir.filePath("huge.wav");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 2^31 is one more than the largest signed 32-bit number. The file is all zeros and has no
        // RIFF header, so the message about 2 GiB also shows that the size is checked before the
        // contents.
        QVERIFY(file.resize(qint64(1) << 31)); // sparse: takes no space
        file.close();
        WaveInput input;
        QVERIFY(!input.openFile(QFile::encodeName(path).constData(), false));
        QVERIFY(input.errorString().contains("2 GiB"));
        // The folder lives until the end of the run, so the big file is removed here and not left
        // for its cleanup.
        QFile::remove(path);
    }

    // Rates outside 1 Hz to 768 kHz are refused when the file is opened,
    // with the reason; the edges open.
    void sampleRates_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("opens");
        QTest::newRow("WAV 1 Hz") << "wav" << 1.0 << true;
        QTest::newRow("WAV 768 kHz") << "wav" << 768000.0 << true;
        QTest::newRow("WAV 0 Hz") << "wav" << 0.0 << false;
        QTest::newRow("WAV 768001 Hz") << "wav" << 768001.0 << false;
        // The largest signed 32-bit number; the next row, 4294967295, would turn into -1 if it
        // were taken as signed. Both must be refused by their true value.
        QTest::newRow("WAV 2147483647 Hz") << "wav" << 2147483647.0 << false;
        QTest::newRow("WAV 4294967295 Hz") << "wav" << 4294967295.0 << false;
        QTest::newRow("AIFF 1 Hz") << "aiff" << 1.0 << true;
        QTest::newRow("AIFF 768 kHz") << "aiff" << 768000.0 << true;
        // An AIFF rate can have a fraction. If it were rounded or cut to an integer before the
        // check, 0.5 could pass as 1 or be reported as 0.
        QTest::newRow("AIFF 0.5 Hz") << "aiff" << 0.5 << false;
        QTest::newRow("AIFF 768001 Hz") << "aiff" << 768001.0 << false;
        QTest::newRow("AIFF 10^12 Hz") << "aiff" << 1e12 << false;
        QTest::newRow("AIFF 10^300 Hz") << "aiff" << 1e300 << false;
    }

    void sampleRates()
    {
        QFETCH(QString, suffix);
        QFETCH(double, rate);
        QFETCH(bool, opens);
        QByteArray bytes;
        if (suffix == "wav") {
            bytes = readAll(source16);
            // Only the rate at offset 24 changes. The byte rate at 28 stays as it was, so the rows
            // that open also require the reader not to insist that the two agree.
            putU32(bytes, 24, quint32(rate));
        } else {
            const QString aiff = dir.filePath("rate-source.aiff");
            QFile::remove(aiff);
            QCOMPARE(BcTest::checkTool("sox", {source16, aiff}), QString());
            bytes = readAll(aiff);
            const int comm = bytes.indexOf("COMM");
            QVERIFY(comm > 0);
            // From the chunk's name, the rate comes after 4 bytes of name, 4 of size, 2 of
            // channels, 4 of frames and 2 of bits, which makes 16, and it is 10 bytes long. The
            // replacement has the same length, so no chunk size changes.
            bytes.replace(comm + 16, 10, extended(rate));
        }
        const QString path = dir.filePath("rate." + suffix);
        writeAll(path, bytes);
        GeneralFileInput input;
        QCOMPARE(input.openFile(QFile::encodeName(path).constData(), false), opens);
        if (opens) {
            QCOMPARE(input.sampleRate(), int(rate));
            QCOMPARE(compareWithSox(path, dir.path()), QString());
        } else {
            QVERIFY2(input.errorString().contains("1 Hz to 768 kHz"), qPrintable(input.errorString()));
            QCOMPARE(input.timecodeChannel(), -1);
        }
    }

    // An AIFF rate that is no rate at all is refused in words: never a
    // "nan Hz" or "inf Hz", nor a number hundreds of digits long.
    void aiffRatesThatAreNoRates_data()
    {
        QTest::addColumn<QByteArray>("rate"); // the 80-bit extended number
        QTest::addColumn<QString>("reason");
        // Takes ints because a braced list of char would reject values such as 0xFF as narrowing.
        auto raw = [](std::initializer_list<int> bytes) {
            QByteArray out;
            for (const int b : bytes)
                out.append(char(b));
            return out;
        };
        QByteArray negative = extended(44100);
        // The top bit of the first byte is the sign, so 0x40 becomes 0xC0 and the rate -44100.
        negative[0] = char(negative[0] | 0x80);
        // An exponent of all ones (7F FF, or FF FF with the sign) marks the special values. The
        // mantissa 80 00 ... 00 is then infinity and any other fraction is not a number, which is
        // why the signalling row differs from infinity only in its last bit.
        QTest::newRow("quiet NaN") << raw({0x7F, 0xFF, 0xC0, 0, 0, 0, 0, 0, 0, 0}) << "not a number";
        QTest::newRow("signalling NaN") << raw({0x7F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 1}) << "not a number";
        QTest::newRow("NaN, negative") << raw({0xFF, 0xFF, 0xC0, 0, 0, 0, 0, 0x12, 0, 0}) << "not a number";
        QTest::newRow("infinity") << raw({0x7F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}) << "infinite";
        QTest::newRow("minus infinity") << raw({0xFF, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}) << "infinite";
        QTest::newRow("-44100 Hz") << negative << "of -44100 Hz is outside";
        QTest::newRow("0 Hz") << QByteArray(10, '\0') << "of 0 Hz is outside";
        QTest::newRow("10^300 Hz") << extended(1e300) << "of 1e+300 Hz is outside";
    }

    void aiffRatesThatAreNoRates()
    {
        QFETCH(QByteArray, rate);
        QFETCH(QString, reason);
        const QString aiff = dir.filePath("rate-source.aiff");
        QFile::remove(aiff);
        QCOMPARE(BcTest::checkTool("sox", {source16, aiff}), QString());
        QByteArray bytes = readAll(aiff);
        const int comm = bytes.indexOf("COMM");
        QVERIFY(comm > 0);
        bytes.replace(comm + 16, 10, rate);
        const QString path = dir.filePath("no-rate.aiff");
        writeAll(path, bytes);
        GeneralFileInput input;
        QVERIFY(!input.openFile(QFile::encodeName(path).constData(), false));
        QVERIFY2(input.errorString().contains(reason), qPrintable(input.errorString()));
        // The word boundaries matter: the wanted reason "infinite" contains "inf" and must pass,
        // while a formatted "inf Hz" must not.
        QVERIFY2(!input.errorString().contains(
                     QRegularExpression("\\b(nan|inf)\\b", QRegularExpression::CaseInsensitiveOption)),
                 qPrintable(input.errorString()));
        // Written out in full, 10^300 alone has 301 digits, so this length only holds when the
        // number is given in the short form 1e+300.
        QVERIFY(input.errorString().size() < 120);
        // After the refusal the rate is 0, and the duration must still come out as zero and not as
        // the result of a division by it.
        QCOMPARE(input.sampleRate(), 0);
        QCOMPARE(input.durationText(), QString("00:00:00:00"));
    }

    // 44 bytes of header claiming 2,147,483,647 Hz in front of 800 MB of
    // holes (a few KB on disk): refused before anything is sized from the
    // rate. At the highest rate the same file opens, and the timecode
    // search over it finds nothing with small buffers.
    void sparseFileWithHostileRate_data()
    {
        QTest::addColumn<quint32>("rate");
        QTest::addColumn<bool>("opens");
        QTest::newRow("2147483647 Hz") << quint32(2147483647) << false;
        QTest::newRow("768 kHz") << quint32(768000) << true;
    }

    void sparseFileWithHostileRate()
    {
        QFETCH(quint32, rate);
        QFETCH(bool, opens);
        // One channel of 8 bits makes one byte per sample, so this is both the size of the data
        // and the number of samples. It stays below the 2 GiB at which tooLarge expects a refusal.
        const quint32 holes = 800000000;
        const QString path = dir.filePath("sparse.wav");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(waveHeader(rate, 1, 8, holes)), qint64(44));
        QVERIFY(file.resize(44 + qint64(holes)));
        file.close();
        GeneralFileInput input;
        QCOMPARE(input.openFile(QFile::encodeName(path).constData(), false), opens);
        if (opens) {
            QCOMPARE(input.fileInfo()->samples(), qint64(holes));
        } else {
            QVERIFY2(input.errorString().contains("2147483647 Hz"), qPrintable(input.errorString()));
            QVERIFY2(input.errorString().contains("1 Hz to 768 kHz"), qPrintable(input.errorString()));
        }
        // Asked in both rows: after a refused open the search has to cope with a reader that has
        // no file, after a good one with 800 million equal samples.
        QVERIFY(!input.hasTimecode());
        QCOMPARE(input.timecodeChannel(), -1);
        QFile::remove(path);
    }

    // A reader used again forgets the first file; a failed open says so.
    void reuse()
    {
        const QString bwf = own("first.wav", Settings(48000, 2, 0, 16), 5000, true);
        GeneralFileInput input;
        QVERIFY(input.openFile(QFile::encodeName(bwf).constData(), false));
        QCOMPARE(input.type(), GeneralFileInput::BWF);
        // Fills the reader with peaks of the first, stereo file. Without this call, the check
        // below that no peak channels are left over would prove nothing.
        input.peakAt(0, 0, 512);

        const QString aiff = dir.filePath("second.aiff");
        // Made mono so that a channel count kept from the first file would show as 2 instead of 1.
        QCOMPARE(BcTest::checkTool("sox", {source16, "-c", "1", aiff}), QString());
        QVERIFY(input.openFile(QFile::encodeName(aiff).constData(), false));
        QCOMPARE(input.type(), GeneralFileInput::AIFF);
        QVERIFY(input.broadcastInfo().isNull());
        QVERIFY(input.envelope().isNull());
        QCOMPARE(int(input.channels()), 1);
        QCOMPARE(input.peakVector()->channels(), 0);

        // The same with a WAV reader used directly: the broadcast data of the first file must be
        // gone after a second WAV that has none.
        WaveInput wave;
        QVERIFY(wave.openFile(QFile::encodeName(bwf).constData(), false));
        QVERIFY(!wave.broadcastInfo().isNull());
        QVERIFY(wave.openFile(QFile::encodeName(source16).constData(), false));
        QVERIFY(wave.broadcastInfo().isNull());
        QVERIFY(!wave.openFile("/nonexistent.wav", false));
        QVERIFY(!input.openFile(QFile::encodeName(dir.filePath("missing.wav")).constData(), true));
        QCOMPARE(input.typeName(), QString("UNKNOWN"));
        QVERIFY(input.fileInfo()->uri().isEmpty());
    }

    void extensionsAndShortFiles()
    {
        WaveInput wave;
        // The comparison is case-sensitive and looks at the last letters only, without asking for
        // a dot, so "takewav" counts and "take.WAV" does not. The general reader accepts even a
        // name ending in .mp3.
        QVERIFY(!wave.hasExtension("take.WAV"));
        QVERIFY(wave.hasExtension("take.wav"));
        QVERIFY(wave.hasExtension("takewav"));
        QVERIFY(GeneralFileInput().hasExtension("anything.mp3"));
        const QString short39 = dir.filePath("short.wav");
        // 39 bytes end inside the 44-byte header, before the size of the data chunk.
        writeAll(short39, readAll(source16).left(39));
        QVERIFY(!wave.openFile(QFile::encodeName(short39).constData(), false));
        QVERIFY(wave.errorString().contains("too short"));
    }

    // Reading stops at the end of the sample data, also after a seek.
    void readLimit()
    {
        WaveInput input;
        QVERIFY(input.openFile(QFile::encodeName(source16).constData(), false));
        const qint64 dataSize = input.fileInfo()->dataSize();
        char bytes[64];
        // Positions count in bytes from the start of the sample data, and 0 means success, so
        // going exactly to the end is allowed. From there nothing is read; from 10 bytes before it
        // a request for 64 gives 10.
        QCOMPARE(input.seek(dataSize), 0);
        QCOMPARE(input.readBytes(bytes, 64), 0);
        QCOMPARE(input.seek(dataSize - 10), 0);
        QCOMPARE(input.readBytes(bytes, 64), 10);
    }

    // Peak caches: in the user's cache folder under a hashed name, made
    // again when the file changes or the cache does not fit, never through
    // a link.
    void peakCache()
    {
        const QString path = own("peaks.wav", Settings(48000, 2, 0, 16), 30000, false);
        QFile::remove(path);
        {
            // A plain WAV without levl chunk.
            QCOMPARE(BcTest::checkTool("sox", {source16, path}), QString());
        }
        GeneralFileInput input;
        QVERIFY(input.openFile(QFile::encodeName(path).constData(), false));
        WaveInput wave;
        QVERIFY(wave.openFile(QFile::encodeName(path).constData(), false));
        const QString cache = wave.envelopePath();
        QVERIFY(cache.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/Envelopes/"));
        // The test deletes and replaces the file at this path further down, so it has to lie in
        // the sandbox and not in the real user's cache.
        QVERIFY(cache.startsWith(BcTest::sandboxHome()));
        // Opening alone writes no cache; the first request for a peak below does.
        QVERIFY(!QFile::exists(cache));
        const float* pair = wave.peakAt(3, 1, 256);
        QVERIFY(pair[0] >= 0 && pair[1] <= 0);
        QVERIFY(QFile::exists(cache));
        // The folder must hold this one file and nothing else, hidden files included. That rules
        // out temporary files left from writing, but also means that no earlier test may leave a
        // cache of its own.
        const QStringList leftovers = QDir(QFileInfo(cache).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(leftovers, QStringList{QFileInfo(cache).fileName()});
        const auto scanned = wave.peakVector()->channel(1);

        // A scan asked for straight after opening gives the same pairs.
        WaveInput direct;
        QVERIFY(direct.openFile(QFile::encodeName(path).constData(), false));
        direct.computePeaks();
        QVERIFY(direct.peakVector()->channel(1) == scanned);

        // Past the end clamps; the levels between 1 and 256 are computed.
        const float* last = wave.peakAt(1 << 30, 1, 512);
        QCOMPARE(last[0], scanned.back().first);
        const float* computed = wave.peakAt(10, 0, 100);
        // Here the lower value comes first, the other way round from the pairs at 256 samples per
        // point checked above, where the upper one does.
        QVERIFY(computed[0] <= 0 && computed[1] >= 0);
        // The reader has two channels, so channel 7 does not exist and gives silence.
        QVERIFY(wave.peakAt(-5, 7, 256)[0] == 0.0f);

        // A second reader takes the cache (8-bit values) instead of scanning.
        WaveInput again;
        QVERIFY(again.openFile(QFile::encodeName(path).constData(), false));
        again.buildPeaks();
        QCOMPARE(again.peakVector()->channel(1).size(), scanned.size());
        // An 8-bit value is at most one step of 1/255 away from the scanned one. The first reader
        // kept its scan in full precision, so the two need not be equal.
        QVERIFY(std::fabs(again.peakVector()->channel(1)[5].first - scanned[5].first) <= 1.0f / 255);

        // A damaged cache is made again.
        writeAll(cache, "levl garbage");
        WaveInput damaged;
        QVERIFY(damaged.openFile(QFile::encodeName(path).constData(), false));
        damaged.buildPeaks();
        QCOMPARE(damaged.peakVector()->channel(1).size(), scanned.size());
        // The garbage was 12 bytes long, so a larger file shows that the cache was written anew
        // and not merely passed over.
        QVERIFY(readAll(cache).size() > 128);

        // A link planted at the cache's name is replaced, its target untouched.
        const QString target = dir.filePath("victim.txt");
        writeAll(target, "keep me");
        QFile::remove(cache);
        // Writing to the cache's name in place would follow the link and overwrite the target. The
        // two checks after the rebuild show that a new file has taken the link's place.
        QVERIFY(QFile::link(target, cache));
        WaveInput linked;
        QVERIFY(linked.openFile(QFile::encodeName(path).constData(), false));
        linked.buildPeaks();
        QCOMPARE(readAll(target), QByteArray("keep me"));
        QVERIFY(!QFileInfo(cache).isSymLink());

        // A changed file has another cache name and new peaks.
        QCOMPARE(BcTest::checkTool("sox", {source16, path, "vol", "0.5"}), QString());
        QFile touched(path);
        touched.open(QIODevice::ReadWrite);
        // The quieter version has the same path and as many samples as before, and it may be
        // written within the same tick of the clock. Moving its time on by 10 seconds makes the
        // change certain to be visible.
        touched.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime);
        touched.close();
        WaveInput changed;
        QVERIFY(changed.openFile(QFile::encodeName(path).constData(), false));
        QVERIFY(changed.envelopePath() != cache);
        changed.buildPeaks();
        // Pair 5 covers frames 1280 to 1535. A full wave of channel 1 takes about 157 frames, so
        // the pair holds a real peak: about 0.6 before and 0.3 now, below the limit of 0.36.
        QVERIFY(changed.peakVector()->channel(1)[5].first < scanned[5].first * 0.6f);
    }

    // The levl chunk our writer appends is read instead of a scan.
    void storedEnvelope()
    {
        const QString path = own("stored.wav", Settings(48000, 2, 0, 16), 3000, true);
        WaveInput input;
        QVERIFY(input.openFile(QFile::encodeName(path).constData(), false));
        QVERIFY(!input.envelope().isNull());
        input.buildPeaks();
        // No cache file may appear, since the peaks came from the chunk in the file itself.
        QVERIFY(!QFile::exists(input.envelopePath()));
        // One pair covers 256 frames, and the rest gets a pair of its own: 3000 / 256 is 11.7, so
        // 12.
        QCOMPARE(input.peakVector()->channel(0).size(), size_t(12));
        QVERIFY(input.peakVector()->channel(0)[0].first > 0.1f);
    }
    // Zoomed in closer than one sample per point: the single sample under
    // the position, as stored.
    void peakAtSingleSamples_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<float>("samplesPerPoint");
        QTest::addColumn<int>("frame"); // -1: past the end
        QTest::newRow("half") << 10 << 0.5f << 5;
        // 7 × 0.25 is 1.75, which must give frame 1 and not the nearer frame 2.
        QTest::newRow("quarter, rounded down") << 7 << 0.25f << 1;
        QTest::newRow("one") << 3 << 1.0f << 3;
        QTest::newRow("one, before the start") << -4 << 1.0f << 0;
        // 5000 × 0.5 is frame 2500 of a file with 2000, although the position in points says
        // nothing of that by itself. The next row asks for frame 2000, the first one that does not
        // exist.
        QTest::newRow("half, past the end") << 5000 << 0.5f << -1;
        QTest::newRow("one, past the end") << 2000 << 1.0f << -1;
    }
    void peakAtSingleSamples()
    {
        QFETCH(int, position);
        QFETCH(float, samplesPerPoint);
        QFETCH(int, frame);
        const QString path = own("single.wav", Settings(8000, 2, 0, 16), 2000, false);
        WaveInput input;
        QVERIFY(input.openFile(QFile::encodeName(path).constData(), false));
        std::vector<float> stored(4000);
        QCOMPARE(input.read(stored.data(), 4000), 4000);
        const float* pair = input.peakAt(position, 1, samplesPerPoint);
        // Stereo samples are interleaved, so channel 1 of frame 5 is value 11. Past the end the
        // answer is silence, and the second value of the pair is 0 in each case.
        QCOMPARE(pair[0], frame < 0 ? 0.0f : stored[size_t(2 * frame + 1)]);
        QCOMPARE(pair[1], 0.0f);
    }

    // The first comment of an AIFF COMT chunk becomes the file's comment.
    void aiffComments_data()
    {
        QTest::addColumn<QByteArray>("comt");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("comment");
        // Builds a COMT chunk; QDataStream writes big-endian by default, as AIFF needs. The stated
        // text length is a parameter of its own, so that a row can claim more text than it
        // supplies.
        const auto chunk = [](quint16 comments, const QByteArray& text, int count) {
            QByteArray body;
            QDataStream out(&body, QIODevice::WriteOnly);
            out << comments;
            if (comments > 0) {
                out << quint32(3600) << quint16(0) << quint16(count);
                // Written raw, because streaming a QByteArray would put its own length in front of
                // the text.
                out.writeRawData(text.constData(), text.size());
            }
            // Chunks take an even number of bytes. "Bass take 3" gives 2 + 8 + 11 = 21, so a zero
            // makes it 22, and the size written below includes it.
            if (body.size() % 2)
                body += '\0';
            QByteArray header("COMT");
            QDataStream(&header, QIODevice::Append) << quint32(body.size());
            return header + body;
        };
        QTest::newRow("none") << QByteArray() << true << "";
        QTest::newRow("zero comments") << chunk(0, {}, 0) << true << "";
        QTest::newRow("one comment") << chunk(1, "Bass take 3", 11) << true << "Bass take 3";
        QTest::newRow("empty text") << chunk(1, {}, 0) << true << "";
        QTest::newRow("UTF-8 text") << chunk(1, "B\xc3\xa4sse", 6) << true << QString::fromUtf8("B\xc3\xa4sse");
        // The chunk has 14 bytes but its comment claims 400, which would reach across the samples
        // behind it.
        QTest::newRow("count past the chunk") << chunk(1, "abc", 400) << false << "";
    }
    void aiffComments()
    {
        QFETCH(QByteArray, comt);
        QFETCH(bool, opens);
        QFETCH(QString, comment);
        // Mono 16 bit at 44.1 kHz, 100 samples; COMT between COMM and SSND.
        QByteArray comm("COMM\x00\x00\x00\x12\x00\x01\x00\x00\x00\x64\x00\x10"
                        "\x40\x0e\xac\x44\x00\x00\x00\x00\x00\x00",
                        26);
        // The size 0xd0 is 208: 8 bytes for offset and block size, both zero here, and 100 samples
        // of 2 bytes.
        QByteArray ssnd("SSND\x00\x00\x00\xd0", 8);
        ssnd += QByteArray(8, '\0');
        // The counter goes into the high byte, so sample i is 256 × i. Sample 1 is therefore 256 /
        // 32768, and would be 1 / 32768 if the bytes were swapped.
        for (int i = 0; i < 100; ++i)
            ssnd += QByteArray(1, char(i)) + QByteArray(1, '\0');
        QByteArray body = "AIFF" + comm + comt + ssnd;
        QByteArray file("FORM");
        QDataStream(&file, QIODevice::Append) << quint32(body.size());
        file += body;
        const QString path = dir.filePath("comment.aiff");
        writeAll(path, file);

        GeneralFileInput input;
        QCOMPARE(input.openFile(QFile::encodeName(path).constData(), false), opens);
        if (!opens) {
            QVERIFY2(input.errorString().contains("comment"), qPrintable(input.errorString()));
            return;
        }
        QCOMPARE(input.fileInfo()->comment(), comment);
        QCOMPARE(input.fileInfo()->samples(), 100);
        std::vector<float> samples(100);
        QCOMPARE(input.read(samples.data(), 100), 100);
        QCOMPARE(samples[1], 256.0f / 32768.0f);
    }

    // PCM of a width that is no whole number of bytes is stored in whole
    // bytes, its valid bits at the top: it reads as the width of its bytes,
    // sample for sample as libsndfile reads it, with the right duration.
    void oddWidthsReadAsLibsndfileReadsThem_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("kind");
        for (const int bits : {9, 12, 20, 31})
            QTest::addRow("%d-bit WAV", bits) << bits << "wav";
        QTest::newRow("12-bit AIFF") << 12 << "aiff";
        QTest::newRow("20-bit AIFF") << 20 << "aiff";
    }
    void oddWidthsReadAsLibsndfileReadsThem()
    {
        QFETCH(int, bits);
        QFETCH(QString, kind);
        const int rate = 8000;
        const int frames = rate; // one second
        // Rounds up to whole bytes: 9 and 12 bits take 2 bytes, 20 take 3 and 31 take 4.
        const int bytesPerSample = (bits + 7) / 8;
        const bool aiff = kind == "aiff";
        QByteArray data;
        for (int i = 0; i < frames; ++i) {
            const qint64 top = (qint64(1) << (bits - 1)) - 1;
            qint64 value = qint64(std::llround(0.5 * std::sin(0.3 * i) * double(top)));
            // With 12 bits in 2 bytes the factor is 2^4, so 1000 is stored as 16000. A
            // multiplication is used because shifting a negative number to the left is not defined
            // in older C++ standards.
            value *= qint64(1) << (bytesPerSample * 8 - bits); // valid bits at the top
            const quint64 word = quint64(value);
            for (int b = 0; b < bytesPerSample; ++b) {
                // AIFF stores the highest byte first, WAV the lowest. For 3 bytes the shifts are
                // 16, 8, 0 in AIFF and 0, 8, 16 in WAV.
                const int shift = 8 * (aiff ? bytesPerSample - 1 - b : b);
                data.append(char((word >> shift) & 0xFF));
            }
        }
        QByteArray file;
        if (aiff) {
            auto be = [](quint32 v, int n) {
                QByteArray b;
                for (int i = n - 1; i >= 0; --i)
                    b.append(char((v >> (8 * i)) & 0xFF));
                return b;
            };
            const QByteArray comm
                = "COMM" + be(18, 4) + be(1, 2) + be(quint32(frames), 4) + be(quint32(bits), 2) + extended(rate);
            const QByteArray ssnd = "SSND" + be(quint32(data.size() + 8), 4) + be(0, 4) + be(0, 4) + data;
            const QByteArray form = "AIFF" + comm + ssnd;
            file = "FORM" + be(quint32(form.size()), 4) + form;
        } else {
            // The header is made for the full byte width first, so that block size and byte rate
            // count whole bytes; computed from 12 bits they would come out as 12 / 8 = 1 byte.
            // Only then is the true number of bits put in at offset 34.
            file = waveHeader(rate, 1, bytesPerSample * 8, quint32(data.size())) + data;
            file[34] = char(bits);
        }
        const QString path = dir.filePath(QString("odd%1.%2").arg(bits).arg(kind));
        writeAll(path, file);

        GeneralFileInput input;
        QVERIFY2(input.openFile(QFile::encodeName(path).constData(), false), qPrintable(input.errorString()));
        QCOMPARE(input.fileInfo()->samples(), qint64(frames));
        // Catches a duration worked out from the stated bits: 16000 bytes at 1.5 bytes per 12-bit
        // sample would last 1.33 seconds.
        QCOMPARE(input.durationText(), QString("00:00:01:00"));
        std::vector<float> ours(size_t(frames) + 8);
        QCOMPARE(input.read(ours.data(), frames + 8), frames);

        // libsndfile as the independent reader: its PCM of the width of the
        // bytes, sample for sample.
        const int width = bytesPerSample * 8;
        const QString converted = dir.filePath("odd-libsndfile.wav");
        const QString error = BcTest::checkTool("sndfile-convert", {QString("-pcm%1").arg(width), path, converted});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QByteArray theirs = readAll(converted);
        // The search starts behind the RIFF header and skips the chunk's name and size. When
        // nothing is found, -1 + 8 gives 7, which the next check refuses.
        const int at = theirs.indexOf("data", 12) + 8;
        QVERIFY(at >= 8);
        QCOMPARE(theirs.size() - at, frames * bytesPerSample);
        const double scale = std::ldexp(1.0, width - 1);
        for (int i = 0; i < frames; ++i) {
            quint32 word = 0;
            for (int b = 0; b < bytesPerSample; ++b)
                word |= quint32(quint8(theirs.at(at + i * bytesPerSample + b))) << (8 * b);
            // Moves the word to the top of 32 bits so that its sign bit becomes that of qint32;
            // the division below undoes the shift. In 16 bits, 0xFFF0 becomes 0xFFF00000 and then
            // -16, which is -16 / 32768 as a sample.
            word <<= 32 - width; // sign from the top bit
            const double expected = double(qint32(word)) / std::ldexp(1.0, 32 - width) / scale;
            QVERIFY2(
                std::fabs(double(ours[size_t(i)]) - expected) <= 1e-7,
                qPrintable(QString("sample %1: %2, libsndfile %3").arg(i).arg(double(ours[size_t(i)])).arg(expected)));
        }
    }

    // A count of channels a file cannot hold is refused, never cut down.
    void tooManyChannelsAreRefused()
    {
        QByteArray bytes = readAll(source16);
        // Both bytes of the channel count set make 65535, which is -1 in a signed 16-bit number.
        // The message must name the count as the file states it, and the reader keeps no channels.
        bytes[22] = char(0xFF);
        bytes[23] = char(0xFF);
        const QString path = dir.filePath("channels.wav");
        writeAll(path, bytes);
        GeneralFileInput input;
        QVERIFY(!input.openFile(QFile::encodeName(path).constData(), false));
        QVERIFY2(input.errorString().contains("65535 channels"), qPrintable(input.errorString()));
        QCOMPARE(int(input.channels()), 0);
    }
};

// The test class is declared in this .cpp file, so the moc output included below is needed for its
// signals, slots and metadata to link.
BC_TEST_CORE_MAIN(TestAudioFileReaders)
#include "tst_audiofilereaders.moc"
