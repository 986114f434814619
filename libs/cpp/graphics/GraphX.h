#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <cstddef>
#include <cstdio>

class QPainter;

namespace ZGraphX {

// The image toolbox: every function takes an image and returns a new one,
// never changing its argument. Colours are 0xAARRGGBB; conversions from
// floating point truncate toward zero and channels are clamped to 0..255.
// Functions that walk scan lines work on 32-bit pixels: an image in another
// format is converted to Format_ARGB32 first.
class GraphX
{
public:
    static int midRange(int a, int b, int c, int d);
    // A rounded, shadowed label with its top-left corner at `position`.
    static void drawLabel(QPainter* painter, const QPoint& position, const QString& text, const QFont& font,
                          const QColor& colour, bool whitePen, float opacity);

    // Colour adjustments.
    static QImage toGrey(const QImage& image);
    static QImage brightnessContrast(const QImage& image, int brightness, int contrast);
    static QImage saturation(const QImage& image, float factor);
    static QImage brightnessContrastSaturation(const QImage& image, int brightness, int contrast, float factor);
    static QImage inverted(const QImage& image);
    static QImage thresholded(const QImage& image, int level);
    // Each colour channel snapped to the nearer of the ascending levels.
    static QImage quantized(const QImage& image, const QVector<int>& levels);
    static QImage swapRedBlue(const QImage& image);
    static QImage swapRedGreen(const QImage& image);
    static QImage swapGreenBlue(const QImage& image);
    // Pixels within 9 degrees of the source colour's hue take the target's
    // hue, their saturation and value scaled by the target's over the
    // source's. Result Format_ARGB32_Premultiplied.
    static QImage replaceHue(const QImage& image, const QColor& source, const QColor& target);
    static QImage colorBalance(const QImage& image, const int& red, const int& green, const int& blue);
    static QImage brightnessPercent(const QImage& image, const int& percent);

    // Levels on the 8-bit planes; results Format_ARGB32. The clip
    // arguments of autoLevels count in half percents.
    static QImage autoLevels(const QImage& image, int whiteClip, int blackClip);
    static QImage levels(const QImage& image, int blackPoint, int whiteAmount);
    static QImage outputLevels(const QImage& image, int low, int high);
    static QImage posterize(const QImage& image, int amount);

    // Geometry.
    static QImage mirrored(const QImage& image, bool horizontal, bool vertical);
    static QImage rotatedLeft(const QImage& image);
    static QImage rotatedRight(const QImage& image);
    static QImage rotated180(const QImage& image);
    static QImage framed(const QImage& image, int percent, const QColor& colour);
    static QImage fitted(const QImage& image, const QSize& size, const QColor& colour);
    // Margins that leave no pixel give a null image.
    static QImage cropped(const QImage& image, int left, int right, int top, int bottom);
    static QImage croppedPercent(const QImage& image, int left, int right, int top, int bottom);
    // 3 x 3 Laplacian; the border it cannot reach is opaque black.
    static QImage edges(const QImage& image);

    // Two images, over the area they share.
    static QImage difference(const QImage& image, const QImage& other);
    static QImage average(const QImage& image, const QImage& other);
    static QImage checkerBlend(const QImage& image, const QImage& other);
    static QImage checkerBlendThreeQuarters(const QImage& image, const QImage& other);
    // A mask smaller than the shared area gives a null image.
    static QImage maskedCopy(const QImage& image, const QImage& other, const QImage& mask);
    static QImage replaceSimilar(const QImage& image, const QImage& other, const int& tolerance);

    // Exponential blur inside the rectangle: strength 0 or less changes
    // nothing, 1 blurs least, above 17 most. Result premultiplied ARGB32.
    static QImage blurRect(const QImage& image, const QRect& rect, int strength, bool alphaOnly);
    static QPixmap alphaFromPixmap(const QPixmap& pixmap, const QPixmap& mask);

    // "data:image/<format>;base64,..." text.
    static QImage imageFromDataUri(const QString& text);
    static QString imageToDataUri(const QImage& image, const QString& format, const int& quality);
    static QImage recompressed(const QImage& image, const QString& format, const int& quality);

    // The C library's formatted print, bounded by the buffer's size; the
    // number of characters the full text has (as snprintf).
    template<std::size_t N, typename... Args>
    static int sprintf(char (&buffer)[N], const char* format, Args... args)
    {
        return std::snprintf(buffer, N, format, args...);
    }
    static int sprintf(char* buffer, std::size_t size, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
};

} // namespace ZGraphX
