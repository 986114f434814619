/*
 * Compares the fast transforms of Math and ZFft with slow, independent sums. A seeded random
 * Signal is copied, since the transforms work in place; one copy goes forward and another inverse,
 * compareWithDirect holds both against directDft, and then the forward copy is turned back into
 * the input. Sizes too large for that are checked at a few bins, with a pure tone and by the round
 * trip. Forward divides by n and inverse does not, so one after the other restores the input.
 * Further cases cover refused sizes and use from several threads.
 */
#include "ZTools/math/Math.h"
#include "ZTools/math/ZFft.h"

#include "TestEnvironment.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using ZTools::Math;
using ZTools::ZFft;

namespace {

// Real and imaginary parts lie in two arrays of equal length, because the transforms take them as
// separate float pointers.
struct Signal
{
    std::vector<float> re, im;
};

// The same n and seed give the same values, so a test can rebuild an input instead of keeping it,
// as threadsShareTheTwiddles does.
Signal randomSignal(int n, quint32 seed)
{
    QRandomGenerator random(seed);
    Signal s{std::vector<float>(size_t(n)), std::vector<float>(size_t(n))};
    for (int i = 0; i < n; ++i) {
        s.re[size_t(i)] = float(random.generateDouble() * 2.0 - 1.0);
        s.im[size_t(i)] = float(random.generateDouble() * 2.0 - 1.0);
    }
    return s;
}

// The length comes from a, so b must be at least as long. Subtracting in double adds no float
// rounding to the error being measured.
double maxDifference(const Signal& a, const Signal& b)
{
    double worst = 0.0;
    for (size_t i = 0; i < a.re.size(); ++i)
        worst = std::max({worst, std::fabs(double(a.re[i]) - b.re[i]), std::fabs(double(a.im[i]) - b.im[i])});
    return worst;
}

// Direct O(n^2) transform in double: sign -1 forward (scaled by 1/n), +1 inverse.
Signal directDft(const Signal& x, int sign)
{
    const size_t n = x.re.size();
    // One turn is tabulated in n steps, as k * t and k * t modulo n stand for the same angle: for
    // n = 4, k = 3, t = 3 the index is 9 % 4 = 1. The direction lies in the sign of the sines
    // alone.
    std::vector<double> cosines(n), sines(n);
    for (size_t j = 0; j < n; ++j) {
        cosines[j] = std::cos(2.0 * M_PI * double(j) / double(n));
        sines[j] = sign * std::sin(2.0 * M_PI * double(j) / double(n));
    }
    Signal out{std::vector<float>(n), std::vector<float>(n)};
    for (size_t k = 0; k < n; ++k) {
        double sr = 0.0, si = 0.0;
        for (size_t t = 0; t < n; ++t) {
            const size_t j = (k * t) % n;
            sr += x.re[t] * cosines[j] - x.im[t] * sines[j];
            si += x.re[t] * sines[j] + x.im[t] * cosines[j];
        }
        if (sign < 0) {
            sr /= double(n);
            si /= double(n);
        }
        out.re[k] = float(sr);
        out.im[k] = float(si);
    }
    return out;
}

// Bins of the scaled forward transform are averages of values in [-1, 1];
// the unscaled inverse sums n of them.
void compareWithDirect(const Signal& input, const Signal& forward, const Signal& inverse)
{
    const double n = double(input.re.size());
    // The limit grows with log2 of n, from 2e-6 for n = 1 to 2.6e-5 for n = 4096.
    const double rounding = 2e-6 * std::log2(2.0 * n);
    const double forwardError = maxDifference(forward, directDft(input, -1));
    QVERIFY2(forwardError < rounding, qPrintable(QString::number(forwardError)));
    const double inverseError = maxDifference(inverse, directDft(input, +1));
    QVERIFY2(inverseError < rounding * n, qPrintable(QString::number(inverseError)));
}

} // namespace

