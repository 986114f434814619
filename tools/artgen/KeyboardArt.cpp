// Pictures of the piano note finder: the keyboard, one overlay per key
// lighting that key, and the pictures beside the staff. Every key's place
// comes from the piano's KeyboardTable, the table its board answers from.

#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/instruments/KeyboardTable.h"

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace KeyboardArt {

using Artgen::ArtKit;
using QZMusic::KeyboardTable;

namespace {

struct Scale
{
    double sx;
    double sy;
    QRectF rect(double x0, double y0, double x1, double y1) const
    {
        return QRectF(QPointF(x0 * sx, y0 * sy), QPointF(x1 * sx, y1 * sy));
    }
};

Scale scaleOf(const KeyboardTable& table)
{
    const QSize reference = KeyboardTable::referenceSize();
    return {double(table.pictureSize.width()) / reference.width(),
            double(table.pictureSize.height()) / reference.height()};
}

// Black lacquer with a soft reflection.
QImage lacquer(const QSize& size, quint32 seed)
{
    return ArtKit::texture(size, [&](int px, int py) {
        const float cloud = ArtKit::fractalNoise(px * 0.004f, py * 0.01f, 3, seed);
        const int v = int(10 + cloud * 14);
        return qRgb(v, v, v + 2);
    });
}

// A white key's face from the top of the keys to its front edge: its upper
// part between the black keys and its full width below them.
QPainterPath whiteKeyShape(const KeyboardTable& table, int key, const Scale& s)
{
    const KeyboardTable::Interval upper = table.upperInterval(key);
    const KeyboardTable::Interval lower = table.lowerInterval(key);
    QPainterPath path;
    path.addRect(s.rect(upper.from + 0.25, table.upperTop, upper.to - 0.25, table.bandSplit + 1));
    path.addRect(s.rect(lower.from + 0.25, table.bandSplit, lower.to - 0.25, table.lowerBottom));
    return path.simplified();
}

QPainterPath blackKeyShape(const KeyboardTable& table, int key, const Scale& s)
{
    const KeyboardTable::Interval upper = table.upperInterval(key);
    QPainterPath path;
    path.addRoundedRect(s.rect(upper.from, table.upperTop - 1, upper.to, table.bandSplit), 1.2 * s.sx, 1.2 * s.sx);
    return path;
}

QImage paintKeyboard(const KeyboardTable& table)
{
    const QSize size = table.pictureSize;
    const Scale s = scaleOf(table);
    QImage image = lacquer(size, 5);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // The fallboard above the keys: its reflection and a fine gold line.
    QLinearGradient fall(QPointF(0, 0), QPointF(0, table.upperTop * s.sy));
    fall.setColorAt(0.0, QColor(0, 0, 0, 120));
    fall.setColorAt(0.7, QColor(60, 60, 66, 90));
    fall.setColorAt(1.0, QColor(0, 0, 0, 160));
    painter.fillRect(s.rect(0, 0, 800, table.upperTop), fall);
    painter.fillRect(s.rect(0, table.upperTop - 14, 800, table.upperTop - 13.4), QColor(196, 160, 84));

    // The felt strip the keys sit against.
    painter.fillRect(s.rect(0, table.upperTop - 3, 800, table.upperTop), QColor(110, 18, 22));

    // White keys: ivory faces, a shadow at each seam.
    const QImage ivory = ArtKit::texture(size, [&](int px, int py) {
        const float grain = ArtKit::fractalNoise(px * 0.3f, py * 0.02f, 2, 9);
        const int v = int(236 + grain * 14);
        return qRgb(v, v - 3, v - 12);
    });
    for (const KeyboardTable::Interval& lower : table.lower) {
        const QPainterPath face = whiteKeyShape(table, lower.key, s);
        painter.fillPath(face, QBrush(ivory));
        QLinearGradient shade(QPointF(0, table.upperTop * s.sy), QPointF(0, table.lowerBottom * s.sy));
        shade.setColorAt(0.0, QColor(0, 0, 0, 60));
        shade.setColorAt(0.15, QColor(0, 0, 0, 0));
        shade.setColorAt(0.92, QColor(0, 0, 0, 0));
        shade.setColorAt(1.0, QColor(0, 0, 0, 70));
        painter.fillPath(face, shade);
        painter.setPen(QPen(QColor(90, 86, 80), 0.35 * s.sx));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(face);
    }
    // The front edge of the white keys and the key slip below them.
    painter.fillRect(s.rect(table.lower.first().from, table.lowerBottom, table.lower.last().to, table.lowerBottom + 3),
                     QColor(196, 190, 178));
    painter.fillRect(s.rect(0, table.lowerBottom + 3, 800, table.lowerBottom + 16), QColor(14, 14, 16));
    painter.fillRect(s.rect(0, table.lowerBottom + 3, 800, table.lowerBottom + 3.6), QColor(80, 80, 86));

    // Black keys: raised, glossy, with a light top edge.
    for (const KeyboardTable::Interval& upper : table.upper) {
        if (!KeyboardTable::isBlack(upper.key))
            continue;
        const QPainterPath key = blackKeyShape(table, upper.key, s);
        ArtKit::paintSoftShadow(painter, key, QPointF(0.8 * s.sx, 1.6 * s.sy), 1.2 * s.sx, 170);
        QLinearGradient gloss(QPointF(upper.from * s.sx, 0), QPointF(upper.to * s.sx, 0));
        gloss.setColorAt(0.0, QColor(8, 8, 10));
        gloss.setColorAt(0.35, QColor(54, 54, 60));
        gloss.setColorAt(0.6, QColor(20, 20, 24));
        gloss.setColorAt(1.0, QColor(4, 4, 6));
        painter.fillPath(key, gloss);
        painter.fillRect(s.rect(upper.from + 1, table.bandSplit - 5, upper.to - 1, table.bandSplit - 1),
                         QColor(70, 70, 78, 140));
    }

    // The keys mirrored faintly in the lacquer of the fallboard.
    const QRect keys = s.rect(0, table.upperTop, 800, table.lowerBottom).toAlignedRect();
    QImage reflection = image.copy(keys).mirrored(false, true).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter fade(&reflection);
        fade.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient alpha(QPointF(0, reflection.height()), QPointF(0, reflection.height() * 0.45));
        alpha.setColorAt(0.0, QColor(0, 0, 0, 60));
        alpha.setColorAt(1.0, QColor(0, 0, 0, 0));
        fade.fillRect(reflection.rect(), alpha);
    }
    painter.drawImage(QPointF(keys.left(), (table.upperTop - 4) * s.sy - reflection.height()), reflection);
    painter.end();
    ArtKit::addVignette(image, 0.25f);
    return image;
}

// One key lit: its face in the marks' colour with a glossy dot near its
// front, where the hit test answers with it.
QImage paintKeyOverlay(const KeyboardTable& table, int key)
{
    const Scale s = scaleOf(table);
    ArtKit::Drawing drawing(table.pictureSize);
    QPainter& painter = drawing.painter();
    const bool black = KeyboardTable::isBlack(key);
    const QPainterPath face = black ? blackKeyShape(table, key, s) : whiteKeyShape(table, key, s);
    const QColor colour(236, 74, 28);
    QLinearGradient tint(QPointF(0, table.upperTop * s.sy), QPointF(0, table.lowerBottom * s.sy));
    tint.setColorAt(0.0, QColor(colour.red(), colour.green(), colour.blue(), 150));
    tint.setColorAt(1.0, QColor(colour.red(), colour.green(), colour.blue(), 215));
    painter.fillPath(face, tint);
    const KeyboardTable::Interval band = black ? table.upperInterval(key) : table.lowerInterval(key);
    const double y = black ? table.bandSplit - 10 : (table.bandSplit + table.lowerBottom) / 2;
    const double radius = qMin(5.0, (band.to - band.from) * 0.32) * s.sx;
    ArtKit::paintGlossyMark(painter, QPointF((band.from + band.to) / 2 * s.sx, y * s.sy), radius, colour);
    return drawing.finish();
}

// A portrait beside the staff: lit backdrop, and a painter on it that
// finish() ends, vignetting the picture.
class Portrait
{
public:
    Portrait(const QPointF& light, quint32 seed)
        : image(ArtKit::spotlitBackdrop(QSize(600, 1033), light, seed))
        , painter(&image)
    {
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    QImage finish()
    {
        painter.end();
        ArtKit::addVignette(image, 0.45f);
        return image;
    }

    QImage image;
    QPainter painter;
};

// Beside the staff, left: an octave and a half of keys seen from above,
// running down the picture.
QImage paintPianoLeft()
{
    Portrait portrait(QPointF(300, 420), 91);
    QPainter& painter = portrait.painter;
    QPainterPath caseShape;
    caseShape.addRoundedRect(QRectF(90, -20, 420, 1080), 18, 18);
    ArtKit::fillRaised(painter, caseShape, QBrush(lacquer(portrait.image.size(), 93)), QPointF(10, 16), 18, 190);
    const double keyHeight = 1033.0 / 12;
    for (int i = 0; i < 13; ++i) {
        QPainterPath key;
        key.addRoundedRect(QRectF(130, i * keyHeight + 2, 360, keyHeight - 4), 6, 6);
        QLinearGradient ivory(QPointF(130, 0), QPointF(490, 0));
        ivory.setColorAt(0.0, QColor(214, 210, 200));
        ivory.setColorAt(0.2, QColor(250, 248, 240));
        ivory.setColorAt(1.0, QColor(232, 228, 216));
        painter.fillPath(key, ivory);
    }
    // Black keys between the white ones, two and three in turn.
    const int pattern[7] = {1, 1, 0, 1, 1, 1, 0};
    for (int i = 0; i < 12; ++i) {
        if (!pattern[i % 7])
            continue;
        QPainterPath key;
        key.addRoundedRect(QRectF(130, (i + 1) * keyHeight - keyHeight * 0.3, 220, keyHeight * 0.6), 6, 6);
        ArtKit::paintSoftShadow(painter, key, QPointF(8, 6), 8, 180);
        QLinearGradient gloss(QPointF(0, (i + 1) * keyHeight - 20), QPointF(0, (i + 1) * keyHeight + 20));
        gloss.setColorAt(0.0, QColor(60, 60, 66));
        gloss.setColorAt(0.4, QColor(18, 18, 20));
        gloss.setColorAt(1.0, QColor(4, 4, 6));
        painter.fillPath(key, gloss);
    }
    return portrait.finish();
}

// Beside the staff, right: inside the piano, the gold iron frame with its
// strings and the row of hammers.
QImage paintPianoRight()
{
    Portrait portrait(QPointF(300, 560), 97);
    QPainter& painter = portrait.painter;
    QPainterPath plate;
    plate.addRoundedRect(QRectF(40, -20, 520, 1000), 40, 40);
    const QImage gold = ArtKit::texture(portrait.image.size(), [&](int px, int py) {
        const float v = ArtKit::fractalNoise(px * 0.02f, py * 0.02f, 3, 99);
        return ArtKit::mix(QColor(150, 112, 40), QColor(226, 186, 100), v).rgb();
    });
    ArtKit::fillRaised(painter, plate, QBrush(gold), QPointF(10, 16), 18, 190);
    for (double y : {220.0, 520.0, 820.0}) {
        const QPainterPath hole = ArtKit::circle(QPointF(300, y), 60);
        painter.fillPath(hole, QColor(30, 20, 10));
    }
    // Strings, in unisons of three, fanning slightly.
    for (int i = 0; i < 30; ++i) {
        const double x = 80 + i * 15;
        QLinearGradient steel(QPointF(x - 1.5, 0), QPointF(x + 1.5, 0));
        steel.setColorAt(0.0, QColor(80, 80, 84));
        steel.setColorAt(0.5, QColor(240, 240, 244));
        steel.setColorAt(1.0, QColor(70, 70, 74));
        painter.setPen(QPen(QBrush(steel), i < 9 ? 3.2 : 1.8));
        painter.drawLine(QPointF(x, -20), QPointF(x + (i - 15) * 1.5, 1060));
    }
    // The hammers' felt heads in a row.
    for (int i = 0; i < 10; ++i) {
        QPainterPath hammer;
        hammer.addRoundedRect(QRectF(70 + i * 47, 900, 38, 70), 14, 14);
        ArtKit::paintSoftShadow(painter, hammer, QPointF(4, 6), 6, 170);
        QLinearGradient felt(QPointF(0, 900), QPointF(0, 970));
        felt.setColorAt(0.0, QColor(246, 242, 230));
        felt.setColorAt(0.5, QColor(214, 206, 186));
        felt.setColorAt(1.0, QColor(120, 40, 30));
        painter.fillPath(hammer, felt);
    }
    return portrait.finish();
}

} // namespace

BC_ART_FAMILY(KeyboardArt)
{
    const QZMusic::Instrument& piano = QZMusic::Instrument::get(QZMusic::InstrumentId::Piano);
    const KeyboardTable& table = *piano.keyboard;
    registry.add(
        piano.boardPicture().mid(2), [&table] { return paintKeyboard(table); }, Artgen::Destination::Compiled, 88);
    for (int key = 1; key <= KeyboardTable::KeyCount; ++key)
        registry.add(piano.name + "_" + QString::number(key) + ".png",
                     [&table, key] { return paintKeyOverlay(table, key); });
    registry.add(piano.leftPicture.mid(2), [] { return paintPianoLeft(); });
    registry.add(piano.rightPicture.mid(2), [] { return paintPianoRight(); });
}

} // namespace KeyboardArt
