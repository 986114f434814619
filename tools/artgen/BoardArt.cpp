// Pictures of the bass fretboard: the neck, one overlay of marks per note,
// the pictures beside the staff and the "Find Note" / "Training" switch.
// Every fret, string and mark comes from the board's FretboardTable.

#include "QZMusicCore/instruments/FretboardNeck.h"
#include "QZMusicCore/instruments/FretboardTable.h"
#include "QZMusicCore/instruments/Instrument.h"

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace BoardArt {

using Artgen::ArtKit;
using QZMusic::FretboardLook;
using QZMusic::FretboardTable;

namespace {

// The textures' seeds count the instruments in the finders' own order, so
// the pictures stay as painted whatever numbers the identity gives them.
quint32 artNumber(const QZMusic::Instrument& instrument)
{
    // Looks the record up by address, so it must be the list's own object: a copy would give -1,
    // which wraps to the largest quint32 instead of a place from 0 upwards.
    return quint32(QZMusic::Instrument::all().indexOf(&instrument));
}

// Clamps first, so callers may pass values outside 0 to 1: bodyTexture() passes negative ones
// inside its inner radius and gets 0. A quarter of the way gives about 0.16.
double smoothStep(double t)
{
    t = qBound(0.0, t, 1.0);
    return t * t * (3 - 2 * t);
}

using Neck = QZMusic::FretboardNeck;

// Reference units <-> picture pixels.
struct Frame
{
    // Picture pixels per reference unit, across and down. A Frame of 1 and 1 lets the same
    // textures and painters work directly in pixels, as the upright pictures do.
    double sx;
    double sy;
    QPointF at(double x, double y) const { return QPointF(x * sx, y * sy); }
};

Frame frameOf(const QSize& size)
{
    const QSize reference = FretboardTable::referenceSize();
    return {double(size.width()) / reference.width(), double(size.height()) / reference.height()};
}

QPainterPath fretboardPath(const Neck& neck, const Frame& f, double from, double to)
{
    // The edges are read just at the two ends and joined by straight lines. Besides the board
    // itself this gives the heel and the narrow shadow band beside a fret.
    QPainterPath path;
    path.moveTo(f.at(from, neck.topEdge(from)));
    path.lineTo(f.at(to, neck.topEdge(to)));
    path.lineTo(f.at(to, neck.bottomEdge(to)));
    path.lineTo(f.at(from, neck.bottomEdge(from)));
    path.closeSubpath();
    return path;
}

QPainterPath headstockPath(const Neck& neck, const Frame& f)
{
    const double nut = neck.nut();
    // 0 at the nut and 1 from 70 units to its left on: at 35 units it is 0.5, which raises the top
    // edge by 7.5 and lowers the bottom edge by 4.5.
    auto flare = [&](double x) { return smoothStep((nut - x) / 70.0); };
    QPainterPath path;
    // Starts one unit right of the nut, so the board and the nut painted later cover the join.
    path.moveTo(f.at(nut + 1, neck.topEdge(nut)));
    // Goes left along the top and then back along the bottom in steps of 2; near -12 the outline
    // has left the picture, so its straight end is not seen.
    for (double x = nut; x >= -12; x -= 2)
        path.lineTo(f.at(x, neck.topEdge(nut) - 15 * flare(x)));
    for (double x = -12; x <= nut; x += 2)
        path.lineTo(f.at(x, neck.bottomEdge(nut) + 9 * flare(x)));
    path.lineTo(f.at(nut + 1, neck.bottomEdge(nut)));
    path.closeSubpath();
    return path;
}

// The body's edge, bulging towards the neck with a horn above and below.
QPainterPath bodyPath(const Frame& f)
{
    QPainterPath path;
    path.moveTo(f.at(830, -10));
    path.lineTo(f.at(742, -10));
    // From x 742 at the top the edge swings right to 778 at y 86 and back to 746 at y 204, so the
    // horns reach further towards the neck than the waist between them.
    path.cubicTo(f.at(752, 30), f.at(780, 40), f.at(778, 86));
    path.cubicTo(f.at(776, 130), f.at(748, 160), f.at(746, 204));
    path.lineTo(f.at(830, 204));
    path.closeSubpath();
    return path;
}

// Colours at t 0, 0.5 and 1 of a wood's ramp; rosewoodTexture() blends between neighbours.
struct Palette
{
    QColor dark, mid, light;
};
const Palette rosewood = {QColor(34, 18, 11), QColor(74, 41, 25), QColor(112, 63, 38)};
const Palette ebony = {QColor(8, 7, 7), QColor(22, 19, 18), QColor(44, 38, 34)};

// Rosewood: dark brown with long streaks along the neck and open pores
// (ebony: the same, nearly black).
QImage rosewoodTexture(const QSize& size, const Frame& f, const Palette& wood = rosewood)
{
    const QColor dark = wood.dark, mid = wood.mid, light = wood.light;
    return ArtKit::texture(size, [&](int px, int py) {
        // Back to reference units, so the grain keeps its size on the neck whatever the picture's
        // resolution.
        const float x = float(px / f.sx), y = float(py / f.sy);
        // Up to 6 units of slow drift, which bends the streaks below. The frequency along x is far
        // lower than that along y, which stretches the pattern along the neck.
        const float warp = ArtKit::fractalNoise(x * 0.006f, y * 0.08f, 3, 11) * 6.0f;
        float t = ArtKit::fractalNoise(x * 0.012f, y * 0.55f + warp, 5, 23);
        const float streak = 0.5f + 0.5f * std::sin((y * 1.7f + warp * 2.2f + t * 5.0f));
        // Cloud and streak together can reach from -0.1 to 1.05, so the clamp keeps both mixes
        // within their ends.
        t = qBound(0.0f, t * 0.8f + streak * 0.35f - 0.1f, 1.0f);
        // Two halves of the ramp: t 0.25 is halfway from dark to mid, t 0.75 halfway from mid to
        // light.
        QColor c = t < 0.5f ? ArtKit::mix(dark, mid, t * 2) : ArtKit::mix(mid, light, (t - 0.5f) * 2);
        // Pores: short dark dashes along the grain.
        const float pore = ArtKit::noise(x * 0.9f, y * 6.0f, 41);
        // The high threshold keeps the pores sparse; the weight grows from 0 to at most 0.7, so a
        // pore fades in and lets some wood show through.
        if (pore > 0.86f)
            c = ArtKit::mix(c, QColor(15, 8, 5), (pore - 0.86f) * 5.0f);
        return c.rgb();
    });
}

// Maple: light honey with fine, pale streaks.
QImage mapleTexture(const QSize& size, const Frame& f)
{
    const QColor base(196, 146, 84), pale(226, 186, 124), deep(160, 108, 56);
    return ArtKit::texture(size, [&](int px, int py) {
        const float x = float(px / f.sx), y = float(py / f.sy);
        const float warp = ArtKit::fractalNoise(x * 0.01f, y * 0.05f, 3, 7) * 4.0f;
        const float t = ArtKit::fractalNoise(x * 0.02f, y * 0.7f + warp, 4, 5);
        const float ring = 0.5f + 0.5f * std::sin(y * 2.4f + warp * 3.0f);
        QColor c = ArtKit::mix(deep, pale, qBound(0.0f, t * 0.9f + ring * 0.25f, 1.0f));
        // Pulling about a third of the way to base softens the contrast: red, 160 to 226 before,
        // spans about 173 to 215 after.
        c = ArtKit::mix(c, base, 0.35f);
        return c.rgb();
    });
}

// Sunburst lacquer: amber in the middle of the body, almost black at the rim.
QImage bodyTexture(const QSize& size, const Frame& f, const QPointF& burstCentre, double innerRadius,
                   double outerRadius)
{
    const QColor amber(206, 128, 38), red(118, 38, 14), black(22, 9, 5);
    return ArtKit::texture(size, [&](int px, int py) {
        const float x = float(px / f.sx), y = float(py / f.sy);
        // Noise centred on 0 shifts the distance by up to 3 units, so the rings of colour get
        // slightly ragged borders.
        const float grain = ArtKit::fractalNoise(x * 0.03f, y * 0.4f, 4, 91) - 0.5f;
        const double d = std::hypot(x - burstCentre.x(), y - burstCentre.y()) + grain * 6;
        // 0 at the inner radius and 1 at the outer, which therefore have to differ. For 120 and
        // 260, red is pure at 190, and at 155 amber and red are mixed half and half.
        const double t = (d - innerRadius) / (outerRadius - innerRadius);
        QColor c = t < 0.5 ? ArtKit::mix(amber, red, float(smoothStep(t * 2)))
                           : ArtKit::mix(red, black, float(smoothStep((t - 0.5) * 2)));
        return c.rgb();
    });
}

QImage backdrop(const QSize& size, quint32 seed)
{
    const double cx = size.width() * 0.45, cy = size.height() * 0.42;
    const double radius = std::hypot(size.width(), size.height()) * 0.55;
    return ArtKit::texture(size, [&](int px, int py) {
        // Counting horizontal distance at 0.6 stretches the pool of light sideways, along the
        // neck.
        const double d = std::hypot((px - cx) * 0.6, py - cy) / radius;
        const float cloth = ArtKit::fractalNoise(px * 0.02f, py * 0.02f, 3, seed);
        const int v = int(18 + 30 * (1 - smoothStep(d)) + cloth * 10);
        return qRgb(v, v, v + 2);
    });
}

// Wound strings get grooves over the metal, Plain ones the same metal without them, Nylon ones a
// pale gradient and no grooves.
enum class StringKind { Wound, Plain, Nylon };

// Draws the string as a thin rectangle around the line between the two points, in pixels. The
// points must differ, since the length divides below. Order matters: shadow, metal, then grooves
// clipped to the rectangle.
void paintString(QPainter& painter, const QPointF& from, const QPointF& to, double thickness, bool overWood,
                 StringKind kind = StringKind::Wound)
{
    const QLineF axis(from, to);
    // The direction turned by a quarter: for a string running right it points down, so the
    // gradient's bright first stops lie on top. For one drawn upwards it points right, which puts
    // the light on the left; for one drawn downwards the light is on the right.
    const QPointF normal = QPointF(-axis.dy(), axis.dx()) / axis.length();
    const QPointF half = normal * (thickness / 2);
    QPainterPath body;
    body.moveTo(from - half);
    body.lineTo(to - half);
    body.lineTo(to + half);
    body.lineTo(from + half);
    body.closeSubpath();

    // Shadow cast on the wood below the string.
    if (overWood)
        ArtKit::paintSoftShadow(painter, body, QPointF(thickness * 0.35, thickness * 0.9), thickness * 0.7, 150);

    const QPointF mid = (from + to) / 2;
    QLinearGradient metal(mid - half, mid + half);
    if (kind == StringKind::Nylon) {
        metal.setColorAt(0.0, QColor(150, 140, 118));
        metal.setColorAt(0.3, QColor(250, 246, 232));
        metal.setColorAt(0.7, QColor(214, 204, 180));
        metal.setColorAt(1.0, QColor(120, 110, 92));
    } else {
        metal.setColorAt(0.0, QColor(70, 66, 60));
        metal.setColorAt(0.22, QColor(236, 232, 222));
        metal.setColorAt(0.38, QColor(180, 174, 162));
        metal.setColorAt(0.75, QColor(104, 98, 88));
        metal.setColorAt(1.0, QColor(36, 33, 30));
    }
    painter.fillPath(body, metal);
    if (kind != StringKind::Wound)
        return;

    // The winding: fine slanted grooves along the whole string.
    painter.save();
    painter.setClipPath(body);
    // The spacing of the grooves follows the string but stays at 1.6 or more, so that thin strings
    // do not turn into a solid dark band: thickness 2 gives 1.6, thickness 10 gives 4.2.
    const double pitch = qMax(1.6, thickness * 0.42);
    const QPointF along = (to - from) / axis.length();
    QPen groove(QColor(20, 18, 16, 95), qMax(0.6, pitch * 0.35));
    painter.setPen(groove);
    const int count = int(axis.length() / pitch);
    for (int i = 0; i <= count; ++i) {
        const QPointF c = from + along * (i * pitch);
        // A groove starts and ends a fifth beyond the string's half width and leans by 1.2 pitches
        // in all; the clip trims the ends flush with the edges.
        painter.drawLine(QLineF(c - half * 1.2 - along * pitch * 0.6, c + half * 1.2 + along * pitch * 0.6));
    }
    painter.restore();
}

// Polished ebony lit from `light`: a violin's pegs.
QRadialGradient ebonyShine(const QPointF& light, double radius)
{
    // The light point is in the painter's own coordinates, so callers give it next to the peg they
    // fill. Past the radius the last, nearly black stop carries on.
    QRadialGradient shine(light, radius);
    shine.setColorAt(0.0, QColor(116, 106, 96));
    shine.setColorAt(0.5, QColor(30, 26, 24));
    shine.setColorAt(1.0, QColor(6, 5, 5));
    return shine;
}

// A violin's pegbox left of the nut, ending in the scroll at the left edge.
QPainterPath pegboxPath(const Neck& neck, const Frame& f)
{
    const double nut = neck.nut();
    const double top = neck.topEdge(nut) + 8, bottom = neck.bottomEdge(nut) - 8;
    QPainterPath path;
    path.moveTo(f.at(nut + 1, top));
    // The top runs left to x 44 and then round the scroll to x -4, just outside the picture; the
    // last two curves mirror the same points along the bottom.
    path.cubicTo(f.at(nut - 60, top + 2), f.at(70, top - 4), f.at(44, top - 10));
    path.cubicTo(f.at(20, top - 18), f.at(-4, top - 8), f.at(-4, neck.centre(nut)));
    path.cubicTo(f.at(-4, bottom + 8), f.at(20, bottom + 18), f.at(44, bottom + 10));
    path.cubicTo(f.at(70, bottom + 4), f.at(nut - 60, bottom - 2), f.at(nut + 1, bottom));
    path.closeSubpath();
    return path;
}

// The pegbox's hollow with the strings' pegs, and the turns of the scroll.
void paintPegbox(QPainter& painter, const Neck& neck, const Frame& f)
{
    const double nut = neck.nut();
    const double mid = neck.centre(nut);
    QPainterPath hollow;
    hollow.addRoundedRect(QRectF(f.at(56, mid - 14), f.at(nut - 6, mid + 14)), 8 * f.sx, 8 * f.sy);
    QLinearGradient dark(f.at(0, mid - 14), f.at(0, mid + 14));
    dark.setColorAt(0.0, QColor(30, 10, 2));
    dark.setColorAt(0.5, QColor(6, 2, 0));
    dark.setColorAt(1.0, QColor(40, 14, 4));
    painter.fillPath(hollow, dark);
    // Ebony pegs, two above and two below.
    for (int i = 0; i < 4; ++i) {
        // Spreads the pegs evenly from x 76 to 24 units short of the nut; with the nut at 160 they
        // would stand at 76, 96, 116 and 136.
        const double x = 76 + i * (nut - 100) / 3.0;
        const bool above = i % 2 == 0;
        const QPointF c = f.at(x, above ? mid - 24 : mid + 24);
        QPainterPath peg;
        peg.addEllipse(c, 7 * f.sx, 9 * f.sy);
        ArtKit::fillRaised(painter, peg, ebonyShine(c - QPointF(2 * f.sx, 3 * f.sy), 9 * f.sx),
                           QPointF(2 * f.sx, 3 * f.sy), 2 * f.sx, 170);
        painter.setPen(QPen(QColor(220, 210, 190), 1.2 * f.sx));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, 2 * f.sx, 2 * f.sy);
    }
    // The scroll: a carved spiral.
    QPainterPath spiral;
    const QPointF c(22, mid);
    // 121 points turn through 12 radians, a little under two full turns, while the radius shrinks
    // from 22 to 2.8.
    for (int i = 0; i <= 120; ++i) {
        const double a = i * 0.1;
        const double r = 22 - i * 0.16;
        const QPointF p = f.at(c.x() + std::cos(a) * r, c.y() + std::sin(a) * r);
        if (i == 0)
            spiral.moveTo(p);
        else
            spiral.lineTo(p);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(40, 14, 4, 200), 2.4 * f.sx, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(spiral);
    painter.setPen(QPen(QColor(255, 210, 150, 70), 1.0 * f.sx, Qt::SolidLine, Qt::RoundCap));
    // A thin light copy moved up and left of the dark line makes the spiral look cut into the
    // wood.
    painter.drawPath(spiral.translated(-1.2 * f.sx, -1.2 * f.sy));
}

// The banjo's fifth-string peg on the side of the neck at its fret.
void paintFifthPeg(QPainter& painter, const Neck& neck, const Frame& f)
{
    // The peg belongs to string 0 and stands where that string starts, so the caller first checks
    // that the instrument has a short string.
    const double x = neck.stringStart(0);
    const QPointF post = f.at(x, neck.stringY(0, x));
    const QPointF knob = f.at(x - 2, neck.bottomEdge(x) + 9);
    QPainterPath shaft;
    // The shaft runs down from the string to the knob, 9 units beyond the lower edge; its height
    // is positive as long as the string lies above that edge.
    shaft.addRoundedRect(QRectF(post.x() - 2.2 * f.sx, post.y(), 4.4 * f.sx, knob.y() - post.y()), 2 * f.sx, 2 * f.sx);
    QLinearGradient metal(QPointF(post.x() - 2.2 * f.sx, 0), QPointF(post.x() + 2.2 * f.sx, 0));
    metal.setColorAt(0.0, QColor(80, 82, 86));
    metal.setColorAt(0.4, QColor(250, 250, 252));
    metal.setColorAt(1.0, QColor(90, 92, 96));
    ArtKit::paintSoftShadow(painter, shaft, QPointF(1.5 * f.sx, 2 * f.sy), 2 * f.sx, 160);
    painter.fillPath(shaft, metal);
    QPainterPath button;
    button.addEllipse(knob, 6 * f.sx, 5 * f.sy);
    QRadialGradient pearl(knob - QPointF(2 * f.sx, 2 * f.sy), 7 * f.sx);
    pearl.setColorAt(0.0, QColor(255, 252, 244));
    pearl.setColorAt(0.7, QColor(222, 212, 190));
    pearl.setColorAt(1.0, QColor(150, 140, 120));
    ArtKit::paintSoftShadow(painter, button, QPointF(1.5 * f.sx, 2 * f.sy), 2 * f.sx, 170);
    painter.fillPath(button, pearl);
    const QPainterPath bushing = ArtKit::circle(post, 2.6 * f.sx);
    // Painted last, so it covers the upper end of the shaft. The metal gradient was laid out for
    // the shaft's 2.2 units either side, so the rim beyond takes its end colours.
    painter.fillPath(bushing, metal);
}

// ---- Bodies beside the neck, one kind each --------------------------------

// Spruce or koa top: pale with fine grain along the strings.
QImage topTexture(const QSize& size, const Frame& f, const QColor& pale, const QColor& deep, quint32 seed)
{
    return ArtKit::texture(size, [&](int px, int py) {
        const float x = float(px / f.sx), y = float(py / f.sy);
        const float warp = ArtKit::fractalNoise(x * 0.01f, y * 0.04f, 3, seed) * 3.0f;
        // Fine lines across y, bent by the warp; squaring the value below turns 0.5 into 0.25,
        // which narrows the dark lines and leaves more pale wood between them.
        const float line = 0.5f + 0.5f * std::sin(y * 2.6f + warp * 2.0f);
        const float cloud = ArtKit::fractalNoise(x * 0.02f, y * 0.3f, 4, seed + 3);
        return ArtKit::mix(pale, deep, qBound(0.0f, cloud * 0.7f + line * line * 0.35f - 0.1f, 1.0f)).rgb();
    });
}

// A lacquered edge: a light line inside, a dark one on the rim.
void paintEdge(QPainter& painter, const QPainterPath& shape, const Frame& f, const QColor& binding)
{
    painter.save();
    painter.setClipPath(shape);
    painter.setBrush(Qt::NoBrush);
    // The clip hides the outer half of both pens: 1.6 units of binding remain, and the darker line
    // then covers the outermost 0.5 of them.
    painter.setPen(QPen(binding, 3.2 * f.sx));
    painter.drawPath(shape);
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1.0 * f.sx));
    painter.drawPath(shape);
    painter.restore();
}

