#include "ZTools/math/Math.h"

#include "ZTools/math/FftCore.h"

#include <cmath>
#include <cstdint>
#include <limits>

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

void Math::transform(int n, float re[], float im[], bool inverse)
{
    if (n < 1 || (n & (n - 1)) != 0 || !re || !im)
        return;
    int order = 0;
    while ((1 << order) < n)
        ++order;
    // Dividing by a power of two and multiplying by its exact inverse round alike.
    FftCore::transform(order, re, im, inverse, inverse ? 1.0f : 1.0f / float(n));
}

} // namespace ZTools
