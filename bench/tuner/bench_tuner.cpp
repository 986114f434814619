// The tuners' pitch detector beside aubio's yinfft (libaubio, in this
// process, a 4096-sample window so that it reaches the lowest notes, a
// 256-sample hop) on the same sox-made tones, every note from B0 (30.9 Hz)
// to C8, each clean, in white noise and with four harmonics: the note each
// finds and how many cents off it is; then how much sound each needs before
// a stable reading, ours through the capture path the tuner pages use; then
// the CPU time of one reading, in alternating rounds, and ours / aubio.
//
//   bench_tuner [--table] [Google Benchmark options]
//
// --table prints every tone's row, not only the summary.

#include "QZMultiMedia/capture/AudioCapture.h"
#include "QZMusic/tuner/AudioInfo.h"
#include "QZMusic/tuner/ChromaticTunerManager.h"
#include "QZMusic/tuner/ChromaticTunerView.h"
#include "QZMusicCore/notes/Note.h"
#include "QZMusicCore/tuner/ChromaticTuner.h"

#include "AlternatingRounds.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <aubio/aubio.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const int Rate = 44100;
const int LowestMidi = 23;   // B0
const int HighestMidi = 108; // C8
const int AubioWindow = 4096;
const int AubioHop = 256;
const double Onset = 0.5; // s of silence before the latency tones
const int Onsets = 19;    // onsets tried per latency tone, spread over a hop

