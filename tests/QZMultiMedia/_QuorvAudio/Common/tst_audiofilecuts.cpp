// Every length the WAV and AIFF readers take from a header, checked against
// the file: small files cut at every chunk boundary (and a byte either
// side), and with every size field at 0, at the file's end, past it and at
// 0xFFFFFFFF. Each is refused with a reason or read as far as the file
// holds, frame for frame as libsndfile reads it. The tuners' WAV reader
// gets the same files. BC_CUT_TABLE=1 prints what each reader made of each
// file.

#include "QZMultiMedia/_QuorvAudio/Common/GeneralFileInput.h"
#include "QZMultiMedia/_QuorvAudio/Output/WaveOutput.h"
#include "QZMultiMedia/capture/AudioCapture.h"

#include "ExternalTool.h"
#include "TestEnvironment.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <optional>
#include <sndfile.h>
#include <vector>

using namespace QZMultiMedia;

namespace {

const int kCutRate = 1000;
const int kCutFrames = 150; // 0.15 s: four timecode frames at 30 fps

QByteArray cutWord(quint32 value, bool big, int bytes = 4)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i) {
        const int shift = 8 * (big ? bytes - 1 - i : i);
        out.append(char((value >> shift) & 0xFF));
    }
    return out;
}

QByteArray cutChunk(const char* id, const QByteArray& body, bool big)
{
    QByteArray chunk = QByteArray(id, 4) + cutWord(quint32(body.size()), big) + body;
    if (body.size() % 2)
        chunk += '\0';
    return chunk;
}

QByteArray cutSamples(int channels, bool big)
{
    QByteArray data;
    for (int i = 0; i < kCutFrames * channels; ++i)
        data += cutWord(quint32(quint16(qint16(std::lround(9000 * std::sin(0.21 * i))))), big, 2);
    return data;
}

QByteArray cutFormChunk(const char* form, const QByteArray& chunks, bool big)
{
    return cutChunk(big ? "FORM" : "RIFF", QByteArray(form, 4) + chunks, big);
}

QByteArray cutFmt(int channels)
{
    return cutChunk("fmt ",
                    cutWord(1, false, 2) + cutWord(quint32(channels), false, 2) + cutWord(kCutRate, false)
                        + cutWord(quint32(kCutRate * channels * 2), false) + cutWord(quint32(channels * 2), false, 2)
                        + cutWord(16, false, 2),
                    false);
}

// The 80-bit extended number AIFF stores its rate in.
QByteArray cutRate(int rate)
{
    int exponent = 0;
    const double fraction = std::frexp(double(rate), &exponent);
    const quint64 mantissa = quint64(std::ldexp(fraction, 64));
    return cutWord(quint32(16383 + exponent - 1), true, 2) + cutWord(quint32(mantissa >> 32), true)
           + cutWord(quint32(mantissa), true);
}

QByteArray cutComm(int channels, const QByteArray& tail = QByteArray())
{
    return cutChunk("COMM",
                    cutWord(quint32(channels), true, 2) + cutWord(kCutFrames, true) + cutWord(16, true, 2)
                        + cutRate(kCutRate) + tail,
                    true);
}

// A field of a fixture to set: its position and where a value counts
// from (the byte after the field for a size, the first sample for the
// SSND offset).
struct CutField
{
    QString name;
    int at;
    int base;
};

struct CutFixture
{
    QString name;
    QByteArray bytes;
    bool big = false;
    int frameBytes = 0; // 0: a kind the readers refuse
    QList<int> boundaries;
    QList<CutField> fields;
    int first = 0; // the first sample
    int dataEnd = 0;

    // The frames of the samples the first `length` bytes hold.
    int framesIn(int length) const { return (std::min(length, dataEnd) - first) / frameBytes; }
};

// Walks a fixture's own (well-formed) chunks for their boundaries and
// size fields; INFO entries and the SSND offset too.
CutFixture describe(const QString& name, const QByteArray& bytes, bool big, int channels)
{
    CutFixture fixture{name, bytes, big, channels * 2, {4, 8, 12}, {{big ? "FORM size" : "RIFF size", 4, 8}}};
    auto size = [&](int at) {
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
        return int(big ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p));
    };
    auto walk = [&](int from, int to, const QString& prefix, auto& self) -> void {
        for (int at = from; at + 8 <= to;) {
            const QString id = QString::fromLatin1(bytes.mid(at, 4));
            const int end = at + 8 + size(at + 4);
            fixture.boundaries << at << at + 4 << at + 8 << end;
            fixture.fields << CutField{prefix + id + " size", at + 4, at + 8};
            if (id == "data" || id == "SSND") {
                fixture.first = at + (id == "SSND" ? 16 : 8);
                fixture.dataEnd = end;
            }
            if (id == "SSND") {
                fixture.boundaries << at + 12 << at + 16;
                fixture.fields << CutField{"SSND offset", at + 8, at + 16};
            } else if (id == "LIST" && bytes.mid(at + 8, 4) == "INFO") {
                fixture.boundaries << at + 12;
                self(at + 12, end, "INFO ", self);
            }
            at = end + (end % 2);
        }
    };
    walk(12, bytes.size(), QString(), walk);
    return fixture;
}

