/*
 * Encrypts and decrypts blocks with Rijndael, for keys and blocks of 128, 192 or 256 bits, and
 * wraps that in two functions for data under a text key. A cipher object needs setSizes(), then
 * one of the key setters, then any number of block calls. 128-bit blocks go through AES
 * instructions where the processor has them and otherwise through lookup tables computed at
 * compile time; other block sizes, and traced calls, go byte by byte through m_state and the
 * stored tables. Because that state lives in the object, one object must not serve two threads at
 * once.
 */
#include "ZCrypt/Rijndael.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Compiles the AES functions in; whether they are used is decided at run time by useHardware().
#define BC_AES_INSTRUCTIONS 1
#endif

namespace ZCrypt {

namespace {

// The tables as they are stored; setupTables() rebuilds or checks them.
unsigned char gf2_8_inv[256] = {
    0x00, 0x01, 0x8d, 0xf6, 0xcb, 0x52, 0x7b, 0xd1, 0xe8, 0x4f, 0x29, 0xc0, 0xb0, 0xe1, 0xe5, 0xc7, 0x74, 0xb4, 0xaa,
    0x4b, 0x99, 0x2b, 0x60, 0x5f, 0x58, 0x3f, 0xfd, 0xcc, 0xff, 0x40, 0xee, 0xb2, 0x3a, 0x6e, 0x5a, 0xf1, 0x55, 0x4d,
    0xa8, 0xc9, 0xc1, 0x0a, 0x98, 0x15, 0x30, 0x44, 0xa2, 0xc2, 0x2c, 0x45, 0x92, 0x6c, 0xf3, 0x39, 0x66, 0x42, 0xf2,
    0x35, 0x20, 0x6f, 0x77, 0xbb, 0x59, 0x19, 0x1d, 0xfe, 0x37, 0x67, 0x2d, 0x31, 0xf5, 0x69, 0xa7, 0x64, 0xab, 0x13,
    0x54, 0x25, 0xe9, 0x09, 0xed, 0x5c, 0x05, 0xca, 0x4c, 0x24, 0x87, 0xbf, 0x18, 0x3e, 0x22, 0xf0, 0x51, 0xec, 0x61,
    0x17, 0x16, 0x5e, 0xaf, 0xd3, 0x49, 0xa6, 0x36, 0x43, 0xf4, 0x47, 0x91, 0xdf, 0x33, 0x93, 0x21, 0x3b, 0x79, 0xb7,
    0x97, 0x85, 0x10, 0xb5, 0xba, 0x3c, 0xb6, 0x70, 0xd0, 0x06, 0xa1, 0xfa, 0x81, 0x82, 0x83, 0x7e, 0x7f, 0x80, 0x96,
    0x73, 0xbe, 0x56, 0x9b, 0x9e, 0x95, 0xd9, 0xf7, 0x02, 0xb9, 0xa4, 0xde, 0x6a, 0x32, 0x6d, 0xd8, 0x8a, 0x84, 0x72,
    0x2a, 0x14, 0x9f, 0x88, 0xf9, 0xdc, 0x89, 0x9a, 0xfb, 0x7c, 0x2e, 0xc3, 0x8f, 0xb8, 0x65, 0x48, 0x26, 0xc8, 0x12,
    0x4a, 0xce, 0xe7, 0xd2, 0x62, 0x0c, 0xe0, 0x1f, 0xef, 0x11, 0x75, 0x78, 0x71, 0xa5, 0x8e, 0x76, 0x3d, 0xbd, 0xbc,
    0x86, 0x57, 0x0b, 0x28, 0x2f, 0xa3, 0xda, 0xd4, 0xe4, 0x0f, 0xa9, 0x27, 0x53, 0x04, 0x1b, 0xfc, 0xac, 0xe6, 0x7a,
    0x07, 0xae, 0x63, 0xc5, 0xdb, 0xe2, 0xea, 0x94, 0x8b, 0xc4, 0xd5, 0x9d, 0xf8, 0x90, 0x6b, 0xb1, 0x0d, 0xd6, 0xeb,
    0xc6, 0x0e, 0xcf, 0xad, 0x08, 0x4e, 0xd7, 0xe3, 0x5d, 0x50, 0x1e, 0xb3, 0x5b, 0x23, 0x38, 0x34, 0x68, 0x46, 0x03,
    0x8c, 0xdd, 0x9c, 0x7d, 0xa0, 0xcd, 0x1a, 0x41, 0x1c,
};
// The forward S-box read by expandKey() and the byte-wise rounds. The column rounds read kBoxes
// instead, which is computed separately, so a change here would make the paths disagree.
unsigned char byte_sub[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76, 0xca, 0x82, 0xc9,
    0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0, 0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f,
    0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15, 0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07,
    0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75, 0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3,
    0x29, 0xe3, 0x2f, 0x84, 0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58,
    0xcf, 0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8, 0x51, 0xa3,
    0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2, 0xcd, 0x0c, 0x13, 0xec, 0x5f,
    0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73, 0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88,
    0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb, 0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac,
    0x62, 0x91, 0x95, 0xe4, 0x79, 0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a,
    0xae, 0x08, 0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a, 0x70,
    0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e, 0xe1, 0xf8, 0x98, 0x11,
    0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf, 0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42,
    0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16,
};
// Undoes byte_sub: byte_sub[0x00] is 0x63, and entry 0x63 here is 0x00.
unsigned char inv_byte_sub[256] = {
    0x52, 0x09, 0x6a, 0xd5, 0x30, 0x36, 0xa5, 0x38, 0xbf, 0x40, 0xa3, 0x9e, 0x81, 0xf3, 0xd7, 0xfb, 0x7c, 0xe3, 0x39,
    0x82, 0x9b, 0x2f, 0xff, 0x87, 0x34, 0x8e, 0x43, 0x44, 0xc4, 0xde, 0xe9, 0xcb, 0x54, 0x7b, 0x94, 0x32, 0xa6, 0xc2,
    0x23, 0x3d, 0xee, 0x4c, 0x95, 0x0b, 0x42, 0xfa, 0xc3, 0x4e, 0x08, 0x2e, 0xa1, 0x66, 0x28, 0xd9, 0x24, 0xb2, 0x76,
    0x5b, 0xa2, 0x49, 0x6d, 0x8b, 0xd1, 0x25, 0x72, 0xf8, 0xf6, 0x64, 0x86, 0x68, 0x98, 0x16, 0xd4, 0xa4, 0x5c, 0xcc,
    0x5d, 0x65, 0xb6, 0x92, 0x6c, 0x70, 0x48, 0x50, 0xfd, 0xed, 0xb9, 0xda, 0x5e, 0x15, 0x46, 0x57, 0xa7, 0x8d, 0x9d,
    0x84, 0x90, 0xd8, 0xab, 0x00, 0x8c, 0xbc, 0xd3, 0x0a, 0xf7, 0xe4, 0x58, 0x05, 0xb8, 0xb3, 0x45, 0x06, 0xd0, 0x2c,
    0x1e, 0x8f, 0xca, 0x3f, 0x0f, 0x02, 0xc1, 0xaf, 0xbd, 0x03, 0x01, 0x13, 0x8a, 0x6b, 0x3a, 0x91, 0x11, 0x41, 0x4f,
    0x67, 0xdc, 0xea, 0x97, 0xf2, 0xcf, 0xce, 0xf0, 0xb4, 0xe6, 0x73, 0x96, 0xac, 0x74, 0x22, 0xe7, 0xad, 0x35, 0x85,
    0xe2, 0xf9, 0x37, 0xe8, 0x1c, 0x75, 0xdf, 0x6e, 0x47, 0xf1, 0x1a, 0x71, 0x1d, 0x29, 0xc5, 0x89, 0x6f, 0xb7, 0x62,
    0x0e, 0xaa, 0x18, 0xbe, 0x1b, 0xfc, 0x56, 0x3e, 0x4b, 0xc6, 0xd2, 0x79, 0x20, 0x9a, 0xdb, 0xc0, 0xfe, 0x78, 0xcd,
    0x5a, 0xf4, 0x1f, 0xdd, 0xa8, 0x33, 0x88, 0x07, 0xc7, 0x31, 0xb1, 0x12, 0x10, 0x59, 0x27, 0x80, 0xec, 0x5f, 0x60,
    0x51, 0x7f, 0xa9, 0x19, 0xb5, 0x4a, 0x0d, 0x2d, 0xe5, 0x7a, 0x9f, 0x93, 0xc9, 0x9c, 0xef, 0xa0, 0xe0, 0x3b, 0x4d,
    0xae, 0x2a, 0xf5, 0xb0, 0xc8, 0xeb, 0xbb, 0x3c, 0x83, 0x53, 0x99, 0x61, 0x17, 0x2b, 0x04, 0x7e, 0xba, 0x77, 0xd6,
    0x26, 0xe1, 0x69, 0x14, 0x63, 0x55, 0x21, 0x0c, 0x7d,
};
// Round constants, the powers of 2 in the cipher's field, kept in the low byte; expandKey() shifts
// them to the top. Entry 0 is not read there, because the index i / m_nk starts at 1. The longest
// schedule, a 128-bit key with 256-bit blocks, has 120 words and reaches entry 119 / 4 = 29.
quint32 RCon[60] = {
    0x00000000, 0x00000001, 0x00000002, 0x00000004, 0x00000008, 0x00000010, 0x00000020, 0x00000040, 0x00000080,
    0x0000001b, 0x00000036, 0x0000006c, 0x000000d8, 0x000000ab, 0x0000004d, 0x0000009a, 0x0000002f, 0x0000005e,
    0x000000bc, 0x00000063, 0x000000c6, 0x00000097, 0x00000035, 0x0000006a, 0x000000d4, 0x000000b3, 0x0000007d,
    0x000000fa, 0x000000ef, 0x000000c5, 0x00000091, 0x00000039, 0x00000072, 0x000000e4, 0x000000d3, 0x000000bd,
    0x00000061, 0x000000c2, 0x0000009f, 0x00000025, 0x0000004a, 0x00000094, 0x00000033, 0x00000066, 0x000000cc,
    0x00000083, 0x0000001d, 0x0000003a, 0x00000074, 0x000000e8, 0x000000cb, 0x0000008d, 0x00000001, 0x00000002,
    0x00000004, 0x00000008, 0x00000010, 0x00000020, 0x00000040, 0x0000001b,
};

// Multiplies in the field of 256 elements: adding is XOR, and a doubling that overflows is reduced
// by 0x1B. For 0x57 times 0x13 the set bits of 0x13 pick 0x57 times 1, 2 and 16, which are 0x57,
// 0xAE and 0x07; XORed they give 0xFE.
unsigned char mult(unsigned char a, unsigned char b)
{
    unsigned char product = 0;
    while (b) {
        if (b & 1)
            product ^= a;
        // Must be read before the shift, because the cast to a byte drops the top bit.
        const bool carry = a & 0x80;
        a = (unsigned char)(a << 1);
        if (carry)
            a ^= 0x1B;
        b >>= 1;
    }
    return product;
}

// Products by the mix-column coefficients, looked up instead of multiplied
// bit by bit: the multiplication is most of a round's work otherwise.
using MulTable = std::array<unsigned char, 256>;

// Entry a is a times factor, the same product mult() gives, but worked out by the compiler so that
// no table has to be filled at start-up.
constexpr MulTable mulTable(unsigned char factor)
{
    MulTable table{};
    for (int a = 0; a < 256; ++a) {
        unsigned char x = (unsigned char)a, b = factor, product = 0;
        while (b) {
            if (b & 1)
                product ^= x;
            // Shift and reduction in one step: 0x80 becomes 0x100, XOR 0x1B gives 0x11B, and the
            // cast keeps 0x1B.
            x = (unsigned char)((x << 1) ^ ((x & 0x80) ? 0x1B : 0));
            b >>= 1;
        }
        table[size_t(a)] = product;
    }
    return table;
}

// kMul1 maps each byte to itself; it exists so that the mixing code can treat the four
// coefficients alike.
constexpr MulTable kMul1 = mulTable(0x01), kMul2 = mulTable(0x02), kMul3 = mulTable(0x03);
constexpr MulTable kMul9 = mulTable(0x09), kMul11 = mulTable(0x0b), kMul13 = mulTable(0x0d), kMul14 = mulTable(0x0e);
// The first row of the MixColumns matrix, 2 3 1 1. The other rows are this one rotated, so entry k
// is the factor for the byte k rows further down, wrapping round.
constexpr const MulTable* kForwardMix[4] = {&kMul2, &kMul3, &kMul1, &kMul1};
// The same layout for the inverse matrix, whose first row is 14 11 13 9.
constexpr const MulTable* kInverseMix[4] = {&kMul14, &kMul11, &kMul13, &kMul9};

// Round tables for 128-bit blocks, each state column a little-endian word
// (row r in bits 8r): entry x of kEncrypt[j] is the column that S-box(x) in
// row j adds through MixColumns, kDecrypt[j] the same for the inverse
// S-box and InvMixColumns. A round is then 16 lookups and XORs.
struct Boxes
{
    // The empty braces matter: before C++20 a constexpr function may not declare a variable that
    // is left uninitialised.
    std::array<unsigned char, 256> forward{}, inverse{};
};

// Computes the S-box and its inverse from field arithmetic alone. For a = 0x53 the field inverse b
// is 0xCA; XORed with its rotations 0x95, 0x2B, 0x56 and 0xAC it gives 0x8E, and XOR 0x63 makes
// 0xED. So forward[0x53] is 0xED and inverse[0xED] is 0x53.
constexpr Boxes makeBoxes()
{
    // Powers of the generator 3 give the inverse of every non-zero byte.
    unsigned char power[256] = {}, logarithm[256] = {};
    unsigned char x = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = x;
        logarithm[x] = (unsigned char)i;
        // x XOR twice x is three times x. The powers of 3 run through the 255 non-zero bytes
        // before repeating, so the loop gives each of them a logarithm.
        x = (unsigned char)(x ^ ((x << 1) ^ ((x & 0x80) ? 0x1B : 0)));
    }
    Boxes boxes;
    for (int a = 0; a < 256; ++a) {
        // The inverse of 3 to the n is 3 to the 255 - n. The remainder is needed for a = 1, whose
        // logarithm 0 would otherwise index 255, past the filled entries. Zero has no inverse and
        // is mapped to itself.
        const unsigned b = a == 0 ? 0 : power[(255 - logarithm[a]) % 255];
        unsigned s = b;
        // XORs in b rotated left by 1 to 4 bits; the mask drops what the shift pushed above bit 7.
        for (int k = 1; k <= 4; ++k)
            s ^= ((b << k) | (b >> (8 - k))) & 0xff;
        s ^= 0x63;
        boxes.forward[size_t(a)] = (unsigned char)s;
        boxes.inverse[s] = (unsigned char)a;
    }
    return boxes;
}

constexpr Boxes kBoxes = makeBoxes();

using WordTable = std::array<quint32, 256>;

constexpr quint32 rotateLeft(quint32 w, int bits)
{
    // Zero bits are handled apart because shifting a 32-bit value by 32 is undefined, and the
    // compiler would reject that in a constant expression.
    return bits == 0 ? w : (w << bits) | (w >> (32 - bits));
}

// For x = 0 going forward, the S-box gives 0x63, twice that is 0xC6 and three times is 0xA5, so
// the row 0 entry is 0xA56363C6. A byte in row 1 meets the next matrix column, which is the same
// one turned by a row: 0x6363C6A5.
constexpr WordTable roundTable(bool inverse, int row)
{
    WordTable table{};
    for (int x = 0; x < 256; ++x) {
        const unsigned char s = inverse ? kBoxes.inverse[size_t(x)] : kBoxes.forward[size_t(x)];
        const MulTable* const* m = inverse ? kInverseMix : kForwardMix;
        // Rows 0..3 of the column that row 0 contributes: the first matrix column.
        const quint32 column
            = quint32((*m[0])[s]) | quint32((*m[3])[s]) << 8 | quint32((*m[2])[s]) << 16 | quint32((*m[1])[s]) << 24;
        table[size_t(x)] = rotateLeft(column, 8 * row);
    }
    return table;
}

// Row numbers must match the index, because encryptColumns() feeds table j with the byte from row
// j.
constexpr WordTable kEncrypt[4]
    = {roundTable(false, 0), roundTable(false, 1), roundTable(false, 2), roundTable(false, 3)};
constexpr WordTable kDecrypt[4] = {roundTable(true, 0), roundTable(true, 1), roundTable(true, 2), roundTable(true, 3)};

// Reads the bytes in a fixed order on any processor and needs no alignment, so callers may pass
// any address in a buffer.
quint32 loadColumn(const void* block, int c)
{
    return qFromLittleEndian<quint32>(static_cast<const unsigned char*>(block) + 4 * c);
}

void storeColumn(void* block, int c, quint32 w)
{
    qToLittleEndian(w, static_cast<unsigned char*>(block) + 4 * c);
}

// InvMixColumns of one column word, for the decryption round keys.
quint32 inverseMixColumn(quint32 w)
{
    // The kDecrypt tables apply the inverse S-box before they mix. Passing each byte through the
    // forward S-box first cancels that and leaves the mixing alone.
    const auto& s = kBoxes.forward;
    return kDecrypt[0][s[w & 0xff]] ^ kDecrypt[1][s[(w >> 8) & 0xff]] ^ kDecrypt[2][s[(w >> 16) & 0xff]]
           ^ kDecrypt[3][s[w >> 24]];
}

// Stores `computed` into `table` (create) or compares them (check).
template<typename T, int N>
bool settle(T (&table)[N], const T (&computed)[N], bool create)
{
    // Creating overwrites the stored table and counts as success; checking leaves it untouched and
    // tells whether every byte matches.
    if (create) {
        std::memcpy(table, computed, sizeof(table));
        return true;
    }
    return std::memcmp(table, computed, sizeof(table)) == 0;
}

void dumpTables(const QString& folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("Tables.dat")));
    // A file that cannot be opened is passed over silently; the dump has no say in the result of
    // setupTables().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&file);
    auto bytes = [&](const char* name, const unsigned char* table) {
        out << name << '\n';
        for (int i = 0; i < 256; ++i) {
            out << QStringLiteral("0x%1,").arg(table[i], 2, 16, QLatin1Char('0'));
            if (i % 16 == 15)
                out << '\n';
        }
    };
    bytes("gf2_8_inv", gf2_8_inv);
    out << "\n\n";
    bytes("byte_sub", byte_sub);
    out << "\n\n";
    bytes("inv_byte_sub", inv_byte_sub);
    out << "\n\n";
    out << "RCon\n";
    for (int i = 0; i < 60; ++i) {
        out << QStringLiteral("0x%1,").arg(RCon[i], 8, 16, QLatin1Char('0'));
        if (i % 8 == 7)
            out << '\n';
    }
}

