#include "ZTools/math/ZFft.h"

#include <cmath>
#include <utility>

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
        for (int bit = 0; bit < m; ++bit) {
            if (i & (1 << bit))
                r |= 1 << (m - 1 - bit);
        }
        m_table[size_t(i)] = r;
    }
    // The same rounding as computing them at each block would give.
    m_cos.resize(size_t(n / 2));
    m_sin.resize(size_t(n / 2));
    for (int k = 0; k < n / 2; ++k) {
        const float theta = float(double(k) * 6.283185 / double(n));
        m_cos[size_t(k)] = float(std::cos(double(theta)));
        m_sin[size_t(k)] = float(std::sin(double(theta)));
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

    // Butterflies on natural-order input, output in bit-reversed order; the
    // twiddle of each block is the one of its reversed index, always even and
    // so below n / 2.
    const int* table = m_table.data();
    for (int h = n / 2; h >= 1; h /= 2) {
        for (int c = 0; c < n; c += 2 * h) {
            const int k = table[c / h];
            const float cs = m_cos[size_t(k)];
            const float sn = inverse ? -m_sin[size_t(k)] : m_sin[size_t(k)];
            for (int p = c; p < c + h; ++p) {
                const int q = p + h;
                const float tr = re[q] * cs + im[q] * sn;
                const float ti = im[q] * cs - re[q] * sn;
                re[q] = re[p] - tr;
                im[q] = im[p] - ti;
                re[p] += tr;
                im[p] += ti;
            }
        }
    }

    for (int j = 0; j < n; ++j) {
        const int r = table[j];
        if (j < r) {
            std::swap(re[j], re[r]);
            std::swap(im[j], im[r]);
        }
    }

    if (!inverse) {
        const float scale = 1.0f / float(n);
        for (int j = 0; j < n; ++j) {
            re[j] *= scale;
            im[j] *= scale;
        }
    }
}

} // namespace ZTools
