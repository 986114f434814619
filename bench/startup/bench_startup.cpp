// Launches the program (its whole start-up: the online application object,
// style sheet and bass page) and a bare Qt main window, each quitting as soon
// as its window is shown, and compares wall time and the child's peak RSS.
// Both run twice over: offscreen (Qt's offscreen platform: the start-up's
// own work, no display server) and in a real X window on an Xvfb server
// this benchmark starts (as a user meets it: connecting to the server,
// creating and mapping the window). The bare window is no peer program but
// the least a Qt program does to show a window: the ratio says how far the
// program's start-up is from that floor.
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
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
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

// By platform: "offscreen" or "xcb".
std::map<std::string, Samples> allProgram;
std::map<std::string, Samples> allReference;
std::string sandboxRoot;
// The Xvfb display, ":N"; empty when none could be started.
std::string xDisplay;
std::string programPath = BC_PROGRAM_PATH;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The children run in a throw-away home, so the user's settings and
// folders stay untouched; on the given platform, for xcb on our Xvfb.
std::vector<std::string> childEnvironment(const std::string& home, const std::string& platform)
{
    const std::vector<std::pair<std::string, std::string>> own = {
        {"QT_QPA_PLATFORM", platform},
        {"DISPLAY", platform == "xcb" ? xDisplay : std::string()},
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
bool runOnce(const char* program, const std::string& platform, Samples& samples)
{
    std::string home = sandboxRoot + "/home-XXXXXX";
    if (!mkdtemp(home.data()))
        return false;
    const std::vector<std::string> env = childEnvironment(home, platform);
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

const char* platformName(const std::string& platform)
{
    return platform == "xcb" ? "real X window (Xvfb)" : "offscreen";
}

void printMedians(const std::string& what, const Samples& program, const Samples& reference)
{
    const double programMs = median(program.ms), referenceMs = median(reference.ms);
    const double programMiB = median(program.peakMiB), referenceMiB = median(reference.peakMiB);
    std::printf("%s, medians of %zu runs each:\n", what.c_str(), program.ms.size());
    std::printf("  start-up until shown: program %.1f ms, bare Qt window %.1f ms, ratio %.2f (target 2)\n", programMs,
                referenceMs, referenceMs > 0 ? programMs / referenceMs : 0.0);
    std::printf(
        "  peak RSS:             program %.1f MiB, bare Qt window %.1f MiB, %+.1f MiB, ratio %.2f (target +15)\n",
        programMiB, referenceMiB, programMiB - referenceMiB, referenceMiB > 0 ? programMiB / referenceMiB : 0.0);
}

void BM_StartupRounds_ProgramAndBareWindow(benchmark::State& state, const std::string& platform)
{
    if (platform == "xcb" && xDisplay.empty()) {
        state.SkipWithError("no Xvfb server");
        return;
    }
    Samples program, reference;
    long round = 0;
    int failed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool programFirst = round++ % 2 == 1;
        const bool ok
            = programFirst
                  ? runOnce(programPath.c_str(), platform, program) && runOnce(BC_REFERENCE_PATH, platform, reference)
                  : runOnce(BC_REFERENCE_PATH, platform, reference) && runOnce(programPath.c_str(), platform, program);
        // A child that fails on a loaded machine spoils its round only;
        // more than a quarter failing means something is wrong.
        if (!ok && ++failed > Rounds / 4) {
            state.SkipWithError("children did not start or did not quit cleanly");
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
    state.counters["failed_rounds"] = failed;
    append(allProgram[platform], program);
    append(allReference[platform], reference);
    printMedians(std::string(platformName(platform)) + ", this repetition", program, reference);
}

// Starts Xvfb on a free display it picks itself; its pid, or -1.
pid_t startXvfb()
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    const std::string fd = std::to_string(pipe[1]);
    char* argv[] = {const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"), const_cast<char*>(fd.c_str()),
                    const_cast<char*>("-screen"),   const_cast<char*>("0"),          const_cast<char*>("1280x1024x24"),
                    const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),        nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&quiet, pipe[0]);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "Xvfb", &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    ::close(pipe[1]);
    // Xvfb writes the display number once it accepts connections.
    char number[16] = {};
    const ssize_t got = spawned == 0 ? ::read(pipe[0], number, sizeof number - 1) : -1;
    ::close(pipe[0]);
    if (got <= 0) {
        if (spawned == 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        return -1;
    }
    xDisplay = ":" + std::to_string(std::atoi(number));
    return pid;
}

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

    const pid_t xvfb = startXvfb();
    for (const char* platform : {"offscreen", "xcb"})
        benchmark::RegisterBenchmark(
            (std::string("StartupRounds_ProgramAndBareWindow/") + platform).c_str(),
            [platform](benchmark::State& state) { BM_StartupRounds_ProgramAndBareWindow(state, platform); })
            ->Iterations(Rounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (xvfb > 0) {
        ::kill(xvfb, SIGTERM);
        ::waitpid(xvfb, nullptr, 0);
    }
    std::printf("\nratio = the program's median / a bare Qt main window's, shown the same way (not a peer program:\n"
                "the least a Qt program does to show a window).\n");
    for (const char* platform : {"offscreen", "xcb"})
        if (!allProgram[platform].ms.empty())
            printMedians(std::string(platformName(platform)) + ", all rounds", allProgram[platform],
                         allReference[platform]);
    if (xvfb <= 0)
        std::printf("No Xvfb server could be started: no figures in a real X window.\n");

    std::error_code ignored;
    std::filesystem::remove_all(sandboxRoot, ignored);
    return 0;
}
