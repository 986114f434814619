// The chord book's pictures: a photo of every fingering of the eight
// instrument tables (the piano's for both hands), the keyboard pictures of
// the piano's diagram and tablature, and the book's buttons, icons and
// instrument pictures. The chord pictures are painted from the very tables
// the pages show and named by the pages' own rules (ChordPictures).

#include "QZMusicCore/chordbook/ChordBookIndex.h"
#include "QZMusicCore/chordbook/ChordBookInstrument.h"
#include "QZMusicCore/chordbook/ChordPictures.h"

#include "ArtKit.h"
#include "ArtRegistry.h"
#include "ChordArtKit.h"

#include <QPainterPath>
#include <QSet>

#include <cmath>

namespace ChordBookArt {

using Artgen::ArtKit;
using QZMusic::ChordBookIndex;
using QZMusic::ChordBookInstrument;
using QZMusic::ChordPictures;

namespace {

// Collection that takes every chord picture registered below; the buttons, icons and instrument
// pictures go through plain add instead.
const QString ChordArtCollection = QStringLiteral("chordart");

// Joins library root, chord picture folder and file name as they are. No separator is inserted, so
// the folder text has to end with its own.
QString chordPicture(const QString& name)
{
    return QStringLiteral("libs/cpp/QZMusic/") + ChordPictures::folder() + name;
}

// ---- Buttons and icons ----------------------------------------------------------

// The round play button: a lit triangle on the program's dark face.
QImage paintPlay(bool pressed, bool hover)
{
    const QSize size(96, 96);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    // Radius 44 in a 96 square leaves 4 pixels around the disc, room for the shadow that is
    // shifted down by 2.
    const QPainterPath disc = ArtKit::circle(QPointF(48, 48), 44);
    ArtKit::paintSoftShadow(painter, disc, QPointF(0, 2), 3, 150);
    // The pressed state borrows the Selected faces, so a pressed play button matches a checked
    // hand button.
    ArtKit::paintButton(painter, disc,
                        pressed ? (hover ? ArtKit::Face::SelectedHover : ArtKit::Face::Selected)
                                : (hover ? ArtKit::Face::Hover : ArtKit::Face::Normal),
                        true);
    QPainterPath triangle;
    // The centroid, not the bounding box, sits on the disc's centre: (38 + 70 + 38) / 3 is about
    // 48.7. Centring the box would make the triangle look shifted to the left.
    triangle.moveTo(38, 28);
    triangle.lineTo(70, 48);
    triangle.lineTo(38, 68);
    triangle.closeSubpath();
    QLinearGradient lit(QPointF(0, 28), QPointF(0, 68));
    lit.setColorAt(0.0, hover ? QColor(255, 255, 255) : QColor(236, 236, 240));
    lit.setColorAt(1.0, hover ? QColor(190, 214, 255) : QColor(170, 170, 178));
    ArtKit::fillShadowed(painter, triangle, lit, QPointF(1, 2), QColor(0, 0, 0, 150));
    return drawing.finish();
}

// An open hand, palm towards the viewer; the left hand is the mirror image.
QPainterPath handShape()
{
    // Coordinates are those of the 124 by 84 face in paintHandButton, so the shape has to be
    // redrawn or scaled if that size changes.
    QPainterPath hand;
    hand.addRoundedRect(QRectF(44, 42, 40, 32), 10, 10);
    const struct
    {
        double x, length;
    } fingers[] = {{46, 26}, {56, 31}, {66, 29}, {76, 23}};
    // A finger starts at 48 - length and always ends at y 54, 12 below the palm's top edge at 42.
    // The one of length 31 runs from 17 to 54. The overlap leaves no gap at the rounded palm
    // corners.
    for (const auto& finger : fingers) {
        QPainterPath f;
        f.addRoundedRect(QRectF(finger.x, 48 - finger.length, 8.5, finger.length + 6), 4.2, 4.2);
        // United rather than added: a QPainterPath fills odd-even by default, so overlapping
        // subpaths would leave holes where finger and palm meet.
        hand = hand.united(f);
    }
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-5, -4, 22, 9), 4.5, 4.5);
    QTransform turn;
    // QTransform applies the last call first: the thumb is turned about its own origin and then
    // moved to (42, 58). Swapping the two calls would swing it around the picture's corner.
    turn.translate(42, 58);
    turn.rotate(-35);
    hand = hand.united(turn.map(thumb));
    return hand;
}

