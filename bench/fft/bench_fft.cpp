// Our two single-precision FFTs against KissFFT (the plain mixed-radix C
// library: the speed a straightforward FFT should reach) and FFTW (fftw3f,
// split arrays, in place, FFTW_MEASURE plans), from 1024 to 65,536 points.
//
// Every iteration copies the same input into the work arrays first, for all
// four, so repeated forward transforms never drift into denormals. The four
// run in turn, round after round; the medians of their CPU times per size
// and the ratios of ours to KissFFT's and to FFTW's are printed at the end,
// then the largest difference of our spectra from FFTW's (scaled by 1/n like
// ours).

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

const int kSizes[] = {1024, 4096, 16384, 65536};
constexpr int kRounds = 5;

struct FloatBuffer
{
    explicit FloatBuffer(int n)
        : data(static_cast<float*>(fftwf_malloc(sizeof(float) * size_t(n))))
        , size(n)
    {
    }
    ~FloatBuffer() { fftwf_free(data); }
    FloatBuffer(const FloatBuffer&) = delete;
    FloatBuffer& operator=(const FloatBuffer&) = delete;
    void copyFrom(const std::vector<float>& source) { std::memcpy(data, source.data(), sizeof(float) * size_t(size)); }

    float* data;
    int size;
};

struct Input
{
    std::vector<float> re, im;
};

Input makeInput(int n)
{
    std::mt19937 random{unsigned(n)};
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    Input input{std::vector<float>(size_t(n)), std::vector<float>(size_t(n))};
    for (int i = 0; i < n; ++i) {
        input.re[size_t(i)] = value(random);
        input.im[size_t(i)] = value(random);
    }
    return input;
}

fftwf_plan splitPlan(int n, float* re, float* im)
{
    fftwf_iodim dim{n, 1, 1};
    return fftwf_plan_guru_split_dft(1, &dim, 0, nullptr, re, im, re, im, FFTW_MEASURE);
}

void mathFft(benchmark::State& state, int n)
{
    const Input input = makeInput(n);
    FloatBuffer re(n), im(n);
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
    const auto fft = std::make_unique<ZTools::ZFft>(int(std::log2(n)));
    FloatBuffer re(n), im(n);
    for (auto _ : state) {
        re.copyFrom(input.re);
        im.copyFrom(input.im);
        fft->transform(re.data, im.data, false);
        benchmark::DoNotOptimize(re.data[0]);
        benchmark::ClobberMemory();
    }
}

// KissFFT wants interleaved pairs: filling them is its copy of the input.
void kissFft(benchmark::State& state, int n)
{
    const Input input = makeInput(n);
    kiss_fft_cfg config = kiss_fft_alloc(n, 0, nullptr, nullptr);
    std::vector<kiss_fft_cpx> in(static_cast<size_t>(n)), out(static_cast<size_t>(n));
    for (auto _ : state) {
        for (size_t i = 0; i < size_t(n); ++i)
            in[i] = {input.re[i], input.im[i]};
        kiss_fft(config, in.data(), out.data());
        benchmark::DoNotOptimize(out[0]);
        benchmark::ClobberMemory();
    }
    kiss_fft_free(config);
}

void fftw(benchmark::State& state, int n)
{
    const Input input = makeInput(n);
    FloatBuffer re(n), im(n);
    const fftwf_plan plan = splitPlan(n, re.data, im.data); // planning overwrites the arrays
    for (auto _ : state) {
        re.copyFrom(input.re);
        im.copyFrom(input.im);
        fftwf_execute(plan);
        benchmark::DoNotOptimize(re.data[0]);
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(plan);
}

// Largest difference of each of our spectra from FFTW's, over the bin size.
void printAccuracy(int n)
{
    const Input input = makeInput(n);
    FloatBuffer re(n), im(n);
    const fftwf_plan plan = splitPlan(n, re.data, im.data);
    re.copyFrom(input.re);
    im.copyFrom(input.im);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);

    std::vector<float> mathRe = input.re, mathIm = input.im;
    ZTools::Math::fft(n, mathRe.data(), mathIm.data());
    const bool zCovers = n <= 1 << ZTools::ZFft::MaxOrder;
    std::vector<float> zRe = input.re, zIm = input.im;
    ZTools::ZFft(int(std::log2(n))).transform(zRe.data(), zIm.data(), false);

    double mathError = 0.0, zError = 0.0, peak = 0.0;
    for (int k = 0; k < n; ++k) {
        const double wantRe = double(re.data[k]) / n, wantIm = double(im.data[k]) / n;
        peak = std::max({peak, std::fabs(wantRe), std::fabs(wantIm)});
        mathError = std::max({mathError, std::fabs(mathRe[size_t(k)] - wantRe), std::fabs(mathIm[size_t(k)] - wantIm)});
        zError = std::max({zError, std::fabs(zRe[size_t(k)] - wantRe), std::fabs(zIm[size_t(k)] - wantIm)});
    }
    if (zCovers)
        std::printf("n = %5d: max |ours - FFTW/n|: Math::fft %.3g, ZFft %.3g (largest bin %.3g)\n", n, mathError,
                    zError, peak);
    else
        std::printf("n = %5d: max |ours - FFTW/n|: Math::fft %.3g (largest bin %.3g)\n", n, mathError, peak);
}

} // namespace

int main(int argc, char** argv)
{
    using Body = void (*)(benchmark::State&, int);
    const std::pair<const char*, Body> sides[]
        = {{"MathFft", mathFft}, {"KissFft", kissFft}, {"ZFft", zFft}, {"Fftw", fftw}};
    // ZFft stops at 2^15 points.
    auto covers = [](const std::string& side, int n) { return side != "ZFft" || n <= 1 << ZTools::ZFft::MaxOrder; };
    std::vector<std::pair<std::string, BcBench::Body>> runs;
    for (int n : kSizes)
        for (const auto& [name, body] : sides)
            if (covers(name, n))
                runs.emplace_back(std::string(name) + "/" + std::to_string(n),
                                  [body = body, n](benchmark::State& state) { body(state, n); });
    BcBench::registerRounds(kRounds, runs);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BcBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nMedian CPU time per transform over %d alternating rounds; ratio > 1: ours is slower.\n", kRounds);
    for (int n : kSizes) {
        const std::string size = "/" + std::to_string(n);
        const double kiss = reporter.median("KissFft" + size), best = reporter.median("Fftw" + size);
        if (kiss <= 0 || best <= 0)
            continue;
        std::printf("n = %5d: KissFFT %9.1f us, FFTW %9.1f us\n", n, kiss / 1e3, best / 1e3);
        const std::pair<const char*, const char*> ours[] = {{"MathFft", "Math::fft"}, {"ZFft", "ZFft"}};
        for (const auto& [name, label] : ours) {
            const double mine = reporter.median(name + size);
            if (mine > 0)
                std::printf("           %-10s %9.1f us  %5.2fx KissFFT  %5.2fx FFTW\n", label, mine / 1e3, mine / kiss,
                            mine / best);
        }
    }
    std::printf("\n");
    for (int n : kSizes)
        printAccuracy(n);
    benchmark::Shutdown();
    return 0;
}
