// How well the metronome keeps time on this machine: for a few tempos it
// ticks in real time on its steady clock, and the time of every tick is
// taken. Printed: the mean tempo's error in percent (over all the ticks of
// a run), the tick jitter (standard deviation of the gaps between ticks
// from the beat) and the latest tick behind its beat. For comparison the
// same is measured for a repeating coarse QTimer at 60000 / tempo ms, the
// way the ticks were timed before. Runs take a while: the ticks are real.
// The ticks are silenced, so the numbers are the timing's own.

#include "QZMusic/metronome/Metronome.h"
#include "QZMusic/metronome/MetronomeClock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Result
{
    double tempoErrorPercent = 0;
    double jitterMs = 0;
    double gapP95Ms = 0;
    double latestMs = 0;
    int ticks = 0;
};

std::map<std::string, Result> g_results;

// Tick times (ns) of a run at `bpm` against its beat grid from `start`.
Result measure(const std::vector<qint64>& times, qint64 start, int bpm)
{
    Result result;
    result.ticks = int(times.size());
    if (times.size() < 3)
        return result;
    const double beat = 60e9 / bpm;
    const double mean = (times.size() - 1) * 60e9 / double(times.back() - times.front());
    result.tempoErrorPercent = (mean - bpm) / bpm * 100;
    double sum = 0;
    double squares = 0;
    std::vector<double> offs;
    for (size_t i = 1; i < times.size(); ++i) {
        const double off = (times[i] - times[i - 1]) - beat;
        sum += off;
        squares += off * off;
        offs.push_back(std::abs(off));
    }
    const double n = double(times.size() - 1);
    result.jitterMs = std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n))) / 1e6;
    std::sort(offs.begin(), offs.end());
    result.gapP95Ms = offs[offs.size() * 95 / 100] / 1e6;
    for (size_t i = 0; i < times.size(); ++i)
        result.latestMs = std::max(result.latestMs, (times[i] - start - (i + 1) * beat) / 1e6);
    return result;
}

void report(benchmark::State& state, const std::string& name, const Result& result)
{
    g_results[name] = result;
    state.counters["tempo_error_pct"] = result.tempoErrorPercent;
    state.counters["jitter_ms"] = result.jitterMs;
    state.counters["gap_p95_ms"] = result.gapP95Ms;
    state.counters["latest_ms"] = result.latestMs;
    state.counters["ticks"] = result.ticks;
}

// The metronome on its steady clock; argument 0: tempo, 1: ticks.
void BM_Metronome(benchmark::State& state)
{
    const int bpm = int(state.range(0));
    const int ticks = int(state.range(1));
    for (auto _ : state) {
        QZMusic::Metronome metronome;
        metronome.controlsWidget()->audibleTickButton()->click();
        std::vector<qint64> times;
        QElapsedTimer clock;
        QEventLoop loop;
        QObject::connect(metronome.clock(), &QZMusic::MetronomeClock::due, [&] {
            times.push_back(clock.nsecsElapsed());
            if (int(times.size()) == ticks)
                loop.quit();
        });
        clock.start();
        metronome.controlsWidget()->setTempo(bpm);
        const qint64 start = clock.nsecsElapsed();
        loop.exec();
        state.SetIterationTime((times.back() - start) / 1e9);
        report(state, "steady/" + std::to_string(bpm), measure(times, start, bpm));
    }
}

// The reference: a repeating coarse QTimer at the whole milliseconds of a beat.
void BM_CoarseTimer(benchmark::State& state)
{
    const int bpm = int(state.range(0));
    const int ticks = int(state.range(1));
    for (auto _ : state) {
        std::vector<qint64> times;
        QElapsedTimer clock;
        QEventLoop loop;
        QTimer timer;
        timer.setInterval(60000 / bpm);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            times.push_back(clock.nsecsElapsed());
            if (int(times.size()) == ticks)
                loop.quit();
        });
        clock.start();
        timer.start();
        const qint64 start = clock.nsecsElapsed();
        loop.exec();
        timer.stop();
        state.SetIterationTime((times.back() - start) / 1e9);
        report(state, "coarse/" + std::to_string(bpm), measure(times, start, bpm));
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The tester's tempos and the slowest, each for about half a minute,
    // the two timings in turn.
    const int runs[][2] = {{208, 120}, {169, 90}, {97, 50}, {38, 20}};
    for (const auto& run : runs) {
        benchmark::RegisterBenchmark("Metronome_SteadyClock", BM_Metronome)
            ->Args({run[0], run[1]})
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark("Reference_CoarseQTimer", BM_CoarseTimer)
            ->Args({run[0], run[1]})
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%6s  %38s  %38s\n", "tempo", "metronome (steady clock)", "coarse QTimer (before)");
    std::printf("%6s  %9s %9s %9s %8s  %9s %9s %9s %8s\n", "bpm", "error %", "jitter ms", "p95 ms", "late ms",
                "error %", "jitter ms", "p95 ms", "late ms");
    for (const auto& run : runs) {
        const Result steady = g_results["steady/" + std::to_string(run[0])];
        const Result coarse = g_results["coarse/" + std::to_string(run[0])];
        std::printf("%6d  %9.4f %9.3f %9.3f %8.2f  %9.4f %9.3f %9.3f %8.2f\n", run[0], steady.tempoErrorPercent,
                    steady.jitterMs, steady.gapP95Ms, steady.latestMs, coarse.tempoErrorPercent, coarse.jitterMs,
                    coarse.gapP95Ms, coarse.latestMs);
    }
    std::printf("(error: mean tempo over the run against the set tempo; jitter: standard deviation of the\n"
                " gaps between ticks from the beat; p95: 95th percentile of a gap's distance from the beat;\n"
                " late: the latest tick behind its beat)\n");
    benchmark::Shutdown();
    return 0;
}
