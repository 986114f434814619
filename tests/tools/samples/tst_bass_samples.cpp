/*
 * Checks the bass note files by name, by format and by sound. A MIDI number is the common key: it
 * gives the file name through keyOf() and samplePath(), and the pitch to expect through
 * frequencyOf(). The sound test has sox decode the file to doubles, then measures pitch with
 * fundamental() and loudness with rms(). Both sox and soxi must be on the PATH, and run() turns
 * any failure of theirs into an error text.
 */
#include "TestEnvironment.h"

#include <QProcess>
#include <QtTest>

#include <cmath>
#include <vector>

namespace {

const char* const Names[] = {"C", "Cd", "D", "Dd", "E", "F", "Fd", "G", "Gd", "A", "Ad", "B"};

// MIDI numbering: A4 = 69.
QString keyOf(int midi)
{
    // MIDI 69 gives 69 % 12 = 9, which is A, and 69 / 12 - 1 = 4, so A4; 25 gives Cd1. A negative
    // number would index outside the table.
    return QString("%1%2").arg(Names[midi % 12]).arg(midi / 12 - 1);
}

double frequencyOf(int midi)
{
    // Twelve semitones double the frequency: MIDI 45 is 24 below A4, so 440 / 4 = 110 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

const int Rate = 44100;
// The range the bass board (E1..Dd4) and the staff's accidentals (down to
// Cd1 under the octave-down clef, up to F4) can ask for.
const int Lowest = 25;  // Cd1
const int Highest = 65; // F4

QString samplePath(int midi)
{
    return BcTest::resourcesDirectory() + "/bass_440_" + keyOf(midi) + ".mp3";
}

// Returns an empty string on success, otherwise what went wrong. *output is written on success
// only.
QString run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // Also false when the program could not be started, so a tool that isn't installed ends up
    // here.
    if (!process.waitForFinished(30000))
        return program + " did not finish";
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + ": " + QString::fromLocal8Bit(process.readAllStandardError());
    if (output)
        *output = process.readAllStandardOutput();
    return QString();
}

// Decoded by sox, not by our code: mono doubles at 44.1 kHz.
QString decode(const QString& path, std::vector<double>* samples)
{
    QByteArray raw;
    const QString error = run(
        "sox", {path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-r", QString::number(Rate), "-"}, &raw);
    if (!error.isEmpty())
        return error;
    // Two bytes make one sample.
    samples->resize(raw.size() / 2);
    const auto* data = reinterpret_cast<const qint16*>(raw.constData());
    // Dividing by 32768 maps the 16-bit range to -1.0 up to just under 1.0.
    for (size_t i = 0; i < samples->size(); ++i)
        (*samples)[i] = data[i] / 32768.0;
    return QString();
}

// YIN: the first dip of the cumulative mean normalised difference below the
// threshold, refined by a parabola. Searches 25..500 Hz, so an octave error
// of the synthesis would show.
double fundamental(const std::vector<double>& x, size_t start)
{
    // 2205 samples, or 50 ms. The lags run from 88 to 1766 samples, and the lowest note, Cd1 at
    // about 34.6 Hz, has a period of about 1273, so the window holds more than one period of it.
    const size_t window = Rate / 20;
    const size_t minLag = Rate / 500;
    const size_t maxLag = Rate / 25 + 2;
    // The sums read up to window + maxLag samples past start. When the sound is too short for that
    // the result is 0, which also stands for no pitch found.
    if (start + window + maxLag + 1 >= x.size())
        return 0;
    std::vector<double> d(maxLag + 2, 0.0);
    // Goes one lag beyond the search range, so that a dip at maxLag still has a right neighbour
    // for the parabola.
    for (size_t lag = 1; lag <= maxLag + 1; ++lag) {
        double sum = 0;
        for (size_t j = 0; j < window; ++j) {
            const double v = x[start + j] - x[start + j + lag];
            sum += v * v;
        }
        d[lag] = sum;
    }
    double running = 0;
    std::vector<double> cmnd(maxLag + 2, 1.0);
    for (size_t lag = 1; lag <= maxLag + 1; ++lag) {
        running += d[lag];
        // The difference at this lag divided by the mean of those up to it. In silence running
        // stays 0, and the value 1.0 keeps silence from looking like a perfect dip.
        cmnd[lag] = running > 0 ? d[lag] * lag / running : 1.0;
    }
    size_t best = 0;
    for (size_t lag = minLag; lag <= maxLag; ++lag) {
        // Takes the first dip below the threshold and walks down to its lowest point. The deepest
        // dip overall could lie at twice the period and read an octave low.
        if (cmnd[lag] < 0.15) {
            while (lag + 1 <= maxLag && cmnd[lag + 1] < cmnd[lag])
                ++lag;
            best = lag;
            break;
        }
    }
    if (best == 0)
        return 0;
    // With a = 0.05, b = 0.02 and c = 0.03, bend is 0.04 and offset 0.25, so the true minimum lies
    // a quarter sample to the right. Whole lags are too coarse: near F4 the period is about 126
    // samples, and one sample more is almost 14 cents.
    const double a = cmnd[best - 1], b = cmnd[best], c = cmnd[best + 1];
    const double bend = a - 2 * b + c;
    const double offset = bend != 0 ? 0.5 * (a - c) / bend : 0;
    return double(Rate) / (best + offset);
}

double rms(const std::vector<double>& x, double fromSeconds, double toSeconds)
{
    const size_t from = size_t(fromSeconds * Rate);
    // Cut off at the end of the sound. A span that starts beyond the end gives 0.
    const size_t to = qMin(x.size(), size_t(toSeconds * Rate));
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += x[i] * x[i];
    return to > from ? std::sqrt(sum / (to - from)) : 0;
}

} // namespace

// The synthesised bass samples that the build puts beside the program.
class TestBassSamples : public QObject
{
    Q_OBJECT
private slots:
    void everyNoteOfTheBoardAndStaffIsThere()
    {
        // Gathers all the gaps first, so one failure names every absent note.
        QStringList missing;
        for (int midi = Lowest; midi <= Highest; ++midi) {
            if (!QFile::exists(samplePath(midi)))
                missing << keyOf(midi);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ')));
        // Names as the board and staff build them.
        QVERIFY(QFile::exists(BcTest::resourcesDirectory() + "/bass_440_E1.mp3"));
        QVERIFY(QFile::exists(BcTest::resourcesDirectory() + "/bass_440_Fd1.mp3"));
        QVERIFY(QFile::exists(BcTest::resourcesDirectory() + "/bass_440_Dd4.mp3"));
    }

    void isMonoMp3_data()
    {
        QTest::addColumn<int>("midi");
        QTest::newRow("Cd1") << Lowest;
        QTest::newRow("A2") << 45;
        QTest::newRow("F4") << Highest;
    }

    void isMonoMp3()
    {
        QFETCH(int, midi);
        QByteArray info;
        const QString error = run("soxi", {samplePath(midi)}, &info);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The padding before the colon is part of soxi's output and has to match exactly.
        QVERIFY2(info.contains("Channels       : 1"), info.constData());
        QVERIFY2(info.contains("Sample Rate    : 44100"), info.constData());
        QVERIFY2(info.contains("MPEG audio"), info.constData());
        QByteArray seconds;
        QVERIFY(run("soxi", {"-D", samplePath(midi)}, &seconds).isEmpty());
        // Text that is not a number converts to 0 and so fails the lower limit.
        const double duration = seconds.trimmed().toDouble();
        QVERIFY2(duration > 1.5 && duration < 4.0, seconds.constData());
    }

    void soundsLikeAPluckedBass_data()
    {
        QTest::addColumn<int>("midi");
        // Includes both ends of the range. Each row costs two pitch searches of about 3.9 million
        // steps (1767 lags times 2205 samples).
        for (int midi : {25, 28, 30, 33, 38, 43, 48, 54, 60, 63, 65})
            QTest::newRow(qPrintable(keyOf(midi))) << midi;
    }

    void soundsLikeAPluckedBass()
    {
        QFETCH(int, midi);
        std::vector<double> x;
        const QString error = decode(samplePath(midi), &x);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The later steps rely on more than one second: the pitch search at 0.8 s reads up to
        // about sample 39252, and the tail check subtracts from the unsigned size.
        QVERIFY(x.size() > size_t(Rate));

        // Right pitch, early and later in the note: within 10 cents.
        const double expected = frequencyOf(midi);
        for (double at : {0.15, 0.8}) {
            const double found = fundamental(x, size_t(at * Rate));
            // A result of 0 becomes a huge error instead of going into the logarithm. For 110 Hz
            // expected, 111 Hz is almost 16 cents off and fails.
            const double cents = found > 0 ? 1200 * std::log2(found / expected) : 1e9;
            QVERIFY2(std::abs(cents) < 10,
                     qPrintable(QString("at %1 s: %2 Hz, expected %3 Hz").arg(at).arg(found).arg(expected)));
        }

        // Clear attack: the loudest moment comes early and is loud, unclipped.
        size_t peakAt = 0;
        double peak = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            // Strictly greater, so among equal peaks the earliest one counts as the attack.
            if (std::abs(x[i]) > peak) {
                peak = std::abs(x[i]);
                peakAt = i;
            }
        }
        QVERIFY2(peakAt < size_t(0.12 * Rate), qPrintable(QString::number(peakAt)));
        QVERIFY2(peak > 0.5 && peak < 0.99, qPrintable(QString::number(peak)));

        // Natural decay, and silence at the very end (no click).
        const double early = rms(x, 0.05, 0.25);
        const double middle = rms(x, 0.9, 1.1);
        const double late = rms(x, 1.6, 1.8);
        QVERIFY2(early > middle && middle > late && late > 0.005,
                 qPrintable(QString("%1 %2 %3").arg(early).arg(middle).arg(late)));
        double tail = 0;
        // The last 441 samples, which is 10 ms.
        for (size_t i = x.size() - Rate / 100; i < x.size(); ++i)
            tail = qMax(tail, std::abs(x[i]));
        QVERIFY2(tail < 0.003, qPrintable(QString::number(tail)));
    }
};

BC_TEST_CORE_MAIN(TestBassSamples)
#include "tst_bass_samples.moc"