void writeBlock(const unsigned char* block, int count)
{
    // Exactly enough for two hex digits, the space and the closing zero.
    char text[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, "%02x ", block[i]);
        std::cerr << text;
        if (i % 16 == 15)
            std::cerr << '\n';
    }
}

// The stored tables are checked once per process before the text cipher
// uses them (never rewritten while another caller may read them).
bool tablesReady()
{
    // The static keeps the first result for the life of the process, so a failed check is not
    // tried again and encrypt() and decrypt() go on refusing.
    static const bool ready = Rijndael::setupTables(false);
    return ready;
}

// Turns a text key into the 32 bytes of a 256-bit key: short keys are filled up with spaces, long
// ones cut after 32 characters. "ab" gives 0x61 0x62 and 30 times 0x20. Data already encrypted
// depends on this mapping, so changing it would make that data unreadable.
QByteArray keyBlock(const QString& key)
{
    QByteArray block(32, ' ');
    for (int i = 0; i < 32 && i < key.size(); ++i) {
        // A UTF-16 unit, not a character: values to 255 are kept as one byte and higher ones
        // become zero, so the euro sign, 0x20AC, gives 0.
        const ushort code = key.at(i).unicode();
        block[i] = code > 255 ? '\0' : char(code);
    }
    return block;
}

