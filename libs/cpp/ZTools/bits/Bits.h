#pragma once

#include <ostream>

namespace ZTools {

// A fixed-length bit string: position p is bit p mod 8 of byte p div 8,
// least significant first. Misuse (a position or count out of range) writes
// one line to the standard error stream and changes nothing.
class Bits
{
public:
    explicit Bits(const int& bitCount);
    Bits(const Bits& other);
    Bits& operator=(const Bits& other);
    virtual ~Bits();

    int bitCount() const { return m_bitCount; }
    int byteCount() const { return m_byteCount; }
    const unsigned char* data() const { return m_data; }

    // Copies byteCount() bytes from `source`.
    void setBytes(const char* source);
    void invert();
    // 0 or 1; -1 for a position not below the bit count.
    int getBit(const unsigned& position) const;
    void setBit(const unsigned& position, const int& value);
    void setInt(const int& value);
    // The first four bytes, little-endian.
    int toInt() const;
    // Positions 0 .. n - 1 as a number (n from 1 to 39; else 0 and a message).
    long long getCode(const unsigned& n) const;

    // Shifts and rotations by up to the bit count; the bit that left (or
    // wrapped) last. A larger count, or any count on an empty set, writes a
    // message and changes nothing.
    int rotateRight(const unsigned& k);
    int shiftRight(const unsigned& k);
    int rotateLeft(const unsigned& k);
    int shiftLeft(const unsigned& k);
    // Drops positions 0 .. k - 1 (k up to the bit count).
    Bits& removeFirst(const unsigned& k);
    Bits& append(const Bits& other);
    // Positions beyond the other's length count as 0 there.
    void xorWith(const Bits& other);
    void andWith(const Bits& other);
    void orWith(const Bits& other);

    // Most significant first, no line end.
    void print(std::ostream& stream) const;
    // Least significant first, then a line end, to standard output.
    void dump() const;

private:
    static int bytesFor(int bits) { return bits / 8 + (bits % 8 ? 1 : 0); }
    void resize(int bitCount);
    bool checkCount(const unsigned& k, const char* operation) const;
    // Shifts toward the top position; the top bit comes round or drops.
    int moveUp(const unsigned& k, bool rotate, const char* operation);
    int bit(int position) const { return (m_data[position / 8] >> (position % 8)) & 1; }
    void put(int position, int value);

    unsigned char* m_data = nullptr;
    int m_bitCount = 0;
    int m_byteCount = 0;
};

} // namespace ZTools
