#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace Artgen {

// Shared tools of the painters: noise, textures, the program's dark button
// faces, glossy marks and music glyphs.
class ArtKit
{
public:
    // A fresh canvas: transparent, or filled with `fill`.
    static QImage canvas(const QSize& size, const QColor& fill = Qt::transparent);

    // Smooth value noise in [0, 1], repeatable for a seed.
    static float noise(float x, float y, quint32 seed);
    // Several octaves of noise, in [0, 1].
    static float fractalNoise(float x, float y, int octaves, quint32 seed);
    // Repeatable random number in [0, 1) for integer coordinates.
    static float hash(int x, int y, quint32 seed);

    // Fine grain over a whole image (paper, velvet): +-strength in value.
    static void addGrain(QImage& image, float strength, quint32 seed);
    // Darkens the edges: 0 none, 1 black corners.
    static void addVignette(QImage& image, float strength);

    // Music font, loaded by the generator from a file before painting.
    static bool loadMusicFont(const QString& fontFile);
    static QString musicFontFamily();
    // Outline of one glyph of the music font, baseline at y 0.
    static QPainterPath glyph(uint codePoint, qreal pixelSize);
    // The music font is drawn for a staff whose bottom line is the baseline
    // and whose spacing is 0.22 of the pixel size: a clef glyph at this size
    // with its baseline on a staff's bottom line sits on that staff.
    static qreal pixelSizeForSpacing(qreal spacing) { return spacing / 0.22; }

    // The dark faces of the program's buttons, bottom-to-top gradients;
    // Selected is the lit blue of a chosen switch.
    enum class Face { Normal, Hover, Pressed, PressedHover, Selected, SelectedHover };
    static QLinearGradient faceGradient(const QRectF& rect, Face face);
    // Face, inner sheen and border of a button shape.
    static void paintButton(QPainter& painter, const QPainterPath& shape, Face face, bool framed);

    // A round, lit mark with a soft shadow.
    static void paintGlossyMark(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour);
    // Soft shadow of a shape: several widened copies with falling alpha.
    static void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const QPointF& offset,
                                qreal blur, int alpha);

    static QColor mix(const QColor& a, const QColor& b, float t);
};

} // namespace Artgen
