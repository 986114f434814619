// Our two single-precision FFTs (Math::fft, and ZFft up to 2^15 points)
// against FFTW, the fastest FFT at hand, at every power of two from 256 to
// 4,194,304 points, one thread, in process.
//
// FFTW's fastest path here: both its layouts, interleaved complex in place
// and split real and imaginary arrays in place (the guru interface, our
// layout), each planned with FFTW_MEASURE before timing; the faster of the
// two is the peer at each size. BC_FFTW_PATIENT=1 in the environment plans
// with FFTW_PATIENT instead, whose planning of these sizes did not end
// within an hour on a loaded machine here.
//
// Before timing, the spectra are compared: ours (scaled by 1/n) against
// FFTW's divided by n, within a few float roundings; a size where they do
// not agree prints no ratio. The first call of Math::fft at each size,
// which makes that size's twiddles, is timed on its own and printed too;
// each timed run makes its size's twiddles before timing, as FFTW plans.
//
// Every iteration copies the same input into the work arrays first, for all
// sides, so repeated forward transforms never drift into denormals. They run
// in turn, round after round; the medians of their CPU times per size and
// the ratio ours / FFTW are printed at the end.

#include "ZTools/math/Math.h"
#include "ZTools/math/ZFft.h"

#include "AlternatingRounds.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fftw3.h>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSmallestOrder = 8, kLargestOrder = 22;
constexpr int kRounds = 5;

unsigned plannerFlag()
{
    const char* patient = std::getenv("BC_FFTW_PATIENT");
    return patient && std::strcmp(patient, "1") == 0 ? FFTW_PATIENT : FFTW_MEASURE;
}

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

const Input& inputOf(int n)
{
    static std::map<int, Input> made;
    auto found = made.find(n);
    if (found != made.end())
        return found->second;
    std::mt19937 random{unsigned(n)};
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    Input input{std::vector<float>(size_t(n)), std::vector<float>(size_t(n)), std::vector<float>(2 * size_t(n))};
    for (size_t i = 0; i < size_t(n); ++i) {
        input.re[i] = value(random);
        input.im[i] = value(random);
        input.interleaved[2 * i] = input.re[i];
        input.interleaved[2 * i + 1] = input.im[i];
    }
    return made.emplace(n, std::move(input)).first->second;
}

// Interleaved, in place, forward; planning overwrites the array.
fftwf_plan interleavedPlan(int n, float* data)
{
    auto* complex = reinterpret_cast<fftwf_complex*>(data);
    return fftwf_plan_dft_1d(n, complex, complex, FFTW_FORWARD, plannerFlag());
}

// Split arrays, in place, forward: the guru interface takes the real
// array first for the forward sign.
fftwf_plan splitPlan(int n, float* re, float* im)
{
    fftwf_iodim dimension{n, 1, 1};
    return fftwf_plan_guru_split_dft(1, &dimension, 0, nullptr, re, im, re, im, plannerFlag());
}

