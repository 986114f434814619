// The program's emblem (a bass clef over a fretboard, for the logo label of
// the dialogs and the menu icon) and the makers' small wordmark of the about
// box.

#include "widgets/helpers/EmblemIcon.h"

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace BrandArt {

using Artgen::ArtKit;

namespace {

const uint FClef = 0x1D122;

// Rosewood: dark, warm, with long grain along the x axis of the band.
QImage paintRosewood(const QSize& size)
{
    const QColor dark(38, 22, 16), light(86, 52, 34);
    QImage wood = ArtKit::texture(size, [&](int x, int y) {
        const float grain = ArtKit::fractalNoise(x * 0.004f, y * 0.09f, 4, 211);
        const float cloud = ArtKit::fractalNoise(x * 0.01f, y * 0.01f, 3, 223);
        const float t = qBound(0.0f, grain * 0.9f + (cloud - 0.5f) * 0.5f - 0.1f, 1.0f);
        return ArtKit::mix(dark, light, t).rgb();
    });
    ArtKit::addGrain(wood, 0.02f, 227);
    return wood;
}

// The emblem on a square canvas of `side` pixels.
QImage paintEmblem(int side)
{
    ArtKit::Drawing drawing(QSize(side, side), side / 512.0);
    QPainter& painter = drawing.painter();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    // The tile: a rounded square, lit from the upper left, with a soft shadow.
    const QRectF tileRect(18, 14, 476, 476);
    QPainterPath tile;
    tile.addRoundedRect(tileRect, 96, 96);
    ArtKit::paintSoftShadow(painter, tile, QPointF(0, 8), 10, 120);
    QLinearGradient body(tileRect.topLeft(), tileRect.bottomRight());
    body.setColorAt(0.0, QColor(78, 82, 96));
    body.setColorAt(0.55, QColor(28, 30, 38));
    body.setColorAt(1.0, QColor(10, 10, 14));
    painter.fillPath(tile, body);
    painter.save();
    painter.setClipPath(tile);
    QRadialGradient glow(QPointF(190, 190), 300);
    glow.setColorAt(0.0, QColor(70, 140, 230, 110));
    glow.setColorAt(1.0, QColor(70, 140, 230, 0));
    painter.fillRect(tileRect, glow);

    // The fretboard: a band across the lower right, strings along it.
    painter.save();
    painter.translate(300, 372);
    painter.rotate(-32);
    const QRectF band(-420, -92, 840, 184);
    painter.drawImage(band, paintRosewood(QSize(840, 184)));
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0.0, QColor(0, 0, 0, 120));
    shade.setColorAt(0.25, QColor(0, 0, 0, 0));
    shade.setColorAt(0.8, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, 150));
    painter.fillRect(band, shade);
    // Binding along both edges.
    painter.fillRect(QRectF(band.left(), band.top(), band.width(), 5), QColor(214, 204, 182));
    painter.fillRect(QRectF(band.left(), band.bottom() - 5, band.width(), 5), QColor(170, 160, 140));

    // Frets: nickel bars with a bright crest.
    const qreal frets[] = {-230, -60, 96, 240, 372};
    for (qreal x : frets) {
        QLinearGradient metal(QPointF(x - 5, 0), QPointF(x + 5, 0));
        metal.setColorAt(0.0, QColor(90, 90, 96));
        metal.setColorAt(0.45, QColor(250, 250, 252));
        metal.setColorAt(1.0, QColor(110, 110, 118));
        painter.fillRect(QRectF(x + 3, band.top(), 6, band.height()), QColor(0, 0, 0, 90));
        painter.fillRect(QRectF(x - 5, band.top(), 10, band.height()), metal);
    }
    // A pearl dot between two frets.
    QRadialGradient pearl(QPointF(14, -6), 20);
    pearl.setColorAt(0.0, QColor(255, 255, 250));
    pearl.setColorAt(0.7, QColor(214, 220, 226));
    pearl.setColorAt(1.0, QColor(150, 160, 170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(pearl);
    painter.drawEllipse(QPointF(18, 0), 15, 15);

    // Four strings, the lowest the thickest, each with its shadow.
    const qreal stringY[] = {-66, -22, 22, 66};
    const qreal gauge[] = {4.5, 6, 7.5, 9};
    for (int i = 0; i < 4; ++i) {
        const qreal y = stringY[i];
        const qreal w = gauge[i];
        painter.fillRect(QRectF(band.left(), y + w * 0.6, band.width(), w * 0.8), QColor(0, 0, 0, 110));
        QLinearGradient steel(QPointF(0, y - w / 2), QPointF(0, y + w / 2));
        steel.setColorAt(0.0, QColor(120, 116, 108));
        steel.setColorAt(0.35, QColor(250, 246, 236));
        steel.setColorAt(1.0, QColor(96, 90, 80));
        painter.fillRect(QRectF(band.left(), y - w / 2, band.width(), w), steel);
        // Round-wound strings show their winding as fine ridges.
        if (i >= 1) {
            painter.setPen(QPen(QColor(60, 54, 46, 90), 1));
            for (qreal x = band.left(); x < band.right(); x += w * 0.55)
                painter.drawLine(QPointF(x, y - w / 2), QPointF(x + w * 0.25, y + w / 2));
            painter.setPen(Qt::NoPen);
        }
    }
    // The note being asked: one of the program's marks on a string.
    ArtKit::paintGlossyMark(painter, QPointF(168, 22), 25, QColor(236, 74, 28));
    painter.restore();

    // The bass clef, white with a cool edge, floating over the tile.
    const qreal clefSize = 300;
    QPainterPath clef = ArtKit::glyph(FClef, clefSize);
    const QRectF box = clef.boundingRect();
    clef.translate(QPointF(178, 178) - box.center());
    ArtKit::paintSoftShadow(painter, clef, QPointF(6, 10), 9, 170);
    painter.fillPath(ArtKit::stroked(clef, 16, Qt::SquareCap), QColor(80, 160, 255, 60));
    const QRectF clefBox = clef.boundingRect();
    QLinearGradient ink(clefBox.topLeft(), clefBox.bottomRight());
    ink.setColorAt(0.0, QColor(255, 255, 255));
    ink.setColorAt(0.6, QColor(220, 232, 248));
    ink.setColorAt(1.0, QColor(160, 190, 230));
    painter.fillPath(clef, ink);
    painter.setPen(QPen(QColor(20, 40, 80, 160), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clef);

    // Glass sheen over the upper half of the tile.
    painter.setPen(Qt::NoPen);
    QPainterPath sheen;
    sheen.addEllipse(QRectF(-120, -330, 760, 560));
    QLinearGradient gloss(QPointF(0, tileRect.top()), QPointF(0, 230));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 58));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillPath(sheen, gloss);
    painter.restore();

    // Rim: a light inner edge and a dark outer one.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 200), 3));
    painter.drawPath(tile);
    QPainterPath inner;
    inner.addRoundedRect(tileRect.adjusted(3, 3, -3, -3), 93, 93);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 2));
    painter.drawPath(inner);
    return drawing.finish();
}