class TestFourierTransform : public QObject
{
    Q_OBJECT
private slots:
    void impulseOfFour()
    {
        float re[4] = {1, 0, 0, 0};
        float im[4] = {0, 0, 0, 0};
        Math::fft(4, re, im);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(re[i], 0.25f);
            QVERIFY(std::fabs(im[i]) < 1e-7f);
        }
        Math::ifft(4, re, im);
        QCOMPARE(re[0], 1.0f);
        for (int i = 1; i < 4; ++i)
            QVERIFY(std::fabs(re[i]) < 1e-7f && std::fabs(im[i]) < 1e-7f);
    }

    // Shared by the Math and ZFft tests, whose own _data slots forward here because Qt Test pairs
    // data with a test by name. Orders up to 12 keep n at 4096 or less, which the n * n steps of
    // directDft can still manage.
    void sizes_data()
    {
        QTest::addColumn<int>("order");
        // Odd and even orders: the passes differ in their last one, and in
        // the first two below 2^4 and 2^6.
        for (int m : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12})
            QTest::addRow("n = %d", 1 << m) << m;
    }

    void mathMatchesDirectTransform_data() { sizes_data(); }
    void mathMatchesDirectTransform()
    {
        QFETCH(int, order);
        const int n = 1 << order;
        const Signal input = randomSignal(n, quint32(order) + 1);

        Signal forward = input;
        Math::fft(n, forward.re.data(), forward.im.data());
        // Starts from the input again, not from the forward result, so errors in the two
        // directions can't cancel.
        Signal inverse = input;
        Math::ifft(n, inverse.re.data(), inverse.im.data());
        compareWithDirect(input, forward, inverse);
        // A failed check in compareWithDirect returns from that helper alone, so the test has to
        // ask and stop by itself.
        if (QTest::currentTestFailed())
            return;

        Math::ifft(n, forward.re.data(), forward.im.data());
        QVERIFY(maxDifference(forward, input) < 1e-5 * std::log2(2.0 * n));
    }

    void mathLeavesOtherSizesAlone_data()
    {
        QTest::addColumn<int>("n");
        for (int n : {0, -4, 3, 6, 12})
            QTest::addRow("n = %d", n) << n;
    }

    void mathLeavesOtherSizesAlone()
    {
        QFETCH(int, n);
        // The sizes in the rows are not positive powers of two, and both calls must leave the
        // buffers as they were.
        const Signal input = randomSignal(16, 7);
        Signal data = input;
        Math::fft(n, data.re.data(), data.im.data());
        Math::ifft(n, data.re.data(), data.im.data());
        QCOMPARE(data.re, input.re);
        QCOMPARE(data.im, input.im);
        Math::fft(4, nullptr, nullptr);
    }

    void bitReversalTable()
    {
        const auto fft = std::make_unique<ZFft>(3);
        QCOMPARE(fft->size(), 8);
        // Index i with its three bits in reverse: 1 = 001 becomes 100 = 4, and 3 = 011 becomes 110
        // = 6.
        const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(fft->reversed(i), expected[i]);
        QCOMPARE(fft->reversed(8), -1);
        QCOMPARE(fft->reversed(-1), -1);

        const auto largest = std::make_unique<ZFft>(15);
        QCOMPARE(largest->size(), 32768);
        // With 15 bits, 1 moves to the top bit, 2^14 = 16384, while 32767 is all ones and maps to
        // itself.
        QCOMPARE(largest->reversed(1), 16384);
        QCOMPARE(largest->reversed(32767), 32767);
    }

    void zfftOutsideOrdersIsEmpty()
    {
        // The accepted orders are 0 to 15. -1 and 16 lie just outside, and 40 is more than the
        // bits of a 32-bit int, where 1 << m would be undefined. Such an object has size 0 and its
        // transform does nothing.
        for (int m : {-1, 16, 40}) {
            const auto fft = std::make_unique<ZFft>(m);
            QCOMPARE(fft->size(), 0);
            const Signal input = randomSignal(8, 3);
            Signal data = input;
            fft->transform(data.re.data(), data.im.data(), false);
            QCOMPARE(data.re, input.re);
            QCOMPARE(data.im, input.im);
        }
    }

    void zfftMatchesDirectTransform_data() { sizes_data(); }
    void zfftMatchesDirectTransform()
    {
        QFETCH(int, order);
        const int n = 1 << order;
        const Signal input = randomSignal(n, quint32(order) + 100);
        const auto fft = std::make_unique<ZFft>(order);

        Signal forward = input;
        fft->transform(forward.re.data(), forward.im.data(), false);
        Signal inverse = input;
        fft->transform(inverse.re.data(), inverse.im.data(), true);
        compareWithDirect(input, forward, inverse);
        if (QTest::currentTestFailed())
            return;

        fft->transform(forward.re.data(), forward.im.data(), true);
        QVERIFY(maxDifference(forward, input) < 1e-5 * std::log2(2.0 * n));
    }

    // Too big for the direct transform in full: spot bins and the round trip,
    // over the sizes where the stages run block by block through memory.
    void largeTransforms_data()
    {
        QTest::addColumn<bool>("zfft");
        QTest::addColumn<int>("order");
        QTest::addColumn<double>("roundTripLimit");
        // Twiddles made one by one in double, not turned by a recurrence,
        // keep the round trip within a few float roundings.
        QTest::newRow("Math::fft, n = 65536") << false << 16 << 1e-5;
        QTest::newRow("ZFft, n = 32768") << true << 15 << 1e-5;
        // Above 2^20 points the twiddles are kept for one size at a time.
        QTest::newRow("Math::fft, n = 2^21") << false << 21 << 2e-5;
    }
    void largeTransforms()
    {
        QFETCH(bool, zfft);
        QFETCH(int, order);
        QFETCH(double, roundTripLimit);
        const int n = 1 << order;
        const Signal input = randomSignal(n, quint32(order) + 200);
        // The Math rows don't use this object, so order -1 builds it empty.
        const ZFft fft(zfft ? order : -1);
        auto transform = [&](Signal& s, bool inverse) {
            if (zfft)
                fft.transform(s.re.data(), s.im.data(), inverse);
            else if (inverse)
                Math::ifft(n, s.re.data(), s.im.data());
            else
                Math::fft(n, s.re.data(), s.im.data());
        };
        Signal forward = input;
        transform(forward, false);
        const double rounding = 2e-6 * std::log2(2.0 * n);
        // Every bin takes a pass over n points, so the 2^21 row gets four bins and the others
        // eight.
        const QList<int> bins
            = order > 16 ? QList<int>{1, 255, n / 4 + 3, n - 1} : QList<int>{0, 1, 2, 7, 255, n / 4 + 3, n / 2, n - 1};
        for (int k : bins) {
            double sr = 0.0, si = 0.0;
            for (int t = 0; t < n; ++t) {
                // The product needs 64 bits: for n = 2^21 it comes near 2^42. Taking it modulo n
                // first keeps the angle within one turn, so no accuracy is lost to a huge
                // argument.
                const double angle = -2.0 * M_PI * double((qint64(k) * t) % n) / double(n);
                sr += input.re[size_t(t)] * std::cos(angle) - input.im[size_t(t)] * std::sin(angle);
                si += input.re[size_t(t)] * std::sin(angle) + input.im[size_t(t)] * std::cos(angle);
            }
            QVERIFY2(std::fabs(forward.re[size_t(k)] - sr / n) < rounding, qPrintable(QString::number(k)));
            QVERIFY2(std::fabs(forward.im[size_t(k)] - si / n) < rounding, qPrintable(QString::number(k)));
        }
        transform(forward, true);
        const double roundTrip = maxDifference(forward, input);
        QVERIFY2(roundTrip < roundTripLimit, qPrintable(QString::number(roundTrip)));
    }

    // Large sizes in turn give up and remake each other's twiddles: the
    // largest size transforms a tone into its one bin, and a size done
    // before, done again, gives the same bits.
    void largeSizesInTurn()
    {
        const int small = 1 << 21, large = 1 << 22, bin = 12345;
        const Signal input = randomSignal(small, 77);
        Signal first = input;
        Math::fft(small, first.re.data(), first.im.data());

        Signal tone{std::vector<float>(size_t(large)), std::vector<float>(size_t(large))};
        // The tone turns bin times in large samples. The forward transform turns it back at k =
        // bin, leaving the mean of ones, which is 1; at other bins the sum cancels, so what leak
        // finds there is rounding.
        for (int t = 0; t < large; ++t) {
            const double angle = 2.0 * M_PI * double(qint64(bin) * t % large) / large;
            tone.re[size_t(t)] = float(std::cos(angle));
            tone.im[size_t(t)] = float(std::sin(angle));
        }
        Math::fft(large, tone.re.data(), tone.im.data());
        double leak = 0.0;
        for (int k = 0; k < large; ++k)
            if (k != bin)
                leak = std::max({leak, std::fabs(double(tone.re[size_t(k)])), std::fabs(double(tone.im[size_t(k)]))});
        QVERIFY2(std::fabs(tone.re[size_t(bin)] - 1.0f) < 1e-5f && std::fabs(tone.im[size_t(bin)]) < 1e-5f,
                 qPrintable(QString("%1 %2").arg(double(tone.re[size_t(bin)])).arg(double(tone.im[size_t(bin)]))));
        QVERIFY2(leak < 1e-5, qPrintable(QString::number(leak)));

        Signal again = input;
        Math::fft(small, again.re.data(), again.im.data());
        QCOMPARE(again.re, first.re);
        QCOMPARE(again.im, first.im);
    }

    // The twiddles of a size are made by whichever thread first asks for
    // them; every thread must get the same transform.
    void threadsShareTheTwiddles()
    {
        // Repeated orders make several threads ask for the same size at about the same time, mixed
        // with requests for other sizes.
        const QList<int> orders = {13, 14, 8, 13, 14, 8, 13, 14};
        QVector<Signal> results(orders.size());
        std::vector<std::thread> threads;
        // t is captured by value because the loop goes on changing it. Each thread writes its own
        // element, and results has its full length before the first thread starts, so no element
        // moves. The threads must be joined before results is read.
        for (int t = 0; t < orders.size(); ++t)
            threads.emplace_back([&, t] {
                results[t] = randomSignal(1 << orders[t], 42);
                ZFft(orders[t]).transform(results[t].re.data(), results[t].im.data(), false);
            });
        for (std::thread& thread : threads)
            thread.join();
        for (int t = 0; t < orders.size(); ++t) {
            Signal alone = randomSignal(1 << orders[t], 42);
            ZFft(orders[t]).transform(alone.re.data(), alone.im.data(), false);
            QCOMPARE(results[t].re, alone.re);
            QCOMPARE(results[t].im, alone.im);
        }
    }

    void zfftConstantSignal()
    {
        // Bin 0 is the mean, 0.75; in the other bins the 32 equal values cancel round the circle.
        const auto fft = std::make_unique<ZFft>(5);
        std::vector<float> re(32, 0.75f), im(32, 0.0f);
        fft->transform(re.data(), im.data(), false);
        QCOMPARE(re[0], 0.75f);
        for (int k = 1; k < 32; ++k)
            QVERIFY(std::fabs(re[size_t(k)]) < 1e-6f && std::fabs(im[size_t(k)]) < 1e-6f);
        QVERIFY(std::fabs(im[0]) < 1e-6f);
    }
};

BC_TEST_CORE_MAIN(TestFourierTransform)
#include "tst_fouriertransform.moc"
