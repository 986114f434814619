#include "QZMusicCore/tuner/MainsHum.h"

#include "TestEnvironment.h"

#include <QTest>

#include <cmath>
#include <vector>

using QZMusic::MainsHum;

struct Tone
{
    double hz;
    double amplitude;
};
Q_DECLARE_METATYPE(QVector<Tone>)

namespace {

const double HumTestRate = 44100.0;
const int Window = 3208;
const int Hop = 1024;

// Two seconds of the tones (whole hops), each at a phase set by its
// frequency.
std::vector<double> sound(const QVector<Tone>& tones)
{
    std::vector<double> x(size_t(86 * Hop), 0.0);
    for (int i = 0; i < tones.size(); ++i) {
        for (size_t n = 0; n < x.size(); ++n)
            x[n] += tones[i].amplitude
                    * std::sin(2 * M_PI * tones[i].hz * double(n) / HumTestRate + 0.013 * tones[i].hz);
    }
    return x;
}

double rms(const std::vector<double>& x)
{
    double sum = 0;
    for (double v : x)
        sum += v * v;
    return std::sqrt(sum / double(x.size()));
}

// The last window of the stream as the tuner reads it, and as it was.
void lastWindow(const std::vector<double>& x, std::vector<double>* before, std::vector<double>* after)
{
    MainsHum hum;
    hum.setSampleRate(HumTestRate);
    for (int end = Hop; end <= int(x.size()); end += Hop) {
        if (end < Window)
            continue;
        before->assign(x.begin() + end - Window, x.begin() + end);
        *after = *before;
        hum.remove(after->data(), Window, end);
    }
}

} // namespace

// Mains hum set aside from the tuner's windows, and nothing else.
class TestMainsHum : public QObject
{
    Q_OBJECT
private slots:
    // Hum at either mains frequency, with or without its harmonics, is
    // taken out once it has held for a while; a tone that is no hum, or a
    // string's partial turning slowly against it, is left as it was.
    void removesOnlySteadyMains_data()
    {
        QTest::addColumn<QVector<Tone>>("hum");
        QTest::addColumn<QVector<Tone>>("rest");
        // What may be left of the hum, or changed of a sound without it.
        QTest::addColumn<double>("left");
        QTest::newRow("60 Hz alone") << QVector<Tone>{{60, 0.05}} << QVector<Tone>{} << 0.01;
        QTest::newRow("50 Hz and its harmonics")
            << QVector<Tone>{{50, 0.05}, {100, 0.02}, {150, 0.01}} << QVector<Tone>{} << 0.01;
        // Under a loud string the hum may stay, never the string's partials
        // go: what changes is about the hum's size.
        QTest::newRow("60 Hz under an A string")
            << QVector<Tone>{{60, 0.02}} << QVector<Tone>{{110, 0.5}, {220, 0.3}, {330, 0.2}} << 1.1;
        QTest::newRow("a partial 1.4 Hz under 60 Hz") << QVector<Tone>{} << QVector<Tone>{{58.6, 0.05}} << 0.01;
        QTest::newRow("an A1 string") << QVector<Tone>{} << QVector<Tone>{{55, 0.3}, {110, 0.2}, {165, 0.1}} << 0.01;
    }
    void removesOnlySteadyMains()
    {
        QFETCH(QVector<Tone>, hum);
        QFETCH(QVector<Tone>, rest);
        QFETCH(double, left);
        const std::vector<double> heard = sound(hum + rest);
        const std::vector<double> wanted = sound(rest);
        std::vector<double> before, after;
        lastWindow(heard, &before, &after);
        std::vector<double> error(after.size());
        const size_t from = heard.size() - size_t(Window);
        for (size_t n = 0; n < after.size(); ++n)
            error[n] = after[n] - wanted[from + n];
        const double reference = rms(hum.isEmpty() ? wanted : sound(hum));
        QVERIFY2(rms(error) <= left * reference,
                 qPrintable(QStringLiteral("%1 off, of %2").arg(rms(error)).arg(reference)));
    }

    // How loud the hum is, once heard long enough to tell: its tones' RMS,
    // under a loud string too; a string beside the mains frequency alone
    // is no hum.
    void tellsHowLoudTheHumIs_data()
    {
        QTest::addColumn<QVector<Tone>>("hum");
        QTest::addColumn<QVector<Tone>>("rest");
        QTest::newRow("60 Hz and its harmonics")
            << QVector<Tone>{{60, 0.05}, {120, 0.03}, {180, 0.02}} << QVector<Tone>{};
        QTest::newRow("50 Hz and its harmonics under an E4 string")
            << QVector<Tone>{{50, 0.02}, {100, 0.01}, {150, 0.01}} << QVector<Tone>{{329.6, 0.5}, {659.3, 0.3}};
        QTest::newRow("an A1 string 45 cents flat") << QVector<Tone>{} << QVector<Tone>{{53.6, 0.3}, {107.2, 0.2}};
    }
    void tellsHowLoudTheHumIs()
    {
        QFETCH(QVector<Tone>, hum);
        QFETCH(QVector<Tone>, rest);
        const std::vector<double> x = sound(hum + rest);
        MainsHum quiet;
        QCOMPARE(quiet.level(), 0.0);
        MainsHum heard;
        heard.setSampleRate(HumTestRate);
        std::vector<double> w;
        for (int end = Window; end <= int(x.size()); end += Hop) {
            w.assign(x.begin() + end - Window, x.begin() + end);
            heard.remove(w.data(), Window, end);
        }
        double power = 0;
        for (const Tone& tone : hum)
            power += tone.amplitude * tone.amplitude / 2;
        const double expected = std::sqrt(power);
        const double loudest = rms(sound(rest));
        QVERIFY2(std::abs(heard.level() - expected) <= 0.1 * expected + 0.01 * loudest,
                 qPrintable(QStringLiteral("%1, not %2").arg(heard.level()).arg(expected)));
    }

    // A stream that starts again (a gap, or a new capture) holds no hum
    // until it has been heard anew for a while.
    void startsAgainAfterAGap()
    {
        const std::vector<double> x = sound({{60, 0.05}});
        MainsHum hum;
        hum.setSampleRate(HumTestRate);
        std::vector<double> w;
        for (int end = Window; end <= int(x.size()); end += Hop) {
            w.assign(x.begin() + end - Window, x.begin() + end);
            hum.remove(w.data(), Window, end);
        }
        QVERIFY(rms(w) < 0.01 * 0.05);
        // Far later in the stream: the average is no longer that of now.
        const qint64 later = qint64(x.size()) + qint64(HumTestRate) * 60 + 17;
        w.assign(x.end() - Window, x.end());
        hum.remove(w.data(), Window, later);
        QVERIFY(rms(w) > 0.9 * 0.05 / std::sqrt(2.0));
    }
};

BC_TEST_CORE_MAIN(TestMainsHum)
#include "tst_mainshum.moc"
