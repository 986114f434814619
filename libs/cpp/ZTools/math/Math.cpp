#include "ZTools/math/Math.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace ZTools {

namespace {

// Constant-initialised, so a Math built during another unit's static
// initialisation already finds them in place.
float s_epsilon = 1.0e-10f;
int s_instances = 0;
float s_sin[360] = {};
float s_cos[360] = {};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Adds the terms that nextTerm(k) yields for k = 0, 1, ... to a float sum and
// returns the partial sum once its magnitude moves by no more than epsilon.
// It also stops when the sum no longer changes (which a sane epsilon would
// stop at anyway), when it is no longer finite, or after MaxSeriesTerms.
template<typename NextTerm>
float sumSeries(NextTerm nextTerm)
{
    float sum = 0.0f;
    for (int k = 0; k < Math::MaxSeriesTerms; ++k) {
        const float previous = sum;
        sum = float(double(previous) + nextTerm(k));
        const float moved = std::fabs(sum) - std::fabs(previous);
        if (std::fabs(moved) <= s_epsilon || sum == previous || !std::isfinite(sum))
            return sum;
    }
    return sum;
}

// Newton's iteration for the square root, from 1; see Math::sqrt.
float newtonRoot(float x)
{
    if (s_epsilon >= 1.0f)
        return 1.0f;
    if (std::isnan(x) || x < 0.0f)
        return kNaN;
    if (std::isinf(x))
        return kInf;
    float y = 1.0f;
    for (int i = 0; i < Math::MaxNewtonSteps; ++i) {
        const float next = (y + x / y) * 0.5f;
        if (std::fabs(next - y) <= s_epsilon || next == y || next == 0.0f)
            return next;
        y = next;
    }
    return y;
}

int wrapDegrees(int degrees)
{
    if (degrees >= 0 && degrees < 360)
        return degrees;
    const int wrapped = degrees % 360;
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

} // namespace

Math::Math(const float& epsilon)
{
    if (s_instances == 0) {
        s_epsilon = epsilon;
        buildTables();
        s_instances = 1;
    } else {
        ++s_instances;
    }
}

// The tables outlive every instance on purpose.
Math::~Math() = default;

float Math::epsilon()
{
    return s_epsilon;
}

void Math::setEpsilon(const float& epsilon)
{
    s_epsilon = epsilon;
}

int Math::instanceCount()
{
    return s_instances;
}

float Math::abs(const float& x)
{
    return std::fabs(x);
}

float Math::max(const float& a, const float& b)
{
    return a > b ? a : b;
}

float Math::min(const float& a, const float& b)
{
    return b > a ? a : b;
}

float Math::trunc(const float& x)
{
    if (std::isnan(x))
        return 0.0f;
    // 2^31 is exact in float; anything at or beyond it saturates.
    if (x >= 2147483648.0f)
        return 2147483648.0f;
    if (x <= -2147483648.0f)
        return -2147483648.0f;
    return float(int(x));
}

float Math::power(const float& x, const int& n)
{
    if (n <= 0)
        return 1.0f;
    if (x == 1.0f || x == -1.0f)
        return (x < 0.0f && n % 2 == 1) ? -1.0f : 1.0f;
    float result = 1.0f;
    for (int i = 0; i < n; ++i) {
        result *= x;
        // Zero, infinity and NaN only change sign from here on.
        if (result == 0.0f || !std::isfinite(result)) {
            if (std::signbit(x) && (n - 1 - i) % 2 == 1)
                result = -result;
            break;
        }
    }
    return result;
}

int Math::factorial(const int& n)
{
    if (n < 0)
        return 0;
    // Unsigned, so products past 12! wrap instead of overflowing; from 34!
    // on the product holds 2^32 and stays 0.
    std::uint32_t product = 1;
    for (int k = 2; k <= n && product != 0; ++k)
        product *= std::uint32_t(k);
    return int(product);
}

float Math::factorialF(const float& x)
{
    if (std::isnan(x) || x < 0.0f || std::floor(x) != x)
        return kNaN;
    // Same products as x * (x - 1)!, built from 1 upwards; past 34! the float
    // is infinite, which also ends the loop for huge and infinite x.
    float product = 1.0f;
    for (float k = 2.0f; k <= x; k += 1.0f) {
        product *= k;
        if (std::isinf(product))
            break;
    }
    return product;
}

float Math::exp(const float& x)
{
    double term = 1.0;
    return sumSeries([&](int k) {
        if (k > 0)
            term *= double(x) / k;
        return term;
    });
}

float Math::ln(const float& x)
{
    const double u = double(x - 1.0f);
    double power = u;
    return sumSeries([&](int k) {
        if (k > 0)
            power *= -u;
        return power / (k + 1);
    });
}

float Math::sqrt(const float& x)
{
    return newtonRoot(x);
}

float Math::sin(const float& x)
{
    const double square = double(x) * double(x);
    double term = x;
    return sumSeries([&](int k) {
        if (k > 0)
            term *= -square / (double(2 * k) * double(2 * k + 1));
        return term;
    });
}

float Math::cos(const float& x)
{
    const double square = double(x) * double(x);
    double term = 1.0;
    return sumSeries([&](int k) {
        if (k > 0)
            term *= -square / (double(2 * k - 1) * double(2 * k));
        return term;
    });
}

float Math::sec(const float& x)
{
    return 1.0f / cos(x);
}

float Math::atan(const float& x)
{
    const double square = double(x) * double(x);
    double power = x;
    return sumSeries([&](int k) {
        if (k > 0)
            power *= -square;
        return power / (2 * k + 1);
    });
}

float Math::acos(const float& x)
{
    const float s = newtonRoot(1.0f - x * x);
    return HalfPi - atan(x / s);
}

float Math::atanPlusHalfPi(const float& x)
{
    return atan(x) + HalfPi;
}

float Math::powReal(const float& x, const float& alpha)
{
    const double u = double(x - 1.0f);
    double term = 1.0;
    return sumSeries([&](int k) {
        if (k > 0)
            term *= (double(alpha) - (k - 1)) * u / k;
        return term;
    });
}

float Math::toRadians(const int& degrees)
{
    return float(degrees) * Pi / 180.0f;
}

const float& Math::sinTable(const int& degrees)
{
    return s_sin[wrapDegrees(degrees)];
}

const float& Math::cosTable(const int& degrees)
{
    return s_cos[wrapDegrees(degrees)];
}

float Math::tanTable(const int& degrees)
{
    const int d = wrapDegrees(degrees);
    return s_sin[d] / s_cos[d];
}

float Math::integrate(const float& a, const float& b, const std::function<float(float)>& f)
{
    if (!f)
        return 0.0f;
    const float h = (b - a) / 50.0f;
    float sum = 0.0f;
    float x = a + h;
    // Where h is lost against x's precision, x would never reach b.
    for (int i = 0; i < IntegrationRectangles && x < b; ++i) {
        sum += f(x - h) * h;
        x += h;
    }
    return sum;
}

void Math::fft(const int& n, float re[], float im[])
{
    transform(n, re, im, false);
}

void Math::ifft(const int& n, float re[], float im[])
{
    transform(n, re, im, true);
}

void Math::buildTables()
{
    for (int i = 359; i >= 0; --i) {
        const float theta = toRadians(i);
        s_sin[i] = sin(theta);
        s_cos[i] = cos(theta);
    }
}

namespace {

// One block of a radix-2 stage: the halves never overlap and real and
// imaginary parts are separate arrays, which lets the loop vectorise.
void butterflies(float* __restrict eRe, float* __restrict eIm, float* __restrict oRe, float* __restrict oIm,
                 const float* __restrict twRe, const float* __restrict twIm, int half)
{
    for (int k = 0; k < half; ++k) {
        const float tr = twRe[k] * oRe[k] - twIm[k] * oIm[k];
        const float ti = twRe[k] * oIm[k] + twIm[k] * oRe[k];
        oRe[k] = eRe[k] - tr;
        oIm[k] = eIm[k] - ti;
        eRe[k] += tr;
        eIm[k] += ti;
    }
}

} // namespace

void Math::transform(int n, float re[], float im[], bool inverse)
{
    if (n < 1 || (n & (n - 1)) != 0 || !re || !im)
        return;

    // Bit-reversal permutation with a reversed counter.
    int r = 0;
    for (int i = 1; i <= n - 2; ++i) {
        int b = n / 2;
        while (b <= r) {
            r -= b;
            b /= 2;
        }
        r += b;
        if (i < r) {
            std::swap(re[i], re[r]);
            std::swap(im[i], im[r]);
        }
    }

    // Each stage's twiddles come from the same rotation recurrence as
    // always, but are kept so the butterflies can run block by block through
    // neighbouring memory instead of striding over the whole array per
    // twiddle, which thrashes the cache from a few thousand points on.
    thread_local std::vector<float> twiddleRe, twiddleIm;
    if (twiddleRe.size() < size_t(n / 2)) {
        twiddleRe.resize(size_t(n / 2));
        twiddleIm.resize(size_t(n / 2));
    }
    float* const twRe = twiddleRe.data();
    float* const twIm = twiddleIm.data();
    for (int half = 1; half < n; half *= 2) {
        const int span = half * 2;
        const float theta = Pi / float(half);
        const float c = cos(theta);
        const float s = inverse ? sin(theta) : -sin(theta);
        float wr = 1.0f;
        float wi = 0.0f;
        for (int k = 0; k < half; ++k) {
            twRe[k] = wr;
            twIm[k] = wi;
            const float nextWr = wr * c - wi * s;
            wi = wr * s + wi * c;
            wr = nextWr;
        }
        if (half < 8) {
            // Too few butterflies per block to pay for walking block by block.
            for (int k = 0; k < half; ++k)
                for (int e = k; e < n; e += span) {
                    const int o = e + half;
                    const float tr = twRe[k] * re[o] - twIm[k] * im[o];
                    const float ti = twRe[k] * im[o] + twIm[k] * re[o];
                    re[o] = re[e] - tr;
                    im[o] = im[e] - ti;
                    re[e] += tr;
                    im[e] += ti;
                }
            continue;
        }
        for (int block = 0; block < n; block += span)
            butterflies(re + block, im + block, re + block + half, im + block + half, twRe, twIm, half);
    }

    if (!inverse) {
        const float size = float(n);
        for (int i = 0; i < n; ++i) {
            re[i] /= size;
            im[i] /= size;
        }
    }
}

} // namespace ZTools
