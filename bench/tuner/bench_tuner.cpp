// The tuners' pitch detector beside aubio's aubiopitch (aubio-tools) on the
// same sox-made tones, every note from E1 (41.2 Hz) to C8, each clean, in
// white noise and with four harmonics: the note each finds and how many
// cents off it is, side by side, then how much sound each needs before a
// stable reading of E1, and what an analysis costs.
//
//   bench_tuner [--table] [Google Benchmark options]
//
// --table prints every tone's row, not only the summary.

#include "QZMultiMedia/capture/AudioCapture.h"
#include "QZMusic/tuner/AudioInfo.h"
#include "QZMusic/tuner/ChromaticTunerManager.h"
#include "QZMusic/tuner/ChromaticTunerView.h"
#include "QZMusicCore/tuner/ChromaticTuner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const int Rate = 44100;
const int LowestMidi = 28;   // E1
const int HighestMidi = 108; // C8
const double Onset = 0.5;    // s of silence before the latency tones
const char* const Names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

double hzOf(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

QString nameOf(int midi)
{
    return QString("%1%2").arg(Names[midi % 12]).arg(midi / 12 - 1);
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

QVector<Variant> variants(double hz)
{
    const QString f = QString::number(hz, 'f', 4);
    QStringList harmonics{"sine", f};
    QStringList mix;
    const double levels[] = {0.5, 0.3, 0.2, 0.15, 0.1};
    int channels = 0;
    for (int h = 1; h <= 5 && h * hz < 0.45 * Rate; ++h) {
        if (h > 1)
            harmonics << "sine" << QString::number(h * hz, 'f', 4);
        mix << QString("%1v%2").arg(++channels).arg(levels[h - 1]);
    }
    return {{"clean", {"sine", f, "gain", "-6"}},
            {"noise", {"sine", f, "whitenoise", "remix", "1v0.5,2v0.08"}},
            {"harmonics", harmonics + QStringList{"remix", mix.join(',')}}};
}

// Our reading of a file: the median of the detector's frequencies over
// blocks in the steady middle of the tone, as the capture would hand them.
double ours(const std::vector<double>& x)
{
    QZMusic::ChromaticTuner tuner;
    std::vector<double> found;
    const size_t block = QZMusic::AudioInfo::BlockSize;
    for (size_t start = size_t(0.2 * Rate); start + block <= size_t(0.8 * Rate); start += Rate / 20) {
        tuner.detectNote(x.data() + start, int(block));
        if (!tuner.fullNoteName().isEmpty())
            found.push_back(tuner.frequency());
    }
    return median(found);
}

// aubiopitch's readings: (time, Hz) with its defaults (yinfft, 2048 / 256).
std::vector<std::pair<double, double>> aubioReadings(const QString& path)
{
    std::vector<std::pair<double, double>> readings;
    QProcess process;
    process.start("aubiopitch", {"-i", path, "-u", "hz"});
    if (!process.waitForFinished(60000))
        return readings;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 2)
            readings.push_back({fields[0].toDouble(), fields[1].toDouble()});
    }
    return readings;
}

