// The main of a fuzz target in a build without libFuzzer: runs the target
// once over every file named on the command line, or found in a folder named
// there, so the seed corpus (and any input that once failed) is a test. An
// input that makes the target's memory grow by more than 64 MB fails it (a
// bomb in the corpus must stay defused). Then the inputs the target makes at
// its readers' limits (FuzzLimits.h) run one by one, each with the memory it
// took printed and held to its bound.

#include "FuzzLimits.h"
#include "MemoryGrowth.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

constexpr long kMostKilobytes = 64 * 1024;

using BcMemory::peakKilobytes;

bool replay(const std::filesystem::path& file)
{
    // Read into a buffer of its size: one grown by doubling would take up
    // to twice the input, counted as the target's.
    std::error_code failed;
    const auto size = std::filesystem::file_size(file, failed);
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes(failed ? 0 : size_t(size));
    if (failed || !in || !in.read(bytes.data(), std::streamsize(bytes.size()))) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}

bool replayLimits(const char* program)
{
    if (!bcFuzzLimitInputs)
        return true;
    const std::string target = std::filesystem::path(program).filename().string();
    bool within = true;
    for (const BcFuzz::LimitInput& limit : bcFuzzLimitInputs()) {
        std::string bytes = limit.head;
        bytes.reserve(limit.size);
        const size_t counter = limit.unit.find("{n}");
        for (size_t i = 0; !limit.unit.empty(); ++i) {
            std::string unit = limit.unit;
            if (counter != std::string::npos) {
                char number[24];
                std::snprintf(number, sizeof number, "%zx", i);
                unit.replace(counter, 3, number);
            }
            if (bytes.size() + unit.size() + limit.tail.size() > limit.size)
                break;
            bytes += unit;
        }
        bytes += limit.tail;
        const long grown = BcMemory::growthKilobytes(
            [&bytes] { LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); });
        const long most = long(BcFuzz::mostMemoryFor(bytes.size()) / 1024);
        std::printf("%s: %s (%.1f MiB): memory grew by %ld MB, at most %ld MB\n", target.c_str(), limit.name.c_str(),
                    double(bytes.size()) / (1 << 20), grown / 1024, most / 1024);
        if (grown < 0 || grown > most) {
            std::fprintf(stderr, "%s: %s took more memory than its bound\n", target.c_str(), limit.name.c_str());
            within = false;
        }
    }
    return within;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());

    // Read before the first input: the program's own start is not counted.
    const long before = peakKilobytes();
    int replayed = 0;
    for (const auto& file : files) {
        if (!replay(file))
            return 1;
        ++replayed;
        const long grown = peakKilobytes() - before;
        if (grown > kMostKilobytes) {
            std::fprintf(stderr, "%s: the memory grew by %ld MB\n", file.c_str(), grown / 1024);
            return 1;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    std::fflush(stdout);
    if (!replayLimits(argv[0]))
        return 1;
    // A corpus that went missing must not pass for a clean run.
    return replayed > 0 ? 0 : 1;
}
