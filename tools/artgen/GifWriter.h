#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QVector>

namespace Artgen {

// Writes an endlessly looping animated GIF (GIF89a) from frames of one size.
// Every frame is laid over `matte` and mapped to one shared palette: index 0
// is transparent (pixels under 1/16 alpha), the rest a ramp from the matte
// to the lightest colour of the frames, so a soft-edged light picture on a
// dark matte keeps its anti-aliasing.
class GifWriter
{
public:
    static QByteArray encode(const QVector<QImage>& frames, int delayMs, const QColor& matte);
    // A film strip: square frames side by side, each as high as the strip.
    static QByteArray encodeFilmStrip(const QImage& strip, int delayMs, const QColor& matte);
};

} // namespace Artgen