QList<CutFixture> cutFixtures(const QString& folder)
{
    QList<CutFixture> fixtures;
    fixtures << describe(
        "PCM WAV", cutFormChunk("WAVE", cutFmt(2) + cutChunk("data", cutSamples(2, false), false), false), false, 2);
    const QByteArray info
        = cutChunk("LIST", "INFO" + cutChunk("ICMT", "a take\0", false) + cutChunk("IART", "Bass\0", false), false);
    fixtures << describe("WAV with LIST",
                         cutFormChunk("WAVE", cutFmt(1) + info + cutChunk("data", cutSamples(1, false), false), false),
                         false, 1);
    // Our own recorder's layout: bext and LIST in front, levl behind.
    const QString bwf = folder + "/bwf.wav";
    {
        WaveOutput out(QFile::encodeName(bwf).constData(), Settings(kCutRate, 2, 0, 16), "a take",
                       ZTools::Handle<EBUInfo>(), true);
        std::vector<float> samples(size_t(kCutFrames) * 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.3f * float(std::sin(0.21 * double(i)));
        out.write(samples.data(), int(samples.size()));
        out.close();
    }
    QFile file(bwf);
    if (file.open(QIODevice::ReadOnly))
        fixtures << describe("Broadcast Wave", file.readAll(), false, 2);
    const QByteArray comment
        = cutWord(1, true, 2) + cutWord(0, true) + cutWord(0, true, 2) + cutWord(6, true, 2) + "a take";
    fixtures << describe("AIFF",
                         cutFormChunk("AIFF",
                                      cutComm(2) + cutChunk("COMT", comment, true)
                                          + cutChunk("SSND", QByteArray(8, '\0') + cutSamples(2, true), true),
                                      true),
                         true, 2);
    fixtures << describe("AIFF-C",
                         cutFormChunk("AIFC",
                                      cutChunk("FVER", cutWord(0xA2805140, true), true)
                                          + cutComm(1, QByteArray("NONE\x0enot compressed\0", 20))
                                          + cutChunk("SSND", QByteArray(8, '\0') + cutSamples(1, true), true),
                                      true),
                         true, 0);
    return fixtures;
}

// What an independent reader makes of a file.
struct ReferenceReading
{
    QString reader;
    bool opened = false;
    QString error;
    qint64 frames = 0;
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;

    QString summary() const { return reader + ": " + (opened ? QString("%1 frames").arg(frames) : error); }
};

ReferenceReading readWithLibsndfile(const QString& path)
{
    ReferenceReading reading;
    reading.reader = "libsndfile";
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) {
        reading.error = QString::fromLocal8Bit(sf_strerror(nullptr));
        return reading;
    }
    reading.opened = true;
    reading.frames = info.frames;
    reading.channels = info.channels;
    reading.rate = info.samplerate;
    reading.samples.resize(size_t(std::max<qint64>(info.frames, 0)) * size_t(std::max(info.channels, 1)));
    const sf_count_t got = sf_readf_float(file, reading.samples.data(), info.frames);
    reading.samples.resize(size_t(got) * size_t(info.channels));
    sf_close(file);
    return reading;
}

// libsndfile gives up on a few damaged INFO lists in front of whole
// samples; sox reads those.
ReferenceReading readWithSox(const QString& path)
{
    ReferenceReading reading;
    reading.reader = "sox";
    QByteArray floats;
    QByteArray channels;
    QByteArray rate;
    reading.error = BcTest::checkTool("sox", {"-D", path, "-t", "f32", "-"}, &floats);
    if (reading.error.isEmpty())
        reading.error = BcTest::checkTool("soxi", {"-c", path}, &channels);
    if (reading.error.isEmpty())
        reading.error = BcTest::checkTool("soxi", {"-r", path}, &rate);
    reading.opened = reading.error.isEmpty();
    if (!reading.opened)
        return reading;
    reading.channels = channels.trimmed().toInt();
    reading.rate = rate.trimmed().toInt();
    reading.samples.resize(size_t(floats.size()) / 4);
    std::memcpy(reading.samples.data(), floats.constData(), reading.samples.size() * 4);
    reading.frames = reading.channels > 0 ? qint64(reading.samples.size()) / reading.channels : 0;
    return reading;
}

