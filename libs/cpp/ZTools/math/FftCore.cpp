#include "ZTools/math/FftCore.h"

#include "ZTools/Logging.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// Radix-4 Stockham passes (natural order in and out, no bit-reversal pass):
// pass by pass the data moves between the caller's arrays and a scratch
// copy, and the last pass, whose reads and writes fall on the same indices,
// lands in the caller's arrays and applies the scale. Only the forward
// transform is coded: swapping the real and imaginary arrays turns it into
// the inverse.
//
// The passes are compiled twice, for plain x86-64 and for AVX2 with FMA, and
// the build the processor can run is chosen once.

#if defined(__GNUC__) || defined(__clang__)
#define BC_FFT_INLINE inline __attribute__((always_inline))
#else
#define BC_FFT_INLINE inline
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define BC_FFT_AVX2 1
#endif

namespace ZTools {
namespace FftCore {

namespace {

constexpr int MaxOrder = 30;
constexpr int MaxKeptOrder = 20;

// e^(-2 pi i j / n) for any j < n, each the product of two entries of
// tables made with cos and sin in double: j = high * 2^h + low. The product
// is within a few double roundings of exact, so its one rounding to float
// gives what cos and sin of every angle would, at the cost of
// 2 sqrt(n) calls of each instead of one per twiddle.
class Roots
{
public:
    explicit Roots(int order)
        : m_shift(order / 2)
        , m_mask((size_t(1) << m_shift) - 1)
        , m_high(size_t(1) << (order - m_shift))
        , m_low(size_t(1) << m_shift)
    {
        const double n = double(size_t(1) << order);
        for (size_t i = 0; i < m_high.size(); ++i)
            m_high[i] = angle(double(i << m_shift) / n);
        for (size_t i = 0; i < m_low.size(); ++i)
            m_low[i] = angle(double(i) / n);
    }

    void at(size_t j, float& re, float& im) const
    {
        const Complex& a = m_high[j >> m_shift];
        const Complex& b = m_low[j & m_mask];
        re = float(a.re * b.re - a.im * b.im);
        im = float(a.re * b.im + a.im * b.re);
    }

private:
    struct Complex
    {
        double re, im;
    };

    static Complex angle(double turns)
    {
        const double radians = 2.0 * M_PI * turns;
        return {std::cos(radians), -std::sin(radians)};
    }

    int m_shift;
    size_t m_mask;
    std::vector<Complex> m_high, m_low;
};

// Twiddles w^(k p), k = 1..3, of every radix-4 pass that has more than one
// of them, w = e^(-2 pi i / L) for the pass's sub-transform length L; per
// pass six arrays of L / 4 floats (real and imaginary part of each k), so
// both a scalar and a run of consecutive p can be loaded. A later pass's
// twiddles are every 4th, 16th, ... of the first pass's.
struct Plan
{
    explicit Plan(int order)
    {
        const int n = 1 << order;
        size_t total = 0;
        for (int length = n; length >= 8; length /= 4) {
            offsets.push_back(total);
            total += size_t(6 * (length / 4));
        }
        if (offsets.empty())
            return;
        twiddles.reset(new float[total]);
        const int first = n / 4;
        float* w = twiddles.get();
        const Roots roots(order);
        for (int k = 1; k <= 3; ++k)
            for (int p = 0; p < first; ++p)
                roots.at(size_t(k) * size_t(p), w[(2 * (k - 1)) * first + p], w[(2 * (k - 1) + 1) * first + p]);
        size_t pass = 1;
        for (int length = n / 4, step = 4; length >= 8; length /= 4, step *= 4, ++pass) {
            const int m = length / 4;
            float* v = w + offsets[pass];
            for (int row = 0; row < 6; ++row)
                for (int p = 0; p < m; ++p)
                    v[row * m + p] = w[row * first + p * step];
        }
    }

    const float* passTwiddles(size_t pass) const { return twiddles.get() + offsets[pass]; }

