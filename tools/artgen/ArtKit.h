#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>

namespace Artgen {

// Shared tools of the painters: noise, textures, the program's dark button
// faces, glossy marks, shapes and music glyphs.
class ArtKit
{
public:
    // A fresh canvas: transparent, or filled with `fill`.
    static QImage canvas(const QSize& size, const QColor& fill = Qt::transparent);

    // A fresh transparent canvas of `pixels` with an antialiased painter on
    // it that draws in units of `scale` pixels; finish() ends the painting
    // and hands over the picture.
    class Drawing
    {
    public:
        explicit Drawing(const QSize& pixels, qreal scale = 1);
        QPainter& painter() { return m_painter; }
        QImage finish();

    private:
        QImage m_image;
        QPainter m_painter;
    };

    // A picture whose every pixel is `pixel(x, y)`, an opaque QRgb.
    template<typename Pixel>
    static QImage texture(const QSize& size, Pixel pixel)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < size.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = pixel(x, y);
        }
        return image;
    }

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
    // Dark cloth lit from `light`, behind an instrument's portrait.
    static QImage spotlitBackdrop(const QSize& size, const QPointF& light, quint32 seed);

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
    static void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const QPointF& offset, qreal blur,
                                int alpha);
    // A shape standing off what lies below: its soft shadow, then the shape.
    static void fillRaised(QPainter& painter, const QPainterPath& shape, const QBrush& brush, const QPointF& offset,
                           qreal blur, int alpha);

    // Shapes and lettering.
    static QPainterPath circle(const QPointF& centre, qreal radius);
    // The outline of `path` drawn with a pen of `width` and round joins.
    static QPainterPath stroked(const QPainterPath& path, qreal width, Qt::PenCapStyle cap = Qt::RoundCap);
    static QFont boldFont(qreal pixelSize, const QString& family = QStringLiteral("DejaVu Sans"));
    // `text` as a path whose bounding box is centred on `centre`.
    static QPainterPath centredText(const QString& text, const QFont& font, const QPointF& centre);
    // Fills `shape` over a hard copy of it in `shadow`, moved by `offset`.
    static void fillShadowed(QPainter& painter, const QPainterPath& shape, const QBrush& brush, const QPointF& offset,
                             const QColor& shadow);

    static QColor mix(const QColor& a, const QColor& b, float t);
};

} // namespace Artgen
