/*
 * Keeps a bit string in a zero-filled byte array and works on it mostly one bit at a time through
 * bit() and put(), which check no range. Public methods therefore test positions and counts first,
 * the shifts and rotations by way of checkCount(). Whatever changes the length goes through
 * resize(), which discards the content, so append() and removeFirst() rebuild the set from a copy.
 */
#include "ZTools/bits/Bits.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace ZTools {

Bits::Bits(const int& bitCount)
{
    resize(std::max(bitCount, 0));
}

Bits::Bits(const Bits& other)
{
    resize(other.m_bitCount);
    std::memcpy(m_data, other.m_data, size_t(m_byteCount));
}

Bits& Bits::operator=(const Bits& other)
{
    if (this == &other)
        return *this;
    resize(other.m_bitCount);
    std::memcpy(m_data, other.m_data, size_t(m_byteCount));
    return *this;
}

Bits::~Bits()
{
    delete[] m_data;
}

// Frees the old bytes and starts from zeros; a caller that needs the old content must copy it
// first. Ten bits take 2 bytes here, plus the spare one.
void Bits::resize(int bitCount)
{
    delete[] m_data;
    m_bitCount = bitCount;
    m_byteCount = bytesFor(bitCount);
    m_data = new unsigned char[size_t(m_byteCount) + 1](); // never a zero-length array
}

void Bits::put(int position, int value)
{
    if (value)
        m_data[position / 8] |= (unsigned char)(1u << (position % 8));
    else
        m_data[position / 8] &= (unsigned char)~(1u << (position % 8));
}

void Bits::setBytes(const char* source)
{
    if (source)
        std::memcpy(m_data, source, size_t(m_byteCount));
}

// Flips whole bytes, so the unused high bits of the last byte change too. getBit() and print()
// don't reach those, but data() and toInt() work on whole bytes.
void Bits::invert()
{
    for (int i = 0; i < m_byteCount; ++i)
        m_data[i] = (unsigned char)~m_data[i];
}

// A negative position arrives as a huge unsigned number, so the one comparison rejects it as well.
int Bits::getBit(const unsigned& position) const
{
    return position < unsigned(m_bitCount) ? bit(int(position)) : -1;
}

void Bits::setBit(const unsigned& position, const int& value)
{
    if (position >= unsigned(m_bitCount)) {
        std::cerr << "Bits::setBit(int,int) Position is out of range" << std::endl;
        return;
    }
    put(int(position), value);
}

void Bits::setInt(const int& value)
{
    for (unsigned i = 0; i < 32; ++i)
        setBit(i, (unsigned(value) >> i) & 1u);
}

int Bits::toInt() const
{
    unsigned value = 0;
    // A set of fewer than four bytes leaves the missing high bytes 0.
    for (int k = 0; k < 4 && k < m_byteCount; ++k)
        value |= unsigned(m_data[k]) << (8 * k);
    return int(value);
}

long long Bits::getCode(const unsigned& n) const
{
    if (n == 0 || n >= 40 || n > unsigned(m_bitCount)) {
        std::cerr << "Bits::getCode(int) Out Of Range" << std::endl;
        return 0;
    }
    long long code = 0;
    // The bit is widened before the shift because i can reach 38, beyond a 32-bit int. Positions 0
    // to 3 holding 1, 1, 0, 1 give 1 + 2 + 8 = 11.
    for (unsigned i = 0; i < n; ++i)
        code |= (long long)bit(int(i)) << i;
    return code;
}

bool Bits::checkCount(const unsigned& k, const char* operation) const
{
    if (k > unsigned(m_bitCount)) {
        std::cerr << "Bits::" << operation << "(int) Out Of Range" << std::endl;
        return false;
    }
    return true;
}

int Bits::rotateRight(const unsigned& k)
{
    if (k == 0 || !checkCount(k, "rotateRight"))
        return 0;
    int b = 0;
    for (unsigned pass = 0; pass < k; ++pass) {
        b = bit(0);
        // Going upward, each position takes its upper neighbour before that one is overwritten; b
        // saves bit 0, which the first step destroys.
        for (int j = 0; j < m_bitCount - 1; ++j)
            put(j, bit(j + 1));
        put(m_bitCount - 1, b);
    }
    return b;
}

int Bits::shiftRight(const unsigned& k)
{
    if (k == 0 || !checkCount(k, "shiftRight"))
        return 0;
    int b = 0;
    for (unsigned pass = 0; pass < k; ++pass) {
        b = bit(0);
        // Each pass has one position less to move, since the top ones are already 0. The 4-bit
        // value 11 shifted by 2 becomes 5, then 2, and returns 1, the bit that left last.
        for (int j = 0; j < m_bitCount - 1 - int(pass); ++j)
            put(j, bit(j + 1));
        put(m_bitCount - 1 - int(pass), 0);
    }
    return b;
}

int Bits::moveUp(const unsigned& k, bool rotate, const char* operation)
{
    if (k == 0 || !checkCount(k, operation))
        return 0;
    int t = 0;
    for (unsigned pass = 0; pass < k; ++pass) {
        t = bit(m_bitCount - 1);
        // Runs downward, the reverse of rotateRight(), so that bit j - 1 is still the old one when
        // it is read. Rotating the 4-bit value 11 once gives 7 and returns 1.
        for (int j = m_bitCount - 1; j >= 1; --j)
            put(j, bit(j - 1));
        put(0, rotate ? t : 0);
    }
    return t;
}

int Bits::rotateLeft(const unsigned& k)
{
    return moveUp(k, true, "rotateLeft");
}

int Bits::shiftLeft(const unsigned& k)
{
    return moveUp(k, false, "shiftLeft");
}

Bits& Bits::removeFirst(const unsigned& k)
{
    if (!checkCount(k, "removeFirst"))
        return *this;
    // The copy outlives resize(), which frees the bytes being read. Dropping 2 positions from the
    // 4-bit value 11 leaves the 2-bit value 2.
    const Bits old(*this);
    resize(old.m_bitCount - int(k));
    for (int j = m_bitCount - 1; j >= 0; --j)
        put(j, old.bit(j + int(k)));
    return *this;
}

Bits& Bits::append(const Bits& other)
{
    const Bits old(*this);
    const Bits added(other); // appending a set to itself
    resize(old.m_bitCount + added.m_bitCount);
    for (int j = 0; j < old.m_bitCount; ++j)
        put(j, old.bit(j));
    for (int j = 0; j < added.m_bitCount; ++j)
        put(old.m_bitCount + j, added.bit(j));
    return *this;
}

void Bits::xorWith(const Bits& other)
{
    // Stopping at the shorter length is enough: XOR with 0 changes nothing. The same holds in
    // orWith(), while andWith() must go on and clear the rest.
    for (int i = 0; i < m_bitCount && i < other.m_bitCount; ++i)
        put(i, bit(i) ^ other.bit(i));
}

void Bits::andWith(const Bits& other)
{
    for (int i = 0; i < m_bitCount; ++i)
        put(i, i < other.m_bitCount ? (bit(i) & other.bit(i)) : 0);
}

void Bits::orWith(const Bits& other)
{
    for (int i = 0; i < m_bitCount && i < other.m_bitCount; ++i)
        put(i, bit(i) | other.bit(i));
}

void Bits::print(std::ostream& stream) const
{
    for (int i = m_bitCount - 1; i >= 0; --i)
        stream << bit(i);
}

void Bits::dump() const
{
    for (int i = 0; i < m_bitCount; ++i)
        std::cout << bit(i);
    std::cout << std::endl;
}

} // namespace ZTools