// Paints face, hand and letter in that order, each over the one before. The checked state changes
// the face as well as the hand and letter colours; hover changes only the face.
QImage paintHandButton(bool left, bool checked, bool hover)
{
    const QSize size(124, 84);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    QPainterPath face;
    face.addRoundedRect(QRectF(2, 2, 120, 80), 14, 14);
    ArtKit::paintButton(painter, face,
                        checked ? (hover ? ArtKit::Face::SelectedHover : ArtKit::Face::Selected)
                                : (hover ? ArtKit::Face::Hover : ArtKit::Face::Normal),
                        true);
    QPainterPath hand = handShape();
    if (left) {
        QTransform mirror;
        // Together the two steps map x to 124 - x, so the palm's span 44 to 84 becomes 40 to 80.
        // Scaling alone would throw the hand to negative x, off the picture.
        mirror.translate(size.width(), 0);
        mirror.scale(-1, 1);
        hand = mirror.map(hand);
    }
    // The gradient spans the whole hand, from just above the longest fingertip at y 17 to just
    // below the palm's edge at 74.
    QLinearGradient skin(QPointF(0, 16), QPointF(0, 76));
    skin.setColorAt(0.0, checked ? QColor(255, 236, 214) : QColor(226, 222, 214));
    skin.setColorAt(1.0, checked ? QColor(230, 170, 120) : QColor(150, 146, 140));
    ArtKit::fillShadowed(painter, hand, skin, QPointF(1.5, 2), QColor(0, 0, 0, 150));
    // The letter is placed after the mirroring and on its own, so it stays readable. Its centres
    // 24 and 100 are mirror positions in the 124 wide face.
    const QPainterPath letter = ArtKit::centredText(left ? QStringLiteral("L") : QStringLiteral("R"),
                                                    ArtKit::boldFont(17), left ? QPointF(100, 66) : QPointF(24, 66));
    ArtKit::fillShadowed(painter, letter, checked ? Qt::white : QColor(200, 200, 204), QPointF(0.8, 1),
                         QColor(0, 0, 0, 160));
    return drawing.finish();
}

// New and Save share the sheet of paper and differ in the badge on it; Delete has a picture of its
// own.
enum class MenuIcon { New, Save, Delete };

