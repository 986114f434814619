// The shell's menu bar and menus: the bar's background, its image buttons
// (More, Introduction, Share, Join Us, More Apps, Rate App, app menu and a
// page's settings button) with their hover looks, the icons of the app
// menu and of the shop entries, and the ads bar's close button.

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace ShellArt {

using Artgen::ArtKit;

namespace {

// Bar pictures are painted at twice the widget's size.
const qreal Scale = 2.0;

// Height of the bar at 1x: 32-pixel buttons, margins of 5 and the bottom
// padding of 7 that the style sheet gives the bar.
const int BarHeight = 49;
// Already part of BarHeight: 32 + 2 * 5 + 7 = 49. paintBarBackground takes it off again to find
// where the bevel starts.
const int BarPadding = 7;

// The symbols that glyphShape can draw. Its switch has no default, so a value added here without a
// case there yields an empty path and a button that shows just its plate.
enum class Glyph { More, Help, Share, Join, AppMenu, Settings, MoreApps, Rate };

// One row of the table below, from which two pictures are made, a normal one and a hover one. The
// size is in units at 1x; paintBarButton applies Scale.
struct BarButton
{
    const char* picture; // resource name without ".png"
    Glyph glyph;
    QSize size; // shown size
};

// Lives at namespace scope because the painters registered below keep references to its rows; a
// local table would be gone by the time they are used. A new row needs no further registration.
const BarButton barButtons[] = {
    {"More", Glyph::More, {52, 32}},
    {"Help", Glyph::Help, {52, 32}},
    {"share", Glyph::Share, {52, 32}},
    {"join", Glyph::Join, {52, 32}},
    {"AppButton", Glyph::AppMenu, {52, 32}},
    {"settings", Glyph::Settings, {52, 32}},
    {"MoreAppsButton", Glyph::MoreApps, {60, 32}},
    {"RateButton", Glyph::Rate, {60, 32}},
};

// A closed five-pointed star whose ten corners alternate between the outer and the inner radius,
// 36 degrees apart. The centre is that of the circle through the points, not the middle of the
// star's height.
QPainterPath star(const QPointF& centre, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Angles start at -90 degrees, which is straight up because y grows downwards, so the
        // first corner is the top point. The next one, i = 1, lies at -54 degrees on the inner
        // radius.
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const qreal r = i % 2 ? inner : outer;
        const QPointF p = centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// The filled outline of a bar glyph, about 20 units across, centred on c.
QPainterPath glyphShape(Glyph glyph, const QPointF& c)
{
    // Several glyphs are put together from overlapping parts. Under the default odd-even rule an
    // overlap would become a hole, for example where the share lines run into their circles.
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    switch (glyph) {
    case Glyph::More: {
        // Three dots over a small drop-down caret.
        for (int i = -1; i <= 1; ++i)
            shape.addPath(ArtKit::circle(c + QPointF(i * 6.5, -2.5), 2.4));
        QPainterPath caret;
        caret.moveTo(c + QPointF(-3.4, 4.2));
        caret.lineTo(c + QPointF(3.4, 4.2));
        caret.lineTo(c + QPointF(0, 8.0));
        caret.closeSubpath();
        shape.addPath(caret);
        break;
    }
    case Glyph::Help: {
        // The ring is a stroke turned into an outline, because the caller fills the returned path
        // and strokes nothing. Radius 9.2 plus half of 1.9 gives about 20 units across.
        QPainterPath ring = ArtKit::stroked(ArtKit::circle(c, 9.2), 1.9);
        shape.addPath(ring);
        shape.addPath(ArtKit::centredText("?", ArtKit::boldFont(13.5), c + QPointF(0.3, 0.2)));
        break;
    }
    case Glyph::Share: {
        // The left node a and the two right nodes b and d. One line runs from b through a to d,
        // and the circles added afterwards cover its ends and its corner.
        const QPointF a = c + QPointF(-6.5, 0), b = c + QPointF(6, -6.5), d = c + QPointF(6, 6.5);
        QPainterPath lines;
        lines.moveTo(b);
        lines.lineTo(a);
        lines.lineTo(d);
        shape.addPath(ArtKit::stroked(lines, 1.8));
        shape.addPath(ArtKit::circle(a, 3.3));
        shape.addPath(ArtKit::circle(b, 3.3));
        shape.addPath(ArtKit::circle(d, 3.3));
        break;
    }
    case Glyph::Join: {
        // A person with a plus beside.
        const QPointF p = c + QPointF(-2.5, 0);
        shape.addPath(ArtKit::circle(p + QPointF(0, -4.6), 3.9));
        QPainterPath body;
        // The shoulders mirror around p and span 7.4 to either side. With p shifted 2.5 to the
        // left they end 4.9 right of c, just short of the plus, whose arm begins at 5.0.
        body.moveTo(p + QPointF(-7.4, 9));
        body.cubicTo(p + QPointF(-7.4, 1.4), p + QPointF(-3.5, 0.6), p + QPointF(0, 0.6));
        body.cubicTo(p + QPointF(3.5, 0.6), p + QPointF(7.4, 1.4), p + QPointF(7.4, 9));
        body.closeSubpath();
        shape.addPath(body);
        QPainterPath plus;
        const QPointF q = c + QPointF(8.2, -4.5);
        // Two separate strokes that cross at q. The winding fill set above keeps their crossing
        // solid.
        plus.moveTo(q + QPointF(-3.2, 0));
        plus.lineTo(q + QPointF(3.2, 0));
        plus.moveTo(q + QPointF(0, -3.2));
        plus.lineTo(q + QPointF(0, 3.2));
        shape.addPath(ArtKit::stroked(plus, 1.9));
        break;
    }
    case Glyph::AppMenu:
        for (int i = -1; i <= 1; ++i) {
            QPainterPath bar;
            // Bars centred 6 units apart. The corner radius is half of the bar's height of 2.6,
            // which makes the ends fully round.
            bar.addRoundedRect(QRectF(c.x() - 8.5, c.y() + i * 6 - 1.3, 17, 2.6), 1.3, 1.3);
            shape.addPath(bar);
        }
        break;
    case Glyph::Settings: {
        // A gear of eight teeth around a hole.
        QPainterPath gear;
        const int teeth = 8;
        const qreal outer = 9.6, root = 7.0;
        for (int i = 0; i < teeth * 4; ++i) {
            // Four corners per tooth, 32 in all, 11.25 degrees apart. The half step back centres
            // the first tooth on the x axis, with its outer corners at -5.6 and +5.6 degrees.
            const qreal angle = (i - 0.5) * 2 * M_PI / (teeth * 4);
            // In each group of four the first two corners lie on the tooth and the other two in
            // the gap, so teeth and gaps take equal angles.
            const qreal r = (i % 4 == 0 || i % 4 == 1) ? outer : root;
            const QPointF p = c + QPointF(std::cos(angle) * r, std::sin(angle) * r);
            if (i == 0)
                gear.moveTo(p);
            else
                gear.lineTo(p);
        }
        gear.closeSubpath();
        // The hole is cut out of the path itself, so the bar shows through it when the shape is
        // filled.
        gear = gear.subtracted(ArtKit::circle(c, 3.1));
        // Assigned instead of added, so the gear's own fill rule replaces the one set at the top.
        // The star below does the same.
        shape = gear;
        break;
    }
    case Glyph::MoreApps:
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column) {
                QPainterPath tile;
                // Tiles of 7.5 at a step of 9.5 leave gaps of 2. Together they span 17 units, from
                // -8.5 to 8.5, and so stay centred on c.
                tile.addRoundedRect(QRectF(c.x() - 8.5 + column * 9.5, c.y() - 8.5 + row * 9.5, 7.5, 7.5), 1.8, 1.8);
                shape.addPath(tile);
            }
        break;
    // A star with its point up reaches 10.2 above its centre but just about 8.3 below. Moving it
    // down by 0.6 evens this out somewhat.
    case Glyph::Rate: shape = star(c + QPointF(0, 0.6), 10.2, 4.3); break;
    }
    return shape;
}

// A bar button: the glyph on the bar; on hover a lit plate behind it.
QImage paintBarButton(const BarButton& button, bool hover)
{
    const QSizeF size(button.size);
    // The picture gets the scaled pixel size, 104 x 64 for a button of 52 x 32, while the drawing
    // below keeps to units at 1x.
    ArtKit::Drawing drawing((size * Scale).toSize(), Scale);
    QPainter& painter = drawing.painter();

    // Without hover a faint plate, so that the buttons read as buttons on the bar.
    const QRectF plate = QRectF(QPointF(0, 0), size).adjusted(2.5, 1.5, -2.5, -1.5);
    QPainterPath plateShape;
    plateShape.addRoundedRect(plate, 6, 6);
    QLinearGradient face(plate.topLeft(), plate.bottomLeft());
    if (hover) {
        face.setColorAt(0.0, QColor(112, 116, 126, 210));
        face.setColorAt(0.5, QColor(62, 64, 72, 210));
        face.setColorAt(1.0, QColor(44, 46, 52, 210));
    } else {
        face.setColorAt(0.0, QColor(255, 255, 255, 22));
        face.setColorAt(1.0, QColor(255, 255, 255, 4));
    }
    painter.fillPath(plateShape, face);
    if (hover) {
        // For a 52-wide button the radius is 47 * 0.55, about 26, which is more than the plate's
        // height allows. Filling plateShape and not a circle keeps the glow inside the rounded
        // plate.
        QRadialGradient glow(plate.center() + QPointF(0, 4), plate.width() * 0.55);
        glow.setColorAt(0.0, QColor(110, 170, 255, 90));
        glow.setColorAt(1.0, QColor(110, 170, 255, 0));
        painter.fillPath(plateShape, glow);
    }
    painter.strokePath(plateShape, QPen(hover ? QColor(150, 200, 255, 190) : QColor(255, 255, 255, 26), 1.0));

    // Shape and position are the same with and without hover, so the glyph does not jump when the
    // two pictures are swapped.
    const QPainterPath shape = glyphShape(button.glyph, QPointF(size.width() / 2, size.height() / 2));
    ArtKit::paintSoftShadow(painter, shape, QPointF(0, 1.0), 1.2, 150);
    // The ramp covers the 20 units that a glyph takes up around the middle, y = 6 to 26 on a
    // 32-high button, and not the whole height; otherwise little of it would show.
    QLinearGradient ink(0, size.height() / 2 - 10, 0, size.height() / 2 + 10);
    ink.setColorAt(0.0, hover ? QColor(255, 255, 255) : QColor(232, 232, 232));
    ink.setColorAt(1.0, hover ? QColor(214, 232, 255) : QColor(176, 176, 180));
    painter.fillPath(shape, ink);
    return drawing.finish();
}

// The bar: a dark brushed strip, lit along the top, with a bevel in the
// bottom padding that parts it from the page below. Stretched sideways by
// the style sheet, so it has no features along x.
QImage paintBarBackground()
{
    // Unlike the buttons, this is painted directly in picture pixels, so each measure taken at 1x
    // has to be multiplied by Scale here: 49 becomes 98.
    const QSize size(64, int(BarHeight * Scale));
    QImage image = ArtKit::canvas(size);
    QPainter painter(&image);
    const qreal h = size.height();
    // The row where the bar's face ends and the padding begins: 98 - 7 * 2 = 84.
    const qreal bevel = h - BarPadding * Scale;
    QLinearGradient body(0, 0, 0, bevel);
    body.setColorAt(0.0, QColor(86, 88, 94));
    body.setColorAt(0.04, QColor(66, 68, 74));
    body.setColorAt(0.5, QColor(42, 43, 48));
    body.setColorAt(1.0, QColor(26, 27, 30));
    painter.fillRect(QRectF(0, 0, size.width(), bevel), body);
    painter.fillRect(QRectF(0, 0, size.width(), 2), QColor(140, 142, 150));
    // The bevel: a thin lit edge, then a shadow falling to black.
    painter.fillRect(QRectF(0, bevel, size.width(), 2), QColor(104, 106, 112));
    // Starts below the two-pixel lit edge, at 86, and runs to the last row. Keep this start in
    // step with the rectangle filled below.
    QLinearGradient edge(0, bevel + 2, 0, h);
    edge.setColorAt(0.0, QColor(40, 41, 46));
    edge.setColorAt(0.6, QColor(18, 18, 20));
    edge.setColorAt(1.0, QColor(4, 4, 5));
    painter.fillRect(QRectF(0, bevel + 2, size.width(), h - bevel - 2), edge);
    // Ended by hand because the image is returned before the painter would be destroyed.
    painter.end();
    return image;
}

// "Rate this App": a golden star. 32 units.
QImage paintStarIcon()
{
    ArtKit::Drawing drawing(QSize(32, 32));
    QPainter& painter = drawing.painter();
    // The centre sits a little below the middle of the picture because the star reaches further up
    // than down: from 2.3 at its top to about 28.5 at its lower points.
    const QPainterPath shape = star(QPointF(16, 16.8), 14.5, 6.2);
    ArtKit::paintSoftShadow(painter, shape, QPointF(0, 1), 1.2, 140);
    QLinearGradient gold(0, 2, 0, 30);
    gold.setColorAt(0.0, QColor(255, 236, 140));
    gold.setColorAt(0.55, QColor(248, 190, 40));
    gold.setColorAt(1.0, QColor(208, 128, 16));
    painter.fillPath(shape, gold);
    painter.setPen(QPen(QColor(120, 70, 0, 200), 1.0));
    painter.drawPath(shape);
    return drawing.finish();
}

// "More Apps": four coloured tiles.
QImage paintMoreAppsIcon()
{
    ArtKit::Drawing drawing(QSize(32, 32));
    QPainter& painter = drawing.painter();
    const QColor colours[] = {QColor(70, 140, 235), QColor(80, 190, 110), QColor(245, 160, 50), QColor(190, 90, 200)};
    for (int i = 0; i < 4; ++i) {
        // The index gives column i % 2 and row i / 2. Tiles start at 2.5 and 17 and the last ones
        // end at 29.5, which leaves the same margin of 2.5 all round.
        const QRectF tile(2.5 + (i % 2) * 14.5, 2.5 + (i / 2) * 14.5, 12.5, 12.5);
        QPainterPath shape;
        shape.addRoundedRect(tile, 3, 3);
        QLinearGradient body(tile.topLeft(), tile.bottomLeft());
        body.setColorAt(0.0, colours[i].lighter(135));
        body.setColorAt(1.0, colours[i].darker(125));
        painter.fillPath(shape, body);
        painter.setPen(QPen(colours[i].darker(200), 0.8));
        painter.drawPath(shape);
        // The gloss runs out at the middle of the tile. Below that the gradient stays fully
        // transparent, so the whole shape can be filled without a visible edge.
        QLinearGradient gloss(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
        gloss.setColorAt(0.0, QColor(255, 255, 255, 110));
        gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.fillPath(shape, gloss);
    }
    return drawing.finish();
}

// "Contact Us": a speech bubble with three dots.
QImage paintFeedbackIcon()
{
    ArtKit::Drawing drawing(QSize(32, 32));
    QPainter& painter = drawing.painter();
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(2, 4, 28, 19), 6, 6);
    QPainterPath tail;
    tail.moveTo(8, 20);
    tail.lineTo(7, 29);
    tail.lineTo(16, 21);
    tail.closeSubpath();
    // Merged into one outline. The tail starts inside the bubble, at y = 20 against a lower edge
    // of 23, and drawing both separately would leave a line across the joint.
    bubble = bubble.united(tail);
    ArtKit::paintSoftShadow(painter, bubble, QPointF(0, 1), 1.2, 120);
    QLinearGradient body(0, 4, 0, 29);
    body.setColorAt(0.0, QColor(250, 252, 255));
    body.setColorAt(1.0, QColor(186, 204, 228));
    painter.fillPath(bubble, body);
    painter.setPen(QPen(QColor(70, 96, 140), 1.0));
    painter.drawPath(bubble);
    // Without this the dots would get the bubble's blue outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 100, 170));
    for (int i = -1; i <= 1; ++i)
        painter.drawEllipse(QPointF(16 + i * 7, 13.5), 2.2, 2.2);
    return drawing.finish();
}

// "Support Page": a globe.
QImage paintWebpageIcon()
{
    ArtKit::Drawing drawing(QSize(32, 32));
    QPainter& painter = drawing.painter();
    const QPointF c(16, 16);
    const qreal r = 13.5;
    ArtKit::paintSoftShadow(painter, ArtKit::circle(c, r), QPointF(0, 1), 1.2, 120);
    QRadialGradient sea(c - QPointF(4, 5), r * 1.4);
    sea.setColorAt(0.0, QColor(150, 210, 255));
    sea.setColorAt(0.6, QColor(50, 130, 220));
    sea.setColorAt(1.0, QColor(20, 60, 140));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sea);
    painter.drawEllipse(c, r, r);
    // Cleared before the grid, because the ellipse of the meridian and the final outline would
    // otherwise be filled with the sea again and hide what lies below them.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(235, 245, 255, 220), 1.2));
    painter.drawEllipse(c, r * 0.45, r);
    painter.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    painter.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    // Half the length of a parallel at height y, by Pythagoras, so that its ends land on the rim:
    // y is 7.425 and half about 11.3 for a radius of 13.5.
    const qreal y = r * 0.55, half = std::sqrt(r * r - y * y);
    painter.drawLine(QPointF(c.x() - half, c.y() - y), QPointF(c.x() + half, c.y() - y));
    painter.drawLine(QPointF(c.x() - half, c.y() + y), QPointF(c.x() + half, c.y() + y));
    painter.setPen(QPen(QColor(14, 40, 100), 1.0));
    // Drawn last, so that the dark rim covers the ends of the pale grid lines.
    painter.drawEllipse(c, r, r);
    return drawing.finish();
}

// The shop entries' small icons at their own pixel sizes.
QImage paintMustHaveIcon()
{
    ArtKit::Drawing drawing(QSize(16, 16));
    QPainter& painter = drawing.painter();
    // A heart.
    QPainterPath heart;
    heart.moveTo(8, 14.2);
    // Two curves lead from the tip up the left side to the notch at (8, 3.9), and the next two
    // mirror them around x = 8. A change to a point at x needs the same change at 16 - x.
    heart.cubicTo(2.5, 10.2, 0.6, 7.4, 0.9, 4.9);
    heart.cubicTo(1.2, 2.2, 4.6, 0.8, 8, 3.9);
    heart.cubicTo(11.4, 0.8, 14.8, 2.2, 15.1, 4.9);
    heart.cubicTo(15.4, 7.4, 13.5, 10.2, 8, 14.2);
    heart.closeSubpath();
    QLinearGradient body(0, 1, 0, 14);
    body.setColorAt(0.0, QColor(255, 120, 120));
    body.setColorAt(1.0, QColor(196, 24, 40));
    painter.fillPath(heart, body);
    painter.setPen(QPen(QColor(110, 0, 16), 0.8));
    painter.drawPath(heart);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(QPointF(4.6, 5.0), 1.6, 1.1);
    return drawing.finish();
}

// Draws back to front: the box, the lid over its upper edge, the ribbon across both and the bow on
// top.
QImage paintNiceToHaveIcon()
{
    ArtKit::Drawing drawing(QSize(16, 16));
    QPainter& painter = drawing.painter();
    // A gift box with a ribbon.
    const QRectF box(1.5, 6.5, 13, 8.5);
    const QRectF lid(0.8, 4.2, 14.4, 3.2);
    QLinearGradient body(0, 4, 0, 15);
    body.setColorAt(0.0, QColor(110, 170, 250));
    body.setColorAt(1.0, QColor(36, 84, 184));
    painter.setPen(QPen(QColor(20, 44, 110), 0.8));
    painter.setBrush(body);
    painter.drawRect(box);
    painter.drawRect(lid);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 214, 70));
    // Centred on x = 8 and running from the top of the lid to the bottom of the box, 4.2 to 15, so
    // it crosses both in one piece.
    painter.drawRect(QRectF(6.7, 4.2, 2.6, 10.8));
    painter.setPen(QPen(QColor(255, 214, 70), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The loops of the bow are open paths, and drawPath would fill them with the ribbon's yellow
    // if the brush stayed set.
    painter.setBrush(Qt::NoBrush);
    QPainterPath bow;
    bow.moveTo(8, 4.2);
    bow.cubicTo(6.5, 0.8, 3.0, 1.4, 4.6, 3.6);
    bow.moveTo(8, 4.2);
    bow.cubicTo(9.5, 0.8, 13.0, 1.4, 11.4, 3.6);
    painter.drawPath(bow);
    return drawing.finish();
}

QImage paintReadIcon()
{
    ArtKit::Drawing drawing(QSize(16, 11));
    QPainter& painter = drawing.painter();
    // An open book.
    painter.setPen(QPen(QColor(60, 50, 40), 0.8));
    QLinearGradient paper(0, 0, 0, 11);
    paper.setColorAt(0.0, QColor(255, 255, 250));
    paper.setColorAt(1.0, QColor(214, 206, 190));
    painter.setBrush(paper);
    QPainterPath left, right;
    left.moveTo(8, 2.2);
    left.cubicTo(6, 0.6, 3, 0.6, 0.6, 1.4);
    left.lineTo(0.6, 9.6);
    left.cubicTo(3, 8.8, 6, 8.8, 8, 10.4);
    left.closeSubpath();
    // Mirrors the left page with x' = 16 - x. The spine at 8 stays where it is, so the pages meet
    // there, and the outer edge moves from 0.6 to 15.4.
    right = left * QTransform(-1, 0, 0, 1, 16, 0);
    painter.drawPath(left);
    painter.drawPath(right);
    painter.setPen(QPen(QColor(120, 110, 96), 0.6));
    for (int i = 0; i < 3; ++i) {
        const qreal y = 3.6 + i * 1.9;
        painter.drawLine(QPointF(2.2, y), QPointF(6.4, y + 0.3));
        // The text lines are mirrored by hand: 6.4 becomes 9.6 and 2.2 becomes 13.8. Both sides
        // drop by 0.3 towards the spine, as the pages do.
        painter.drawLine(QPointF(9.6, y + 0.3), QPointF(13.8, y));
    }
    return drawing.finish();
}

QImage paintHearIcon()
{
    ArtKit::Drawing drawing(QSize(16, 16));
    QPainter& painter = drawing.painter();
    // Headphones.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(200, 204, 214), 1.8, Qt::SolidLine, Qt::RoundCap));
    // The upper half of the ellipse, with the angle given in sixteenths of a degree. Its ends come
    // down at y = 7.8, and the cups, which start at 7.2 and are drawn later, cover them.
    painter.drawArc(QRectF(2.2, 1.6, 11.6, 12.4), 0, 180 * 16);
    painter.setPen(QPen(QColor(30, 30, 36), 0.8));
    QLinearGradient cup(0, 7, 0, 15);
    cup.setColorAt(0.0, QColor(110, 170, 250));
    cup.setColorAt(1.0, QColor(30, 70, 160));
    painter.setBrush(cup);
    painter.drawRoundedRect(QRectF(0.8, 7.2, 4.2, 7.6), 1.6, 1.6);
    painter.drawRoundedRect(QRectF(11.0, 7.2, 4.2, 7.6), 1.6, 1.6);
    return drawing.finish();
}

QImage paintSeeIcon()
{
    ArtKit::Drawing drawing(QSize(16, 16));
    QPainter& painter = drawing.painter();
    // An eye.
    QPainterPath eye;
    eye.moveTo(0.7, 8);
    eye.cubicTo(4, 2.6, 12, 2.6, 15.3, 8);
    eye.cubicTo(12, 13.4, 4, 13.4, 0.7, 8);
    eye.closeSubpath();
    painter.fillPath(eye, QColor(250, 250, 252));
    painter.save();
    // Confines iris, pupil and highlight to the shape of the eye, so they can be changed without
    // spilling over the lids.
    painter.setClipPath(eye);
    QRadialGradient iris(QPointF(7.4, 7.2), 4.2);
    iris.setColorAt(0.0, QColor(120, 190, 255));
    iris.setColorAt(1.0, QColor(24, 80, 170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(iris);
    painter.drawEllipse(QPointF(8, 8), 3.6, 3.6);
    painter.setBrush(QColor(10, 14, 24));
    painter.drawEllipse(QPointF(8, 8), 1.6, 1.6);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawEllipse(QPointF(6.9, 6.9), 0.9, 0.9);
    // Drops the clip before the outline is drawn. Half of the pen's width lies outside the eye and
    // would otherwise be cut off.
    painter.restore();
    painter.strokePath(eye, QPen(QColor(40, 44, 56), 0.9));
    return drawing.finish();
}

// The encyclopedia entry: a plain serif "W" on a pale sphere.
QImage paintEncyclopediaIcon()
{
    ArtKit::Drawing drawing(QSize(64, 64));
    QPainter& painter = drawing.painter();
    const QPointF c(32, 32);
    const qreal r = 29;
    ArtKit::paintSoftShadow(painter, ArtKit::circle(c, r), QPointF(0, 2), 2, 120);
    QRadialGradient sphere(c - QPointF(9, 11), r * 1.5);
    sphere.setColorAt(0.0, QColor(255, 255, 255));
    sphere.setColorAt(0.55, QColor(220, 222, 226));
    sphere.setColorAt(1.0, QColor(140, 144, 152));
    painter.setPen(QPen(QColor(90, 92, 100), 1.2));
    painter.setBrush(sphere);
    painter.drawEllipse(c, r, r);
    // If this font is not installed, Qt falls back to another one, and the letter's shape then
    // depends on the machine that makes the picture.
    QFont serif(QStringLiteral("DejaVu Serif"));
    // A size in pixels keeps the letter the same whatever the resolution of the screen, which a
    // size in points would not.
    serif.setPixelSize(36);
    const QPainterPath letter = ArtKit::centredText("W", serif, c + QPointF(0, 1));
    painter.fillPath(letter, QColor(34, 34, 38));
    return drawing.finish();
}

// The ads bar's close button: a dark round badge with a cross. 24 x 24 at 2x.
QImage paintCloseButton()
{
    ArtKit::Drawing drawing(QSize(48, 48), Scale);
    QPainter& painter = drawing.painter();
    const QPointF c(12, 12);
    QRadialGradient body(c - QPointF(2, 3), 12);
    body.setColorAt(0.0, QColor(96, 96, 104, 230));
    body.setColorAt(1.0, QColor(24, 24, 28, 230));
    painter.setPen(QPen(QColor(200, 200, 210, 160), 1.0));
    painter.setBrush(body);
    // The radius plus half of the pen comes to 11 of the 12 units available, so the rim is not cut
    // at the edge of the picture.
    painter.drawEllipse(c, 10.5, 10.5);
    QPainterPath cross;
    cross.moveTo(c + QPointF(-4.2, -4.2));
    cross.lineTo(c + QPointF(4.2, 4.2));
    cross.moveTo(c + QPointF(4.2, -4.2));
    cross.lineTo(c + QPointF(-4.2, 4.2));
    // The two crossing lines enclose no area of their own, so they are first widened to an outline
    // of 2.2 units that can be filled.
    painter.fillPath(ArtKit::stroked(cross, 2.2), QColor(236, 236, 240));
    return drawing.finish();
}

} // namespace

BC_ART_FAMILY(ShellArt)
{
    registry.add("backgroundbar.png", [] { return paintBarBackground(); });
    for (const BarButton& button : barButtons) {
        const QString name = QString::fromLatin1(button.picture);
        // Capturing by reference works here because button refers to a row of barButtons, which
        // lives as long as the program, and not to a copy local to the loop.
        registry.add(name + ".png", [&button] { return paintBarButton(button, false); });
        registry.add(name + "_hover.png", [&button] { return paintBarButton(button, true); });
    }
    registry.add("star.png", [] { return paintStarIcon(); });
    registry.add("moreappsicon.png", [] { return paintMoreAppsIcon(); });
    registry.add("feedback.png", [] { return paintFeedbackIcon(); });
    registry.add("webpage.png", [] { return paintWebpageIcon(); });
    registry.add("musthave.png", [] { return paintMustHaveIcon(); });
    registry.add("nicetohave.png", [] { return paintNiceToHaveIcon(); });
    registry.add("read.png", [] { return paintReadIcon(); });
    registry.add("ohr.png", [] { return paintHearIcon(); });
    registry.add("eye.png", [] { return paintSeeIcon(); });
    registry.add("wikipedia.png", [] { return paintEncyclopediaIcon(); });
    registry.add("close.png", [] { return paintCloseButton(); });
}

} // namespace ShellArt
