#include "ZTools/math/ZFft.h"

#include <cmath>
#include <utility>

namespace ZTools {

ZFft::ZFft(int m)
{
    if (m < 0 || m > MaxOrder)
        return;
    m_order = m;
    for (int i = (1 << m) - 1; i >= 0; --i) {
        int r = 0;
        for (int bit = 0; bit < m; ++bit) {
            if (i & (1 << bit))
                r |= 1 << (m - 1 - bit);
        }
        m_table[i] = r;
    }
}

ZFft::~ZFft() = default;

int ZFft::reversed(int index) const
{
    return index >= 0 && index < size() ? m_table[index] : -1;
}

void ZFft::transform(float* re, float* im, bool inverse) const
{
    const int n = size();
    if (n == 0 || !re || !im)
        return;

    // Butterflies on natural-order input, output in bit-reversed order; the
    // twiddle of each block comes from its reversed index.
    for (int h = n / 2; h >= 1; h /= 2) {
        for (int c = 0; c < n; c += 2 * h) {
            for (int p = c; p < c + h; ++p) {
                const float theta = float(double(m_table[p / h]) * 6.283185 / double(n));
                const float cs = float(std::cos(double(theta)));
                float sn = float(std::sin(double(theta)));
                if (inverse)
                    sn = -sn;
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
        const int r = m_table[j];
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
