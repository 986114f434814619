/*
 * Pins down the results of Math's tables, series, helpers, factorials and integration, including
 * where they stop, wrap, saturate or refuse. The instance count, the precision and the degree
 * tables belong to the process and not to an object, so order matters: initTestCase must look
 * before a Math object exists, and laterInstancesOnlyCount relies on exactly one having been made
 * by then. Data rows name a series routine, which series() then calls. A test that changes the
 * precision holds an EpsilonGuard, so that the next one starts from 1e-10 again.
 */
#include "ZTools/math/Math.h"

#include "TestEnvironment.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using ZTools::Math;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Lets a data row choose the routine by its name; y matters to powReal alone. An unknown name ends
// the process through qFatal, so a misspelt row can't pass unnoticed.
float series(const QString& name, float x, float y = 0.0f)
{
    if (name == "exp")
        return Math::exp(x);
    if (name == "ln")
        return Math::ln(x);
    if (name == "sqrt")
        return Math::sqrt(x);
    if (name == "sin")
        return Math::sin(x);
    if (name == "cos")
        return Math::cos(x);
    if (name == "sec")
        return Math::sec(x);
    if (name == "atan")
        return Math::atan(x);
    if (name == "acos")
        return Math::acos(x);
    if (name == "atanPlusHalfPi")
        return Math::atanPlusHalfPi(x);
    if (name == "powReal")
        return Math::powReal(x, y);
    qFatal("unknown routine");
    return 0.0f;
}

// Restores the process-wide precision whatever a test does to it.
struct EpsilonGuard
{
    explicit EpsilonGuard(float epsilon) { Math::setEpsilon(epsilon); }
    // Puts back the fixed 1e-10, not the value found at construction. Guards must therefore not be
    // nested: the inner one would also end the outer one's setting.
    ~EpsilonGuard() { Math::setEpsilon(1.0e-10f); }
};

} // namespace

class TestMathRoutines : public QObject
{
    Q_OBJECT
private slots:
    // The class state is process-wide: this runs before anything else.
    void initTestCase()
    {
        QCOMPARE(Math::instanceCount(), 0);
        QCOMPARE(Math::epsilon(), 1.0e-10f);
        // QCOMPARE takes floats as equal within about one part in 100000, so exact results are
        // checked with == inside QVERIFY.
        QVERIFY(Math::cosTable(0) == 0.0f); // no tables before the first instance
        {
            Math first(1.0e-10f);
            QCOMPARE(Math::instanceCount(), 1);
        }
        // Destroying it keeps the count and the tables.
        QCOMPARE(Math::instanceCount(), 1);
        QCOMPARE(Math::cosTable(0), 1.0f);
    }

    void laterInstancesOnlyCount()
    {
        const float sin30 = Math::sinTable(30);
        // Neither 0.5 nor 0.25 may become the precision: once the first instance has been made, a
        // constructor only raises the count, here from 1 to 3.
        Math second(0.5f);
        Math third(0.25f);
        QCOMPARE(Math::instanceCount(), 3);
        QCOMPARE(Math::epsilon(), 1.0e-10f);
        QCOMPARE(Math::sinTable(30), sin30);

        EpsilonGuard coarse(0.5f);
        // Partial sums 1, 2, 2.5: the third moves by 0.5 and stops the series.
        QVERIFY(Math::exp(1.0f) == 2.5f);
        // The coarse precision is still in force here, yet the entry is the same, so changing it
        // does not rebuild the tables.
        QCOMPARE(Math::sinTable(30), sin30);
    }

    void tablesHoldEveryDegree()
    {
        for (int d = 0; d < 360; ++d) {
            const double radians = d * M_PI / 180.0;
            QVERIFY2(std::fabs(Math::sinTable(d) - std::sin(radians)) < 1e-5, qPrintable(QString::number(d)));
            QVERIFY2(std::fabs(Math::cosTable(d) - std::cos(radians)) < 1e-5, qPrintable(QString::number(d)));
        }
        QCOMPARE(Math::cosTable(0), 1.0f);
        QVERIFY(std::fabs(Math::sinTable(30) - 0.5f) < 1e-6f);
        QVERIFY(std::fabs(Math::tanTable(45) - 1.0f) < 1e-5f);
    }

