// Our two single-precision FFTs against FFTW (fftw3f, interleaved complex
// in place, one FFTW_MEASURE plan per size made before timing) and KissFFT
// (the plain mixed-radix C library), at every power of two from 256 to
// 65,536 points (ZFft stops at 2^15).
//
// Every iteration copies the same input into the work arrays first, for all
// of them, so repeated forward transforms never drift into denormals. They
// run in turn, round after round; the medians of their CPU times per size
// and the ratios of ours to FFTW's and to KissFFT's are printed at the end,
// then the largest difference of our spectra from FFTW's (scaled by 1/n like
// ours) and the error of a forward and inverse round trip.

#include "ZTools/math/Math.h"
#include "ZTools/math/ZFft.h"

#include "AlternatingRounds.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fftw3.h>
#include <functional>
#include <kissfft/kiss_fft.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSmallestOrder = 8, kLargestOrder = 16;
constexpr int kRounds = 5;

std::vector<int> sizes()
{
    std::vector<int> list;
    for (int order = kSmallestOrder; order <= kLargestOrder; ++order)
        list.push_back(1 << order);
    return list;
}

int orderOf(int n)
{
    int order = 0;
    while ((1 << order) < n)
        ++order;
    return order;
}

bool zfftCovers(int n)
{
    return n <= 1 << ZTools::ZFft::MaxOrder;
}

// SIMD-aligned floats, as FFTW allocates them; ours get the same.
struct FloatBuffer
{
    explicit FloatBuffer(size_t count)
        : data(static_cast<float*>(fftwf_malloc(sizeof(float) * count)))
        , size(count)
    {
    }
    ~FloatBuffer() { fftwf_free(data); }
    FloatBuffer(const FloatBuffer&) = delete;
    FloatBuffer& operator=(const FloatBuffer&) = delete;
    void copyFrom(const std::vector<float>& source) { std::memcpy(data, source.data(), sizeof(float) * size); }

    float* data;
    size_t size;
};

struct Input
{
    std::vector<float> re, im, interleaved;
};

Input makeInput(int n)
{
    std::mt19937 random{unsigned(n)};
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    Input input{std::vector<float>(size_t(n)), std::vector<float>(size_t(n)), std::vector<float>(2 * size_t(n))};
    for (size_t i = 0; i < size_t(n); ++i) {
        input.re[i] = value(random);
        input.im[i] = value(random);
        input.interleaved[2 * i] = input.re[i];
        input.interleaved[2 * i + 1] = input.im[i];
    }
    return input;
}

// Interleaved, in place, forward; planning overwrites the array.
fftwf_plan interleavedPlan(int n, float* data)
{
    auto* complex = reinterpret_cast<fftwf_complex*>(data);
    return fftwf_plan_dft_1d(n, complex, complex, FFTW_FORWARD, FFTW_MEASURE);
}

void mathFft(benchmark::State& state, int n)
{
    const Input input = makeInput(n);
    FloatBuffer re{size_t(n)}, im{size_t(n)};
    for (auto _ : state) {
        re.copyFrom(input.re);
        im.copyFrom(input.im);
        ZTools::Math::fft(n, re.data, im.data);
        benchmark::DoNotOptimize(re.data[0]);
        benchmark::ClobberMemory();
    }
}

void zFft(benchmark::State& state, int n)
{
    const Input input = makeInput(n);
    const auto fft = std::make_unique<ZTools::ZFft>(orderOf(n));
    FloatBuffer re{size_t(n)}, im{size_t(n)};
    for (auto _ : state) {
        re.copyFrom(input.re);
        im.copyFrom(input.im);
        fft->transform(re.data, im.data, false);
        benchmark::DoNotOptimize(re.data[0]);
        benchmark::ClobberMemory();
    }
}

// KissFFT works out of place: filling its input is its copy.
void kissFft(benchmark::State& state, int n)
{
    const Input input = makeInput(n);
    kiss_fft_cfg config = kiss_fft_alloc(n, 0, nullptr, nullptr);
    std::vector<kiss_fft_cpx> in(static_cast<size_t>(n)), out(static_cast<size_t>(n));
    for (auto _ : state) {
        std::memcpy(in.data(), input.interleaved.data(), sizeof(kiss_fft_cpx) * size_t(n));
        kiss_fft(config, in.data(), out.data());
        benchmark::DoNotOptimize(out[0]);
        benchmark::ClobberMemory();
    }
    kiss_fft_free(config);
}

