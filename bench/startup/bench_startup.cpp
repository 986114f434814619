// Launches the program (its whole start-up: the online application object,
// style sheet and bass page) and a bare Qt main window, each quitting as soon
// as its window is shown, and compares wall time and the child's peak RSS.
// Both run twice over: offscreen (Qt's offscreen platform: the start-up's
// own work, no display server) and in a real X window on an Xvfb server
// this benchmark starts (as a user meets it: connecting to the server,
// creating and mapping the window). The bare window is no peer program but
// the least a Qt program does to show a window (raster widgets, as the
// program asks for, so neither loads an OpenGL driver): the ratio says how
// far the program's start-up is from that floor. A child that fails is
// named with how it ended and its last error output.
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
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
// The Xvfb display, ":N", and its server; empty and -1 when none could be
// started.
std::string xDisplay;
pid_t xServer = -1;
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

// Where the Xvfb server's error output goes, to say why it ended.
std::string serverErrors()
{
    return sandboxRoot + "/xvfb.stderr";
}

// A child that has not quit by then is taken for hung (a loaded machine
// slows a start many times over, but not this much).
const int ChildTimeoutMs = 120000;

std::string childName(const std::string& program)
{
    const std::string file = std::filesystem::path(program).filename().string();
    return program == BC_REFERENCE_PATH ? "the bare Qt window (" + file + ")" : "the program (" + file + ")";
}

// The last lines a failed child wrote to its standard error stream.
std::string lastWords(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return std::string();
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    size_t from = text.size();
    for (int lines = 0; lines < 6 && from != std::string::npos && from > 0; ++lines)
        from = text.rfind('\n', from - 1);
    return from == std::string::npos ? text : text.substr(from + 1);
}

// How a child ended, in words.
std::string statusText(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "status " + std::to_string(status);
}

// Runs one child to its end in a fresh home; an empty text when it ran
// cleanly, else which child failed and how.
std::string runOnce(const std::string& program, const std::string& platform, Samples& samples)
{
    std::string home = sandboxRoot + "/home-XXXXXX";
    if (!mkdtemp(home.data()))
        return std::string("cannot make a home under ") + sandboxRoot + ": " + std::strerror(errno);
    const std::string errors = home + ".stderr";
    const std::vector<std::string> env = childEnvironment(home, platform);
    std::vector<char*> envp;
    for (const std::string& entry : env)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    // The children's own chatter would drown the table; their errors are
    // kept to say why one failed.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    rusage usage{};
    std::string failure;
    if (spawned != 0) {
        failure = "could not start: " + std::string(std::strerror(spawned));
    } else {
        pid_t ended = 0;
        while ((ended = wait4(pid, &status, WNOHANG, &usage)) == 0) {
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(ChildTimeoutMs)) {
                ::kill(pid, SIGKILL);
                wait4(pid, &status, 0, &usage);
                failure = "did not quit within " + std::to_string(ChildTimeoutMs / 1000) + " s (killed)";
                break;
            }
            ::usleep(500);
        }
        if (failure.empty() && ended != pid)
            failure = std::string("could not be waited for: ") + std::strerror(errno);
        else if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            failure = statusText(status);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!failure.empty()) {
        const std::string words = lastWords(errors);
        failure = childName(program) + " on " + platform + ": " + failure
                  + (words.empty() ? std::string(", no error output") : ", its last error output:\n" + words);
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    std::filesystem::remove(errors, ignored);
    if (!failure.empty())
        return failure;
    samples.ms.push_back(ms);
    samples.peakMiB.push_back(usage.ru_maxrss / 1024.0);
    return std::string();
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
    // The server is ours alone: one that has gone is named, rather than
    // blamed on the children that cannot reach it.
    auto serverGone = [&]() -> std::string {
        int status = 0;
        if (platform != "xcb" || ::waitpid(xServer, &status, WNOHANG) != xServer)
            return std::string();
        xDisplay.clear();
        const std::string words = lastWords(serverErrors());
        return "the Xvfb server (pid " + std::to_string(xServer) + ") ended: " + statusText(status)
               + (words.empty() ? std::string(", no error output") : ", its last error output:\n" + words);
    };
    Samples program, reference;
    long round = 0;
    int failed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool programFirst = round++ % 2 == 1;
        std::string failure;
        for (int turn = 0; turn < 2 && failure.empty(); ++turn)
            failure = (turn == 0) == programFirst ? runOnce(programPath, platform, program)
                                                  : runOnce(BC_REFERENCE_PATH, platform, reference);
        if (const std::string gone = serverGone(); !gone.empty()) {
            std::fprintf(stderr, "bench_startup: round %ld: %s\n", round, gone.c_str());
            state.SkipWithError(gone.c_str());
            return;
        }
        // A child that fails on a loaded machine spoils its round only;
        // more than a quarter failing means something is wrong. Each
        // failure is named as it happens.
        if (!failure.empty()) {
            std::fprintf(stderr, "bench_startup: round %ld: %s\n", round, failure.c_str());
            if (++failed > Rounds / 4) {
                state.SkipWithError(("more than a quarter of the rounds failed, the last: " + failure).c_str());
                return;
            }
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
    // -noreset: a user's server does not start afresh each time its last
    // client leaves, nor does this one between two children.
    char* argv[] = {const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"),
                    const_cast<char*>(fd.c_str()),  const_cast<char*>("-screen"),
                    const_cast<char*>("0"),         const_cast<char*>("1280x1024x24"),
                    const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),
                    const_cast<char*>("-noreset"),  nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, serverErrors().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addclose(&quiet, pipe[0]);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "Xvfb", &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    ::close(pipe[1]);
    // Xvfb writes the display number once it accepts connections, then a
    // line end in a write of its own: the pipe stays open until that line
    // end has come, or Xvfb's second write fails and it quits ("Cannot
    // write display number"), which only the timing decides.
    char number[16] = {};
    ssize_t got = 0;
    while (spawned == 0 && got < ssize_t(sizeof number - 1) && !std::strchr(number, '\n')) {
        const ssize_t more = ::read(pipe[0], number + got, sizeof number - 1 - size_t(got));
        if (more < 0 && errno == EINTR)
            continue;
        if (more <= 0)
            break;
        got += more;
    }
    ::close(pipe[0]);
    if (got <= 0) {
        if (spawned == 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        return -1;
    }
    xDisplay = ":" + std::to_string(std::atoi(number));
    xServer = pid;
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
    if (xvfb > 0 && !xDisplay.empty()) {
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
