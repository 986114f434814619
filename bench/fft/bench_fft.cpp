// Our two single-precision FFTs against FFTW (fftw3f, split real/imaginary
// arrays, in place, FFTW_MEASURE plans) at 1024 and 4096 points. Every
// iteration copies the same input into the work arrays first, for all three,
// so repeated forward transforms never drift into denormals. After the run a
// summary prints our time over FFTW's at each size and the largest
// difference of our spectrum from FFTW's (scaled by 1/n like ours).

#include "ZTools/math/Math.h"
#include "ZTools/math/ZFft.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fftw3.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

const int kSizes[] = {1024, 4096};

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

void BM_MathFft(benchmark::State& state)
{
    const int n = int(state.range(0));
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

void BM_ZFft(benchmark::State& state)
{
    const int n = int(state.range(0));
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

void BM_Fftw(benchmark::State& state)
{
    const int n = int(state.range(0));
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

BENCHMARK(BM_MathFft)->Arg(1024)->Arg(4096);
BENCHMARK(BM_ZFft)->Arg(1024)->Arg(4096);
BENCHMARK(BM_Fftw)->Arg(1024)->Arg(4096);

// Keeps the per-iteration real time of every run for the summary.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    std::map<std::string, double> times;
};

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
    std::vector<float> zRe = input.re, zIm = input.im;
    ZTools::ZFft(int(std::log2(n))).transform(zRe.data(), zIm.data(), false);

    double mathError = 0.0, zError = 0.0, peak = 0.0;
    for (int k = 0; k < n; ++k) {
        const double wantRe = double(re.data[k]) / n, wantIm = double(im.data[k]) / n;
        peak = std::max({peak, std::fabs(wantRe), std::fabs(wantIm)});
        mathError = std::max({mathError, std::fabs(mathRe[size_t(k)] - wantRe), std::fabs(mathIm[size_t(k)] - wantIm)});
        zError = std::max({zError, std::fabs(zRe[size_t(k)] - wantRe), std::fabs(zIm[size_t(k)] - wantIm)});
    }
    std::printf("n = %4d: max |ours - FFTW/n|: Math::fft %.3g, ZFft %.3g (largest bin %.3g)\n", n, mathError, zError,
                peak);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nOur time / FFTW's time (lower is better):\n");
    for (int n : kSizes) {
        const std::string size = "/" + std::to_string(n);
        const auto fftw = reporter.times.find("BM_Fftw" + size);
        if (fftw == reporter.times.end() || fftw->second <= 0.0)
            continue;
        const std::pair<const char*, const char*> ours[] = {{"BM_MathFft", "Math::fft"}, {"BM_ZFft", "ZFft"}};
        for (const auto& [name, label] : ours) {
            const auto mine = reporter.times.find(name + size);
            if (mine != reporter.times.end())
                std::printf("n = %4d: %-10s %8.1fx\n", n, label, mine->second / fftw->second);
        }
    }
    std::printf("\n");
    for (int n : kSizes)
        printAccuracy(n);
    benchmark::Shutdown();
    return 0;
}
