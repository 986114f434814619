#pragma once

#include <vector>

namespace ZTools {

// FFT of one size n = 2^m (m from 0 to 15), with the bit-reversal table of
// that size at hand. Data are two float arrays of n real and n imaginary
// parts, transformed in place; the twiddles of each size are made once per
// process and shared with Math::fft.
class ZFft
{
public:
    static constexpr int MaxOrder = 15;

    // An order outside 0..15 gives an empty transform that leaves data alone.
    explicit ZFft(int m);
    virtual ~ZFft();

    int size() const { return m_order < 0 ? 0 : 1 << m_order; }
    // index with its m low bits reversed; -1 outside 0..size()-1
    int reversed(int index) const;

    // Forward scales by 1/n; inverse does not, so a round trip gives the
    // input back.
    void transform(float* re, float* im, bool inverse) const;

private:
    std::vector<int> m_table;
    int m_order = -1;
};

} // namespace ZTools