// The paper comes first because the badge has to cover its lower right part. The final else serves
// Delete, so a further enumerator would be drawn as a bin until it gets a branch.
QImage paintMenuIcon(MenuIcon icon)
{
    const QSize size(64, 64);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    if (icon == MenuIcon::New || icon == MenuIcon::Save) {
        // A sheet of staff paper with a folded corner.
        QPainterPath sheet;
        sheet.moveTo(14, 6);
        sheet.lineTo(40, 6);
        sheet.lineTo(52, 18);
        sheet.lineTo(52, 58);
        sheet.lineTo(14, 58);
        sheet.closeSubpath();
        QLinearGradient paper(QPointF(0, 6), QPointF(0, 58));
        paper.setColorAt(0.0, QColor(252, 250, 242));
        paper.setColorAt(1.0, QColor(214, 208, 194));
        ArtKit::fillShadowed(painter, sheet, paper, QPointF(1.5, 2), QColor(0, 0, 0, 140));
        painter.setPen(QPen(QColor(90, 84, 76), 1.4));
        // Five lines, 5 apart, at y 26 to 46. They start below the fold, which ends at 18.
        for (int line = 0; line < 5; ++line)
            painter.drawLine(QPointF(19, 26 + line * 5), QPointF(47, 26 + line * 5));
        QPainterPath fold;
        // The sheet's outline already cuts the corner from (40, 6) to (52, 18); this darker
        // triangle lies on the paper side of that cut, as the flap turned inwards.
        fold.moveTo(40, 6);
        fold.lineTo(40, 18);
        fold.lineTo(52, 18);
        fold.closeSubpath();
        painter.fillPath(fold, QColor(190, 182, 166));
    }
    if (icon == MenuIcon::New) {
        // The two bars are stroked into an outline 6.5 wide, since fillShadowed fills a path and a
        // bare line has no area to fill.
        const QPainterPath plus = ArtKit::stroked(
            [] {
                QPainterPath p;
                p.moveTo(46, 36);
                p.lineTo(46, 56);
                p.moveTo(36, 46);
                p.lineTo(56, 46);
                return p;
            }(),
            6.5);
        ArtKit::fillShadowed(painter, plus, QColor(64, 196, 92), QPointF(1, 1.5), QColor(0, 0, 0, 150));
    } else if (icon == MenuIcon::Save) {
        // An arrow down into a tray.
        QPainterPath arrow;
        // Shaft and head are centred on x 46, the same axis as the plus, so both badges sit at one
        // place on the sheet.
        arrow.moveTo(42, 30);
        arrow.lineTo(50, 30);
        arrow.lineTo(50, 42);
        arrow.lineTo(57, 42);
        arrow.lineTo(46, 55);
        arrow.lineTo(35, 42);
        arrow.lineTo(42, 42);
        arrow.closeSubpath();
        ArtKit::fillShadowed(painter, arrow, QColor(60, 140, 240), QPointF(1, 1.5), QColor(0, 0, 0, 150));
    } else {
        // A red cross over a bin.
        QPainterPath bin;
        bin.moveTo(16, 18);
        bin.lineTo(48, 18);
        bin.lineTo(44, 58);
        bin.lineTo(20, 58);
        bin.closeSubpath();
        // The gradient runs across the bin, with its highlight at 0.4 of the width (x 28.8), which
        // makes the flat shape look round.
        QLinearGradient metal(QPointF(16, 0), QPointF(48, 0));
        metal.setColorAt(0.0, QColor(120, 122, 128));
        metal.setColorAt(0.4, QColor(220, 222, 228));
        metal.setColorAt(1.0, QColor(96, 98, 104));
        ArtKit::fillShadowed(painter, bin, metal, QPointF(1.5, 2), QColor(0, 0, 0, 140));
        // The lid reaches 4 pixels past the bin on either side, 12 to 52 against 16 to 48.
        painter.fillRect(QRectF(12, 12, 40, 5), QColor(150, 152, 158));
        const QPainterPath cross = ArtKit::stroked(
            [] {
                QPainterPath p;
                p.moveTo(24, 28);
                p.lineTo(40, 48);
                p.moveTo(40, 28);
                p.lineTo(24, 48);
                return p;
            }(),
            5.5);
        ArtKit::fillShadowed(painter, cross, QColor(226, 52, 44), QPointF(1, 1.5), QColor(0, 0, 0, 150));
    }
    return drawing.finish();
}

// The two arrows are mirror images about x 20: the base at 14 becomes 26 and the tip at 28 becomes
// 12. A change to one has to be repeated in the other.
QImage paintTabArrow(bool right)
{
    const QSize size(40, 40);
    ArtKit::Drawing drawing(size);
    QPainterPath arrow;
    if (right) {
        arrow.moveTo(14, 9);
        arrow.lineTo(28, 20);
        arrow.lineTo(14, 31);
    } else {
        arrow.moveTo(26, 9);
        arrow.lineTo(12, 20);
        arrow.lineTo(26, 31);
    }
    arrow.closeSubpath();
    ArtKit::fillShadowed(drawing.painter(), arrow, QColor(214, 214, 218), QPointF(1, 1.5), QColor(0, 0, 0, 160));
    return drawing.finish();
}

