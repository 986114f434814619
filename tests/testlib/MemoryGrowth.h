#pragma once

#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/resource.h>

// What a piece of work takes in memory, for the fuzz replays and the
// benchmarks (standard library only).
namespace BcMemory {

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"), or -1.
inline long statusKilobytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::stol(line.substr(key.size() + 1));
    }
    return -1;
}

// The peak of the resident set since the process started.
inline long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The kilobytes `work()` took: the peak of the resident set while it ran
// over the resident set before. Freed memory goes back to the system
// first, or the work would reuse it unseen; where the peak cannot be reset
// the peak since the start stands in (it is never less).
template<typename Work>
long growthKilobytes(Work&& work)
{
    malloc_trim(0);
    const bool reset = bool(std::ofstream("/proc/self/clear_refs") << "5");
    const long before = statusKilobytes("VmRSS");
    work();
    return (reset ? statusKilobytes("VmHWM") : peakKilobytes()) - before;
}

} // namespace BcMemory
