#include "QZMusic/tuner/AudioInfo.h"
#include "QZMusic/tuner/ChromaticTunerManager.h"
#include "QZMusic/tuner/ChromaticTunerView.h"
#include "QZMusicCore/notes/Note.h"
#include "QZMusicCore/tuner/ChromaticTuner.h"

#include "AppTestMain.h"

#include <QtEndian>

#include <cmath>
#include <random>
#include <vector>

using QZMusic::AudioInfo;

namespace {

const int Rate = 44100;

double hzOf(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

QString nameOf(int midi)
{
    return QZMusic::Note::fromMidi(midi).midiName();
}

double dbfs(double db)
{
    return std::pow(10.0, db / 20);
}

// What a display is told, in order: a note, or "-" for nothing to show.
struct Readings : QZMusic::ChromaticTunerView
{
    QStringList shown;
    std::vector<double> frequencies;

    void noSignal() override { shown << "-"; }
    void setNote(QString note, int octave, float frequency, float) override
    {
        shown << note + QString::number(octave);
        frequencies.push_back(frequency);
    }
    int notes() const { return int(frequencies.size()); }
};

// The page's road: stereo 16-bit frames, 10 ms at a time, into the
// capture's sink.
Readings listen(const std::vector<double>& x)
{
    AudioInfo info(QZMusic::ChromaticTunerManager::requestedFormat());
    info.start();
    Readings readings;
    info.addView(&readings);
    const int chunk = Rate / 100;
    QByteArray bytes(chunk * 4, '\0');
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    for (size_t start = 0; start + size_t(chunk) <= x.size(); start += size_t(chunk)) {
        for (int i = 0; i < chunk; ++i) {
            const double v = qBound(-1.0, x[start + size_t(i)], 32767.0 / 32768);
            const qint16 sample = qint16(std::lround(v * 32768));
            qToLittleEndian<qint16>(sample, out + 4 * i);
            qToLittleEndian<qint16>(sample, out + 4 * i + 2);
        }
        info.write(bytes);
    }
    return readings;
}

enum Kind { Sine, Plucked, WeakFundamental, WithNoise };

// A note of `seconds`: its partials' levels by kind, a plucked one dying
// away, the higher partials faster.
std::vector<double> note(int midi, Kind kind, double seconds, double peakDb = -6, double cents = 0)
{
    const double hz = hzOf(midi) * std::pow(2.0, cents / 1200);
    std::vector<double> x(size_t(seconds * Rate), 0.0);
    std::mt19937 random(unsigned(midi * 4 + kind));
    std::normal_distribution<double> gauss;
    double loudest = 0;
    for (int h = 1; h <= 8 && h * hz < 0.4 * Rate; ++h) {
        double level = 0;
        double decay = 0; // per second
        switch (kind) {
        case Sine: level = h == 1 ? 1 : 0; break;
        case WithNoise: level = h == 1 ? 1 : 0; break;
        case Plucked:
            level = 1.0 / h;
            decay = 1.5 + 0.8 * h;
            break;
        case WeakFundamental: level = h == 1 ? 0.1 : (h <= 5 ? 0.6 / (h - 1) : 0); break;
        }
        if (level == 0)
            continue;
        const double phase = 0.7 * h;
        for (size_t n = 0; n < x.size(); ++n) {
            const double t = double(n) / Rate;
            x[n] += level * std::exp(-decay * t) * std::sin(2 * M_PI * h * hz * t + phase);
        }
    }
    for (double v : x)
        loudest = qMax(loudest, std::abs(v));
    for (double& v : x)
        v *= dbfs(peakDb) / loudest;
    if (kind == WithNoise) {
        // White noise 12 dB under the tone.
        const double rms = dbfs(peakDb) / std::sqrt(2.0) * dbfs(-12);
        for (double& v : x)
            v += rms * gauss(random);
    }
    return x;
}

enum Colour { White, Pink, Brown };

// Gaussian noise of an RMS level in dBFS: white, pink (-3 dB an octave) or
// brown (-6 dB an octave).
std::vector<double> noise(Colour colour, double db, double seconds, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss;
    std::vector<double> x(size_t(seconds * Rate));
    double b[7] = {};
    double walk = 0;
    for (double& v : x) {
        const double w = gauss(random);
        switch (colour) {
        case White: v = w; break;
        case Pink: // Paul Kellet's filter
            b[0] = 0.99886 * b[0] + w * 0.0555179;
            b[1] = 0.99332 * b[1] + w * 0.0750759;
            b[2] = 0.96900 * b[2] + w * 0.1538520;
            b[3] = 0.86650 * b[3] + w * 0.3104856;
            b[4] = 0.55000 * b[4] + w * 0.5329522;
            b[5] = -0.7616 * b[5] - w * 0.0168980;
            v = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362;
            b[6] = w * 0.115926;
            break;
        case Brown:
            walk = 0.998 * walk + w;
            v = walk;
            break;
        }
    }
    double power = 0;
    for (double v : x)
        power += v * v;
    const double scale = dbfs(db) / std::sqrt(power / double(x.size()));
    for (double& v : x)
        v *= scale;
    return x;
}

double cents(double found, double expected)
{
    return 1200 * std::log2(found / expected);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Colour)

// What a tuner shows of the sound it hears, through the capture's sink.
class TestPitchReadings : public QObject
{
    Q_OBJECT
private slots:
    // Hiss of any colour and level, and silence, show nothing.
    void noiseShowsNothing_data()
    {
        QTest::addColumn<Colour>("colour");
        QTest::addColumn<double>("db");
        for (double db : {-60.0, -40.0, -20.0, -6.0}) {
            QTest::addRow("white %g dBFS", db) << White << db;
            QTest::addRow("pink %g dBFS", db) << Pink << db;
            QTest::addRow("brown %g dBFS", db) << Brown << db;
        }
        QTest::addRow("silence") << White << -200.0;
    }
    void noiseShowsNothing()
    {
        QFETCH(Colour, colour);
        QFETCH(double, db);
        const Readings readings = listen(noise(colour, db, 3, unsigned(colour * 100 - db)));
        QVERIFY2(readings.notes() == 0, qPrintable(readings.shown.join(' ')));
        QVERIFY(readings.shown.size() > 100);
    }

    // Every note from B0 to E6, plain, plucked, with a weak fundamental and
    // in noise: each reading names it, and it reads within 2 cents.
    void notesReadRight_data()
    {
        QTest::addColumn<int>("midi");
        QTest::addColumn<Kind>("kind");
        const char* const kinds[] = {"sine", "plucked", "weak fundamental", "with noise"};
        for (int midi = 23; midi <= 88; ++midi) {
            for (Kind kind : {Sine, Plucked, WeakFundamental, WithNoise})
                QTest::addRow("%s %s", qPrintable(nameOf(midi)), kinds[kind]) << midi << kind;
        }
    }
    void notesReadRight()
    {
        QFETCH(int, midi);
        QFETCH(Kind, kind);
        const Readings readings = listen(note(midi, kind, 1.0));
        const QString name = nameOf(midi);
        QVERIFY2(readings.notes() >= 30, qPrintable(readings.shown.join(' ')));
        for (const QString& shown : readings.shown)
            QVERIFY2(shown == name || shown == "-", qPrintable(readings.shown.join(' ')));
        const double off = cents(median(readings.frequencies), hzOf(midi));
        QVERIFY2(std::abs(off) < 2, qPrintable(QString::number(off)));
    }

    // A string tuned nearly half-way to a neighbour still shows the note
    // it is nearest to, though an attack passing there does not.
    void aNoteNearTheHalfWayMarkShows_data()
    {
        QTest::addColumn<int>("midi");
        QTest::addColumn<double>("cents");
        QTest::newRow("E1 +45") << 28 << 45.0;
        QTest::newRow("A2 -45") << 45 << -45.0;
        QTest::newRow("A4 +47") << 69 << 47.0;
    }
    void aNoteNearTheHalfWayMarkShows()
    {
        QFETCH(int, midi);
        QFETCH(double, cents);
        const Readings readings = listen(note(midi, Sine, 1.0, -6, cents));
        QVERIFY2(readings.notes() >= 30, qPrintable(readings.shown.join(' ')));
        for (const QString& shown : readings.shown)
            QVERIFY2(shown == nameOf(midi) || shown == "-", qPrintable(readings.shown.join(' ')));
    }

    // A string being tuned glides from its note to the next while it
    // sounds: the note follows it there, with nothing else on the way.
    void aTuningGlideCarriesTheNote_data()
    {
        QTest::addColumn<int>("midi");
        QTest::addColumn<double>("seconds"); // for the semitone
        QTest::newRow("E1, in 2 s") << 28 << 2.0;
        QTest::newRow("A2, in 1 s") << 45 << 1.0;
        QTest::newRow("A2, in 0.5 s") << 45 << 0.5;
        QTest::newRow("G3, in 1 s") << 55 << 1.0;
    }
    void aTuningGlideCarriesTheNote()
    {
        QFETCH(int, midi);
        QFETCH(double, seconds);
        // Held on the note for half a second, then up a semitone, then held.
        const double total = seconds + 1.0;
        std::vector<double> x(size_t(total * Rate), 0.0);
        double phase = 0;
        for (size_t n = 0; n < x.size(); ++n) {
            const double t = double(n) / Rate;
            const double up = qBound(0.0, (t - 0.5) / seconds, 1.0);
            phase += 2 * M_PI * hzOf(midi) * std::pow(2.0, up / 12) / Rate;
            for (int h = 1; h <= 6; ++h)
                x[n] += 0.3 / h * std::sin(h * phase + 0.7 * h);
        }
        const Readings readings = listen(x);
        const QString all = readings.shown.join(' ');
        const int first = readings.shown.indexOf(nameOf(midi));
        QVERIFY2(first >= 0 && readings.shown.last() == nameOf(midi + 1), qPrintable(all));
        for (int i = first; i < readings.shown.size(); ++i) {
            const QString& shown = readings.shown.at(i);
            QVERIFY2(shown == nameOf(midi) || shown == nameOf(midi + 1), qPrintable(all));
        }
    }

    // A string whose fundamental, 5th, 7th and 11th partials die away
    // first comes to repeat like two higher strings at once (its 2nd and
    // 3rd partials' series): it keeps its note while it sounds on.
    void aStringKeepsItsNoteAsItsOddPartialsDie_data()
    {
        QTest::addColumn<int>("midi");
        QTest::newRow("D3") << 50;
        QTest::newRow("D4") << 62;
        QTest::newRow("G4") << 67;
    }
    void aStringKeepsItsNoteAsItsOddPartialsDie()
    {
        QFETCH(int, midi);
        const double hz = hzOf(midi);
        std::vector<double> x(size_t(2.0 * Rate), 0.0);
        for (int h = 1; h <= 12; ++h) {
            // Per second: the others fall 17 dB over the two seconds.
            const double decay = h == 1 || h == 5 || h == 7 || h == 11 ? 12.0 : 1.0;
            for (size_t n = 0; n < x.size(); ++n) {
                const double t = double(n) / Rate;
                x[n] += 0.3 / h * std::exp(-decay * t) * std::sin(2 * M_PI * h * hz * t + 0.7 * h);
            }
        }
        const Readings readings = listen(x);
        const QString all = readings.shown.join(' ');
        const int first = readings.shown.indexOf(nameOf(midi));
        QVERIFY2(first >= 0 && first <= 2, qPrintable(all));
        for (int i = first; i < readings.shown.size(); ++i)
            QVERIFY2(readings.shown.at(i) == nameOf(midi), qPrintable(all));
    }

    // A plucked note dying into a quiet hiss: right while it sounds, then
    // nothing, with no wrong note on the way out.
    void aDecayingNoteDropsOut_data()
    {
        QTest::addColumn<int>("midi");
        QTest::newRow("E1") << 28;
        QTest::newRow("A2") << 45;
        QTest::newRow("G3") << 55;
        QTest::newRow("E5") << 76;
    }
    void aDecayingNoteDropsOut()
    {
        QFETCH(int, midi);
        std::vector<double> x = note(midi, Plucked, 6.0, -3);
        const std::vector<double> hiss = noise(White, -60, 6.0, unsigned(midi));
        for (size_t n = 0; n < x.size(); ++n)
            x[n] += hiss[n];
        const Readings readings = listen(x);
        const QString all = readings.shown.join(' ');
        QVERIFY2(readings.notes() > 20, qPrintable(all));
        const int last = readings.shown.lastIndexOf(nameOf(midi));
        QVERIFY2(last < readings.shown.size() - 20, qPrintable(all));
        for (int i = 0; i < readings.shown.size(); ++i) {
            const QString& shown = readings.shown.at(i);
            QVERIFY2(shown == (i <= last ? nameOf(midi) : "-") || (i <= last && shown == "-"), qPrintable(all));
        }
    }
};

BC_APP_TEST_MAIN(TestPitchReadings)
#include "tst_pitchreadings.moc"
