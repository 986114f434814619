// The tuners' pitch reading beside aubio's yinfft (libaubio, in this
// process, one thread), both at one analysis every 1,024 samples: aubio with
// a 4,096-sample window, so that it reaches the lowest strings, ours through
// the capture path the tuner pages use.
//
//  1. Sox-made tones, every note from B0 (30.9 Hz) to C8, clean, in white
//     noise and with four harmonics: how many each names right and how many
//     cents off (ours: the detector alone, on its own window).
//  2. Real strings: every open string of every tuner instrument in two or
//     more timbres, rendered by fluidsynth from the TimGM6mb bank: per
//     instrument the share of right readings while the key is down, the
//     median cents from the true pitch (aubio's exact YIN), the first right
//     reading after the sound reaches the string's note and readings of any
//     other note, each the worst over several onset phases; ours beside
//     aubio's yinfft.
//  3. The first right reading per string.
//  4. CPU time per second of sound, both sides from the same stereo 16-bit
//     frames; the ratio is printed only when both read the same notes.
//
//   bench_tuner [--table] [Google Benchmark options]
//
// --table prints every tone's and every string's row, not only summaries.
//
// Both sides gate their readings: ours shows nothing under its signal
// threshold or confidence, aubio nothing under its silence level or above
// its yinfft tolerance (its own defaults, set here and printed). The
// fluidsynth renders are kept in the user's cache folder.

#include "QZMultiMedia/capture/AudioCapture.h"
#include "QZMusic/tuner/AudioInfo.h"
#include "QZMusic/tuner/ChromaticTunerManager.h"
#include "QZMusic/tuner/ChromaticTunerView.h"
#include "QZMusicCore/notes/Note.h"
#include "QZMusicCore/tuner/ChromaticTuner.h"
#include "QZMusicCore/tuner/TunerInstrument.h"

#include "AlternatingRounds.h"
#include "StringReadings.h"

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
const int AubioHop = QZMusic::AudioInfo::HopSize; // the same cadence as ours
// aubio's own gates, its defaults for yinfft: no pitch under this level (dB)
// or where the best YIN dip is above the tolerance (confidence under 0.15).
const smpl_t AubioSilenceDb = -50;
const smpl_t AubioTolerance = 0.85;

void gate(aubio_pitch_t* pitch)
{
    aubio_pitch_set_silence(pitch, AubioSilenceDb);
    aubio_pitch_set_tolerance(pitch, AubioTolerance);
}

