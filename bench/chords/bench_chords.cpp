// Chord search speed: every chord at every position on the guitar's standard
// tuning and on the five-string bass, judged against a 16 ms frame (a search
// runs on a click, between two frames of the page): prints the mean time per
// search and the slowest single search, each as a share of the frame.
//
// The reference is the plain search: every combination of the candidate
// frets (-1, 0, position .. position + 3 on each string) in nested loops,
// the position test and the six-string muting rules, then the adviser's
// notesString() and matchesChord() for each survivor, with the five-string
// windows of chords(). Both find the same fingerings in the same order
// (checked before timing); the two run in turn and the ratio of their
// median times per search is printed (below 1: the engine is faster).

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

// What the plain search is timed on beside the engine: every chord at the
// fifth fret (the plain search is far too slow for the full sweep).
const QVector<Search>& referenceSweep()
{
    static const QVector<Search> some = searches(range(0, 11), {5});
    return some;
}

// The plain search of one window of notes.
void bruteSearch(BaseChordsAdviser& adviser, int strings, int position, const QString& notes,
                 QList<QVector<int>>& found)
{
    const int candidates[6] = {-1, 0, position, position + 1, position + 2, position + 3};
    int choice[6] = {0, 0, 0, 0, 0, 0};
    int total = 1;
    for (int s = 0; s < strings; ++s)
        total *= 6;
    for (int n = 0; n < total; ++n) {
        int f[7] = {-1, -1, -1, -1, -1, -1, -1};
        bool onPosition = false;
        for (int s = 0; s < strings; ++s) {
            f[s] = candidates[choice[s]];
            onPosition = onPosition || f[s] == position;
        }
        // Next combination, the last string fastest.
        for (int s = strings - 1; s >= 0 && ++choice[s] == 6; --s)
            choice[s] = 0;
        if (!onPosition)
            continue;
        if (strings == 6) {
            const auto muted = [&f](int string) { return f[string - 1] < 0; };
            if ((muted(2) && !muted(1)) || (muted(3) && (!muted(1) || !muted(2)))
                || (!muted(6) && (muted(4) || muted(5))) || (muted(6) && !muted(5) && muted(4)))
                continue;
        }
        if (BaseChordsAdviser::matchesChord(adviser.notesString(f[0], f[1], f[2], f[3], f[4], f[5], f[6]), notes))
            found << QVector<int>(f, f + strings);
    }
}

QList<QVector<int>> bruteChords(BaseChordsAdviser& adviser, int position, const QString& notes)
{
    QList<QVector<int>> found;
    if (position < 1)
        return found;
    const int strings = adviser.stringsCount();
    const QStringList parts = notes.split('-');
    if (strings == 6 || parts.size() <= strings) {
        bruteSearch(adviser, strings, position, notes, found);
        return found;
    }
    const QStringList doubled = parts + parts;
    for (int i = 0; i < parts.size(); ++i)
        bruteSearch(adviser, strings, position, doubled.mid(i, strings).join('-'), found);
    return found;
}

// One side of the engine / plain search pair: the reference sweep once
// per iteration. The plain side first checks that both find the same.
void referenceRound(benchmark::State& state, const Instrument& instrument, bool plain)
{
    std::unique_ptr<BaseChordsAdviser> adviser(instrument.make());
    const QVector<Search>& work = referenceSweep();
    if (plain) {
        static std::map<const Instrument*, bool> checked;
        if (!checked[&instrument]) {
            for (const Search& search : work)
                if (bruteChords(*adviser, search.position, search.notes)
                    != adviser->chords(search.position, search.notes)) {
                    state.SkipWithError(("the plain search differs at " + search.notes.toStdString()).c_str());
                    return;
                }
            checked[&instrument] = true;
        }
    }
    for (auto _ : state) {
        for (const Search& search : work) {
            const auto found = plain ? bruteChords(*adviser, search.position, search.notes)
                                     : adviser->chords(search.position, search.notes);
            benchmark::DoNotOptimize(found);
        }
    }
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

// Keeps the time per search of every run for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    {
    }

    std::map<std::string, double> perSearch;
    std::map<std::string, double> slowest;
    // CPU time per iteration of every round of the engine / plain pairs.
    std::map<std::string, std::vector<double>> rounds;

    double median(const std::string& side)
    {
        std::vector<double>& list = rounds[side];
        if (list.empty())
            return 0;
        std::sort(list.begin(), list.end());
        const size_t half = list.size() / 2;
        return list.size() % 2 ? list[half] : (list[half - 1] + list[half]) / 2;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string function = run.run_name.function_name;
            const size_t round = function.find("/round:");
            if (round != std::string::npos && run.run_type == Run::RT_Iteration && !run.error_occurred)
                rounds[function.substr(0, round)].push_back(run.GetAdjustedCPUTime());
            const auto it = run.counters.find("per_search");
            if (it != run.counters.end())
                perSearch[run.run_name.function_name] = it->second.value;
            const auto worst = run.counters.find("slowest_ms");
            if (worst != run.counters.end())
                slowest[run.run_name.function_name] = worst->second.value;
        }
    }
};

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
            ->Iterations(3);
    }
    // The engine and the plain search in turn, round after round.
    for (int round = 1; round <= 3; ++round)
        for (const Instrument* instrument : {&kGuitar, &kBass5})
            for (const bool plain : {false, true})
                benchmark::RegisterBenchmark(
                    (name(*instrument, plain ? "plain search" : "engine")
                     + ", fifth fret/round:" + std::to_string(round))
                        .c_str(),
                    [instrument, plain](benchmark::State& s) { referenceRound(s, *instrument, plain); })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double frameMs = 16.0;
    std::printf("\n");
    for (const Instrument* instrument : {&kGuitar, &kBass5}) {
        const auto full = reporter.perSearch.find(name(*instrument, "engine, every chord at every position"));
        const auto worst = reporter.slowest.find(name(*instrument, "engine, slowest single search"));
        if (full != reporter.perSearch.end())
            std::printf("%s: %.3f ms per chord search on average, %.2f%% of a %.0f ms frame\n", instrument->name,
                        full->second * 1e3, full->second * 1e3 / frameMs * 100, frameMs);
        const double engine = reporter.median(name(*instrument, "engine, fifth fret"));
        const double plain = reporter.median(name(*instrument, "plain search, fifth fret"));
        const double searches = double(referenceSweep().size());
        if (engine > 0 && plain > 0)
            std::printf("%s: engine %.4f ms / plain search %.4f ms per chord search (median of the rounds) = %.4f\n",
                        instrument->name, engine / searches, plain / searches, engine / plain);
        if (worst != reporter.slowest.end())
            std::printf("%s: slowest single search %.3f ms, %.2f%% of a %.0f ms frame (%s)\n", instrument->name,
                        worst->second, worst->second / frameMs * 100, frameMs,
                        worst->second < frameMs ? "within the frame" : "MISSES the frame");
    }
    return 0;
}