// A switch for the whole process, atomic because one thread may flip it while others encrypt. The
// hardware and table paths give the same bytes, so a change in the middle of work alters speed but
// not results.
std::atomic<bool> hardwareAllowed{true};

#ifdef BC_AES_INSTRUCTIONS
// Compiled for AES-NI in these functions only, so the rest of the build
// runs on any x86 processor; they are called only where it has them. The
// round keys are the tables' column words: little-endian columns are the
// state's bytes in order, so they load as they are.
constexpr int kLanes = 8; // blocks in flight: covers the instruction's latency

// Expects 4 * (rounds + 1) key words. Blocks are handled independently, eight at a time and the
// rest singly: 19 blocks are two groups and three single ones. The loads and stores need no
// alignment, and `in` may equal `out`, because a group is read completely before it is written.
__attribute__((target("aes,sse4.1"))) void aesEncryptBlocks(const quint32* words, int rounds, const unsigned char* in,
                                                            unsigned char* out, qsizetype count)
{
    const auto* keys = reinterpret_cast<const __m128i*>(words);
    qsizetype done = 0;
    for (; done + kLanes <= count; done += kLanes) {
        const __m128i first = _mm_loadu_si128(keys);
        __m128i s[kLanes];
        for (int i = 0; i < kLanes; ++i)
            s[i] = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * (done + i))), first);
        // Rounds outside and lanes inside: the eight instructions of a round do not wait for one
        // another, so the processor can overlap them.
        for (int round = 1; round < rounds; ++round) {
            const __m128i key = _mm_loadu_si128(keys + round);
            for (int i = 0; i < kLanes; ++i)
                s[i] = _mm_aesenc_si128(s[i], key);
        }
        // The last round has its own instruction because it leaves out MixColumns.
        const __m128i last = _mm_loadu_si128(keys + rounds);
        for (int i = 0; i < kLanes; ++i)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * (done + i)), _mm_aesenclast_si128(s[i], last));
    }
    for (; done < count; ++done) {
        __m128i s
            = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * done)), _mm_loadu_si128(keys));
        for (int round = 1; round < rounds; ++round)
            s = _mm_aesenc_si128(s, _mm_loadu_si128(keys + round));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * done),
                         _mm_aesenclast_si128(s, _mm_loadu_si128(keys + rounds)));
    }
}

