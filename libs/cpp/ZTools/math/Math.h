#pragma once

#include <functional>

namespace ZTools {

// Single-precision routines built on power series and Newton's iteration, to
// a process-wide precision, plus per-degree sine and cosine tables and a
// fast Fourier transform. All state is class-wide: the first instance fixes the
// precision and builds the tables, later instances only count themselves.
//
// Every series and iteration has a hard bound on its steps and stops at the
// first non-finite partial result, so no argument and no precision (0,
// negative, NaN) can make a call hang; outside a series' domain the result is
// whatever the bounded sum reached (often infinite or NaN).
class Math
{
public:
    // Bounds on the work of one call, about 5 ms at most. Inside the domains a
    // float sum stops changing well before a million terms except at the very
    // edges (ln and powReal close to 0 or 2, atan at +-1), which the bound cuts
    // short; Newton's iteration from 1 settles within 80 steps for any finite
    // float.
    static constexpr int MaxSeriesTerms = 1000000;
    static constexpr int MaxNewtonSteps = 200;
    static constexpr int IntegrationRectangles = 50;

    static constexpr float Pi = 3.1415927f;
    static constexpr float HalfPi = 1.5707964f;

    explicit Math(const float& epsilon);
    virtual ~Math();

    static float epsilon();
    static void setEpsilon(const float& epsilon); // the tables are not rebuilt
    static int instanceCount();

    static float abs(const float& x);
    static float max(const float& a, const float& b); // a when a > b, else b
    static float min(const float& a, const float& b); // a when b > a, else b
    static float trunc(const float& x);               // saturates outside int32, NaN gives 0
    static float power(const float& x, const int& n); // 1 for n <= 0
    static int factorial(const int& n);               // 0 for n < 0; wraps modulo 2^32 past 12!
    static float factorialF(const float& x);          // NaN unless x is whole and >= 0

    static float exp(const float& x);
    static float ln(const float& x);   // converges for 0 < x <= 2
    static float sqrt(const float& x); // 1 when epsilon >= 1; NaN for x < 0
    static float sin(const float& x);
    static float cos(const float& x);
    static float sec(const float& x);
    static float atan(const float& x); // converges for |x| <= 1
    static float acos(const float& x); // converges for |x| < 1/sqrt(2)
    static float atanPlusHalfPi(const float& x);
    static float powReal(const float& x, const float& alpha); // converges for 0 < x < 2

    static float toRadians(const int& degrees);
    // Whole-degree lookups; any degree is taken modulo 360 (negative ones too).
    static const float& sinTable(const int& degrees);
    static const float& cosTable(const int& degrees);
    static float tanTable(const int& degrees);

    // Left-rectangle rule with 50 steps; 0 when b <= a or f is empty.
    static float integrate(const float& a, const float& b, const std::function<float(float)>& f);

    // In-place transforms of n complex points (n a power of two; any other n
    // leaves the data untouched). fft scales by 1/n, ifft does not.
    static void fft(const int& n, float re[], float im[]);
    static void ifft(const int& n, float re[], float im[]);

private:
    static void buildTables();
    static void transform(int n, float re[], float im[], bool inverse);
};

} // namespace ZTools
