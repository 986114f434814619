// The audio-file layer side by side with references in one run. Every case
// times ours and the reference alternately (the order swapping each round),
// keeps the median of each and prints the ratio ours / reference (below 1:
// we are faster).
//
//   write:   WaveOutput (16 and 24 bit, with peak gathering) against
//            libsndfile's sf_writef_float, 10 s of stereo 48 kHz in blocks
//            of 4096 frames, to files in the temporary folder
//   convert: float to 16/24-bit words and back against memcpy of the same
//            number of bytes (the bandwidth bound)

#include "QZMultiMedia/_QuorvAudio/Common/SampleConversion.h"
#include "QZMultiMedia/_QuorvAudio/Output/WaveOutput.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <sndfile.h>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const int kRate = 48000;
const int kChannels = 2;
const int kFrames = kRate * 10;
const int kBlock = 4096;

std::vector<float> signal(int frames, int channels)
{
    std::vector<float> samples(size_t(frames) * size_t(channels));
    unsigned noise = 12345;
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            noise = noise * 1664525u + 1013904223u;
            const float hiss = float(int(noise >> 16) - 32768) / 327680.0f;
            samples[size_t(f * channels + c)] = 0.7f * float(std::sin(0.031 * (c + 1) * f)) + hiss;
        }
    }
    return samples;
}

const std::vector<float>& input()
{
    static const std::vector<float> samples = signal(kFrames, kChannels);
    return samples;
}

QString folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Result
{
    double ours = 0, reference = 0;
    std::string unit;
};
std::map<std::string, Result>& results()
{
    static std::map<std::string, Result> all;
    return all;
}

double seconds(const std::function<void()>& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Alternates the two, the order swapping every round.
void sideBySide(benchmark::State& state, const std::string& name, const std::function<void()>& ours,
                const std::function<void()>& reference)
{
    std::vector<double> mine, theirs;
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            mine.push_back(seconds(ours));
            theirs.push_back(seconds(reference));
        } else {
            theirs.push_back(seconds(reference));
            mine.push_back(seconds(ours));
        }
        oursFirst = !oursFirst;
    }
    Result& result = results()[name];
    result.ours = median(mine);
    result.reference = median(theirs);
    state.counters["ours_ms"] = result.ours * 1e3;
    state.counters["reference_ms"] = result.reference * 1e3;
    state.counters["ratio"] = result.reference > 0 ? result.ours / result.reference : 0;
}

void writeOurs(const QString& path, int bits)
{
    const QByteArray name = QFile::encodeName(path);
    QZMultiMedia::WaveOutput out(name.constData(), QZMultiMedia::Settings(kRate, kChannels, 0, short(bits)));
    const float* data = input().data();
    for (int f = 0; f < kFrames; f += kBlock) {
        const int n = std::min(kBlock, kFrames - f);
        out.write(data + size_t(f) * kChannels, n * kChannels);
    }
    out.close();
}

void writeSndfile(const QString& path, int bits)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = kRate;
    info.channels = kChannels;
    info.format = SF_FORMAT_WAV | (bits == 24 ? SF_FORMAT_PCM_24 : SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    const float* data = input().data();
    for (int f = 0; f < kFrames; f += kBlock) {
        const int n = std::min(kBlock, kFrames - f);
        sf_writef_float(file, data + size_t(f) * kChannels, n);
    }
    sf_close(file);
}

void BM_Write(benchmark::State& state)
{
    const int bits = int(state.range(0));
    const QString ours = folder() + "/ours.wav", theirs = folder() + "/sndfile.wav";
    sideBySide(
        state, "write " + std::to_string(bits) + " bit", [&] { writeOurs(ours, bits); },
        [&] { writeSndfile(theirs, bits); });
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kFrames * kChannels * (bits / 8));
}
BENCHMARK(BM_Write)->Arg(16)->Arg(24)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_Convert(benchmark::State& state)
{
    const int which = int(state.range(0));
    const int count = 1 << 16;
    const std::vector<float> floats = signal(count, 1);
    std::vector<int> values(static_cast<size_t>(count));
    std::vector<unsigned char> bytes(size_t(count) * 4);
    std::vector<float> back(static_cast<size_t>(count));
    std::vector<unsigned char> copy(size_t(count) * 4);
    const int width = which == 0 || which == 2 ? 2 : 3;
    std::function<void()> ours;
    std::string name;
    switch (which) {
    case 0:
        name = "float -> 16 bit";
        ours = [&] {
            for (int r = 0; r < 16; ++r) {
                QZMultiMedia::floatToSigned16(floats.data(), values.data(), count);
                QZMultiMedia::packBytes16(values.data(), bytes.data(), count * 2, true);
            }
        };
        break;
    case 1:
        name = "float -> 24 bit";
        ours = [&] {
            for (int r = 0; r < 16; ++r) {
                QZMultiMedia::floatToSigned24(floats.data(), values.data(), count);
                QZMultiMedia::packBytes24(values.data(), bytes.data(), count * 3);
            }
        };
        break;
    case 2:
        name = "16 bit -> float";
        ours = [&] {
            for (int r = 0; r < 16; ++r)
                QZMultiMedia::bytes16ToFloat(bytes.data(), back.data(), count, true);
        };
        break;
    default:
        name = "24 bit -> float";
        ours = [&] {
            for (int r = 0; r < 16; ++r)
                QZMultiMedia::bytes24ToFloat(bytes.data(), back.data(), count, true);
        };
        break;
    }
    // memcpy of the words that the conversion writes or reads.
    auto reference = [&] {
        for (int r = 0; r < 16; ++r) {
            std::memcpy(copy.data(), bytes.data(), size_t(count) * size_t(width));
            benchmark::ClobberMemory();
        }
    };
    sideBySide(state, "convert " + name, ours, reference);
    results()["convert " + name].unit = "vs memcpy";
    benchmark::DoNotOptimize(back.data());
}
BENCHMARK(BM_Convert)->DenseRange(0, 3)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nMedian time, ours / reference (below 1: ours is faster):\n");
    for (const auto& [name, result] : results()) {
        if (result.reference > 0)
            std::printf("  %-26s %7.3f ms / %7.3f ms = %.2f%s\n", name.c_str(), result.ours * 1e3,
                        result.reference * 1e3, result.ours / result.reference,
                        result.unit.empty() ? "" : ("  (" + result.unit + ")").c_str());
    }
    benchmark::Shutdown();
    return 0;
}