// The equivalent inverse cipher: `words` are the decryption round keys,
// whose inner rounds have been through InvMixColumns (what aesimc gives).
__attribute__((target("aes,sse4.1"))) void aesDecryptBlocks(const quint32* words, int rounds, const unsigned char* in,
                                                            unsigned char* out, qsizetype count)
{
    const auto* keys = reinterpret_cast<const __m128i*>(words);
    qsizetype done = 0;
    for (; done + kLanes <= count; done += kLanes) {
        // Decryption takes the keys backwards: the last one first, key 0 at the end.
        const __m128i first = _mm_loadu_si128(keys + rounds);
        __m128i s[kLanes];
        for (int i = 0; i < kLanes; ++i)
            s[i] = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * (done + i))), first);
        // aesdec mixes the state before it XORs the key in, which is why the inner keys must have
        // been mixed too; plain encryption keys would give wrong output here.
        for (int round = rounds - 1; round >= 1; --round) {
            const __m128i key = _mm_loadu_si128(keys + round);
            for (int i = 0; i < kLanes; ++i)
                s[i] = _mm_aesdec_si128(s[i], key);
        }
        const __m128i last = _mm_loadu_si128(keys);
        for (int i = 0; i < kLanes; ++i)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * (done + i)), _mm_aesdeclast_si128(s[i], last));
    }
    for (; done < count; ++done) {
        __m128i s = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * done)),
                                  _mm_loadu_si128(keys + rounds));
        for (int round = rounds - 1; round >= 1; --round)
            s = _mm_aesdec_si128(s, _mm_loadu_si128(keys + round));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * done), _mm_aesdeclast_si128(s, _mm_loadu_si128(keys)));
    }
}

