#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/notes/Note.h"
#include "QZMusicCore/notes/SampleFile.h"
#include "QZMusicCore/tuner/TunerInstrument.h"

#include "ExternalTool.h"
#include "RowsAhead.h"
#include "SoxReading.h"
#include "TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using QZMusic::Note;

const int Rate = 44100;

// One line of bc_samplelist: a prefix's notes at one A4 pitch.
struct SampleSet
{
    QString prefix;
    int pitch = 0;
    int lowest = 0;
    int highest = 0;
};

QString run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr, int timeout = 30000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeout))
        return program + " did not finish";
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + ": " + QString::fromLocal8Bit(process.readAllStandardError());
    if (output)
        *output = process.readAllStandardOutput();
    return QString();
}

QVector<SampleSet> listedSets()
{
    QByteArray output;
    const QString error = run(BC_SAMPLELIST, {}, &output);
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
    QVector<SampleSet> sets;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 4) {
            sets.append({QString::fromUtf8(fields[0]), fields[1].toInt(), Note::fromImageKey(fields[2]).midi(),
                         Note::fromImageKey(fields[3]).midi()});
        }
    }
    return sets;
}

// instruments.tsv: prefix -> voice, in the table's order.
QVector<QPair<QString, QString>> voiceRows()
{
    QFile table(BcTest::sourceDirectory() + "/tools/samples/instruments.tsv");
    if (!table.open(QIODevice::ReadOnly))
        qFatal("no instruments.tsv");
    QVector<QPair<QString, QString>> rows;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && !line.startsWith('#'))
            rows.append({QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1])});
    }
    return rows;
}

// A tuner plays this note of this prefix as a reference tone.
bool isReferenceTone(const QString& prefix, int midi)
{
    for (const QZMusic::TunerInstrument* tuner : QZMusic::TunerInstrument::all()) {
        for (const Note& note : tuner->strings) {
            if (tuner->samplePrefix == prefix && note.midi() == midi)
                return true;
        }
    }
    return false;
}

QString sampleName(const QString& prefix, int pitch, int midi)
{
    return QZMusic::SampleFile::fileName(prefix, Note::fromMidi(midi), pitch);
}

double difference(const std::vector<double>& x, size_t start, size_t window, size_t lag)
{
    double sum = 0;
    for (size_t j = 0; j < window; ++j) {
        const double v = x[start + j] - x[start + j + lag];
        sum += v * v;
    }
    return sum;
}

// The differences at four lags from `lag` on, in one pass: each sum adds
// up in the same order as difference() does, so they are the same to the
// bit, but four independent sums keep the processor busy where one waits
// for each addition (and the sanitizer build's checks) in turn.
std::array<double, 4> fourDifferences(const std::vector<double>& x, size_t start, size_t window, size_t lag)
{
    const double* a = x.data() + start;
    const double* b = a + lag;
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (size_t j = 0; j < window; ++j) {
        const double v0 = a[j] - b[j], v1 = a[j] - b[j + 1], v2 = a[j] - b[j + 2], v3 = a[j] - b[j + 3];
        s0 += v0 * v0;
        s1 += v1 * v1;
        s2 += v2 * v2;
        s3 += v3 * v3;
    }
    return {s0, s1, s2, s3};
}

double parabolaOffset(double a, double b, double c)
{
    const double bend = a - 2 * b + c;
    return bend != 0 ? 0.5 * (a - c) / bend : 0;
}

