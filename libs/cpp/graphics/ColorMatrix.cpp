/*
 * Sets up and applies a 4 x 4 colour matrix. reset() gives the identity, and the setters then
 * overwrite just their own entries, so what an earlier call left elsewhere still takes part. map()
 * sends one pixel through the matrix and apply() calls it for a whole image.
 */
#include "graphics/ColorMatrix.h"

#include <cmath>
#include <utility>

namespace ZGraphX {

ColorMatrix::ColorMatrix()
{
    reset();
}

ColorMatrix::ColorMatrix(const ColorMatrix& other)
    : QObject()
{
    // QObject cannot be copied, so the base starts fresh and just the sixteen factors are taken
    // over.
    assign(other);
}

ColorMatrix& ColorMatrix::assign(const ColorMatrix& other)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            matrix[i][j] = other.matrix[i][j];
    return *this;
}

void ColorMatrix::reset()
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            matrix[i][j] = i == j ? 1.0f : 0.0f;
}

void ColorMatrix::setSaturation(float s)
{
    // The factors of each colour output add up to s + 3a = 1, so greys keep their value: s = 1
    // gives the identity, s = 0 the plain average of the three channels.
    const float a = (1.0f - s) / 3.0f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            matrix[i][j] = i == j ? s + a : a;
}

void ColorMatrix::setScale(float r, float g, float b, float a)
{
    matrix[0][0] = r;
    matrix[1][1] = g;
    matrix[2][2] = b;
    matrix[3][3] = a;
}

void ColorMatrix::setGain(float x)
{
    matrix[0][0] = matrix[1][1] = matrix[2][2] = x;
}

void ColorMatrix::setAverageGray()
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            matrix[i][j] = 1.0f / 3.0f;
}

void ColorMatrix::setLuminanceGray()
{
    const float weights[3] = {0.3086f, 0.6094f, 0.0820f};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            matrix[i][j] = weights[i];
}

void ColorMatrix::exchangeColumns(int a, int b)
{
    // Columns are outputs, so this swaps two results on top of the matrix already set; the alpha
    // row stays as it is.
    for (int i = 0; i < 3; ++i)
        std::swap(matrix[i][a], matrix[i][b]);
}

void ColorMatrix::exchangeRedGreen()
{
    exchangeColumns(0, 1);
}

void ColorMatrix::exchangeRedBlue()
{
    exchangeColumns(0, 2);
}

void ColorMatrix::exchangeGreenBlue()
{
    exchangeColumns(1, 2);
}

void ColorMatrix::setTint(float r, float g, float b, float a)
{
    // For factors in 0..1 this counts the non-zero ones: 1, 0.5 and 0 give s = 2, and red becomes
    // half the sum of the three inputs. All zero would divide by zero, hence the 1.
    float s = std::ceil(r) + std::ceil(g) + std::ceil(b);
    if (!(s > 0.0f))
        s = 1.0f;
    for (int i = 0; i < 3; ++i) {
        matrix[i][0] = r / s;
        matrix[i][1] = g / s;
        matrix[i][2] = b / s;
        matrix[i][3] = 0.0f;
    }
    matrix[3][0] = matrix[3][1] = matrix[3][2] = 0.0f;
    matrix[3][3] = a;
}

void ColorMatrix::setColorToAlpha()
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            matrix[i][j] = j == 3 ? 1.0f : 0.0f;
}

QRgb ColorMatrix::map(int red, int green, int blue, int alpha) const
{
    int out[4];
    for (int j = 0; j < 4; ++j) {
        const long double sum = (long double)red * matrix[0][j] + (long double)green * matrix[1][j]
                                + (long double)blue * matrix[2][j] + (long double)alpha * matrix[3][j];
        // Bounded before the cast, because converting a floating value that does not fit the
        // integer type is undefined.
        const long long value = (long long)(sum > 1e6L ? 1e6L : (sum < -1e6L ? -1e6L : sum));
        out[j] = value < 0 ? 0 : (value > 255 ? 255 : int(value));
    }
    return uint(out[3]) << 24 | uint(out[0]) << 16 | uint(out[1]) << 8 | uint(out[2]);
}

QImage ColorMatrix::apply(const QImage& image) const
{
    const QImage::Format format = image.format();
    QImage result = (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
                     || format == QImage::Format_ARGB32_Premultiplied)
                        ? image.copy()
                        : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            line[x] = map(qRed(p), qGreen(p), qBlue(p), qAlpha(p));
        }
    }
    return result;
}

} // namespace ZGraphX
