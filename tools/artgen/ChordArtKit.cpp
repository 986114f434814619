/*
 * Paints chord pictures from geometry and noise: fretted necks, piano keyboards, staves and a dark
 * wood skin. For a neck, neckOf turns an instrument into a layout, neckBase paints the bare neck
 * once and keeps it, and neckPhoto copies that and adds the finger marks by the same layout.
 * Keyboard holds the key geometry for the diagrams, the tabs, the photos and the note finder. The
 * finder's marks and the stave's notes are layers of their own, which line up with their
 * backgrounds because both sides use the same rectangle or stepY.
 */
#include "ChordArtKit.h"

#include "QZMusicCore/chordbook/ChordBookInstrument.h"
#include "QZMusicCore/chordbook/ChordPictures.h"

#include "ArtKit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

using QZMusic::ChordBookInstrument;

namespace Artgen {
namespace ChordArt {

namespace {

// The size of the neck and keyboard photos. neckOf derives its layout from it, but keyboardPhoto
// has corner points and strips written out for 300 by 240.
const QSize PhotoSize(300, 240);

double clamp01(double t)
{
    return qBound(0.0, t, 1.0);
}

// ---- Wood and cloth ------------------------------------------------------------

// Dark rosewood, grain running left to right with open pores.
QImage rosewood(const QSize& size, quint32 seed)
{
    const QColor deep(30, 16, 10), warm(78, 43, 26), pale(118, 68, 40);
    return ArtKit::texture(size, [&](int px, int py) {
        const float x = float(px), y = float(py);
        // A slow wave that is added to y below, so the grain lines bend instead of running dead
        // straight. The small factor on x and the larger one on y stretch the pattern along the
        // neck.
        const float drift = ArtKit::fractalNoise(x * 0.004f, y * 0.03f, 2, seed) * 7.0f;
        const float grain = ArtKit::fractalNoise(x * 0.008f, y * 0.32f + drift, 4, seed + 3);
        const float band = 0.5f + 0.5f * std::sin(y * 0.9f + drift * 1.8f + grain * 4.5f);
        const float t = qBound(0.0f, grain * 0.85f + band * 0.3f - 0.12f, 1.0f);
        // Two ramps that meet in the warm tone at 0.55, so the colour has no jump there. A t of
        // 0.775 is halfway from warm to pale.
        QColor c = t < 0.55f ? ArtKit::mix(deep, warm, t / 0.55f) : ArtKit::mix(warm, pale, (t - 0.55f) / 0.45f);
        const float pore = ArtKit::noise(x * 0.7f, y * 4.5f, seed + 9);
        // Just the peaks of this noise become pores, and they fade in from the threshold: 0.93
        // mixes in 0.3 of the near black.
        if (pore > 0.88f)
            c = ArtKit::mix(c, QColor(12, 6, 4), (pore - 0.88f) * 6.0f);
        return c.rgb();
    });
}

// Black lacquer with a faint flame, for headstocks and the piano's case.
QImage lacquer(const QSize& size, quint32 seed)
{
    return ArtKit::texture(size, [&](int px, int py) {
        const float n = ArtKit::fractalNoise(px * 0.012f, py * 0.05f, 3, seed);
        // The three channels stay within 4 of each other, so the black is only slightly warm.
        // Noise of 0.5 gives v = 22 and the colour 26, 22 + 1, 22.
        const int v = int(14 + n * 16);
        return qRgb(v + 4, v + 1, v);
    });
}

// Dark cloth under the instrument, lit in the middle.
QImage backdrop(const QSize& size, quint32 seed)
{
    const double cx = size.width() * 0.5, cy = size.height() * 0.45;
    // The light fades to nothing at 0.6 of the diagonal, about 230 pixels for a photo. The centre
    // is at 54 before the weave is added and the corners are close to 20. The factor 1.3 on y
    // makes the pool of light wider than it is high.
    const double reach = std::hypot(size.width(), size.height()) * 0.6;
    return ArtKit::texture(size, [&](int px, int py) {
        const double d = std::hypot(px - cx, (py - cy) * 1.3) / reach;
        const float weave = ArtKit::fractalNoise(px * 0.05f, py * 0.05f, 2, seed);
        const int v = int(20 + 34 * (1 - clamp01(d)) + weave * 9);
        return qRgb(v, v, v + 3);
    });
}

// ---- Necks ---------------------------------------------------------------------

// Where the parts of one instrument's close-up lie, in picture pixels.
struct Neck
{
    // String 0 is the lowest in the picture: stringY gives it the largest y. The finger values in
    // neckPhoto are indexed the same way.
    int strings = 0;
    bool fromNut = true;      // the nut shows at the left; else the view starts up the neck
    int firstWire = 0;        // the wire at the left (0: the nut)
    int lastWire = 7;         // the last wire shown
    // Values of 0 or less mean that there is no short string. When there is one, it is taken to be
    // string 0.
    int shortStringFrom = -1; // the banjo's fifth string starts at this wire
    double left = 0;          // x of the first wire
    // The whole string's length, of which the picture shows a part. With the nut at x 48 and wire
    // 7 at x 292 it comes to about 734 pixels.
    double scale = 0;         // scale length in pixels
    double centreY = 0;
    double spacing = 0; // between strings at the nut
    // This list and the next are filled together, one entry for each open note, and are read with
    // a fallback for strings beyond their end.
    QVector<double> thickness;
    QVector<bool> wound;