// YIN over the whole range a sample can have, 24 Hz (below A0) to 4700 Hz
// (above C#8), so an octave error of the synthesis would show: the first
// dip of the cumulative mean normalised difference below the threshold.
// Guarded against its own octave errors: a dip at half the period (a weak
// fundamental) gives way to a clearly deeper one at the full period. The
// period is then read off the dip nearest k periods (about 10 ms), which
// keeps high notes, whose period is a few samples, precise to a cent.
double fundamental(const std::vector<double>& x, size_t start)
{
    const size_t minLag = Rate / 4700;
    const size_t maxLag = Rate / 24 + 2;
    const size_t window = 2 * maxLag;
    if (start + window + 2 * maxLag + 8 >= x.size())
        return 0;
    // Worked out only as far as needed: high notes stop after a few lags.
    std::vector<double> cmnd(1, 1.0);
    double running = 0;
    auto at = [&](size_t lag) {
        while (cmnd.size() <= lag) {
            for (const double d : fourDifferences(x, start, window, cmnd.size())) {
                running += d;
                cmnd.push_back(running > 0 ? d * cmnd.size() / running : 1.0);
            }
        }
        return cmnd[lag];
    };
    auto dipFrom = [&](size_t lag) {
        while (lag < 2 * maxLag && at(lag + 1) < at(lag))
            ++lag;
        return lag;
    };
    size_t best = 0;
    for (size_t lag = minLag; lag <= maxLag && !best; ++lag) {
        if (at(lag) < 0.15)
            best = dipFrom(lag);
    }
    if (!best)
        return 0;
    while (2 * best <= maxLag && at(best) > 0.02) {
        size_t twice = 2 * best;
        for (size_t lag = 2 * best - best / 8 - 1; lag <= 2 * best + best / 8 + 1; ++lag)
            twice = at(lag) < at(twice) ? lag : twice;
        if (at(twice) >= 0.5 * at(best))
            break;
        best = twice;
    }
    const size_t k = qMax<size_t>(1, (Rate / 100 + best / 2) / best);
    if (k == 1)
        return double(Rate) / (best + parabolaOffset(at(best - 1), at(best), at(best + 1)));
    size_t lag = k * best;
    double d[3];
    for (int step = 0; step < 8; ++step) { // walk down to the dip near k periods
        for (int i = 0; i < 3; ++i)
            d[i] = difference(x, start, window, lag - 1 + i);
        if (d[0] < d[1])
            --lag;
        else if (d[2] < d[1])
            ++lag;
        else
            break;
    }
    return double(Rate) * k / (lag + parabolaOffset(d[0], d[1], d[2]));
}

double rms(const std::vector<double>& x, double fromSeconds, double toSeconds)
{
    const size_t from = qMin(x.size(), size_t(fromSeconds * Rate));
    const size_t to = qMin(x.size(), size_t(toSeconds * Rate));
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += x[i] * x[i];
    return to > from ? std::sqrt(sum / (to - from)) : 0;
}

// Checks one sample file: the format (as soxi gives it), the pitch (within
// `cents` of equal temperament at A4 = pitch), the envelope of the voice's
// family and a silent end. Returns what is wrong, or nothing.
QString checkSample(const QString& path, const QString& voice, int pitch, int midi, double cents)
{
    // Read by sox, not by our code: what soxi says, mono doubles at 44.1 kHz.
    const BcTest::SoxSound sound = BcTest::readBySox(path, Rate);
    if (!sound.error.isEmpty())
        return sound.error;
    const QByteArray& info = sound.info;
    if (!info.contains("Channels       : 1") || !info.contains("Sample Rate    : 44100")
        || !info.contains("MPEG audio"))
        return "not a 44.1 kHz mono MP3: " + QString::fromUtf8(info);
    const std::vector<double>& x = sound.samples;
    const double duration = double(x.size()) / Rate;
    if (duration < 1.2 || duration > 5.0)
        return QString("lasts %1 s").arg(duration);

    // In tune: the median over the first second, every moment near it (a
    // gentle vibrato at most).
    const double expected = pitch * std::pow(2.0, (midi - 69) / 12.0);
    std::vector<double> found;
    for (double at = 0.15; at < qMin(1.2, duration - 0.5); at += 0.1) {
        const double hz = fundamental(x, size_t(at * Rate));
        if (hz <= 0)
            return QString("no pitch at %1 s").arg(at);
        found.push_back(1200 * std::log2(hz / expected));
    }
    std::vector<double> sorted = found;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    if (std::abs(median) > cents || sorted.front() < -30 || sorted.back() > 30)
        return QString("off by %1 cents (%2 .. %3), expected %4 Hz")
            .arg(median)
            .arg(sorted.front())
            .arg(sorted.back())
            .arg(expected);

    // Loud and unclipped; the attack comes right after the decoder's delay.
    size_t onset = 0, peakAt = 0;
    double peak = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        if (!onset && std::abs(x[i]) > 0.01)
            onset = i;
        if (std::abs(x[i]) > peak) {
            peak = std::abs(x[i]);
            peakAt = i;
        }
    }
    if (peak < 0.5 || peak > 0.99)
        return QString("peak %1").arg(peak);
    const double start = double(onset) / Rate;
    if (start > 0.08)
        return QString("starts late, at %1 s").arg(start);

    const double early = rms(x, start + 0.03, start + 0.23);
    const double middle = rms(x, 0.36 * duration, 0.44 * duration);
    const double late = rms(x, 0.64 * duration, 0.72 * duration);
    const QString levels = QString(" (%1 %2 %3)").arg(early).arg(middle).arg(late);
    if (voice == "bowed") {
        // The bow takes a moment to speak, then the tone holds.
        if (rms(x, start, start + 0.02) > 0.5 * middle)
            return "no bow attack" + levels;
        if (middle < 0.7 * early || late < 0.7 * middle || late > 1.4 * middle)
            return "does not sustain" + levels;
    } else {
        // Struck or plucked: loudest at once, then dying away, still
        // sounding late in the note (not cut short).
        if (peakAt > onset + size_t(0.1 * Rate))
            return QString("peak only at %1 s").arg(double(peakAt) / Rate);
        if (!(early > 1.2 * middle && middle > 1.2 * late && middle > 0.003 && late > 0.0003))
            return "does not decay" + levels;
    }

    double tail = 0;
    for (size_t i = x.size() - Rate / 100; i < x.size(); ++i)
        tail = qMax(tail, std::abs(x[i]));
    if (tail > 0.003)
        return QString("ends with a click: %1").arg(tail);
    return QString();
}

} // namespace

