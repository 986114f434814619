#include "QZMusicCore/tuner/ChromaticTuner.h"

#include "TestEnvironment.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <vector>

using QZMusic::ChromaticTuner;

namespace {

const double Rate = 44100.0;
// A partial left out of a spectrum.
const double Absent = -1000;

// Adds a sine to x.
void addTone(std::vector<double>& x, double hz, double amplitude, double phase)
{
    for (size_t n = 0; n < x.size(); ++n)
        x[n] += amplitude * std::sin(2 * M_PI * hz * double(n) / Rate + phase);
}

// Exactly `count` samples, so a read past the block is a read past the
// allocation (caught by the sanitizer build).
std::vector<double> tone(double hz, int count, double amplitude = 0.5, double phase = 0.3)
{
    std::vector<double> x(size_t(count), 0.0);
    addTone(x, hz, amplitude, phase);
    return x;
}

// A plucked string in x from `start` seconds into it (before it, where
// negative): partials falling as 1/n, the odd ones `oddDb` under that and
// the fundamental `fundamentalDb`,
// each ringing down over `tau` seconds and the upper ones sooner, from
// random phases; stretched sharp by `stiffness`; and the pick, 5 ms of
// noise (none if `pick` is false).
struct Pluck
{
    double hz = 110;
    double start = 0;
    int partials = 16;
    double oddDb = 0;
    double fundamentalDb = 0;
    double stiffness = 0;
    double tau = 0.9;
    bool pick = true;
};

void addPluck(std::vector<double>& x, const Pluck& pluck, QRandomGenerator& random)
{
    for (int n = 1; n <= pluck.partials; ++n) {
        const double f = n * pluck.hz * std::sqrt(1 + pluck.stiffness * n * n);
        const double amplitude = 0.3 / n * (n % 2 ? std::pow(10.0, pluck.oddDb / 20) : 1.0)
                                 * (n == 1 ? std::pow(10.0, pluck.fundamentalDb / 20) : 1.0);
        const double phase = 2 * M_PI * random.generateDouble();
        for (size_t i = 0; i < x.size(); ++i) {
            const double t = double(i) / Rate - pluck.start;
            if (t >= 0)
                x[i] += amplitude * std::exp(-t * (1 + 0.15 * n) / pluck.tau) * std::sin(2 * M_PI * f * t + phase);
        }
    }
    if (!pluck.pick)
        return;
    const int from = int(std::lround(pluck.start * Rate));
    for (int i = qMax(0, from); i < qMin(int(x.size()), from + int(Rate) / 200); ++i)
        x[size_t(i)] += 0.015 * (2 * random.generateDouble() - 1);
}

// One window of a D2 string sounding, without its pick: a low note to
// lay something under.
std::vector<double> d2String(int count, QRandomGenerator& random, double fundamentalDb = 0)
{
    std::vector<double> x(size_t(count), 0.0);
    Pluck d2;
    d2.hz = 73.416;
    d2.pick = false;
    d2.fundamentalDb = fundamentalDb;
    addPluck(x, d2, random);
    return x;
}

// The tuner's reading of one window of `pluck`, started `start` windows
// into it (before it, where negative).
void detectPluck(ChromaticTuner& tuner, Pluck pluck, double start, quint32 seed)
{
    const int window = tuner.windowSize();
    QRandomGenerator random(seed);
    std::vector<double> x(size_t(window), 0.0);
    pluck.start = start * window / Rate;
    addPluck(x, pluck, random);
    tuner.detectNote(x.data(), window);
}

double cents(double found, double expected)
{
    return 1200 * std::log2(found / expected);
}

} // namespace

// The pitch detector and its note table.
class TestChromaticTuner : public QObject
{
    Q_OBJECT
private slots:
    void startsWithTheStandardTable()
    {
        ChromaticTuner tuner;
        QCOMPARE(tuner.sampleRate(), 44100);
        QCOMPARE(tuner.minimumLag(), 9);
        QCOMPARE(tuner.maximumLag(), 1604);
        QCOMPARE(tuner.windowSize(), 3208);
        QCOMPARE(tuner.octave(), -1);
        const auto& table = ChromaticTuner::referenceTable();
        QCOMPARE(table.size(), 88);
        QCOMPARE(table.first(), qMakePair(QString("A0"), 27.5));
        QCOMPARE(table.at(4), qMakePair(QString("C#1"), 34.6479));
        QCOMPARE(table.at(48), qMakePair(QString("A4"), 440.0));
        QCOMPARE(table.last(), qMakePair(QString("C8"), 4186.01));
        for (int i = 1; i < table.size(); ++i)
            QVERIFY(table.at(i).second > table.at(i - 1).second);
        QCOMPARE(tuner.workingTable(), table);
    }

    void a440()
    {
        ChromaticTuner tuner;
        const std::vector<double> x = tone(440, 8192);
        tuner.detectNote(x.data(), int(x.size()));
        QVERIFY(std::abs(Rate / tuner.frequency() - 100.23) < 0.01);
        QCOMPARE(tuner.fullNoteName(), QString("A4"));
        QCOMPARE(tuner.noteName(), QString("A"));
        QCOMPARE(tuner.octave(), 4);
        QVERIFY(std::abs(tuner.deviation()) < 0.05);
    }

