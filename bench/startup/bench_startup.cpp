// Launches the program (its whole start-up: the online application object,
// style sheet and bass page) and a bare Qt window, each quitting as soon as its
// window is shown, and compares wall time and the child's peak RSS.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

struct Totals
{
    double peakKb = 0;
    long runs = 0;
};

Totals programTotals;
Totals referenceTotals;
std::string sandboxHome;

// The children run headless in a throw-away home, so the user's settings
// and folders stay untouched.
std::vector<std::string> childEnvironment()
{
    const std::vector<std::pair<std::string, std::string>> own = {
        {"QT_QPA_PLATFORM", "offscreen"},
        {"BC_QUIT_WHEN_SHOWN", "1"},
        {"HOME", sandboxHome},
        {"XDG_CONFIG_HOME", sandboxHome + "/.config"},
        {"XDG_DATA_HOME", sandboxHome + "/.local/share"},
        {"XDG_CACHE_HOME", sandboxHome + "/.cache"},
        {"XDG_RUNTIME_DIR", sandboxHome},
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

// Runs one child to its end; returns its peak RSS in KiB, or -1 on failure.
long runOnce(const char* program)
{
    static const std::vector<std::string> env = childEnvironment();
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
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void measure(benchmark::State& state, const char* program, Totals& totals)
{
    double peakKb = 0;
    long runs = 0;
    for (auto _ : state) {
        const long kb = runOnce(program);
        if (kb < 0) {
            state.SkipWithError("the child did not start or did not quit cleanly");
            return;
        }
        peakKb += kb;
        ++runs;
    }
    state.counters["peak_rss_MiB"] = peakKb / runs / 1024.0;
    totals.peakKb += peakKb;
    totals.runs += runs;
}

void BM_ProgramStartup(benchmark::State& state)
{
    measure(state, BC_PROGRAM_PATH, programTotals);
}

void BM_BareQtWindowStartup(benchmark::State& state)
{
    measure(state, BC_REFERENCE_PATH, referenceTotals);
}

BENCHMARK(BM_BareQtWindowStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_ProgramStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// Wall time per run, taken from the reporter so that it is the time the
// library measured.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const double seconds = run.real_accumulated_time / run.iterations;
            const std::string name = run.benchmark_name();
            if (name.rfind("BM_ProgramStartup", 0) == 0)
                programSeconds = seconds;
            else if (name.rfind("BM_BareQtWindowStartup", 0) == 0)
                referenceSeconds = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double programSeconds = 0;
    double referenceSeconds = 0;
};

} // namespace

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/bc-bench-startup-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    sandboxHome = pattern;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    if (programTotals.runs && referenceTotals.runs && reporter.referenceSeconds > 0) {
        const double programMiB = programTotals.peakKb / programTotals.runs / 1024.0;
        const double referenceMiB = referenceTotals.peakKb / referenceTotals.runs / 1024.0;
        std::printf("\nstart-up until shown: program %.1f ms, bare Qt window %.1f ms, ratio %.2f\n",
                    reporter.programSeconds * 1000, reporter.referenceSeconds * 1000,
                    reporter.programSeconds / reporter.referenceSeconds);
        std::printf("peak RSS:             program %.1f MiB, bare Qt window %.1f MiB, ratio %.2f\n", programMiB,
                    referenceMiB, programMiB / referenceMiB);
    }

    std::error_code ignored;
    std::filesystem::remove_all(sandboxHome, ignored);
    return 0;
}