double hzOf(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

QString nameOf(int midi)
{
    return QZMusic::Note::fromMidi(midi).midiName();
}

int midiOf(double hz)
{
    return hz > 0 ? int(std::lround(69 + 12 * std::log2(hz / 440.0))) : -1;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool sox(const QStringList& arguments)
{
    return QProcess::execute("sox", arguments) == 0;
}

std::vector<double> samplesOf(const QString& path)
{
    QAudioFormat format;
    QByteArray pcm;
    QString error;
    std::vector<double> x;
    if (!QZMultiMedia::AudioCapture::readWav(path, &format, &pcm, &error) || format.sampleSize() != 16)
        return x;
    x.resize(size_t(pcm.size() / 2));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = qFromLittleEndian<qint16>(reinterpret_cast<const uchar*>(pcm.constData()) + 2 * i) / 32768.0;
    return x;
}

struct Variant
{
    const char* name;
    QStringList synth; // sox effects after "synth 1"
};

QStringList harmonicTone(double hz)
{
    QStringList harmonics{"sine", QString::number(hz, 'f', 4)};
    QStringList mix;
    const double levels[] = {0.5, 0.3, 0.2, 0.15, 0.1};
    int channels = 0;
    for (int h = 1; h <= 5 && h * hz < 0.45 * Rate; ++h) {
        if (h > 1)
            harmonics << "sine" << QString::number(h * hz, 'f', 4);
        mix << QString("%1v%2").arg(++channels).arg(levels[h - 1]);
    }
    return harmonics + QStringList{"remix", mix.join(',')};
}

QVector<Variant> variants(double hz)
{
    const QString f = QString::number(hz, 'f', 4);
    return {{"clean", {"sine", f, "gain", "-6"}},
            {"noise", {"sine", f, "whitenoise", "remix", "1v0.5,2v0.08"}},
            {"harmonics", harmonicTone(hz)}};
}

// aubio's pitch object, fed hop by hop as aubiopitch would.
class Aubio
{
public:
    Aubio()
        : m_pitch(new_aubio_pitch("yinfft", AubioWindow, AubioHop, Rate))
        , m_in(new_fvec(AubioHop))
        , m_out(new_fvec(1))
    {
        aubio_pitch_set_unit(m_pitch, "Hz");
    }
    ~Aubio()
    {
        del_aubio_pitch(m_pitch);
        del_fvec(m_in);
        del_fvec(m_out);
    }
    Aubio(const Aubio&) = delete;
    Aubio& operator=(const Aubio&) = delete;

    // The next hop's reading in Hz (0: none).
    double feed(const double* hop)
    {
        for (int i = 0; i < AubioHop; ++i)
            m_in->data[i] = smpl_t(hop[i]);
        aubio_pitch_do(m_pitch, m_in, m_out);
        return m_out->data[0];
    }

private:
    aubio_pitch_t* m_pitch;
    fvec_t* m_in;
    fvec_t* m_out;
};

// Our reading of a tone: the median of the detector's frequencies over
// windows in its steady middle.
double ours(const std::vector<double>& x)
{
    QZMusic::ChromaticTuner tuner;
    std::vector<double> found;
    const size_t window = size_t(tuner.windowSize());
    for (size_t start = size_t(0.2 * Rate); start + window <= size_t(0.8 * Rate); start += Rate / 50) {
        tuner.detectNote(x.data() + start, int(window));
        if (!tuner.fullNoteName().isEmpty())
            found.push_back(tuner.frequency());
    }
    return median(found);
}

double aubio(const std::vector<double>& x)
{
    Aubio pitch;
    std::vector<double> found;
    for (size_t start = 0; start + AubioHop <= x.size(); start += AubioHop) {
        const double hz = pitch.feed(x.data() + start);
        const double at = double(start + AubioHop) / Rate;
        if (at >= 0.2 && at <= 0.8 && hz > 0)
            found.push_back(hz);
    }
    return median(found);
}

struct Tally
{
    int tones = 0;
    int oursRight = 0;
    int aubioRight = 0;
    QStringList missedWhereAubioRight;
    std::vector<double> oursCents;
    std::vector<double> aubioCents;
};

// Readings in time order: (seconds since the tone began, MIDI note or -1).
using Readings = std::vector<std::pair<double, int>>;

// When the readings settle on the note for good: the first reading of it
// after which every reading is it too. -1: never.
double settledAt(const Readings& readings, int midi)
{
    double at = -1;
    for (const auto& reading : readings) {
        if (reading.second != midi)
            at = -1;
        else if (at < 0)
            at = reading.first;
    }
    return at;
}

struct Recorder : QZMusic::ChromaticTunerView
{
    Readings* readings = nullptr;
    double now = 0;
    void noSignal() override { readings->push_back({now, -1}); }
    void setNote(QString, int, float frequency, float) override { readings->push_back({now, midiOf(frequency)}); }
};

// Through the capture's sink: 10 ms pushes of stereo frames, as an audio
// input delivers them, the tone starting `lead` samples into the stream.
double captureLatency(const std::vector<double>& tone, int midi, int lead)
{
    QZMusic::AudioInfo info(QZMusic::ChromaticTunerManager::requestedFormat());
    info.start();
    Readings readings;
    Recorder view;
    view.readings = &readings;
    info.addView(&view);
    const int chunk = Rate / 100;
    QByteArray bytes(chunk * 4, '\0');
    const int total = lead + int(tone.size());
    for (int pushed = 0; pushed + chunk <= total; pushed += chunk) {
        for (int i = 0; i < chunk; ++i) {
            const int at = pushed + i - lead;
            const double x = at >= 0 ? tone[size_t(at)] : 0.0;
            const qint16 v = qint16(std::lround(qBound(-1.0, x, 1.0) * 32767));
            qToLittleEndian<qint16>(v, reinterpret_cast<uchar*>(bytes.data()) + 4 * i);
            qToLittleEndian<qint16>(v, reinterpret_cast<uchar*>(bytes.data()) + 4 * i + 2);
        }
        view.now = double(pushed + chunk - lead) / Rate;
        info.write(bytes);
    }
    return settledAt(readings, midi);
}

double aubioLatency(const std::vector<double>& tone, int midi, int lead)
{
    Aubio pitch;
    std::vector<double> x(size_t(lead), 0.0);
    x.insert(x.end(), tone.begin(), tone.end());
    Readings readings;
    for (size_t start = 0; start + AubioHop <= x.size(); start += AubioHop) {
        const double hz = pitch.feed(x.data() + start);
        const double at = double(int(start) + AubioHop - lead) / Rate;
        if (at > 0)
            readings.push_back({at, midiOf(hz)});
    }
    return settledAt(readings, midi);
}

// "median / worst" over the onsets, or the words when one never settles.
QString latencyText(const std::vector<double>& seconds)
{
    if (seconds.empty() || *std::min_element(seconds.begin(), seconds.end()) < 0)
        return "no stable reading";
    return QString::asprintf("%6.1f / %6.1f ms", 1000 * median(seconds),
                             1000 * *std::max_element(seconds.begin(), seconds.end()));
}

std::vector<double> g_costTone; // an E1 string, for the timing below

void BM_OursReading(benchmark::State& state)
{
    QZMusic::ChromaticTuner tuner;
    size_t start = 0;
    for (auto _ : state) {
        tuner.detectNote(g_costTone.data() + start, tuner.windowSize());
        benchmark::DoNotOptimize(tuner.frequency());
        start = (start + 1024) % (g_costTone.size() - size_t(tuner.windowSize()));
    }
}

void BM_AubioReading(benchmark::State& state)
{
    Aubio pitch;
    size_t start = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pitch.feed(g_costTone.data() + start));
        start = (start + AubioHop) % (g_costTone.size() - AubioHop);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool table = false;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--table") == 0)
            table = true;
        else
            rest.push_back(argv[i]);
    }
    if (QStandardPaths::findExecutable("sox").isEmpty()) {
        std::fprintf(stderr, "bench_tuner: sox is needed\n");
        return 1;
    }

    QTemporaryDir dir;
    const QStringList common{"-q", "-n", "-r", QString::number(Rate), "-c", "1", "-b", "16"};
    auto make = [&](const QString& name, const QStringList& synth, double seconds = 1) {
        const QString path = dir.filePath(name + ".wav");
        if (!sox(common + QStringList{path, "synth", QString::number(seconds)} + synth)) {
            std::fprintf(stderr, "bench_tuner: sox failed on %s\n", qPrintable(path));
            std::exit(1);
        }
        return samplesOf(path);
    };

    QMap<QString, Tally> tallies;
    if (table)
        std::printf("%-5s %-9s | %9s %-5s %7s | %9s %-5s %7s\n", "note", "tone", "ours Hz", "note", "cents", "aubio Hz",
                    "note", "cents");
    for (int midi = LowestMidi; midi <= HighestMidi; ++midi) {
        const double hz = hzOf(midi);
        for (const Variant& variant : variants(hz)) {
            const std::vector<double> x = make(QString("%1_%2").arg(nameOf(midi), variant.name), variant.synth);
            const double mine = ours(x);
            const double theirs = aubio(x);
            Tally& tally = tallies[variant.name];
            ++tally.tones;
            const bool mineRight = midiOf(mine) == midi;
            const bool theirsRight = midiOf(theirs) == midi;
            tally.oursRight += mineRight;
            tally.aubioRight += theirsRight;
            if (theirsRight && !mineRight)
                tally.missedWhereAubioRight << nameOf(midi);
            if (mineRight)
                tally.oursCents.push_back(std::abs(1200 * std::log2(mine / hz)));
            if (theirsRight)
                tally.aubioCents.push_back(std::abs(1200 * std::log2(theirs / hz)));
            if (table) {
                std::printf("%-5s %-9s | %9.3f %-5s %7.2f | %9.3f %-5s %7.2f\n", qPrintable(nameOf(midi)), variant.name,
                            mine, mine > 0 ? qPrintable(nameOf(midiOf(mine))) : "-",
                            mine > 0 ? 1200 * std::log2(mine / hz) : 0.0, theirs,
                            theirs > 0 ? qPrintable(nameOf(midiOf(theirs))) : "-",
                            theirs > 0 ? 1200 * std::log2(theirs / hz) : 0.0);
            }
        }
    }

    std::printf("\nAccuracy, %d tones B0 to C8 per kind (A4 = 440 Hz); aubio: yinfft, %d / %d\n",
                HighestMidi - LowestMidi + 1, AubioWindow, AubioHop);
    std::printf("%-10s | %-22s | %-22s\n", "tones", "ours: right, |cents|", "aubio: right, |cents|");
    std::printf("%-10s | %-22s | %-22s\n", "", "  n   median    max", "  n   median    max");
    for (const char* kind : {"clean", "noise", "harmonics"}) {
        const Tally& t = tallies[kind];
        auto maxOf
            = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
        std::printf("%-10s | %3d %8.3f %8.3f | %3d %8.3f %8.3f\n", kind, t.oursRight, median(t.oursCents),
                    maxOf(t.oursCents), t.aubioRight, median(t.aubioCents), maxOf(t.aubioCents));
        if (!t.missedWhereAubioRight.isEmpty())
            std::printf("           ours wrong where aubio is right: %s\n",
                        qPrintable(t.missedWhereAubioRight.join(' ')));
    }

    // Latency: silence, then a string (the fundamental and four harmonics),
    // at onsets spread over the hop of each.
    std::printf("\nSound needed before a stable reading (the note, and only it, from then on),\n"
                "median / worst of %d onsets; ours through the capture path in 10 ms pushes\n",
                Onsets);
    std::printf("%-5s | %-24s | %-24s\n", "note", "ours", "aubio (yinfft 4096 / 256)");
    for (int midi : {28, 33, 40, 45, 50, 55, 69, 76}) {
        const std::vector<double> tone = make(QString("latency_%1").arg(nameOf(midi)), harmonicTone(hzOf(midi)));
        std::vector<double> mine, theirs;
        for (int i = 0; i < Onsets; ++i) {
            mine.push_back(captureLatency(tone, midi, int(Onset * Rate) + i * QZMusic::AudioInfo::HopSize / Onsets));
            theirs.push_back(aubioLatency(tone, midi, int(Onset * Rate) + i * AubioHop / Onsets));
        }
        std::printf("%-5s | %-24s | %-24s\n", qPrintable(nameOf(midi)), qPrintable(latencyText(mine)),
                    qPrintable(latencyText(theirs)));
    }
    std::printf("\n");

    g_costTone = make("cost_E1", harmonicTone(hzOf(28)));
    const int rounds = 9;
    BcBench::registerRounds(rounds, {{"OursReading", BM_OursReading}, {"AubioReading", BM_AubioReading}});
    int benchmarkArgc = int(rest.size());
    benchmark::Initialize(&benchmarkArgc, rest.data());
    BcBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double mine = reporter.median("OursReading");
    const double theirs = reporter.median("AubioReading");
    if (mine > 0 && theirs > 0) {
        const QZMusic::ChromaticTuner tuner;
        std::printf("\nCPU time of one reading, median of %d alternating rounds, one thread:\n", rounds);
        std::printf("  ours  (window %d)           %8.1f us\n", tuner.windowSize(), mine / 1000);
        std::printf("  aubio (yinfft, window %d)   %8.1f us\n", AubioWindow, theirs / 1000);
        std::printf("  ours / aubio = %.2f\n", mine / theirs);
        std::printf("Per second of sound: ours reads every %d samples (%.1f ms CPU), aubio every %d (%.1f ms CPU)\n",
                    QZMusic::AudioInfo::HopSize, mine / 1e6 * Rate / QZMusic::AudioInfo::HopSize, AubioHop,
                    theirs / 1e6 * Rate / AubioHop);
    }
    return 0;
}