    std::unique_ptr<float[]> twiddles;
    std::vector<size_t> offsets;
};

const Plan& planFor(int order)
{
    static std::atomic<const Plan*> ready[MaxKeptOrder + 1] = {};
    static std::unique_ptr<Plan> owned[MaxKeptOrder + 1];
    static std::mutex lock;
    if (const Plan* plan = ready[order].load(std::memory_order_acquire))
        return *plan;
    std::lock_guard<std::mutex> guard(lock);
    if (!owned[order]) {
        owned[order] = std::make_unique<Plan>(order);
        ready[order].store(owned[order].get(), std::memory_order_release);
    }
    return *owned[order];
}

// The twiddles of the last size above MaxKeptOrder, kept for the next
// transform of that size (a caller runs many of one size) and given up for
// another size.
std::shared_ptr<const Plan> largePlan(int order)
{
    static std::mutex lock;
    static std::shared_ptr<const Plan> last;
    static int lastOrder = -1;
    std::lock_guard<std::mutex> guard(lock);
    if (order != lastOrder) {
        last.reset();
        lastOrder = -1;
        last = std::make_shared<const Plan>(order);
        lastOrder = order;
    }
    return last;
}

// One radix-4 butterfly (decimation in frequency) on any arithmetic type,
// a float or a vector of them; y1..y3 come out multiplied by w1..w3.
template<typename V>
BC_FFT_INLINE void butterfly(V ar, V ai, V br, V bi, V cr, V ci, V dr, V di, V& y0r, V& y0i, V& t1r, V& t1i, V& t2r,
                             V& t2i, V& t3r, V& t3i)
{
    const V apcR = ar + cr, apcI = ai + ci;
    const V amcR = ar - cr, amcI = ai - ci;
    const V bpdR = br + dr, bpdI = bi + di;
    const V bmdR = br - dr, bmdI = bi - di;
    y0r = apcR + bpdR;
    y0i = apcI + bpdI;
    t1r = amcR + bmdI;
    t1i = amcI - bmdR;
    t2r = apcR - bpdR;
    t2i = apcI - bpdI;
    t3r = amcR - bmdI;
    t3i = amcI + bmdR;
}

template<typename V>
BC_FFT_INLINE void rotate(V& r, V& i, V wr, V wi)
{
    const V nr = r * wr - i * wi;
    i = r * wi + i * wr;
    r = nr;
}

// The columns q < s of one p: four input rows, four output rows, one set of
// twiddles for all of them; contiguous, so the loop vectorises.
BC_FFT_INLINE void radix4Columns(int s, const float* __restrict ar, const float* __restrict ai,
                                 const float* __restrict br, const float* __restrict bi, const float* __restrict cr,
                                 const float* __restrict ci, const float* __restrict dr, const float* __restrict di,
                                 float* __restrict y0r, float* __restrict y0i, float* __restrict y1r,
                                 float* __restrict y1i, float* __restrict y2r, float* __restrict y2i,
                                 float* __restrict y3r, float* __restrict y3i, float w1r, float w1i, float w2r,
                                 float w2i, float w3r, float w3i)
{
    for (int q = 0; q < s; ++q) {
        float r0, i0, r1, i1, r2, i2, r3, i3;
        butterfly(ar[q], ai[q], br[q], bi[q], cr[q], ci[q], dr[q], di[q], r0, i0, r1, i1, r2, i2, r3, i3);
        rotate(r1, i1, w1r, w1i);
        rotate(r2, i2, w2r, w2i);
        rotate(r3, i3, w3r, w3i);
        y0r[q] = r0;
        y0i[q] = i0;
        y1r[q] = r1;
        y1i[q] = i1;
        y2r[q] = r2;
        y2i[q] = i2;
        y3r[q] = r3;
        y3i[q] = i3;
    }
}

// Pass of stride s over sub-transforms of length 4m: element q + s (p + k m)
// of x goes, through the butterfly, to element q + s (4 p + k) of y.
BC_FFT_INLINE void radix4Pass(int s, int m, const float* w, const float* xr, const float* xi, float* yr, float* yi)
{
    const float *w1r = w, *w1i = w + m, *w2r = w + 2 * m, *w2i = w + 3 * m, *w3r = w + 4 * m, *w3i = w + 5 * m;
    const int quarter = s * m;
#if defined(__SSE2__)
    if (s == 1 && m % 4 == 0) {
        // Runs of four p, written back as a transposed 4 x 4 block.
        for (int p = 0; p < m; p += 4) {
            __m128 r0, i0, r1, i1, r2, i2, r3, i3;
            butterfly(_mm_loadu_ps(xr + p), _mm_loadu_ps(xi + p), _mm_loadu_ps(xr + p + m), _mm_loadu_ps(xi + p + m),
                      _mm_loadu_ps(xr + p + 2 * m), _mm_loadu_ps(xi + p + 2 * m), _mm_loadu_ps(xr + p + 3 * m),
                      _mm_loadu_ps(xi + p + 3 * m), r0, i0, r1, i1, r2, i2, r3, i3);
            rotate(r1, i1, _mm_loadu_ps(w1r + p), _mm_loadu_ps(w1i + p));
            rotate(r2, i2, _mm_loadu_ps(w2r + p), _mm_loadu_ps(w2i + p));
            rotate(r3, i3, _mm_loadu_ps(w3r + p), _mm_loadu_ps(w3i + p));
            _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
            _MM_TRANSPOSE4_PS(i0, i1, i2, i3);
            float* outR = yr + 4 * p;
            float* outI = yi + 4 * p;
            _mm_storeu_ps(outR, r0);
            _mm_storeu_ps(outR + 4, r1);
            _mm_storeu_ps(outR + 8, r2);
            _mm_storeu_ps(outR + 12, r3);
            _mm_storeu_ps(outI, i0);
            _mm_storeu_ps(outI + 4, i1);
            _mm_storeu_ps(outI + 8, i2);
            _mm_storeu_ps(outI + 12, i3);
        }
        return;
    }
    if (s == 4) {
        // One vector of four columns per p.
        for (int p = 0; p < m; ++p) {
            const float* inR = xr + 4 * p;
            const float* inI = xi + 4 * p;
            __m128 r0, i0, r1, i1, r2, i2, r3, i3;
            butterfly(_mm_loadu_ps(inR), _mm_loadu_ps(inI), _mm_loadu_ps(inR + quarter), _mm_loadu_ps(inI + quarter),
                      _mm_loadu_ps(inR + 2 * quarter), _mm_loadu_ps(inI + 2 * quarter), _mm_loadu_ps(inR + 3 * quarter),
                      _mm_loadu_ps(inI + 3 * quarter), r0, i0, r1, i1, r2, i2, r3, i3);
            rotate(r1, i1, _mm_set1_ps(w1r[p]), _mm_set1_ps(w1i[p]));
            rotate(r2, i2, _mm_set1_ps(w2r[p]), _mm_set1_ps(w2i[p]));
            rotate(r3, i3, _mm_set1_ps(w3r[p]), _mm_set1_ps(w3i[p]));
            float* outR = yr + 16 * p;
            float* outI = yi + 16 * p;
            _mm_storeu_ps(outR, r0);
            _mm_storeu_ps(outR + 4, r1);
            _mm_storeu_ps(outR + 8, r2);
            _mm_storeu_ps(outR + 12, r3);
            _mm_storeu_ps(outI, i0);
            _mm_storeu_ps(outI + 4, i1);
            _mm_storeu_ps(outI + 8, i2);
            _mm_storeu_ps(outI + 12, i3);
        }
        return;
    }
#endif
    for (int p = 0; p < m; ++p) {
        const int in = s * p, out = 4 * s * p;
        radix4Columns(s, xr + in, xi + in, xr + in + quarter, xi + in + quarter, xr + in + 2 * quarter,
                      xi + in + 2 * quarter, xr + in + 3 * quarter, xi + in + 3 * quarter, yr + out, yi + out,
                      yr + out + s, yi + out + s, yr + out + 2 * s, yi + out + 2 * s, yr + out + 3 * s,
                      yi + out + 3 * s, w1r[p], w1i[p], w2r[p], w2i[p], w3r[p], w3i[p]);
    }
}

// The last radix-4 pass (a single p, no twiddles): row k of the input is
// row k of the output, so it may work in place; it also scales.
BC_FFT_INLINE void lastRadix4(int s, const float* __restrict ar, const float* __restrict ai, const float* __restrict br,
                              const float* __restrict bi, const float* __restrict cr, const float* __restrict ci,
                              const float* __restrict dr, const float* __restrict di, float* __restrict y0r,
                              float* __restrict y0i, float* __restrict y1r, float* __restrict y1i,
                              float* __restrict y2r, float* __restrict y2i, float* __restrict y3r,
                              float* __restrict y3i, float scale)
{
    for (int q = 0; q < s; ++q) {
        float r0, i0, r1, i1, r2, i2, r3, i3;
        butterfly(ar[q], ai[q], br[q], bi[q], cr[q], ci[q], dr[q], di[q], r0, i0, r1, i1, r2, i2, r3, i3);
        y0r[q] = r0 * scale;
        y0i[q] = i0 * scale;
        y1r[q] = r1 * scale;
        y1i[q] = i1 * scale;
        y2r[q] = r2 * scale;
        y2i[q] = i2 * scale;
        y3r[q] = r3 * scale;
        y3i[q] = i3 * scale;
    }
}

BC_FFT_INLINE void lastRadix4InPlace(int s, float* __restrict ar, float* __restrict ai, float* __restrict br,
                                     float* __restrict bi, float* __restrict cr, float* __restrict ci,
                                     float* __restrict dr, float* __restrict di, float scale)
{
    for (int q = 0; q < s; ++q) {
        float r0, i0, r1, i1, r2, i2, r3, i3;
        butterfly(ar[q], ai[q], br[q], bi[q], cr[q], ci[q], dr[q], di[q], r0, i0, r1, i1, r2, i2, r3, i3);
        ar[q] = r0 * scale;
        ai[q] = i0 * scale;
        br[q] = r1 * scale;
        bi[q] = i1 * scale;
        cr[q] = r2 * scale;
        ci[q] = i2 * scale;
        dr[q] = r3 * scale;
        di[q] = i3 * scale;
    }
}

BC_FFT_INLINE void lastRadix2(int s, const float* __restrict ar, const float* __restrict ai, const float* __restrict br,
                              const float* __restrict bi, float* __restrict y0r, float* __restrict y0i,
                              float* __restrict y1r, float* __restrict y1i, float scale)
{
    for (int q = 0; q < s; ++q) {
        const float r0 = ar[q] + br[q], i0 = ai[q] + bi[q];
        const float r1 = ar[q] - br[q], i1 = ai[q] - bi[q];
        y0r[q] = r0 * scale;
        y0i[q] = i0 * scale;
        y1r[q] = r1 * scale;
        y1i[q] = i1 * scale;
    }
}

BC_FFT_INLINE void lastRadix2InPlace(int s, float* __restrict ar, float* __restrict ai, float* __restrict br,
                                     float* __restrict bi, float scale)
{
    for (int q = 0; q < s; ++q) {
        const float r0 = ar[q] + br[q], i0 = ai[q] + bi[q];
        const float r1 = ar[q] - br[q], i1 = ai[q] - bi[q];
        ar[q] = r0 * scale;
        ai[q] = i0 * scale;
        br[q] = r1 * scale;
        bi[q] = i1 * scale;
    }
}

// Forward transform of 2^order points from re/im, scratch of the same size.
BC_FFT_INLINE void run(const Plan& plan, int order, float* re, float* im, float* scratchRe, float* scratchIm,
                       float scale)
{
    const int n = 1 << order;
    const float* xr = re;
    const float* xi = im;
    float* yr = scratchRe;
    float* yi = scratchIm;
    int s = 1;
    size_t pass = 0;
    for (int length = n; length >= 8; length /= 4, s *= 4, ++pass) {
        radix4Pass(s, length / 4, plan.passTwiddles(pass), xr, xi, yr, yi);
        xr = yr;
        xi = yi;
        yr = yr == scratchRe ? re : scratchRe;
        yi = yi == scratchIm ? im : scratchIm;
    }
    const int length = n / s;
    if (length == 4) {
        if (xr == re)
            lastRadix4InPlace(s, re, im, re + s, im + s, re + 2 * s, im + 2 * s, re + 3 * s, im + 3 * s, scale);
        else
            lastRadix4(s, xr, xi, xr + s, xi + s, xr + 2 * s, xi + 2 * s, xr + 3 * s, xi + 3 * s, re, im, re + s,
                       im + s, re + 2 * s, im + 2 * s, re + 3 * s, im + 3 * s, scale);
    } else if (length == 2) {
        if (xr == re)
            lastRadix2InPlace(s, re, im, re + s, im + s, scale);
        else
            lastRadix2(s, xr, xi, xr + s, xi + s, re, im, re + s, im + s, scale);
    } else {
        re[0] *= scale;
        im[0] *= scale;
    }
}

using Runner = void (*)(const Plan&, int, float*, float*, float*, float*, float);

void runPortable(const Plan& plan, int order, float* re, float* im, float* scratchRe, float* scratchIm, float scale)
{
    run(plan, order, re, im, scratchRe, scratchIm, scale);
}

#if defined(BC_FFT_AVX2)
__attribute__((target("avx2,fma"))) void runAvx2(const Plan& plan, int order, float* re, float* im, float* scratchRe,
                                                 float* scratchIm, float scale)
{
    run(plan, order, re, im, scratchRe, scratchIm, scale);
}
#endif

Runner chooseRunner()
{
#if defined(BC_FFT_AVX2)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return runAvx2;
#endif
    return runPortable;
}

} // namespace

void transform(int order, float* re, float* im, bool inverse, float scale)
{
    if (order < 0 || order > MaxOrder || !re || !im)
        return;
    static const Runner runner = chooseRunner();
    const size_t n = size_t(1) << order;
    // Each thread keeps its own scratch, as large as its largest transform
    // so far; every pass writes it whole, so it is never cleared.
    thread_local std::unique_ptr<float[]> scratch;
    thread_local size_t scratchSize = 0;
    try {
        const std::shared_ptr<const Plan> large = order > MaxKeptOrder ? largePlan(order) : nullptr;
        const Plan& plan = large ? *large : planFor(order);
        if (scratchSize < 2 * n) {
            scratch.reset();
            scratchSize = 0;
            scratch.reset(new float[2 * n]);
            scratchSize = 2 * n;
        }
        if (inverse)
            std::swap(re, im);
        runner(plan, order, re, im, scratch.get(), scratch.get() + n, scale);
    } catch (const std::bad_alloc&) {
        qCWarning(lcZTools) << "FFT of" << n << "points: out of memory, data left as it was";
    }
}

} // namespace FftCore
} // namespace ZTools
