/*
 * Tests the sample converters against values worked out by hand and against plain reference
 * formulas. One group turns floats into integers and packs these into bytes, another unpacks bytes
 * and scales them to float, and a third goes from bytes to float in one step. The bulk tests start
 * at an odd address, use counts that leave a tail and put guard values next to the output, so that
 * block-wise code is checked at its edges too. They compare with != because QCOMPARE allows floats
 * a small tolerance.
 */
#include "QZMultiMedia/_QuorvAudio/Common/SampleConversion.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace QZMultiMedia;

namespace {

using ToValues = int (*)(const float*, int*, int);

// The start value is not expected by any row, so a converter that writes nothing is noticed.
int one(ToValues convert, float x)
{
    int out = -12345;
    convert(&x, &out, 1);
    return out;
}

// Taking ints lets callers write 0xFF without a cast for each byte; the cast here keeps the low
// eight bits.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray result;
    for (int b : list)
        result.append(char(b));
    return result;
}

// The pointer is borrowed. With a temporary, as in raw(bytes({...})), it is valid only until the
// end of that full expression, so pass it straight to the call and do not store it.
const unsigned char* raw(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

class TestSampleConversion : public QObject
{
    Q_OBJECT
private slots:
    void floatToValues_data()
    {
        QTest::addColumn<int>("width"); // 8, 16, 24, 32; negative: unsigned
        QTest::addColumn<float>("x");
        QTest::addColumn<int>("expected");
        QTest::newRow("16: 1.0") << 16 << 1.0f << 32767;
        // -1.0 scales to -32768 and is then limited to -32767, so both directions have the same
        // range.
        QTest::newRow("16: -1.0 is symmetric") << 16 << -1.0f << -32767;
        // 0.99999 × 32768 = 32767.67, cut to 32767. A scale of 32767 would have given 32766.
        QTest::newRow("16: 0.99999 truncates") << 16 << 0.99999f << 32767;
        QTest::newRow("16: -0.5") << 16 << -0.5f << -16384;
        QTest::newRow("16: 2.0 clamps") << 16 << 2.0f << 32767;
        QTest::newRow("16: NaN is full scale") << 16 << std::numeric_limits<float>::quiet_NaN() << 32767;
        QTest::newRow("8: -1.0") << 8 << -1.0f << -127;
        QTest::newRow("24: 1.0") << 24 << 1.0f << 8388607;
        QTest::newRow("24: -1.0") << 24 << -1.0f << -8388607;
        QTest::newRow("32: 1.0") << 32 << 1.0f << 2147483647;
        // Unlike the narrower signed widths, 32 bits do reach the lowest value. It is written as a
        // difference because 2147483648 does not fit an int.
        QTest::newRow("32: -1.0") << 32 << -1.0f << int(-2147483647 - 1);
        QTest::newRow("32: 0.5") << 32 << 0.5f << 1073741824;
        QTest::newRow("u8: -1.0") << -8 << -1.0f << 0;
        QTest::newRow("u8: 0.0") << -8 << 0.0f << 128;
        // Unsigned values are (x + 1) × 128: 0.0 gives the middle, 128, and 1.0 gives 256, limited
        // to 255.
        QTest::newRow("u8: 1.0 clamps 256") << -8 << 1.0f << 255;
        QTest::newRow("u8: NaN is full scale") << -8 << std::numeric_limits<float>::quiet_NaN() << 255;
        QTest::newRow("u16: 1.0") << -16 << 1.0f << 65535;
        QTest::newRow("u24: -2.0") << -24 << -2.0f << 0;
        QTest::newRow("u24: 1.0") << -24 << 1.0f << 16777215;
    }

    void floatToValues()
    {
        QFETCH(int, width);
        QFETCH(float, x);
        QFETCH(int, expected);
        // A negative width chooses the unsigned converter, and a value not listed falls through to
        // unsigned 24-bit, so a new width needs its own branch.
        const ToValues convert = width == 8     ? floatToSigned8
                                 : width == 16  ? floatToSigned16
                                 : width == 24  ? floatToSigned24
                                 : width == 32  ? floatToSigned32
                                 : width == -8  ? floatToUnsigned8
                                 : width == -16 ? floatToUnsigned16
                                                : floatToUnsigned24;
        QCOMPARE(one(convert, x), expected);
        // The variants that write short and unsigned char do not fit the ToValues signature, so
        // they are called directly. They run for each row, but are compared only where the
        // expected value is meant for their width.
        short s = 0;
        floatToShort16(&x, &s, 1);
        if (width == 16)
            QCOMPARE(int(s), expected);
        unsigned char byte = 0;
        floatToByte8(&x, &byte, 1);
        if (width == -8)
            QCOMPARE(int(byte), expected);
    }

    void packing()
    {
        unsigned char out[8] = {};
        const int full24 = one(floatToSigned24, 1.0f), low24 = one(floatToSigned24, -1.0f);
        const int pair24[2] = {full24, low24};
        // The third argument counts bytes, not values: two 24-bit values are 6. The lowest byte
        // comes first, so 0x7FFFFF is stored as FF FF 7F and -8388607 as 01 00 80.
        packBytes24(pair24, out, 6);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 6), bytes({0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x80}));

        const int v16 = 0x1234;
        packBytes16(&v16, out, 2, true);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 2), bytes({0x34, 0x12}));
        packBytes16(&v16, out, 2, false);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 2), bytes({0x12, 0x34}));
        const int v32 = 0x11223344;
        packBytes32(&v32, out, 4, true);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 4), bytes({0x44, 0x33, 0x22, 0x11}));
        packBytes32(&v32, out, 4, false);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 4), bytes({0x11, 0x22, 0x33, 0x44}));
        // Only the low byte is kept, without limiting: 0x1FF and -1 both become 0xFF.
        const int v8[2] = {0x1FF, -1};
        packBytes8(v8, out, 2);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 2), bytes({0xFF, 0xFF}));
    }

    void unpackingAndToFloat()
    {
        int v = 0;
        float f = 0;
        unpackBytes16(raw(bytes({0xFF, 0xFF})), &v, 1, true);
        // Unpacking does not extend the sign. The following converter decides what the word means:
        // signed reads 65535 as -1, unsigned subtracts the middle and gets 32767.
        QCOMPARE(v, 65535);
        signed16ToFloat(&v, &f, 1);
        QCOMPARE(f, -1.0f / 32768);
        unsigned16ToFloat(&v, &f, 1);
        QCOMPARE(f, 32767.0f / 32768);

        unpackBytes24(raw(bytes({0x80, 0x00, 0x00})), &v, 1, false);
        // The single word 0x800000 tells the two readings apart: signed it is the lowest value,
        // -1.0, unsigned it is the middle, 0.0.
        QCOMPARE(v, 8388608);
        signed24ToFloat(&v, &f, 1);
        QCOMPARE(f, -1.0f);
        unsigned24ToFloat(&v, &f, 1);
        QCOMPARE(f, 0.0f);

        const int u8[3] = {0, 128, 255};
        float f8[3];
        unsigned8ToFloat(u8, f8, 3);
        QCOMPARE(f8[0], -1.0f);
        QCOMPARE(f8[1], 0.0f);
        QCOMPARE(f8[2], 127.0f / 128);

        // Unsigned 32-bit words travel in ints, so the upper half of the range arrives as negative
        // numbers.
        const int u32[3] = {0, int(0x80000000u), int(0xFFFFFFFFu)};
        float f32[3];
        unsigned32ToFloat(u32, f32, 3);
        QCOMPARE(f32[0], -1.0f);
        QCOMPARE(f32[1], 0.0f);
        QVERIFY(f32[2] < 1.0f && f32[2] > 0.9999f);
        // As a float, 0x7FFFFFFF rounds up to 2^31, and the plain quotient would be exactly 1.0.
        // The result has to stay below that.
        const int max32 = 0x7FFFFFFF;
        signed32ToFloat(&max32, &f, 1);
        QVERIFY(f < 1.0f);

        unpackBytes32(raw(bytes({0x44, 0x33, 0x22, 0x11})), &v, 1, true);
        QCOMPARE(v, 0x11223344);
        unpackBytes32(raw(bytes({0x11, 0x22, 0x33, 0x44})), &v, 1, false);
        QCOMPARE(v, 0x11223344);
    }

    // bytes24ToFloat: the byte order decides the most significant byte, and
    // nothing past count × 3 is read (the array ends right there).
    void straightToFloat()
    {
        std::vector<unsigned char> exact = {0x01, 0x02, 0x03};
        float f = 0;
        bytes24ToFloat(exact.data(), &f, 1, true);
        // A 24-bit number fits a float exactly, so the expected value itself has no rounding
        // error.
        QCOMPARE(f, float(0x030201) / 8388608);
        bytes24ToFloat(exact.data(), &f, 1, false);
        QCOMPARE(f, float(0x010203) / 8388608);

        const QByteArray pcm16 = bytes({0x00, 0x80, 0xFF, 0x7F});
        float two[2];
        bytes16ToFloat(raw(pcm16), two, 2, true);
        QCOMPARE(two[0], -1.0f);
        QCOMPARE(two[1], 32767.0f / 32768);
        bytes32ToFloat(raw(bytes({0x00, 0x00, 0x00, 0x40})), &f, 1, true);
        QCOMPARE(f, 0.5f);

        const float source[3] = {0.25f, -0.5f, 1.5f};
        float copy[3] = {};
        copyFloats(source, copy, 3, false);
        QCOMPARE(copy[2], 1.5f);
    }

    // The block converters give, word for word, what the plain formula
    // gives: every 16-bit word and 32-bit words across the range with the
    // extremes, in both byte orders, from an odd address and with a count
    // that leaves a tail after the vector lanes.
    void wordsToFloat_data()
    {
        // Here and in packedBytes the width is in bytes, whereas floatToValues gives it in bits.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("littleEndian");
        QTest::newRow("16-bit little-endian") << 2 << true;
        QTest::newRow("16-bit big-endian") << 2 << false;
        QTest::newRow("32-bit little-endian") << 4 << true;
        QTest::newRow("32-bit big-endian") << 4 << false;
    }

    void wordsToFloat()
    {
        QFETCH(int, width);
        QFETCH(bool, littleEndian);
        std::vector<quint32> words;
        if (width == 2) {
            for (quint32 w = 0; w < 65536; ++w)
                words.push_back(w);
        } else {
            // Floats just below 2^31 are 128 apart. 0x7FFFFF80 is the last of them, 0x7FFFFF7F
            // rounds up to it, and 0x7FFFFFC0 lies halfway to 2^31 and rounds there, so these
            // words surround the point where limiting begins.
            words = {0x00000000u, 0x00000001u, 0x7FFFFFFFu, 0x7FFFFFC0u, 0x7FFFFF80u, 0x7FFFFF7Fu,
                     0x80000000u, 0x80000001u, 0xFFFFFFFFu, 0x40000000u, 0xC0000000u};
            // A fixed start and wrapping unsigned arithmetic give the same words on each run, so a
            // failure can be repeated.
            quint32 noise = 1;
            while (words.size() < 100003) {
                noise = noise * 1664525u + 1013904223u;
                words.push_back(noise);
            }
        }
        const int count = int(words.size());
        std::vector<unsigned char> stored(size_t(count) * size_t(width) + 1);
        unsigned char* at = stored.data() + 1; // not aligned to a word
        for (int i = 0; i < count; ++i)
            for (int k = 0; k < width; ++k) {
                // Byte k of a little-endian word is shifted by 8 × k; big-endian counts from the
                // other end, so for 16 bits the shifts are 8, then 0.
                const int shift = 8 * (littleEndian ? k : width - 1 - k);
                at[size_t(i) * size_t(width) + size_t(k)] = static_cast<unsigned char>(words[size_t(i)] >> shift);
            }
        // The extra element is the guard. Converted words stay between -1 and 1, so 7.0 cannot
        // come from one.
        std::vector<float> floats(size_t(count) + 1, 7.0f);
        if (width == 2)
            bytes16ToFloat(at, floats.data(), count, littleEndian);
        else
            bytes32ToFloat(at, floats.data(), count, littleEndian);
        QCOMPARE(floats[size_t(count)], 7.0f); // nothing written past the count
        const float belowOne = std::nextafter(1.0f, 0.0f);
        for (int i = 0; i < count; ++i) {
            const quint32 w = words[size_t(i)];
            // The casts restore the sign: 0xFFFF becomes -1. For 32 bits the minimum is needed
            // because the top words round to 2^31 and would give 1.0.
            const float expected = width == 2 ? float(qint16(quint16(w))) / 32768.0f
                                              : std::min(float(qint32(w)) / 2147483648.0f, belowOne);
            if (floats[size_t(i)] != expected)
                QFAIL(qPrintable(QString("word %1: %2 instead of %3")
                                     .arg(w, 0, 16)
                                     .arg(double(floats[size_t(i)]), 0, 'g', 10)
                                     .arg(double(expected), 0, 'g', 10)));
        }
    }

    // The block packers store, byte for byte, what the plain shifts give:
    // every width and byte order, the extremes and a run of noise, a count
    // that leaves a tail after the whole words, nothing written past the
    // length.
    void packedBytes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("littleEndian");
        QTest::newRow("16-bit little-endian") << 2 << true;
        QTest::newRow("16-bit big-endian") << 2 << false;
        // There is no big-endian row for 24 bits, as packBytes24 takes no byte order.
        QTest::newRow("24-bit little-endian") << 3 << true;
        QTest::newRow("32-bit little-endian") << 4 << true;
        QTest::newRow("32-bit big-endian") << 4 << false;
    }

    void packedBytes()
    {
        QFETCH(int, width);
        QFETCH(bool, littleEndian);
        std::vector<int> values = {0, 1, -1, 0x7FFFFFFF, int(0x80000000u), 0x123456, -0x123456, 0x7FFF, -0x8000};
        quint32 noise = 7;
        while (values.size() < 1003) {
            noise = noise * 1664525u + 1013904223u;
            values.push_back(int(noise));
        }
        const int count = int(values.size());
        // One guard byte on each side of the output: the first also shifts the start to an odd
        // address, the last stands directly behind the packed bytes.
        std::vector<unsigned char> packed(size_t(count) * size_t(width) + 2, 0xAB);
        unsigned char* at = packed.data() + 1; // not aligned to a word
        const int length = count * width;
        if (width == 2)
            packBytes16(values.data(), at, length, littleEndian);
        else if (width == 3)
            packBytes24(values.data(), at, length);
        else
            packBytes32(values.data(), at, length, littleEndian);
        QCOMPARE(packed.front(), (unsigned char)0xAB);
        QCOMPARE(packed.back(), (unsigned char)0xAB);
        for (int i = 0; i < count; ++i)
            for (int k = 0; k < width; ++k) {
                const int shift = 8 * (littleEndian ? k : width - 1 - k);
                // The shift is done on the unsigned value, so negative numbers give their two's
                // complement bytes: -1 is FF in each place.
                const auto expected = static_cast<unsigned char>(unsigned(values[size_t(i)]) >> shift);
                if (at[size_t(i) * size_t(width) + size_t(k)] != expected)
                    QFAIL(qPrintable(QString("value %1, byte %2").arg(values[size_t(i)], 0, 16).arg(k)));
            }
    }

    // floatToSigned32 gives what scaling by 2^31 in double, clamping and
    // truncating gives, at the edges and over a spread of float patterns.
    void floatToSigned32MatchesDouble()
    {
        std::vector<float> floats = {0.0f,
                                     -0.0f,
                                     1.0f,
                                     -1.0f,
                                     std::nextafter(1.0f, 0.0f),
                                     std::nextafter(-1.0f, 0.0f),
                                     std::nextafter(1.0f, 2.0f),
                                     std::nextafter(-1.0f, -2.0f),
                                     1e30f,
                                     -1e30f,
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::denorm_min()};
        // Walks through about a million bit patterns of both signs, NaNs among them. The counter
        // cannot wrap: the last multiple of 0x1003 below 2^32 is 0xFFFFF700, which is past the
        // bound. Check this again when changing step or bound.
        for (quint32 bits = 0; bits < 0xFFFFF000u; bits += 0x1003u) {
            float x;
            // Copying the bytes is the defined way to read an integer's bits as a float.
            std::memcpy(&x, &bits, 4);
            floats.push_back(x);
        }
        std::vector<int> out(floats.size());
        floatToSigned32(floats.data(), out.data(), int(floats.size()));
        for (size_t i = 0; i < floats.size(); ++i) {
            // A double holds this product exactly, so the reference rounds nowhere before the
            // final cut.
            double y = double(floats[i]) * 2147483648.0;
            // The order of the two limits matters. A NaN fails the comparison and takes the upper
            // value here; with the lower limit first it would end at the bottom.
            y = y < 2147483647.0 ? y : 2147483647.0;
            y = y > -2147483648.0 ? y : -2147483648.0;
            if (out[i] != int(y))
                QFAIL(qPrintable(QString("%1 gave %2, not %3").arg(double(floats[i])).arg(out[i]).arg(int(y))));
        }
    }

    // Every 16- and 24-bit word survives word → float → word.
    void roundTrips()
    {
        std::vector<int> words(65536), back(65536);
        std::vector<float> floats(65536);
        for (int i = 0; i < 65536; ++i)
            words[size_t(i)] = i - 32768;
        signed16ToFloat(words.data(), floats.data(), 65536);
        floatToSigned16(floats.data(), back.data(), 65536);
        for (int i = 1; i < 65536; ++i) // -32768 clamps to -32767 by design
            QCOMPARE(back[size_t(i)], words[size_t(i)]);

        // Starts at -8388607 because the lowest word is limited like -32768 above. The range has
        // 16777215 words, one short of 256 full blocks, so in the last block the final slot still
        // holds an old word; it is converted but not compared.
        for (int base = -8388608 + 1; base < 8388608; base += 65536) {
            for (int i = 0; i < 65536 && base + i < 8388608; ++i)
                words[size_t(i)] = base + i;
            signed24ToFloat(words.data(), floats.data(), 65536);
            floatToSigned24(floats.data(), back.data(), 65536);
            for (int i = 0; i < 65536 && base + i < 8388608; ++i)
                if (back[size_t(i)] != words[size_t(i)])
                    QFAIL(qPrintable(QString("24-bit %1 came back as %2").arg(words[size_t(i)]).arg(back[size_t(i)])));
        }
    }

    void extendedNumbers_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<double>("expected");
        // The first two bytes hold the sign and an exponent with bias 16383, the rest the mantissa
        // with its leading one written out. 0x400E means 2^15, and 0xBB80 is 48000 with 15 places
        // after the leading one, giving 48000.
        QTest::newRow("48000") << bytes({0x40, 0x0E, 0xBB, 0x80, 0, 0, 0, 0, 0, 0}) << 48000.0;
        QTest::newRow("44100") << bytes({0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}) << 44100.0;
        // The exponent is one lower than for 44100, so 0xAC45 = 44101 counts halves: 22050.5.
        QTest::newRow("22050.5") << bytes({0x40, 0x0D, 0xAC, 0x45, 0, 0, 0, 0, 0, 0}) << 22050.5;
        QTest::newRow("-1") << bytes({0xBF, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}) << -1.0;
        // The mantissa is not zero, which the format otherwise uses for NaN, but infinity is
        // expected here.
        QTest::newRow("infinity") << bytes({0x7F, 0xFF, 0x12, 0x34, 0, 0, 0, 0, 0, 1})
                                  << std::numeric_limits<double>::infinity();
    }

    void extendedNumbers()
    {
        QFETCH(QByteArray, data);
        QFETCH(double, expected);
        QCOMPARE(extendedToDouble(raw(data)), expected);
    }

    void negativeZero()
    {
        const double zero = extendedToDouble(raw(bytes({0x80, 0x00, 0, 0, 0, 0, 0, 0, 0, 0})));
        QCOMPARE(zero, 0.0);
        // -0.0 equals 0.0 in a comparison, so only the sign bit shows that the sign survived.
        QVERIFY(std::signbit(zero));
    }
};

BC_TEST_CORE_MAIN(TestSampleConversion)
#include "tst_sampleconversion.moc"
