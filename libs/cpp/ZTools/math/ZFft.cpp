/*
 * Refuses orders outside the range, tabulates bit-reversed indices for reversed(), and leaves the
 * transform itself to FftCore, which is not given the table.
 */
#include "ZTools/math/ZFft.h"

#include "ZTools/math/FftCore.h"

#include <cstddef>

namespace ZTools {

ZFft::ZFft(int m)
{
    if (m < 0 || m > MaxOrder)
        return;
    m_order = m;
    const int n = 1 << m;
    m_table.resize(size_t(n));
    for (int i = n - 1; i >= 0; --i) {
        int r = 0;
        // Bit 0 moves to bit m - 1 and so on: for m = 3, i = 1 (001) gives r = 4 (100).
        for (int bit = 0; bit < m; ++bit) {
            if (i & (1 << bit))
                r |= 1 << (m - 1 - bit);
        }
        m_table[size_t(i)] = r;
    }
}

ZFft::~ZFft() = default;

int ZFft::reversed(int index) const
{
    return index >= 0 && index < size() ? m_table[size_t(index)] : -1;
}

void ZFft::transform(float* re, float* im, bool inverse) const
{
    const int n = size();
    if (n == 0 || !re || !im)
        return;
    FftCore::transform(m_order, re, im, inverse, inverse ? 1.0f : 1.0f / float(n));
}

} // namespace ZTools