double aubio(const QString& path)
{
    std::vector<double> found;
    for (const auto& reading : aubioReadings(path)) {
        if (reading.first >= 0.2 && reading.first <= 0.8 && reading.second > 0)
            found.push_back(reading.second);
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

// Signal the detector needs for a stable E1: windows slid over the tone in
// 1 ms steps, the first whose reading is E1 and stays E1 for 20 ms.
double detectorLatency(const std::vector<double>& x)
{
    QZMusic::ChromaticTuner tuner;
    const int window = tuner.windowSize();
    const int step = Rate / 1000;
    int streak = 0;
    int first = -1;
    for (int end = int(Onset * Rate); end <= int(x.size()); end += step) {
        tuner.detectNote(x.data() + end - window, window);
        if (tuner.fullNoteName() == "E1") {
            first = streak++ ? first : end;
            if (streak > 20)
                return double(first) / Rate - Onset;
        } else {
            streak = 0;
        }
    }
    return -1;
}

struct FirstNote : QZMusic::ChromaticTunerView
{
    QString note;
    void noSignal() override {}
    void setNote(QString name, int octave, float, float) override
    {
        if (note.isEmpty())
            note = name + QString::number(octave);
    }
};

// The capture's: 10 ms pushes of stereo frames into its sink, the time of
// the first E1 the display is told, for a tone starting at `offset` s into
// the capture's first block.
double captureLatency(const std::vector<double>& x, double offset)
{
    QZMusic::AudioInfo info(QZMusic::ChromaticTunerManager::requestedFormat());
    info.start();
    FirstNote view;
    info.addView(&view);
    const int skip = int((Onset - offset) * Rate);
    const int chunk = Rate / 100;
    QByteArray bytes(chunk * 4, '\0');
    for (int pushed = skip; pushed + chunk <= int(x.size()); pushed += chunk) {
        for (int i = 0; i < chunk; ++i) {
            const qint16 v = qint16(std::lround(x[size_t(pushed + i)] * 32767));
            qToLittleEndian<qint16>(v, reinterpret_cast<uchar*>(bytes.data()) + 4 * i);
            qToLittleEndian<qint16>(v, reinterpret_cast<uchar*>(bytes.data()) + 4 * i + 2);
        }
        info.write(bytes);
        if (view.note == "E1")
            return double(pushed + chunk) / Rate - Onset;
        view.note.clear();
    }
    return -1;
}

double aubioLatency(const QString& path)
{
    int streak = 0;
    double first = -1;
    for (const auto& reading : aubioReadings(path)) {
        // A reading stands at the start of its 256-sample hop; the sound it
        // comes from is complete a hop later.
        const double heard = reading.first + 256.0 / Rate;
        if (heard < Onset)
            continue;
        if (midiOf(reading.second) == LowestMidi) {
            first = streak++ ? first : heard;
            if (streak * 256.0 / Rate > 0.02)
                return first - Onset;
        } else {
            streak = 0;
        }
    }
    return -1;
}

QString g_e1; // the E1 latency tone, for the timing below

void BM_DetectorBlock(benchmark::State& state)
{
    const std::vector<double> x = samplesOf(g_e1);
    QZMusic::ChromaticTuner tuner;
    for (auto _ : state) {
        tuner.detectNote(x.data() + int(Onset * Rate), QZMusic::AudioInfo::BlockSize);
        benchmark::DoNotOptimize(tuner.frequency());
    }
}
BENCHMARK(BM_DetectorBlock)->Unit(benchmark::kMillisecond);

// Whole-file cost, alternating ours (every 256 samples, as aubio reads) and
// aubiopitch's process on the same 1.5 s file.
void compareCost(bool haveAubio)
{
    const std::vector<double> x = samplesOf(g_e1);
    std::vector<double> oursMs, aubioMs;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer clock;
        clock.start();
        QZMusic::ChromaticTuner tuner;
        for (size_t start = 0; start + QZMusic::AudioInfo::BlockSize <= x.size(); start += 256)
            tuner.detectNote(x.data() + start, QZMusic::AudioInfo::BlockSize);
        oursMs.push_back(clock.nsecsElapsed() / 1e6);
        if (haveAubio) {
            clock.restart();
            aubioReadings(g_e1);
            aubioMs.push_back(clock.nsecsElapsed() / 1e6);
        }
    }
    std::printf("\nCost of a 1.5 s file analysed every 256 samples (median of 7, alternating)\n");
    std::printf("  ours  %8.1f ms\n", median(oursMs));
    if (haveAubio)
        std::printf("  aubio %8.1f ms (a process of its own)   ours / aubio = %.2f\n", median(aubioMs),
                    median(oursMs) / median(aubioMs));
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
    const bool haveAubio = !QStandardPaths::findExecutable("aubiopitch").isEmpty();
    if (!haveAubio)
        std::fprintf(stderr, "bench_tuner: aubiopitch (aubio-tools) not found: our side only\n");

    QTemporaryDir dir;
    const QStringList common{"-q", "-n", "-r", QString::number(Rate), "-c", "1", "-b", "16"};
    QMap<QString, Tally> tallies;
    if (table)
        std::printf("%-5s %-9s | %9s %-5s %7s | %9s %-5s %7s\n", "note", "tone", "ours Hz", "note", "cents", "aubio Hz",
                    "note", "cents");
    for (int midi = LowestMidi; midi <= HighestMidi; ++midi) {
        const double hz = hzOf(midi);
        for (const Variant& variant : variants(hz)) {
            const QString path = dir.filePath(QString("%1_%2.wav").arg(nameOf(midi), variant.name));
            if (!sox(common + QStringList{path, "synth", "1"} + variant.synth)) {
                std::fprintf(stderr, "bench_tuner: sox failed on %s\n", qPrintable(path));
                return 1;
            }
            const double mine = ours(samplesOf(path));
            const double theirs = haveAubio ? aubio(path) : 0;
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

    std::printf("\nAccuracy, %d tones E1 to C8 per kind (A4 = 440 Hz)\n", HighestMidi - LowestMidi + 1);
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

    // Latency: 0.5 s of silence, then E1.
    g_e1 = dir.filePath("latency_E1.wav");
    sox(common
        + QStringList{g_e1, "synth", "1", "sine", QString::number(hzOf(LowestMidi), 'f', 4), "gain", "-6", "pad",
                      QString::number(Onset), "0"});
    const std::vector<double> x = samplesOf(g_e1);
    std::vector<double> capture;
    for (int i = 0; i < 19; ++i)
        capture.push_back(captureLatency(x, i * 0.01));
    std::printf("\nSound needed before a stable E1 (the same reading for 20 ms)\n");
    std::printf("  ours, the detector's window          %6.1f ms\n", 1000 * detectorLatency(x));
    std::printf("  ours, through the capture's blocks   %6.1f ms median, %6.1f ms worst of 19 onsets\n",
                1000 * median(capture), 1000 * *std::max_element(capture.begin(), capture.end()));
    if (haveAubio)
        std::printf("  aubio (yinfft, 2048 / 256)            %6.1f ms\n", 1000 * aubioLatency(g_e1));
    compareCost(haveAubio);
    std::printf("\n");

    int benchmarkArgc = int(rest.size());
    benchmark::Initialize(&benchmarkArgc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