    void tableLookupsWrap_data()
    {
        QTest::addColumn<int>("degrees");
        QTest::addColumn<int>("entry");
        QTest::newRow("360") << 360 << 0;
        QTest::newRow("725") << 725 << 5;
        // In C++ the remainder keeps the sign of the dividend: -725 % 360 is -5 and needs 360
        // added, which gives 355, while -360 leaves 0 and must not become entry 360.
        QTest::newRow("-30") << -30 << 330;
        QTest::newRow("-360") << -360 << 0;
        QTest::newRow("-725") << -725 << 355;
        // The largest int falls on entry 127 and the smallest on 360 - 128 = 232. The smallest
        // can't be negated first, since that overflows.
        QTest::newRow("int max") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max() % 360;
        QTest::newRow("int min") << std::numeric_limits<int>::min() << 360 + std::numeric_limits<int>::min() % 360;
    }

    void tableLookupsWrap()
    {
        QFETCH(int, degrees);
        QFETCH(int, entry);
        // The sine and cosine lookups return references, so equal addresses prove that the same
        // entry was read, not just an equal value.
        QCOMPARE(&Math::sinTable(degrees), &Math::sinTable(entry));
        QCOMPARE(&Math::cosTable(degrees), &Math::cosTable(entry));
        QCOMPARE(Math::tanTable(degrees), Math::tanTable(entry));
    }

    void tangentAtRightAngleDividesBySeriesResidue()
    {
        // The table's cosine of 90 degrees is a small rounding residue instead of 0, which keeps
        // the quotient finite. With a sine near 1, a result above 1e5 means a residue below 1e-5.
        QCOMPARE(Math::tanTable(90), Math::sinTable(90) / Math::cosTable(90));
        QVERIFY(std::fabs(Math::tanTable(90)) > 1e5f);
        QVERIFY(std::isfinite(Math::tanTable(270)));
    }

    void seriesValues_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");

