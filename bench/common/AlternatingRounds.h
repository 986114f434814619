#pragma once

// Side-by-side timing: each side registered once per round, the sides in
// turn, so a busy machine weighs on all of them alike; the reporter keeps
// every run's time under its name without the round and gives medians.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace BcBench {

using Body = std::function<void(benchmark::State&)>;

// Registers "<name>/round:<n>" for every side, round after round;
// `minSeconds` > 0 shortens (or lengthens) each run from the library's default.
inline void registerRounds(int rounds, const std::vector<std::pair<std::string, Body>>& sides, double minSeconds = 0)
{
    for (int round = 1; round <= rounds; ++round)
        for (const auto& [name, body] : sides) {
            auto* run = benchmark::RegisterBenchmark((name + "/round:" + std::to_string(round)).c_str(), body);
            if (minSeconds > 0)
                run->MinTime(minSeconds);
        }
}

class MedianReporter : public benchmark::ConsoleReporter
{
public:
    // CPU time is steadier on a busy machine; wall time is the one that
    // counts when a side waits for a child process.
    enum class Clock { Cpu, Wall };
    explicit MedianReporter(Clock clock = Clock::Cpu)
        : m_clock(clock)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const std::string name = run.run_name.function_name;
                m_times[name.substr(0, name.find("/round"))].push_back(
                    m_clock == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime());
            }
    }

    // Median time per iteration, in the runs' time unit; 0 when none ran.
    double median(const std::string& name)
    {
        std::vector<double>& list = m_times[name];
        if (list.empty())
            return 0;
        std::sort(list.begin(), list.end());
        const size_t half = list.size() / 2;
        return list.size() % 2 ? list[half] : (list[half - 1] + list[half]) / 2;
    }

private:
    Clock m_clock;
    std::map<std::string, std::vector<double>> m_times;
};

} // namespace BcBench