    // Each fret shortens the string by the twelfth root of 2, so wire k leaves 2^(-k/12) of the
    // scale. The term for firstWire shifts the view until that wire lies at left. With the nut at
    // 48 and a scale of 734, wire 1 is at about 89.
    double wireX(int k) const { return left + scale * (std::pow(2.0, -firstWire / 12.0) - std::pow(2.0, -k / 12.0)); }
    // The middle between the wires on both sides of the fret, so fret must be 1 or more. Open and
    // muted strings take their place from openX instead.
    double spaceX(int fret) const { return (wireX(fret - 1) + wireX(fret)) / 2; }
    // The neck widens towards the body.
    double widening(double x) const { return 1.0 + 0.08 * x / PhotoSize.width(); }
    // The strings spread evenly about centreY. Six strings 30 pixels apart, with the centre at
    // 120, run from y 195 for string 0 to y 45 for string 5 at the left edge.
    double stringY(int s, double x) const { return centreY + ((strings - 1) / 2.0 - s) * spacing * widening(x); }
    double edge(double x, bool top) const
    {
        // The board reaches 0.62 of a string gap beyond the outer strings and widens by the same
        // factor as they do, so the margin stays in proportion along the neck.
        const double half = ((strings - 1) / 2.0 + 0.62) * spacing * widening(x);
        return top ? centreY - half : centreY + half;
    }
    // Where the ring or cross of a string that is not fretted goes: on the headstock when the nut
    // shows, near the left edge when it does not, and just before its own first wire for the short
    // string.
    double openX(int s) const
    {
        if (s == 0 && shortStringFrom > 0)
            return wireX(shortStringFrom) - 13;
        return fromNut ? left - 17 : 13;
    }
    // The other strings start at the picture's edge and so run across the headstock and the nut.
    double stringStart(int s) const
    {
        if (s == 0 && shortStringFrom > 0)
            return wireX(shortStringFrom);
        return 0;
    }
};

// neckPhoto and paintNeckBase each call this for themselves. It must depend on nothing but the
// instrument, or the marks would drift away from the painted frets.
Neck neckOf(const ChordBookInstrument& instrument)
{
    Neck neck;
    neck.strings = instrument.valueCount();
    // The second voicing set is shown from wire 4 to wire 13, so its spaces are frets 5 to 13. The
    // other pages show the nut and frets 1 to 7. A voicing with a higher fret would need a larger
    // lastWire.
    const bool high = instrument.isSecondVoicingSet();
    neck.fromNut = !high;
    neck.firstWire = high ? 4 : 0;
    neck.lastWire = high ? 13 : 7;
    neck.left = high ? 8 : 48;
    const double right = PhotoSize.width() - 8;
    // Solves wireX for the scale that puts lastWire exactly at right. For wires 4 to 13 that is
    // 284 / 0.322, about 883 pixels.
    neck.scale = (right - neck.left) / (std::pow(2.0, -neck.firstWire / 12.0) - std::pow(2.0, -neck.lastWire / 12.0));
    neck.centreY = PhotoSize.height() / 2.0;
    // The strings share 150 pixels but never lie more than 44 apart: six give 30, four would give
    // 50 and get 44. The qMax avoids a division by zero for a single string.
    neck.spacing = qMin(44.0, 150.0 / qMax(1, neck.strings - 1));
    if (instrument.id == QZMusic::InstrumentId::Banjo)
        neck.shortStringFrom = 5;
    for (const QZMusic::Note& open : instrument.openNotes) {
        const int midi = open.midi();
        // Lower notes get thicker strings. MIDI note 64 gives 1.4 pixels and note 40 gives 3.2;
        // the bounds keep very high and very low strings visible but apart. Strings below note 56
        // are drawn as wound.
        neck.thickness.append(qBound(1.3, 1.4 + (64 - midi) * 0.075, 4.6));
        neck.wound.append(midi < 56);
    }
    return neck;
}

// Expects a string that runs from left to right: the shadow and the shine are offset in y alone,
// and the windings are stepped along x.
void paintString(QPainter& painter, const QPointF& from, const QPointF& to, double thickness, bool wound)
{
    // Its shadow on the wood, then the metal.
    painter.setPen(QPen(QColor(0, 0, 0, 110), thickness * 1.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from + QPointF(0, thickness * 0.9), to + QPointF(0, thickness * 0.9));
    const QPointF across(0, thickness / 2);
    QLinearGradient steel((from + to) / 2 - across, (from + to) / 2 + across);
    steel.setColorAt(0.0, QColor(84, 80, 72));
    steel.setColorAt(0.3, QColor(242, 238, 228));
    steel.setColorAt(0.6, QColor(170, 164, 150));
    steel.setColorAt(1.0, QColor(46, 42, 38));
    painter.setPen(QPen(QBrush(steel), thickness, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
    if (!wound)
        return;
    painter.setPen(QPen(QColor(30, 26, 22, 90), 0.7));
    // The lower bound keeps the step above zero, so the loop below always gets to the end. A
    // string 3.2 thick would give 1.44 and is raised to 1.5.
    const double pitch = qMax(1.5, thickness * 0.45);
    for (double x = from.x(); x < to.x(); x += pitch) {
        // The share of the way along the string, which lets the windings follow its slope. If both
        // ends had the same x the loop would not run, so there is no division by zero.
        const double t = (x - from.x()) / (to.x() - from.x());
        const double y = from.y() + (to.y() - from.y()) * t;
        painter.drawLine(QPointF(x, y - thickness / 2), QPointF(x + pitch * 0.6, y + thickness / 2));
    }
}

void paintPearl(QPainter& painter, const QPointF& centre, double radius)
{
    // The light spot is set up and to the left of the centre, which makes the flat dot look domed.
    QRadialGradient shell(centre - QPointF(radius * 0.3, radius * 0.35), radius * 1.3);
    shell.setColorAt(0.0, QColor(255, 255, 250));
    shell.setColorAt(0.55, QColor(226, 224, 214));
    shell.setColorAt(1.0, QColor(160, 158, 150));
    painter.setPen(QPen(QColor(40, 22, 14, 150), 0.6));
    painter.setBrush(shell);
    painter.drawEllipse(centre, radius, radius);
    // The first and last colours are the same, so the sweep closes without a visible seam.
    QConicalGradient shimmer(centre, 40);
    shimmer.setColorAt(0.0, QColor(255, 180, 220, 45));
    shimmer.setColorAt(0.5, QColor(170, 225, 255, 45));
    shimmer.setColorAt(1.0, QColor(255, 180, 220, 45));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shimmer);
    painter.drawEllipse(centre, radius * 0.9, radius * 0.9);
}

// Paints the neck without any fingers, strictly from back to front: cloth, headstock, board, dots,
// wires, binding, nut, peg, strings. Each layer covers the edges of those before it, so moving one
// changes what hides what.
QImage paintNeckBase(const ChordBookInstrument& instrument)
{
    const Neck neck = neckOf(instrument);
    const QSize size = PhotoSize;
    QImage image = backdrop(size, 17);
    ArtKit::addGrain(image, 0.02f, 3);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const double boardFrom = neck.fromNut ? neck.left : 0;
    const double boardTo = size.width();
    QPainterPath board;
    board.moveTo(boardFrom, neck.edge(boardFrom, true));
    board.lineTo(boardTo, neck.edge(boardTo, true));
    board.lineTo(boardTo, neck.edge(boardTo, false));
    board.lineTo(boardFrom, neck.edge(boardFrom, false));
    board.closeSubpath();

    if (neck.fromNut) {
        // The headstock: black lacquer, a little wider than the board.
        QPainterPath head;
        // The outline starts 2 pixels inside the board, which is painted later and hides the join.
        // On the left it runs 2 pixels out of the picture, so no rounded end shows there.
        head.moveTo(neck.left + 2, neck.edge(neck.left, true));
        head.cubicTo(neck.left - 20, neck.edge(neck.left, true) - 4, 10, neck.edge(0, true) - 14, -2,
                     neck.edge(0, true) - 16);
        head.lineTo(-2, neck.edge(0, false) + 16);
        head.cubicTo(10, neck.edge(0, false) + 14, neck.left - 20, neck.edge(neck.left, false) + 4, neck.left + 2,
                     neck.edge(neck.left, false));
        head.closeSubpath();
        ArtKit::paintSoftShadow(painter, head, QPointF(2, 4), 5, 150);
        // The texture is as large as the picture, so the brush does not repeat within it. The
        // board's wood below works the same way.
        painter.fillPath(head, QBrush(lacquer(size, 5)));
        QLinearGradient sheen(QPointF(0, neck.edge(0, true)), QPointF(0, neck.edge(0, false)));
        sheen.setColorAt(0.0, QColor(255, 255, 255, 38));
        sheen.setColorAt(0.3, QColor(255, 255, 255, 8));
        sheen.setColorAt(1.0, QColor(0, 0, 0, 60));
        painter.fillPath(head, sheen);
    }

    ArtKit::paintSoftShadow(painter, board, QPointF(0, 4), 5, 160);
    // Seeded by the page's place in the book, so each neck stays as painted.
    const quint32 page = quint32(ChordBookInstrument::all().indexOf(&instrument));
    painter.fillPath(board, QBrush(rosewood(size, 29 + page)));
    {
        // Shading across the neck: dark at both edges with a faint warm light near the top, so the
        // flat board looks rounded.
        QLinearGradient round(QPointF(0, neck.edge(size.width() / 2, true)),
                              QPointF(0, neck.edge(size.width() / 2, false)));
        round.setColorAt(0.0, QColor(0, 0, 0, 90));
        round.setColorAt(0.2, QColor(255, 225, 190, 22));
        round.setColorAt(0.6, QColor(0, 0, 0, 0));
        round.setColorAt(1.0, QColor(0, 0, 0, 110));
        painter.fillPath(board, round);
    }

    // Pearl dots: single ones between the middle strings, two at the octave.
    const double pearl = qMin(6.5, neck.spacing * 0.22);
    for (int fret = neck.firstWire + 1; fret <= neck.lastWire; ++fret) {
        const double x = neck.spaceX(fret);
        // The loop starts at fret 1 or higher, so fret 0 cannot match here. Each of the two dots
        // lies two thirds of the way from the centre line to an edge.
        if (fret % 12 == 0) {
            paintPearl(painter, QPointF(x, (neck.edge(x, true) * 2 + neck.centreY) / 3), pearl);
            paintPearl(painter, QPointF(x, (neck.edge(x, false) * 2 + neck.centreY) / 3), pearl);
        } else if (fret == 3 || fret == 5 || fret == 7 || fret == 9 || fret == 15) {
            paintPearl(painter, QPointF(x, neck.centreY), pearl);
        }
    }

    // Fret wires with their shadow on the board.
    for (int k = qMax(1, neck.firstWire); k <= neck.lastWire; ++k) {
        // In the view with the nut the loop starts at wire 1, since the nut itself, painted
        // further down, stands at wire 0.
        const double x = neck.wireX(k);
        const double top = neck.edge(x, true), bottom = neck.edge(x, false);
        painter.fillRect(QRectF(x + 1, top, 3, bottom - top), QColor(0, 0, 0, 90));
        QLinearGradient nickel(QPointF(x - 1.6, 0), QPointF(x + 1.6, 0));
        nickel.setColorAt(0.0, QColor(76, 76, 78));
        nickel.setColorAt(0.35, QColor(248, 248, 246));
        nickel.setColorAt(0.6, QColor(178, 178, 180));
        nickel.setColorAt(1.0, QColor(58, 58, 60));
        painter.fillRect(QRectF(x - 1.6, top - 0.5, 3.2, bottom - top + 1), nickel);
    }

    // Binding along both edges.
    painter.setPen(QPen(QColor(228, 216, 188), 1.3));
    // Drawn after the wires so that it runs over their ends, and set 0.6 inside the edge to keep
    // the line on the board.
    painter.drawLine(QPointF(boardFrom, neck.edge(boardFrom, true) + 0.6),
                     QPointF(boardTo, neck.edge(boardTo, true) + 0.6));
    painter.drawLine(QPointF(boardFrom, neck.edge(boardFrom, false) - 0.6),
                     QPointF(boardTo, neck.edge(boardTo, false) - 0.6));

    if (neck.fromNut) {
        const double x = neck.left;
        // The nut's right side is at wire 0, where the string length is measured from, so its 6
        // pixels lie on the headstock's side. It stands out 1.5 pixels beyond the board at both
        // edges.
        const QRectF nut(x - 6, neck.edge(x, true) - 1.5, 6, neck.edge(x, false) - neck.edge(x, true) + 3);
        QLinearGradient bone(nut.topLeft(), nut.topRight());
        bone.setColorAt(0.0, QColor(176, 164, 138));
        bone.setColorAt(0.45, QColor(250, 246, 230));
        bone.setColorAt(1.0, QColor(168, 156, 130));
        painter.fillRect(nut, bone);
        painter.fillRect(QRectF(x, nut.top(), 2, nut.height()), QColor(0, 0, 0, 100));
    }

    if (neck.shortStringFrom > 0) {
        // The fifth string's peg at its fret.
        const QPointF peg(neck.wireX(neck.shortStringFrom) - 3, neck.stringY(0, neck.wireX(neck.shortStringFrom)));
        painter.setPen(QPen(QColor(20, 12, 8), 1));
        QRadialGradient ivory(peg - QPointF(1.5, 1.5), 7);
        ivory.setColorAt(0.0, QColor(255, 250, 236));
        ivory.setColorAt(1.0, QColor(170, 160, 134));
        painter.setBrush(ivory);
        painter.drawEllipse(peg, 4.5, 4.5);
    }

    for (int s = 0; s < neck.strings; ++s) {
        // The string slopes because stringY widens with x, so each end needs its own y.
        const double from = neck.stringStart(s);
        paintString(painter, QPointF(from, neck.stringY(s, from)), QPointF(size.width(), neck.stringY(s, size.width())),
                    neck.thickness.value(s, 1.5), neck.wound.value(s, false));
    }
    // The painter must let go of the image before addVignette changes its pixels.
    painter.end();
    ArtKit::addVignette(image, 0.35f);
    return image;
}

// Returns a reference to a shared picture that stays for the rest of the run. Callers must copy it
// before painting on it, as neckPhoto does.
const QImage& neckBase(const ChordBookInstrument& instrument)
{
    // One base per chord book page (the two bass pages differ).
    static std::once_flag once[8];
    // One slot for each page in ChordBookInstrument::all(). This size, that of the flags and the
    // limit in the assertion have to grow together when a page is added.
    static QImage bases[8];
    // The search compares addresses, so the instrument must be the very object listed in all(). A
    // copy with the same contents would give -1.
    const int i = ChordBookInstrument::all().indexOf(&instrument);
    Q_ASSERT(i >= 0 && i < 8);
    // The first caller for a page paints it, and others that ask at the same time wait until it is
    // done. Different pages have different flags and do not hold each other up.
    std::call_once(once[i], [&] { bases[i] = paintNeckBase(instrument); });
    return bases[i];
}

void paintOpenRing(QPainter& painter, const QPointF& at, double radius)
{
    painter.setBrush(Qt::NoBrush);
    // A wide dark ring lies under the narrower light one and shows on both sides of it, so the
    // ring stands out on pale and dark ground alike.
    painter.setPen(QPen(QColor(0, 0, 0, 150), radius * 0.5));
    painter.drawEllipse(at, radius, radius);
    painter.setPen(QPen(QColor(240, 238, 228), radius * 0.28));
    painter.drawEllipse(at, radius, radius);
}

void paintMute(QPainter& painter, const QPointF& at, double radius)
{
    const double r = radius * 0.8;
    // The whole cross is drawn dark first and then red. Finishing one stroke at a time would lay
    // the second stroke's dark rim over the first one's red.
    for (const QPen& pen : {QPen(QColor(0, 0, 0, 160), radius * 0.55, Qt::SolidLine, Qt::RoundCap),
                            QPen(QColor(232, 70, 56), radius * 0.3, Qt::SolidLine, Qt::RoundCap)}) {
        painter.setPen(pen);
        painter.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
        painter.drawLine(at + QPointF(r, -r), at + QPointF(-r, r));
    }
}

// ---- Keyboards -------------------------------------------------------------------

const int WhiteOfPitch[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
// In white key widths from the octave's left edge. The zeros stand at the white keys, for which
// keyRect reads WhiteOfPitch instead. With white keys 48.6 pixels wide, pitch class 1 is centred
// about 30 pixels in.
const double BlackCentre[12] = {0, 0.62, 0, 1.76, 0, 0, 3.62, 0, 4.7, 0, 5.8, 0};

// Pitch class 10 is Bb with "b" and A# otherwise. With "d" just two names change, 0 to B# and 5 to
// E#, and the rest use the sharps. pitchClass indexes the tables directly, so it must be from 0 to
// 11.
QString spelled(int pitchClass, const QString& accidental)
{
    static const char* const sharps[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    static const char* const flats[12] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
    if (accidental == QLatin1String("b"))
        return QLatin1String(flats[pitchClass]);
    if (accidental == QLatin1String("d") && (pitchClass == 0 || pitchClass == 5))
        return pitchClass == 0 ? QStringLiteral("B#") : QStringLiteral("E#");
    return QLatin1String(sharps[pitchClass]);
}

// Good for asking whether a key is pressed, but the order is lost. Code that paints overlapping
// marks goes through the pattern's own list or counts the keys upwards.
QSet<int> keysOf(const QString& pattern)
{
    QSet<int> keys;
    for (int pc : QZMusic::ChordPictures::patternPitchClasses(pattern))
        keys.insert(pc);
    return keys;
}

QFont labelFont(double pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size is cut to whole pixels and kept at 1 or more, since QFont does not accept a pixel
    // size of zero.
    font.setPixelSize(qMax(1, int(pixelSize)));
    font.setBold(true);
    return font;
}

} // namespace

QColor fingerColour()
{
    return QColor(236, 74, 28);
}

// values holds one entry for each string, starting with the lowest in the picture: 1 or more is
// the fret, 0 an open string, and a negative value a muted one.
QImage neckPhoto(const ChordBookInstrument& instrument, const QVector<int>& values)
{
    const Neck neck = neckOf(instrument);
    // The base is shared by later calls, so the marks go onto a deep copy.
    QImage image = neckBase(instrument).copy();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The marks shrink with the string gap so that neighbours do not touch: six strings 30 apart
    // give a radius of 12, and wider gaps stop at 13.
    const double radius = qMin(13.0, neck.spacing * 0.4);

    // A barre: the lowest fret held on strings that enclose a string held
    // higher, with nothing lower between them.
    int lowest = INT_MAX;
    for (int v : values) {
        if (v >= 1)
            lowest = qMin(lowest, v);
    }
    // With no string held, lowest is still INT_MAX, no value equals it, and first stays at -1,
    // which rules out a barre.
    int first = -1, last = -1;
    for (int s = 0; s < values.size(); ++s) {
        if (values.at(s) == lowest) {
            if (first < 0)
                first = s;
            last = s;
        }
    }
    bool barre = first >= 0 && last > first;
    bool higherBetween = false;
    // The values 1 3 3 2 1 1 give a bar at fret 1 over the six strings. In 1 0 2 1 the open string
    // could not sound under a bar, and in 0 2 2 2 0 nothing is held higher between the ends, so
    // both get single marks.
    for (int s = first; barre && s <= last; ++s) {
        barre = values.at(s) >= lowest;
        higherBetween = higherBetween || values.at(s) > lowest;
    }
    barre = barre && higherBetween;
    if (barre) {
        const double x = neck.spaceX(lowest);
        // The last string has the highest index and so the smallest y, which makes it the top of
        // the bar. The bar reaches one mark radius beyond the outer strings.
        const double top = neck.stringY(last, x) - radius, bottom = neck.stringY(first, x) + radius;
        QPainterPath bar;
        bar.addRoundedRect(QRectF(x - radius * 0.8, top, radius * 1.6, bottom - top), radius * 0.8, radius * 0.8);
        ArtKit::paintSoftShadow(painter, bar, QPointF(1, 3), 3, 140);
        QLinearGradient skin(QPointF(x - radius, 0), QPointF(x + radius, 0));
        skin.setColorAt(0.0, fingerColour().darker(170));
        skin.setColorAt(0.4, fingerColour().lighter(120));
        skin.setColorAt(1.0, fingerColour().darker(200));
        painter.fillPath(bar, skin);
    }

    // Runs after the bar, so the strings held by it get their round marks on top. Values beyond
    // the neck's strings are ignored.
    for (int s = 0; s < values.size() && s < neck.strings; ++s) {
        const int v = values.at(s);
        if (v >= 1) {
            const double x = neck.spaceX(v);
            ArtKit::paintGlossyMark(painter, QPointF(x, neck.stringY(s, x)), radius, fingerColour());
        } else {
            const double x = neck.openX(s);
            const QPointF at(x, neck.stringY(s, x));
            if (v == 0)
                paintOpenRing(painter, at, radius * 0.62);
            else
                paintMute(painter, at, radius * 0.62);
        }
    }
    painter.end();
    return image;
}

// The white keys, seven to an octave, fill the area's width exactly, so octaves must be 1 or more.
// Key 0 is the C at the left edge.
Keyboard::Keyboard(const QRectF& area, int octaves)
    : m_area(area)
    , m_octaves(octaves)
    , m_white(area.width() / (octaves * 7))
{
}

bool Keyboard::isBlack(int key) const
{
    // Adding 12 before the second remainder keeps the index in range for negative keys: -1 becomes
    // 11, a white B.
    return WhiteOfPitch[((key % 12) + 12) % 12] < 0;
}

QRectF Keyboard::keyRect(int key) const
{
    // Unlike isBlack, this needs a key of 0 or more, because a negative remainder would index
    // outside the tables. Key 14 is octave 1, pitch class 2, so its left edge lies 8 white keys
    // in.
    const int octave = key / 12, pc = key % 12;
    if (!isBlack(key))
        return QRectF(m_area.left() + (octave * 7 + WhiteOfPitch[pc]) * m_white, m_area.top(), m_white,
                      m_area.height());
    const double centre = m_area.left() + (octave * 7 + BlackCentre[pc]) * m_white;
    const double width = m_white * 0.58;
    return QRectF(centre - width / 2, m_area.top(), width, m_area.height() * 0.62);
}

QPointF Keyboard::markPoint(int key) const
{
    const QRectF r = keyRect(key);
    return isBlack(key) ? QPointF(r.center().x(), r.bottom() - r.width() * 0.62)
                        : QPointF(r.center().x(), r.bottom() - r.width() * 0.62);
}

// A share of the key's own width. On a keyboard 340 wide with one octave, a white key gets about
// 15.5 and a black one about 11.3.
qreal Keyboard::markRadius(int key) const
{
    return keyRect(key).width() * (isBlack(key) ? 0.4 : 0.32);
}

void Keyboard::paintKeyFace(QPainter& painter, int key, const QColor& tint) const
{
    const QRectF r = keyRect(key);
    QPainterPath face;
    face.addRoundedRect(r.adjusted(0.8, -2, -0.8, -0.8), m_white * 0.08, m_white * 0.08);
    if (!isBlack(key)) {
        // The black neighbours cover the white key's back.
        for (int neighbour : {key - 1, key + 1}) {
            // The range is tested first, so a neighbour beyond either end of the keyboard cuts
            // nothing out of the face.
            if (neighbour >= 0 && neighbour < m_octaves * 12 && isBlack(neighbour)) {
                QPainterPath cover;
                // The cut starts 3 pixels above the keys while the face starts 2 above, so no thin
                // strip of tint is left over the black key. The extra pixel at the sides and front
                // keeps the tint off its edge.
                cover.addRect(keyRect(neighbour).adjusted(-1, -3, 1, 1));
                face = face.subtracted(cover);
            }
        }
    }
    QLinearGradient glow(r.topLeft(), r.bottomLeft());
    QColor top = tint, bottom = tint;
    // The tint is translucent, so the key's own shading shows through, and it gets stronger
    // towards the front. Black keys need more of it to be seen.
    top.setAlpha(isBlack(key) ? 150 : 70);
    bottom.setAlpha(isBlack(key) ? 230 : 170);
    glow.setColorAt(0.0, top);
    glow.setColorAt(1.0, bottom);
    painter.fillPath(face, glow);
}

// White keys come first because the black ones lie over them. An invalid tint leaves the keys
// plain whatever pressed holds, and pressed keys outside the keyboard are ignored.
void Keyboard::paint(QPainter& painter, const QSet<int>& pressed, const QColor& tint) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int keys = m_octaves * 12;
    for (int key = 0; key < keys; ++key) {
        if (isBlack(key))
            continue;
        const QRectF r = keyRect(key);
        QPainterPath shape;
        shape.addRoundedRect(r.adjusted(0.8, -4, -0.8, -0.8), m_white * 0.09, m_white * 0.09);
        QLinearGradient ivory(r.topLeft(), r.bottomLeft());
        ivory.setColorAt(0.0, QColor(196, 190, 176));
        ivory.setColorAt(0.08, QColor(246, 243, 234));
        ivory.setColorAt(0.85, QColor(252, 250, 244));
        ivory.setColorAt(1.0, QColor(206, 200, 186));
        painter.fillPath(shape, ivory);
        painter.setPen(QPen(QColor(90, 84, 74, 200), 0.9));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
        // Tinted while the white keys are being painted, so that the black keys and their shadows
        // still fall over the colour.
        if (tint.isValid() && pressed.contains(key))
            paintKeyFace(painter, key, tint);
    }
    for (int key = 0; key < keys; ++key) {
        if (!isBlack(key))
            continue;
        const QRectF r = keyRect(key);
        QPainterPath shadow;
        shadow.addRoundedRect(r.translated(r.width() * 0.12, r.width() * 0.15), 2, 2);
        painter.fillPath(shadow, QColor(0, 0, 0, 90));
        QPainterPath body;
        body.addRoundedRect(r.adjusted(0, -3, 0, 0), r.width() * 0.12, r.width() * 0.12);
        QLinearGradient ebony(r.topLeft(), r.topRight());
        ebony.setColorAt(0.0, QColor(14, 14, 16));
        ebony.setColorAt(0.5, QColor(46, 46, 50));
        ebony.setColorAt(1.0, QColor(10, 10, 12));
        painter.fillPath(body, ebony);
        // The lit front slope.
        const QRectF front(r.left() + r.width() * 0.12, r.bottom() - r.width() * 0.5, r.width() * 0.76,
                           r.width() * 0.38);
        QLinearGradient slope(front.topLeft(), front.bottomLeft());
        slope.setColorAt(0.0, QColor(110, 110, 118, 160));
        slope.setColorAt(1.0, QColor(30, 30, 34, 0));
        painter.fillRect(front, slope);
        if (tint.isValid() && pressed.contains(key))
            paintKeyFace(painter, key, tint);
    }
    painter.restore();
}

QImage keyboardDiagram(const QString& pattern, const QString& accidental)
{
    const QSize size(360, 200);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    // The keyboard shows one octave, so the pattern's pitch classes serve directly as key numbers.
    // The space of 42 pixels above the keys belongs to the picture's fixed size.
    const Keyboard keyboard(QRectF(10, 42, 340, 150), 1);
    QPainterPath shadow;
    shadow.addRoundedRect(QRectF(10, 42, 340, 150), 6, 6);
    ArtKit::paintSoftShadow(painter, shadow, QPointF(0, 4), 5, 120);
    const QSet<int> keys = keysOf(pattern);
    keyboard.paint(painter, keys, QColor(255, 190, 120));
    // Left to right, not in the set's order, which changes from run to run:
    // neighbouring marks overlap, and the picture must not change with it.
    for (int key : QZMusic::ChordPictures::patternPitchClasses(pattern)) {
        const QPointF at = keyboard.markPoint(key);
        // At this size markRadius gives less than 17 for both kinds of key, so the lower bound
        // decides. It leaves room for the names, at the price of marks that overlap.
        const double r = qMax(keyboard.markRadius(key), 17.0);
        ArtKit::paintGlossyMark(painter, at, r, ArtKit::mix(fingerColour(), QColor(200, 40, 10), 0.2f));
        const QString name = spelled(key, accidental);
        // Names with an accidental have two characters and get the smaller font, so that they fit
        // in the same mark.
        const QPainterPath text = ArtKit::centredText(name, labelFont(name.size() > 1 ? 13 : 16), at);
        ArtKit::fillShadowed(painter, text, Qt::white, QPointF(0.8, 1), QColor(0, 0, 0, 150));
    }
    return drawing.finish();
}

QImage keyboardTab(const QString& pattern)
{
    const QSize size(360, 200);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    const QRectF area(10, 52, 340, 130);
    QPainterPath shadow;
    shadow.addRoundedRect(area, 6, 6);
    ArtKit::paintSoftShadow(painter, shadow, QPointF(0, 4), 5, 110);
    const Keyboard keyboard(area, 1);
    keyboard.paint(painter, keysOf(pattern), QColor(54, 128, 236));
    // A small lit bead at the front of each key of the chord.
    for (int key : QZMusic::ChordPictures::patternPitchClasses(pattern))
        ArtKit::paintGlossyMark(painter, keyboard.markPoint(key), keyboard.markRadius(key) * 0.5, QColor(70, 150, 255));
    return drawing.finish();
}

QImage keyboardPhoto(const QString& pattern, bool leftHand)
{
    QImage image = backdrop(PhotoSize, 41);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // The keys seen from the player's seat: narrower towards the back.
    const QRectF flat(0, 0, 560, 300);
    const QPolygonF plan({flat.topLeft(), flat.topRight(), flat.bottomRight(), flat.bottomLeft()});
    // The same corners in the same order as in plan; swapping two would twist the keys. The back
    // edge is 232 pixels wide and the front edge 296.
    const QPolygonF seen({QPointF(34, 62), QPointF(266, 62), QPointF(298, 232), QPointF(2, 232)});
    QTransform view;
    QTransform::quadToQuad(plan, seen, view);

    // The case: black lacquer above the keys with a strip of red felt.
    QPainterPath lid;
    // The lacquer ends at y 60. The felt strip from 58 to 62 covers that edge and meets the back
    // of the keys.
    lid.addRect(QRectF(-10, -10, 320, 70));
    painter.fillPath(lid, QBrush(lacquer(PhotoSize, 11)));
    QLinearGradient reflection(QPointF(0, 0), QPointF(0, 62));
    reflection.setColorAt(0.0, QColor(255, 255, 255, 10));
    reflection.setColorAt(0.85, QColor(255, 255, 255, 40));
    reflection.setColorAt(1.0, QColor(0, 0, 0, 120));
    painter.fillRect(QRectF(0, 0, PhotoSize.width(), 62), reflection);
    painter.fillRect(QRectF(20, 58, 260, 4), QColor(128, 22, 30));

    painter.save();
    painter.setTransform(view, true);
    const Keyboard keyboard(flat, 1);
    const QSet<int> keys = keysOf(pattern);
    keyboard.paint(painter, keys, QColor(255, 200, 140));
    // Back to plain picture coordinates. The fingertips below send just their centres through
    // view, so they stay round instead of being squeezed like the keys.
    painter.restore();

    // Fingertips with their fingers' numbers: the right hand's thumb takes
    // the lowest key, the left hand's little finger does.
    QVector<int> ordered;
    // Counting upwards gives the keys from left to right, which the set does not promise. The
    // finger numbers depend on that order.
    for (int key = 0; key < 12; ++key) {
        if (keys.contains(key))
            ordered.append(key);
    }
    static const QVector<QVector<int>> rightFingers = {{}, {1}, {1, 3}, {1, 3, 5}, {1, 2, 3, 5}, {1, 2, 3, 4, 5}};
    // The table is indexed by the number of keys. More than five give an empty list, and the
    // fallback then counts up and repeats the last finger: six keys get 1 2 3 4 5 5.
    QVector<int> fingers = rightFingers.value(ordered.size());
    if (fingers.size() != ordered.size()) {
        fingers.clear();
        for (int i = 0; i < ordered.size(); ++i)
            fingers.append(qMin(5, i + 1));
    }
    // The left hand mirrors the right, so 1 2 3 5 becomes 5 3 2 1 from the lowest key up.
    if (leftHand)
        std::reverse(fingers.begin(), fingers.end());
    const QColor tip = leftHand ? QColor(40, 160, 170) : fingerColour();
    for (int i = 0; i < ordered.size(); ++i) {
        const QPointF at = view.map(keyboard.markPoint(ordered.at(i)));
        // Marks further back are a little smaller, to match the perspective: at y 180 the factor
        // is 0.94. The lower bound of 9 on the next line applies to the mark itself.
        const double r = keyboard.markRadius(ordered.at(i)) * 0.5 * (0.75 + 0.25 * at.y() / PhotoSize.height());
        ArtKit::paintGlossyMark(painter, at, qMax(r, 9.0), tip);
        const QPainterPath number = ArtKit::centredText(QString::number(fingers.at(i)), labelFont(r * 1.1), at);
        ArtKit::fillShadowed(painter, number, Qt::white, QPointF(0.6, 0.8), QColor(0, 0, 0, 160));
    }
    painter.end();
    ArtKit::addVignette(image, 0.3f);
    return image;
}

QImage finderKeyboard(int octaves)
{
    const QSize size(1000, 200);
    QImage image = lacquer(size, 23);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient sheen(QPointF(0, 0), QPointF(0, 22));
    sheen.setColorAt(0.0, QColor(255, 255, 255, 30));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(0, 0, size.width(), 22), sheen);
    painter.fillRect(QRectF(8, 20, size.width() - 16, 5), QColor(128, 22, 30));
    // finderKeyMark builds the same rectangle. The two must change together, or the marks would no
    // longer lie on their keys.
    const Keyboard keyboard(QRectF(8, 25, size.width() - 16, size.height() - 33), octaves);
    keyboard.paint(painter);
    painter.end();
    return image;
}

// Paints one key's tint and mark at its place in a picture of finderKeyboard's size, so the result
// can be laid over the keyboard at the same origin. octaves must be the number used for the
// keyboard, and key must lie within it.
QImage finderKeyMark(int octaves, int key)
{
    const QSize size(1000, 200);
    ArtKit::Drawing drawing(size);
    const Keyboard keyboard(QRectF(8, 25, size.width() - 16, size.height() - 33), octaves);
    keyboard.paintKeyFace(drawing.painter(), key, QColor(255, 176, 96));
    ArtKit::paintGlossyMark(drawing.painter(), keyboard.markPoint(key), keyboard.markRadius(key), fingerColour());
    return drawing.finish();
}

// ---- Staves ----------------------------------------------------------------------

namespace {

const int StaffSide = 400;
// Half the distance between two staff lines, which is the height of one step from a line to the
// next space.
const double HalfSpace = 12;

// Steps count upwards while y grows downwards. Step 5, the bottom line, is at y 300, and step 13,
// the top line, at y 204. The lines fall on odd steps.
double stepY(int step)
{
    return 360 - HalfSpace * step;
}

QImage paper(const QSize& size)
{
    return ArtKit::texture(size, [](int px, int py) {
        const float fibre = ArtKit::fractalNoise(px * 0.03f, py * 0.03f, 3, 71);
        const int v = int(236 + fibre * 14);
        return qRgb(v, v - 3, v - 14);
    });
}

} // namespace

QSize staffSize()
{
    return QSize(StaffSide, StaffSide);
}

QImage staffCard(bool treble)
{
    const QSize size = staffSize();
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    // The margin is 10 pixels, with 2 more at the bottom, where the shadow falls.
    const QRectF card(10, 10, size.width() - 20, size.height() - 22);
    QPainterPath shape;
    shape.addRoundedRect(card, 14, 14);
    ArtKit::paintSoftShadow(painter, shape, QPointF(2, 6), 7, 170);
    painter.fillPath(shape, QBrush(paper(size)));
    QRadialGradient light(card.center() - QPointF(60, 80), card.width());
    light.setColorAt(0.0, QColor(255, 255, 255, 40));
    light.setColorAt(1.0, QColor(90, 70, 40, 60));
    painter.fillPath(shape, light);

    painter.setPen(QPen(QColor(34, 30, 28), 2.2, Qt::SolidLine, Qt::FlatCap));
    // The five staff lines, at steps 5, 7, 9, 11 and 13.
    for (int step = 5; step <= 13; step += 2)
        painter.drawLine(QPointF(34, stepY(step)), QPointF(size.width() - 34, stepY(step)));
    painter.setPen(QPen(QColor(34, 30, 28), 3));
    painter.drawLine(QPointF(34, stepY(5)), QPointF(34, stepY(13)));

    const double spacing = HalfSpace * 2;
    // The clefs are sized by the staff's line spacing of 24 pixels and placed with their glyph's
    // origin on the bottom line, so they follow HalfSpace when it changes.
    const double pixelSize = ArtKit::pixelSizeForSpacing(spacing);
    QPainterPath clef;
    if (treble) {
        // The G clef curls round the second line.
        clef = ArtKit::glyph(0x1D11E, pixelSize).translated(44, stepY(5));
    } else {
        // The F clef sits on the fourth line; the notes sound two octaves higher.
        clef = ArtKit::glyph(0x1D122, pixelSize).translated(44, stepY(5));
        const QPainterPath mark = ArtKit::centredText(QStringLiteral("15"), labelFont(18), QPointF(70, stepY(14) - 6));
        painter.fillPath(mark, QColor(34, 30, 28));
    }
    painter.fillPath(clef, QColor(24, 20, 18));
    return drawing.finish();
}

// Paints a single note on a picture of the card's size. Position and spacing come from stepY and
// HalfSpace as on staffCard, so the note can be laid over the card without an offset.
QImage staffNote(int step, bool secondColumn, bool sharp)
{
    const QSize size = staffSize();
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    const double headWidth = HalfSpace * 2.7;
    // A head is about 20 pixels high but a step is 12, so heads on neighbouring steps would
    // overlap in one column. The second column lies 34 pixels to the right, at x 258.
    const double x = 224 + (secondColumn ? headWidth * 1.05 : 0);
    const double y = stepY(step);

    // Ledger lines below and above the staff.
    painter.setPen(QPen(QColor(34, 30, 28), 2.2, Qt::SolidLine, Qt::FlatCap));
    for (int line = 3; line >= step - 1 && line >= -1; line -= 2)
        painter.drawLine(QPointF(x - headWidth * 0.85, stepY(line)), QPointF(x + headWidth * 0.85, stepY(line)));
    // A note at step 14 gets no line, those at 15 and 16 get the one at 15, and a note at 17 adds
    // a second. Lines stop at step 25.
    for (int line = 15; line <= step + 1 && line <= 25; line += 2) {
        if (line <= step)
            painter.drawLine(QPointF(x - headWidth * 0.85, stepY(line)), QPointF(x + headWidth * 0.85, stepY(line)));
    }

    painter.save();
    painter.translate(x, y);
    // The head is drawn around the origin, so it tilts about its own centre, with the right end
    // raised. The restore below comes before the sharp, which has to stand upright.
    painter.rotate(-20);
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), headWidth / 2, HalfSpace * 0.82);
    QRadialGradient ink(QPointF(-headWidth * 0.15, -HalfSpace * 0.3), headWidth * 0.7);
    ink.setColorAt(0.0, QColor(74, 74, 78));
    ink.setColorAt(0.5, QColor(18, 18, 20));
    ink.setColorAt(1.0, QColor(0, 0, 0));
    painter.fillPath(head, ink);
    painter.restore();