// Rings of a rosette round a sound hole, and the dark hole itself.
void paintSoundHole(QPainter& painter, const Frame& f, const QPointF& centre, double radius)
{
    const QPointF c = f.at(centre.x(), centre.y());
    const double r = radius * f.sx;
    for (int ring = 0; ring < 4; ++ring) {
        // Radii of 1.32, 1.26, 1.20 and 1.14 times the hole's, light and dark in turn from the
        // outside inwards, which leaves a rim of wood round the hole.
        const double rr = r * (1.32 - ring * 0.06);
        painter.setPen(QPen(ring % 2 ? QColor(40, 22, 12, 210) : QColor(236, 220, 186, 220), 1.6 * f.sx));
        painter.setBrush(Qt::NoBrush);
        // The radius was scaled by sx; multiplying by sy / sx turns it into the vertical scale, so
        // the ring keeps the proportions of the frame.
        painter.drawEllipse(c, rr, rr * f.sy / f.sx);
    }
    // The dark centre is moved down and to the right, so the hole's upper left edge catches the
    // brown of the last stop, as if the rim had thickness.
    QRadialGradient hole(c + QPointF(r * 0.2, r * 0.3), r * 1.1);
    hole.setColorAt(0.0, QColor(6, 4, 3));
    hole.setColorAt(0.8, QColor(16, 10, 6));
    hole.setColorAt(1.0, QColor(46, 28, 16));
    painter.setPen(Qt::NoPen);
    painter.setBrush(hole);
    painter.drawEllipse(c, r, r * f.sy / f.sx);
}