    // Clean sines over the whole range, on the note within a cent.
    void findsTheNote_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<QString>("name");
        QTest::newRow("E1") << 41.2035 << "E1";
        QTest::newRow("B0") << 30.8677 << "B0";
        QTest::newRow("G2") << 97.9989 << "G2";
        QTest::newRow("C#3") << 138.591 << "C#3";
        QTest::newRow("E5") << 659.255 << "E5";
        QTest::newRow("C6") << 1046.5 << "C6";
        QTest::newRow("A7") << 3520.0 << "A7";
        QTest::newRow("C8") << 4186.0 << "C8";
    }
    void findsTheNote()
    {
        QFETCH(double, hz);
        QFETCH(QString, name);
        ChromaticTuner tuner;
        const std::vector<double> x = tone(hz, tuner.windowSize());
        tuner.detectNote(x.data(), int(x.size()));
        QCOMPARE(tuner.fullNoteName(), name);
        QVERIFY2(std::abs(cents(tuner.frequency(), hz)) < 1.0, qPrintable(QString::number(tuner.frequency())));
    }

    void lookUp_data()
    {
        QTest::addColumn<double>("a4");
        QTest::addColumn<double>("hz");
        QTest::addColumn<QString>("name");
        QTest::addColumn<float>("deviation");
        QTest::addColumn<int>("octave");
        QTest::newRow("midway goes up") << 440.0 << (440.0 + 466.164) / 2 << "A#4" << -5.0f << 4;
        QTest::newRow("A0 at the bottom") << 440.0 << 27.5 << "A0" << 0.0f << 0;
        QTest::newRow("above 4186.0") << 440.0 << 4186.005 << "" << 0.0f << 7;
        QTest::newRow("C#3 before D3") << 440.0 << 138.6 << "C#3" << 0.0f << 3;
        QTest::newRow("C6") << 440.0 << 1046.5 << "C6" << 0.0f << 6;
        QTest::newRow("below the scaled A0") << 460.0 << 28.0 << "A0" << 0.0f << 0;
        QTest::newRow("above the scaled C8") << 415.0 << 4000.0 << "" << 0.0f << 0;
        QTest::newRow("below A0") << 440.0 << 27.4 << "" << 0.0f << 7;
    }
    void lookUp()
    {
        QFETCH(double, a4);
        QFETCH(double, hz);
        QFETCH(QString, name);
        QFETCH(float, deviation);
        QFETCH(int, octave);
        ChromaticTuner tuner;
        tuner.lookUpNote(3520.0); // an earlier note, octave 7
        tuner.setA4(a4);
        tuner.lookUpNote(hz);
        QCOMPARE(tuner.fullNoteName(), name);
        if (deviation != 0)
            QCOMPARE(tuner.deviation(), deviation);
        else
            QVERIFY(std::abs(tuner.deviation()) < 0.05);
        QCOMPARE(tuner.octave(), octave);
    }

    // The nearest note is the nearest in cents: just under the geometric
    // mean of two neighbours is the lower, just over it the upper (60 Hz is
    // B1, 49.4 cents under it, though nearer A#1 in hertz), at every
    // concert pitch and across the whole table (inside the detector's range).
    void nearestInCents_data()
    {
        QTest::addColumn<double>("a4");
        for (double a4 : {415.0, 430.0, 432.0, 435.0, 438.0, 440.0, 442.0, 443.0, 444.0, 446.0, 466.0})
            QTest::newRow(qPrintable(QString::number(a4))) << a4;
    }
    void nearestInCents()
    {
        QFETCH(double, a4);
        ChromaticTuner tuner;
        tuner.setA4(a4);
        const auto& table = tuner.workingTable();
        for (int i = 1; i < table.size(); ++i) {
            const double middle = std::sqrt(table.at(i - 1).second * table.at(i).second);
            // The detector's range stays where it is in hertz.
            if (middle < 27.6 || middle > 4185)
                continue;
            tuner.lookUpNote(middle * 0.9999);
            QCOMPARE(tuner.fullNoteName(), table.at(i - 1).first);
            QVERIFY(tuner.deviation() > 0);
            tuner.lookUpNote(middle * 1.0001);
            QCOMPARE(tuner.fullNoteName(), table.at(i).first);
            QVERIFY(tuner.deviation() < 0);
        }
        if (a4 == 440.0) {
            tuner.lookUpNote(60.0);
            QCOMPARE(tuner.fullNoteName(), QString("B1"));
        }
    }

    void concertPitchScalesTheTable()
    {
        ChromaticTuner tuner;
        tuner.setA4(442);
        const auto& reference = ChromaticTuner::referenceTable();
        for (int i = 0; i < reference.size(); ++i) {
            QCOMPARE(tuner.workingTable().at(i).first, reference.at(i).first);
            QVERIFY(qFuzzyCompare(tuner.workingTable().at(i).second, reference.at(i).second * 442 / 440));
        }
        QCOMPARE(tuner.workingTable().at(48).second, 442.0);
        // Range and lags stay.
        QCOMPARE(tuner.windowSize(), 3208);
        // A 442 Hz tone is now A4 on the note.
        const std::vector<double> x = tone(442, 8192);
        tuner.detectNote(x.data(), int(x.size()));
        QCOMPARE(tuner.fullNoteName(), QString("A4"));
        QVERIFY(std::abs(tuner.deviation()) < 0.05);
    }

    // A quiet subharmonic makes the true period twice as long; the peak
    // there is only a little higher, so the shorter period is reported.
    void prefersTheShorterPeriod()
    {
        ChromaticTuner tuner;
        std::vector<double> x = tone(220, 8192);
        addTone(x, 110, 0.05, 1.1);
        tuner.detectNote(x.data(), int(x.size()));
        QCOMPARE(tuner.fullNoteName(), QString("A3"));
        // A strong fundamental under its harmonics is still the note.
        std::vector<double> rich = tone(55, 8192, 0.3);
        for (int h = 2; h <= 6; ++h)
            addTone(rich, 55 * h, 0.3 / h, h);
        tuner.detectNote(rich.data(), int(rich.size()));
        QCOMPARE(tuner.fullNoteName(), QString("A1"));
    }

    // A string over two resonances of its body, a twelfth and a twelfth
    // and a fifth under it: the window repeats only at the common period
    // of all three, nine of the string's. The resonances are no note;
    // stronger, they leave the whole window too little periodic, and the
    // string is read above them.
    void aResonanceUnderAStringIsNoNote_data()
    {
        QTest::addColumn<double>("resonance"); // amplitude of the one a twelfth under
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("aboveLows");
        QTest::newRow("faint") << 0.10 << "C4" << false;
        QTest::newRow("strong") << 0.15 << "C4" << true;
    }
    void aResonanceUnderAStringIsNoNote()
    {
        QFETCH(double, resonance);
        QFETCH(QString, shown);
        QFETCH(bool, aboveLows);
        ChromaticTuner tuner;
        const int count = tuner.windowSize();
        const double c4 = 261.626;
        std::vector<double> x = tone(c4 / 3, count, resonance, 0.4);
        addTone(x, c4 / 4.5, 0.05, 1.3);
        // The string's fundamental is a little weak, as a small body gives it.
        for (int n = 1; n <= 6; ++n)
            addTone(x, n * c4, n == 1 ? 0.2 : 0.3 / n, 0.9 * n);
        tuner.detectNote(x.data(), count);
        QCOMPARE(tuner.fullNoteName(), shown);
        QCOMPARE(tuner.readAboveLows(), aboveLows);
        QVERIFY(!tuner.decisive() || !aboveLows);
    }

    // A low string plucked over its body's thump: two tones under the
    // note, at no partial of it, dying away within the window. The whole
    // window repeats too little for a reading; above the thump the
    // string's partials still name it. Noise over the whole band is no
    // thump: there the second look finds no more than the first.
    void aThumpUnderALowStringIsReadAboveIt_data()
    {
        QTest::addColumn<double>("thump"); // each tone's amplitude
        QTest::addColumn<double>("noise");
        QTest::addColumn<QString>("shown");
        QTest::newRow("thump") << 0.5 << 0.0 << "D2";
        QTest::newRow("noise") << 0.0 << 0.25 << "";
    }
    void aThumpUnderALowStringIsReadAboveIt()
    {
        QFETCH(double, thump);
        QFETCH(double, noise);
        QFETCH(QString, shown);
        ChromaticTuner tuner;
        const int count = tuner.windowSize();
        QRandomGenerator random(11);
        std::vector<double> x = d2String(count, random);
        for (size_t i = 0; i < x.size(); ++i) {
            const double t = double(i) / Rate;
            x[i] += thump * std::exp(-t / 0.06) * (std::sin(2 * M_PI * 40 * t) + std::sin(2 * M_PI * 57 * t + 1));
            x[i] += noise * (2 * random.generateDouble() - 1);
        }
        tuner.detectNote(x.data(), count);
        QCOMPARE(tuner.fullNoteName(), shown);
        QCOMPARE(tuner.readAboveLows(), !shown.isEmpty());
    }

    // A low string over a room's rumble: the whole window repeats too
    // little for a reading, above the rumble the string is read. Without
    // its lows that look has no fundamental to tell the period by, so the
    // whole window's says whether it is the note's own.
    void aReadingAboveTheLowsKeepsTheWindowsOwnPeriod_data()
    {
        QTest::addColumn<double>("fundamentalDb");
        QTest::addColumn<bool>("own");
        QTest::newRow("its fundamental strongest") << 0.0 << true;
        QTest::newRow("its fundamental weak") << -20.0 << false;
    }
    void aReadingAboveTheLowsKeepsTheWindowsOwnPeriod()
    {
        QFETCH(double, fundamentalDb);
        QFETCH(bool, own);
        ChromaticTuner tuner;
        const int count = tuner.windowSize();
        QRandomGenerator random(5);
        std::vector<double> x = d2String(count, random, fundamentalDb);
        // Rumble: white noise through four one-pole low-passes at 40 Hz,
        // loud enough to spoil the whole window's period.
        const double a = std::exp(-2 * M_PI * 40 / Rate);
        double y[4] = {};
        for (double& sample : x) {
            double in = 2 * random.generateDouble() - 1;
            for (double& stage : y)
                in = stage = a * stage + (1 - a) * in;
            sample += 10 * in;
        }
        tuner.detectNote(x.data(), count);
        QCOMPARE(tuner.fullNoteName(), QString("D2"));
        QVERIFY(tuner.readAboveLows());
        QCOMPARE(tuner.periodOwn(), own);
    }

    // A string and a tone under it repeat together only at their common
    // period, a note neither plays. With the lower of them under the
    // lows a window is read again without, the string is heard alone
    // there; two strings above them are both still there: no note, but
    // the common period is told (a held string whose fundamental, 5th and
    // 7th partials died first looks the same).
    void aCommonPeriodWithALowToneReadsTheString_data()
    {
        QTest::addColumn<double>("string");
        QTest::addColumn<double>("under");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("common");
        // D3 over 58.7 Hz: common period 29.4 Hz, the string its 5th.
        QTest::newRow("D3 over a low tone") << 146.832 << 146.832 * 2 / 5 << "D3" << 0.0;
        // E5 over A4: common period 220 Hz, nothing under the lows.
        QTest::newRow("E5 over A4") << 659.255 << 439.5 << "" << 219.75;
    }
    void aCommonPeriodWithALowToneReadsTheString()
    {
        QFETCH(double, string);
        QFETCH(double, under);
        QFETCH(QString, shown);
        QFETCH(double, common);
        ChromaticTuner tuner;
        const int count = tuner.windowSize();
        std::vector<double> x = tone(under, count, 0.15, 0.2);
        for (int n = 1; n <= 6; ++n)
            addTone(x, n * string, 0.3 / n, 0.9 * n);
        if (shown.isEmpty()) {
            for (int n = 2; n <= 6; ++n)
                addTone(x, n * under, 0.3 / n, 0.7 * n);
        }
        tuner.detectNote(x.data(), count);
        QCOMPARE(tuner.fullNoteName(), shown);
        QCOMPARE(tuner.readAboveLows(), !shown.isEmpty());
        if (common > 0)
            QVERIFY2(std::abs(cents(tuner.commonFrequency(), common)) < 5,
                     qPrintable(QString::number(tuner.commonFrequency())));
        else
            QCOMPARE(tuner.commonFrequency(), 0.0);
    }

    // Lows that leave a window no reading of the note: the next pluck's
    // thump under a string plucked again fast, a rumble under the lowest
    // string, a low tone read in the string's place. Above them the window
    // still repeats at the period of the note expected (held, or read
    // once). Not at a period 40 cents or a semitone off (however near the
    // note's peak), nor under a string an octave or a twelfth above the
    // note expected (which repeats there too, two or three of its own
    // periods on), nor under both at once (their common period), nor in
    // noise; nothing is asked where no note is expected.
    void aNoteExpectedRepeatsAboveTheLows_data()
    {
        QTest::addColumn<double>("string"); // 0: noise alone
        QTest::addColumn<double>("with");   // a second string, or 0
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("lows"); // "thump", "rumble" or "tone"
        QTest::addColumn<bool>("repeats");
        const double a1 = 55.0;
        const QString thump = QStringLiteral("thump");
        const QString rumble = QStringLiteral("rumble");
        QTest::newRow("thump, the note") << a1 << 0.0 << a1 << thump << true;
        QTest::newRow("thump, 15 cents off") << a1 << 0.0 << a1 * std::pow(2.0, -15 / 1200.0) << thump << true;
        QTest::newRow("thump, 40 cents off") << a1 << 0.0 << a1 * std::pow(2.0, 40 / 1200.0) << thump << false;
        QTest::newRow("thump, a semitone off") << a1 << 0.0 << a1 * std::pow(2.0, 1 / 12.0) << thump << false;
        QTest::newRow("thump, noise") << 0.0 << 0.0 << a1 << thump << false;
        QTest::newRow("rumble, the note") << a1 << 0.0 << a1 << rumble << true;
        QTest::newRow("rumble, a string an octave up") << 2 * a1 << 0.0 << a1 << rumble << false;
        QTest::newRow("rumble, a string a twelfth up") << 3 * a1 << 0.0 << a1 << rumble << false;
        QTest::newRow("rumble, both strings") << 2 * a1 << 3 * a1 << a1 << rumble << false;
        QTest::newRow("a low tone read instead") << a1 << 0.0 << a1 << QStringLiteral("tone") << true;
    }
    void aNoteExpectedRepeatsAboveTheLows()
    {
        QFETCH(double, string);
        QFETCH(double, with);
        QFETCH(double, expected);
        QFETCH(QString, lows);
        QFETCH(bool, repeats);
        // When the thump's pluck comes, and the low tone read in the
        // string's place (D1, a whole tone under E1).
        const double again = 0.01;
        const double tone = 36.71;
        ChromaticTuner tuner;
        std::vector<double> x(size_t(tuner.windowSize()), 0.0);
        QRandomGenerator random(5);
        if (string > 0) {
            // The same string, the same way, stopped as it is struck
            // again: a sample played again.
            Pluck first;
            first.hz = string;
            first.start = -0.1;
            first.pick = false;
            QRandomGenerator phases(3);
            addPluck(x, first, phases);
            if (with > 0) {
                Pluck other = first;
                other.hz = with;
                addPluck(x, other, phases);
            }
            if (lows == "thump") {
                const double stop = 0.005;
                for (size_t i = 0; i < x.size(); ++i)
                    x[i] *= qBound(0.0, (again - double(i) / Rate) / stop, 1.0);
                Pluck second = first;
                second.start = again;
                phases.seed(3);
                addPluck(x, second, phases);
            }
        }
        for (size_t i = 0; i < x.size(); ++i) {
            const double t = double(i) / Rate;
            if (lows == "rumble")
                x[i] += std::sin(2 * M_PI * 20 * t);
            else if (lows == "tone")
                x[i] = 0.2 * x[i] + 0.8 * std::sin(2 * M_PI * tone * t);
            else if (t >= again)
                x[i] += 0.8 * std::exp(-(t - again) / 0.04)
                        * (std::sin(2 * M_PI * 31 * (t - again)) + std::sin(2 * M_PI * 43 * (t - again)));
            if (string <= 0)
                x[i] += 0.3 * (2 * random.generateDouble() - 1);
        }
        tuner.setExpectedFrequency(expected);
        tuner.detectNote(x.data(), int(x.size()));
        if (lows == "tone")
            QVERIFY2(std::abs(cents(tuner.frequency(), tone)) < 10, qPrintable(QString::number(tuner.frequency())));
        else
            QCOMPARE(tuner.frequency(), 0.0f);
        QCOMPARE(tuner.repeatsAsExpected(), repeats);
        tuner.setExpectedFrequency(0);
        tuner.detectNote(x.data(), int(x.size()));
        QVERIFY(!tuner.repeatsAsExpected());
    }

    // Hum alone is no note, even read a little off the mains frequency
    // (a window still holding a string's last sound); a note as near as
    // G1 is to 50 Hz still shows.
    void humAloneIsNoNote_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<QString>("shown");
        QTest::newRow("60 Hz") << 60.0 << "";
        QTest::newRow("20 cents over 60 Hz") << 60.7 << "";
        QTest::newRow("17 cents under 50 Hz") << 49.5 << "";
        QTest::newRow("G1") << 48.9995 << "G1";
    }
    void humAloneIsNoNote()
    {
        QFETCH(double, hz);
        QFETCH(QString, shown);
        ChromaticTuner tuner;
        std::vector<double> x = tone(hz, tuner.windowSize(), 0.3);
        tuner.detectNote(x.data(), int(x.size()));
        QCOMPARE(tuner.fullNoteName(), shown);
    }

    // A string with nearly all of its sound in the 2nd partial and the
    // rest faint, its fundamental among them, over a little noise: the
    // faint partials in the gaps are the string's own, so no two strings
    // an octave and a third apart.
    void faintPartialsBesideAStrongOne()
    {
        ChromaticTuner tuner;
        const int count = tuner.windowSize();
        const double levels[] = {-22.7, 0, -20.7, -20.2, -14.9, -20.7};
        std::vector<double> x(size_t(count), 0.0);
        QRandomGenerator random(5);
        for (int i = 0; i < count; ++i)
            x[size_t(i)] = 0.02 * (2 * random.generateDouble() - 1);
        for (int n = 1; n <= 6; ++n)
            addTone(x, n * 195.998, 0.3 * std::pow(10.0, levels[n - 1] / 20), 0.7 * n);
        tuner.detectNote(x.data(), count);
        QCOMPARE(tuner.fullNoteName(), QString("G3"));
    }

    // A string's pitch is its period: a weak (or missing) fundamental
    // under audible odd partials is still the string's note, however
    // strong the 2nd partial; a true octave-higher note has no energy at
    // the odd partials of the long period at all. Levels in dB from the
    // 1st partial up; Absent leaves a partial out.
    void tellsAWeakFundamentalFromAnOctave_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<QVector<double>>("levels");
        QTest::addColumn<QString>("name");
        const double absent = Absent;
        QTest::newRow("E2, fundamental 25 dB under the 2nd, 3rd -11, 5th -17")
            << 82.4069 << QVector<double>{-25, 0, -11, -8, -17, -20} << "E2";
        QTest::newRow("E2 without its fundamental") << 82.4069 << QVector<double>{absent, 0, -11, -8, -17, -20} << "E2";
        QTest::newRow("A4, fundamental -24, 3rd -12, 5th -16")
            << 440.0 << QVector<double>{-24, 0, -12, -10, -16, -20} << "A4";
        // As its upper partials die away the 5th and 7th fall to about 1 %
        // of the sound, the 3rd and 4th to a few: two strings a fifth apart
        // would leave them nothing at all.
        QTest::newRow("E2 fading, 5th and 7th near 1 %")
            << 82.4069 << QVector<double>{-25, 0, -12, -9, -19, -18, -20, -25} << "E2";
        // Plucked near a node of the odd partials: they lie 18 dB under the
        // even ones, the fundamental among them.
        QTest::newRow("E2, odd partials 18 dB under the even ones")
            << 82.4069 << QVector<double>{-18, -6, -27.5, -12, -32, -15.6, -35, -18} << "E2";
        QTest::newRow("E3: the E2 spectrum without odd partials")
            << 82.4069 << QVector<double>{absent, 0, absent, -8, absent, -20} << "E3";
        QTest::newRow("A5: the A4 spectrum without odd partials")
            << 440.0 << QVector<double>{absent, 0, absent, -10} << "A5";
    }
    void tellsAWeakFundamentalFromAnOctave()
    {
        QFETCH(double, hz);
        QFETCH(QVector<double>, levels);
        QFETCH(QString, name);
        ChromaticTuner tuner;
        std::vector<double> x(8192, 0.0);
        for (int n = 1; n <= levels.size(); ++n) {
            if (levels[n - 1] <= Absent)
                continue;
            addTone(x, n * hz, 0.3 * std::pow(10.0, levels[n - 1] / 20), 0.7 * n);
        }
        tuner.detectNote(x.data(), int(x.size()));
        QCOMPARE(tuner.fullNoteName(), name);
    }

    // Late in a note in a room: the string's 3rd and 5th partials have
    // faded further than its 2nd, and the room's reverberation changes
    // every cycle a little. Spread over every harmonic, that change does
    // not pass for the odd partials' absence: the window names no octave
    // above the string (its note, or nothing while it cannot tell), where
    // a true octave-higher note, with nothing at those partials, still
    // reads as itself.
    void aRoomLeavesTheOddPartials_data()
    {
        QTest::addColumn<QVector<double>>("levels");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("mayBeUnsure");
        QTest::newRow("A4 late in a room") << QVector<double>{-23, 0, -14, -10, -21, -24} << "A4" << true;
        QTest::newRow("A5 in a room") << QVector<double>{Absent, 0, Absent, -10, Absent, -24} << "A5" << false;
    }
    void aRoomLeavesTheOddPartials()
    {
        QFETCH(QVector<double>, levels);
        QFETCH(QString, name);
        QFETCH(bool, mayBeUnsure);
        // Each partial's phase wanders a little from cycle to cycle, as the
        // room's echoes of it arrive.
        std::vector<double> x(8192, 0.0);
        QRandomGenerator random(13);
        for (int n = 1; n <= levels.size(); ++n) {
            if (levels[n - 1] <= Absent)
                continue;
            const double amplitude = 0.3 * std::pow(10.0, levels[n - 1] / 20);
            double phase = 0.7 * n;
            for (size_t i = 0; i < x.size(); ++i) {
                phase += 2 * M_PI * n * 440.0 / Rate + 0.04 * (2 * random.generateDouble() - 1);
                x[i] += amplitude * std::sin(phase);
            }
        }
        ChromaticTuner tuner;
        tuner.detectNote(x.data(), int(x.size()));
        const QString found = tuner.fullNoteName();
        QVERIFY2(found == name || (mayBeUnsure && found.isEmpty()), qPrintable(found));
    }

    // Near the mains (a window cannot tell 60 Hz from D2), a string whose
    // odd partials lie 18 dB under the even ones keeps its octave where
    // vibrato blurs its weak upper odd partials: its fundamental stands far
    // above any hum that would repeat as badly as the window does. A true
    // octave-higher note over hum has no fundamental of its own there, and
    // stays itself. Read at several points of the vibrato.
    void aStringNearTheMainsKeepsItsOctave_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("oddDb");
        QTest::addColumn<double>("humDb"); // 60 Hz, against a 1st partial at 0 dB
        QTest::addColumn<QString>("name");
        QTest::newRow("D2 with vibrato") << 73.4162 << -18.0 << double(Absent) << "D2";
        QTest::newRow("A3 (A2 without odd partials) over hum") << 110.0 << double(Absent) << -20.0 << "A3";
        QTest::newRow("D4 (D3 without odd partials) over hum") << 146.832 << double(Absent) << -20.0 << "D4";
    }
    void aStringNearTheMainsKeepsItsOctave()
    {
        QFETCH(double, hz);
        QFETCH(double, oddDb);
        QFETCH(double, humDb);
        QFETCH(QString, name);
        // 20 cents either way, 5.5 times a second.
        std::vector<double> x(size_t(Rate), 0.0);
        for (int n = 1; n <= 12; ++n) {
            const double amplitude = 0.3 / n * (n % 2 ? std::pow(10.0, oddDb / 20) : 1.0);
            if (amplitude < 1e-6)
                continue;
            double phase = 0.7 * n;
            for (size_t i = 0; i < x.size(); ++i) {
                const double f = n * hz * std::pow(2.0, 20 / 1200.0 * std::sin(2 * M_PI * 5.5 * double(i) / Rate));
                phase += 2 * M_PI * f / Rate;
                x[i] += amplitude * std::sin(phase);
            }
        }
        if (humDb > Absent)
            addTone(x, 60, 0.3 * std::pow(10.0, humDb / 20), 0.2);
        ChromaticTuner tuner;
        for (int start = 0; start + tuner.windowSize() <= int(x.size()); start += 4410) {
            tuner.detectNote(x.data() + start, tuner.windowSize());
            QVERIFY2(tuner.fullNoteName() == name,
                     qPrintable(QStringLiteral("%1 at %2").arg(tuner.fullNoteName()).arg(start)));
        }
    }

    // A string whose odd partials lie 18 dB under the even ones, plucked
    // inside the window: while the pluck's noise could bury partials that
    // weak, the window names nothing rather than the octave above; once
    // the window holds the ringing string alone, its own note.
    void waitsForAPluckToClearBeforeAnOctave_data()
    {
        QTest::addColumn<double>("onset"); // where the pluck falls, as a share of the window
        QTest::addColumn<bool>("steady");
        QTest::newRow("plucked half way") << 0.5 << false;
        QTest::newRow("plucked at a quarter") << 0.25 << false;
        QTest::newRow("plucked just before") << 0.0 << false;
        QTest::newRow("ringing") << -1.0 << true;
    }
    void waitsForAPluckToClearBeforeAnOctave()
    {
        QFETCH(double, onset);
        QFETCH(bool, steady);
        const int count = 8192;
        std::vector<double> x(size_t(count), 0.0);
        QRandomGenerator random(11);
        Pluck pluck;
        pluck.hz = 195.998;
        pluck.start = steady ? 0 : int(onset * count) / Rate;
        pluck.oddDb = -18;
        pluck.pick = !steady;
        addPluck(x, pluck, random);
        ChromaticTuner tuner;
        tuner.detectNote(x.data(), count);
        if (steady)
            QCOMPARE(tuner.fullNoteName(), QString("G3"));
        else
            QVERIFY2(tuner.fullNoteName().isEmpty() || tuner.fullNoteName() == "G3", qPrintable(tuner.fullNoteName()));
    }

    // The same string higher up, plucked just inside the window: with
    // many cycles of it there, a fundamental standing clear of all that
    // does not repeat is the string's own, and the window names no octave
    // above (nothing yet, or the string). Plucked further in, the quiet
    // before the pluck is no change between its cycles; ringing over hum,
    // its fundamental stands clear of what hum leaves unrepeated. Hum
    // beside a string's undertone (60 Hz by A1) fills that undertone
    // instead: no octave under it.
    void aClearFundamentalKeepsTheOctave_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("pluck"); // seconds into the window
        QTest::addColumn<double>("odd");   // dB of the odd partials
        QTest::addColumn<double>("hum");   // dB under the first partial, 0: none
        QTest::addColumn<QString>("name");
        QTest::newRow("D4 plucked 3 ms in") << 293.665 << 0.003 << -18.0 << 0.0 << "D4";
        QTest::newRow("E4 plucked 9 ms in") << 329.628 << 0.009 << -18.0 << 0.0 << "E4";
        QTest::newRow("A3 plucked 10 ms in") << 220.0 << 0.01 << -18.0 << 0.0 << "A3";
        QTest::newRow("E4 plucked 20 ms in") << 329.628 << 0.02 << -18.0 << 0.0 << "E4";
        QTest::newRow("D3 plucked 28 ms in") << 146.832 << 0.028 << -18.0 << 0.0 << "D3";
        QTest::newRow("G2 ringing over hum") << 97.9989 << -0.3 << -18.0 << -32.0 << "G2";
        QTest::newRow("A2 ringing over hum") << 110.0 << -0.1 << -18.0 << -32.0 << "A2";
        QTest::newRow("A2 fading over hum") << 110.0 << -1.7 << 0.0 << -34.0 << "A2";
    }
    void aClearFundamentalKeepsTheOctave()
    {
        QFETCH(double, hz);
        QFETCH(double, pluck);
        QFETCH(double, odd);
        QFETCH(double, hum);
        QFETCH(QString, name);
        const int count = 8192;
        std::vector<double> x(size_t(count), 0.0);
        QRandomGenerator random(5);
        Pluck string;
        string.hz = hz;
        string.start = pluck;
        string.oddDb = odd;
        addPluck(x, string, random);
        if (hum < 0)
            addTone(x, 60, 0.3 * std::pow(10.0, hum / 20), 0.4);
        ChromaticTuner tuner;
        tuner.detectNote(x.data(), count);
        const QString found = tuner.fullNoteName();
        QVERIFY2(found == name || (found.isEmpty() && hum == 0), qPrintable(found));
    }

    // A low string plucked inside the window: the quiet before the pluck
    // has no period to compare, and the string reads from its first cycles
    // as well as it would from its sound alone. A stiff string's partials
    // lie sharp, so its cycles match less well; one with a weak fundamental
    // or none has its own upper partials, clear of what does not repeat
    // once the quiet before it is set aside.
    void aNoteStartingInTheWindowReadsFromItsStart_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("stiffness");
        QTest::addColumn<double>("fundamentalDb");
        QTest::addColumn<int>("start"); // samples into the window
        QTest::addColumn<QString>("name");
        QTest::newRow("E2") << 82.4069 << 0.0 << 0.0 << 1700 << "E2";
        QTest::newRow("stiff E2") << 82.4069 << 4e-4 << 0.0 << 1700 << "E2";
        QTest::newRow("A1, its fundamental 25 dB down") << 55.0 << 0.0 << -25.0 << 1400 << "A1";
        QTest::newRow("A1 without its fundamental") << 55.0 << 0.0 << -200.0 << 1700 << "A1";
        QTest::newRow("E1, its fundamental 25 dB down") << 41.2034 << 0.0 << -25.0 << 1000 << "E1";
    }
    void aNoteStartingInTheWindowReadsFromItsStart()
    {
        QFETCH(double, hz);
        QFETCH(double, stiffness);
        QFETCH(double, fundamentalDb);
        QFETCH(int, start);
        QFETCH(QString, name);
        std::vector<double> x(8192, 0.0);
        QRandomGenerator random(7);
        Pluck pluck;
        pluck.hz = hz;
        pluck.fundamentalDb = fundamentalDb;
        pluck.start = start / Rate;
        pluck.partials = 24;
        pluck.stiffness = stiffness;
        pluck.tau = 1.6;
        addPluck(x, pluck, random);
        ChromaticTuner tuner;
        tuner.detectNote(x.data(), int(x.size()));
        QCOMPARE(tuner.fullNoteName(), name);
    }

    // One window is sure of its pitch alone only with enough of it: a
    // clear correlation (a little less where its octave is clear), four
    // cycles or more (fewer where it holds still near a note's centre:
    // a note starting inside it reads a little off), away from mains hum,
    // partials of its own (a string without its fundamental has them; two
    // strings a fifth apart leave their common period none), and the note
    // sounding through more than half of it.
    void decisiveWindows_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<QVector<int>>("partials");
        QTest::addColumn<double>("hiss");
        QTest::addColumn<int>("start");     // the sample the note starts at
        QTest::addColumn<double>("lowest"); // shown; 0 for any
        QTest::addColumn<bool>("decisive");
        const QVector<int> all{1, 2, 3, 4, 5, 6};
        QTest::newRow("A4") << 440.0 << all << 0.0 << 0 << 0.0 << true;
        QTest::newRow("A4 in hiss") << 440.0 << all << 0.18 << 0 << 0.0 << false;
        // A little less sure, where the window holds four cycles of twice
        // the period (an octave below would have shown) or fewer.
        QTest::newRow("A4 in a little hiss") << 440.0 << all << 0.14 << 0 << 0.0 << true;
        QTest::newRow("G2 in a little hiss") << 97.9989 << all << 0.14 << 0 << 0.0 << false;
        // So too where no note an octave below could be shown.
        QTest::newRow("C2 in a little hiss") << 65.4064 << all << 0.14 << 0 << 0.0 << false;
        QTest::newRow("C2 in a little hiss on the cello's page") << 65.4064 << all << 0.14 << 0 << 45.4 << true;
        QTest::newRow("E1, three cycles, still") << 41.2035 << all << 0.0 << 0 << 0.0 << true;
        QTest::newRow("E1 30 cents sharp, three cycles")
            << 41.2035 * std::pow(2.0, 30 / 1200.0) << all << 0.0 << 0 << 0.0 << false;
        QTest::newRow("E1 in a little hiss, three cycles") << 41.2035 << all << 0.06 << 0 << 0.0 << false;
        QTest::newRow("B1, by 60 Hz") << 61.7354 << all << 0.0 << 0 << 0.0 << false;
        QTest::newRow("C2, a semitone and more from 60 Hz") << 65.4064 << all << 0.0 << 0 << 0.0 << true;
        QTest::newRow("A3 without its fundamental") << 220.0 << QVector<int>{2, 3, 4, 5, 6} << 0.0 << 0 << 0.0 << true;
        QTest::newRow("D4 and A4 together") << 146.832 << QVector<int>{2, 3, 4, 6, 8, 9} << 0.0 << 0 << 0.0 << false;
        QTest::newRow("A4 from a quarter in") << 440.0 << all << 0.0 << 800 << 0.0 << true;
        QTest::newRow("A4 from past half way") << 440.0 << all << 0.0 << 1700 << 0.0 << false;
    }
    void decisiveWindows()
    {
        QFETCH(double, hz);
        QFETCH(QVector<int>, partials);
        QFETCH(double, hiss);
        QFETCH(int, start);
        QFETCH(double, lowest);
        QFETCH(bool, decisive);
        std::vector<double> x(8192, 0.0);
        for (int n : partials)
            addTone(x, n * hz, 0.3 / n, 0.5 * n);
        std::fill(x.begin(), x.begin() + start, 0.0);
        QRandomGenerator random(9);
        for (double& v : x)
            v += hiss * (2 * random.generateDouble() - 1);
        ChromaticTuner tuner;
        tuner.setLowestShown(lowest);
        tuner.detectNote(x.data(), int(x.size()));
        QCOMPARE(tuner.decisive(), decisive);
        if (decisive)
            QVERIFY(std::abs(cents(tuner.frequency(), hz)) < 5);
    }

    // A bright string whose 6th partial carries most of its sound, over
    // its fundamental and 2nd: two partials under that one are the note's
    // own series, no resonance under a higher note.
    void aStrongUpperPartialKeepsItsNote_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("strong"); // the partial that carries most
        QTest::newRow("E4, 6th") << 329.628 << 6;
        QTest::newRow("A3, 5th") << 220.0 << 5;
        QTest::newRow("C2, 5th") << 65.4064 << 5;
    }
    void aStrongUpperPartialKeepsItsNote()
    {
        QFETCH(double, hz);
        QFETCH(int, strong);
        ChromaticTuner tuner;
        std::vector<double> x(size_t(tuner.windowSize()), 0.0);
        addTone(x, hz, 0.47, 0.3);
        addTone(x, 2 * hz, 0.32, 1.1);
        addTone(x, strong * hz, 0.77, 2.0);
        tuner.detectNote(x.data(), int(x.size()));
        QVERIFY2(std::abs(cents(tuner.frequency(), hz)) < 5, qPrintable(QString::number(tuner.frequency())));
    }

    // A D2 plucked again inside the window, with its body's thump: the
    // window cannot tell which of its periods is the note's. Read again
    // above the lows it gives D2, marked as a reading to keep a note by
    // only; plucked without the thump, the window reads plainly.
    void aThumpBetweenTwoPlucksIsReadAboveIt_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<double>("thump");
        QTest::addColumn<bool>("unsure");
        for (int seed : {1, 2, 3})
            QTest::addRow("thump, phases %d", seed) << seed << 0.4 << true;
        QTest::newRow("no thump") << 1 << 0.0 << false;
    }
    void aThumpBetweenTwoPlucksIsReadAboveIt()
    {
        QFETCH(int, seed);
        QFETCH(double, thump);
        QFETCH(bool, unsure);
        const double d2 = 73.4162;
        const double again = 0.05;
        ChromaticTuner tuner;
        std::vector<double> x(size_t(tuner.windowSize()), 0.0);
        QRandomGenerator random{quint32(seed)};
        Pluck first;
        first.hz = d2;
        first.start = -0.08;
        addPluck(x, first, random);
        Pluck second = first;
        second.start = again;
        addPluck(x, second, random);
        for (size_t i = 0; i < x.size(); ++i) {
            const double t = double(i) / Rate - again;
            if (t >= 0)
                x[i] += thump * std::exp(-t / 0.03) * std::sin(2 * M_PI * 36 * t);
        }
        tuner.detectNote(x.data(), int(x.size()));
        QCOMPARE(tuner.readWhereUnsure(), unsure);
        QVERIFY2(std::abs(cents(tuner.frequency(), d2)) < 10, qPrintable(QString::number(tuner.frequency())));
        QVERIFY(!tuner.decisive());
    }

    // A guitar's E2 sampled with nearly all of its sound in its 2nd
    // partial: its faint 3rd is no second string a fifth above the 2nd,
    // for its 5th, between the two, is there too. Without the 5th, the
    // window is two strings at once and shows nothing.
    void faintOddPartialsAreNoSecondString_data()
    {
        QTest::addColumn<double>("fifth"); // the 5th partial's amplitude
        QTest::addColumn<double>("shown");
        QTest::newRow("with its 5th") << 0.065 << 82.4069;
        QTest::newRow("without") << 0.0 << 0.0;
    }
    void faintOddPartialsAreNoSecondString()
    {
        QFETCH(double, fifth);
        QFETCH(double, shown);
        ChromaticTuner tuner;
        std::vector<double> x(size_t(tuner.windowSize()), 0.0);
        const QVector<double> amplitudes{0.0, 0.95, 0.15, 0.245, fifth, 0.045, 0.0, 0.045, 0.032, 0.045};
        for (int n = 1; n <= amplitudes.size(); ++n)
            addTone(x, n * 82.4069, amplitudes[n - 1], 0.7 * n);
        // A little hiss: the window changes a little between cycles, as a
        // sampled string's does, so the faint 7th and 11th count for none.
        QRandomGenerator random(5);
        for (double& v : x)
            v += 0.05 * (2 * random.generateDouble() - 1);
        tuner.detectNote(x.data(), int(x.size()));
        if (shown > 0)
            QVERIFY2(std::abs(cents(tuner.frequency(), shown)) < 5, qPrintable(QString::number(tuner.frequency())));
        else
            QCOMPARE(tuner.frequency(), 0.0f);
    }

    // A pluck's first instants may pass its 2nd partial for the note: a
    // period is clear of the octave below once four cycles of twice it
    // have sounded since the attack (counted past hum before it), or where
    // the octave below lies out of range. So it is where that octave lies
    // under the lowest note the display shows, once four cycles of the
    // period itself have sounded, if the period is shown and is its
    // note's own on its face (a thump or a body's resonance is not).
    void theOctaveSettlesAfterTheAttack_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("sound");     // samples of the note, at the end
        QTest::addColumn<double>("hum");    // 60 Hz, 26 dB under the note
        QTest::addColumn<double>("lowest"); // shown; 0 for any
        QTest::addColumn<bool>("weak");     // the fundamental 20 dB under the 2nd
        QTest::addColumn<bool>("settled");
        QTest::newRow("A3 through the window") << 220.0 << 0 << 0.0 << 0.0 << false << true;
        QTest::newRow("A3 for 20 ms") << 220.0 << 882 << 0.0 << 0.0 << false << false;
        QTest::newRow("A3 for 20 ms, over hum") << 220.0 << 882 << 0.015 << 0.0 << false << false;
        QTest::newRow("A3 for 50 ms, over hum") << 220.0 << 2205 << 0.015 << 0.0 << false << true;
        QTest::newRow("E1 for 55 ms") << 41.2035 << 2400 << 0.0 << 0.0 << false << true;
        // Its cycle has quiet moments: a 64-sample block 20 dB under.
        QTest::newRow("A2 through the window") << 110.0 << 0 << 0.0 << 0.0 << false << true;
        QTest::newRow("C2 through the window") << 65.4064 << 0 << 0.0 << 0.0 << false << false;
        QTest::newRow("C2, C1 shown") << 65.4064 << 0 << 0.0 << 30.0 << false << false;
        QTest::newRow("C2 on the cello's page") << 65.4064 << 0 << 0.0 << 45.4 << false << true;
        QTest::newRow("C2 for 40 ms on the cello's page") << 65.4064 << 1764 << 0.0 << 45.4 << false << false;
        QTest::newRow("C2 on the viola's page") << 65.4064 << 0 << 0.0 << 90.8 << false << false;
        QTest::newRow("C2, its fundamental weak, on the cello's page") << 65.4064 << 0 << 0.0 << 45.4 << true << false;
    }
    void theOctaveSettlesAfterTheAttack()
    {
        QFETCH(double, hz);
        QFETCH(int, sound);
        QFETCH(double, hum);
        QFETCH(double, lowest);
        QFETCH(bool, weak);
        QFETCH(bool, settled);
        ChromaticTuner tuner;
        tuner.setLowestShown(lowest);
        const int window = tuner.windowSize();
        std::vector<double> x(size_t(window), 0.0);
        for (int n = 1; n <= 6; ++n)
            addTone(x, n * hz, n == 1 && weak ? 0.015 : 0.3 / n, 0.5 * n);
        if (sound > 0)
            std::fill(x.begin(), x.end() - sound, 0.0);
        addTone(x, 60, hum, 0.2);
        tuner.detectNote(x.data(), window);
        QVERIFY(tuner.periodFrequency() > 0);
        QVERIFY(std::abs(cents(tuner.periodFrequency(), hz)) < 20);
        QCOMPARE(tuner.octaveSettled(), settled);
    }

    // A period is its note's own on its face where its fundamental leads
    // its partials and the window repeats no better at twice it. A
    // pluck's first window with weak odd partials reads its 2nd partial,
    // but the window already repeats better at the note's period.
    void thePeriodIsItsNotesOwnOnItsFace_data()
    {
        QTest::addColumn<double>("start"); // of the pluck, in windows
        QTest::addColumn<double>("oddDb");
        QTest::addColumn<double>("fundamentalDb");
        QTest::addColumn<double>("hz"); // read
        QTest::addColumn<bool>("own");
        QTest::newRow("A1 through the window") << -0.5 << 0.0 << 0.0 << 55.0 << true;
        QTest::newRow("A1 from half-way") << 0.5 << 0.0 << 0.0 << 55.0 << true;
        QTest::newRow("A1, its fundamental weak") << -0.5 << 0.0 << -20.0 << 55.0 << false;
        QTest::newRow("A1 from half-way, odd partials weak") << 0.5 << -18.0 << 0.0 << 110.0 << false;
    }
    void thePeriodIsItsNotesOwnOnItsFace()
    {
        QFETCH(double, start);
        QFETCH(double, oddDb);
        QFETCH(double, fundamentalDb);
        QFETCH(double, hz);
        QFETCH(bool, own);
        Pluck pluck;
        pluck.hz = 55;
        pluck.oddDb = oddDb;
        pluck.fundamentalDb = fundamentalDb;
        ChromaticTuner tuner;
        detectPluck(tuner, pluck, start, 7);
        QVERIFY(std::abs(cents(tuner.periodFrequency(), hz)) < 20);
        QCOMPARE(tuner.periodOwn(), own);
    }

    // A window too little periodic for a reading names no period under the
    // lowest note the page shows (a double bass's body knocking at 29 Hz
    // under each pluck): it could only start a note the page cannot name.
    // A reading there is still told, for the needle to show how far flat.
    void aWeakWindowUnderThePageNamesNoPeriod_data()
    {
        QTest::addColumn<double>("noise");
        QTest::addColumn<double>("lowest"); // shown; 0 for any
        QTest::addColumn<bool>("period");
        QTest::newRow("weak, on the chromatic dial") << 0.25 << 0.0 << true;
        QTest::newRow("weak, on the bass guitar's page") << 0.25 << 23.87 << true;
        QTest::newRow("weak, on the double bass's page") << 0.25 << 31.2 << false;
        QTest::newRow("a reading, on the double bass's page") << 0.1 << 31.2 << true;
    }
    void aWeakWindowUnderThePageNamesNoPeriod()
    {
        QFETCH(double, noise);
        QFETCH(double, lowest);
        QFETCH(bool, period);
        ChromaticTuner tuner;
        tuner.setLowestShown(lowest);
        std::vector<double> x(size_t(tuner.windowSize()), 0.0);
        for (int n = 1; n <= 4; ++n)
            addTone(x, n * 29.4, 0.3 / n, 0.5 * n);
        QRandomGenerator random(3);
        for (double& v : x)
            v += noise * (2 * random.generateDouble() - 1);
        tuner.detectNote(x.data(), int(x.size()));
        if (period) {
            QVERIFY(tuner.confidence() >= ChromaticTuner::SustainConfidence);
            QVERIFY(std::abs(cents(tuner.periodFrequency(), 29.4)) < 10);
        } else {
            QCOMPARE(tuner.periodFrequency(), 0.0);
            QCOMPARE(tuner.octaveSettled(), false);
            QCOMPARE(tuner.periodOwn(), false);
        }
    }

    // A pluck's first instants may repeat at a period and as well at half
    // of it, and the window cannot tell which is its note. Where the page
    // shows nothing at the longer one, it is heard as a weak window at the
    // shorter: too little to start a note alone.
    void anUndecidedWindowOnAPageThatCannotShowItsLongPeriod_data()
    {
        QTest::addColumn<double>("lowest"); // shown; 0 for any
        QTest::addColumn<double>("weak");   // the weak window's period, 0 for none
        QTest::newRow("on the chromatic dial") << 0.0 << 0.0;
        QTest::newRow("on the cello's page") << 45.4 << 0.0;
        QTest::newRow("on the viola's page") << 90.8 << 130.81;
        QTest::newRow("on a page showing neither") << 140.0 << 0.0;
    }
    void anUndecidedWindowOnAPageThatCannotShowItsLongPeriod()
    {
        QFETCH(double, lowest);
        QFETCH(double, weak);
        Pluck pluck;
        pluck.hz = 65.4064;
        pluck.oddDb = -12;
        ChromaticTuner tuner;
        tuner.setLowestShown(lowest);
        detectPluck(tuner, pluck, 0.6, 7);
        QCOMPARE(tuner.frequency(), 0.0f);
        if (weak > 0) {
            QVERIFY2(std::abs(cents(tuner.periodFrequency(), weak)) < 5,
                     qPrintable(QString::number(tuner.periodFrequency())));
            QVERIFY(tuner.confidence() >= ChromaticTuner::SustainConfidence);
            QCOMPARE(tuner.undecidedFrequencies().first, 0.0);
        } else {
            QCOMPARE(tuner.periodFrequency(), 0.0);
            QVERIFY(tuner.undecidedFrequencies().first > 0);
        }
    }

    // A pluck starting inside the window with weak odd partials reads its
    // 2nd partial there, but over four cycles of its own period the window
    // already repeats clearly better at it: the octave below has shown, and
    // the period is not settled. A stiff string's partials drift apart
    // from its harmonics, so its window repeats clearly worse at twice its
    // period, where an octave below would make it repeat better: that
    // octave is plainly absent, even where the 2nd partial leads.
    void theOctaveBelowShowsInAnAttack_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("start"); // in windows
        QTest::addColumn<double>("oddDb");
        QTest::addColumn<double>("fundamentalDb");
        QTest::addColumn<double>("stiffness");
        QTest::addColumn<double>("read");
        QTest::addColumn<bool>("below");
        QTest::addColumn<bool>("absent");
        QTest::newRow("A2 from 45 %, odd partials weak")
            << 110.0 << 0.45 << -18.0 << 0.0 << 0.0 << 220.0 << true << false;
        QTest::newRow("G2 from 35 %, odd partials weak")
            << 98.0 << 0.35 << -18.0 << 0.0 << 0.0 << 196.0 << true << false;
        QTest::newRow("A2 from 45 %, stiff, odd partials weak")
            << 110.0 << 0.45 << -18.0 << 0.0 << 0.002 << 226.4 << true << false;
        QTest::newRow("A2 from 45 %") << 110.0 << 0.45 << 0.0 << 0.0 << 0.0 << 110.0 << false << false;
        QTest::newRow("D3 from 10 %, stiff, its 2nd partial leading")
            << 146.83 << 0.1 << 0.0 << -10.0 << 0.002 << 149.5 << false << true;
        QTest::newRow("D3 from 10 %, its 2nd partial leading")
            << 146.83 << 0.1 << 0.0 << -10.0 << 0.0 << 146.83 << false << false;
        QTest::newRow("A2 through the window") << 110.0 << -0.5 << 0.0 << 0.0 << 0.0 << 110.0 << false << false;
    }
    void theOctaveBelowShowsInAnAttack()
    {
        QFETCH(double, hz);
        QFETCH(double, start);
        QFETCH(double, oddDb);
        QFETCH(double, fundamentalDb);
        QFETCH(double, stiffness);
        QFETCH(double, read);
        QFETCH(bool, below);
        QFETCH(bool, absent);
        Pluck pluck;
        pluck.hz = hz;
        pluck.oddDb = oddDb;
        pluck.fundamentalDb = fundamentalDb;
        pluck.stiffness = stiffness;
        pluck.tau = 0.05;
        ChromaticTuner tuner;
        detectPluck(tuner, pluck, start, 1);
        QVERIFY(std::abs(cents(tuner.periodFrequency(), read)) < 20);
        QCOMPARE(tuner.octaveBelow(), below);
        QCOMPARE(tuner.octaveAbsent(), absent);
        if (below)
            QVERIFY(!tuner.octaveSettled());
    }

    // Nothing to hear gives no note and no NaN: silence, DC, a constant
    // block, a block shorter than the window, no block at all.
    void noSignalNoNote_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("count");
        QTest::newRow("silence") << 0.0 << 8192;
        QTest::newRow("DC") << 0.25 << 8192;
        QTest::newRow("full scale constant") << -1.0 << 8192;
        QTest::newRow("short block") << 0.0 << 3207;
        QTest::newRow("empty") << 0.0 << 0;
    }
    void noSignalNoNote()
    {
        QFETCH(double, value);
        QFETCH(int, count);
        ChromaticTuner tuner;
        std::vector<double> x(size_t(count), value);
        if (count == 3207)
            x = tone(440, count);
        tuner.detectNote(count ? x.data() : nullptr, count);
        QCOMPARE(tuner.frequency(), 0.0f);
        QVERIFY(!std::isnan(tuner.deviation()));
        QCOMPARE(tuner.fullNoteName(), QString());
    }

    // How periodic a block is: a tone close to 1 and read; hiss and a
    // slow drift (no period inside the range) low, with no frequency and
    // no note.
    void confidenceGatesTheReading_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("pitched");
        QTest::newRow("tone") << "tone" << true;
        QTest::newRow("tone in hiss") << "tone in hiss" << true;
        QTest::newRow("hiss") << "hiss" << false;
        QTest::newRow("drift") << "drift" << false;
        QTest::newRow("hiss from half way") << "hiss from half way" << false;
    }
    void confidenceGatesTheReading()
    {
        QFETCH(QString, signal);
        QFETCH(bool, pitched);
        ChromaticTuner tuner;
        std::vector<double> x = signal.startsWith("tone") ? tone(110, 8192) : std::vector<double>(8192, 0.0);
        QRandomGenerator random(3);
        for (size_t n = 0; n < x.size(); ++n) {
            if (signal.contains("hiss") && (signal != "hiss from half way" || n >= 1604))
                x[n] += 0.05 * (random.generateDouble() * 2 - 1);
            if (signal == "drift")
                x[n] = 0.5 * std::sin(2 * M_PI * 5.0 * double(n) / Rate);
        }
        tuner.detectNote(x.data(), int(x.size()));
        QCOMPARE(tuner.confidence() >= ChromaticTuner::MinimumConfidence, pitched);
        QCOMPARE(tuner.fullNoteName(), pitched ? QString("A2") : QString());
        QCOMPARE(tuner.frequency() > 0, pitched);
        if (pitched)
            QVERIFY(std::abs(cents(tuner.frequency(), 110)) < 1);
        else
            QVERIFY(tuner.confidence() < 0.5f);
    }

    void detectFrequencyKeepsTheNote()
    {
        ChromaticTuner tuner;
        std::vector<double> x = tone(440, 8192);
        tuner.detectNote(x.data(), int(x.size()));
        const float deviation = tuner.deviation();
        x = tone(196, 8192);
        tuner.detectFrequency(x.data(), int(x.size()));
        QVERIFY(std::abs(tuner.frequency() - 196) < 0.2);
        QCOMPARE(tuner.fullNoteName(), QString("A4"));
        QCOMPARE(tuner.octave(), 4);
        QCOMPARE(tuner.deviation(), deviation);
    }

    void rangeAndRateSetTheLags()
    {
        ChromaticTuner tuner;
        tuner.setFrequencyRange(40, 1000);
        QCOMPARE(tuner.minimumLag(), 43);
        QCOMPARE(tuner.maximumLag(), 1103);
        QCOMPARE(tuner.windowSize(), 2206);
        tuner.setSampleRate(48000);
        QCOMPARE(tuner.sampleRate(), 48000);
        QCOMPARE(tuner.minimumLag(), 47);
        QCOMPARE(tuner.maximumLag(), 1201);
        QCOMPARE(tuner.windowSize(), 2402);
        const std::vector<double> x = [] {
            std::vector<double> y(2402);
            for (size_t n = 0; n < y.size(); ++n)
                y[n] = 0.5 * std::sin(2 * M_PI * 196.0 * double(n) / 48000.0);
            return y;
        }();
        tuner.detectNote(x.data(), int(x.size()));
        QCOMPARE(tuner.fullNoteName(), QString("G3"));
    }

    // Noise, clipped squares and odd ranges: every probe stays inside the
    // window (the sanitizer build would see one that does not), and every
    // result is a number.
    void staysInsideItsBuffer()
    {
        QRandomGenerator random(7);
        for (int round = 0; round < 40; ++round) {
            ChromaticTuner tuner;
            if (round % 4 == 1)
                tuner.setFrequencyRange(20 + random.bounded(200), 500 + random.bounded(4000));
            if (round % 4 == 2)
                tuner.setFrequencyRange(44100, 44100 * 2); // no lags to search at all
            std::vector<double> x(size_t(tuner.windowSize()));
            for (size_t n = 0; n < x.size(); ++n) {
                const double noise = random.generateDouble() * 2 - 1;
                x[n] = round % 3 ? noise : (std::sin(n * 0.05 * (round + 1)) > 0 ? 1.0 : -1.0);
            }
            tuner.detectNote(x.data(), int(x.size()));
            QVERIFY(std::isfinite(tuner.frequency()));
            QVERIFY(std::isfinite(tuner.deviation()));
            QVERIFY(tuner.frequency() >= 0);
        }
    }
};

BC_TEST_CORE_MAIN(TestChromaticTuner)
#include "tst_chromatictuner.moc"
