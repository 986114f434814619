#pragma once

namespace ZTools {
namespace FftCore {

// In-place transform of n = 2^order complex points held as two float arrays.
// Forward is X_k = sum x_t e^(-2 pi i k t / n), inverse the same with +i;
// `scale` multiplies every result (1/n for a scaled forward transform).
// The twiddles of each order up to 2^20 points are made once and shared by
// every thread; above that, those of the last order used are kept (8 bytes
// a point) until another such order is asked for. Each thread keeps scratch
// for its largest transform so far (8 bytes a point).
void transform(int order, float* re, float* im, bool inverse, float scale);

} // namespace FftCore
} // namespace ZTools