// Chooses the body by neck.look().body and paints it in reference units; the caller draws the neck
// over it afterwards. The cases return by themselves and share nothing after the switch, so a new
// kind of body needs its own case or the backdrop stays bare.
void paintBody(QPainter& painter, const Neck& neck, const Frame& f, const QSize& size)
{
    const double end = neck.boardEnd();
    QPainterPath body;
    switch (neck.look().body) {
    case FretboardLook::ElectricBody: {
        body = bodyPath(f);
        // A brush made from an image starts at the picture's origin, so a texture of the full
        // picture size fits it pixel for pixel. The burst is centred far to the right: the waist,
        // about 212 units away, is still mostly red, while the upper horn at 270 is black.
        painter.fillPath(body, QBrush(bodyTexture(size, f, QPointF(990, 97), 120, 260)));
        painter.save();
        painter.setClipPath(body);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 236, 200, 60), 2.2 * f.sx));
        // Moved 3 units inwards, the light line runs just inside the dark rim, of which the clip
        // lets 2.5 units show.
        painter.drawPath(body.translated(3 * f.sx, 0));
        painter.setPen(QPen(QColor(0, 0, 0, 110), 5 * f.sx));
        painter.drawPath(body);
        painter.restore();
        return;
    }
    case FretboardLook::AcousticBody: {
        // The upper bout meets the neck at the twelfth fret; the sound hole
        // lies just past the end of the fingerboard, under the strings.
        const double joint = neck.fretX().value(12, end - 80);
        // joint falls back to 80 units before the board's end when the table has fewer than 13
        // fret positions. The outline is leftmost at joint - 4, on the line y 97.
        body.moveTo(f.at(joint + 150, -12));
        body.cubicTo(f.at(joint + 40, -10), f.at(joint - 4, 50), f.at(joint - 4, 97));
        body.cubicTo(f.at(joint - 4, 144), f.at(joint + 40, 204), f.at(joint + 150, 206));
        body.lineTo(f.at(830, 206));
        body.lineTo(f.at(830, -12));
        body.closeSubpath();
        ArtKit::paintSoftShadow(painter, body, QPointF(-2 * f.sx, 3 * f.sy), 5 * f.sx, 160);
        const bool paired = neck.look().pairedStrings;
        // Koa for the ukulele, a sunburst spruce top for the mandolin.
        QImage top = paired ? topTexture(size, f, QColor(236, 196, 128), QColor(196, 140, 70), 61)
                            : topTexture(size, f, QColor(196, 128, 64), QColor(120, 62, 26), 67);
        painter.fillPath(body, QBrush(top));
        if (paired) {
            // Transparent at the centre and nearly opaque at 260 units, so the wood shows in the
            // middle and darkens outwards.
            QRadialGradient burst(f.at(900, 97), 260 * f.sx);
            burst.setColorAt(0.0, QColor(0, 0, 0, 0));
            burst.setColorAt(0.55, QColor(90, 30, 6, 90));
            burst.setColorAt(0.8, QColor(40, 12, 4, 220));
            burst.setColorAt(1.0, QColor(14, 6, 2, 250));
            painter.fillPath(body, burst);
        }
        paintEdge(painter, body, f, QColor(238, 226, 198));
        // The hole begins 10 units past the board's end, or 22 on a paired instrument. Without
        // pairs the outermost ring, at 1.32 times 36, reaches 1.5 units under the board, which is
        // painted later.
        paintSoundHole(painter, f, QPointF(end + (paired ? 52 : 46), neck.centre(end)), paired ? 30 : 36);
        return;
    }
    case FretboardLook::BowedBody: {
        // The upper bout of the body under the end of the fingerboard, with
        // the tops of the f-holes and the bridge the strings run to.
        body.moveTo(f.at(640, -12));
        body.cubicTo(f.at(560, 8), f.at(500, 52), f.at(500, 97));
        body.cubicTo(f.at(500, 142), f.at(560, 186), f.at(640, 206));
        body.lineTo(f.at(830, 206));
        body.lineTo(f.at(830, -12));
        body.closeSubpath();
        ArtKit::paintSoftShadow(painter, body, QPointF(-2 * f.sx, 3 * f.sy), 6 * f.sx, 170);
        painter.fillPath(body, QBrush(topTexture(size, f, QColor(214, 120, 40), QColor(120, 46, 12), 71)));
        QRadialGradient varnish(f.at(760, 97), 300 * f.sx);
        varnish.setColorAt(0.0, QColor(255, 200, 120, 40));
        varnish.setColorAt(0.6, QColor(60, 18, 4, 60));
        varnish.setColorAt(1.0, QColor(30, 8, 2, 200));
        painter.fillPath(body, varnish);
        // Purfling: a dark double line following the edge.
        painter.save();
        painter.setClipPath(body);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(24, 10, 4, 220), 1.1 * f.sx));
        // Copies of the outline moved right by 7 and 9 units run beside the left edge; the clip
        // drops what would leave the body.
        painter.drawPath(body.translated(7 * f.sx, 0));
        painter.drawPath(body.translated(9 * f.sx, 0));
        painter.restore();
        paintEdge(painter, body, f, QColor(120, 50, 14));
        // Both are 67 units from the centre line at y 97, and the sign chosen by y < 97 below
        // makes the two strokes bend towards it, as mirror images.
        for (double y : {30.0, 164.0}) {
            QPainterPath eye;
            eye.addEllipse(f.at(752, y), 3.2 * f.sx, 3.2 * f.sy);
            QPainterPath stroke;
            stroke.moveTo(f.at(755, y));
            stroke.cubicTo(f.at(770, y + (y < 97 ? 4 : -4)), f.at(784, y + (y < 97 ? 14 : -14)),
                           f.at(800, y + (y < 97 ? 18 : -18)));
            painter.fillPath(eye, QColor(10, 4, 2));
            painter.setPen(QPen(QColor(10, 4, 2), 2.4 * f.sx, Qt::SolidLine, Qt::RoundCap));
            painter.drawPath(stroke);
        }
        QPainterPath bridge;
        // The bridge spans x 786 to 794, so the strings, which the caller ends at 790 on a bowed
        // instrument, stop in the middle of it.
        bridge.addRoundedRect(QRectF(f.at(786, neck.topEdge(786) - 4), f.at(794, neck.bottomEdge(786) + 4)), 2 * f.sx,
                              2 * f.sx);
        ArtKit::paintSoftShadow(painter, bridge, QPointF(3 * f.sx, 2 * f.sy), 3 * f.sx, 170);
        QLinearGradient maple(f.at(786, 0), f.at(794, 0));
        maple.setColorAt(0.0, QColor(150, 110, 70));
        maple.setColorAt(0.4, QColor(240, 214, 170));
        maple.setColorAt(1.0, QColor(140, 100, 60));
        painter.fillPath(bridge, maple);
        return;
    }
    case FretboardLook::TriangleBody: {
        // The triangle's corner at the neck: two straight sides spreading
        // towards the wide end.
        const double top = neck.topEdge(end), bottom = neck.bottomEdge(end);
        // The corner starts 4 units under the board's end and a unit wider than it, so no gap
        // opens between them. By 60 units past the end the sides have spread to y -40 and 234.
        body.moveTo(f.at(end - 4, top - 1));
        body.lineTo(f.at(end + 60, -40));
        body.lineTo(f.at(830, -40));
        body.lineTo(f.at(830, 234));
        body.lineTo(f.at(end + 60, 234));
        body.lineTo(f.at(end - 4, bottom + 1));
        body.closeSubpath();
        ArtKit::paintSoftShadow(painter, body, QPointF(-2 * f.sx, 3 * f.sy), 5 * f.sx, 160);
        painter.fillPath(body, QBrush(topTexture(size, f, QColor(232, 200, 140), QColor(186, 140, 80), 73)));
        QLinearGradient shade(f.at(end, 0), f.at(800, 0));
        shade.setColorAt(0.0, QColor(60, 30, 10, 90));
        shade.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter.fillPath(body, shade);
        paintEdge(painter, body, f, QColor(60, 30, 14));
        return;
    }
    case FretboardLook::DrumBody: {
        // The drum: a frosted head in a chrome hoop held by brackets.
        const QPointF centre(end + 236, neck.centre(end));
        // The same 236 places the centre, so a circle of this radius just touches the board's end,
        // and the hoop, 8 units larger, slips under it.
        const double radius = 236;
        QPainterPath rim;
        // Both radii are scaled by sx, so the drum is a true circle in pixels even where sx and sy
        // differ.
        rim.addEllipse(f.at(centre.x(), centre.y()), (radius + 8) * f.sx, (radius + 8) * f.sx);
        ArtKit::paintSoftShadow(painter, rim, QPointF(-2 * f.sx, 4 * f.sy), 6 * f.sx, 180);
        QRadialGradient chrome(f.at(centre.x(), centre.y()), (radius + 8) * f.sx);
        // The hoop shows between the head's radius of 234 and its own 244, and 234 / 244 is about
        // 0.96, so the shiny stops are squeezed into that last strip; the head covers the rest.
        chrome.setColorAt(0.96, QColor(90, 92, 98));
        chrome.setColorAt(0.975, QColor(246, 248, 250));
        chrome.setColorAt(0.99, QColor(150, 154, 160));
        chrome.setColorAt(1.0, QColor(60, 62, 66));
        painter.fillPath(rim, chrome);
        QPainterPath head;
        head.addEllipse(f.at(centre.x(), centre.y()), (radius - 2) * f.sx, (radius - 2) * f.sx);
        const QImage frost = ArtKit::texture(size, [&](int px, int py) {
            const float v = ArtKit::fractalNoise(px * 0.05f, py * 0.05f, 3, 81);
            const int c = int(226 + v * 22);
            return qRgb(c, c - 4, c - 16);
        });
        painter.fillPath(head, QBrush(frost));
        QRadialGradient dome(f.at(centre.x() - 60, centre.y() - 20), radius * f.sx);
        dome.setColorAt(0.0, QColor(255, 255, 255, 50));
        dome.setColorAt(0.9, QColor(0, 0, 0, 0));
        dome.setColorAt(1.0, QColor(0, 0, 0, 70));
        painter.fillPath(head, dome);
        // Seven brackets, about 22 units apart, on the part of the hoop facing the neck, where the
        // angle is pi. The board painted later covers the middle one.
        for (int i = -3; i <= 3; ++i) {
            const double a = M_PI + i * 0.09;
            const QPointF at(centre.x() + std::cos(a) * (radius + 8), centre.y() + std::sin(a) * (radius + 8));
            QPainterPath bracket;
            bracket.addRoundedRect(QRectF(f.at(at.x() - 2.5, at.y() - 5), f.at(at.x() + 2.5, at.y() + 5)), 1.5 * f.sx,
                                   1.5 * f.sx);
            QLinearGradient metal(f.at(at.x() - 2.5, 0), f.at(at.x() + 2.5, 0));
            metal.setColorAt(0.0, QColor(80, 82, 86));
            metal.setColorAt(0.4, QColor(250, 250, 252));
            metal.setColorAt(1.0, QColor(90, 92, 96));
            ArtKit::paintSoftShadow(painter, bracket, QPointF(1 * f.sx, 1.5 * f.sy), 1.5 * f.sx, 160);
            painter.fillPath(bracket, metal);
        }
        return;
    }
    }
}

