/*
 * Supplies what the picture painters share: repeatable noise, effects written straight into an
 * image's pixels, and QPainter helpers for shadows, button faces, marks and outlines. Noise builds
 * up from hash() through noise() to fractalNoise() and keeps no state, so equal coordinates and
 * seeds give equal pictures on whichever thread they are painted. Helpers that change the
 * painter's pen, brush or clip restore them before returning. The music font's family name is the
 * one piece of shared mutable state: loadMusicFont() writes it and glyph() reads it, so the font
 * is loaded before glyphs are asked for.
 */
#include "ArtKit.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPathStroker>
#include <QtMath>

#include <cmath>

namespace Artgen {

namespace {

// Built on first use; later assignments through the returned reference take no lock, so loading
// must not overlap with painters calling glyph().
QString& musicFamily()
{
    static QString family;
    return family;
}

quint32 mixBits(quint32 h)
{
    // Shifted xors and odd multiplications modulo 2^32 can both be undone, so two different inputs
    // cannot collide here; 0 stays 0.
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

float smooth(float t)
{
    // Leaves 0, 0.5 and 1 in place and is flat at both ends, so neighbouring noise cells join
    // without a crease; t is not clamped.
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

QImage ArtKit::canvas(const QSize& size, const QColor& fill)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// m_image is declared before m_painter, so it exists when the painter opens on it and is still
// there when the painter is destroyed.
ArtKit::Drawing::Drawing(const QSize& pixels, qreal scale)
    : m_image(canvas(pixels))
    , m_painter(&m_image)
{
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    if (scale != 1)
        m_painter.scale(scale, scale);
}

QImage ArtKit::Drawing::finish()
{
    m_painter.end();
    return m_image;
}

float ArtKit::hash(int x, int y, quint32 seed)
{
    // y and the seed are mixed before x joins them, so swapping x and y gives another value;
    // negative coordinates wrap to quint32.
    const quint32 h = mixBits(quint32(x) * 0x9E3779B1U ^ mixBits(quint32(y) * 0x85EBCA77U ^ seed));
    // 24 bits fit a float exactly, so the largest result is 0xFFFFFF / 0x1000000, just under 1.
    return float(h & 0xFFFFFF) / float(0x1000000);
}

float ArtKit::noise(float x, float y, quint32 seed)
{
    // floor() rather than a cast: -0.3 belongs to cell -1 with a fraction of 0.7, where truncation
    // would give cell 0 and -0.3.
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const float fx = smooth(x - x0);
    const float fy = smooth(y - y0);
    const float a = hash(x0, y0, seed);
    const float b = hash(x0 + 1, y0, seed);
    const float c = hash(x0, y0 + 1, seed);
    const float d = hash(x0 + 1, y0 + 1, seed);
    // Blends along x on both rows, then between the rows: corners 0.2, 0.6, 0.4 and 0.8 with fx
    // 0.5 and fy 0.25 give 0.4, 0.6 and finally 0.45.
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float ArtKit::fractalNoise(float x, float y, int octaves, quint32 seed)
{
    float sum = 0;
    float amplitude = 0.5f;
    float total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += noise(x, y, seed + quint32(i) * 101U) * amplitude;
        total += amplitude;
        // A factor just off 2 keeps the lattices of successive octaves from lining up.
        x *= 2.03f;
        y *= 2.03f;
        amplitude *= 0.5f;
    }
    // Dividing by the amplitudes used, 0.875 for three octaves, brings the sum back to 0 to 1;
    // octaves must be at least 1.
    return sum / total;
}

void ArtKit::addGrain(QImage& image, float strength, quint32 seed)
{
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One offset serves the three channels, so grain changes brightness rather than hue:
            // strength 0.02 moves them by up to about 5 levels.
            const float n = (hash(x, y, seed) - 0.5f) * 2.0f * strength * 255.0f;
            const QRgb p = line[x];
            auto channel = [n](int v) { return qBound(0, int(v + n), 255); };
            line[x] = qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), qAlpha(p));
        }
    }
}