bool cpuHasAes()
{
    // Both features are asked for because the functions are compiled for both, and the compiler
    // may use either anywhere in them.
    static const bool has = __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse4.1");
    return has;
}
#else
// Lets useHardware() and the public queries compile unchanged on other processors.
bool cpuHasAes()
{
    return false;
}
#endif

// The instructions work on 128-bit blocks, four words, so larger blocks are turned away whatever
// the processor offers.
bool useHardware(int blockWords)
{
    return blockWords == 4 && cpuHasAes() && hardwareAllowed.load(std::memory_order_relaxed);
}
} // namespace

// Derives the stored tables afresh from mult(), then either overwrites them (create) or compares
// them. The two sample products are tested first because everything after rests on them. When
// creating, the result is true once those pass; when checking, it is true only if all four tables
// match.
bool Rijndael::setupTables(bool create, const QString& dumpFolder)
{
    if (mult(0x57, 0x13) != 0xFE) {
        std::cerr << "GF2_8_mult(0x57,0x13) == 0xFE failed" << std::endl;
        return false;
    }
    if (mult(0xFF, 0x55) != 0xF8) {
        std::cerr << "GF2_8_mult(0xFF,0x55) == 0xF8 failed" << std::endl;
        return false;
    }
    static std::mutex lock;
    // Orders calls of this function among themselves. expandKey() and the byte-wise rounds read
    // the tables without the lock, so creating must not overlap with ciphers in use.
    std::lock_guard<std::mutex> guard(lock);
    bool ok = true;

    unsigned char inverse[256] = {0};
    // Tries the candidates until a product is 1. Zero has no inverse and keeps the 0 it was
    // initialised with, from which the S-box step below makes 0x63.
    for (int i = 1; i < 256; ++i)
        for (int j = 1; j < 256; ++j)
            if (mult((unsigned char)i, (unsigned char)j) == 1) {
                inverse[i] = (unsigned char)j;
                break;
            }
    ok = settle(gf2_8_inv, inverse, create) && ok;

    unsigned char sbox[256];
    for (int i = 0; i < 256; ++i) {
        const unsigned b = inverse[i];
        unsigned s = b;
        // The same bit mixing as in makeBoxes(), run here on the inverses found by search, so the
        // stored table is checked without relying on kBoxes.
        for (int k = 1; k <= 4; ++k)
            s ^= ((b << k) | (b >> (8 - k))) & 0xff;
        sbox[i] = (unsigned char)(s ^ 0x63);
    }
    ok = settle(byte_sub, sbox, create) && ok;

    // May start uninitialised: the S-box takes each value once, so the search below finds an entry
    // for every i.
    unsigned char inverseBox[256];
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 256; ++j)
            if (sbox[j] == i) {
                inverseBox[i] = (unsigned char)j;
                break;
            }
    ok = settle(inv_byte_sub, inverseBox, create) && ok;

    quint32 rcon[60];
    std::memcpy(rcon, RCon, sizeof rcon);
    rcon[0] = 0;
    unsigned char power = 1;
    // Entry i is 2 to the power i - 1: entry 8 is 0x80, and entry 9, reduced after overflowing, is
    // 0x1B.
    for (int i = 1; i <= 58; ++i) {
        rcon[i] = power;
        power = mult(power, 2);
    }
    ok = settle(RCon, rcon, create) && ok;

    // Runs after the tables are settled, so with create the file shows the new contents; after a
    // failed check it shows the stored ones.
    if (!dumpFolder.isEmpty())
        dumpTables(dumpFolder);
    return create || ok;
}

// Fixes the dimensions and drops any earlier key, so a key must be set again afterwards. An
// unsupported size leaves the dimensions at zero, which makes expandKey() refuse.
void Rijndael::setSizes(int keyBits, int blockBits)
{
    m_nb = m_nk = m_nr = 0;
    m_keyed = false;
    auto valid = [](int bits) { return bits == 128 || bits == 192 || bits == 256; };
    if (!valid(keyBits) || !valid(blockBits))
        return;
    m_nk = keyBits / 32;
    m_nb = blockBits / 32;
    m_blockBytes = 4 * m_nb;
    // The larger of key and block decides the number of rounds: 128 with 128 bits gives 4 + 6 =
    // 10, 256 with either gives 14.
    m_nr = std::max(m_nk, m_nb) + 6;
    // How far rows 1 to 3 are shifted. Blocks of eight columns use 1, 3, 4, the smaller ones 1, 2,
    // 3.
    m_shift[0] = 1;
    m_shift[1] = m_nb == 8 ? 3 : 2;
    m_shift[2] = m_nb == 8 ? 4 : 3;
    for (int r = 0; r < 4; ++r) {
        const int offset = r == 0 ? 0 : m_shift[r - 1];
        for (int c = 0; c < m_nb; ++c) {
            // State byte 4 * c + r is row r of column c. With four columns, row 1 of column 0
            // comes from column 1, so m_shiftFrom[1] is 5 and m_unshiftFrom[5] is 1; in column 3
            // the sum wraps to column 0.
            const int moved = 4 * ((c + offset) % m_nb) + r;
            m_shiftFrom[4 * c + r] = (unsigned char)moved;
            m_unshiftFrom[moved] = (unsigned char)(4 * c + r);
        }
    }
}