// Builds the picture from back to front: backdrop, body, neck side, headstock, board, inlays,
// frets, binding, nut and strings. A later layer hides the joins of earlier ones, so moving a
// block changes what covers what. The fretboard pointer is read unchecked; the registration at the
// end skips records without one.
QImage paintNeckPicture(const QZMusic::Instrument& instrument)
{
    const FretboardTable& table = *instrument.fretboard;
    const QSize size = table.pictureSize;
    const Frame f = frameOf(size);
    const Neck neck(table);
    const bool bowed = neck.look().body == FretboardLook::BowedBody;

    QImage image = backdrop(size, 3);
    // Grain and vignette write into the scan lines directly, so the first runs before the painter
    // opens on the image and the second after it has ended.
    ArtKit::addGrain(image, 0.025f, 5);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    paintBody(painter, neck, f, size);

    // The neck running into the body, its side showing below the board,
    // and the headstock left of the nut (a violin's pegbox and scroll).
    const QImage maple
        = bowed ? topTexture(size, f, QColor(200, 110, 40), QColor(110, 44, 12), 75) : mapleTexture(size, f);
    // An electric neck runs on into its body; the others end under the
    // fingerboard's end.
    const double neckEnd
        = neck.look().body == FretboardLook::ElectricBody ? qMin(792.0, neck.boardEnd() + 20) : neck.boardEnd() - 2;
    // A strip below the board's lower edge, 3.5 units deep at the nut and 4.5 at the other end,
    // which gives the neck some thickness.
    QPainterPath neckSide;
    neckSide.moveTo(f.at(neck.nut(), neck.bottomEdge(neck.nut())));
    neckSide.lineTo(f.at(neckEnd, neck.bottomEdge(neckEnd)));
    neckSide.lineTo(f.at(neckEnd, neck.bottomEdge(neckEnd) + 4.5));
    neckSide.lineTo(f.at(neck.nut(), neck.bottomEdge(neck.nut()) + 3.5));
    neckSide.closeSubpath();
    ArtKit::paintSoftShadow(painter, neckSide, QPointF(0, 2 * f.sy), 3 * f.sx, 120);
    painter.fillPath(neckSide, QBrush(maple));
    painter.fillPath(neckSide, QColor(60, 30, 10, 90));

    if (neck.look().body == FretboardLook::ElectricBody) {
        // Carries the neck on from 2 units before the board's end to x 792; the board is painted
        // over that overlap, so no gap shows.
        const QPainterPath heel = fretboardPath(neck, f, neck.boardEnd() - 2, 792);
        painter.fillPath(heel, QBrush(maple));
        painter.fillPath(heel, QColor(0, 0, 0, 50));
    }

    const QPainterPath headstock = bowed ? pegboxPath(neck, f) : headstockPath(neck, f);
    ArtKit::paintSoftShadow(painter, headstock, QPointF(2 * f.sx, 3 * f.sy), 4 * f.sx, 140);
    painter.fillPath(headstock, QBrush(maple));
    {
        // Rounded look: light along the upper part, shade towards the edges.
        const QRectF box = headstock.boundingRect();
        QLinearGradient shade(box.topLeft(), box.bottomLeft());
        shade.setColorAt(0.0, QColor(0, 0, 0, 90));
        shade.setColorAt(0.25, QColor(255, 240, 210, 40));
        shade.setColorAt(0.6, QColor(0, 0, 0, 0));
        shade.setColorAt(1.0, QColor(0, 0, 0, 110));
        painter.fillPath(headstock, shade);
    }
    if (bowed)
        paintPegbox(painter, neck, f);

    // The fretboard.
    const QPainterPath board = fretboardPath(neck, f, neck.nut(), neck.boardEnd());
    // With alpha 0 the layers are fully transparent, so just the bowed fingerboard casts a shadow
    // here.
    ArtKit::paintSoftShadow(painter, board, QPointF(1.5 * f.sx, 2.5 * f.sy), 3 * f.sx, bowed ? 170 : 0);
    painter.fillPath(board, QBrush(rosewoodTexture(size, f, bowed ? ebony : rosewood)));
    {
        // Both ends of the gradient have the same x, so the shading runs straight down and is the
        // same along the whole board; 400 merely picks where the edges are read.
        const double x = 400;
        QLinearGradient shade(f.at(x, neck.topEdge(x)), f.at(x, neck.bottomEdge(x)));
        shade.setColorAt(0.0, QColor(255, 225, 190, 34));
        shade.setColorAt(0.35, QColor(255, 225, 190, 10));
        shade.setColorAt(0.7, QColor(0, 0, 0, 20));
        shade.setColorAt(1.0, QColor(0, 0, 0, 90));
        painter.fillPath(board, shade);
    }

    // Pearl dots between the frets.
    const int positions = instrument.hasInlays ? neck.fretX().size() : 0;
    const QVector<int> single = {3, 5, 7, 9, 15, 17, 19, 21};
    // x and y are reference units, but the radius is scaled by sx in both directions, which keeps
    // the dots round.
    auto pearl = [&](double x, double y) {
        const QPointF c = f.at(x, y);
        const double r = 3.4 * f.sx;
        QRadialGradient g(c - QPointF(r * 0.3, r * 0.35), r * 1.3);
        g.setColorAt(0.0, QColor(255, 255, 252));
        g.setColorAt(0.5, QColor(232, 228, 218));
        g.setColorAt(0.85, QColor(196, 204, 214));
        g.setColorAt(1.0, QColor(150, 146, 140));
        painter.setPen(QPen(QColor(40, 24, 16, 160), 0.6 * f.sx));
        painter.setBrush(g);
        painter.drawEllipse(c, r, r);
        QConicalGradient shimmer(c, 30);
        // The first and last stop share a colour, so the sweep round the dot closes without a
        // visible seam.
        shimmer.setColorAt(0.0, QColor(255, 170, 210, 40));
        shimmer.setColorAt(0.33, QColor(160, 220, 255, 40));
        shimmer.setColorAt(0.66, QColor(190, 255, 190, 40));
        shimmer.setColorAt(1.0, QColor(255, 170, 210, 40));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shimmer);
        painter.drawEllipse(c, r * 0.92, r * 0.92);
    };
    // Starts at 1 because a dot lies between a fret and the one before it. Without inlays
    // positions is 0 and the loop does not run.
    for (int fret = 1; fret < positions; ++fret) {
        const double x = (neck.fretX().at(fret - 1) + neck.fretX().at(fret)) / 2;
        const int n = neck.table().stringCount();
        if (fret % 12 == 0) {
            // Half of one gap between strings, as a share of n - 1 gaps: four strings give 1/6, so
            // the dots use 1/6 and 5/6. It needs at least two strings.
            const double edge = 1.0 / (2 * (n - 1));
            pearl(x, neck.across(edge, x));
            pearl(x, neck.across(1 - edge, x));
        } else if (single.contains(fret % 12 == 0 ? 12 : fret)) {
            pearl(x, neck.across(0.5, x));
        }
    }

    // Frets: nickel wire with a bright crown and a shadow on the wood.
    painter.save();
    painter.setClipPath(board);
    // Index 0 is left out here and in the next loop, since the nut is painted separately.
    for (int k = 1; k < neck.fretX().size(); ++k) {
        const double x = neck.fretX().at(k);
        QLinearGradient shadow(f.at(x + 0.8, 0), f.at(x + 3.6, 0));
        shadow.setColorAt(0.0, QColor(0, 0, 0, 120));
        shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
        QPainterPath band = fretboardPath(neck, f, x + 0.8, x + 3.6);
        painter.fillPath(band, shadow);
    }
    painter.restore();
    // A second pass, so that a fret's shadow cannot fall on a wire already painted. The clip is
    // gone by now because the wires stick out 0.2 units past both edges.
    for (int k = 1; k < neck.fretX().size(); ++k) {
        const double x = neck.fretX().at(k);
        const double w = 1.9;
        QPainterPath wire;
        const QPointF top = f.at(x, neck.topEdge(x) - 0.2);
        const QPointF bottom = f.at(x, neck.bottomEdge(x) + 0.2);
        wire.addRoundedRect(QRectF(top.x() - w * f.sx / 2, top.y(), w * f.sx, bottom.y() - top.y()), w * f.sx / 2,
                            w * f.sx / 2);
        QLinearGradient metal(QPointF(top.x() - w * f.sx / 2, 0), QPointF(top.x() + w * f.sx / 2, 0));
        metal.setColorAt(0.0, QColor(70, 70, 72));
        metal.setColorAt(0.3, QColor(246, 246, 244));
        metal.setColorAt(0.55, QColor(176, 176, 178));
        metal.setColorAt(1.0, QColor(60, 60, 62));
        painter.fillPath(wire, metal);
    }

    // Binding along both edges of the board, darker than any string so it
    // cannot pass for one beside the outer strings; an ebony fingerboard
    // has none.
    painter.setBrush(Qt::NoBrush);
    for (bool upper : {true, false}) {
        if (bowed)
            continue;
        QPainterPath edge;
        // The middle of the line lies 0.5 units inside the edge, so with a width of 1.1 it
        // practically ends on the edge itself; the thin dark line goes 0.7 further in.
        auto y = [&](double x) { return upper ? neck.topEdge(x) + 0.5 : neck.bottomEdge(x) - 0.5; };
        edge.moveTo(f.at(neck.nut(), y(neck.nut())));
        edge.lineTo(f.at(neck.boardEnd(), y(neck.boardEnd())));
        painter.setPen(QPen(QColor(150, 128, 96), 1.1 * f.sy, Qt::SolidLine, Qt::FlatCap));
        painter.drawPath(edge);
        painter.setPen(QPen(QColor(0, 0, 0, 80), 0.35 * f.sy, Qt::SolidLine, Qt::FlatCap));
        painter.drawPath(edge.translated(0, (upper ? 0.7 : -0.7) * f.sy));
    }

    // The nut: bone, with the strings' slots.
    {
        const double x = neck.nut();
        const QPointF top = f.at(x, neck.topEdge(x) - 0.8);
        const QPointF bottom = f.at(x, neck.bottomEdge(x) + 0.8);
        // The nut straddles the line at neck.nut(), half its width on either side, and so covers
        // the join of headstock and board.
        const double w = 2 * Neck::kNutHalfWidth * f.sx;
        QPainterPath nut;
        nut.addRoundedRect(QRectF(top.x() - w / 2, top.y(), w, bottom.y() - top.y()), w / 3, w / 3);
        ArtKit::paintSoftShadow(painter, nut, QPointF(w * 0.4, w * 0.3), w * 0.5, 130);
        QLinearGradient bone(QPointF(top.x() - w / 2, 0), QPointF(top.x() + w / 2, 0));
        bone.setColorAt(0.0, QColor(188, 176, 150));
        bone.setColorAt(0.35, QColor(248, 242, 226));
        bone.setColorAt(1.0, QColor(170, 158, 132));
        painter.fillPath(nut, bone);
    }

    // Comes before the strings, so that the short string is painted over its post.
    if (neck.look().shortStringFrom > 0)
        paintFifthPeg(painter, neck, f);

    // Strings across the whole picture (to the bridge of a bowed one); a
    // course of two strings side by side on the mandolin.
    const double stringEnd = bowed ? 790 : 805;
    for (int s = 0; s < table.stringCount(); ++s) {
        // Being wound comes first: a wound string on an instrument with nylon strings is still
        // drawn in metal with grooves.
        const StringKind kind
            = neck.wound(s) ? StringKind::Wound : (neck.look().nylonStrings ? StringKind::Nylon : StringKind::Plain);
        const double start = neck.stringStart(s);
        const double thickness = neck.thickness(s);
        // A pair becomes two runs at equal distances above and below the string's line; otherwise
        // there is one run at offset 0.
        const QVector<double> offsets
            = neck.look().pairedStrings ? QVector<double>{-neck.pairOffset(s), neck.pairOffset(s)} : QVector<double>{0};
        for (double offset : offsets) {
            const QPointF from = f.at(start, neck.stringY(s, start) + offset);
            const QPointF to = f.at(stringEnd, neck.stringY(s, stringEnd) + offset);
            paintString(painter, from, to, thickness * f.sy, true, kind);
        }
    }
    painter.end();

    ArtKit::addVignette(image, 0.35f);
    return image;
}

