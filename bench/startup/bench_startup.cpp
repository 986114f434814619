// Launches the program (its whole start-up: the online application object,
// style sheet and bass page) and a bare Qt main window, each quitting as soon
// as its window is shown, and compares wall time and the child's peak RSS.
//
// One iteration is one round: both children run once, in turns (the order
// flips every round), so a load that comes and goes on the machine falls on
// both alike. Every run gets a home of its own, made fresh and removed after,
// so no run finds settings or caches an earlier one left. Each repetition
// prints the medians of its rounds and their ratios; the end prints the same
// over every round of every repetition. BC_BENCH_PROGRAM names another build
// of the program to measure (an earlier one, to compare).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const int Rounds = 40;

struct Samples
{
    std::vector<double> ms;
    std::vector<double> peakMiB;
};

Samples allProgram;
Samples allReference;
std::string sandboxRoot;
std::string programPath = BC_PROGRAM_PATH;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The children run headless in a throw-away home, so the user's settings
// and folders stay untouched.
std::vector<std::string> childEnvironment(const std::string& home)
{
    const std::vector<std::pair<std::string, std::string>> own = {
        {"QT_QPA_PLATFORM", "offscreen"},
        {"BC_QUIT_WHEN_SHOWN", "1"},
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/.config"},
        {"XDG_DATA_HOME", home + "/.local/share"},
        {"XDG_CACHE_HOME", home + "/.cache"},
        {"XDG_RUNTIME_DIR", home},
    };
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& pair : own)
            replaced = replaced || pair.first == name;
        if (!replaced)
            env.push_back(text);
    }
    for (const auto& pair : own)
        env.push_back(pair.first + "=" + pair.second);
    return env;
}

// Runs one child to its end in a fresh home; false when it failed.
bool runOnce(const char* program, Samples& samples)
{
    std::string home = sandboxRoot + "/home-XXXXXX";
    if (!mkdtemp(home.data()))
        return false;
    const std::vector<std::string> env = childEnvironment(home);
    std::vector<char*> envp;
    for (const std::string& entry : env)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    // The children's own chatter would drown the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    rusage usage{};
    const bool ok
        = spawned == 0 && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (!ok)
        return false;
    samples.ms.push_back(ms);
    samples.peakMiB.push_back(usage.ru_maxrss / 1024.0);
    return true;
}

void append(Samples& to, const Samples& from)
{
    to.ms.insert(to.ms.end(), from.ms.begin(), from.ms.end());
    to.peakMiB.insert(to.peakMiB.end(), from.peakMiB.begin(), from.peakMiB.end());
}

void printMedians(const char* what, const Samples& program, const Samples& reference)
{
    const double programMs = median(program.ms), referenceMs = median(reference.ms);
    const double programMiB = median(program.peakMiB), referenceMiB = median(reference.peakMiB);
    std::printf("%s, medians of %zu runs each:\n", what, program.ms.size());
    std::printf("  start-up until shown: program %.1f ms, bare Qt window %.1f ms, ratio %.2f (target 2)\n", programMs,
                referenceMs, referenceMs > 0 ? programMs / referenceMs : 0.0);
    std::printf("  peak RSS:             program %.1f MiB, bare Qt window %.1f MiB, %+.1f MiB (target +15)\n",
                programMiB, referenceMiB, programMiB - referenceMiB);
}

void BM_StartupRounds_ProgramAndBareWindow(benchmark::State& state)
{
    Samples program, reference;
    long round = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool programFirst = round++ % 2 == 1;
        const bool ok = programFirst ? runOnce(programPath.c_str(), program) && runOnce(BC_REFERENCE_PATH, reference)
                                     : runOnce(BC_REFERENCE_PATH, reference) && runOnce(programPath.c_str(), program);
        if (!ok) {
            state.SkipWithError("a child did not start or did not quit cleanly");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double programMs = median(program.ms), referenceMs = median(reference.ms);
    state.counters["program_ms"] = programMs;
    state.counters["bare_ms"] = referenceMs;
    state.counters["time_ratio"] = referenceMs > 0 ? programMs / referenceMs : 0;
    state.counters["program_MiB"] = median(program.peakMiB);
    state.counters["bare_MiB"] = median(reference.peakMiB);
    state.counters["extra_MiB"] = median(program.peakMiB) - median(reference.peakMiB);
    append(allProgram, program);
    append(allReference, reference);
    printMedians("this repetition", program, reference);
}

BENCHMARK(BM_StartupRounds_ProgramAndBareWindow)->Iterations(Rounds)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/bc-bench-startup-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    sandboxRoot = pattern;
    if (const char* other = std::getenv("BC_BENCH_PROGRAM"))
        programPath = other;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!allProgram.ms.empty())
        printMedians("\nall rounds", allProgram, allReference);

    std::error_code ignored;
    std::filesystem::remove_all(sandboxRoot, ignored);
    return 0;
}