void mathFft(benchmark::State& state, int n)
{
    const Input& input = inputOf(n);
    FloatBuffer re{size_t(n)}, im{size_t(n)};
    // Our plan is made by the first call, as FFTW's is before timing: the
    // runs of other sizes in between may have let a large size's go.
    re.copyFrom(input.re);
    im.copyFrom(input.im);
    ZTools::Math::fft(n, re.data, im.data);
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
    const Input& input = inputOf(n);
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

void fftwInterleaved(benchmark::State& state, int n)
{
    const Input& input = inputOf(n);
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

void fftwSplit(benchmark::State& state, int n)
{
    const Input& input = inputOf(n);
    FloatBuffer re{size_t(n)}, im{size_t(n)};
    const fftwf_plan plan = splitPlan(n, re.data, im.data);
    for (auto _ : state) {
        re.copyFrom(input.re);
        im.copyFrom(input.im);
        fftwf_execute(plan);
        benchmark::DoNotOptimize(re.data[0]);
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

struct Check
{
    Accuracy math, z;
    bool agree = false;
};

// Bins are averages of n values in [-1, 1]: a few float roundings per pass.
Check check(int n)
{
    const Input& input = inputOf(n);
    FloatBuffer data{2 * size_t(n)};
    const fftwf_plan plan = fftwf_plan_dft_1d(n, reinterpret_cast<fftwf_complex*>(data.data),
                                              reinterpret_cast<fftwf_complex*>(data.data), FFTW_FORWARD, FFTW_ESTIMATE);
    data.copyFrom(input.interleaved);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
    const std::vector<float> reference(data.data, data.data + 2 * size_t(n));

    Check result;
    result.math = measure(input, reference, [n](float* re, float* im, bool inverse) {
        if (inverse)
            ZTools::Math::ifft(n, re, im);
        else
            ZTools::Math::fft(n, re, im);
    });
    const double limit = 2e-6 * std::log2(2.0 * n);
    result.agree = result.math.spectrum < limit && result.math.roundTrip < 1e-5 * std::log2(2.0 * n);
    if (zfftCovers(n)) {
        const ZTools::ZFft fft(orderOf(n));
        result.z
            = measure(input, reference, [&fft](float* re, float* im, bool inverse) { fft.transform(re, im, inverse); });
        result.agree = result.agree && result.z.spectrum < limit;
    }
    return result;
}

// The first Math::fft of a size in this process: it makes the twiddles.
double firstCallMs(int n)
{
    const Input& input = inputOf(n);
    FloatBuffer re{size_t(n)}, im{size_t(n)};
    re.copyFrom(input.re);
    im.copyFrom(input.im);
    const auto start = std::chrono::steady_clock::now();
    ZTools::Math::fft(n, re.data, im.data);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    std::map<int, double> firstCalls;
    for (int n : sizes()) {
        inputOf(n);
        firstCalls[n] = firstCallMs(n);
    }
    std::map<int, Check> checks;
    for (int n : sizes())
        checks[n] = check(n);

    using Body = void (*)(benchmark::State&, int);
    const std::pair<const char*, Body> sides[]
        = {{"MathFft", mathFft}, {"FftwInterleaved", fftwInterleaved}, {"ZFft", zFft}, {"FftwSplit", fftwSplit}};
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

    std::printf("\nratio = our median CPU time per transform / FFTW's faster layout (il: interleaved, split: split\n"
                "arrays), planned with %s, one thread, %d alternating rounds, the input copied in on both sides\n"
                "(> 1: ours is slower); printed only where our spectrum agrees with FFTW's. first: our first call of\n"
                "the size in this process, which makes its twiddles.\n",
                plannerFlag() == FFTW_PATIENT ? "FFTW_PATIENT" : "FFTW_MEASURE", kRounds);
    std::printf("%8s %10s %-6s | %-10s %10s %7s | %10s %12s\n", "n", "FFTW us", "layout", "ours", "us", "ratio",
                "first ms", "|ours-FFTW|");
    for (int n : sizes()) {
        const std::string size = "/" + std::to_string(n);
        const double interleaved = reporter.median("FftwInterleaved" + size);
        const double split = reporter.median("FftwSplit" + size);
        const bool splitFaster = split > 0 && (interleaved <= 0 || split < interleaved);
        const double best = splitFaster ? split : interleaved;
        if (best <= 0)
            continue;
        const Check& agreement = checks[n];
        const std::pair<const char*, const char*> ours[] = {{"MathFft", "Math::fft"}, {"ZFft", "ZFft"}};
        bool first = true;
        for (const auto& [name, label] : ours) {
            const double mine = reporter.median(name + size);
            if (mine <= 0)
                continue;
            const double difference = first ? agreement.math.spectrum : agreement.z.spectrum;
            if (first)
                std::printf("%8d %10.2f %-6s | ", n, best / 1e3, splitFaster ? "split" : "il");
            else
                std::printf("%8s %10s %-6s | ", "", "", "");
            std::printf("%-10s %10.2f ", label, mine / 1e3);
            if (agreement.agree)
                std::printf("%7.2f", mine / best);
            else
                std::printf("%7s", "differ");
            if (first)
                std::printf(" | %10.2f %12.2g\n", firstCalls[n], difference);
            else
                std::printf(" | %10s %12.2g\n", "", difference);
            first = false;
        }
    }
    benchmark::Shutdown();
    return 0;
}