// A texture that tiles: noise blended across the seams.
QImage paintPanelBackground()
{
    const int side = 128;
    auto cloth = [](float x, float y) { return ArtKit::fractalNoise(x * 0.06f, y * 0.06f, 3, 53); };
    return ArtKit::texture(QSize(side, side), [&](int px, int py) {
        const float u = float(px) / side, v = float(py) / side;
        const float n = cloth(px, py) * (1 - u) * (1 - v) + cloth(px + side, py) * u * (1 - v)
                        + cloth(px, py + side) * (1 - u) * v + cloth(px + side, py + side) * u * v;
        // Maps n to a dark grey: 0 gives 38, 0.5 gives 51 and 1 gives 64. Blue gets 4 more for a
        // cool tint, still far from the byte limit.
        const int g = int(38 + n * 26);
        return qRgb(g, g, g + 4);
    });
}

// ---- Instrument pictures ---------------------------------------------------------

QImage paintInstrument(const QString& name)
{
    const QSize size(80, 210);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    const QColor amber(206, 128, 38), red(118, 38, 14), black(20, 10, 6);
    // Shared by the wooden bodies and fixed in picture coordinates, not relative to a shape.
    // Beyond 46 pixels from (40, 160) the colour stays black, so upper parts of a body go dark.
    QRadialGradient burst(QPointF(40, 160), 46);
    burst.setColorAt(0.0, amber);
    burst.setColorAt(0.6, red);
    burst.setColorAt(1.0, black);
    // The head begins 20 above `top` and overlaps the neck by 2, so `top` must be at least 20 to
    // keep it inside the picture. The bass passes exactly 20 and its head starts at y 0.
    auto neck = [&](double top, double bottom, double width) {
        QLinearGradient wood(QPointF(40 - width / 2, 0), QPointF(40 + width / 2, 0));
        wood.setColorAt(0.0, QColor(60, 32, 18));
        wood.setColorAt(0.5, QColor(122, 72, 40));
        wood.setColorAt(1.0, QColor(52, 28, 16));
        QPainterPath n;
        n.addRoundedRect(QRectF(40 - width / 2, top, width, bottom - top), 2, 2);
        painter.fillPath(n, wood);
        painter.fillPath(
            [&] {
                QPainterPath head;
                head.addRoundedRect(QRectF(40 - width * 0.9, top - 20, width * 1.8, 22), 4, 4);
                return head;
            }(),
            QColor(26, 18, 14));
    };
    // Leaves the light outline pen and no brush set on the painter, so code that draws afterwards
    // has to set its own.
    auto body = [&](const QPainterPath& shape, const QBrush& brush) {
        ArtKit::paintSoftShadow(painter, shape, QPointF(1.5, 3), 3, 150);
        painter.fillPath(shape, brush);
        painter.setPen(QPen(QColor(240, 226, 196, 180), 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    };
    auto strings = [&](int count, double top, double bottom, double width) {
        painter.setPen(QPen(QColor(236, 232, 220, 200), 0.8));
        for (int s = 0; s < count; ++s) {
            // Divides the width into `count` equal slices and puts a string in the middle of each,
            // which keeps the set centred on 40. Four strings over a width of 8 stand at 37, 39,
            // 41 and 43.
            const double x = 40 - width / 2 + width * (s + 0.5) / count;
            painter.drawLine(QPointF(x, top), QPointF(x, bottom));
        }
    };
    // Runs down the right side and back up the left, with mirrored control points. `upper` and
    // `lower` are distances of control points from the axis, so the curve itself stays narrower.
    // At the waist the half width is exactly 0.72 of `upper`, about 20 for the guitar's 28.
    auto figureEight = [](double top, double waist, double bottom, double upper, double lower) {
        QPainterPath p;
        p.moveTo(40, top);
        p.cubicTo(40 + upper, top, 40 + upper * 1.05, waist - 6, 40 + upper * 0.72, waist);
        p.cubicTo(40 + lower * 1.02, waist + 10, 40 + lower * 1.02, bottom, 40, bottom);
        p.cubicTo(40 - lower * 1.02, bottom, 40 - lower * 1.02, waist + 10, 40 - upper * 0.72, waist);
        p.cubicTo(40 - upper * 1.05, waist - 6, 40 - upper, top, 40, top);
        return p;
    };

    if (name == QLatin1String("piano")) {
        // An upright piano: case, lid and the keys across the front.
        QPainterPath piano;
        piano.addRoundedRect(QRectF(6, 60, 68, 130), 5, 5);
        body(piano, QBrush(QColor(24, 18, 16)));
        // One octave inset 3 pixels from the case sides. Painted with the default arguments, so no
        // key is lit.
        const Artgen::ChordArt::Keyboard keys(QRectF(9, 118, 62, 28), 1);
        keys.paint(painter);
        painter.fillRect(QRectF(6, 190, 8, 14), QColor(24, 18, 16));
        painter.fillRect(QRectF(66, 190, 8, 14), QColor(24, 18, 16));
        return drawing.finish();
    }
    if (name == QLatin1String("banjo")) {
        // The neck runs to y 140 although the drum starts at 128; the drum is painted over the
        // surplus, which hides the joint.
        neck(26, 140, 9);
        QPainterPath drum = ArtKit::circle(QPointF(40, 162), 34);
        body(drum, QColor(176, 176, 180));
        // Brush and pen are set anew because body left an outline pen and no brush. Radius 29
        // inside 34 leaves a grey rim 5 wide around the skin.
        painter.setBrush(QColor(244, 238, 222));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(40, 162), 29, 29);
        strings(5, 26, 190, 8);
        return drawing.finish();
    }
    if (name == QLatin1String("balalaika")) {
        neck(24, 130, 8);
        QPainterPath triangle;
        triangle.moveTo(40, 116);
        triangle.quadTo(60, 150, 72, 196);
        triangle.lineTo(8, 196);
        triangle.quadTo(20, 150, 40, 116);
        body(triangle, burst);
        strings(3, 24, 192, 7);
        return drawing.finish();
    }
    if (name == QLatin1String("mandolin")) {
        neck(30, 136, 8);
        QPainterPath pear;
        pear.moveTo(40, 112);
        pear.cubicTo(70, 118, 74, 196, 40, 198);
        pear.cubicTo(6, 196, 10, 118, 40, 112);
        body(pear, burst);
        strings(4, 30, 190, 7);
        return drawing.finish();
    }
    if (name == QLatin1String("ukulele")) {
        neck(52, 136, 8);
        body(figureEight(118, 148, 194, 21, 27), burst);
        strings(4, 52, 186, 7);
        return drawing.finish();
    }
    if (name == QLatin1String("bass")) {
        neck(20, 132, 9);
        body(figureEight(112, 148, 200, 27, 33), burst);
        strings(4, 20, 190, 8);
        return drawing.finish();
    }
    // The unconditional last case, reached by "guitar" and by any name not tested above.
    neck(30, 124, 9);
    body(figureEight(104, 142, 200, 28, 35), burst);
    strings(6, 30, 188, 8);
    return drawing.finish();
}

} // namespace