// The synthesised note samples that the build puts beside the program.
class TestSamples : public QObject
{
    Q_OBJECT
private:
    QVector<SampleSet> sets = listedSets();
    QVector<QPair<QString, QString>> voices = voiceRows();
    BcTest::RowsAhead<QString> checks;

    QString voiceOf(const QString& prefix) const
    {
        for (const auto& row : voices) {
            if (row.first == prefix)
                return row.second;
        }
        return QString();
    }

    // Every note the sets of `prefix` at `pitch` hold, lowest first.
    std::vector<int> notesOf(const QString& prefix, int pitch) const
    {
        std::vector<int> notes;
        for (const SampleSet& set : sets) {
            for (int midi = set.lowest; set.prefix == prefix && set.pitch == pitch && midi <= set.highest; ++midi)
                notes.push_back(midi);
        }
        std::sort(notes.begin(), notes.end());
        notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
        return notes;
    }

    // With `cache`, what was made before for the same recipe is copied, as
    // the build does: the other build folder's run of this test, or this
    // folder's last one, made it already.
    QString generate(const QString& table, const QString& ranges, const QString& out, QByteArray* output,
                     const QString& cache = QString())
    {
        QStringList arguments{BcTest::sourceDirectory() + "/tools/samples/generate_samples.py",
                              "--table",
                              table,
                              "--ranges",
                              ranges,
                              "--out",
                              out,
                              "--state",
                              out + "/state",
                              "--jobs",
                              QString::number(QThread::idealThreadCount())};
        if (!cache.isEmpty())
            arguments << "--cache" << cache;
        // Debian's interpreter: a python3 earlier on the PATH may be a
        // version manager's shim, which costs most of a second of CPU per
        // start.
        return run(BcTest::debianTool("python3"), arguments, output, 120000);
    }

private slots:
    void everyNoteTheProgramCanAskForIsThere()
    {
        QVERIFY(!sets.isEmpty());
        QStringList missing;
        for (const SampleSet& set : sets) {
            QVERIFY2(!voiceOf(set.prefix).isEmpty(), qPrintable(set.prefix + " has no voice"));
            QVERIFY2(set.lowest > 0 && set.lowest <= set.highest, qPrintable(set.prefix));
            for (int midi = set.lowest; midi <= set.highest; ++midi) {
                const QString name = sampleName(set.prefix, set.pitch, midi);
                if (!QFile::exists(BcTest::resourcesDirectory() + "/" + name))
                    missing << name;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ')));
        // Every note finder, by the names it builds itself.
        for (const QZMusic::Instrument* instrument : QZMusic::Instrument::all()) {
            const QString testSound
                = QZMusic::SampleFile::fileName(instrument->samplePrefix, instrument->testNote.imageKey());
            QVERIFY2(QFile::exists(BcTest::resourcesDirectory() + "/" + testSound), qPrintable(testSound));
        }
        QVERIFY(QFile::exists(BcTest::resourcesDirectory() + "/bass_440_Fd1.mp3"));
        // Every tuner's strings at every concert pitch its menu offers.
        for (const QZMusic::ConcertPitch& pitch : QZMusic::ConcertPitch::all()) {
            for (const QZMusic::TunerInstrument* tuner : QZMusic::TunerInstrument::all()) {
                for (const Note& note : tuner->strings) {
                    const QString name = QZMusic::SampleFile::fromPattern(tuner->samplePattern(note), pitch.hz);
                    QVERIFY2(QFile::exists(BcTest::resourcesDirectory() + "/" + name), qPrintable(name));
                }
            }
        }
    }

    // The metronome's tick and bell: 16-bit mono WAV files, a short knock
    // and a bell that rings down to silence, both loud and unclipped.
    void metronomeSounds_data()
    {
        QTest::addColumn<double>("shortest");
        QTest::addColumn<double>("longest");
        QTest::newRow("tick.wav") << 0.05 << 0.2;
        QTest::newRow("bell.wav") << 0.6 << 2.0;
    }

    void metronomeSounds()
    {
        QFETCH(double, shortest);
        QFETCH(double, longest);
        const QString path = BcTest::resourcesDirectory() + "/" + QTest::currentDataTag();
        const BcTest::SoxSound sound = BcTest::readBySox(path, Rate);
        QCOMPARE(sound.error, QString());
        const QByteArray& info = sound.info;
        QVERIFY2(info.contains("Channels       : 1") && info.contains("Sample Rate    : 44100")
                     && info.contains("16-bit Signed Integer PCM"),
                 info.constData());
        const std::vector<double>& x = sound.samples;
        const double duration = double(x.size()) / Rate;
        QVERIFY2(duration >= shortest && duration <= longest, qPrintable(QString::number(duration)));
        double peak = 0;
        size_t peakAt = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            if (std::abs(x[i]) > peak) {
                peak = std::abs(x[i]);
                peakAt = i;
            }
        }
        QVERIFY2(peak > 0.5 && peak < 0.99, qPrintable(QString::number(peak)));
        QVERIFY2(peakAt < size_t(0.02 * Rate), "the strike comes first");
        QVERIFY(rms(x, 0, 0.25 * duration) > 4 * rms(x, 0.6 * duration, duration));
        double tail = 0;
        for (size_t i = x.size() - Rate / 200; i < x.size(); ++i)
            tail = qMax(tail, std::abs(x[i]));
        QVERIFY2(tail < 0.003, qPrintable(QString::number(tail)));
    }

    void everyVoiceRowIsUsed()
    {
        for (const auto& row : voices)
            QVERIFY2(!notesOf(row.first, QZMusic::SampleFile::StandardPitch).empty(), qPrintable(row.first));
    }

    // The lowest, a middle and the highest note of every prefix at every
    // pitch; the tuners' reference tones, and every note at another pitch
    // than 440 Hz, within 2 cents. Under the sanitizers an even sample of
    // them: the pitch analysis is this test's own code, instrumented too.
    void soundsLikeItsInstrument_data()
    {
        QTest::addColumn<QString>("voice");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("midi");
        int row = 0;
        for (const auto& voiceRow : voices) {
            QList<int> pitches;
            for (const SampleSet& set : sets) {
                if (set.prefix == voiceRow.first && !pitches.contains(set.pitch))
                    pitches << set.pitch;
            }
            for (int pitch : pitches) {
                const std::vector<int> notes = notesOf(voiceRow.first, pitch);
                for (int midi : {notes.front(), notes[notes.size() / 2], notes.back()}) {
                    if (row++ % BcTest::sanitizerSampleStep(3) != 0)
                        continue;
                    const QString name = sampleName(voiceRow.first, pitch, midi);
                    QTest::newRow(qPrintable(name)) << voiceRow.second << pitch << midi;
                    const double cents
                        = pitch == QZMusic::SampleFile::StandardPitch && !isReferenceTone(voiceRow.first, midi) ? 10
                                                                                                                : 2;
                    const QString path = BcTest::resourcesDirectory() + "/" + name;
                    const QString voice = voiceRow.second;
                    checks.add(name, [=] { return checkSample(path, voice, pitch, midi, cents); });
                }
            }
        }
    }

    // The rows' samples are decoded and analysed all at once, on every core.
    void soundsLikeItsInstrument()
    {
        const QString error = checks.result(QTest::currentDataTag());
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // The generator honours the pitch column: every voice row, made at the
    // lowest and highest concert pitch a tuner offers, is tuned to that A4.
    void tunesToTheListedPitch()
    {
        QTemporaryDir dir;
        QFile ranges(dir.filePath("ranges.tsv"));
        QVERIFY(ranges.open(QIODevice::WriteOnly));
        QList<QPair<QString, int>> made;
        for (const auto& row : voices) {
            const std::vector<int> notes = notesOf(row.first, QZMusic::SampleFile::StandardPitch);
            QVERIFY(!notes.empty());
            const int midi = notes[notes.size() / 2];
            for (int pitch : {415, 460}) {
                const QString key = Note::fromMidi(midi).imageKey();
                ranges.write(QString("%1\t%2\t%3\t%3\n").arg(row.first).arg(pitch).arg(key).toUtf8());
                made.append({sampleName(row.first, pitch, midi), midi});
            }
        }
        ranges.close();
        QByteArray output;
        const QString error = generate(BcTest::sourceDirectory() + "/tools/samples/instruments.tsv", ranges.fileName(),
                                       dir.path(), &output, BC_SAMPLE_CACHE);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        BcTest::RowsAhead<QString> madeChecks;
        for (const auto& sample : made) {
            const int pitch = sample.first.section('_', 1, 1).toInt();
            const QString path = dir.filePath(sample.first);
            const QString voice = voiceOf(sample.first.section('_', 0, 0));
            const int midi = sample.second;
            madeChecks.add(sample.first, [=] { return checkSample(path, voice, pitch, midi, 2); });
        }
        for (const auto& sample : made) {
            const QString problem = madeChecks.result(sample.first);
            QVERIFY2(problem.isEmpty(), qPrintable(sample.first + ": " + problem));
        }
    }

    // Per file: unchanged input makes nothing, a changed row remakes only
    // its own notes, a note no longer listed goes.
    void makesOnlyWhatChanged()
    {
        QTemporaryDir dir;
        const QString ranges = dir.filePath("ranges.tsv");
        const QString table = dir.filePath("instruments.tsv");
        auto write = [](const QString& path, const QByteArray& text) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
        };
        QVERIFY(write(ranges, "bass\t440\tA2\tB2\nukulele\t440\tC4\tC4\n"));
        QVERIFY(write(table, "bass\tplucked\tseconds=1.5\nukulele\tplucked\tseconds=1.5 decay=8\n"));
        QByteArray output;
        QVERIFY(generate(table, ranges, dir.path(), &output).isEmpty());
        QVERIFY2(output.contains("made 4 of 4"), output.constData());
        const QString bass = dir.filePath("bass_440_A2.mp3");
        const QString ukulele = dir.filePath("ukulele_440_C4.mp3");

        QVERIFY(generate(table, ranges, dir.path(), &output).isEmpty());
        QVERIFY2(output.contains("made 0 of 4"), output.constData());

        // Dated an hour back, so a file made again is newer whatever the
        // clock's or the file system's resolution.
        const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
        for (const QString& path : {bass, ukulele}) {
            QFile made(path);
            QVERIFY(made.open(QIODevice::ReadWrite));
            QVERIFY(made.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
        }
        const QDateTime bassDated = QFileInfo(bass).lastModified();
        const QDateTime ukuleleDated = QFileInfo(ukulele).lastModified();
        QVERIFY(write(table, "bass\tplucked\tseconds=1.5\nukulele\tplucked\tseconds=1.5 decay=12\n"));
        QVERIFY(generate(table, ranges, dir.path(), &output).isEmpty());
        QVERIFY2(output.contains("made 1 of 4"), output.constData());
        QCOMPARE(QFileInfo(bass).lastModified(), bassDated);
        QVERIFY(QFileInfo(ukulele).lastModified() > ukuleleDated);

        QVERIFY(write(ranges, "bass\t440\tA2\tB2\n"));
        QVERIFY(generate(table, ranges, dir.path(), &output).isEmpty());
        QVERIFY2(output.contains("made 0 of 3"), output.constData());
        QVERIFY(!QFile::exists(ukulele));

        // A prefix without a voice is an error, not a silent gap.
        QVERIFY(write(ranges, "drum\t440\tA2\tA2\n"));
        QVERIFY(generate(table, ranges, dir.path(), &output).contains("gives it no voice"));
    }
};

BC_TEST_CORE_MAIN(TestSamples)
#include "tst_samples.moc"