// Spreads the key over all rounds, for both directions. It reads 4 * m_nk bytes, so the caller
// must supply 16, 24 or 32 according to setSizes(). The keyed flag is cleared first, so after a
// failure the block calls return false instead of using an old key.
bool Rijndael::expandKey(const char* key)
{
    m_keyed = false;
    if (m_nk <= 0 || m_nb <= 0) {
        std::cerr << "Rijndael: keyed before its sizes are set (Nk > 0)" << std::endl;
        return false;
    }
    if (!key)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(key);
    // One block of words for each round and one more for the start: 44 for 128-bit blocks with ten
    // rounds, 120 for 256-bit blocks.
    const int total = m_nb * (m_nr + 1);
    for (int i = 0; i < m_nk; ++i)
        m_key[i] = quint32(bytes[4 * i]) << 24 | quint32(bytes[4 * i + 1]) << 16 | quint32(bytes[4 * i + 2]) << 8
                   | bytes[4 * i + 3];
    auto subWord = [](quint32 w) {
        return quint32(byte_sub[w >> 24]) << 24 | quint32(byte_sub[(w >> 16) & 0xff]) << 16
               | quint32(byte_sub[(w >> 8) & 0xff]) << 8 | byte_sub[w & 0xff];
    };
    for (int i = m_nk; i < total; ++i) {
        // Every m_nk-th word is rotated by a byte, substituted and given a round constant; the
        // others are XORed with their predecessor as it is. With a 256-bit key the word halfway is
        // substituted as well: word 8 gets the full treatment, word 12 the substitution, word 16
        // the full treatment again.
        quint32 temp = m_key[i - 1];
        if (i % m_nk == 0)
            temp = subWord(temp << 8 | temp >> 24) ^ (RCon[i / m_nk] << 24);
        else if (m_nk > 6 && i % m_nk == 4)
            temp = subWord(temp);
        m_key[i] = m_key[i - m_nk] ^ temp;
    }
    // Needed for four-column blocks alone. m_key holds row 0 in the top byte and the column words
    // hold it in the lowest, hence the byte swap: 0x01020304 becomes 0x04030201.
    if (m_nb == 4) {
        // Column words for the table rounds; decryption runs the equivalent
        // inverse cipher, whose inner round keys pass through InvMixColumns.
        for (int i = 0; i < total; ++i)
            m_encryptWords[i] = qbswap(m_key[i]);
        for (int i = 0; i < total; ++i) {
            const int round = i / 4;
            m_decryptWords[i] = round == 0 || round == m_nr ? m_encryptWords[i] : inverseMixColumn(m_encryptWords[i]);
        }
    }
    m_keyed = true;
    return true;
}

bool Rijndael::setEncryptionKey(const char* key)
{
    return expandKey(key);
}

// Does the same as setEncryptionKey(), so after either call the object can work in both
// directions.
bool Rijndael::setDecryptionKey(const char* key)
{
    return expandKey(key);
}

// XOR undoes itself, so encryption and decryption share this step. The top byte of a key word
// belongs to row 0.
void Rijndael::addRoundKey(int round)
{
    for (int c = 0; c < m_nb; ++c) {
        const quint32 w = m_key[round * m_nb + c];
        m_state[4 * c] ^= (unsigned char)(w >> 24);
        m_state[4 * c + 1] ^= (unsigned char)(w >> 16);
        m_state[4 * c + 2] ^= (unsigned char)(w >> 8);
        m_state[4 * c + 3] ^= (unsigned char)w;
    }
}

// Substitution and row shift in one pass. They may be joined in either direction because the
// substitution looks at a byte's value and the shift at its place.
void Rijndael::substituteShifted(const unsigned char* table, const unsigned char* from)
{
    // A separate buffer, large enough for the biggest block, because bytes still to be read would
    // be overwritten if the shift were done in place.
    unsigned char shifted[32];
    for (int i = 0; i < m_blockBytes; ++i)
        shifted[i] = table[m_state[from[i]]];
    std::memcpy(m_state, shifted, size_t(m_blockBytes));
}

void Rijndael::mixColumns(bool inverse)
{
    const MulTable* const* m = inverse ? kInverseMix : kForwardMix;
    for (int c = 0; c < m_nb; ++c) {
        unsigned char* column = m_state + 4 * c;
        // The old column is copied because each new byte depends on all four old ones. Going
        // forward, 01 00 00 00 becomes 02 01 01 03.
        const unsigned char a[4] = {column[0], column[1], column[2], column[3]};
        for (int r = 0; r < 4; ++r)
            column[r] = (*m[0])[a[r]] ^ (*m[1])[a[(r + 1) & 3]] ^ (*m[2])[a[(r + 2) & 3]] ^ (*m[3])[a[(r + 3) & 3]];
    }
}

// A tracing aid: differences go to the error stream and do not change the result. The expected
// states lie one after another, round 1 first, up to the round before the last. Both directions
// use the same list, since decryption passes through the same states in reverse.
void Rijndael::compareState(int round, const unsigned char* expectedStates) const
{
    if (!expectedStates)
        return;
    const unsigned char* expected = expectedStates + (round - 1) * m_blockBytes;
    if (std::memcmp(m_state, expected, size_t(m_blockBytes)) == 0)
        return;
    std::cerr << "State " << round << " failed:\n";
    std::cerr << "State     : ";
    writeBlock(m_state, m_blockBytes);
    std::cerr << "Should be : ";
    writeBlock(expected, m_blockBytes);
    std::cerr.flush();
}

