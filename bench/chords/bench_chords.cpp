// Chord search speed: every chord at every position on the guitar's standard
// tuning and on the five-string bass, and, on a sample of the same searches,
// the engine beside a brute-force search that builds and matches the notes
// string of every candidate combination. Prints the time per search and the
// brute force / engine ratio.

#include "QZMusicCore/chords/BassChordsAdviser.h"
#include "QZMusicCore/chords/ChordsExpert.h"
#include "QZMusicCore/chords/GuitarChordsAdviser.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

using namespace QZMusic;

namespace {

struct Instrument
{
    const char* name;
    std::function<BaseChordsAdviser*()> make;
    int window; // chords of more notes are searched in windows of this many; 0: never
};

const Instrument kGuitar = {"guitar standard", [] { return new GuitarChordsAdviser; }, 0};
const Instrument kBass5 = {"bass five strings",
                           [] {
                               auto* bass = new BassChordsAdviser;
                               bass->applyTuning(BassChordsAdviser::tunings().value("Standard (5 String)"));
                               return bass;
                           },
                           5};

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

const QVector<Search>& sample()
{
    static const QVector<Search> some = searches({4, 10}, {1, 8, 15});
    return some;
}

// Every combination of the candidate frets, each candidate turned into its
// notes string and matched against the chord.
QList<QVector<int>> bruteForceSearch(BaseChordsAdviser& adviser, int strings, int position, const QString& chord)
{
    const int candidates[6] = {-1, 0, position, position + 1, position + 2, position + 3};
    QList<QVector<int>> found;
    int pick[6] = {0, 0, 0, 0, 0, 0};
    for (;;) {
        int f[7] = {-1, -1, -1, -1, -1, -1, -1};
        bool onPosition = false;
        for (int s = 0; s < strings; ++s) {
            f[s] = candidates[pick[s]];
            onPosition = onPosition || f[s] == position;
        }
        bool usualMutes = true;
        if (strings == 6) {
            const bool m1 = f[0] < 0, m2 = f[1] < 0, m3 = f[2] < 0, m4 = f[3] < 0, m5 = f[4] < 0, m6 = f[5] < 0;
            usualMutes = !(m2 && !m1) && !(m3 && (!m1 || !m2)) && !(!m6 && (m4 || m5)) && !(m6 && !m5 && m4);
        }
        if (onPosition && usualMutes
            && BaseChordsAdviser::matchesChord(adviser.notesString(f[0], f[1], f[2], f[3], f[4], f[5], f[6]), chord))
            found << QVector<int>(f, f + strings);

        int s = strings - 1;
        while (s >= 0 && ++pick[s] == 6)
            pick[s--] = 0;
        if (s < 0)
            return found;
    }
}

QList<QVector<int>> bruteForceChords(BaseChordsAdviser& adviser, int window, int position, const QString& notes)
{
    const int strings = adviser.stringsCount();
    const QStringList parts = notes.split('-');
    if (window == 0 || parts.size() <= window)
        return bruteForceSearch(adviser, strings, position, notes);
    const QStringList doubled = parts + parts;
    QList<QVector<int>> found;
    for (int i = 0; i < parts.size(); ++i)
        found += bruteForceSearch(adviser, strings, position, doubled.mid(i, window).join('-'));
    return found;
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

void bruteForce(benchmark::State& state, const Instrument& instrument, const QVector<Search>& work)
{
    std::unique_ptr<BaseChordsAdviser> adviser(instrument.make());
    qint64 fingerings = 0;
    for (auto _ : state) {
        fingerings = 0;
        for (const Search& search : work) {
            const auto found = bruteForceChords(*adviser, instrument.window, search.position, search.notes);
            fingerings += found.size();
            benchmark::DoNotOptimize(found);
        }
    }
    setPerSearch(state, work.size(), fingerings);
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

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto it = run.counters.find("per_search");
            if (it != run.counters.end())
                perSearch[run.run_name.function_name] = it->second.value;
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
        benchmark::RegisterBenchmark(name(*instrument, "engine, sample").c_str(), [instrument](benchmark::State& s) {
            engine(s, *instrument, sample());
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name(*instrument, "brute force, sample").c_str(),
                                     [instrument](benchmark::State& s) { bruteForce(s, *instrument, sample()); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (const Instrument* instrument : {&kGuitar, &kBass5}) {
        const auto& times = reporter.perSearch;
        const auto full = times.find(name(*instrument, "engine, every chord at every position"));
        const auto fast = times.find(name(*instrument, "engine, sample"));
        const auto slow = times.find(name(*instrument, "brute force, sample"));
        if (full != times.end())
            std::printf("%s: %.2f us per chord search over the full sweep\n", instrument->name, full->second * 1e6);
        if (fast != times.end() && slow != times.end() && fast->second > 0)
            std::printf("%s: brute force / engine per search = %.1f (%.2f us vs %.2f us)\n", instrument->name,
                        slow->second / fast->second, slow->second * 1e6, fast->second * 1e6);
    }
    return 0;
}