QImage ArtKit::spotlitBackdrop(const QSize& size, const QPointF& light, quint32 seed)
{
    const double radius = std::hypot(size.width(), size.height()) * 0.6;
    QImage image = texture(size, [&](int px, int py) {
        const double d = qBound(0.0, std::hypot(px - light.x(), (py - light.y()) * 0.8) / radius, 1.0);
        const double lit = 1 - d * d * (3 - 2 * d);
        const float cloth = fractalNoise(px * 0.015f, py * 0.015f, 3, seed);
        // v runs from about 64 beside the light to 10 far away, so the grain of about 5 levels
        // added below cannot reach black.
        const int v = int(10 + 46 * lit + cloth * 8);
        return qRgb(v, v, v + 3);
    });
    addGrain(image, 0.02f, seed + 1);
    return image;
}

void ArtKit::addVignette(QImage& image, float strength)
{
    const float cx = image.width() / 2.0f;
    const float cy = image.height() / 2.0f;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const float dx = (x - cx) / cx;
            const float dy = (y - cy) / cy;
            const float r = std::sqrt(dx * dx + dy * dy) / 1.4142f;
            // With strength 0.35 the middle of a side keeps about 0.72 of its light and a corner
            // 0.65.
            const float k = 1.0f - strength * smooth(qBound(0.0f, r, 1.0f));
            const QRgb p = line[x];
            line[x] = qRgba(int(qRed(p) * k), int(qGreen(p) * k), int(qBlue(p) * k), qAlpha(p));
        }
    }
}

bool ArtKit::loadMusicFont(const QString& fontFile)
{
    const int id = QFontDatabase::addApplicationFont(fontFile);
    if (id < 0)
        return false;
    const QStringList names = QFontDatabase::applicationFontFamilies(id);
    if (names.isEmpty())
        return false;
    musicFamily() = names.first();
    return true;
}

QString ArtKit::musicFontFamily()
{
    return musicFamily();
}

QPainterPath ArtKit::glyph(uint codePoint, qreal pixelSize)
{
    QFont font(musicFamily());
    font.setPixelSize(qMax(1, int(pixelSize)));
    // Without this Qt would fill in a missing glyph from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUcs4(&codePoint, 1));
    return path;
}

QLinearGradient ArtKit::faceGradient(const QRectF& rect, Face face)
{
    QLinearGradient gradient(rect.bottomLeft(), rect.topLeft());
    auto stops = [&](QColor a, QColor b, QColor c) {
        gradient.setColorAt(1.0, a);
        gradient.setColorAt(0.4, b);
        gradient.setColorAt(0.1, c);
        // The lowest edge dims slightly again: for Normal, 60 mixed towards 30 gives 51.
        gradient.setColorAt(0.0, mix(c, b, 0.3f));
    };
    switch (face) {
    case Face::Normal: stops(QColor(60, 60, 60), QColor(30, 30, 30), QColor(60, 60, 60)); break;
    case Face::Hover: stops(QColor(90, 90, 90), QColor(50, 50, 50), QColor(90, 90, 90)); break;
    case Face::Pressed: stops(QColor(31, 31, 33), QColor(80, 80, 80), QColor(31, 31, 31)); break;
    case Face::PressedHover: stops(QColor(61, 61, 63), QColor(120, 120, 120), QColor(61, 61, 61)); break;
    case Face::Selected: stops(QColor(40, 78, 160), QColor(18, 44, 112), QColor(76, 116, 196)); break;
    case Face::SelectedHover: stops(QColor(54, 96, 182), QColor(28, 60, 138), QColor(98, 138, 218)); break;
    }
    return gradient;
}

