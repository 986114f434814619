// Pictures of the tuners: the dial and its eleven indicators, the pictures
// of the instruments behind their tuner pages and on the chooser's buttons,
// the chooser's backdrop, the Back button and the Share icon of the app
// menu. The instruments come from the tuners' own records (names, strings)
// and a drawing of each below.

#include "QZMusicCore/tuner/DialScale.h"
#include "QZMusicCore/tuner/TunerInstrument.h"

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

namespace TunerArt {

using Artgen::ArtKit;
using QZMusic::InstrumentId;
using QZMusic::TunerInstrument;

namespace {

// ---- The instruments -----------------------------------------------------------

enum class Body { Violin, Guitar, Bass, Round, Triangle, Pear };
// Scroll has a painting branch of its own with a pegbox; Headstock and Flat share the other and
// differ there in width, 1.5 against 1.2 neck widths.
enum class Head { Scroll, Headstock, Flat };
// Round and Small take their place from holeAt; the f-holes and pickups have fixed places, and
// Drum paints nothing, because the skin comes with the round body.
enum class Hole { FHoles, Round, Pickups, Drum, Small };

// One instrument as drawn, in units of its body's length (the body runs
// from y 0 to y 1; the neck and head go up into negative y).
struct Drawing
{
    // The key drawingOf searches by; a few details of the banjo and the dombra also hang on it.
    InstrumentId id;
    // Decides more than the outline: the bridge's place, how far the fingerboard runs over the
    // body, the spread of the strings, the tailpiece and the rim all follow from it.
    Body body;
    Head head;
    Hole hole;
    // The outline's right half: (y, half width) from top to bottom.
    QVector<QPointF> profile;
    // The nut lies at y = -neck and the top of the head headLength above it: for the violin at
    // -0.5 and -0.72.
    double neck;      // neck length
    // The neck narrows to 0.8 of this at the nut. The head, pegs, bridge and strings are measured
    // in it too, so a change here resizes them together.
    double neckWidth; // at the body
    double headLength;
    // Counts courses, not single strings, when `paired` is set: the mandolin's 4 become 8 drawn
    // strings and 8 pegs.
    int strings;
    bool paired; // courses of two strings
    bool frets;
    QColor top;
    QColor edge;
    QColor neckWood;
    QColor board;
    // The bowed family, told apart by how they are held and fitted: a chin
    // rest under the jaw or an end pin on the floor, pegs of wood or geared
    // metal keys, and the bow beside them on the chooser.
    bool chinRest = false;
    bool endPin = false;
    bool machineHeads = false;
    // Takes effect only where placeInstrument is called with `withBow`, as the chooser does; the
    // stage pictures leave the bow out.
    bool bow = false;
    // On the chooser: the turn in degrees and the length in the tile.
    double chooserAngle = 35;
    // Measured from the foot, end pin included, to the top of the head, in pixels of the 192 pixel
    // tile.
    double chooserLength = 200;
};

QColor wood(int r, int g, int b)
{
    return QColor(r, g, b);
}

// The table is built on the first call and stays unchanged after that, so references into it
// remain valid for the rest of the run.
const QVector<Drawing>& drawings()
{
    static const QVector<Drawing> all = [] {
        // In these points x() is the height on the body and y() the half width. Heights must rise
        // from 0 to 1, since halfWidthAt takes the first point at or below the height it is asked
        // for. The violin is narrowest at 0.5 with 0.18 and widest at 0.78 with 0.34.
        const QVector<QPointF> violin = {{0.0, 0.02}, {0.02, 0.22}, {0.12, 0.3},  {0.25, 0.28}, {0.38, 0.19},
                                         {0.5, 0.18}, {0.6, 0.24},  {0.78, 0.34}, {0.92, 0.31}, {1.0, 0.03}};
        const QVector<QPointF> guitar = {{0.0, 0.05}, {0.03, 0.24}, {0.16, 0.3},  {0.33, 0.26}, {0.45, 0.22},
                                         {0.58, 0.3}, {0.78, 0.38}, {0.93, 0.33}, {1.0, 0.05}};
        // Sloping shoulders that run into the neck, as on a viol.
        const QVector<QPointF> doubleBass = {{0.0, 0.03}, {0.05, 0.1},  {0.15, 0.19},  {0.27, 0.25}, {0.4, 0.2},
                                             {0.52, 0.2}, {0.66, 0.29}, {0.82, 0.345}, {0.94, 0.31}, {1.0, 0.03}};
        // A broad body with wide bouts and a narrow waist.
        const QVector<QPointF> cello = {{0.0, 0.02}, {0.02, 0.22}, {0.12, 0.31}, {0.25, 0.3},  {0.38, 0.2},
                                        {0.5, 0.19}, {0.6, 0.26},  {0.78, 0.36}, {0.92, 0.33}, {1.0, 0.03}};
        const QVector<QPointF> bass = {{0.0, 0.08}, {0.05, 0.2},  {0.15, 0.26}, {0.3, 0.22}, {0.45, 0.21},
                                       {0.62, 0.3}, {0.82, 0.33}, {0.95, 0.26}, {1.0, 0.06}};
        QVector<QPointF> round;
        // A half circle of radius 0.5 round y 0.5, in equal steps of angle: step 0 gives (0, 0),
        // step 8 gives (0.5, 0.5) and step 16 gives (1, 0). Equal steps of height would leave too
        // few points at the top and bottom, where the width changes fastest.
        for (int i = 0; i <= 16; ++i) {
            const double a = M_PI * i / 16;
            round.append({(1 - std::cos(a)) / 2, std::sin(a) / 2});
        }
        const QVector<QPointF> triangle = {{0.0, 0.05}, {0.5, 0.3}, {0.93, 0.54}, {0.98, 0.5}, {1.0, 0.05}};
        const QVector<QPointF> pear = {{0.0, 0.07}, {0.15, 0.2}, {0.4, 0.33}, {0.7, 0.37}, {0.92, 0.28}, {1.0, 0.05}};
        using T = InstrumentId;
        // The values follow the order of the members: outline, neck length, neck width, head
        // length, strings, paired, frets, then the colours of top, edge, neck and board. Members
        // after these keep their defaults unless set below.
        Drawing violinDrawing{T::Violin,
                              Body::Violin,
                              Head::Scroll,
                              Hole::FHoles,
                              violin,
                              0.5,
                              0.11,
                              0.22,
                              4,
                              false,
                              false,
                              wood(214, 128, 44),
                              wood(120, 50, 16),
                              wood(170, 100, 48),
                              wood(24, 20, 18)};
        violinDrawing.chinRest = true;
        violinDrawing.bow = true;
        violinDrawing.chooserAngle = 38;
        violinDrawing.chooserLength = 176;
        // Shares the violin's outline. As placeInstrument scales to a given length, the viola is
        // told apart by its proportions, its darker wood, its longer place in the tile and its
        // turn to the other side.
        Drawing violaDrawing{T::Viola,
                             Body::Violin,
                             Head::Scroll,
                             Hole::FHoles,
                             violin,
                             0.46,
                             0.12,
                             0.21,
                             4,
                             false,
                             false,
                             wood(150, 58, 30),
                             wood(66, 20, 10),
                             wood(128, 66, 34),
                             wood(24, 20, 18)};
        violaDrawing.chinRest = true;
        violaDrawing.bow = true;
        violaDrawing.chooserAngle = -36;
        violaDrawing.chooserLength = 192;
        Drawing celloDrawing{
            T::Cello, Body::Violin,      Head::Scroll,     Hole::FHoles,      cello,           0.46, 0.1, 0.2, 4, false,
            false,    wood(176, 84, 30), wood(84, 34, 12), wood(140, 78, 36), wood(24, 20, 18)};
        celloDrawing.endPin = true;
        celloDrawing.bow = true;
        celloDrawing.chooserAngle = 12;
        celloDrawing.chooserLength = 186;
        Drawing doubleBassDrawing{T::DoubleBass,
                                  Body::Violin,
                                  Head::Scroll,
                                  Hole::FHoles,
                                  doubleBass,
                                  0.56,
                                  0.085,
                                  0.2,
                                  4,
                                  false,
                                  false,
                                  wood(112, 62, 34),
                                  wood(48, 22, 10),
                                  wood(104, 60, 32),
                                  wood(24, 20, 18)};
        doubleBassDrawing.endPin = true;
        doubleBassDrawing.machineHeads = true;
        // Upright, so its length must fit the tile's height: 174 pixels centred on y 98 run from
        // 11 to 185, just inside the face, which spans 6 to 186.
        doubleBassDrawing.chooserAngle = 0;
        doubleBassDrawing.chooserLength = 174;
        // The violin must stay first, because drawingOf falls back to the first entry. The entries
        // written out here stop at the board's colour, so they have no bow, chin rest or end pin
        // and use the default turn and length.
        return QVector<Drawing>{
            violinDrawing,
            violaDrawing,
            celloDrawing,
            doubleBassDrawing,
            {T::Guitar, Body::Guitar, Head::Headstock, Hole::Round, guitar, 0.95, 0.13, 0.3, 6, false, true,
             wood(226, 178, 112), wood(120, 62, 26), wood(132, 74, 36), wood(52, 32, 22)},
            {T::BassGuitar, Body::Bass, Head::Headstock, Hole::Pickups, bass, 1.25, 0.1, 0.3, 4, false, true,
             wood(172, 30, 24), wood(40, 10, 8), wood(200, 150, 90), wood(60, 36, 22)},
            {T::Ukulele, Body::Guitar, Head::Headstock, Hole::Round, guitar, 0.8, 0.16, 0.28, 4, false, true,
             wood(196, 128, 64), wood(110, 56, 22), wood(150, 90, 44), wood(56, 34, 22)},
            {T::Banjo, Body::Round, Head::Headstock, Hole::Drum, round, 1.45, 0.1, 0.3, 5, false, true,
             wood(232, 226, 206), wood(140, 140, 146), wood(120, 70, 36), wood(40, 26, 18)},
            {T::Balalaika, Body::Triangle, Head::Flat, Hole::Small, triangle, 1.15, 0.1, 0.28, 3, false, true,
             wood(214, 170, 104), wood(110, 50, 20), wood(140, 80, 40), wood(48, 30, 20)},
            {T::Mandolin, Body::Pear, Head::Headstock, Hole::Round, pear, 0.8, 0.12, 0.28, 4, true, true,
             wood(204, 120, 44), wood(70, 30, 10), wood(140, 80, 38), wood(40, 26, 18)},
            {T::Dombra, Body::Pear, Head::Flat, Hole::Small, pear, 1.5, 0.08, 0.26, 2, false, true, wood(188, 116, 56),
             wood(96, 46, 18), wood(150, 92, 46), wood(120, 72, 36)},
        };
    }();
    return all;
}

// Used for both the pin itself and the length placeInstrument reckons with. The pin starts inside
// the body at 0.96 and so ends at 1.16, its rubber foot at 1.17, within the 1.2 allowed.
const double EndPinLength = 0.2;

// An id without an entry gets the violin, so callers have a valid drawing to paint in either case.
const Drawing& drawingOf(InstrumentId id)
{
    for (const Drawing& drawing : drawings()) {
        if (drawing.id == id)
            return drawing;
    }
    return drawings().first();
}

// A smooth closed outline through the profile and its mirror image.
QPainterPath outline(const QVector<QPointF>& profile)
{
    // Turns (height, half width) into (x, y): down the right side first, then back up the left
    // with x negated. The points thus form one ring, which the curve below needs.
    QVector<QPointF> points;
    for (const QPointF& p : profile)
        points.append({p.y(), p.x()});
    for (int i = profile.size() - 1; i >= 0; --i)
        points.append({-profile[i].y(), profile[i].x()});
    QPainterPath path;
    const int n = points.size();
    path.moveTo(points[0]);
    // Each piece runs from p1 to p2 and takes its slope from the neighbours, so the pieces join
    // without corners. For the violin's first piece, p0 (-0.02, 0) and p2 (0.22, 0.02) put the
    // first control point at (0.06, 0.0033). The index wraps round, so the last piece ends at the
    // starting point.
    for (int i = 0; i < n; ++i) {
        const QPointF p0 = points[(i - 1 + n) % n];
        const QPointF p1 = points[i];
        const QPointF p2 = points[(i + 1) % n];
        const QPointF p3 = points[(i + 2) % n];
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    path.closeSubpath();
    return path;
}

// Joins the profile's points by straight lines, so the result can differ a little from the curved
// outline. For the guitar at 0.42, between (0.33, 0.26) and (0.45, 0.22), t is 0.75 and the half
// width 0.23. Below the last point the last width holds.
double halfWidthAt(const Drawing& d, double y)
{
    for (int i = 1; i < d.profile.size(); ++i) {
        const QPointF a = d.profile[i - 1];
        const QPointF b = d.profile[i];
        if (y <= b.x()) {
            // Two points at the same height would divide by zero; the upper one's width is used
            // then.
            const double t = b.x() > a.x() ? (y - a.x()) / (b.x() - a.x()) : 0;
            return a.y() + (b.y() - a.y()) * t;
        }
    }
    return d.profile.last().y();
}

// Where the strings end on the body, and where the bridge stands.
double bridgeAt(const Drawing& d)
{
    // The frets are spaced from the nut to this point as well, so moving a bridge moves them. The
    // default serves the guitar and pear bodies.
    switch (d.body) {
    case Body::Violin: return 0.58;
    case Body::Round: return 0.72;
    case Body::Triangle: return 0.82;
    case Body::Bass: return 0.86;
    default: return 0.76;
    }
}

// Only the round and small holes use this height. It also sets the size of a round one, which is a
// share of the body's width there.
double holeAt(const Drawing& d)
{
    switch (d.body) {
    case Body::Guitar: return 0.42;
    case Body::Pear: return d.id == InstrumentId::Dombra ? 0.45 : 0.5;
    case Body::Triangle: return 0.5;
    default: return 0.5;
    }
}

// Draws the strings from the left, the thickest first, fanning out from the nut to `endY`. Widths
// and places are in body units, so the caller passes a line width already divided by the scale.
void paintStrings(QPainter& p, const Drawing& d, double nutY, double endY, double lineWidth)
{
    const int positions = d.strings;
    // The neck's half width at the nut is 0.4 of neckWidth, so 0.36 keeps the outer strings just
    // inside its edges.
    const double atNut = d.neckWidth * 0.36;
    const double atEnd = d.neckWidth * (d.body == Body::Violin ? 0.42 : 0.62);
    for (int s = 0; s < positions; ++s) {
        // Runs from -1 at the left to 1 at the right; four strings stand at -1, -1/3, 1/3 and 1. A
        // single string would divide by zero and is put in the middle.
        const double u = positions > 1 ? double(s) / (positions - 1) * 2 - 1 : 0;
        // The banjo's short fifth string starts at its fifth fret.
        const double from = d.id == InstrumentId::Banjo && s == positions - 1 ? nutY + d.neck * 0.25 : nutY;
        for (int pair = 0; pair < (d.paired ? 2 : 1); ++pair) {
            const double offset = d.paired ? (pair ? 0.006 : -0.006) : 0;
            const QPointF a(u * atNut + offset, from);
            const QPointF b(u * atEnd + offset, endY);
            // The shadow goes down first, wider and shifted to the lower right, so that the light
            // string laid over it leaves a dark edge on one side.
            p.setPen(QPen(QColor(0, 0, 0, 110), lineWidth * 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(a + QPointF(lineWidth, lineWidth), b + QPointF(lineWidth, lineWidth));
            // Falls evenly from 1.4 to 0.9 line widths: with four strings about 1.4, 1.23, 1.07
            // and 0.9. qMax keeps a single string from dividing by zero.
            const double thickness = lineWidth * (1.4 - 0.5 * (s / double(qMax(1, positions - 1))));
            p.setPen(QPen(QColor(236, 232, 222), thickness, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(a, b);
        }
    }
}

// The instrument, body from y 0 to 1, head up, in the painter's units.
void paintInstrument(QPainter& p, const Drawing& d, double lineWidth)
{
    // Painting goes from back to front: end pin, shadow, body, holes, neck, head, nut, tailpiece,
    // strings, bridge. Later parts cover the joints of earlier ones, so the order of the blocks
    // matters.
    const double neckTop = -d.neck;
    const double headTop = neckTop - d.headLength;
    const QPainterPath body = outline(d.profile);

    // Painted before the body, which then hides the pin's upper end.
    if (d.endPin) {
        // A steel pin out of the bottom block, its rubber foot on the floor.
        const QRectF pin(-0.014, 0.96, 0.028, EndPinLength);
        QLinearGradient steel(pin.topLeft(), pin.topRight());
        steel.setColorAt(0, QColor(120, 122, 130));
        steel.setColorAt(0.45, QColor(236, 238, 244));
        steel.setColorAt(1, QColor(96, 98, 106));
        p.setPen(Qt::NoPen);
        p.fillRect(pin, steel);
        p.setBrush(QColor(26, 24, 24));
        p.drawRoundedRect(QRectF(-0.03, 0.96 + EndPinLength - 0.05, 0.06, 0.06), 0.02, 0.02);
        p.setBrush(QColor(22, 14, 10));
        p.drawRoundedRect(QRectF(-0.045, 0.955, 0.09, 0.04), 0.015, 0.015);
    }

    // Shadow under everything.
    ArtKit::paintSoftShadow(p, body, QPointF(0.02, 0.03), 0.03, 120);

    // Body: the top lit from the upper left, its edge darker; a sunburst
    // on the guitars and basses.
    QRadialGradient top(QPointF(-0.08, 0.45), 0.75);
    top.setColorAt(0.0, d.top.lighter(118));
    // The plain colour reaches farther out on the violin family, to 0.7 of the radius; elsewhere
    // the dark edge begins at 0.55 and makes a broader burst.
    top.setColorAt(d.body == Body::Violin ? 0.7 : 0.55, d.top);
    top.setColorAt(1.0, d.edge);
    p.setPen(Qt::NoPen);
    p.fillPath(body, top);
    // On the round body this stroke is the metal rim, thick and opaque; on the others it is a
    // thin, half transparent binding.
    p.strokePath(body, QPen(d.body == Body::Round ? QColor(200, 200, 210) : QColor(250, 236, 210, 160),
                            d.body == Body::Round ? lineWidth * 6 : lineWidth * 1.6));
    if (d.body == Body::Round) {
        // The drum head inside the metal rim, with its hooks.
        const QPainterPath head = ArtKit::circle(QPointF(0, 0.5), 0.44);
        QRadialGradient skin(QPointF(-0.08, 0.42), 0.5);
        skin.setColorAt(0, QColor(252, 250, 240));
        skin.setColorAt(1, QColor(206, 200, 180));
        p.fillPath(head, skin);
        // The hooks stand 15 degrees apart at radius 0.47, midway between the skin's edge at 0.44
        // and the body's at 0.5.
        for (int i = 0; i < 24; ++i) {
            const double a = 2 * M_PI * i / 24;
            p.setBrush(QColor(220, 220, 228));
            p.setPen(QPen(QColor(80, 80, 90), lineWidth * 0.5));
            p.drawEllipse(QPointF(0.47 * std::sin(a), 0.5 + 0.47 * std::cos(a)), 0.012, 0.012);
        }
    }

    // The sound hole, the f-holes or the pickups.
    p.setPen(Qt::NoPen);
    const double holeY = holeAt(d);
    switch (d.hole) {
    case Hole::Round:
    case Hole::Small: {
        // A round hole follows the body: the guitar's half width of 0.23 gives a radius of about
        // 0.087. The rings round it are measured in the same radius, so they keep their
        // proportions.
        const double r = d.hole == Hole::Small ? 0.05 : halfWidthAt(d, holeY) * 0.38;
        p.setBrush(QColor(20, 12, 8));
        p.drawEllipse(QPointF(0, holeY), r, r);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(60, 30, 14), r * 0.18));
        p.drawEllipse(QPointF(0, holeY), r * 1.22, r * 1.22);
        p.setPen(QPen(QColor(236, 214, 170, 160), r * 0.06));
        p.drawEllipse(QPointF(0, holeY), r * 1.36, r * 1.36);
        break;
    }
    case Hole::FHoles:
        // `side` mirrors the x values, so both holes come from one set of numbers. The round eyes
        // sit on the two ends of the curve; if the curve moves, they must move with it.
        for (int side : {-1, 1}) {
            QPainterPath f;
            f.moveTo(side * 0.13, 0.4);
            f.cubicTo(side * 0.07, 0.45, side * 0.17, 0.55, side * 0.11, 0.62);
            p.strokePath(f, QPen(QColor(26, 10, 4), lineWidth * 3.2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(QColor(26, 10, 4));
            p.drawEllipse(QPointF(side * 0.13, 0.4), 0.012, 0.012);
            p.drawEllipse(QPointF(side * 0.11, 0.62), 0.012, 0.012);
            p.setBrush(Qt::NoBrush);
        }
        break;
    case Hole::Pickups:
        // Both pickups lie between the fingerboard's end at 0.12 and the bridge at 0.86. The four
        // pole pieces suit the bass guitar, the one drawing with pickups.
        for (double y : {0.55, 0.7}) {
            const QRectF pickup(-0.12, y - 0.035, 0.24, 0.07);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(18, 18, 20));
            p.drawRoundedRect(pickup, 0.015, 0.015);
            p.setBrush(QColor(170, 170, 176));
            for (int s = 0; s < 4; ++s)
                p.drawEllipse(QPointF(-0.075 + s * 0.05, y), 0.01, 0.01);
        }
        break;
    // The skin and its hooks were painted with the round body above.
    case Hole::Drum: break;
    }

    // Neck and fingerboard, over the body's top edge.
    const double neckEnd = d.body == Body::Violin ? 0.35 : (d.body == Body::Round ? 0.2 : 0.12);
    // This rectangle only carries the shading across the neck; the shape that is filled is the
    // tapered path below.
    const QRectF neck(-d.neckWidth / 2, neckTop, d.neckWidth, neckEnd - neckTop);
    QLinearGradient neckShade(neck.topLeft(), neck.topRight());
    neckShade.setColorAt(0, d.neckWood.darker(140));
    neckShade.setColorAt(0.5, d.neckWood.lighter(112));
    neckShade.setColorAt(1, d.neckWood.darker(150));
    p.setPen(Qt::NoPen);
    QPainterPath neckPath;
    neckPath.moveTo(-d.neckWidth * 0.4, neckTop);
    neckPath.lineTo(d.neckWidth * 0.4, neckTop);
    neckPath.lineTo(d.neckWidth * 0.5, neckEnd);
    neckPath.lineTo(-d.neckWidth * 0.5, neckEnd);
    neckPath.closeSubpath();
    p.fillPath(neckPath, neckShade);
    // Not quite opaque, so the light and dark of the neck's shading still show through and make
    // the board look rounded.
    p.fillPath(neckPath, QColor(d.board.red(), d.board.green(), d.board.blue(), 220));
    if (d.frets) {
        // Frets by the twelfth root of two, from the nut down the neck.
        const double scale = (bridgeAt(d) - neckTop) * 1.0;
        for (int fret = 1; fret <= 20; ++fret) {
            // The twelfth fret halves the string. For the guitar the nut is at -0.95 and the
            // bridge at 0.76, a length of 1.71, so that fret falls at -0.95 + 0.855 = -0.095, just
            // above the body.
            const double y = neckTop + scale * (1 - std::pow(2.0, -fret / 12.0));
            // Frets run downward, so the first one past the board's end stops the loop. The
            // guitar's limit is 0.11: fret 16 at about 0.081 is drawn, fret 17 at about 0.12 is
            // not.
            if (y > neckEnd - 0.01)
                break;
            // Follows the neck's taper, 0.4 of its width at the nut to 0.5 at the board's end, so
            // the frets meet both edges.
            const double half = d.neckWidth * (0.4 + 0.1 * (y - neckTop) / (neckEnd - neckTop));
            p.setPen(QPen(QColor(210, 210, 214), lineWidth * 1.1));
            p.drawLine(QPointF(-half, y), QPointF(half, y));
            if (fret == 5 || fret == 7 || fret == 9 || fret == 12) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(236, 232, 220));
                // Steps back half the space to the fret before, which puts the dot between the
                // two. The guitar's twelfth fret at -0.095 gets its dot at about -0.12.
                const double mid = y - scale * (std::pow(2.0, -(fret - 1) / 12.0) - std::pow(2.0, -fret / 12.0)) / 2;
                p.drawEllipse(QPointF(0, mid), d.neckWidth * 0.09, d.neckWidth * 0.09);
            }
        }
    }

    // The head: a scroll and pegbox, a headstock with tuners, or a flat
    // head with pegs.
    p.setPen(Qt::NoPen);
    QLinearGradient headShade(QPointF(-d.neckWidth, 0), QPointF(d.neckWidth, 0));
    headShade.setColorAt(0, d.neckWood.darker(150));
    headShade.setColorAt(0.45, d.neckWood.lighter(115));
    headShade.setColorAt(1, d.neckWood.darker(160));
    // One peg for each drawn string, which makes 8 for the mandolin; the banjo has one fewer on
    // its head, 4 for 5 strings.
    const int pegs = d.paired ? d.strings * 2 : d.strings - (d.id == InstrumentId::Banjo ? 1 : 0);
    if (d.head == Head::Scroll) {
        // The pegbox fills the lower seven tenths of the head. The scroll, centred at 0.2 with a
        // half height of 0.2, reaches down to 0.4 and so overlaps its top without a gap.
        const QRectF pegbox(-d.neckWidth * 0.45, headTop + d.headLength * 0.3, d.neckWidth * 0.9, d.headLength * 0.7);
        p.setBrush(headShade);
        p.drawRoundedRect(pegbox, d.neckWidth * 0.2, d.neckWidth * 0.2);
        p.setBrush(QColor(30, 16, 8));
        p.drawRoundedRect(
            pegbox.adjusted(d.neckWidth * 0.18, d.headLength * 0.08, -d.neckWidth * 0.18, -d.headLength * 0.05),
            d.neckWidth * 0.1, d.neckWidth * 0.1);
        // The scroll's spiral.
        const QPointF c(0, headTop + d.headLength * 0.2);
        p.setBrush(headShade);
        p.drawEllipse(c, d.neckWidth * 0.55, d.headLength * 0.2);
        QPainterPath spiral;
        // Sixty steps of 0.2 radians make nearly two turns, while the radius shrinks from 0.45 to
        // about 0.064 neck widths.
        for (int i = 0; i <= 60; ++i) {
            const double a = i * 0.2;
            const double r = d.neckWidth * 0.45 * (1 - i / 70.0);
            const QPointF at = c + QPointF(r * std::cos(a), r * std::sin(a) * 0.8);
            // The first point must start the path; a lineTo there would draw a line from the
            // origin.
            i ? spiral.lineTo(at) : spiral.moveTo(at);
        }
        p.strokePath(spiral, QPen(QColor(40, 18, 8, 200), lineWidth * 1.4));
        if (d.machineHeads) {
            // Brass plates along the pegbox with a geared key per string.
            for (int side : {-1, 1}) {
                // The plates mirror each other: 0.04 neck widths lie on the pegbox and 0.08 stick
                // out. They are painted before the keys, whose shafts cross them.
                const QRectF plate(side > 0 ? pegbox.right() - d.neckWidth * 0.04 : pegbox.left() - d.neckWidth * 0.08,
                                   pegbox.top() + pegbox.height() * 0.08, d.neckWidth * 0.12, pegbox.height() * 0.84);
                QLinearGradient brass(plate.topLeft(), plate.topRight());
                brass.setColorAt(0, QColor(150, 118, 52));
                brass.setColorAt(0.5, QColor(236, 206, 120));
                brass.setColorAt(1, QColor(140, 108, 46));
                p.setBrush(brass);
                p.drawRoundedRect(plate, d.neckWidth * 0.04, d.neckWidth * 0.04);
            }
        }
        for (int i = 0; i < pegs; ++i) {
            const int side = i % 2 ? 1 : -1;
            // Even pegs go left and odd ones right, and the whole-number division i / 2 gives both
            // of a pair the same row. Four pegs stand at 0.2 and 0.8 of the pegbox. qMax avoids a
            // division by zero when there is one row.
            const double y = pegbox.top() + pegbox.height() * (0.2 + 0.6 * (i / 2) / qMax(1, pegs / 2 - 1));
            if (d.machineHeads) {
                // The outer edge of the brass plate, from which the shaft and key are measured
                // outward.
                const double x = side > 0 ? pegbox.right() + d.neckWidth * 0.08 : pegbox.left() - d.neckWidth * 0.08;
                p.setBrush(QColor(176, 150, 84));
                p.drawRect(QRectF(side > 0 ? x - d.neckWidth * 0.02 : x - d.neckWidth * 0.3, y - 0.007,
                                  d.neckWidth * 0.32, 0.014));
                QRadialGradient key(QPointF(x + side * d.neckWidth * 0.42, y - 0.008), d.neckWidth * 0.25);
                key.setColorAt(0, QColor(250, 236, 190));
                key.setColorAt(1, QColor(150, 116, 50));
                p.setBrush(key);
                p.drawEllipse(QPointF(x + side * d.neckWidth * 0.45, y), d.neckWidth * 0.16, d.neckWidth * 0.1);
                // The geared key takes the place of the wooden peg painted below.
                continue;
            }
            p.setBrush(QColor(28, 18, 12));
            p.drawRoundedRect(QRectF(side > 0 ? pegbox.right() : pegbox.left() - d.neckWidth * 0.5, y - 0.012,
                                     d.neckWidth * 0.5, 0.024),
                              0.01, 0.01);
            // The peg's head is centred one neck width from the middle, while its shaft ends at
            // 0.95, so the two overlap.
            p.drawEllipse(QPointF(side * (d.neckWidth * 0.45 + d.neckWidth * 0.55), y), d.neckWidth * 0.12,
                          d.neckWidth * 0.16);
        }
    } else {
        const double width = d.head == Head::Flat ? d.neckWidth * 1.2 : d.neckWidth * 1.5;
        QPainterPath head;
        // The lower corners match the neck's width at the nut, 0.4 to either side, so head and
        // neck join without a step.
        head.moveTo(-d.neckWidth * 0.4, neckTop);
        head.lineTo(-width / 2, headTop + d.headLength * 0.12);
        head.quadTo(0, headTop - d.headLength * 0.08, width / 2, headTop + d.headLength * 0.12);
        head.lineTo(d.neckWidth * 0.4, neckTop);
        head.closeSubpath();
        p.fillPath(head, headShade);
        p.strokePath(head, QPen(QColor(0, 0, 0, 90), lineWidth));
        // Rounded up so that an odd peg finds a row at the left. The balalaika's three pegs make
        // two rows: left and right at 0.25 of the head, then left alone at 0.85. The guitar's six
        // stand at 0.25, 0.55 and 0.85.
        const int perSide = (pegs + 1) / 2;
        for (int i = 0; i < pegs; ++i) {
            const int side = i % 2 ? 1 : -1;
            const double y = headTop + d.headLength * (0.25 + 0.6 * (i / 2) / qMax(1, perSide - 1));
            const double x = side * width * 0.52;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 40, 44));
            // The post reaches inward from the head's edge and the knob below sits outward of it.
            // A rectangle grows to the right, so its starting corner depends on the side.
            p.drawRect(QRectF(side > 0 ? x - d.neckWidth * 0.1 : x, y - 0.008, d.neckWidth * 0.1, 0.016));
            QRadialGradient knob(QPointF(x + side * d.neckWidth * 0.12, y - 0.01), d.neckWidth * 0.2);
            knob.setColorAt(0, QColor(250, 246, 232));
            knob.setColorAt(1, QColor(150, 140, 120));
            p.setBrush(knob);
            p.drawEllipse(QPointF(x + side * d.neckWidth * 0.15, y), d.neckWidth * 0.13, d.neckWidth * 0.1);
        }
    }
    // The nut.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 232, 210));
    // Slightly wider than the neck and centred on its top edge, so it covers the seam between neck
    // and head.
    p.drawRect(QRectF(-d.neckWidth * 0.42, neckTop - 0.008, d.neckWidth * 0.84, 0.016));

    // Bridge, tailpiece and strings.
    const double bridge = bridgeAt(d);
    // Strings stop at the bridge unless a tailpiece below takes them farther.
    double stringEnd = bridge;
    if (d.body == Body::Violin) {
        QPainterPath tail;
        tail.moveTo(-0.06, 0.66);
        tail.lineTo(0.06, 0.66);
        tail.lineTo(0.035, 0.95);
        tail.lineTo(-0.035, 0.95);
        tail.closeSubpath();
        p.fillPath(tail, QColor(22, 14, 10));
        // A little below the tailpiece's upper edge at 0.66, so the ends of the strings lie on it.
        // The banjo's, at 0.8 on a tailpiece from 0.78, do the same.
        stringEnd = 0.68;
        if (d.chinRest) {
            // The chin rest over the lower bout, left of the tailpiece.
            QPainterPath rest;
            // Runs from x -0.26 to -0.04 and so just meets the tailpiece, which is about 0.04 wide
            // on either side of the middle at this height.
            rest.addEllipse(QPointF(-0.15, 0.89), 0.11, 0.055);
            ArtKit::paintSoftShadow(p, rest, QPointF(0.006, 0.01), 0.01, 120);
            QRadialGradient ebony(QPointF(-0.18, 0.87), 0.12);
            ebony.setColorAt(0, QColor(70, 60, 56));
            ebony.setColorAt(1, QColor(12, 10, 10));
            p.fillPath(rest, ebony);
            p.strokePath(rest, QPen(QColor(150, 140, 130, 90), lineWidth * 0.8));
        }
    }
    if (d.body == Body::Round) {
        QPainterPath tail;
        tail.moveTo(-0.05, 0.78);
        tail.lineTo(0.05, 0.78);
        tail.lineTo(0.02, 0.98);
        tail.lineTo(-0.02, 0.98);
        tail.closeSubpath();
        p.fillPath(tail, QColor(190, 190, 198));
        stringEnd = 0.8;
    }
    paintStrings(p, d, neckTop, stringEnd, lineWidth);
    // Half of the bridge's width, in spite of its name: the rectangle below is twice as wide. It
    // exceeds the strings' spread at their end, 0.42 or 0.62 neck widths, so the outer strings do
    // not miss the bridge.
    const double bridgeWidth = d.neckWidth * (d.body == Body::Violin ? 0.6 : 0.85);
    p.setPen(Qt::NoPen);
    p.setBrush(d.body == Body::Violin ? QColor(226, 200, 150) : QColor(30, 20, 14));
    // Comes after the strings, so it covers their ends where they stop at the bridge.
    p.drawRoundedRect(QRectF(-bridgeWidth, bridge - 0.012, bridgeWidth * 2, 0.024), 0.008, 0.008);
}

// A bow across the strings between the fingerboard and the bridge: the
// stick, its hair, the frog at the left and the head at the right.
void paintBow(QPainter& p, const Drawing& d, double lineWidth)
{
    // Grows with the neck: the violin's 0.11 gives 0.84 to either side. The hair passes the middle
    // at 0.48, between the fingerboard's end at 0.35 and the bridge at 0.58.
    const double half = 0.62 + d.neckWidth * 2;
    const QLineF hair(QPointF(-half, 0.56), QPointF(half, 0.4));
    // One unit long and at right angles to the hair. As y grows downward it points toward the
    // foot, hence the minus in `lift`, which moves the stick toward the head.
    const QPointF normal = QPointF(-hair.dy(), hair.dx()) / hair.length();
    const QPointF lift = -normal * 0.035;
    // The stick stands farther off at the frog, 0.049, than at the tip, 0.035.
    const QLineF stick(hair.p1() + lift * 1.4, hair.p2() + lift);
    p.setPen(QPen(QColor(0, 0, 0, 90), lineWidth * 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(stick.translated(QPointF(lineWidth * 2, lineWidth * 3)));
    p.setPen(QPen(QColor(246, 240, 222), lineWidth * 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(hair);
    QPainterPath curved;
    curved.moveTo(stick.p1());
    // The control point lies beyond the stick's middle, away from the hair, so the stick arches
    // slightly.
    curved.quadTo(stick.center() - normal * 0.02, stick.p2());
    p.strokePath(curved, QPen(QColor(112, 48, 22), lineWidth * 3.4, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(curved, QPen(QColor(176, 96, 52, 160), lineWidth * 1.1, Qt::SolidLine, Qt::RoundCap));
    // The frog: ebony with a pearl eye and a silver screw.
    p.save();
    const QPointF along = (hair.p2() - hair.p1()) / hair.length();
    p.translate(hair.p1() + along * 0.08 + lift * 0.7);
    // QLineF counts angles anticlockwise and QPainter turns clockwise, so the sign is reversed to
    // lay the frog along the hair.
    p.rotate(-hair.angle());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(18, 14, 12));
    p.drawRoundedRect(QRectF(-0.06, -0.03, 0.12, 0.06), 0.015, 0.015);
    p.setBrush(QColor(236, 236, 244));
    p.drawEllipse(QPointF(0, 0), 0.012, 0.012);
    p.setBrush(QColor(200, 202, 210));
    p.drawRect(QRectF(-0.1, -0.012, 0.04, 0.024));
    p.restore();
    // The head at the tip.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 230, 214));
    p.drawEllipse(hair.p2() + lift * 0.5, 0.018, 0.03);
}

// The whole instrument, `height` long from head to foot, with its centre
// of drawing at `centre`, turned by `angle` degrees; with its bow when
// `withBow` and it has one.
void placeInstrument(QPainter& p, const Drawing& d, const QPointF& centre, double height, double angle,
                     double lineWidth, bool withBow = false)
{
    // Without the pin in the length, a cello or double bass would be scaled too large and sit too
    // low.
    const double foot = d.endPin ? EndPinLength : 0;
    const double length = 1 + foot + d.neck + d.headLength;
    // Pixels per body length. The violin is 1 + 0.5 + 0.22 = 1.72 long, so at a height of 176 one
    // unit is about 102 pixels.
    const double unit = height / length;
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.scale(unit, unit);
    // The drawing runs from -(neck + head) to 1 + foot; shifting by its middle puts that point on
    // the origin, so the turn and scale leave it at `centre`. For the violin the shift is -(1 -
    // 0.72) / 2 = -0.14.
    p.translate(0, -(1 + foot - d.neck - d.headLength) / 2);
    // The painter's scale also enlarges pens, so the width is divided by it first: 0.9 pixels at
    // 102 pixels a unit become about 0.0088.
    paintInstrument(p, d, lineWidth / unit);
    if (withBow && d.bow)
        paintBow(p, d, lineWidth / unit);
    p.restore();
}

// Behind a tuner page: the instrument on a dark stage, lying from the lower
// right toward the upper left, dimmed so that the dial reads over it.
QImage paintStage(InstrumentId id, double scale)
{
    // Scale 2 gives 1600 by 1320 pixels of the same scene.
    const QSize size(int(800 * scale), int(660 * scale));
    QImage image = ArtKit::texture(size, [&](int x, int y) {
        // Dividing by the scale makes the larger picture sample the noise over the same area, so
        // its clouds match those of the smaller one.
        const float n = ArtKit::fractalNoise(x * 0.004f / float(scale), y * 0.004f / float(scale), 4, 71);
        const int v = 14 + int(n * 16);
        return qRgb(v, v - 2, v + 3);
    });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // From here on coordinates are those of the 800 by 660 picture at either scale. An instrument
    // 880 long, turned by 50 degrees, spans about 674 across and 566 down, so its length fits.
    p.scale(scale, scale);
    QRadialGradient spot(QPointF(560, 380), 460);
    spot.setColorAt(0, QColor(255, 226, 180, 70));
    spot.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, 0, 800, 660), spot);
    // Across the picture's diagonal, head at the upper right.
    placeInstrument(p, drawingOf(id), QPointF(400, 330), 880, 50, 1.3);
    // A thin black veil over instrument and backdrop alike, about 27 percent; laid before the
    // instrument it would not dim it.
    p.fillRect(QRectF(0, 0, 800, 660), QColor(0, 0, 0, 70));
    // The painter has to let go of the image before the functions below change its pixels.
    p.end();
    ArtKit::addVignette(image, 0.6);
    ArtKit::addGrain(image, 0.02f, 91);
    return image;
}

// A chooser button: the instrument on a dark face, lit when hovered, blue
// when chosen.
QImage paintChooserButton(InstrumentId id, bool hover, bool pressed)
{
    ArtKit::Drawing drawing(QSize(192, 192));
    QPainter& p = drawing.painter();
    QPainterPath face;
    // The margin of 6 pixels leaves room inside the picture for the soft shadow.
    face.addRoundedRect(QRectF(6, 6, 180, 180), 26, 26);
    ArtKit::paintSoftShadow(p, face, QPointF(0, 3), 4, 140);
    ArtKit::Face look = pressed ? (hover ? ArtKit::Face::SelectedHover : ArtKit::Face::Selected)
                                : (hover ? ArtKit::Face::Hover : ArtKit::Face::Normal);
    ArtKit::paintButton(p, face, look, true);
    p.save();
    // Cuts off whatever part of the instrument or its bow passes the rounded face. The restore
    // below lifts the clip again.
    p.setClipPath(face);
    const Drawing& d = drawingOf(id);
    placeInstrument(p, d, QPointF(96, 98), d.chooserLength, d.chooserAngle, 0.9, true);
    p.restore();
    // Laid over the instrument too, so both it and the face brighten; filling the face's own path
    // keeps the glow inside it.
    if (hover) {
        QRadialGradient glow(QPointF(96, 60), 120);
        glow.setColorAt(0, QColor(255, 255, 255, 40));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillPath(face, glow);
    }
    return drawing.finish();
}

// The chooser's backdrop: dark, brushed.
QImage paintBackground()
{
    QImage image = ArtKit::texture(QSize(512, 512), [](int x, int y) {
        // The noise changes 45 times faster down than across, which draws it out into level
        // streaks; the second, even noise breaks them up.
        const float streak = ArtKit::fractalNoise(x * 0.002f, y * 0.09f, 3, 13);
        const float n = ArtKit::fractalNoise(x * 0.02f, y * 0.02f, 3, 17);
        const int v = 22 + int(streak * 18 + n * 8);
        return qRgb(v, v, v + 4);
    });
    ArtKit::addVignette(image, 0.35);
    return image;
}

QImage paintBackButton()
{
    ArtKit::Drawing drawing(QSize(128, 64));
    QPainter& p = drawing.painter();
    QPainterPath face;
    face.addRoundedRect(QRectF(1, 1, 126, 62), 10, 10);
    ArtKit::paintButton(p, face, ArtKit::Face::Normal, false);
    QPainterPath arrow;
    arrow.moveTo(26, 14);
    arrow.lineTo(10, 32);
    arrow.lineTo(26, 50);
    // The arrow is an open line of two strokes. It is widened to 7 first, because filling it as it
    // stands would give a solid triangle.
    ArtKit::fillShadowed(p, ArtKit::stroked(arrow, 7), QColor(226, 226, 230), QPointF(1, 2), QColor(0, 0, 0, 140));
    return drawing.finish();
}

// "Share" in the app menu: three linked dots.
QImage paintRecommendIcon()
{
    ArtKit::Drawing drawing(QSize(64, 64));
    QPainter& p = drawing.painter();
    const QPointF a(18, 32), b(46, 16), c(46, 48);
    p.setPen(QPen(QColor(200, 214, 236), 4, Qt::SolidLine, Qt::RoundCap));
    // The links come before the dots, which then cover their ends.
    p.drawLine(a, b);
    p.drawLine(a, c);
    for (const QPointF& at : {a, b, c})
        ArtKit::paintGlossyMark(p, at, 9, QColor(70, 140, 235));
    return drawing.finish();
}

// ---- The dial --------------------------------------------------------------------

namespace DialScale = QZMusic::DialScale;
using DialScale::angleOf;
using DialScale::onScale;
using DialScale::Pivot;
using DialScale::ScaleRadius;
// The dial's measures come from DialScale, and dial and indicators share them, so a change there
// moves ticks, needle and lamps together.
const double DialSize = DialScale::Side;

// Indicator 6 is the middle and green; 4, 5, 7 and 8 are amber; 1 to 3 and 9 to 11 are red. The
// dial's bands and the lamps both take their colour here.
QColor zoneColour(int indicator)
{
    const int off = std::abs(indicator - 6);
    if (off == 0)
        return QColor(70, 230, 90);
    if (off <= 2)
        return QColor(240, 200, 60);
    return QColor(236, 70, 50);
}

QImage paintDial()
{
    // Painted at 800 pixels with a scale of 2, so the coordinates below run to 400.
    ArtKit::Drawing drawing(QSize(800, 800), 2);
    QPainter& p = drawing.painter();
    const QPointF centre(DialSize / 2, DialSize / 2);
    // A brushed metal ring around a deep face.
    QConicalGradient ring(centre, 45);
    // Nine stops alternate light and dark. The first and last are both light, so no seam shows
    // where the circle closes.
    for (int i = 0; i <= 8; ++i)
        ring.setColorAt(i / 8.0, i % 2 ? QColor(120, 122, 130) : QColor(218, 220, 226));
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(centre, DialScale::RingRadius, DialScale::RingRadius);
    QRadialGradient face(centre - QPointF(30, 40), 220);
    face.setColorAt(0, QColor(46, 48, 56));
    face.setColorAt(1, QColor(8, 8, 12));
    p.setBrush(face);
    p.drawEllipse(centre, DialScale::FaceRadius, DialScale::FaceRadius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 160), 3));
    p.drawEllipse(centre, DialScale::FaceRadius, DialScale::FaceRadius);

    // The scale: a coloured band with a tick at every indicator.
    for (int i = DialScale::FirstIndicator; i <= DialScale::LastIndicator; ++i) {
        // The dial counts clockwise from straight up, Qt's arcs anticlockwise from the right,
        // hence 90 - from and the negative sweep. A tick at angle 0 has from = -5, and its band
        // runs from 95 down to 85 degrees.
        const double from = angleOf(i) - 5;
        QPainterPath band;
        band.arcMoveTo(QRectF(Pivot.x() - ScaleRadius, Pivot.y() - ScaleRadius, 2 * ScaleRadius, 2 * ScaleRadius),
                       90 - from);
        band.arcTo(QRectF(Pivot.x() - ScaleRadius, Pivot.y() - ScaleRadius, 2 * ScaleRadius, 2 * ScaleRadius),
                   90 - from, -10);
        // The band only tints the face: the ticks stand out from it.
        QColor colour = zoneColour(i);
        colour.setAlpha(64);
        p.strokePath(band, QPen(colour, 10, Qt::SolidLine, Qt::FlatCap));
        p.setPen(QPen(QColor(250, 250, 252), DialScale::tickWidth(i), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(DialScale::tick(i));
    }
    // Flat and sharp at the ends of the scale.
    for (const auto& sign : {qMakePair(uint(0x266D), -62.0), qMakePair(uint(0x266F), 62.0)}) {
        const QPainterPath glyph = ArtKit::glyph(sign.first, 34);
        const QPointF at = onScale(sign.second, ScaleRadius + 2);
        // A glyph's origin is not its middle, so it is moved by the centre of its box to stand
        // squarely on its place.
        p.fillPath(glyph.translated(at - glyph.boundingRect().center()), QColor(200, 200, 208));
    }
    // A glass reflection over the upper half.
    QPainterPath glass;
    glass.addEllipse(centre + QPointF(0, -60), 150, 100);
    QLinearGradient shine(QPointF(0, 50), QPointF(0, 230));
    shine.setColorAt(0, QColor(255, 255, 255, 34));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    // Painted last, so the reflection lies over the scale as well as the face.
    p.fillPath(glass, shine);
    return drawing.finish();
}

// The needle at an indicator's angle and the lamp of its place on the
// scale: green in tune, amber near, red far.
QImage paintIndicator(int indicator)
{
    // The same size and scale as the dial, so that when laid over it the needle and lamp meet the
    // ticks.
    ArtKit::Drawing drawing(QSize(800, 800), 2);
    QPainter& p = drawing.painter();
    const QColor lamp = zoneColour(indicator);
    const double angle = angleOf(indicator);

    QRadialGradient glow(onScale(angle, ScaleRadius), 34);
    glow.setColorAt(0, QColor(lamp.red(), lamp.green(), lamp.blue(), 220));
    glow.setColorAt(1, QColor(lamp.red(), lamp.green(), lamp.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(onScale(angle, ScaleRadius), 34, 34);

    QPainterPath needle;
    // Drawn upright with the pivot at the origin: the tail reaches 18 below it, and the tip stops
    // 6 short of the scale's radius, narrowing from 10 to 3 wide.
    needle.moveTo(-5, 18);
    needle.lineTo(-1.5, -ScaleRadius + 6);
    needle.lineTo(1.5, -ScaleRadius + 6);
    needle.lineTo(5, 18);
    needle.closeSubpath();
    QTransform turn;
    // The step added last acts first: the needle turns about its own origin and is then moved to
    // the pivot. The other order would swing it round the picture's corner.
    turn.translate(Pivot.x(), Pivot.y());
    turn.rotate(angle);
    const QPainterPath placed = turn.map(needle);
    ArtKit::paintSoftShadow(p, placed, QPointF(2, 3), 3, 120);
    // Runs from the pivot to the scale along the needle, so the shading turns with it.
    QLinearGradient metal(onScale(angle, 0), onScale(angle, ScaleRadius));
    metal.setColorAt(0, lamp.darker(160));
    metal.setColorAt(1, lamp.lighter(120));
    p.fillPath(placed, metal);
    // The pivot's cap.
    QRadialGradient cap(Pivot - QPointF(4, 5), 18);
    cap.setColorAt(0, QColor(240, 240, 244));
    cap.setColorAt(1, QColor(70, 72, 80));
    p.setBrush(cap);
    // Covers the needle where it crosses the pivot; with a radius of 14 it leaves the last 4 units
    // of the tail showing.
    p.drawEllipse(Pivot, 14, 14);
    return drawing.finish();
}

} // namespace

// Registers a name with a function that paints it. The functions keep copies of the id or
// indicator, so they do not depend on the loop variables still being there when they run.
BC_ART_FAMILY(TunerArt)
{
    registry.add("ChromaticWidget.png", [] { return paintDial(); });
    // Indicators in the widget's naming: 2_1 (far flat) .. 2_5, 0_0, 1_5 .. 1_1 (far sharp).
    const char* const indicators[] = {"2_1", "2_2", "2_3", "2_4", "2_5", "0_0", "1_5", "1_4", "1_3", "1_2", "1_1"};
    for (int i = 0; i < 11; ++i) {
        // Indicators count from 1, the names from 0: "2_1" is indicator 1, "0_0" is 6, the green
        // middle, and "1_1" is 11. Reordering the names would put needles under the wrong ones.
        const int indicator = i + 1;
        registry.add(QStringLiteral("ChromaticWidget_%1.png").arg(indicators[i]),
                     [indicator] { return paintIndicator(indicator); });
    }
    for (const TunerInstrument* instrument : TunerInstrument::all()) {
        const InstrumentId id = instrument->id;
        // mid(2) drops the ":/" of the resource path, as names are registered without it.
        registry.add(
            instrument->picture().mid(2), [id] { return paintStage(id, 1); }, Artgen::Destination::Compiled, 85);
        registry.add(
            instrument->picture2x().mid(2), [id] { return paintStage(id, 2); }, Artgen::Destination::Compiled, 85);
        // The four names pair the two flags of paintChooserButton: hover adds "_hvr", chosen adds
        // "_pressed", and both add "_pressed_hvr".
        const QString button = instrument->chooserButtonName();
        registry.add(button + ".png", [id] { return paintChooserButton(id, false, false); });
        registry.add(button + "_hvr.png", [id] { return paintChooserButton(id, true, false); });
        registry.add(button + "_pressed.png", [id] { return paintChooserButton(id, false, true); });
        registry.add(button + "_pressed_hvr.png", [id] { return paintChooserButton(id, true, true); });
    }
    registry.add("background.png", [] { return paintBackground(); });
    registry.add("BackButton.png", [] { return paintBackButton(); });
    registry.add("recommend.png", [] { return paintRecommendIcon(); });
}

} // namespace TunerArt