BC_ART_FAMILY(ChordBookArt)
{
    // The chord pictures, each name once.
    QSet<QString> named;
    // Names are derived from the fingering, so different chords can ask for the same picture; the
    // set lets only the first one register it. This relies on equal names meaning equal pictures,
    // since later painters are dropped.
    for (const ChordBookInstrument* instrument : ChordBookInstrument::all()) {
        for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
            const QVector<int> values = instrument->fingering(index);
            if (!instrument->isPiano()) {
                const QString photo = ChordPictures::photoName(instrument->name, values, false);
                if (!named.contains(photo)) {
                    named.insert(photo);
                    // The values are copied into the painter but the instrument is held by
                    // pointer, so it must stay alive until the painter has run.
                    registry.addToCollection(
                        ChordArtCollection, chordPicture(photo),
                        [instrument, values] { return Artgen::ChordArt::neckPhoto(*instrument, values); }, 86);
                }
                // Tablature and diagram pictures are for the piano only; other instruments end
                // here with their single photo.
                continue;
            }
            // The piano's painters receive this pattern while the file names are made from the
            // values, so fingerings that share a name must also share a pattern.
            const QString pattern = ChordPictures::pianoKeyPattern(values);
            for (bool left : {false, true}) {
                const QString photo = ChordPictures::photoName(instrument->name, values, left);
                if (!named.contains(photo)) {
                    named.insert(photo);
                    registry.addToCollection(
                        ChordArtCollection, chordPicture(photo),
                        [pattern, left] { return Artgen::ChordArt::keyboardPhoto(pattern, left); }, 86);
                }
            }
            // One tablature picture per fingering, independent of hand and root spelling.
            const QString tab = ChordPictures::tabPictureName(values);
            if (!named.contains(tab)) {
                named.insert(tab);
                registry.addToCollection(ChordArtCollection, chordPicture(tab),
                                         [pattern] { return Artgen::ChordArt::keyboardTab(pattern); });
            }
            // Chords are stored in blocks of TypeCount per root, so the division yields the root
            // number; with blocks of 10, index 23 would belong to root 2. Every root text with
            // that number gets its own diagram, because the spelling decides how the notes are
            // named.
            for (const QString& root : ChordBookIndex::rootTexts()) {
                if (ChordBookIndex::rootNumber(root) != index / ChordBookIndex::TypeCount)
                    continue;
                const QString diagram = ChordPictures::diagramPictureName(values, root);
                // Skips only this spelling; the remaining root texts are still tried.
                if (named.contains(diagram))
                    continue;
                named.insert(diagram);
                const QString accidental = ChordPictures::pianoAccidental(root);
                registry.addToCollection(ChordArtCollection, chordPicture(diagram), [pattern, accidental] {
                    return Artgen::ChordArt::keyboardDiagram(pattern, accidental);
                });
            }
        }
    }

    // The book's buttons, icons and instruments.
    for (bool pressed : {false, true}) {
        for (bool hover : {false, true}) {
            // Pressed comes before hover in the suffix, as in Play_prs_hvr.png. The same suffix
            // serves all three buttons, and for the hand buttons pressed is passed on as checked.
            const QString state = pressed ? (hover ? "_prs_hvr" : "_prs") : (hover ? "_hvr" : "");
            registry.add("Play" + state + ".png", [pressed, hover] { return paintPlay(pressed, hover); });
            registry.add("Button_Left_Hand" + state + ".png",
                         [pressed, hover] { return paintHandButton(true, pressed, hover); });
            registry.add("Button_Right_Hand" + state + ".png",
                         [pressed, hover] { return paintHandButton(false, pressed, hover); });
        }
    }
    registry.add("new.png", [] { return paintMenuIcon(MenuIcon::New); });
    registry.add("save.png", [] { return paintMenuIcon(MenuIcon::Save); });
    registry.add("delete.png", [] { return paintMenuIcon(MenuIcon::Delete); });
    registry.add("arrowleft.png", [] { return paintTabArrow(false); });
    registry.add("arrowright.png", [] { return paintTabArrow(true); });
    registry.add("panelbackground.png", [] { return paintPanelBackground(); });
    // "background.png", the dark texture behind inactive menus, is the
    // tuners' page background (TunerArt.cpp): one picture under one name.
    for (const char* name : {"guitar", "ukulele", "piano", "mandolin", "bass", "banjo", "balalaika"}) {
        // An owned string for the painter to copy; it serves both as the file's base name and as
        // the key that paintInstrument compares, so the spelling must match its branches.
        const QString instrument = QLatin1String(name);
        registry.add(instrument + ".png", [instrument] { return paintInstrument(instrument); });
    }
}

} // namespace ChordBookArt