void ArtKit::paintButton(QPainter& painter, const QPainterPath& shape, Face face, bool framed)
{
    const QRectF box = shape.boundingRect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(faceGradient(box, face));
    painter.drawPath(shape);

    // A soft sheen on the upper half, as light falling from above.
    painter.setClipPath(shape);
    QLinearGradient sheen(box.topLeft(), QPointF(box.left(), box.center().y()));
    sheen.setColorAt(0.0, QColor(255, 255, 255, framed ? 70 : 45));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(sheen);
    painter.drawRect(QRectF(box.left(), box.top(), box.width(), box.height() / 2));
    painter.setClipping(false);

    // The border is clipped to the shape: only its inner half shows, so the
    // pen is twice as wide as the line that is seen.
    const qreal border = qMax(1.0, box.height() / 32.0);
    // For a box 64 high, border is 2: the pen is 4 wide unframed and 8 framed, showing 2 and 4.
    QPen pen(framed ? QColor(255, 255, 255) : QColor(128, 128, 128), (framed ? border * 2 : border) * 2);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setClipPath(shape);
    painter.drawPath(shape);
    painter.restore();
}

void ArtKit::fillRaised(QPainter& painter, const QPainterPath& shape, const QBrush& brush, const QPointF& offset,
                        qreal blur, int alpha)
{
    paintSoftShadow(painter, shape, offset, blur, alpha);
    painter.fillPath(shape, brush);
}

void ArtKit::paintGlossyMark(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    // Shadow below and to the right, then a faint halo.
    QRadialGradient shadow(centre + QPointF(radius * 0.12, radius * 0.22), radius * 1.35);
    shadow.setColorAt(0.0, QColor(0, 0, 0, 150));
    shadow.setColorAt(0.75, QColor(0, 0, 0, 60));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(centre + QPointF(radius * 0.12, radius * 0.22), radius * 1.35, radius * 1.35);

    // Body: lit from the upper left.
    QRadialGradient body(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.5);
    body.setColorAt(0.0, colour.lighter(165));
    body.setColorAt(0.45, colour);
    body.setColorAt(1.0, colour.darker(260));
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius);

    // Rim and highlight.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour.darker(330), qMax(0.8, radius * 0.09)));
    painter.drawEllipse(centre, radius * 0.96, radius * 0.96);
    painter.setPen(Qt::NoPen);
    QRadialGradient gloss(centre - QPointF(radius * 0.3, radius * 0.42), radius * 0.55);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 235));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(gloss);
    painter.drawEllipse(centre - QPointF(radius * 0.3, radius * 0.42), radius * 0.55, radius * 0.4);
    painter.restore();
}

void ArtKit::paintSoftShadow(QPainter& painter, const QPainterPath& shape, const QPointF& offset, qreal blur, int alpha)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int steps = 6;
    const QPainterPath moved = shape.translated(offset);
    for (int i = steps; i >= 1; --i) {
        // A pen adds half its width to each side, so the copies grow by blur * i / 6; uniting
        // fills the inside that a stroke leaves open.
        const QPainterPath grown = stroked(moved, blur * i / steps * 2).united(moved);
        // Integer division: alpha 150 gives six layers of 25, which together cover about 118 of
        // 255, and an alpha below 6 gives nothing.
        painter.fillPath(grown, QColor(0, 0, 0, alpha / steps));
    }
    painter.restore();
}

QPainterPath ArtKit::circle(const QPointF& centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath ArtKit::stroked(const QPainterPath& path, qreal width, Qt::PenCapStyle cap)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

QFont ArtKit::boldFont(qreal pixelSize, const QString& family)
{
    QFont font(family);
    font.setBold(true);
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    return font;
}

QPainterPath ArtKit::centredText(const QString& text, const QFont& font, const QPointF& centre)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Centres the drawn outline, not the font's line box, so the baseline shifts with the letters
    // used.
    path.translate(centre - path.boundingRect().center());
    return path;
}

void ArtKit::fillShadowed(QPainter& painter, const QPainterPath& shape, const QBrush& brush, const QPointF& offset,
                          const QColor& shadow)
{
    painter.fillPath(shape.translated(offset), shadow);
    painter.fillPath(shape, brush);
}

QColor ArtKit::mix(const QColor& a, const QColor& b, float t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

} // namespace Artgen
