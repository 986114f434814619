// Pictures of the note finder's settings: the fret buttons of the range
// picker (the nut, a plain fret field, a field with an inlay; the chord
// finder's position bar adds the octave's double inlay), the range
// bar's handles and stretch, the string check boxes, the volume levels and
// the small arrow under a button with a menu.

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

namespace SettingsArt {

using Artgen::ArtKit;

namespace {

// ---- Fret buttons ------------------------------------------------------------

enum class FretKind { Nut, Plain, Inlay, DoubleInlay };

// Rosewood across the field, grain running along the neck (left to right).
QImage fretWood(const QSize& size, quint32 seed)
{
    // The ramp from shadow to lit grain. Line colour is picked by t further down, with mid as the
    // joint of its two halves.
    const QColor dark(40, 22, 13), mid(84, 47, 28), light(122, 70, 42);
    return ArtKit::texture(size, [&](int px, int py) {
        const float x = float(px), y = float(py);
        // The noise is sampled five times more slowly along x than along y, so its shapes stretch
        // out along the neck. The result shifts the rows of the finer layer below, which keeps the
        // grain from running dead straight.
        const float warp = ArtKit::fractalNoise(x * 0.01f, y * 0.05f, 3, seed) * 4.0f;
        // Each noise layer gets its own offset from the seed, so that the layers do not repeat
        // each other's pattern. The same seed gives the same wood again.
        float t = ArtKit::fractalNoise(x * 0.02f, y * 0.4f + warp, 4, seed + 7);
        const float streak = 0.5f + 0.5f * std::sin(y * 1.3f + warp * 2.0f + t * 4.0f);
        // The weighted sum can leave the range that the colour ramp expects: t = 1 with streak = 1
        // gives 1.05, and 0 with 0 gives -0.05. The clamp brings both back to the ends of the
        // ramp.
        t = qBound(0.0f, t * 0.8f + streak * 0.3f - 0.05f, 1.0f);
        QColor c = t < 0.5f ? ArtKit::mix(dark, mid, t * 2) : ArtKit::mix(mid, light, (t - 0.5f) * 2);
        const float pore = ArtKit::noise(x * 0.6f, y * 3.0f, seed + 13);
        // Dark pores appear just where this noise peaks. Subtracting the threshold makes them fade
        // in from nothing instead of starting with a hard edge: 0.87 adds no dark, 0.97 mixes in
        // half.
        if (pore > 0.87f)
            c = ArtKit::mix(c, QColor(16, 8, 5), (pore - 0.87f) * 5.0f);
        return c.rgb();
    });
}

// A 20 x 40 fret button drawn at twice its size. Inside the chosen range
// (highlighted) the wood is lit warm; outside it is dimmed.
QImage paintFret(FretKind kind, bool highlighted)
{
    const QSize size(40, 80);
    // The seed depends on the kind alone, not on highlighted, so the lit and the dimmed picture of
    // a button show the same grain and just the light changes. Both inlay kinds share one seed.
    QImage image = fretWood(size, kind == FretKind::Nut ? 31 : (kind == FretKind::Plain ? 59 : 47));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF all(QPointF(0, 0), QSizeF(size));

    // Edges of the neck at the top and bottom.
    QLinearGradient edges(all.topLeft(), all.bottomLeft());
    // The shade fades out within 12 % of the height, 9.6 of the 80 pixels, and comes back over the
    // same distance at the bottom.
    edges.setColorAt(0.0, QColor(0, 0, 0, 150));
    edges.setColorAt(0.12, QColor(0, 0, 0, 0));
    edges.setColorAt(0.88, QColor(0, 0, 0, 0));
    edges.setColorAt(1.0, QColor(0, 0, 0, 150));
    painter.fillRect(all, edges);

    // The marks go in before the strings, so that strings and wire lie over the wood and its
    // inlays. The single mark at y = 40 sits between the two middle strings, which run at 31.5 and
    // 48.
    if (kind == FretKind::Inlay) {
        ArtKit::paintGlossyMark(painter, QPointF(19, 40), 6.5, QColor(226, 222, 210));
    } else if (kind == FretKind::DoubleInlay) {
        // The octave: two dots.
        ArtKit::paintGlossyMark(painter, QPointF(19, 23), 6.0, QColor(226, 222, 210));
        // The two marks keep to the outer gaps between the strings: y = 23 lies between 15 and
        // 31.5, y = 57 between 48 and 64.5. Changing the string spacing means moving these centres
        // too.
        ArtKit::paintGlossyMark(painter, QPointF(19, 57), 6.0, QColor(226, 222, 210));
    }

    // Four strings along the neck.
    for (int s = 0; s < 4; ++s) {
        const double y = 15 + s * 16.5;
        // Strings get thinner from top to bottom: 2.15, 1.8, 1.45 and 1.1 pixels for s = 0 to 3.
        const double thickness = 1.1 + (3 - s) * 0.35;
        // The shadow is drawn first, one pixel lower and 1.2 wider than the string, so that a dark
        // rim stays visible once the steel covers its middle.
        painter.setPen(QPen(QColor(0, 0, 0, 90), thickness + 1.2));
        painter.drawLine(QPointF(0, y + 1), QPointF(size.width(), y + 1));
        // The gradient reaches a full thickness to either side of y, while the pen covers just
        // half a thickness each way. The string therefore shows the middle of the ramp and not its
        // extreme colours.
        QLinearGradient steel(QPointF(0, y - thickness), QPointF(0, y + thickness));
        steel.setColorAt(0.0, QColor(250, 248, 240));
        steel.setColorAt(1.0, QColor(130, 126, 118));
        painter.setPen(QPen(QBrush(steel), thickness));
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    }

    // The fret wire at the right edge of the field.
    const QRectF wire(size.width() - 5, 0, 5, size.height());
    QLinearGradient metal(wire.topLeft(), wire.topRight());
    metal.setColorAt(0.0, QColor(80, 78, 74));
    metal.setColorAt(0.4, QColor(246, 244, 238));
    metal.setColorAt(1.0, QColor(96, 94, 90));
    painter.fillRect(wire, metal);

    // Painted after the strings, so the bone strip covers their left ends. The two dark pixels
    // beside it, at x = 9 to 11, are its shadow on the wood.
    if (kind == FretKind::Nut) {
        const QRectF nut(0, 0, 9, size.height());
        QLinearGradient bone(nut.topLeft(), nut.topRight());
        bone.setColorAt(0.0, QColor(178, 166, 140));
        bone.setColorAt(0.4, QColor(250, 244, 228));
        bone.setColorAt(1.0, QColor(160, 148, 122));
        painter.fillRect(nut, bone);
        painter.fillRect(QRectF(9, 0, 2, size.height()), QColor(0, 0, 0, 110));
    }

    if (highlighted) {
        // Lit from the front: warm light over the field.
        QRadialGradient light(QPointF(20, 34), 46);
        // Beyond the radius of 46 a radial gradient keeps its last colour, so the bottom corners,
        // about 50 pixels from the centre, still get the faint warm tint of the outer stop.
        light.setColorAt(0.0, QColor(255, 214, 150, 95));
        light.setColorAt(1.0, QColor(255, 190, 110, 25));
        painter.fillRect(all, light);
    } else {
        // The tint goes on last and covers strings, wire and nut along with the wood, so the whole
        // field recedes. Its alpha of 165 hides about 65 % of what lies below.
        painter.fillRect(all, QColor(6, 6, 10, 165));
    }
    // The return hands over the image before the painter's destructor would run, so painting is
    // ended here first.
    painter.end();
    return image;
}

// ---- Range bar -------------------------------------------------------------

// The lit band between the handles; it runs across the whole picture so
// that it can be stretched.
void paintBand(QPainter& painter, const QRectF& band)
{
    QLinearGradient glow(band.topLeft(), band.bottomLeft());
    glow.setColorAt(0.0, QColor(150, 196, 255));
    glow.setColorAt(0.45, QColor(52, 110, 214));
    glow.setColorAt(1.0, QColor(18, 46, 120));
    painter.fillRect(band, glow);
    painter.fillRect(QRectF(band.left(), band.top(), band.width(), 1.5), QColor(255, 255, 255, 120));
    painter.fillRect(QRectF(band.left(), band.bottom() - 1.5, band.width(), 1.5), QColor(0, 0, 0, 120));
}

// Where the band runs in a picture of this size. The handles and the centre piece both take it
// from here, so the band meets at the same height when they stand side by side: for 80 pixels,
// from 28.8 to 51.2.
QRectF bandRect(const QSize& size)
{
    return QRectF(0, size.height() * 0.36, size.width(), size.height() * 0.28);
}

QImage paintRangeCentre()
{
    const QSize size(40, 80);
    ArtKit::Drawing drawing(size);
    paintBand(drawing.painter(), bandRect(size));
    return drawing.finish();
}

// A handle: a metal grip with the band leaving it toward the other handle.
QImage paintRangeHandle(bool left)
{
    // Must keep the height used in paintRangeCentre, since bandRect derives the band's position
    // from it.
    const QSize size(40, 80);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    const QRectF band = bandRect(size);
    // The band covers just the half that faces the range. Its inner end at x = 20 disappears under
    // the grip, which spans x = 5 to 35, so a left handle shows the band from 35 to 40.
    paintBand(painter, left ? QRectF(20, band.top(), 20, band.height()) : QRectF(0, band.top(), 20, band.height()));

    const QRectF grip(5, 6, 30, size.height() - 12);
    QPainterPath shape;
    shape.addRoundedRect(grip, 10, 10);
    ArtKit::paintSoftShadow(painter, shape, QPointF(0, 2), 3, 150);
    QLinearGradient metal(grip.topLeft(), grip.topRight());
    metal.setColorAt(0.0, QColor(96, 98, 104));
    metal.setColorAt(0.35, QColor(236, 238, 242));
    metal.setColorAt(0.65, QColor(170, 172, 178));
    metal.setColorAt(1.0, QColor(70, 72, 78));
    painter.fillPath(shape, metal);
    // Ridges to hold on to.
    for (int i = -1; i <= 1; ++i) {
        const double y = grip.center().y() + i * 7;
        painter.setPen(QPen(QColor(60, 60, 66, 200), 1.6));
        painter.drawLine(QPointF(grip.left() + 8, y), QPointF(grip.right() - 8, y));
        painter.setPen(QPen(QColor(255, 255, 255, 160), 1.0));
        painter.drawLine(QPointF(grip.left() + 8, y + 1.5), QPointF(grip.right() - 8, y + 1.5));
    }
    // A blue lamp on the side that faces the range.
    ArtKit::paintGlossyMark(painter, QPointF(left ? grip.right() - 6 : grip.left() + 6, grip.top() + 9), 3.2,
                            QColor(80, 150, 255));
    painter.strokePath(shape, QPen(QColor(30, 30, 34), 1.4));
    return drawing.finish();
}

// ---- String check boxes -------------------------------------------------------

QImage paintCheckBox(bool checked)
{
    ArtKit::Drawing drawing(QSize(80, 80));
    QPainter& painter = drawing.painter();
    QPainterPath box;
    box.addRoundedRect(QRectF(6, 6, 68, 68), 12, 12);
    ArtKit::paintSoftShadow(painter, box, QPointF(0, 2), 3, 130);
    ArtKit::paintButton(painter, box, checked ? ArtKit::Face::Selected : ArtKit::Face::Normal, false);
    if (checked) {
        QPainterPath tick;
        tick.moveTo(22, 41);
        tick.lineTo(35, 55);
        tick.lineTo(59, 25);
        // drawPath fills an open path as well if a brush is set, which would turn the tick into a
        // triangle.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0, 0, 0, 120), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick.translated(1, 2));
        painter.setPen(QPen(QColor(255, 255, 255), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    } else {
        // An empty well.
        QPainterPath well;
        well.addRoundedRect(QRectF(20, 20, 40, 40), 7, 7);
        painter.fillPath(well, QColor(0, 0, 0, 90));
        painter.strokePath(well, QPen(QColor(255, 255, 255, 40), 1.2));
    }
    return drawing.finish();
}

// ---- Volume levels ----------------------------------------------------------

// A loudspeaker on a round dark button with 0 to 3 sound waves; level 0 is
// silent and crossed out.
QImage paintVolume(int waves)
{
    ArtKit::Drawing drawing(QSize(160, 160));
    QPainter& painter = drawing.painter();
    const QPointF c(80, 78);

    const QPainterPath disc = ArtKit::circle(c, 72);
    ArtKit::paintSoftShadow(painter, disc, QPointF(0, 3), 4, 140);
    ArtKit::paintButton(painter, disc, ArtKit::Face::Normal, false);

    const QColor ink(232, 232, 236);
    const QColor shadow(0, 0, 0, 130);
    QPainterPath speaker;
    speaker.moveTo(34, 64);
    speaker.lineTo(52, 64);
    speaker.lineTo(76, 42);
    speaker.lineTo(76, 114);
    speaker.lineTo(52, 92);
    speaker.lineTo(34, 92);
    speaker.closeSubpath();
    QLinearGradient body(QPointF(0, 42), QPointF(0, 114));
    body.setColorAt(0.0, QColor(255, 255, 255));
    body.setColorAt(1.0, QColor(176, 176, 182));
    ArtKit::fillShadowed(painter, speaker, body, QPointF(1.5, 2.5), shadow);

    painter.setBrush(Qt::NoBrush);
    if (waves == 0) {
        // Two passes draw the cross, first the shadow and then the red. The offset is chosen by
        // comparing the colour with shadow, so the red must differ from it or it would be shifted
        // too.
        for (const QColor& colour : {shadow, QColor(236, 70, 56)}) {
            const QPointF offset = colour == shadow ? QPointF(1.5, 2.5) : QPointF(0, 0);
            painter.setPen(QPen(colour, 8, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(92, 62) + offset, QPointF(122, 94) + offset);
            painter.drawLine(QPointF(122, 62) + offset, QPointF(92, 94) + offset);
        }
    } else {
        for (int i = 0; i < waves; ++i) {
            // Radii of 18, 33 and 48 around x = 78, just right of the speaker's front edge at 76.
            // Three waves reach x = 126, well inside the disc, which ends at 152.
            const double radius = 18 + i * 15;
            const QRectF arc(78 - radius, c.y() - radius, radius * 2, radius * 2);
            painter.setPen(QPen(shadow, 7, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // Starting at -45 and spanning 90 degrees opens each wave to the right.
            painter.drawArc(arc.translated(1.5, 2.5), -45 * 16, 90 * 16);
            painter.setPen(QPen(ink, 7, Qt::SolidLine, Qt::RoundCap));
            painter.drawArc(arc, -45 * 16, 90 * 16);
        }
    }
    return drawing.finish();
}

// ---- Menu arrow ---------------------------------------------------------------

QImage paintMenuArrow()
{
    ArtKit::Drawing drawing(QSize(16, 16));
    QPainterPath arrow;
    arrow.moveTo(1.5, 4);
    arrow.lineTo(14.5, 4);
    arrow.lineTo(8, 13);
    arrow.closeSubpath();
    ArtKit::fillShadowed(drawing.painter(), arrow, QColor(214, 214, 218), QPointF(0.5, 1), QColor(0, 0, 0, 140));
    return drawing.finish();
}

} // namespace

BC_ART_FAMILY(SettingsArt)
{
    const struct
    {
        const char* name;
        FretKind kind;
    } frets[] = {{"Fret1", FretKind::Nut},
                 {"Fret2", FretKind::Plain},
                 {"Fret3", FretKind::Inlay},
                 {"Fret4", FretKind::DoubleInlay}};
    for (const auto& fret : frets) {
        // Copied out so that the lambdas below hold the value itself. The table is a local array,
        // and a reference to one of its rows would dangle once this function has returned.
        const FretKind kind = fret.kind;
        registry.add(QString(fret.name) + ".png", [kind] { return paintFret(kind, false); });
        registry.add(QString(fret.name) + "_hlt.png", [kind] { return paintFret(kind, true); });
    }
    registry.add("left_slider.png", [] { return paintRangeHandle(true); });
    registry.add("right_slider.png", [] { return paintRangeHandle(false); });
    registry.add("center_slider.png", [] { return paintRangeCentre(); });
    registry.add("CheckBox1.png", [] { return paintCheckBox(false); });
    registry.add("CheckBox1_chk.png", [] { return paintCheckBox(true); });
    registry.add("Button_Volume.png", [] { return paintVolume(0); });
    registry.add("Button_Volume_1.png", [] { return paintVolume(1); });
    registry.add("Button_Volume_2.png", [] { return paintVolume(2); });
    registry.add("Button_Volume_3.png", [] { return paintVolume(3); });
    registry.add("spinbox_button2.png", [] { return paintMenuArrow(); });
}

} // namespace SettingsArt