void fftw(benchmark::State& state, int n)
{
    const Input input = makeInput(n);
    FloatBuffer data{2 * size_t(n)};
    const fftwf_plan plan = interleavedPlan(n, data.data);
    for (auto _ : state) {
        data.copyFrom(input.interleaved);
        fftwf_execute(plan);
        benchmark::DoNotOptimize(data.data[0]);
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(plan);
}

struct Accuracy
{
    double spectrum = 0;  // largest |ours - FFTW / n|
    double roundTrip = 0; // largest |ifft(fft(x)) - x|
};

Accuracy measure(const Input& input, const std::vector<float>& reference,
                 const std::function<void(float*, float*, bool)>& transform)
{
    const size_t n = input.re.size();
    std::vector<float> re = input.re, im = input.im;
    transform(re.data(), im.data(), false);
    Accuracy result;
    for (size_t k = 0; k < n; ++k)
        result.spectrum = std::max({result.spectrum, std::fabs(re[k] - double(reference[2 * k]) / double(n)),
                                    std::fabs(im[k] - double(reference[2 * k + 1]) / double(n))});
    transform(re.data(), im.data(), true);
    for (size_t k = 0; k < n; ++k)
        result.roundTrip = std::max(
            {result.roundTrip, std::fabs(double(re[k]) - input.re[k]), std::fabs(double(im[k]) - input.im[k])});
    return result;
}

void printAccuracy(int n)
{
    const Input input = makeInput(n);
    FloatBuffer data{2 * size_t(n)};
    const fftwf_plan plan = interleavedPlan(n, data.data);
    data.copyFrom(input.interleaved);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
    const std::vector<float> reference(data.data, data.data + 2 * n);

    const Accuracy math = measure(input, reference, [n](float* re, float* im, bool inverse) {
        if (inverse)
            ZTools::Math::ifft(n, re, im);
        else
            ZTools::Math::fft(n, re, im);
    });
    std::printf("n = %5d: Math::fft  max |ours - FFTW/n| %.2g, round trip %.2g\n", n, math.spectrum, math.roundTrip);
    if (!zfftCovers(n))
        return;
    const ZTools::ZFft fft(orderOf(n));
    const Accuracy z
        = measure(input, reference, [&fft](float* re, float* im, bool inverse) { fft.transform(re, im, inverse); });
    std::printf("           ZFft       max |ours - FFTW/n| %.2g, round trip %.2g\n", z.spectrum, z.roundTrip);
}

} // namespace

int main(int argc, char** argv)
{
    using Body = void (*)(benchmark::State&, int);
    const std::pair<const char*, Body> sides[]
        = {{"MathFft", mathFft}, {"Fftw", fftw}, {"ZFft", zFft}, {"KissFft", kissFft}};
    std::vector<std::pair<std::string, BcBench::Body>> runs;
    for (int n : sizes())
        for (const auto& [name, body] : sides)
            if (std::string(name) != "ZFft" || zfftCovers(n))
                runs.emplace_back(std::string(name) + "/" + std::to_string(n),
                                  [body = body, n](benchmark::State& state) { body(state, n); });
    BcBench::registerRounds(kRounds, runs);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BcBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nMedian CPU time per transform over %d alternating rounds; ratio > 1: ours is slower.\n", kRounds);
    std::printf("%7s %10s %10s | %-10s %10s %8s %8s\n", "n", "FFTW us", "KissFFT us", "ours", "us", "/FFTW",
                "/KissFFT");
    for (int n : sizes()) {
        const std::string size = "/" + std::to_string(n);
        const double kiss = reporter.median("KissFft" + size), best = reporter.median("Fftw" + size);
        if (kiss <= 0 || best <= 0)
            continue;
        const std::pair<const char*, const char*> ours[] = {{"MathFft", "Math::fft"}, {"ZFft", "ZFft"}};
        bool first = true;
        for (const auto& [name, label] : ours) {
            const double mine = reporter.median(name + size);
            if (mine <= 0)
                continue;
            if (first)
                std::printf("%7d %10.2f %10.2f | ", n, best / 1e3, kiss / 1e3);
            else
                std::printf("%7s %10s %10s | ", "", "", "");
            std::printf("%-10s %10.2f %8.2f %8.2f\n", label, mine / 1e3, mine / best, mine / kiss);
            first = false;
        }
    }
    std::printf("\n");
    for (int n : sizes())
        printAccuracy(n);
    benchmark::Shutdown();
    return 0;
}