// The renders outlive the build tree, in the user's cache folder.
QString renderCache()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/bassclefora/bench_tuner");
}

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
        gate(m_pitch);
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
    // The same from a hop of stereo 16-bit frames, made mono as ours is.
    double feedStereo(const uchar* frames)
    {
        for (int i = 0; i < AubioHop; ++i)
            m_in->data[i]
                = smpl_t(qFromLittleEndian<qint16>(frames + 4 * i) + qFromLittleEndian<qint16>(frames + 4 * i + 2))
                  * smpl_t(0.5 / 32768);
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

// The onset phases each string is tried at, spread over a hop.
const int Phases = 6;

struct Side
{
    BcTest::StringScore worst; // lowest % right, largest |cents|, latest first reading
    int cases = 0;
    int strays = 0;
    int silent = 0; // cases with no right reading at all

    void add(const BcTest::StringScore& s)
    {
        if (cases == 0 || s.percentRight() < worst.percentRight()) {
            worst.shown = s.shown;
            worst.right = s.right;
        }
        if (std::abs(s.medianCents) > std::abs(worst.medianCents))
            worst.medianCents = s.medianCents;
        if (s.firstRight < 0)
            ++silent;
        worst.firstRight = qMax(worst.firstRight, s.firstRight);
        strays += s.strays.size();
        ++cases;
    }
};

// The worse of one string's scores at two onset phases: the lower share
// right, the median further off, the later first right reading (never, if
// either has none) and every other note either showed.
BcTest::StringScore worseOf(const BcTest::StringScore& kept, const BcTest::StringScore& s)
{
    BcTest::StringScore worse = s.percentRight() < kept.percentRight() ? s : kept;
    worse.medianCents = std::abs(s.medianCents) > std::abs(kept.medianCents) ? s.medianCents : kept.medianCents;
    worse.firstRight = kept.firstRight < 0 || s.firstRight < 0 ? -1 : qMax(kept.firstRight, s.firstRight);
    worse.strays = kept.strays + s.strays;
    return worse;
}

// aubio's yinfft readings of a slot, as BcTest::aubioReadings gives them
// but with aubio's gates on (the truth readings keep theirs off).
std::vector<BcTest::Reading> aubioGatedReadings(const QByteArray& stereo, int offset, double onsetSeconds)
{
    const int hop = AubioHop;
    QByteArray stream(offset * 4, '\0');
    stream += stereo;
    const std::vector<double> levels = BcTest::hopLevels(stream, hop);
    const std::vector<double> x = BcTest::monoOf(stream);
    Aubio pitch;
    std::vector<BcTest::Reading> readings;
    for (int start = 0, i = 0; start + hop <= int(x.size()); start += hop, ++i) {
        const double hz = pitch.feed(x.data() + start);
        readings.push_back(
            {double(start + hop - offset) / Rate - onsetSeconds, hz > 0 ? midiOf(hz) : -1, hz, levels[size_t(i)]});
    }
    return readings;
}

QString latencyText(double seconds)
{
    return seconds < 0 ? QStringLiteral("never") : QString::number(std::lround(1000 * seconds));
}

QByteArray g_costBytes; // stereo 16-bit frames both sides read

// Ours: the capture path the tuner pages use, 10 ms pushes.
void BM_OursPerSecond(benchmark::State& state)
{
    struct Quiet : QZMusic::ChromaticTunerView
    {
        int calls = 0;
        void noSignal() override { ++calls; }
        void setNote(QString, int, float, float) override { ++calls; }
    } view;
    const int chunk = Rate / 100 * 4;
    for (auto _ : state) {
        QZMusic::AudioInfo info(QZMusic::ChromaticTunerManager::requestedFormat());
        info.start();
        info.addView(&view);
        for (int at = 0; at + chunk <= g_costBytes.size(); at += chunk)
            info.write(g_costBytes.constData() + at, chunk);
        benchmark::DoNotOptimize(view.calls);
    }
}

// aubio: the same stereo 16-bit frames made mono and fed hop by hop.
void BM_AubioPerSecond(benchmark::State& state)
{
    const auto* in = reinterpret_cast<const uchar*>(g_costBytes.constData());
    const int frames = g_costBytes.size() / 4;
    for (auto _ : state) {
        Aubio pitch;
        for (int start = 0; start + AubioHop <= frames; start += AubioHop)
            benchmark::DoNotOptimize(pitch.feedStereo(in + 4 * start));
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

    // 1. Sox-made tones.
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
    std::printf("Gates: ours shows nothing where no sample passes %d of 32768 (%.1f dBFS peak) or the confidence is\n"
                "under %.2f; aubio nothing under its silence level %.0f dB or above its yinfft tolerance %.2f\n"
                "(its defaults; the true pitch, aubio's exact YIN, runs ungated).\n\n",
                QZMusic::AudioInfo::SignalThreshold, 20 * std::log10(QZMusic::AudioInfo::SignalThreshold / 32768.0),
                QZMusic::ChromaticTuner::MinimumConfidence, double(AubioSilenceDb), double(AubioTolerance));
    std::printf("1. Sox-made tones, %d notes B0 to C8 per kind (A4 = 440 Hz); aubio: yinfft, %d / %d\n",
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

    // 2. Real strings.
    QVector<BcTest::StringCase> cases = BcTest::stringCases();
    const int singles = cases.size();
    cases += BcTest::twoStringCases();
    QVector<BcTest::GmNote> notes;
    for (const BcTest::StringCase& c : cases)
        notes << c.note;
    BcTest::GmRender render;
    const QString failed = render.render(notes, renderCache());
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "bench_tuner: %s\n", qPrintable(failed));
        return 1;
    }
    std::printf("\n2. Real strings (fluidsynth, TimGM6mb): readings while the key is down, right %% and median\n"
                "   cents from the true pitch (aubio's exact YIN; the worst string), the first right reading\n"
                "   after the sound reaches its note (ms) and readings of another note, each the worst over\n"
                "   %d onset phases; ours beside aubio's yinfft, both every %d samples\n",
                Phases, AubioHop);
    if (table)
        std::printf("%-26s | %6s %7s %6s %s\n", "string", "right%", "cents", "first", "other notes (ours; aubio)");
    QMap<QString, std::pair<Side, Side>> instruments; // ours, aubio
    QStringList order;
    QMap<QString, QStringList> timbres;
    QMap<QString, QStringList> strings;
    struct Latency
    {
        double ours = -2, aubio = -2;
    };
    QMap<QString, Latency> latencies; // "Violin G3"
    QStringList latencyOrder;
    for (int i = 0; i < cases.size(); ++i) {
        const BcTest::StringCase& c = cases.at(i);
        const QStringList words = c.label.split(' ');
        const QString instrument = words.at(0);
        const bool single = i < singles;
        const QString group = single ? instrument : QStringLiteral("Two strings");
        if (!order.contains(group))
            order << group;
        if (!timbres[group].contains(words.at(2)))
            timbres[group] << words.at(2);
        if (!strings[group].contains(words.at(1)))
            strings[group] << words.at(1);
        QVector<int> allowed{c.note.key};
        if (c.note.second >= 0)
            allowed << c.note.second;
        const QByteArray slot = render.slot(i);
        BcTest::StringScore worstOurs, worstAubio;
        for (int phase = 0; phase < Phases; ++phase) {
            const int offset = phase * AubioHop / Phases;
            double onset = 0;
            const auto mine = BcTest::listenToSlot(slot, offset, &onset);
            // The true pitch: aubio's exact YIN, centred on each side's
            // window; the peer: its yinfft, as timed below.
            const auto truth = BcTest::truthReadings(slot, offset, onset);
            const auto theirTruth = BcTest::aubioReadings(slot, offset, onset);
            const auto theirs = aubioGatedReadings(slot, offset, onset);
            const int releaseFrame = int(BcTest::GmRender::releaseFrame(c.note));
            const double release = double(releaseFrame) / Rate - onset;
            const BcTest::StringScore a = BcTest::scoreReadings(mine, allowed, release, truth);
            const BcTest::StringScore b = BcTest::scoreReadings(theirs, allowed, release, theirTruth);
            worstOurs = phase == 0 ? a : worseOf(worstOurs, a);
            worstAubio = phase == 0 ? b : worseOf(worstAubio, b);
        }
        instruments[group].first.add(worstOurs);
        instruments[group].second.add(worstAubio);
        if (single) {
            const QString key = instrument + ' ' + words.at(1);
            if (!latencyOrder.contains(key))
                latencyOrder << key;
            Latency& l = latencies[key];
            auto later = [](double kept, double now) {
                return kept == -2 ? now : (kept < 0 || now < 0 ? -1 : qMax(kept, now));
            };
            l.ours = later(l.ours, worstOurs.firstRight);
            l.aubio = later(l.aubio, worstAubio.firstRight);
        }
        if (table)
            std::printf("%-26s | %5.1f%% %+7.2f %6s %s; %d\n", qPrintable(c.label), worstOurs.percentRight(),
                        worstOurs.medianCents, qPrintable(latencyText(worstOurs.firstRight)),
                        qPrintable(worstOurs.strays.join(", ")), int(worstAubio.strays.size()));
    }
    std::printf("%-12s %-16s %-22s | %6s %7s %6s %6s | %6s %7s %6s %6s\n", "", "", "", "ours", "", "", "", "aubio", "",
                "", "");
    std::printf("%-12s %-16s %-22s | %6s %7s %6s %6s | %6s %7s %6s %6s\n", "instrument", "strings", "timbres", "right%",
                "cents", "first", "other", "right%", "cents", "first", "other");
    for (const QString& group : order) {
        const Side& a = instruments[group].first;
        const Side& b = instruments[group].second;
        auto first = [](const Side& s) { return s.silent ? QStringLiteral("never") : latencyText(s.worst.firstRight); };
        std::printf("%-12s %-16s %-22s | %5.1f%% %+7.2f %6s %6d | %5.1f%% %+7.2f %6s %6d\n", qPrintable(group),
                    qPrintable(strings[group].join(' ')), qPrintable(timbres[group].join(' ')), a.worst.percentRight(),
                    a.worst.medianCents, qPrintable(first(a)), a.strays, b.worst.percentRight(), b.worst.medianCents,
                    qPrintable(first(b)), b.strays);
    }

    // 3. Latency per string.
    std::printf("\n3. First right reading per string after the sound reaches its note, ms: the latest over the\n"
                "   timbres and %d phases\n",
                Phases);
    std::printf("%-18s | %6s | %6s\n", "string", "ours", "aubio");
    for (const QString& key : latencyOrder)
        std::printf("%-18s | %6s | %6s\n", qPrintable(key), qPrintable(latencyText(latencies[key].ours)),
                    qPrintable(latencyText(latencies[key].aubio)));

    // 4. CPU per second of sound: every single string's slot, one after another.
    for (int i = 0; i < singles; ++i)
        g_costBytes += render.slot(i);
    const double seconds = double(g_costBytes.size() / 4) / Rate;
    int both = 0, same = 0;
    {
        std::vector<BcTest::Reading> mine = BcTest::listenToSlot(g_costBytes, 0);
        std::vector<BcTest::Reading> theirs = aubioGatedReadings(g_costBytes, 0, 0);
        for (size_t i = 0; i < qMin(mine.size(), theirs.size()); ++i) {
            if (mine[i].midi >= 0 && theirs[i].midi >= 0) {
                ++both;
                same += mine[i].midi == theirs[i].midi;
            }
        }
    }
    const int rounds = 9;
    BcBench::registerRounds(rounds, {{"OursPerSecond", BM_OursPerSecond}, {"AubioPerSecond", BM_AubioPerSecond}});
    int benchmarkArgc = int(rest.size());
    benchmark::Initialize(&benchmarkArgc, rest.data());
    BcBench::MedianReporter reporter;
    std::printf("\n");
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double mine = reporter.median("OursPerSecond");
    const double theirs = reporter.median("AubioPerSecond");
    if (mine > 0 && theirs > 0) {
        const double agree = both ? 100.0 * same / both : 0;
        std::printf(
            "\n4. CPU time per second of sound (%.0f s of the strings above), median of %d alternating rounds,\n"
            "   one thread, one analysis every %d samples on both sides:\n",
            seconds, rounds, AubioHop);
        std::printf("  ours  %6.2f ms (capture path: 16-bit stereo in, window %d, signal %d of 32768, confidence "
                    "%.2f)\n",
                    mine / 1e6 / seconds, QZMusic::ChromaticTuner().windowSize(), QZMusic::AudioInfo::SignalThreshold,
                    QZMusic::ChromaticTuner::MinimumConfidence);
        std::printf("  aubio %6.2f ms (16-bit stereo made mono, yinfft window %d, silence %.0f dB, tolerance %.2f)\n",
                    theirs / 1e6 / seconds, AubioWindow, double(AubioSilenceDb), double(AubioTolerance));
        std::printf("  where both read a note they name the same one in %.1f%% of %d analyses\n", agree, both);
        if (agree >= 95)
            std::printf("  ours / aubio = %.2f (CPU per second of sound, same sound, same cadence)\n", mine / theirs);
        else
            std::printf("  no ratio: the two read different notes\n");
    }
    return 0;
}