// A mark's radius in reference units. Close strings get smaller marks, so
// a mark stays on its own string.
double markRadius(const FretboardTable& table)
{
    // Starts high, so a table with no pair to compare ends at the upper bound of 7.2.
    int gap = 1000;
    for (int s = 0; s + 1 < table.stringCount(); ++s) {
        for (int p = 0; p < table.positionCount(s); ++p) {
            // Compares with all later strings, not just the next, so the order of strings in the
            // table does not matter.
            for (int other = s + 1; other < table.stringCount(); ++other) {
                const QPoint a = table.markerPoint(s, p), b = table.markerPoint(other, p);
                // Positions sharing one point are skipped, as they would make the gap 0; so are
                // positions the other string lacks.
                if (table.hasPosition(other, p) && a != b)
                    gap = qMin(gap, qAbs(a.y() - b.y()));
            }
        }
    }
    // A gap of 8 gives a radius of 6, a gap of 12 is cut to 7.2 and one of 6 is raised to 5.
    return qBound(5.0, gap * 0.75, 7.2);
}

// Plain marks: in the Training mode the one left showing must not name the
// note it asks for.
const QColor markColour(236, 74, 28);

// Marks of every position of one note, where the board's markers are.
QImage paintNoteMarks(const FretboardTable& table, const QString& key, double scale)
{
    // At scale 0.5 the picture and, through frameOf(), the marks' places and radius shrink
    // together.
    const QSize size(qRound(table.pictureSize.width() * scale), qRound(table.pictureSize.height() * scale));
    const Frame f = frameOf(size);
    ArtKit::Drawing drawing(size);

    const double radius = markRadius(table) * f.sx;
    const Neck neck(table);
    for (const QPoint& place : table.positionsOfKey(key)) {
        const QPoint marker = table.markerPoint(place.x(), place.y());
        // A mark must sit where the board answers with its note: on its
        // string in its fret space, or in its box.
        const QString onString = neck.noteOnString(marker, 0);
        // The neck is asked first; hitTest() decides where the neck has no note for the point.
        const QString answer = onString.isEmpty() ? table.hitTest(marker) : onString;
        // The name found at the marker's point has to equal the one the table gives for this
        // string and position. One mismatch prints a line and gives up the whole picture as a null
        // image, dropping the marks painted so far.
        if (answer != table.hitNameAt(place.x(), place.y())) {
            std::fprintf(stderr, "bc_artgen: overlay %s: the marker of string %d position %d answers %s\n",
                         qPrintable(key), place.x(), place.y(), qPrintable(answer));
            return QImage();
        }
        const QPointF centre = f.at(marker.x(), marker.y());
        ArtKit::paintGlossyMark(drawing.painter(), centre, radius, markColour);
    }
    return drawing.finish();
}

// One mark as the overlays paint it, centred on the middle of a picture just
// large enough for its shadow, which reaches 1.6 radii below it: the board
// stamps it at the positions of the note shown.
QImage paintMark(const FretboardTable& table)
{
    // Measured at the table's full picture size, so it equals the radius of the overlays painted
    // at scale 1.
    const double radius = markRadius(table) * frameOf(table.pictureSize).sx;
    // 1.7 radii leave a little more than the shadow needs, and 2 pixels are spare: a radius of
    // 14.4 gives 25 + 2 = 27 and a picture 54 pixels square.
    const int half = int(std::ceil(radius * 1.7)) + 2;
    ArtKit::Drawing drawing(QSize(2 * half, 2 * half));
    ArtKit::paintGlossyMark(drawing.painter(), QPointF(half, half), radius, markColour);
    return drawing.finish();
}

// One half of the two-way switch above the neck.
QImage paintDualButton(bool left, bool checked)
{
    const QSize size(192, 64);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    const QRectF r(1, 1, size.width() - 1, size.height() - 2);
    const double radius = 18;
    QPainterPath rounded;
    // The rounded rectangle is made 36 pixels longer on the side of the seam, so its two round
    // corners there fall outside the picture and the cut is straight; the outer corners keep their
    // radius of 18.
    rounded.addRoundedRect(left ? r.adjusted(0, 0, radius * 2, 0) : r.adjusted(-radius * 2, 0, -1, 0), radius, radius);
    QPainterPath clip;
    clip.addRect(left ? QRectF(0, 0, size.width(), size.height()) : QRectF(0, 0, size.width() - 1, size.height()));
    const QPainterPath shape = rounded.intersected(clip);
    ArtKit::paintButton(painter, shape, checked ? ArtKit::Face::Selected : ArtKit::Face::Normal, false);
    // The seam between the halves.
    painter.setPen(QPen(QColor(0, 0, 0, 160), 2));
    // With a pen 2 wide, the lines at 191 and 1 fill the last two pixels of the left half and the
    // first two of the right, and meet when the halves stand side by side.
    const double seam = left ? size.width() - 1 : 1;
    painter.drawLine(QPointF(seam, 2), QPointF(seam, size.height() - 2));
    return drawing.finish();
}

// ---- The pictures left and right of the staff: the bass upright ---------

// Upright wood texture (grain running down the picture).
QImage uprightWood(const QSize& size, const QColor& deep, const QColor& pale, quint32 seed, float streaks)
{
    return ArtKit::texture(size, [&](int px, int py) {
        // Here x varies faster than y, the reverse of the rosewood and maple textures, so the
        // grain runs downwards.
        const float warp = ArtKit::fractalNoise(px * 0.02f, py * 0.004f, 3, seed) * 5.0f;
        const float t = ArtKit::fractalNoise(px * streaks, py * 0.01f + warp, 4, seed + 5);
        // streaks sets the rings too: 0.04 gives 0.36 radians a pixel, a ring about every 17
        // pixels, and 0.08 one about every 9.
        const float ring = 0.5f + 0.5f * std::sin(px * 0.9f * streaks * 10 + warp * 3.0f);
        return ArtKit::mix(deep, pale, qBound(0.0f, t * 0.85f + ring * 0.25f, 1.0f)).rgb();
    });
}

void paintUprightString(QPainter& painter, double x0, double y0, double x1, double y1, double thickness)
{
    // Coordinates and thickness are pixels here. The kind is left at its default, so the strings
    // of the upright pictures have windings, and they cast a shadow.
    paintString(painter, QPointF(x0, y0), QPointF(x1, y1), thickness, true);
}

// A nickel fret wire across the upright neck from `left` to `right`.
void paintUprightFret(QPainter& painter, double left, double right, double y)
{
    QLinearGradient wire(QPointF(0, y - 4), QPointF(0, y + 4));
    wire.setColorAt(0.0, QColor(70, 70, 72));
    wire.setColorAt(0.35, QColor(246, 246, 244));
    wire.setColorAt(1.0, QColor(60, 60, 62));
    painter.fillRect(QRectF(left, y - 4, right - left, 8), wire);
}

