#include "QZMusic/tuner/AudioInfo.h"
#include "QZMusic/tuner/ChromaticTunerManager.h"
#include "QZMusic/tuner/ChromaticTunerView.h"
#include "QZMusicCore/notes/Note.h"
#include "QZMusicCore/notes/SampleFile.h"
#include "QZMusicCore/tuner/TunerInstrument.h"

#include "RowsAhead.h"
#include "SoxReading.h"
#include "TestEnvironment.h"

#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <aubio/aubio.h>
#include <cmath>
#include <mutex>
#include <vector>

namespace {

using QZMusic::Note;

const int Rate = 44100;
// The part of a tone a player tunes to: after the attack, before the end
// fades.
const double HeldFrom = 0.3;
const double HeldUntilEnd = 0.7;

// Cents off `expected` of every reading in the held part, and the notes
// named there.
struct Heard
{
    std::vector<double> cents;
    QStringList names;
};

struct HeldPart : QZMusic::ChromaticTunerView
{
    Heard* heard = nullptr;
    double expected = 0;
    bool held = false;
    void noSignal() override
    {
        if (held)
            heard->names << "-";
    }
    void setNote(QString note, int octave, float frequency, float) override
    {
        if (!held)
            return;
        heard->names << note + QString::number(octave);
        heard->cents.push_back(1200 * std::log2(frequency / expected));
    }
};

// Our tuner, through the capture's sink as a tuner page feeds it.
Heard ourTuner(const std::vector<double>& x, int pitch, double expected)
{
    QZMusic::AudioInfo info(QZMusic::ChromaticTunerManager::requestedFormat());
    info.start();
    info.setA4(pitch);
    Heard heard;
    HeldPart view;
    view.heard = &heard;
    view.expected = expected;
    info.addView(&view);
    const int chunk = Rate / 100;
    QByteArray bytes(chunk * 4, '\0');
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    const double end = double(x.size()) / Rate - HeldUntilEnd;
    // Nothing after the held part is looked at.
    for (size_t start = 0; start + size_t(chunk) <= x.size() && double(start) / Rate <= end; start += size_t(chunk)) {
        for (int i = 0; i < chunk; ++i) {
            const qint16 v = qint16(std::lround(qBound(-1.0, x[start + size_t(i)], 1.0) * 32767));
            qToLittleEndian<qint16>(v, out + 4 * i);
            qToLittleEndian<qint16>(v, out + 4 * i + 2);
        }
        const double at = double(start + size_t(chunk)) / Rate;
        view.held = at >= HeldFrom && at <= end;
        info.write(bytes);
    }
    return heard;
}

// aubio's yinfft (4096 / 256), the detector of another project; a little
// less steady than ours.
Heard aubio(const std::vector<double>& x, double expected)
{
    const int window = 4096, hop = 256;
    // FFTW plans may be made and freed on one thread at a time only.
    static std::mutex planning;
    std::unique_lock<std::mutex> planLock(planning);
    aubio_pitch_t* pitch = new_aubio_pitch("yinfft", window, hop, Rate);
    planLock.unlock();
    fvec_t* in = new_fvec(hop);
    fvec_t* out = new_fvec(1);
    aubio_pitch_set_unit(pitch, "Hz");
    Heard heard;
    const double end = double(x.size()) / Rate - HeldUntilEnd;
    // yinfft reads each window afresh, so the hops before the first window
    // that is looked at need not be worked out: only the window's own
    // samples are fed before it, on the same hop boundaries. Nor is
    // anything after the held part.
    const size_t firstLooked = size_t(std::ceil((HeldFrom + double(window) / Rate) * Rate));
    const size_t skipped
        = firstLooked > size_t(window) + size_t(hop) ? (firstLooked - size_t(window)) / size_t(hop) - 1 : 0;
    for (size_t start = skipped * size_t(hop); start + size_t(hop) <= x.size() && double(start) / Rate <= end;
         start += size_t(hop)) {
        for (int i = 0; i < hop; ++i)
            in->data[i] = smpl_t(x[start + size_t(i)]);
        aubio_pitch_do(pitch, in, out);
        const double at = double(start + size_t(hop)) / Rate;
        if (at >= HeldFrom + double(window) / Rate && at <= end && out->data[0] > 0) {
            // An octave off is yinfft's own slip, not the tone's tuning.
            const double cents = 1200 * std::log2(out->data[0] / expected);
            heard.cents.push_back(cents - 1200 * std::round(cents / 1200));
        }
    }
    planLock.lock();
    del_aubio_pitch(pitch);
    planLock.unlock();
    del_fvec(in);
    del_fvec(out);
    return heard;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// What is wrong with the readings of a reference tone, or nothing: its
// median off by more than a cent, or a reading that strays from it.
QString judge(const Heard& heard, double steadiness)
{
    if (heard.cents.size() < 20)
        return QString("only %1 readings").arg(heard.cents.size());
    const auto [low, high] = std::minmax_element(heard.cents.begin(), heard.cents.end());
    const double middle = median(heard.cents);
    if (std::abs(middle) > 1 || *low < middle - steadiness || *high > middle + steadiness)
        return QString("%1 cents off, readings from %2 to %3").arg(middle).arg(*low).arg(*high);
    return QString();
}

// Both tuners' readings of one reference tone.
struct Readings
{
    QString error;
    Heard ours;
    Heard aubio;
};

Readings listen(const QString& file, int pitch, int midi)
{
    Readings readings;
    // Decoded by sox, not by our code: mono doubles at 44.1 kHz.
    const BcTest::SoxSound sound = BcTest::readBySox(BcTest::resourcesDirectory() + "/" + file, Rate);
    readings.error = sound.error;
    if (!readings.error.isEmpty())
        return readings;
    const std::vector<double>& x = sound.samples;
    const double expected = pitch * std::pow(2.0, (midi - 69) / 12.0);
    readings.ours = ourTuner(x, pitch, expected);
    readings.aubio = aubio(x, expected);
    return readings;
}

} // namespace

// The tuners' reference tones, as the build makes them: each holds its
// note within a cent, on our tuner and on aubio's.
class TestReferenceTones : public QObject
{
    Q_OBJECT
    BcTest::RowsAhead<Readings> heard;

private slots:
    void holdsItsPitch_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("midi");
        QStringList files;
        int row = 0;
        for (const QZMusic::ConcertPitch& pitch : QZMusic::ConcertPitch::all()) {
            for (const QZMusic::TunerInstrument* tuner : QZMusic::TunerInstrument::all()) {
                for (const Note& note : tuner->strings) {
                    const QString file = QZMusic::SampleFile::fromPattern(tuner->samplePattern(note), pitch.hz);
                    if (files.contains(file))
                        continue;
                    files << file;
                    // Under the sanitizers an even sample: the detectors
                    // are instrumented too.
                    if (row++ % BcTest::sanitizerSampleStep(4) == 0) {
                        QTest::newRow(qPrintable(file)) << file << pitch.hz << note.midi();
                        const int hz = pitch.hz, midi = note.midi();
                        heard.add(file, [=] { return listen(file, hz, midi); });
                    }
                }
            }
        }
    }
    // Every row's tone is decoded and heard at once, on every core.
    void holdsItsPitch()
    {
        QFETCH(QString, file);
        QFETCH(int, midi);
        const Readings& readings = heard.result(file);
        QVERIFY2(readings.error.isEmpty(), qPrintable(readings.error));

        const Heard& ours = readings.ours;
        const QString name = Note::fromMidi(midi).midiName();
        QVERIFY2(ours.names.count(name) == ours.names.size(), qPrintable(ours.names.join(' ')));
        const QString oursWrong = judge(ours, 0.5);
        QVERIFY2(oursWrong.isEmpty(), qPrintable("ours: " + oursWrong));

        const QString aubioWrong = judge(readings.aubio, 1.5);
        QVERIFY2(aubioWrong.isEmpty(), qPrintable("aubio: " + aubioWrong));
    }
};

BC_TEST_CORE_MAIN(TestReferenceTones)
#include "tst_referencetones.moc"
