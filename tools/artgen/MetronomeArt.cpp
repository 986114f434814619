// Pictures of the metronome: its face (a wooden pyramid metronome with
// eyes in two round sockets and a mouth plate) and the overlays of every
// tick, which repaint the sockets and the plate whole; the tempo, toggle
// and beat buttons and the beat cells.

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace MetronomeArt {

using Artgen::ArtKit;

namespace {

// Everything in units of the logical 400 x 500 face, painted at twice that.
const QSize FacePixels(800, 1000);
// The eyes sit 50 units either side of x = 200, the middle of the face. The base and the overlays
// read the same centres, so a repainted socket lands exactly on the one beneath it.
const QPointF LeftEye(150, 228);
const QPointF RightEye(250, 228);
const double SocketRadius = 44;
// The plate is centred on (200, 331) and ends at y = 358, 14 units above the pendulum's window.
const QRectF MouthPlate(134, 304, 132, 54);

// Left and Right are sides of the picture, and Wide is a smaller iris looking straight ahead. None
// paints no socket, so an overlay stays transparent there.
enum class Eyes { None, Left, Right, Wide, Closed };
// None leaves the plate out of an overlay, so that the mouth of the picture below shows through.
enum class Mouth { None, Smile, Open, Zipped };

// The outline is symmetric about x = 200: 48 units wide at y = 36 and 312 at y = 470. Closing the
// path draws the left side. The shadow, the clip and the outline in paintBase() share this one
// path and so stay in step.
QPainterPath bodyShape()
{
    QPainterPath body;
    body.moveTo(176, 36);
    body.quadTo(200, 24, 224, 36);
    body.lineTo(356, 470);
    body.quadTo(358, 484, 344, 484);
    body.lineTo(56, 484);
    body.quadTo(42, 484, 44, 470);
    body.closeSubpath();
    return body;
}

// Two full discs, the dark one 5 units smaller, leave a brass ring. The gradient begins and ends
// in the same colour because its two ends meet at one angle, where different colours would show a
// seam. The painter is left without a pen, which the closed lid in paintEye() relies on.
void paintSocket(QPainter& p, const QPointF& centre)
{
    QConicalGradient rim(centre, 60);
    rim.setColorAt(0, QColor(230, 206, 150));
    rim.setColorAt(0.5, QColor(130, 96, 40));
    rim.setColorAt(1, QColor(230, 206, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(centre, SocketRadius, SocketRadius);
    p.setBrush(QColor(24, 16, 10));
    p.drawEllipse(centre, SocketRadius - 5, SocketRadius - 5);
}

// The socket comes first and hides any earlier eye; a lid, or an eyeball with its iris, pupil and
// highlight, is then layered on it from back to front. Eyes::None has no case here, since
// paintFeatures() holds it back.
void paintEye(QPainter& p, const QPointF& centre, Eyes eyes)
{
    paintSocket(p, centre);
    // This gives 36 units, 3 less than the dark hollow's 39, so a thin dark ring stays visible
    // around the eyeball.
    const double r = SocketRadius - 8;
    if (eyes == Eyes::Closed) {
        // Lids down: the lid's wood and a lash line smiling downward.
        QRadialGradient lid(centre - QPointF(8, 12), r * 1.4);
        lid.setColorAt(0, QColor(222, 160, 92));
        lid.setColorAt(1, QColor(150, 88, 40));
        p.setBrush(lid);
        p.drawEllipse(centre, r, r);
        QPainterPath lash;
        // With r = 36 the line runs from 25.2 left to 25.2 right of the centre. The control point
        // lies 19.8 below, and a quadratic curve reaches half of that, so the line dips 9.9 in its
        // middle.
        lash.moveTo(centre + QPointF(-r * 0.7, 0));
        lash.quadTo(centre + QPointF(0, r * 0.55), centre + QPointF(r * 0.7, 0));
        p.strokePath(lash, QPen(QColor(40, 22, 10), 4, Qt::SolidLine, Qt::RoundCap));
        // The middle lash starts 10.8 below the centre and the outer two 9.36, following the dip
        // of the line. The term i * 5 leans the outer ones outward and keeps the middle one
        // upright.
        for (int i = -1; i <= 1; ++i) {
            const QPointF at = centre + QPointF(i * r * 0.38, r * 0.26 + (i ? 0 : 0.04 * r));
            p.setPen(QPen(QColor(40, 22, 10), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(at, at + QPointF(i * 5, 9));
        }
        return;
    }
    QRadialGradient white(centre - QPointF(10, 12), r * 1.3);
    white.setColorAt(0, QColor(255, 255, 255));
    white.setColorAt(1, QColor(196, 200, 210));
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawEllipse(centre, r, r);
    // The iris moves 15.12 to a side and has a radius of 18, so it reaches about 33 of the
    // eyeball's 36. Nothing clips it: larger factors could push it over the rim.
    const double shift = eyes == Eyes::Left ? -r * 0.42 : (eyes == Eyes::Right ? r * 0.42 : 0);
    const double iris = eyes == Eyes::Wide ? r * 0.36 : r * 0.5;
    const QPointF look = centre + QPointF(shift, 2);
    QRadialGradient colour(look, iris);
    colour.setColorAt(0, QColor(40, 110, 70));
    colour.setColorAt(0.7, QColor(26, 70, 44));
    colour.setColorAt(1, QColor(10, 24, 16));
    p.setBrush(colour);
    p.drawEllipse(look, iris, iris);
    p.setBrush(QColor(6, 6, 8));
    p.drawEllipse(look, iris * 0.5, iris * 0.5);
    p.setBrush(QColor(255, 255, 255, 230));
    // The highlight is tied to the iris and moves with it. It sits up and to the left, the side
    // where the white's gradient is brightest too.
    p.drawEllipse(look + QPointF(-iris * 0.3, -iris * 0.35), iris * 0.2, iris * 0.2);
}

// The opaque plate is painted before the mouth, so a new mouth never mixes with the one in the
// picture below.
void paintMouth(QPainter& p, Mouth mouth)
{
    QPainterPath plate;
    plate.addRoundedRect(MouthPlate, 18, 18);
    QLinearGradient brass(MouthPlate.topLeft(), MouthPlate.bottomLeft());
    brass.setColorAt(0, QColor(236, 210, 140));
    brass.setColorAt(0.5, QColor(176, 136, 60));
    brass.setColorAt(1, QColor(120, 88, 34));
    p.fillPath(plate, brass);
    p.strokePath(plate, QPen(QColor(70, 46, 16), 2));
    const QPointF c = MouthPlate.center();
    const QColor ink(50, 22, 14);
    switch (mouth) {
    case Mouth::Smile: {
        QPainterPath smile;
        smile.moveTo(c + QPointF(-38, -6));
        // The path goes out along a deep curve and back along a shallower one. At the middle they
        // lie 10 and 2 below the plate's centre, so the smile is 8 thick there and tapers to a
        // point at both corners.
        smile.quadTo(c + QPointF(0, 26), c + QPointF(38, -6));
        smile.quadTo(c + QPointF(0, 10), c + QPointF(-38, -6));
        p.fillPath(smile, ink);
        break;
    }
    case Mouth::Open: {
        QRadialGradient inside(c, 22);
        inside.setColorAt(0, QColor(150, 30, 30));
        inside.setColorAt(1, QColor(40, 8, 8));
        p.setPen(QPen(ink, 3));
        p.setBrush(inside);
        p.drawEllipse(c + QPointF(0, 2), 22, 19);
        break;
    }
    case Mouth::Zipped:
        p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-40, 2), c + QPointF(40, 2));
        // Seven teeth, 11 apart, span -33 to 33 and so stay inside the line's -40 to 40. They run
        // from -6 to 10, centred on the line at 2, and use the pen set for it.
        for (int i = -3; i <= 3; ++i)
            p.drawLine(c + QPointF(i * 11, -6), c + QPointF(i * 11, 10));
        break;
    case Mouth::None: break;
    }
}

// Both eyes get the same state. A feature given as None is skipped rather than cleared, which is
// what lets an overlay change the eyes and keep the mouth below.
void paintFeatures(QPainter& p, Eyes eyes, Mouth mouth)
{
    if (eyes != Eyes::None) {
        paintEye(p, LeftEye, eyes);
        paintEye(p, RightEye, eyes);
    }
    if (mouth != Mouth::None)
        paintMouth(p, mouth);
}

// The whole face, opaque: a stage, the wooden body, the pendulum's window,
// eyes looking left and a smile.
QImage paintBase()
{
    QImage image = ArtKit::texture(FacePixels, [](int x, int y) {
        const float n = ArtKit::fractalNoise(x * 0.004f, y * 0.004f, 3, 5);
        // The stage darkens to black at its edges, so that the picture
        // shows no box on the metronome's black.
        const int edge = std::min({x, y, FacePixels.width() - 1 - x, FacePixels.height() - 1 - y});
        // The distance to the nearest edge, in pixels, rises to 1 over 140 pixels. The smoothstep
        // below is flat at both ends, so the fade shows no line where it stops: 0 gives 0, 70
        // gives 0.5, 140 and more give 1.
        const float t = std::min(1.0f, edge / 140.0f);
        const float fade = t * t * (3 - 2 * t);
        // The blue tint added below is multiplied by the fade as well; without that the outermost
        // pixels would be bluish instead of black.
        const int v = int((10 + n * 14) * fade);
        return qRgb(v, v, int((v + 4) * fade));
    });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The stage above was computed in pixels; from here on coordinates are units of the 400 x 500
    // face.
    p.scale(2, 2);
    const QPainterPath body = bodyShape();
    ArtKit::paintSoftShadow(p, body, QPointF(4, 8), 10, 160);

    // Walnut with its grain running up the pyramid.
    QImage grain = ArtKit::texture(QSize(400, 500), [](int x, int y) {
        // The noise changes faster across than down, which stretches the grain along the height.
        // The sine below repeats about every 35 units, and the warp bends its stripes.
        const float warp = ArtKit::fractalNoise(x * 0.01f, y * 0.004f, 3, 23) * 5;
        const float t = 0.5f + 0.5f * std::sin(x * 0.18f + warp * 3);
        const float n = ArtKit::fractalNoise(x * 0.05f, y * 0.01f, 3, 29);
        // The weights 0.6 and 0.4 add up to 1, so the blend stays between the two browns as long
        // as the noise stays within 0 to 1.
        const QColor c = ArtKit::mix(QColor(120, 62, 26), QColor(196, 122, 58), t * 0.6f + n * 0.4f);
        return c.rgb();
    });
    // The clip keeps grain and light inside the body. It has to be gone before the outline is
    // stroked, or the outer half of that line would be cut off.
    p.save();
    p.setClipPath(body);
    p.drawImage(QPointF(0, 0), grain);
    QLinearGradient light(QPointF(44, 0), QPointF(356, 0));
    light.setColorAt(0, QColor(0, 0, 0, 110));
    light.setColorAt(0.45, QColor(255, 230, 190, 40));
    light.setColorAt(1, QColor(0, 0, 0, 130));
    p.fillRect(QRectF(0, 0, 400, 500), light);
    p.restore();
    p.strokePath(body, QPen(QColor(60, 30, 12), 2.5));

    // The pendulum behind its window under the mouth.
    const QRectF window(178, 372, 44, 96);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 14, 10));
    p.drawRoundedRect(window, 10, 10);
    p.setPen(QPen(QColor(210, 210, 216), 3));
    p.drawLine(QPointF(200, 378), QPointF(200, 462));
    QLinearGradient weight(QPointF(188, 0), QPointF(212, 0));
    weight.setColorAt(0, QColor(120, 100, 50));
    weight.setColorAt(0.5, QColor(250, 226, 150));
    weight.setColorAt(1, QColor(120, 100, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(weight);
    p.drawRoundedRect(QRectF(187, 396, 26, 20), 4, 4);
    // The key on top and the tempo marks along the window.
    p.setPen(QPen(QColor(236, 214, 160, 180), 1.2));
    for (int i = 0; i < 8; ++i)
        p.drawLine(QPointF(226, 380 + i * 11), QPointF(232, 380 + i * 11));

    // These are the defaults the overlays count on: one painted with Mouth::None leaves this smile
    // visible.
    paintFeatures(p, Eyes::Left, Mouth::Smile);
    // The painter has to let go of the image before the vignette changes its pixels directly.
    p.end();
    ArtKit::addVignette(image, 0.45);
    return image;
}

// An overlay of the same size: only the sockets and the plate it repaints.
QImage paintOverlay(Eyes eyes, Mouth mouth, bool accent)
{
    // The factor 2 matches the base's scale(2, 2), so the shared feature coordinates fall on the
    // same pixels in both.
    ArtKit::Drawing drawing(FacePixels, 2);
    QPainter& p = drawing.painter();
    if (accent) {
        // The bell's flash at the top of the pyramid.
        QRadialGradient flash(QPointF(200, 60), 90);
        // The last stop is fully transparent and lies at the radius of the disc, so the glow ends
        // without an edge.
        flash.setColorAt(0, QColor(255, 244, 200, 220));
        flash.setColorAt(0.35, QColor(255, 210, 120, 110));
        flash.setColorAt(1, QColor(255, 200, 100, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(flash);
        p.drawEllipse(QPointF(200, 60), 90, 90);
        // Eight rays, 45 degrees apart, start 30 units from the flash's centre and end at 58. The
        // upward one ends at y = 2, just inside the picture.
        for (int i = 0; i < 8; ++i) {
            const double a = M_PI * i / 4;
            const QPointF dir(std::cos(a), std::sin(a));
            p.setPen(QPen(QColor(255, 236, 180, 200), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(200, 60) + dir * 30, QPointF(200, 60) + dir * 58);
        }
    }
    paintFeatures(p, eyes, mouth);
    return drawing.finish();
}

// ---- Controls ------------------------------------------------------------------------

// Blank: the disc alone, for the beats count the button writes on it.
enum class Mark { Plus, Minus, Eye, EyeOff, Speaker, SpeakerOff, Note, Blank };

// Each mark is gathered in one path and filled once, so its overlapping parts cast a single
// shadow. The slash of the "off" marks is a second path because it has its own colour and must lie
// on top.
QImage paintControl(Mark mark, bool pressed)
{
    ArtKit::Drawing drawing(QSize(96, 96));
    QPainter& p = drawing.painter();
    // The centre is one pixel above the middle of the picture, leaving room at the bottom for the
    // shadow, which is moved 2 down.
    const QPainterPath disc = ArtKit::circle(QPointF(48, 47), 44);
    ArtKit::paintSoftShadow(p, disc, QPointF(0, 2), 3, 140);
    ArtKit::paintButton(p, disc, pressed ? ArtKit::Face::Pressed : ArtKit::Face::Normal, true);
    const QColor ink(234, 234, 238);
    const QColor shadow(0, 0, 0, 140);
    QPainterPath shape;
    switch (mark) {
    case Mark::Plus:
        shape.addRect(QRectF(28, 43, 40, 10));
        shape.addRect(QRectF(43, 28, 10, 40));
        // The bars overlap in the square from 43 to 53. The default odd-even rule would leave a
        // hole there; winding fill keeps it solid.
        shape.setFillRule(Qt::WindingFill);
        break;
    case Mark::Minus: shape.addRect(QRectF(28, 43, 40, 10)); break;
    case Mark::Eye:
    case Mark::EyeOff: {
        QPainterPath lids;
        lids.moveTo(22, 48);
        lids.quadTo(48, 22, 74, 48);
        lids.quadTo(48, 74, 22, 48);
        shape = ArtKit::stroked(lids, 5);
        shape.addEllipse(QPointF(48, 48), 10, 10);
        // The rule is set after the assignment above, since assigning a path also replaces its
        // fill rule.
        shape.setFillRule(Qt::WindingFill);
        break;
    }
    case Mark::Speaker:
    case Mark::SpeakerOff: {
        shape.moveTo(24, 40);
        shape.lineTo(34, 40);
        shape.lineTo(48, 28);
        shape.lineTo(48, 68);
        shape.lineTo(34, 56);
        shape.lineTo(24, 56);
        shape.closeSubpath();
        if (mark == Mark::Speaker) {
            QPainterPath waves;
            // arcMoveTo() starts each arc as a separate piece; without it a line would join the
            // two waves. From -50 degrees over a sweep of 100, both open towards the right.
            waves.arcMoveTo(QRectF(40, 34, 26, 28), -50);
            waves.arcTo(QRectF(40, 34, 26, 28), -50, 100);
            waves.arcMoveTo(QRectF(38, 26, 40, 44), -50);
            waves.arcTo(QRectF(38, 26, 40, 44), -50, 100);
            shape.addPath(ArtKit::stroked(waves, 4.5));
            shape.setFillRule(Qt::WindingFill);
        }
        break;
    }
    case Mark::Note: {
        // The head reaches x = 51 and the stem covers 47 to 52, so they overlap, and the winding
        // rule below keeps the join filled.
        shape.addEllipse(QPointF(40, 62), 11, 8.5);
        shape.addRect(QRectF(47, 24, 5, 38));
        QPainterPath flag;
        flag.moveTo(50, 24);
        flag.cubicTo(58, 30, 70, 34, 64, 50);
        shape.addPath(ArtKit::stroked(flag, 5));
        shape.setFillRule(Qt::WindingFill);
        break;
    }
    case Mark::Blank: break;
    }
    // Mark::Blank leaves the path empty, and the disc stays bare.
    if (!shape.isEmpty())
        ArtKit::fillShadowed(p, shape, ink, QPointF(1, 2), shadow);
    if (mark == Mark::EyeOff || mark == Mark::SpeakerOff) {
        QPainterPath slash;
        slash.moveTo(24, 24);
        slash.lineTo(72, 72);
        ArtKit::fillShadowed(p, ArtKit::stroked(slash, 6), QColor(236, 70, 56), QPointF(1, 2), shadow);
    }
    return drawing.finish();
}

// A beat cell: a dark lamp, or lit amber for the current beat.
QImage paintBeatCell(bool lit)
{
    ArtKit::Drawing drawing(QSize(100, 100));
    QPainter& p = drawing.painter();
    const QPainterPath rim = ArtKit::circle(QPointF(50, 50), 44);
    ArtKit::paintButton(p, rim, ArtKit::Face::Normal, true);
    // The light's centre is up and to the left of the lamp's. Both states share rim and size, so
    // swapping the pictures changes nothing but the glow.
    QRadialGradient lamp(QPointF(44, 42), 40);
    if (lit) {
        lamp.setColorAt(0, QColor(255, 248, 210));
        lamp.setColorAt(0.4, QColor(255, 190, 60));
        lamp.setColorAt(1, QColor(170, 80, 10));
    } else {
        lamp.setColorAt(0, QColor(90, 80, 70));
        lamp.setColorAt(1, QColor(26, 22, 20));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(lamp);
    p.drawEllipse(QPointF(50, 50), 32, 32);
    return drawing.finish();
}

} // namespace

// Ties each file name to the call that paints it. The eight controls give two pictures each,
// released and pressed.
BC_ART_FAMILY(MetronomeArt)
{
    registry.add(
        "BaseEyesLeft@2x.jpg", [] { return paintBase(); }, Artgen::Destination::Compiled, 88);
    // An overlay without a mouth keeps the base's smile, while the "Mute" ones below cover it with
    // the zipped plate. MuteBeat still flashes, as the accent does not depend on the mouth.
    registry.add("EyesRight@2x.png", [] { return paintOverlay(Eyes::Right, Mouth::None, false); });
    registry.add("Beat@2x.png", [] { return paintOverlay(Eyes::Wide, Mouth::Open, true); });
    registry.add("MuteEyesLeft@2x.png", [] { return paintOverlay(Eyes::Left, Mouth::Zipped, false); });
    registry.add("MuteEyesRight@2x.png", [] { return paintOverlay(Eyes::Right, Mouth::Zipped, false); });
    registry.add("MuteBeat@2x.png", [] { return paintOverlay(Eyes::Wide, Mouth::Zipped, true); });
    registry.add("EyesClosed@2x.png", [] { return paintOverlay(Eyes::Closed, Mouth::None, false); });
    registry.add("EyesClosedMute@2x.png", [] { return paintOverlay(Eyes::Closed, Mouth::Zipped, false); });

    const struct
    {
        const char* name;
        Mark mark;
    } controls[]
        = {{"MetronomePlus", Mark::Plus},     {"MetronomeMinus", Mark::Minus}, {"VisibleTick", Mark::Eye},
           {"VisibleTick_off", Mark::EyeOff}, {"AudibleTick", Mark::Speaker},  {"AudibleTick_off", Mark::SpeakerOff},
           {"MetronomeBeat", Mark::Note},     {"MetronomeCount", Mark::Blank}};
    for (const auto& control : controls) {
        // The lambdas take a copy of the mark, so they do not refer to the local table, which is
        // gone once this function returns.
        const Mark mark = control.mark;
        registry.add(QString(control.name) + ".png", [mark] { return paintControl(mark, false); });
        registry.add(QString(control.name) + "_pressed.png", [mark] { return paintControl(mark, true); });
    }
    registry.add("BeatCell.png", [] { return paintBeatCell(false); });
    registry.add("BeatCell_lit.png", [] { return paintBeatCell(true); });
}

} // namespace MetronomeArt
