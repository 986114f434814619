// Chord search speed: every chord at every position on the guitar's standard
// tuning and on the five-string bass, judged against a 16 ms frame (a search
// runs on a click, between two frames of the page): prints the mean time per
// search and the slowest single search (each search's best of its tries, so
// a preemption is not taken for a slow search), each as a share of the frame.
//
// No peer: no library at hand searches fingerings by these rules, and a
// search written here for the purpose would only measure itself. So the
// figures are absolute, with no ratio.

#include "QZMusicCore/chords/BassChordsAdviser.h"
#include "QZMusicCore/chords/ChordsExpert.h"
#include "QZMusicCore/chords/GuitarChordsAdviser.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace QZMusic;

namespace {

struct Instrument
{
    const char* name;
    std::function<BaseChordsAdviser*()> make;
};

const Instrument kGuitar = {"guitar standard", [] { return new GuitarChordsAdviser; }};
const Instrument kBass5 = {"bass five strings", [] {
                               auto* bass = new BassChordsAdviser;
                               bass->applyTuning(BassChordsAdviser::tunings().value("Standard (5 String)"));
                               return bass;
                           }};

struct Search
{
    int position;
    QString notes;
};

QVector<Search> searches(const QVector<int>& roots, const QVector<int>& positions)
{
    ChordsExpert expert;
    QVector<Search> all;
    for (int root : roots)
        for (int type = 0; type < 56; ++type)
            for (int position : positions)
                all.push_back({position, expert.chordNotes(root, type)});
    return all;
}

QVector<int> range(int from, int to)
{
    QVector<int> values;
    for (int v = from; v <= to; ++v)
        values << v;
    return values;
}

const QVector<Search>& fullSweep()
{
    static const QVector<Search> all = searches(range(0, 11), range(1, 21));
    return all;
}

void setPerSearch(benchmark::State& state, int count, qint64 fingerings)
{
    state.counters["per_search"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate
                                                                         | benchmark::Counter::kInvert);
    state.counters["fingerings"] = double(fingerings);
}

void engine(benchmark::State& state, const Instrument& instrument, const QVector<Search>& work)
{
    std::unique_ptr<BaseChordsAdviser> adviser(instrument.make());
    qint64 fingerings = 0;
    for (auto _ : state) {
        fingerings = 0;
        for (const Search& search : work) {
            const auto found = adviser->chords(search.position, search.notes);
            fingerings += found.size();
            benchmark::DoNotOptimize(found);
        }
    }
    setPerSearch(state, work.size(), fingerings);
}

// Every search of the sweep timed on its own: the slowest one is what a
// user can feel, since a search runs between two frames. Each search keeps
// its best time of the iterations, so a preemption on a loaded machine is
// not taken for a slow search.
void slowestSearch(benchmark::State& state, const Instrument& instrument, const QVector<Search>& work)
{
    std::unique_ptr<BaseChordsAdviser> adviser(instrument.make());
    std::vector<double> times(size_t(work.size()), 1e9);
    for (auto _ : state) {
        for (int i = 0; i < work.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const auto found = adviser->chords(work[i].position, work[i].notes);
            benchmark::DoNotOptimize(found);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            times[size_t(i)] = std::min(times[size_t(i)], seconds);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["slowest_ms"] = times.empty() ? 0 : times.back() * 1e3;
    state.counters["p99_ms"] = times.empty() ? 0 : times[times.size() * 99 / 100] * 1e3;
}

// Keeps the time per search and the slowest search of every run.
class FigureReporter : public benchmark::ConsoleReporter
{
public:
    FigureReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    {
    }

    std::map<std::string, double> perSearch;
    std::map<std::string, double> slowest;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto it = run.counters.find("per_search");
            if (it != run.counters.end())
                perSearch[run.run_name.function_name] = it->second.value;
            const auto worst = run.counters.find("slowest_ms");
            if (worst != run.counters.end())
                slowest[run.run_name.function_name] = worst->second.value;
        }
    }
};

// Tries of every search for the slowest one; each keeps its best.
const int kTries = 3;

std::string name(const Instrument& instrument, const char* what)
{
    return std::string(instrument.name) + "/" + what;
}

} // namespace

int main(int argc, char** argv)
{
    for (const Instrument* instrument : {&kGuitar, &kBass5}) {
        benchmark::RegisterBenchmark(name(*instrument, "engine, every chord at every position").c_str(),
                                     [instrument](benchmark::State& s) { engine(s, *instrument, fullSweep()); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name(*instrument, "engine, slowest single search").c_str(),
                                     [instrument](benchmark::State& s) { slowestSearch(s, *instrument, fullSweep()); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kTries);
    }
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double frameMs = 16.0;
    std::printf("\n%d searches per sweep (12 roots x 56 chord types x frets 1 to 21). Absolute figures: no peer.\n",
                int(fullSweep().size()));
    for (const Instrument* instrument : {&kGuitar, &kBass5}) {
        const auto full = reporter.perSearch.find(name(*instrument, "engine, every chord at every position"));
        const auto worst = reporter.slowest.find(name(*instrument, "engine, slowest single search"));
        if (full != reporter.perSearch.end())
            std::printf("%s: %.3f ms per chord search on average, %.2f%% of a %.0f ms frame\n", instrument->name,
                        full->second * 1e3, full->second * 1e3 / frameMs * 100, frameMs);
        if (worst != reporter.slowest.end())
            std::printf("%s: slowest single search %.3f ms (each search's best of %d tries), %.2f%% of a %.0f ms "
                        "frame (%s)\n",
                        instrument->name, worst->second, kTries, worst->second / frameMs * 100, frameMs,
                        worst->second < frameMs ? "within the frame" : "MISSES the frame");
    }
    return 0;
}
