// Fuzz target of the WAV and AIFF readers: any bytes as a file, opened by
// content, its samples read, its peaks built and its timecode looked for.
// Built with libFuzzer by clang (-fsanitize=fuzzer); with
// BC_FUZZ_RANDOM_LOOP it has a main of its own that mutates the seed files
// at random for a bounded time, for compilers without libFuzzer.

#include "QZMultiMedia/_QuorvAudio/Common/GeneralFileInput.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string& scratchFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/bc-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made ? made : ".");
    }();
    return folder;
}

void exercise(const uint8_t* data, size_t size)
{
    const std::string path = scratchFolder() + "/input";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    QZMultiMedia::FileInput::setTempDirectory(QString::fromStdString(scratchFolder()));
    QZMultiMedia::GeneralFileInput input;
    if (!input.openFile(path.c_str(), true))
        return;
    std::vector<float> samples(4096);
    for (int i = 0; i < 64 && input.read(samples.data(), int(samples.size())) > 0; ++i) {
    }
    input.peakAt(0, 0, 512);
    input.peakAt(1 << 20, input.channels() - 1, 256);
    input.peakAt(3, 0, 100);
    input.peakAt(3, 0, 0.5f);
    input.timecodeChannel();
    input.timecodeTextAt(1000, false);
    input.durationText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    exercise(data, size);
    return 0;
}

#ifdef BC_FUZZ_RANDOM_LOOP
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>

// fuzz_audiofile <seconds> <seed files...>
int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    std::vector<std::vector<uint8_t>> seeds;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (seeds.empty())
        seeds.push_back(std::vector<uint8_t>(64, 0));
    std::mt19937 random(20240607);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int edits = 1 + int(random() % 8);
        for (int e = 0; e < edits && !input.empty(); ++e) {
            const size_t at = random() % input.size();
            switch (random() % 4) {
            case 0: input[at] = uint8_t(random()); break;
            case 1: // a size field: all ones, zero or odd
                for (size_t k = at; k < at + 4 && k < input.size(); ++k)
                    input[k] = uint8_t(random() % 2 ? 0xFF : 0x00);
                break;
            case 2: input.resize(at); break;
            default: input.insert(input.begin() + long(at), uint8_t(random())); break;
            }
        }
        exercise(input.data(), input.size());
        ++runs;
    }
    std::printf("%ld runs, nothing found\n", runs);
    return 0;
}
#endif