QImage emblemAt(int side)
{
    // Painted large and reduced in halving steps, so small sizes keep their
    // detail smooth instead of skipping pixels.
    QImage image = paintEmblem(qMax(side, 512));
    while (image.width() >= 2 * side)
        image = image.scaled(image.width() / 2, image.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.width() == side ? image : image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// "LUMETRA" beside a small lens of light, for a black background.
QImage paintMakerLogo(qreal scale)
{
    ArtKit::Drawing drawing((QSizeF(132, 26) * scale).toSize(), scale);
    QPainter& painter = drawing.painter();

    const QPointF centre(13, 13);
    QRadialGradient light(centre, 12);
    light.setColorAt(0.0, QColor(255, 255, 255));
    light.setColorAt(0.25, QColor(120, 210, 255));
    light.setColorAt(0.7, QColor(0, 160, 224, 120));
    light.setColorAt(1.0, QColor(0, 160, 224, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(centre, 12, 12);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 160, 224), 1.6));
    painter.drawEllipse(centre, 9.5, 9.5);
    painter.setPen(QPen(QColor(0, 160, 224, 150), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(i * 45.0 + 22.5);
        painter.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * 10.5,
                         centre + QPointF(std::cos(a), std::sin(a)) * 12.5);
    }

    QFont font = ArtKit::boldFont(14);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("LUMETRA"));
    const QRectF box = word.boundingRect();
    word.translate(QPointF(31, 13 + box.height() / 2) - QPointF(box.left(), box.bottom()));
    QLinearGradient silver(QPointF(0, 6), QPointF(0, 20));
    silver.setColorAt(0.0, QColor(255, 255, 255));
    silver.setColorAt(1.0, QColor(176, 196, 214));
    painter.setPen(Qt::NoPen);
    painter.fillPath(word, silver);
    return drawing.finish();
}

} // namespace

BC_ART_FAMILY(BrandArt)
{
    registry.add("app.png", [] { return emblemAt(320); });
    registry.add("appicon.png", [] { return emblemAt(128); });
    // The window icon in the sizes the program offers the desktop.
    for (int side : QZWidgets::emblemIconSides())
        registry.add(QString("windowicon_%1.png").arg(side), [side] { return emblemAt(side); });
    registry.add("makerlogo.png", [] { return paintMakerLogo(1.0); });
    registry.add("makerlogo@2x.png", [] { return paintMakerLogo(2.0); });
}

} // namespace BrandArt
