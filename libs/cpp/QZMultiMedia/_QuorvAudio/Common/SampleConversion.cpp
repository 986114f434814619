/*
 * Converts audio samples between float and integer words, and between integers and packed bytes.
 * Writing takes two steps: a float-to-integer function fills an int array, then a packing function
 * stores the low bytes of each value. Reading unpacks into an int array and converts that to
 * float, or goes from signed bytes to float in one pass. The unpackers do not extend the sign, so
 * the signed converters do it themselves. The functions share no state.
 */
#include "QZMultiMedia/_QuorvAudio/Common/SampleConversion.h"

#include <QtEndian>
#include <QtGlobal>

#include <cmath>
#include <cstring>
#include <limits>

namespace QZMultiMedia {

namespace {

// Float has no room for 32 significant bits: the largest 32-bit words would
// round up to +1.0, so results are held just under it.
constexpr float kBelowOne = 0x1.fffffep-1f;

// NaN fails the comparison and so also comes back as kBelowOne.
float belowOne(float x)
{
    return x < kBelowOne ? x : kBelowOne;
}

// x × scale + offset clamped to [low, high], truncated toward zero. The
// comparisons are written so that NaN ends up at `high` instead of in an
// undefined conversion.
template<typename Out>
void scaleClamp(const float* in, Out* out, int count, float scale, float offset, float low, float high)
{
    for (int i = 0; i < count; ++i) {
        // The offset is added before scaling, so it counts in units of full scale: with offset 1
        // and scale 128, 0.0 gives 128 and 1.0 gives 256, which the upper clamp turns into 255.
        float y = (in[i] + offset) * scale;
        y = y < high ? y : high;
        y = y > low ? y : low;
        out[i] = Out(y);
    }
}

// Shifting the low bits to the top of the word and back down copies their sign bit through the
// upper bits, so zero-extended and sign-extended input give the same result. With 8 bits, 255
// becomes 0xFF000000, then -1, then -1/128.
template<int Bits>
int signedToFloat(const int* values, float* out, int count)
{
    constexpr int shift = 32 - Bits;
    constexpr float scale = 1.0f / float(1u << (Bits - 1));
    for (int i = 0; i < count; ++i)
        out[i] = float(int(unsigned(values[i]) << shift) >> shift) * scale;
    return 0;
}

template<int Bits>
int unsignedToFloat(const int* values, float* out, int count)
{
    // 32 bits need their own case because shifting a 32-bit 1 by 32 is undefined.
    constexpr unsigned mask = Bits == 32 ? 0xFFFFFFFFu : (1u << Bits) - 1;
    constexpr double half = double(1ull << (Bits - 1));
    for (int i = 0; i < count; ++i) {
        // Words of 8 and 16 bits fit int and float exactly. Wider ones are centred in double,
        // since half of the 32-bit range does not fit an int; 0xFFFFFFFF then comes to just under
        // 1, which float would round to 1.0 without belowOne.
        if (Bits < 24)
            out[i] = float(int(unsigned(values[i]) & mask) - int(half)) * float(1.0 / half);
        else
            out[i] = belowOne(float((double(unsigned(values[i]) & mask) - half) / half));
    }
    return 0;
}

} // namespace

int floatToSigned8(const float* in, int* out, int count)
{
    // 1.0 scales to 128 and is held at 127, -1.0 at -127; 0.5 gives 64.
    scaleClamp(in, out, count, 128.0f, 0.0f, -127.0f, 127.0f);
    return 0;
}

int floatToSigned16(const float* in, int* out, int count)
{
    scaleClamp(in, out, count, 32768.0f, 0.0f, -32767.0f, 32767.0f);
    return 0;
}

int floatToSigned24(const float* in, int* out, int count)
{
    // The limits stay below 2^24, so float holds them exactly.
    scaleClamp(in, out, count, 8388608.0f, 0.0f, -8388607.0f, 8388607.0f);
    return 0;
}

int floatToSigned32(const float* in, int* out, int count)
{
    // In float, four to a vector: scaling by 2^31 is exact, so truncating
    // gives what double would. NaN and 2^31 and above go to the top.
    for (int i = 0; i < count; ++i) {
        const float y = in[i] * 2147483648.0f;
        // Both bounds are tested before the cast because converting a float outside the range of
        // int is undefined. -1.0 scales to exactly -2^31 and gets that value from min().
        out[i] = y < 2147483648.0f ? (y > -2147483648.0f ? int(y) : std::numeric_limits<int>::min())
                                   : std::numeric_limits<int>::max();
    }
    return 0;
}

int floatToUnsigned8(const float* in, int* out, int count)
{
    scaleClamp(in, out, count, 128.0f, 1.0f, 0.0f, 255.0f);
    return 0;
}

int floatToUnsigned16(const float* in, int* out, int count)
{
    // Silence lands on the midpoint 32768, -1.0 on 0, and 1.0 reaches 65536 and is held at 65535.
    scaleClamp(in, out, count, 32768.0f, 1.0f, 0.0f, 65535.0f);
    return 0;
}

int floatToUnsigned24(const float* in, int* out, int count)
{
    for (int i = 0; i < count; ++i) {
        // In float, 1 + x would be rounded to steps of 2^-23 before the truncation: a sample of
        // 0.75 × 2^-23 gives 8388608 here but would give 8388609.
        double y = (double(in[i]) + 1.0) * 8388608.0;
        y = y < 16777215.0 ? y : 16777215.0;
        y = y > 0.0 ? y : 0.0;
        out[i] = int(y);
    }
    return 0;
}

int floatToShort16(const float* in, short* out, int count)
{
    // Same values as floatToSigned16; the clamp guarantees that they fit a short.
    scaleClamp(in, out, count, 32768.0f, 0.0f, -32767.0f, 32767.0f);
    return 0;
}

int floatToByte8(const float* in, unsigned char* out, int count)
{
    scaleClamp(in, out, count, 128.0f, 1.0f, 0.0f, 255.0f);
    return 0;
}

int packBytes8(const int* values, unsigned char* bytes, int count)
{
    // The cast keeps the low 8 bits, so signed and unsigned values can share this function: -1 is
    // stored as 0xFF.
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(values[i]);
    return 0;
}

int packBytes16(const int* values, unsigned char* bytes, int length, bool littleEndian)
{
    // An incomplete word at the end is left unwritten: a length of 7 stores three values in 6
    // bytes.
    const int count = length / 2;
    if (littleEndian) {
        for (int i = 0; i < count; ++i) {
            bytes[2 * i] = static_cast<unsigned char>(values[i]);
            bytes[2 * i + 1] = static_cast<unsigned char>(values[i] >> 8);
        }
    } else {
        for (int i = 0; i < count; ++i) {
            bytes[2 * i] = static_cast<unsigned char>(values[i] >> 8);
            bytes[2 * i + 1] = static_cast<unsigned char>(values[i]);
        }
    }
    return 0;
}

int packBytes24(const int* values, unsigned char* bytes, int length)
{
    const int count = length / 3;
    int i = 0;
    // Four values fill three whole words: word stores instead of byte stores.
    for (; i + 4 <= count; i += 4) {
        const quint32 a = quint32(values[i]), b = quint32(values[i + 1]);
        const quint32 c = quint32(values[i + 2]), d = quint32(values[i + 3]);
        unsigned char* out = bytes + 3 * size_t(i);
        // For the values 0x030201, 0x060504, 0x090807 and 0x0C0B0A the three words are 0x04030201,
        // 0x08070605 and 0x0C0B0A09, which puts the bytes 01 to 0C in memory in order, on hosts of
        // either byte order.
        qToLittleEndian<quint32>((a & 0xFFFFFFu) | b << 24, out);
        qToLittleEndian<quint32>((b >> 8 & 0xFFFFu) | c << 16, out + 4);
        qToLittleEndian<quint32>((c >> 16 & 0xFFu) | d << 8, out + 8);
    }
    // The last one to three values go byte by byte, as a whole word would reach past the final
    // 3-byte sample.
    for (; i < count; ++i) {
        bytes[3 * i] = static_cast<unsigned char>(values[i]);
        bytes[3 * i + 1] = static_cast<unsigned char>(values[i] >> 8);
        bytes[3 * i + 2] = static_cast<unsigned char>(values[i] >> 16);
    }
    return 0;
}

int packBytes32(const int* values, unsigned char* bytes, int length, bool littleEndian)
{
    // The byte order chosen once per block, each word stored whole.
    const int count = length / 4;
    if (littleEndian) {
        for (int i = 0; i < count; ++i)
            qToLittleEndian<quint32>(quint32(values[i]), bytes + 4 * size_t(i));
    } else {
        for (int i = 0; i < count; ++i)
            qToBigEndian<quint32>(quint32(values[i]), bytes + 4 * size_t(i));
    }
    return 0;
}

int unpackBytes8(const unsigned char* bytes, int* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = bytes[i];
    return 0;
}

int unpackBytes16(const unsigned char* bytes, int* values, int count, bool littleEndian)
{
    // lo is the offset of the low byte and 1 - lo that of the high one: big-endian bytes 12 34
    // give 0x1234.
    const int lo = littleEndian ? 0 : 1;
    for (int i = 0; i < count; ++i)
        values[i] = bytes[2 * i + lo] | (bytes[2 * i + 1 - lo] << 8);
    return 0;
}

int unpackBytes24(const unsigned char* bytes, int* values, int count, bool littleEndian)
{
    // Only the outer bytes trade places between the two orders; the middle one stays at offset 1.
    const int lo = littleEndian ? 0 : 2;
    for (int i = 0; i < count; ++i)
        values[i] = bytes[3 * i + lo] | (bytes[3 * i + 1] << 8) | (bytes[3 * i + 2 - lo] << 16);
    return 0;
}

int unpackBytes32(const unsigned char* bytes, int* values, int count, bool littleEndian)
{
    for (int i = 0; i < count; ++i) {
        const unsigned char* b = bytes + 4 * size_t(i);
        // The bytes are widened to unsigned first, since a top byte of 0x80 or more shifted by 24
        // would not fit an int.
        const unsigned v = littleEndian
                               ? (unsigned(b[3]) << 24) | (unsigned(b[2]) << 16) | (unsigned(b[1]) << 8) | b[0]
                               : (unsigned(b[0]) << 24) | (unsigned(b[1]) << 16) | (unsigned(b[2]) << 8) | b[3];
        values[i] = int(v);
    }
    return 0;
}

int signed8ToFloat(const int* values, float* out, int count)
{
    return signedToFloat<8>(values, out, count);
}

int signed16ToFloat(const int* values, float* out, int count)
{
    return signedToFloat<16>(values, out, count);
}

int signed24ToFloat(const int* values, float* out, int count)
{
    return signedToFloat<24>(values, out, count);
}

int signed32ToFloat(const int* values, float* out, int count)
{
    // The value already fills the int, so no sign extension is needed. 2147483647 rounds to 2^31
    // as a float and would give 1.0 without belowOne.
    for (int i = 0; i < count; ++i)
        out[i] = belowOne(float(values[i]) * (1.0f / 2147483648.0f));
    return 0;
}

int unsigned8ToFloat(const int* values, float* out, int count)
{
    return unsignedToFloat<8>(values, out, count);
}

int unsigned16ToFloat(const int* values, float* out, int count)
{
    return unsignedToFloat<16>(values, out, count);
}

int unsigned24ToFloat(const int* values, float* out, int count)
{
    return unsignedToFloat<24>(values, out, count);
}

int unsigned32ToFloat(const int* values, float* out, int count)
{
    return unsignedToFloat<32>(values, out, count);
}

namespace {
// Words are loaded whole and swapped when the file's order is not the
// machine's: with the order fixed per block the loops vectorise.
constexpr bool kHostLittle = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;

template<bool Swap>
void bytes16ToFloatIn(const unsigned char* bytes, float* out, int count)
{
    for (int i = 0; i < count; ++i) {
        quint16 word;
        // memcpy because the bytes need not be aligned for a 16-bit load.
        std::memcpy(&word, bytes + 2 * size_t(i), 2);
        if (Swap)
            word = quint16(word << 8 | word >> 8);
        out[i] = float(qint16(word)) * (1.0f / 32768.0f);
    }
}

template<bool Swap>
void bytes32ToFloatIn(const unsigned char* bytes, float* out, int count)
{
    for (int i = 0; i < count; ++i) {
        quint32 word;
        std::memcpy(&word, bytes + 4 * size_t(i), 4);
        if (Swap)
            word = __builtin_bswap32(word);
        const float x = float(qint32(word)) * (1.0f / 2147483648.0f);
        out[i] = x < kBelowOne ? x : kBelowOne;
    }
}
} // namespace

int bytes16ToFloat(const unsigned char* bytes, float* out, int count, bool littleEndian)
{
    if (littleEndian == kHostLittle)
        bytes16ToFloatIn<false>(bytes, out, count);
    else
        bytes16ToFloatIn<true>(bytes, out, count);
    return 0;
}

namespace {
// The byte order fixed at compile time, so that the loop vectorises.
template<int Lo>
void bytes24ToFloatIn(const unsigned char* bytes, float* out, int count)
{
    for (int i = 0; i < count; ++i) {
        const unsigned char* b = bytes + 3 * size_t(i);
        // The sample goes into the top 24 bits so that the arithmetic shift by 8 brings its sign
        // down: FF FF FF becomes 0xFFFFFF00 and then -1. Lo is 0 for little-endian and 2 for
        // big-endian bytes.
        const unsigned raw = (unsigned(b[Lo]) << 8) | (unsigned(b[1]) << 16) | (unsigned(b[2 - Lo]) << 24);
        out[i] = float(int(raw) >> 8) * (1.0f / 8388608.0f);
    }
}
} // namespace

int bytes24ToFloat(const unsigned char* bytes, float* out, int count, bool littleEndian)
{
    if (littleEndian)
        bytes24ToFloatIn<0>(bytes, out, count);
    else
        bytes24ToFloatIn<2>(bytes, out, count);
    return 0;
}

int bytes32ToFloat(const unsigned char* bytes, float* out, int count, bool littleEndian)
{
    if (littleEndian == kHostLittle)
        bytes32ToFloatIn<false>(bytes, out, count);
    else
        bytes32ToFloatIn<true>(bytes, out, count);
    return 0;
}

int copyFloats(const float* in, float* out, int count, bool)
{
    // The check keeps a negative count from turning into a huge size_t; memmove allows the two
    // arrays to overlap.
    if (count > 0)
        std::memmove(out, in, sizeof(float) * size_t(count));
    return 0;
}

// Reads a sign bit, a 15-bit exponent biased by 16383 and a 64-bit mantissa whose top bit is the
// integer part, taken as two 32-bit halves. For 40 0E AC 44 followed by zeros the exponent is
// 16398, so the high half 0xAC440000 is scaled by 2^(15-31), giving 44100. An exponent of 0x7FFF
// gives infinity whatever the mantissa holds.
double extendedToDouble(const unsigned char* b)
{
    const bool negative = (b[0] & 0x80) != 0;
    const int exponent = ((b[0] & 0x7F) << 8) | b[1];
    const unsigned long high = (unsigned long)b[2] << 24 | (unsigned long)b[3] << 16 | (unsigned long)b[4] << 8 | b[5];
    const unsigned long low = (unsigned long)b[6] << 24 | (unsigned long)b[7] << 16 | (unsigned long)b[8] << 8 | b[9];
    double value;
    if (exponent == 0 && high == 0 && low == 0)
        value = 0.0;
    else if (exponent == 0x7FFF)
        value = std::numeric_limits<double>::infinity();
    else
        value = std::ldexp(double(high), exponent - 16383 - 31) + std::ldexp(double(low), exponent - 16383 - 63);
    return negative ? -value : value;
}

} // namespace QZMultiMedia
