// The main of a fuzz target in a build without libFuzzer: runs the target
// once over every file named on the command line, or found in a folder named
// there, so the seed corpus (and any input that once failed) is a test. An
// input that makes the target's memory grow by more than 64 MB fails it (a
// bomb in the corpus must stay defused).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

constexpr long kMostKilobytes = 64 * 1024;

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool replay(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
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
    // A corpus that went missing must not pass for a clean run.
    return replayed > 0 ? 0 : 1;
}