    if (sharp) {
        const QPainterPath sign = ArtKit::glyph(0x266F, ArtKit::pixelSizeForSpacing(HalfSpace * 1.5));
        const QRectF box = sign.boundingRect();
        // Placed by the sign's real outline: its right edge ends 4 pixels before 0.62 of a head's
        // width left of the note's centre, and its middle is level with the note. At x 224 that
        // edge is at about 200.
        painter.fillPath(sign.translated(x - headWidth * 0.62 - box.right() - 4, y - box.center().y()),
                         QColor(20, 18, 16));
    }
    return drawing.finish();
}

QImage pianoSkin()
{
    const QSize size(800, 600);
    // Built like the rosewood but with lower factors on y, so the grain is broader and suits the
    // larger picture.
    QImage image = ArtKit::texture(size, [](int px, int py) {
        const float x = float(px), y = float(py);
        const float drift = ArtKit::fractalNoise(x * 0.003f, y * 0.01f, 2, 91) * 9.0f;
        const float grain = ArtKit::fractalNoise(x * 0.006f, y * 0.09f + drift, 4, 93);
        const float ring = 0.5f + 0.5f * std::sin(y * 0.35f + drift * 2.0f + grain * 5.0f);
        // The weights add up to 1, so grain and rings together span the range between the two
        // browns without relying on the bounds.
        const float t = qBound(0.0f, grain * 0.7f + ring * 0.3f, 1.0f);
        const QColor c = ArtKit::mix(QColor(24, 14, 9), QColor(82, 50, 30), t);
        return c.rgb();
    });
    ArtKit::addGrain(image, 0.02f, 7);
    ArtKit::addVignette(image, 0.55f);
    return image;
}

} // namespace ChordArt
} // namespace Artgen