// Encrypts one 128-bit block with lookup tables. The four columns are loaded before anything is
// stored, so `in` and `out` may be the same block.
void Rijndael::encryptColumns(const void* in, void* out) const
{
    const quint32* key = m_encryptWords;
    quint32 s0 = loadColumn(in, 0) ^ key[0], s1 = loadColumn(in, 1) ^ key[1];
    quint32 s2 = loadColumn(in, 2) ^ key[2], s3 = loadColumn(in, 3) ^ key[3];
    const WordTable &t0 = kEncrypt[0], &t1 = kEncrypt[1], &t2 = kEncrypt[2], &t3 = kEncrypt[3];
    for (int round = 1; round < m_nr; ++round) {
        key += 4;
        // Row r of column c comes from column c + r (ShiftRows).
        const quint32 n0 = t0[s0 & 0xff] ^ t1[(s1 >> 8) & 0xff] ^ t2[(s2 >> 16) & 0xff] ^ t3[s3 >> 24] ^ key[0];
        const quint32 n1 = t0[s1 & 0xff] ^ t1[(s2 >> 8) & 0xff] ^ t2[(s3 >> 16) & 0xff] ^ t3[s0 >> 24] ^ key[1];
        const quint32 n2 = t0[s2 & 0xff] ^ t1[(s3 >> 8) & 0xff] ^ t2[(s0 >> 16) & 0xff] ^ t3[s1 >> 24] ^ key[2];
        const quint32 n3 = t0[s3 & 0xff] ^ t1[(s0 >> 8) & 0xff] ^ t2[(s1 >> 16) & 0xff] ^ t3[s2 >> 24] ^ key[3];
        // Assigned only after all four are computed, because each new column takes a byte from
        // every old one.
        s0 = n0;
        s1 = n1;
        s2 = n2;
        s3 = n3;
    }
    key += 4;
    // The final round has no MixColumns, so it reads the plain S-box instead of the round tables.
    auto last = [](quint32 a, quint32 b, quint32 c, quint32 d) {
        const auto& box = kBoxes.forward;
        return quint32(box[a & 0xff]) | quint32(box[(b >> 8) & 0xff]) << 8 | quint32(box[(c >> 16) & 0xff]) << 16
               | quint32(box[d >> 24]) << 24;
    };
    storeColumn(out, 0, last(s0, s1, s2, s3) ^ key[0]);
    storeColumn(out, 1, last(s1, s2, s3, s0) ^ key[1]);
    storeColumn(out, 2, last(s2, s3, s0, s1) ^ key[2]);
    storeColumn(out, 3, last(s3, s0, s1, s2) ^ key[3]);
}

void Rijndael::decryptColumns(const void* in, void* out) const
{
    // Starts at the last round key and steps back four words a round, ending at key 0.
    const quint32* key = m_decryptWords + 4 * m_nr;
    quint32 s0 = loadColumn(in, 0) ^ key[0], s1 = loadColumn(in, 1) ^ key[1];
    quint32 s2 = loadColumn(in, 2) ^ key[2], s3 = loadColumn(in, 3) ^ key[3];
    const WordTable &t0 = kDecrypt[0], &t1 = kDecrypt[1], &t2 = kDecrypt[2], &t3 = kDecrypt[3];
    for (int round = m_nr - 1; round >= 1; --round) {
        key -= 4;
        // Row r of column c comes from column c - r (InvShiftRows).
        const quint32 n0 = t0[s0 & 0xff] ^ t1[(s3 >> 8) & 0xff] ^ t2[(s2 >> 16) & 0xff] ^ t3[s1 >> 24] ^ key[0];
        const quint32 n1 = t0[s1 & 0xff] ^ t1[(s0 >> 8) & 0xff] ^ t2[(s3 >> 16) & 0xff] ^ t3[s2 >> 24] ^ key[1];
        const quint32 n2 = t0[s2 & 0xff] ^ t1[(s1 >> 8) & 0xff] ^ t2[(s0 >> 16) & 0xff] ^ t3[s3 >> 24] ^ key[2];
        const quint32 n3 = t0[s3 & 0xff] ^ t1[(s2 >> 8) & 0xff] ^ t2[(s1 >> 16) & 0xff] ^ t3[s0 >> 24] ^ key[3];
        s0 = n0;
        s1 = n1;
        s2 = n2;
        s3 = n3;
    }
    key -= 4;
    // The closing round again without mixing, through the inverse S-box; the order of the
    // arguments below does the reverse row shift.
    auto last = [](quint32 a, quint32 b, quint32 c, quint32 d) {
        const auto& box = kBoxes.inverse;
        return quint32(box[a & 0xff]) | quint32(box[(b >> 8) & 0xff]) << 8 | quint32(box[(c >> 16) & 0xff]) << 16
               | quint32(box[d >> 24]) << 24;
    };
    storeColumn(out, 0, last(s0, s3, s2, s1) ^ key[0]);
    storeColumn(out, 1, last(s1, s0, s3, s2) ^ key[1]);
    storeColumn(out, 2, last(s2, s1, s0, s3) ^ key[2]);
    storeColumn(out, 3, last(s3, s2, s1, s0) ^ key[3]);
}

// Tells what the processor can do, whatever setHardwareAesAllowed() says; hardwareAesUsed() takes
// both into account.
bool Rijndael::hardwareAesAvailable()
{
    return cpuHasAes();
}

// Applies to every cipher object in the process. runBlocks() looks at the switch once at its
// start, so a running call finishes the way it began.
void Rijndael::setHardwareAesAllowed(bool allowed)
{
    hardwareAllowed.store(allowed);
}

