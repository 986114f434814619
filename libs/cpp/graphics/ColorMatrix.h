#pragma once

#include <QImage>
#include <QObject>
#include <QRgb>

namespace ZGraphX {

// A 4 x 4 colour transform: row i is the input channel (red, green, blue,
// alpha), column j the output channel, out[j] = sum of in[i] * m[i][j],
// truncated and clamped to 0..255.
class ColorMatrix : public QObject
{
    Q_OBJECT
public:
    ColorMatrix();
    ColorMatrix(const ColorMatrix& other);

    virtual ColorMatrix& assign(const ColorMatrix& other);

    void reset();
    void setSaturation(float s);
    void setScale(float r, float g, float b, float a);
    void setGain(float x);
    void setAverageGray();
    void setLuminanceGray();
    void exchangeRedGreen();
    void exchangeRedBlue();
    void exchangeGreenBlue();
    void setTint(float r, float g, float b, float a);
    void setColorToAlpha();

    QRgb map(int red, int green, int blue, int alpha) const;
    // A copy of a 32-bit image with every pixel mapped (other formats are
    // converted to Format_ARGB32 first).
    QImage apply(const QImage& image) const;

    float matrix[4][4];

private:
    void exchangeColumns(int a, int b);
};

} // namespace ZGraphX