        QTest::newRow("exp 0") << "exp" << 0.0f << 0.0f << 1.0 << 0.0;
        QTest::newRow("exp 1") << "exp" << 1.0f << 0.0f << std::exp(1.0) << 1e-6;
        QTest::newRow("exp -1") << "exp" << -1.0f << 0.0f << std::exp(-1.0) << 1e-6;
        QTest::newRow("exp 10") << "exp" << 10.0f << 0.0f << std::exp(10.0) << 1e-6;
        QTest::newRow("exp 80") << "exp" << 80.0f << 0.0f << std::exp(80.0) << 1e-6;
        QTest::newRow("ln 1") << "ln" << 1.0f << 0.0f << 0.0 << 0.0;
        QTest::newRow("ln 0.5") << "ln" << 0.5f << 0.0f << std::log(0.5) << 1e-6;
        QTest::newRow("ln 1.5") << "ln" << 1.5f << 0.0f << std::log(1.5) << 1e-6;
        // At 2 the terms are 1, -1/2, 1/3 and so on, which shrink slowly, so the tolerance is 50
        // times that of ln 1.5.
        QTest::newRow("ln 2, slow edge") << "ln" << 2.0f << 0.0f << std::log(2.0) << 5e-5;
        QTest::newRow("sqrt 2") << "sqrt" << 2.0f << 0.0f << std::sqrt(2.0) << 1e-6;
        QTest::newRow("sqrt 1e10") << "sqrt" << 1e10f << 0.0f << 1e5 << 1e-6;
        // The expected 0.001 is below 1, where the tolerance counts as absolute, so 1e-9 asks for
        // one part in a million.
        QTest::newRow("sqrt 1e-6") << "sqrt" << 1e-6f << 0.0f << 1e-3 << 1e-9;
        QTest::newRow("sqrt float max") << "sqrt" << std::numeric_limits<float>::max() << 0.0f
                                        << std::sqrt(double(std::numeric_limits<float>::max())) << 1e-6;
        QTest::newRow("sin 1") << "sin" << 1.0f << 0.0f << std::sin(1.0) << 1e-6;
        QTest::newRow("sin -2") << "sin" << -2.0f << 0.0f << std::sin(-2.0) << 1e-6;
        QTest::newRow("cos 1") << "cos" << 1.0f << 0.0f << std::cos(1.0) << 1e-6;
        QTest::newRow("cos pi") << "cos" << Math::Pi << 0.0f << -1.0 << 1e-6;
        QTest::newRow("sec 0.5") << "sec" << 0.5f << 0.0f << 1.0 / std::cos(0.5) << 1e-6;
        QTest::newRow("atan 0.5") << "atan" << 0.5f << 0.0f << std::atan(0.5) << 1e-6;
        QTest::newRow("atan -0.9") << "atan" << -0.9f << 0.0f << std::atan(-0.9) << 1e-6;
        QTest::newRow("atan 1, slow edge") << "atan" << 1.0f << 0.0f << M_PI / 4 << 1e-5;
        QTest::newRow("acos 0.5") << "acos" << 0.5f << 0.0f << std::acos(0.5) << 1e-6;
        QTest::newRow("acos -0.6") << "acos" << -0.6f << 0.0f << std::acos(-0.6) << 1e-6;
        QTest::newRow("atan + pi/2") << "atanPlusHalfPi" << 0.5f << 0.0f << std::atan(0.5) + M_PI / 2 << 1e-6;
        QTest::newRow("powReal 1.5^0.5") << "powReal" << 1.5f << 0.5f << std::sqrt(1.5) << 1e-6;
        QTest::newRow("powReal 0.5^-1") << "powReal" << 0.5f << -1.0f << 2.0 << 1e-5;
        // A whole exponent ends the series exactly, even outside the domain.
        QTest::newRow("powReal 3^2") << "powReal" << 3.0f << 2.0f << 9.0 << 0.0;
    }

    void seriesValues()
    {
        QFETCH(QString, routine);
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        // For exp 80 the tolerance of 1e-6 is multiplied by about 5.5e34; for ln 0.5, whose size
        // is 0.69, it stays 1e-6.
        const float value = series(routine, x, y);
        // Relative for large values, absolute below 1.
        QVERIFY2(
            std::fabs(value - expected) <= tolerance * std::max(1.0, std::fabs(expected)),
            qPrintable(QString("%1 gave %2, expected %3").arg(routine).arg(value, 0, 'g', 9).arg(expected, 0, 'g', 9)));
    }

    // A term is added before its size ends the sum, so a first term already below the precision
    // still counts, and sin of a tiny x is x, not 0.
    void stopRule()
    {
        // The first term of sin is x itself.
        QVERIFY(Math::sin(1.0e-12f) == 1.0e-12f);
        {
            EpsilonGuard coarse(0.01f);
            QVERIFY(Math::sin(0.005f) == 0.005f);
            // 0.5, then -0.0417 (more than 0.01), then +0.00625: stops there.
            QVERIFY(std::fabs(Math::atan(0.5f) - (0.5 - 0.125 / 3 + 0.03125 / 5)) < 1e-6);
        }
        {
            // At precision 1 the square root ends at 1 for 9 and -9 alike. acos divides by such a
            // root, s, before calling atan, so acos(0.5) comes out as HalfPi - 0.5 / 1.
            EpsilonGuard wide(1.0f);
            QVERIFY(Math::sqrt(9.0f) == 1.0f);
            QVERIFY(Math::sqrt(-9.0f) == 1.0f);
            // s = 1 and atan stops at its first term.
            QVERIFY(Math::acos(0.5f) == Math::HalfPi - 0.5f);
        }
    }

    // None of these may hang; a hang shows as the test's time-out.
    void boundedCases_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("epsilon");

        const QStringList routines{"exp",  "ln",   "sqrt",           "sin",    "cos", "sec",
                                   "atan", "acos", "atanPlusHalfPi", "powReal"};
        const QList<QPair<const char*, float>> inputs{
            {"nan", kNaN},        {"inf", kInf},     {"-inf", -kInf},
            {"1e30", 1e30f},      {"-1e30", -1e30f}, {"float max", std::numeric_limits<float>::max()},
            {"denormal", 1e-45f}, {"0", 0.0f},       {"1.0000001", 1.0000001f},
            {"3", 3.0f},          {"-3", -3.0f}};
        // No magnitude is less than 0, -1 or NaN, so with these precisions a sum has to end by
        // some other limit. Ten routines, eleven inputs and four precisions make 440 rows.
        const QList<QPair<const char*, float>> epsilons{{"1e-10", 1e-10f}, {"0", 0.0f}, {"-1", -1.0f}, {"nan", kNaN}};
        for (const QString& routine : routines)
            for (const auto& input : inputs)
                for (const auto& epsilon : epsilons)
                    QTest::addRow("%s(%s) eps %s", qPrintable(routine), input.first, epsilon.first)
                        << routine << input.second << epsilon.second;
    }

    void boundedCases()
    {
        QFETCH(QString, routine);
        QFETCH(float, x);
        QFETCH(float, epsilon);
        EpsilonGuard guard(epsilon);
        // The 0.5 reaches powReal as its exponent; not being whole, it doesn't end the series
        // early. For inputs other than NaN, returning at all is what is tested.
        const float value = series(routine, x, 0.5f);
        if (std::isnan(x))
            QVERIFY(std::isnan(value));
    }

    void boundedResults()
    {
        QVERIFY(std::isnan(Math::sqrt(-4.0f)));
        QCOMPARE(Math::sqrt(kInf), kInf);
        QCOMPARE(Math::exp(kInf), kInf);
        QCOMPARE(Math::exp(100.0f), kInf);
        // atan just past 1 runs to the term bound and stays near pi/4.
        QVERIFY(std::fabs(Math::atan(1.0000001f) - float(M_PI / 4)) < 1e-5f);
        // A harmonic series: cut off by the bound, finite and negative.
        const float lnZero = Math::ln(0.0f);
        // The sum is -1 - 1/2 - 1/3 and so on. Getting past -10 takes more than 12000 terms, so a
        // term bound below that would fail here.
        QVERIFY(std::isfinite(lnZero) && lnZero < -10.0f);

        for (float epsilon : {0.0f, -1.0f, kNaN}) {
            EpsilonGuard guard(epsilon);
            // Without a usable precision the sums run until they stop changing.
            QVERIFY(std::fabs(Math::exp(1.0f) - std::exp(1.0f)) < 1e-6f);
            QVERIFY(std::fabs(Math::sin(3.0f) - std::sin(3.0f)) < 1e-6f);
            QVERIFY(std::fabs(Math::sqrt(2.0f) - std::sqrt(2.0f)) < 1e-6f);
            // The allowed error follows the size of the root: 1e13 is less than a millionth of
            // 1.8e19, and the root of the smallest denormal, in the next check, is about 3.7e-23.
            QVERIFY(std::fabs(Math::sqrt(3.4e38f) - std::sqrt(3.4e38f)) < 1e13f);
            QVERIFY(std::fabs(Math::sqrt(1e-45f) - std::sqrt(1e-45f)) < 1e-27f);
        }
        {
            EpsilonGuard exact(0.0f);
            QVERIFY(Math::sqrt(0.0f) == 0.0f);
        }
        // With the usual precision the iteration stops once steps are below it.
        QVERIFY(Math::sqrt(0.0f) >= 0.0f && Math::sqrt(0.0f) < 1e-9f);
    }

    void helpers()
    {
        QCOMPARE(Math::abs(-3.5f), 3.5f);
        QCOMPARE(Math::max(1.0f, 2.0f), 2.0f);
        QCOMPARE(Math::max(2.0f, 1.0f), 2.0f);
        QCOMPARE(Math::min(1.0f, 2.0f), 1.0f);
        QCOMPARE(Math::min(2.0f, 1.0f), 1.0f);
        // Equal arguments: both give the second one (told apart by zero's sign).
        QVERIFY(std::signbit(Math::max(0.0f, -0.0f)));
        QVERIFY(!std::signbit(Math::max(-0.0f, 0.0f)));
        QVERIFY(std::signbit(Math::min(0.0f, -0.0f)));
        QVERIFY(!std::signbit(Math::min(-0.0f, 0.0f)));
        QCOMPARE(Math::toRadians(180), Math::Pi);
        QCOMPARE(Math::toRadians(-90), -Math::HalfPi);
        QVERIFY(Math::toRadians(0) == 0.0f);
    }

    void trunc_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("expected");
        QTest::newRow("-2.7") << -2.7f << -2.0f;
        QTest::newRow("2.7") << 2.7f << 2.0f;
        QTest::newRow("-0.5") << -0.5f << 0.0f;
        // Values outside the int range stop at its ends. The largest int, 2147483647, has no exact
        // float and rounds to 2147483648, hence the expected value.
        QTest::newRow("3e9 saturates") << 3e9f << 2147483648.0f;
        QTest::newRow("-3e9 saturates") << -3e9f << -2147483648.0f;
        QTest::newRow("inf") << kInf << 2147483648.0f;
        QTest::newRow("nan") << kNaN << 0.0f;
    }

    void trunc()
    {
        QFETCH(float, x);
        QFETCH(float, expected);
        // Compared as doubles, where QCOMPARE allows about 1e-12 instead of 1e-5, so neighbouring
        // floats don't pass as equal.
        QCOMPARE(double(Math::trunc(x)), double(expected));
    }

    void power_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<int>("n");
        QTest::addColumn<float>("expected");
        const int big = std::numeric_limits<int>::max();
        QTest::newRow("2^10") << 2.0f << 10 << 1024.0f;
        QTest::newRow("2^0") << 2.0f << 0 << 1.0f;
        // A negative exponent multiplies nothing and leaves the starting 1; the result is not 1/8.
        QTest::newRow("2^-3") << 2.0f << -3 << 1.0f;
        QTest::newRow("-2^3") << -2.0f << 3 << -8.0f;
        QTest::newRow("0.5^3") << 0.5f << 3 << 0.125f;
        QTest::newRow("2^huge") << 2.0f << big << kInf;
        // big is 2147483647, an odd number, so the minus sign survives; big - 1 is even and loses
        // it. The magnitude overflows to infinity in both rows.
        QTest::newRow("-2^huge odd") << -2.0f << big << -kInf;
        QTest::newRow("-2^huge even") << -2.0f << big - 1 << kInf;
        QTest::newRow("-1^huge odd") << -1.0f << big << -1.0f;
        QTest::newRow("1^huge") << 1.0f << big << 1.0f;
        QTest::newRow("0.5^huge") << 0.5f << big << 0.0f;
    }

    void power()
    {
        QFETCH(float, x);
        QFETCH(int, n);
        QFETCH(float, expected);
        QCOMPARE(double(Math::power(x, n)), double(expected));
    }

    void factorials()
    {
        QCOMPARE(Math::factorial(0), 1);
        QCOMPARE(Math::factorial(1), 1);
        QCOMPARE(Math::factorial(5), 120);
        QCOMPARE(Math::factorial(12), 479001600);
        // 6227020800 - 4294967296 = 1932053504, which fits an int, so the wrapped result is
        // positive.
        QCOMPARE(Math::factorial(13), int(6227020800ULL % 4294967296ULL)); // wraps in 32 bits
        QCOMPARE(Math::factorial(-1), 0);
        // From 34! on, the product holds at least 32 factors of two, so its low 32 bits are 0.
        QCOMPARE(Math::factorial(std::numeric_limits<int>::max()), 0);

        QCOMPARE(Math::factorialF(0.0f), 1.0f);
        QCOMPARE(Math::factorialF(5.0f), 120.0f);
        // 34! is about 2.95e38, just under the largest float at 3.4e38; 35! is about 1.03e40 and
        // overflows.
        QVERIFY(std::isfinite(Math::factorialF(34.0f)));
        QCOMPARE(Math::factorialF(35.0f), kInf);
        QCOMPARE(Math::factorialF(1e9f), kInf);
        QCOMPARE(Math::factorialF(kInf), kInf);
        for (float outside : {-1.0f, 2.5f, -0.5f, kNaN})
            QVERIFY(std::isnan(Math::factorialF(outside)));
    }

    void integrate_data()
    {
        QTest::addColumn<float>("a");
        QTest::addColumn<float>("b");
        QTest::addColumn<int>("function"); // 0: 1, 1: x
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");

        // h = 1 exactly: x = 1 .. 49 stay below 50, so 49 rectangles.
        QTest::newRow("1 on [0, 50]") << 0.0f << 50.0f << 0 << 49.0 << 0.0;
        // Heights are taken at the left end of each strip: 0 + 1 + ... + 48 = 1176, and the strip
        // from 49 to 50 is left out. On [0, 1] the same rule gives 0.4704 with 49 rectangles and
        // 0.49 with 50, both within 0.0105 of 0.48.
        QTest::newRow("x on [0, 50]") << 0.0f << 50.0f << 1 << 1176.0 << 0.0;
        // 49 or 50 rectangles of 0.02, by where x lands against 1.
        QTest::newRow("x on [0, 1]") << 0.0f << 1.0f << 1 << 0.48 << 0.0105;
        // In this row and the next two no x lies below b, for NaN because comparing with it is
        // false, so nothing is added.
        QTest::newRow("b = a") << 2.0f << 2.0f << 0 << 0.0 << 0.0;
        QTest::newRow("b < a") << 3.0f << 1.0f << 0 << 0.0 << 0.0;
        QTest::newRow("nan bound") << 0.0f << kNaN << 0 << 0.0 << 0.0;
        // h is lost against x's precision: x never grows, the count ends it.
        QTest::newRow("step below precision") << 1e10f << 1e10f + 1024.0f << 0 << 1024.0 << 0.01;
    }

    // The step is a fiftieth of b - a. In the last row that is 20.48, but floats near 1e10 lie
    // 1024 apart, so x stays where it is and the limit of 50 rectangles ends the loop with 50 *
    // 20.48 = 1024.
    void integrate()
    {
        QFETCH(float, a);
        QFETCH(float, b);
        QFETCH(int, function);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        const auto f = function == 0 ? std::function<float(float)>([](float) { return 1.0f; })
                                     : std::function<float(float)>([](float x) { return x; });
        QVERIFY(std::fabs(Math::integrate(a, b, f) - expected) <= tolerance);
    }

    // Calling an empty std::function throws std::bad_function_call, so integrate has to notice it
    // before the first use.
    void integrateWithoutFunction() { QCOMPARE(Math::integrate(0.0f, 1.0f, std::function<float(float)>()), 0.0f); }
};

BC_TEST_CORE_MAIN(TestMathRoutines)
#include "tst_mathroutines.moc"