void paintTuner(QPainter& painter, const QPointF& post, bool keyLeft)
{
    // The key: a chrome "ear" outside the headstock.
    const double dir = keyLeft ? -1 : 1;
    const QPointF keyCentre = post + QPointF(dir * 150, 0);
    QPainterPath shaft;
    // qMin() and abs() keep the rectangle's width positive whether the key is left or right of the
    // post.
    shaft.addRoundedRect(QRectF(qMin(post.x(), keyCentre.x()), post.y() - 9, std::abs(keyCentre.x() - post.x()), 18), 6,
                         6);
    QLinearGradient chrome(QPointF(0, post.y() - 9), QPointF(0, post.y() + 9));
    chrome.setColorAt(0.0, QColor(90, 92, 96));
    chrome.setColorAt(0.3, QColor(246, 248, 250));
    chrome.setColorAt(0.6, QColor(150, 154, 160));
    chrome.setColorAt(1.0, QColor(60, 62, 66));
    ArtKit::paintSoftShadow(painter, shaft, QPointF(4, 6), 6, 140);
    painter.fillPath(shaft, chrome);

    QPainterPath ear;
    ear.addEllipse(keyCentre, 34, 44);
    ArtKit::paintSoftShadow(painter, ear, QPointF(5, 8), 8, 160);
    QRadialGradient shine(keyCentre - QPointF(10, 14), 60);
    shine.setColorAt(0.0, QColor(255, 255, 255));
    shine.setColorAt(0.35, QColor(196, 200, 206));
    shine.setColorAt(0.8, QColor(96, 100, 108));
    shine.setColorAt(1.0, QColor(50, 52, 56));
    painter.fillPath(ear, shine);
    painter.setPen(QPen(QColor(30, 30, 34), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ear);

    // Gear housing at the edge of the headstock.
    QPainterPath housing;
    // Painted after the shaft, so the shaft seems to pass through it. The chrome gradient was laid
    // out for the shaft's 18 pixels; beyond them its end colours fill the housing's 52.
    housing.addRoundedRect(QRectF(post.x() + dir * 60 - 22, post.y() - 26, 44, 52), 8, 8);
    ArtKit::paintSoftShadow(painter, housing, QPointF(4, 6), 6, 150);
    painter.fillPath(housing, chrome);
    painter.setPen(QPen(QColor(40, 40, 44), 1.5));
    painter.drawPath(housing);

    // The post with the string wound round it.
    QRadialGradient postShine(post - QPointF(4, 4), 18);
    postShine.setColorAt(0.0, QColor(250, 250, 252));
    postShine.setColorAt(0.6, QColor(150, 152, 158));
    postShine.setColorAt(1.0, QColor(56, 58, 62));
    const QPainterPath bushing = ArtKit::circle(post, 19);
    ArtKit::paintSoftShadow(painter, bushing, QPointF(3, 4), 4, 150);
    painter.fillPath(bushing, postShine);
    // Rings of radius 12, 9.8, 7.6 and 5.4; they stay hollow because the brush was switched off
    // for the ear's outline and fillPath() does not change it.
    painter.setPen(QPen(QColor(40, 40, 40, 180), 2.5));
    for (int i = 0; i < 4; ++i)
        painter.drawEllipse(post, 12.0 - i * 2.2, 12.0 - i * 2.2);
}

// Strings of an upright picture: the strings (courses of two on the
// mandolin) spread over `left` to `right`, the lowest string leftmost.
QVector<double> uprightStringX(const FretboardTable& table, double left, double right)
{
    const int n = table.stringCount() * (table.look.pairedStrings ? 2 : 1);
    // A string sits in the middle of its equal share: four strings between 0 and 80 stand at 10,
    // 30, 50 and 70.
    QVector<double> x;
    for (int i = 0; i < n; ++i)
        x.append(left + (right - left) * (i + 0.5) / n);
    return x;
}

double uprightGauge(const Neck& neck, int index)
{
    // With pairs, places 0 and 1 belong to course 0, places 2 and 3 to course 1.
    const int course = neck.look().pairedStrings ? index / 2 : index;
    // Strings by open note, the lowest leftmost.
    QVector<int> order;
    for (int s = 0; s < neck.table().stringCount(); ++s)
        order.append(s);
    // The table's order need not go by pitch, so it is sorted: open notes 60, 50 and 55 give the
    // order 1, 2, 0. Being stable, the sort leaves equal notes in the table's order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return neck.table().openNotes.at(a) < neck.table().openNotes.at(b); });
    // value() returns 0, the first string, should the place lie past the end.
    return neck.thickness(order.value(course)) * 2.6;
}

// The head of the instrument standing upright: the neck from the bottom
// edge up to the nut, the headstock with its tuners (a violin's pegbox and
// scroll) above.
QImage paintHeadUpright(const QZMusic::Instrument& instrument)
{
    // The picture has a fixed size of 600 by 1033, and the coordinates below are its pixels, laid
    // out about the centre line at x 300. The strings come after head, board and nut but before
    // the tuners, so their ends disappear under the posts.
    const FretboardTable& table = *instrument.fretboard;
    const Neck neck(table);
    const bool bowed = table.look.body == FretboardLook::BowedBody;
    const QSize size(600, 1033);
    QImage image = ArtKit::spotlitBackdrop(size, QPointF(300, 420), 71 + artNumber(instrument));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const int courses = table.stringCount();
    // Four strings give 56 and a neck from 244 to 356; three are raised to 52 and seven or more
    // stop at 84.
    const double half = qBound(52.0, courses * 14.0, 84.0);
    const double neckLeft = 300 - half, neckRight = 300 + half, nutY = bowed ? 700 : 850;
    const QColor pale = bowed ? QColor(214, 120, 44) : QColor(228, 184, 120);
    const QColor deep = bowed ? QColor(110, 40, 10) : QColor(156, 102, 50);
    const QBrush headWood(uprightWood(size, deep, pale, 33, 0.04f));

    QPainterPath head;
    if (bowed) {
        // Pegbox narrowing upwards to the scroll.
        head.moveTo(neckLeft + 8, nutY + 4);
        head.cubicTo(neckLeft + 8, 520, neckLeft + 18, 360, neckLeft + 26, 250);
        head.cubicTo(150, 200, 170, 40, 300, 40);
        head.cubicTo(430, 40, 450, 200, neckRight - 26, 250);
        head.cubicTo(neckRight - 18, 360, neckRight - 8, 520, neckRight - 8, nutY + 4);
    } else {
        // The right half mirrors the left about x 300: 150 pairs with 450 and 205 with 395. The
        // outline starts 4 pixels below the nut's line, where the board and the nut cover it.
        head.moveTo(neckLeft, nutY + 4);
        head.cubicTo(neckLeft - 10, 760, 150, 720, 150, 560);
        head.cubicTo(150, 360, 170, 210, 205, 120);
        head.cubicTo(230, 60, 370, 60, 395, 120);
        head.cubicTo(430, 210, 450, 360, 450, 560);
        head.cubicTo(450, 720, neckRight + 10, 760, neckRight, nutY + 4);
    }
    head.closeSubpath();
    ArtKit::paintSoftShadow(painter, head, QPointF(10, 16), 18, 190);
    painter.fillPath(head, headWood);
    QLinearGradient round(QPointF(150, 0), QPointF(450, 0));
    round.setColorAt(0.0, QColor(0, 0, 0, 120));
    round.setColorAt(0.3, QColor(255, 240, 210, 40));
    round.setColorAt(0.55, QColor(0, 0, 0, 0));
    round.setColorAt(1.0, QColor(0, 0, 0, 130));
    painter.fillPath(head, round);
    painter.setPen(QPen(QColor(40, 22, 10, 160), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(head);

    // Fingerboard below the nut; frets where the instrument has them.
    QPainterPath board;
    // Goes 5 pixels past the bottom edge, so the board's lower end stays out of sight.
    board.addRect(QRectF(neckLeft, nutY, neckRight - neckLeft, size.height() - nutY + 5));
    ArtKit::paintSoftShadow(painter, board, QPointF(8, 0), 12, 160);
    const QColor boardDark = bowed ? QColor(8, 7, 7) : QColor(32, 17, 10);
    const QColor boardLight = bowed ? QColor(40, 34, 30) : QColor(96, 54, 32);
    painter.fillPath(board, QBrush(uprightWood(size, boardDark, boardLight, 45, 0.08f)));
    if (table.look.frets > 0) {
        // With the nut at 850 the wires lie at 945 and 1030, the second just inside the height of
        // 1033.
        for (double y : {nutY + 95.0, nutY + 180.0})
            if (y < size.height())
                paintUprightFret(painter, neckLeft, neckRight, y);
    }
    QLinearGradient bone(QPointF(0, nutY - 8), QPointF(0, nutY + 8));
    bone.setColorAt(0.0, QColor(190, 178, 152));
    bone.setColorAt(0.4, QColor(250, 244, 228));
    bone.setColorAt(1.0, QColor(160, 148, 122));
    QPainterPath nut;
    nut.addRoundedRect(QRectF(neckLeft - 2, nutY - 8, neckRight - neckLeft + 4, 16), 5, 5);
    painter.fillPath(nut, bone);

    // Tuners (pegs on a bowed instrument), half a side, and the strings
    // from the nut to them.
    const QVector<double> nutX = uprightStringX(table, neckLeft + 10, neckRight - 10);
    const int n = nutX.size();
    // An odd string goes to the left: five strings split into three and two.
    const int leftCount = (n + 1) / 2;
    QVector<QPointF> posts;
    for (int i = 0; i < n; ++i) {
        const bool leftSide = i < leftCount;
        // Counts from the outside inwards on both sides, 0 being the outermost string.
        const int rank = leftSide ? i : n - 1 - i;
        const int sideCount = leftSide ? leftCount : n - leftCount;
        const double top = bowed ? 320 : 180, bottom = bowed ? 600 : 660;
        // The outermost string takes the lowest tuner and inner ones go higher, so the strings do
        // not cross on the way. Without a bow, three on a side stand at 660, 420 and 180; a single
        // one goes halfway up.
        const double y = bottom - (bottom - top) * (sideCount > 1 ? double(rank) / (sideCount - 1) : 0.5);
        const double inset = bowed ? 20 : 30;
        posts.append(QPointF(leftSide ? neckLeft - inset + rank * 6 : neckRight + inset - rank * 6, y));
    }
    // The strings get a loop of their own before the tuners, so a tuner also covers strings that
    // pass beside it.
    for (int i = 0; i < n; ++i) {
        const double gauge = uprightGauge(neck, i);
        paintUprightString(painter, nutX[i], size.height() + 10, nutX[i], nutY, gauge);
        if (bowed) {
            // On a pegbox the strings close in to 0.4 of their distance from the centre: one 50
            // pixels out at the nut ends 20 pixels out.
            paintUprightString(painter, nutX[i], nutY, 300 + (nutX[i] - 300) * 0.4, posts[i].y(), gauge);
        } else {
            paintUprightString(painter, nutX[i], nutY, posts[i].x() + (i < leftCount ? 8 : -8), posts[i].y(), gauge);
        }
    }
    for (int i = 0; i < n; ++i) {
        if (!bowed) {
            paintTuner(painter, posts[i], i < leftCount);
            continue;
        }
        // An ebony peg through the pegbox wall.
        const bool leftSide = i < leftCount;
        // The head of the peg stands 70 pixels outside the neck's edge; its shaft runs from there
        // to the centre line.
        const QPointF c(leftSide ? neckLeft - 70 : neckRight + 70, posts[i].y());
        QPainterPath peg;
        peg.addRoundedRect(QRectF(qMin(c.x(), 300.0), c.y() - 9, std::abs(c.x() - 300), 18), 8, 8);
        peg.addEllipse(c, 30, 38);
        ArtKit::fillRaised(painter, peg, ebonyShine(c - QPointF(8, 12), 50), QPointF(5, 8), 8, 170);
        painter.setPen(QPen(QColor(230, 220, 200), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, 7, 7);
    }
    if (bowed) {
        // The scroll's turns at the top.
        QPainterPath spiral;
        // About 2.3 turns from radius 120 down to 11, flattened to 0.8 of its height.
        for (int i = 0; i <= 160; ++i) {
            const double a = i * 0.09;
            const double r = 120 - i * 0.68;
            const QPointF p(300 + std::cos(a) * r, 150 + std::sin(a) * r * 0.8);
            if (i == 0)
                spiral.moveTo(p);
            else
                spiral.lineTo(p);
        }
        painter.setPen(QPen(QColor(40, 14, 4, 200), 8, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(spiral);
        painter.setPen(QPen(QColor(255, 214, 160, 80), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(spiral.translated(-3, -3));
    }
    if (table.look.shortStringFrom > 0) {
        // The banjo's fifth peg on the side of the neck, lower down.
        paintTuner(painter, QPointF(neckLeft - 30, 990), true);
    }
    painter.end();
    ArtKit::addVignette(image, 0.45f);
    return image;
}

QImage paintElectricUpright(const Neck& neck, quint32 seed)
{
    // Called by paintBodyUpright() for electric bodies; coordinates are pixels of the same 600 by
    // 1033 picture. Body, neck, guard, pickups, bridge and knobs are stacked in that order and the
    // strings go on top.
    const QSize size(600, 1033);
    QImage image = ArtKit::spotlitBackdrop(size, QPointF(300, 560), seed);
    const int n = neck.table().stringCount();
    // 92 pixels are shared out among the strings: four stand 23 apart, at 265.5, 288.5, 311.5 and
    // 334.5.
    const double spacing = 92.0 / n;
    auto stringX = [&](int i) { return 300 + (i - (n - 1) / 2.0) * spacing; };
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // The body standing upright, neck leaving at the top.
    QPainterPath body;
    body.moveTo(300, 150);
    // The outline goes down to y 1070, past the height of 1033, so the picture crops the body at
    // the bottom.
    body.cubicTo(340, 150, 360, 110, 390, 60);
    body.cubicTo(420, 10, 500, 0, 520, 80);
    body.cubicTo(545, 180, 470, 300, 500, 420);
    body.cubicTo(540, 560, 620, 640, 600, 820);
    body.cubicTo(580, 1000, 430, 1070, 300, 1070);
    body.cubicTo(170, 1070, 20, 1000, 0, 820);
    body.cubicTo(-20, 640, 60, 560, 100, 420);
    body.cubicTo(120, 320, 40, 260, 60, 170);
    body.cubicTo(75, 100, 150, 90, 190, 150);
    body.cubicTo(220, 190, 260, 150, 300, 150);
    body.closeSubpath();
    ArtKit::paintSoftShadow(painter, body, QPointF(12, 18), 22, 200);
    const Frame unit{1.0, 1.0};
    // Amber within about 150 pixels of the centre, red near 290 and black from about 430 on.
    painter.fillPath(body, QBrush(bodyTexture(size, unit, QPointF(300, 640), 150, 430)));
    painter.setPen(QPen(QColor(255, 230, 190, 70), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(body.translated(-3, -3));
    painter.setPen(QPen(QColor(0, 0, 0, 150), 6));
    painter.drawPath(body);

    // Neck and the end of the fretboard.
    const double neckLeft = 245, neckRight = 355;
    QPainterPath neckPath;
    // The neck ends at y 230 and the fretboard at 180, so 50 pixels of bare wood show below it,
    // and 3 pixels on either side.
    neckPath.addRect(QRectF(neckLeft, -5, neckRight - neckLeft, 235));
    ArtKit::paintSoftShadow(painter, neckPath, QPointF(6, 8), 10, 150);
    painter.fillPath(neckPath, QBrush(uprightWood(size, QColor(156, 102, 50), QColor(228, 184, 120), 35, 0.04f)));
    QPainterPath fretboard;
    fretboard.addRect(QRectF(neckLeft + 3, -5, neckRight - neckLeft - 6, 185));
    painter.fillPath(fretboard, QBrush(uprightWood(size, QColor(32, 17, 10), QColor(96, 54, 32), 47, 0.08f)));
    for (double y : {40.0, 112.0})
        paintUprightFret(painter, neckLeft + 3, neckRight - 3, y);

    // Pickguard.
    QPainterPath guard;
    guard.moveTo(200, 230);
    guard.cubicTo(160, 300, 150, 420, 200, 520);
    guard.cubicTo(240, 600, 230, 700, 170, 760);
    guard.cubicTo(150, 800, 190, 830, 240, 800);
    guard.lineTo(420, 700);
    guard.cubicTo(470, 660, 460, 560, 430, 500);
    guard.cubicTo(400, 420, 440, 300, 400, 230);
    guard.closeSubpath();
    ArtKit::paintSoftShadow(painter, guard, QPointF(3, 5), 5, 150);
    QLinearGradient tortoise(QPointF(150, 230), QPointF(470, 800));
    tortoise.setColorAt(0.0, QColor(30, 30, 32));
    tortoise.setColorAt(0.5, QColor(18, 18, 20));
    tortoise.setColorAt(1.0, QColor(36, 36, 38));
    painter.fillPath(guard, tortoise);
    painter.setPen(QPen(QColor(235, 235, 230), 3));
    painter.drawPath(guard);

    // Two pickups with pole pieces.
    auto pickup = [&](const QRectF& r) {
        QPainterPath p;
        p.addRoundedRect(r, 10, 10);
        ArtKit::paintSoftShadow(painter, p, QPointF(3, 5), 5, 170);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0.0, QColor(58, 58, 60));
        g.setColorAt(0.4, QColor(24, 24, 26));
        g.setColorAt(1.0, QColor(10, 10, 12));
        painter.fillPath(p, g);
        for (int i = 0; i < n; ++i) {
            for (double dx : {-6.0, 6.0}) {
                // Two poles a string, one 3 pixels left and 5.4 up, the other 3 right and 5.4
                // down, so the string passes between them.
                const QPointF c(stringX(i) + (dx > 0 ? 3 : -3), r.center().y() + dx * 0.9);
                QRadialGradient pole(c - QPointF(1.5, 1.5), 6);
                pole.setColorAt(0.0, QColor(250, 250, 250));
                pole.setColorAt(1.0, QColor(110, 110, 116));
                painter.setPen(Qt::NoPen);
                painter.setBrush(pole);
                painter.drawEllipse(c, 5.5, 5.5);
            }
        }
    };
    pickup(QRectF(232, 380, 136, 52));
    pickup(QRectF(232, 560, 136, 52));

    // Bridge with four saddles.
    QPainterPath plate;
    plate.addRoundedRect(QRectF(215, 820, 170, 110), 10, 10);
    ArtKit::paintSoftShadow(painter, plate, QPointF(4, 6), 6, 170);
    QLinearGradient chrome(QPointF(215, 0), QPointF(385, 0));
    chrome.setColorAt(0.0, QColor(90, 92, 96));
    chrome.setColorAt(0.3, QColor(240, 242, 246));
    chrome.setColorAt(0.6, QColor(160, 164, 170));
    chrome.setColorAt(1.0, QColor(70, 72, 76));
    painter.fillPath(plate, chrome);
    // At most 9 pixels, else 0.4 of the spacing, which leaves at least a fifth of it free between
    // saddles: six strings give about 6.1.
    const double saddleHalf = qMin(9.0, spacing * 0.4);
    for (int i = 0; i < n; ++i) {
        QPainterPath saddle;
        // Odd saddles sit 6 pixels lower; the string ends use the same i % 2, so they land 22
        // pixels below the top of their saddle.
        saddle.addRoundedRect(QRectF(stringX(i) - saddleHalf, 838 + (i % 2) * 6, saddleHalf * 2, 40), 4, 4);
        QLinearGradient g(QPointF(stringX(i) - saddleHalf, 0), QPointF(stringX(i) + saddleHalf, 0));
        g.setColorAt(0.0, QColor(80, 82, 86));
        g.setColorAt(0.4, QColor(250, 250, 252));
        g.setColorAt(1.0, QColor(90, 92, 96));
        painter.fillPath(saddle, g);
        painter.setPen(QPen(QColor(40, 40, 44), 1));
        painter.drawPath(saddle);
    }

    // Control knobs.
    for (const QPointF& c : {QPointF(470, 760), QPointF(500, 840), QPointF(520, 920)}) {
        const QPainterPath knob = ArtKit::circle(c, 24);
        ArtKit::paintSoftShadow(painter, knob, QPointF(4, 6), 6, 170);
        QRadialGradient g(c - QPointF(7, 8), 34);
        g.setColorAt(0.0, QColor(255, 255, 255));
        g.setColorAt(0.4, QColor(190, 194, 200));
        g.setColorAt(1.0, QColor(60, 62, 66));
        painter.fillPath(knob, g);
        painter.setPen(QPen(QColor(50, 50, 54, 160), 1.2));
        for (int i = 0; i < 24; ++i) {
            const double a = i * M_PI / 12;
            painter.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 19, c + QPointF(std::cos(a), std::sin(a)) * 23.5);
        }
    }

    // Strings from the top edge to the saddles.
    for (int i = 0; i < n; ++i) {
        const double x = stringX(i);
        paintUprightString(painter, x + (i - (n - 1) / 2.0) * 6, -10, x, 860 + (i % 2) * 6, uprightGauge(neck, i));
    }
    painter.end();
    ArtKit::addVignette(image, 0.45f);
    return image;
}

// The body standing upright below the end of its neck: its outline, top,
// sound hole, bridge and the strings over it; the electric bodies above.
QImage paintBodyUpright(const QZMusic::Instrument& instrument)
{
    // The switch fills in the outline, the top wood and the places of hole, bridge and board end
    // for one kind of body; the painting after it is mostly shared. The layers go from body
    // through hole, fingerboard, tailpiece and bridge to the strings.
    const FretboardTable& table = *instrument.fretboard;
    const Neck neck(table);
    const quint32 seed = 83 + artNumber(instrument);
    const FretboardLook::Body kind = table.look.body;
    // Leaves before the shared code, so the ElectricBody case below merely completes the switch.
    if (kind == FretboardLook::ElectricBody)
        return paintElectricUpright(neck, seed);

    const QSize size(600, 1033);
    QImage image = ArtKit::spotlitBackdrop(size, QPointF(300, 560), seed);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const Frame unit{1.0, 1.0};

    QPainterPath body;
    // Starting values, which the cases replace where they need others; a holeRadius of 0 means no
    // sound hole.
    QPointF hole(300, 430);
    double holeRadius = 64;
    double bridgeY = 800;
    double boardEnd = 300;
    QImage top;
    switch (kind) {
    case FretboardLook::AcousticBody:
        if (table.look.pairedStrings) {
            // The mandolin's teardrop.
            body.moveTo(300, 90);
            body.cubicTo(420, 110, 570, 420, 570, 700);
            body.cubicTo(570, 900, 440, 1010, 300, 1010);
            body.cubicTo(160, 1010, 30, 900, 30, 700);
            body.cubicTo(30, 420, 180, 110, 300, 90);
            hole = QPointF(300, 520);
            holeRadius = 52;
            bridgeY = 800;
            boardEnd = 430;
            top = topTexture(size, unit, QColor(236, 196, 128), QColor(196, 140, 70), seed);
        } else {
            // The ukulele's figure of eight.
            QPainterPath upper, lower;
            upper.addEllipse(QPointF(300, 330), 205, 215);
            lower.addEllipse(QPointF(300, 760), 260, 270);
            // The ellipses overlap between y 490 and 545, so the union is one outline with a waist
            // there.
            body = upper.united(lower);
            hole = QPointF(300, 470);
            holeRadius = 72;
            bridgeY = 820;
            boardEnd = 380;
            top = topTexture(size, unit, QColor(196, 128, 64), QColor(120, 62, 26), seed);
        }
        break;
    case FretboardLook::BowedBody:
        // Upper bout, waist and lower bout.
        body.moveTo(300, 70);
        // Down the right side to (300, 1020) and back up the left. The waist at y 520 is 260 wide,
        // between bouts of about 420 and 520.
        body.cubicTo(430, 70, 520, 130, 510, 300);
        body.cubicTo(505, 400, 420, 430, 430, 520);
        body.cubicTo(440, 610, 560, 640, 560, 820);
        body.cubicTo(560, 960, 440, 1020, 300, 1020);
        body.cubicTo(160, 1020, 40, 960, 40, 820);
        body.cubicTo(40, 640, 160, 610, 170, 520);
        body.cubicTo(180, 430, 95, 400, 90, 300);
        body.cubicTo(80, 130, 170, 70, 300, 70);
        bridgeY = 600;
        boardEnd = 420;
        holeRadius = 0;
        top = topTexture(size, unit, QColor(214, 120, 40), QColor(120, 46, 12), seed);
        break;
    case FretboardLook::TriangleBody: {
        // A triangle with rounded corners, the neck at its apex.
        const QPointF apex(300, 40), leftCorner(30, 1000), rightCorner(570, 1000);
        body.moveTo(apex + QPointF(-20, 10));
        body.lineTo(leftCorner + QPointF(10, -60));
        // The sides stop short of a corner, and a quadratic curve with the corner itself as
        // control point rounds it off.
        body.quadTo(leftCorner, leftCorner + QPointF(70, 0));
        body.lineTo(rightCorner - QPointF(70, 0));
        body.quadTo(rightCorner, rightCorner + QPointF(-10, -60));
        body.lineTo(apex + QPointF(20, 10));
        body.quadTo(apex, apex + QPointF(-20, 10));
        hole = QPointF(300, 560);
        holeRadius = 48;
        bridgeY = 840;
        boardEnd = 420;
        top = topTexture(size, unit, QColor(232, 200, 140), QColor(186, 140, 80), seed);
        break;
    }
    case FretboardLook::DrumBody:
        // No top is made here: the drum has its own branch for the head below, so that image stays
        // null for it.
        body.addEllipse(QPointF(300, 580), 300, 300);
        bridgeY = 760;
        boardEnd = 330;
        holeRadius = 0;
        break;
    case FretboardLook::ElectricBody: break;
    }

    ArtKit::paintSoftShadow(painter, body, QPointF(12, 18), 22, 200);
    if (kind == FretboardLook::DrumBody) {
        QRadialGradient chrome(QPointF(300, 580), 300);
        // The head's radius of 268 hides the first 0.89 of the hoop's 300, so the stops crowd into
        // the rim that stays visible.
        chrome.setColorAt(0.9, QColor(90, 92, 98));
        chrome.setColorAt(0.94, QColor(246, 248, 250));
        chrome.setColorAt(0.97, QColor(150, 154, 160));
        chrome.setColorAt(1.0, QColor(60, 62, 66));
        painter.fillPath(body, chrome);
        QPainterPath head;
        head.addEllipse(QPointF(300, 580), 268, 268);
        const QImage frost = ArtKit::texture(size, [&](int px, int py) {
            const float v = ArtKit::fractalNoise(px * 0.03f, py * 0.03f, 3, seed);
            const int c = int(226 + v * 22);
            return qRgb(c, c - 4, c - 16);
        });
        painter.fillPath(head, QBrush(frost));
        // 24 dots at radius 284, midway between the head's 268 and the hoop's 300.
        for (int i = 0; i < 24; ++i) {
            const double a = i * M_PI / 12;
            const QPointF at(300 + std::cos(a) * 284, 580 + std::sin(a) * 284);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(235, 236, 240));
            painter.drawEllipse(at, 7, 7);
        }
    } else {
        painter.fillPath(body, QBrush(top));
        QRadialGradient burst(QPointF(300, 600), 480);
        burst.setColorAt(0.0, QColor(0, 0, 0, 0));
        burst.setColorAt(0.6, QColor(80, 26, 6, kind == FretboardLook::BowedBody ? 60 : 30));
        burst.setColorAt(1.0, QColor(20, 8, 2, 230));
        painter.fillPath(body, burst);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 230, 190, 60), 3));
        painter.drawPath(body.translated(-3, -3));
        painter.setPen(QPen(kind == FretboardLook::BowedBody ? QColor(30, 10, 2) : QColor(238, 226, 198), 5));
        painter.drawPath(body);
    }
    if (kind == FretboardLook::BowedBody) {
        // f-holes either side of the bridge.
        for (double side : {-1.0, 1.0}) {
            QPainterPath f;
            // side mirrors the stroke about x 300. It runs from y 470 to 720, past the bridge at
            // 600, and goes from 95 pixels off the centre to 120.
            f.moveTo(300 + side * 95, 470);
            f.cubicTo(300 + side * 130, 520, 300 + side * 80, 660, 300 + side * 120, 720);
            painter.setPen(QPen(QColor(12, 4, 2), 9, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(12, 4, 2));
            painter.drawEllipse(QPointF(300 + side * 95, 470), 10, 10);
            painter.drawEllipse(QPointF(300 + side * 120, 720), 10, 10);
        }
    }
    if (holeRadius > 0) {
        paintSoundHole(painter, unit, hole, holeRadius);
    }

    // The end of the fingerboard, the bridge and a tailpiece where the
    // strings are not tied to the bridge.
    const int n = table.stringCount() * (table.look.pairedStrings ? 2 : 1);
    // Four strings give 44, eight stop at 60 and three are raised to 40.
    const double half = qBound(40.0, n * 11.0, 60.0);
    QPainterPath fingerboard;
    // Starts 20 pixels above the picture, which hides the rounded upper corners and lets just the
    // lower ones show.
    fingerboard.addRoundedRect(QRectF(300 - half, -20, half * 2, boardEnd + 20), 10, 10);
    ArtKit::paintSoftShadow(painter, fingerboard, QPointF(6, 10), 10, 170);
    const bool ebonyBoard = kind == FretboardLook::BowedBody;
    painter.fillPath(fingerboard, QBrush(uprightWood(size, ebonyBoard ? QColor(8, 7, 7) : QColor(32, 17, 10),
                                                     ebonyBoard ? QColor(40, 34, 30) : QColor(96, 54, 32), 47, 0.08f)));
    if (table.look.frets > 0) {
        // The loop stops 20 pixels before the board's end: an end at 300 gives frets at 60, 150
        // and 240.
        for (double y = 60; y < boardEnd - 20; y += 90)
            paintUprightFret(painter, 300 - half, 300 + half, y);
    }

    // An acoustic body without pairs is the one case with no tailpiece; there the strings end at
    // the bridge.
    const bool tailpiece = kind != FretboardLook::AcousticBody || table.look.pairedStrings;
    if (tailpiece) {
        QPainterPath tail;
        // Begins 70 pixels below the bridge, 10 above where the strings' last pieces end, so they
        // overlap it.
        tail.moveTo(300 - half * 0.7, bridgeY + 70);
        tail.lineTo(300 + half * 0.7, bridgeY + 70);
        tail.lineTo(300 + half * 0.45, 990);
        tail.lineTo(300 - half * 0.45, 990);
        tail.closeSubpath();
        ArtKit::paintSoftShadow(painter, tail, QPointF(5, 8), 8, 170);
        QLinearGradient g(QPointF(300 - half, 0), QPointF(300 + half, 0));
        const bool metal = kind == FretboardLook::DrumBody || table.look.pairedStrings;
        g.setColorAt(0.0, metal ? QColor(80, 82, 86) : QColor(10, 8, 8));
        g.setColorAt(0.4, metal ? QColor(246, 248, 250) : QColor(70, 64, 60));
        g.setColorAt(1.0, metal ? QColor(90, 92, 96) : QColor(8, 6, 6));
        painter.fillPath(tail, g);
    }
    QPainterPath bridge;
    // One and a half times as wide as the fingerboard, because the strings spread on their way to
    // it.
    bridge.addRoundedRect(QRectF(300 - half * 1.5, bridgeY - 12, half * 3, 24), 8, 8);
    ArtKit::paintSoftShadow(painter, bridge, QPointF(5, 8), 8, 180);
    QLinearGradient wood(QPointF(0, bridgeY - 12), QPointF(0, bridgeY + 12));
    wood.setColorAt(0.0, QColor(150, 110, 70));
    wood.setColorAt(0.4, QColor(236, 206, 160));
    wood.setColorAt(1.0, QColor(110, 74, 40));
    painter.fillPath(bridge, wood);

    const QVector<double> x = uprightStringX(table, 300 - half + 8, 300 + half - 8);
    for (int i = 0; i < n; ++i) {
        // A string 40 pixels off the centre at the top is 50 off at the bridge, and 24 off at the
        // tailpiece.
        const double atBridge = 300 + (x[i] - 300) * 1.25;
        paintUprightString(painter, x[i], -10, atBridge, bridgeY, uprightGauge(neck, i));
        if (tailpiece)
            paintUprightString(painter, atBridge, bridgeY, 300 + (x[i] - 300) * 0.6, bridgeY + 80,
                               uprightGauge(neck, i));
    }
    painter.end();
    ArtKit::addVignette(image, 0.45f);
    return image;
}

} // namespace

BC_ART_FAMILY(BoardArt)
{
    // The lambdas run later, when the loop has ended. They hold the record's address, a reference
    // to the table it points to and a copy of the key, so the records must outlive the painting,
    // while the loop's own variables need not.
    for (const QZMusic::Instrument* record : QZMusic::Instrument::all()) {
        if (!record->fretboard)
            continue;
        const FretboardTable& table = *record->fretboard;
        const QString name = record->name;
        // mid(2) drops the leading ":/" of the resource name, because the registry's names go
        // without it.
        registry.add(
            record->boardPicture().mid(2), [record] { return paintNeckPicture(*record); },
            Artgen::Destination::Compiled, 88);
        registry.add(record->markPicture().mid(2), [&table] { return paintMark(table); });
        for (const QString& key : table.noteKeys) {
            registry.add(name + "_" + key + "@2x.png", [&table, key] { return paintNoteMarks(table, key, 1.0); });
            // The bass also carries its overlays at single resolution.
            if (record->id == QZMusic::InstrumentId::BassGuitar)
                registry.add(name + "_" + key + ".png", [&table, key] { return paintNoteMarks(table, key, 0.5); });
        }
        registry.add(record->leftPicture.mid(2), [record] { return paintHeadUpright(*record); });
        registry.add(record->rightPicture.mid(2), [record] { return paintBodyUpright(*record); });
    }

    // Stands outside the loop over instruments because the switch does not depend on them:
    // repeating the names would make add() throw.
    for (bool left : {true, false}) {
        const QString name = left ? "DualButtonLeft" : "DualButtonRight";
        registry.add(name + ".png", [left] { return paintDualButton(left, false); });
        registry.add(name + "_checked.png", [left] { return paintDualButton(left, true); });
    }
}

} // namespace BoardArt