bool Rijndael::hardwareAesUsed()
{
    // Asks for four-word blocks, so the answer holds for 128-bit blocks and no others.
    return useHardware(4);
}

bool Rijndael::encryptBlocks(const void* in, void* out, qsizetype count)
{
    return runBlocks(in, out, count, true);
}

bool Rijndael::decryptBlocks(const void* in, void* out, qsizetype count)
{
    return runBlocks(in, out, count, false);
}

// Both buffers must hold count blocks. No block depends on its neighbours, so a run of blocks
// gives the same bytes as single calls. A count of 0 succeeds without writing, provided a key is
// set and the pointers are not null.
bool Rijndael::runBlocks(const void* in, void* out, qsizetype count, bool encrypt)
{
    if (!m_keyed || !in || !out || count < 0)
        return false;
    const auto* from = static_cast<const unsigned char*>(in);
    auto* to = static_cast<unsigned char*>(out);
#ifdef BC_AES_INSTRUCTIONS
    if (useHardware(m_nb)) {
        if (encrypt)
            aesEncryptBlocks(m_encryptWords, m_nr, from, to, count);
        else
            aesDecryptBlocks(m_decryptWords, m_nr, from, to, count);
        return true;
    }
#endif
    const auto columns = encrypt ? &Rijndael::encryptColumns : &Rijndael::decryptColumns;
    const auto block = encrypt ? &Rijndael::encryptBlock : &Rijndael::decryptBlock;
    for (qsizetype i = 0; i < count; ++i) {
        // Four-word blocks go straight to the column code and not to encryptBlock() or
        // decryptBlock(), which would call back here without end.
        if (m_nb == 4)
            (this->*columns)(from + 16 * i, to + 16 * i);
        else
            (this->*block)(from + m_blockBytes * i, to + m_blockBytes * i, nullptr);
    }
    return true;
}

bool Rijndael::encryptBlock(const void* in, void* out, const unsigned char* expectedStates)
{
    if (!m_keyed || !in || !out)
        return false;
    // A traced call stays on the byte-wise path below, the one that keeps its intermediate states
    // in m_state where compareState() can see them.
    if (m_nb == 4 && !expectedStates)
        return encryptBlocks(in, out, 1);
    std::memcpy(m_state, in, size_t(m_blockBytes));
    addRoundKey(0);
    for (int round = 1; round < m_nr; ++round) {
        substituteShifted(byte_sub, m_shiftFrom);
        mixColumns(false);
        addRoundKey(round);
        compareState(round, expectedStates);
    }
    // The last round leaves out mixColumns() and is not compared.
    substituteShifted(byte_sub, m_shiftFrom);
    addRoundKey(m_nr);
    std::memcpy(out, m_state, size_t(m_blockBytes));
    return true;
}

bool Rijndael::decryptBlock(const void* in, void* out, const unsigned char* expectedStates)
{
    if (!m_keyed || !in || !out)
        return false;
    if (m_nb == 4 && !expectedStates)
        return decryptBlocks(in, out, 1);
    std::memcpy(m_state, in, size_t(m_blockBytes));
    addRoundKey(m_nr);
    // Undoes the final round, which had no mixing. The state is then the one encryption had after
    // round m_nr - 1, which is what the loop compares first.
    substituteShifted(inv_byte_sub, m_unshiftFrom);
    for (int round = m_nr - 1; round >= 1; --round) {
        compareState(round, expectedStates);
        // The key is removed before the mixing is undone, the exact reverse of encryption, so this
        // path takes the plain round keys in m_key and not m_decryptWords.
        addRoundKey(round);
        mixColumns(true);
        substituteShifted(inv_byte_sub, m_unshiftFrom);
    }
    addRoundKey(0);
    std::memcpy(out, m_state, size_t(m_blockBytes));
    return true;
}

// Encrypts with 256-bit key and blocks, which take the byte-wise path and so depend on the stored
// tables. The output has one block more than the data has whole ones: 0 bytes give 32, 32 give 64,
// 40 give 64. An empty result therefore means that the table check failed.
QByteArray encrypt(const QString& key, const QByteArray& data)
{
    if (!tablesReady())
        return QByteArray();
    Rijndael cipher;
    cipher.setSizes(256, 256);
    cipher.setEncryptionKey(keyBlock(key).constData());
    const int full = data.size() / 32;
    QByteArray result(32 * (full + 1), '\0');
    cipher.encryptBlocks(data.constData(), result.data(), full);
    QByteArray last = data.mid(32 * full);
    // Fills the last block with 1 to 32 spaces; data that ends on a block boundary gets a block of
    // spaces alone.
    last.append(QByteArray(32 - last.size(), ' '));
    cipher.encryptBlock(last.constData(), result.data() + 32 * full);
    return result;
}

// Reverses encrypt() but keeps its padding: the result ends in the 1 to 32 added spaces, which are
// left to the caller. Empty data gives an empty result too, so `error` is what tells it from a
// failure. It covers the length and the tables; a wrong key gives different bytes and no message.
QByteArray decrypt(const QString& key, const QByteArray& data, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return QByteArray();
    };
    if (data.size() % 32 != 0) {
        return fail(QCoreApplication::translate(
            "ZCrypt", "The cipher text is %n bytes long, not whole blocks of 32 bytes.", nullptr, data.size()));
    }
    if (!tablesReady())
        return fail(QCoreApplication::translate("ZCrypt", "The cipher's tables failed their check."));
    // Cleared once the checks have passed, so a message left from an earlier call is not mistaken
    // for a new one.
    if (error)
        error->clear();
    Rijndael cipher;
    cipher.setSizes(256, 256);
    cipher.setDecryptionKey(keyBlock(key).constData());
    const int full = data.size() / 32;
    QByteArray result(32 * full, '\0');
    cipher.decryptBlocks(data.constData(), result.data(), full);
    return result;
}

} // namespace ZCrypt
