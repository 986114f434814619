#pragma once

namespace ZTools {
namespace FftCore {

// In-place transform of n = 2^order complex points held as two float arrays.
// Forward is X_k = sum x_t e^(-2 pi i k t / n), inverse the same with +i;
// `scale` multiplies every result (1/n for a scaled forward transform).
// The twiddles of each order are made once and shared by every thread.
void transform(int order, float* re, float* im, bool inverse, float scale);

} // namespace FftCore
} // namespace ZTools