// The duration at 30 fps of what is shorter than a second.
QString cutDuration(qint64 frames)
{
    return QString("00:00:00:%1").arg(frames * 30 / kCutRate, 2, 10, QChar('0'));
}

// A reason says what is wrong in words: no negative or impossible numbers.
bool plainReason(const QString& reason)
{
    static const QRegularExpression garbage("(^$|\\bnan\\b|\\binf\\b|-\\d)", QRegularExpression::CaseInsensitiveOption);
    return !garbage.match(reason).hasMatch();
}

} // namespace

class TestAudioFileCuts : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void cutsAndSizes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("big");
        QTest::addColumn<int>("frames");     // what must be read; -1: read as libsndfile does, or refused
        QTest::addColumn<QString>("reason"); // what a refusal must say; empty: any plain reason
        QTemporaryDir scratch;
        const QList<CutFixture> fixtures = cutFixtures(scratch.path());
        QCOMPARE(fixtures.size(), 5);
        for (const CutFixture& fixture : fixtures) {
            const QByteArray& bytes = fixture.bytes;
            const bool readable = fixture.frameBytes > 0;
            const int all = readable ? fixture.framesIn(bytes.size()) : -1;
            const QString refusal = readable ? QString() : "AIFF-C";
            QTest::addRow("%s whole", qPrintable(fixture.name)) << bytes << fixture.big << all << refusal;
            QList<int> cuts;
            for (const int boundary : fixture.boundaries)
                for (const int cut : {boundary - 1, boundary, boundary + 1})
                    if (cut > 0 && cut < bytes.size() && !cuts.contains(cut))
                        cuts << cut;
            std::sort(cuts.begin(), cuts.end());
            for (const int cut : cuts) {
                // Cut inside the samples or behind them: what is there.
                const int frames = readable && cut >= fixture.first ? fixture.framesIn(cut) : -1;
                QTest::addRow("%s cut at %d", qPrintable(fixture.name), cut)
                    << bytes.left(cut) << fixture.big << frames << (cut >= 40 ? refusal : QString());
            }
            for (const CutField& field : fixture.fields) {
                const quint32 atEnd = quint32(bytes.size() - field.base);
                const QList<QPair<const char*, quint32>> values{
                    {"0", 0}, {"at the end", atEnd}, {"past the end", atEnd + 2}, {"0xFFFFFFFF", 0xFFFFFFFFu}};
                const bool formSize = field.at == 4;
                const bool dataSize = field.name == "data size" || field.name == "SSND size";
                for (const auto& value : values) {
                    QByteArray patched = bytes;
                    patched.replace(field.at, 4, cutWord(value.second, fixture.big));
                    // The RIFF or FORM size never matters; a data size
                    // past the end gives what is there (behind the data
                    // too: libsndfile reads it so); a streaming writer
                    // leaves the SSND size 0 for "to the end".
                    int frames = -1;
                    if (readable && formSize)
                        frames = all;
                    else if (readable && dataSize && value.second != 0)
                        frames = (bytes.size() - fixture.first) / fixture.frameBytes;
                    else if (readable && dataSize)
                        frames = fixture.big ? all : 0;
                    QTest::addRow("%s %s %s", qPrintable(fixture.name), qPrintable(field.name), value.first)
                        << patched << fixture.big << frames << refusal;
                }
            }
        }
        // As reported: the samples would start past the end, and a file
        // cut right after the SSND chunk's header.
        const CutFixture& aiff = fixtures.at(3);
        const int ssnd = aiff.bytes.indexOf("SSND");
        QByteArray past = aiff.bytes;
        past.replace(ssnd + 4, 8, cutWord(0xFFFFFFF0u, true) + cutWord(0xFFFFFF00u, true));
        QTest::newRow("AIFF SSND size 0xFFFFFFF0, offset 0xFFFFFF00")
            << past << true << -1 << "samples would start 4294966440 bytes past the end of the file";
        QTest::newRow("AIFF cut after the SSND header")
            << aiff.bytes.left(ssnd + 8) << true << -1 << "the file ends inside the SSND chunk's header";
    }

    void cutsAndSizes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, big);
        QFETCH(int, frames);
        QFETCH(QString, reason);
        const QString path = dir.filePath(big ? "case.aiff" : "case.wav");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
        }
        const ReferenceReading sndfile = readWithLibsndfile(path);
        // Asked only where one of ours reads what libsndfile does not.
        std::optional<ReferenceReading> sox;
        auto reference = [&]() -> const ReferenceReading& {
            if (sndfile.opened)
                return sndfile;
            if (!sox)
                sox = readWithSox(path);
            return *sox;
        };

        GeneralFileInput input;
        const bool opened = input.openFile(QFile::encodeName(path).constData(), true);
        const FileInfo* info = input.fileInfo();
        QString ours;
        if (frames >= 0)
            QVERIFY2(opened, qPrintable(input.errorString()));
        if (!reason.isEmpty())
            QVERIFY(!opened);
        if (opened) {
            const int channels = input.channels();
            QVERIFY(channels > 0);
            const qint64 samples = info->samples();
            const qint64 held = samples / channels;
            ours = QString("%1 frames, %2").arg(held).arg(input.durationText());
            if (frames >= 0)
                QCOMPARE(held, qint64(frames));
            QVERIFY2(samples >= 0 && samples % channels == 0, qPrintable(ours));
            QCOMPARE(info->dataSize(), samples * (input.bits() / 8));
            QVERIFY(info->dataOffset() + 4 >= 12);
            QVERIFY(info->dataOffset() + 4 + info->dataSize() <= bytes.size());
            QVERIFY(info->fileSize() >= 0 && info->fileSize() <= bytes.size());
            QCOMPARE(input.durationText(), cutDuration(held));
            QCOMPARE(input.endText(), cutDuration(held));
            QVERIFY(input.seconds(kCutRate) >= 0);
            QVERIFY(input.errorString().isEmpty());
            // Exactly what the header promises, no more.
            std::vector<float> read(size_t(samples) + 64);
            QCOMPARE(input.read(read.data(), int(read.size())), int(samples));
            input.peakAt(0, 0, 512);
            input.peakAt(1, channels - 1, 100);
            // Frame for frame as libsndfile (or sox) reads it.
            const ReferenceReading& theirs = reference();
            QVERIFY2(theirs.opened, qPrintable("ours: " + ours + "; " + sndfile.summary() + "; " + theirs.summary()));
            QCOMPARE(held, theirs.frames);
            QCOMPARE(channels, theirs.channels);
            QCOMPARE(input.sampleRate(), theirs.rate);
            read.resize(size_t(samples));
            QVERIFY(read == theirs.samples);
        } else {
            ours = input.errorString();
            QVERIFY2(plainReason(ours), qPrintable(ours));
            if (!reason.isEmpty())
                QVERIFY2(ours.contains(reason), qPrintable(ours));
            QCOMPARE(info->samples(), qint64(0));
            QCOMPARE(info->dataSize(), qint64(0));
            QCOMPARE(input.durationText(), QString("00:00:00:00"));
        }

        // The tuners' reader: the same frames, or a reason.
        QAudioFormat format;
        QByteArray pcm;
        QString error;
        QString capture;
        const bool captured = AudioCapture::readWav(path, &format, &pcm, &error);
        if (frames >= 0 && !big)
            QVERIFY2(captured, qPrintable(error));
        if (captured) {
            QVERIFY(format.bytesPerFrame() > 0);
            QCOMPARE(pcm.size() % format.bytesPerFrame(), 0);
            const qint64 held = pcm.size() / format.bytesPerFrame();
            capture = QString("%1 frames").arg(held);
            if (frames >= 0)
                QCOMPARE(held, qint64(frames));
            const ReferenceReading& theirs = reference();
            QVERIFY2(theirs.opened,
                     qPrintable("capture: " + capture + "; " + sndfile.summary() + "; " + theirs.summary()));
            QCOMPARE(held, theirs.frames);
            QCOMPARE(format.channelCount(), theirs.channels);
            std::vector<float> samples(size_t(pcm.size() / 2));
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = float(qFromLittleEndian<qint16>(pcm.constData() + 2 * i)) / 32768.0f;
            QVERIFY(samples == theirs.samples);
        } else {
            capture = error.replace(path, "<file>");
            QVERIFY2(plainReason(capture), qPrintable(capture));
        }

        if (qEnvironmentVariableIsSet("BC_CUT_TABLE"))
            qInfo().noquote() << QTest::currentDataTag() << "|" << ours << "|" << capture << "|" << sndfile.summary()
                              << (sox ? "| " + sox->summary() : QString());
    }
};

BC_TEST_CORE_MAIN(TestAudioFileCuts)
#include "tst_audiofilecuts.moc"
