// The 64 by 64 pictures of the makers' other applications in the More
// menu, one per catalogue row: a tile in the colour of the kind of
// application with its symbol, and the instrument's name below it.

#include "widgets/promo/PromoCatalogue.h"

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace CatalogueArt {

using Artgen::ArtKit;
using Product = QZWidgets::PromoCatalogue::Product;

namespace {

// The picture's width and height in pixels. The symbol areas and the label's top edge in paintRow
// are plain numbers laid out for 64, and the registered name ends in 64x64, so a new value here
// needs those changed with it.
const int Side = 64;
// Unicode code points for ArtKit::glyph. The G clef lies above 0xFFFF and would not fit in a
// single QChar, so both are kept as uint.
const uint GClef = 0x1D11E;
const uint Quaver = 0x266A;

// The switch has no default, so a compiler that checks enum switches can point out a Product
// without a case. Until it gets one, its tile is shaded from plain grey.
QColor tileColour(Product product)
{
    switch (product) {
    case Product::ImageTool: return QColor(38, 132, 112);
    case Product::WebTool: return QColor(40, 110, 160);
    case Product::ScreenTool: return QColor(70, 90, 150);
    case Product::DeveloperTool: return QColor(90, 90, 100);
    case Product::ChordFinder: return QColor(40, 80, 170);
    case Product::ChordBook: return QColor(60, 130, 60);
    case Product::Tuner: return QColor(200, 110, 30);
    case Product::NoteFinder: return QColor(120, 60, 150);
    case Product::Metronome: return QColor(170, 50, 50);
    case Product::Clock: return QColor(60, 60, 70);
    }
    return Qt::gray;
}

// A chord diagram: strings, frets and three fingers.
void paintChordGrid(QPainter& painter, const QRectF& area)
{
    painter.setPen(QPen(Qt::white, 1.6));
    for (int s = 0; s < 4; ++s) {
        const qreal x = area.left() + area.width() * s / 3;
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (int f = 0; f < 4; ++f) {
        const qreal y = area.top() + area.height() * f / 3;
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 90));
    const qreal r = area.width() / 9;
    // x counts strings and y counts fret spaces, so a half puts the dot in the middle of a space.
    // In an area 22 wide and 26 high, {1, 1.5} lies 7.3 from the left and 13 from the top.
    const QPointF fingers[] = {{0, 0.5}, {1, 1.5}, {2, 1.5}};
    for (const QPointF& finger : fingers)
        painter.drawEllipse(
            QPointF(area.left() + area.width() * finger.x() / 3, area.top() + area.height() * finger.y() / 3), r, r);
}

void paintBook(QPainter& painter, const QRectF& area)
{
    painter.setPen(QPen(Qt::white, 1.6));
    painter.setBrush(QColor(255, 255, 255, 50));
    const QPointF spineTop(area.center().x(), area.top() + 3), spineBottom(area.center().x(), area.bottom());
    QPainterPath left, right;
    left.moveTo(spineTop);
    left.quadTo(area.left() + area.width() * 0.25, area.top(), area.left(), area.top() + 2);
    left.lineTo(area.left(), area.bottom() - 2);
    left.quadTo(area.left() + area.width() * 0.25, area.bottom() - 4, spineBottom.x(), spineBottom.y());
    left.closeSubpath();
    // Qt applies the last operation first: x is negated, then moved by twice the centre, which
    // leaves the spine where it is. With the centre at 32, a page edge at 17 lands at 47, so the
    // right page follows any change to the left one.
    QTransform mirror;
    mirror.translate(2 * area.center().x(), 0);
    mirror.scale(-1, 1);
    right = mirror.map(left);
    painter.drawPath(left);
    painter.drawPath(right);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 90));
    painter.drawEllipse(QPointF(area.left() + area.width() * 0.25, area.center().y()), 2.6, 2.6);
    painter.drawEllipse(QPointF(area.left() + area.width() * 0.75, area.center().y() - 3), 2.6, 2.6);
    painter.drawEllipse(QPointF(area.left() + area.width() * 0.75, area.center().y() + 4), 2.6, 2.6);
}

// A gauge with its needle just off the centre.
void paintGauge(QPainter& painter, const QRectF& area)
{
    // The pivot sits on the bottom edge and the radius is half the width, so the area must be at
    // least half as high as it is wide or the arc rises out of it.
    const QPointF centre(area.center().x(), area.bottom());
    const qreal radius = area.width() / 2;
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, hence the factor 16. The arc runs from 20 to 160
    // degrees and so is even about the vertical.
    painter.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 20 * 16, 140 * 16);
    for (int tick = 0; tick <= 6; ++tick) {
        const qreal angle = qDegreesToRadians(20.0 + tick * 140.0 / 6);
        // The sine is negated because y grows downwards in the picture, while the angles are
        // measured counterclockwise as drawArc does. Tick 3 comes out at 90 degrees, straight up.
        const QPointF dir(std::cos(angle), -std::sin(angle));
        painter.drawLine(centre + dir * radius * 0.82, centre + dir * radius);
    }
    const qreal angle = qDegreesToRadians(100.0);
    painter.setPen(QPen(QColor(255, 230, 120), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(std::cos(angle), -std::sin(angle)) * radius * 0.9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 2.5, 2.5);
}

// Fits the glyph by its real outline, not by the font's metrics, so signs with very different
// shapes fill the area alike and sit in its centre.
void paintGlyph(QPainter& painter, uint codePoint, const QRectF& area)
{
    QPainterPath path = ArtKit::glyph(codePoint, area.height());
    const QRectF bounds = path.boundingRect();
    // An outline without width or height would mean a division by zero below. The tile then stays
    // without a symbol.
    if (bounds.isEmpty())
        return;
    // The smaller ratio keeps the proportions and stays inside the area. A glyph of 10 by 30 in a
    // 36 by 36 area gives 3.6 and 1.2, so it is painted 12 by 36.
    const qreal scale = qMin(area.width() / bounds.width(), area.height() / bounds.height());
    QTransform fit;
    fit.translate(area.center().x(), area.center().y());
    fit.scale(scale, scale);
    fit.translate(-bounds.center().x(), -bounds.center().y());
    painter.fillPath(fit.map(path), Qt::white);
}

void paintMetronome(QPainter& painter, const QRectF& area)
{
    QPainterPath body;
    body.moveTo(area.center().x() - 5, area.top());
    body.lineTo(area.center().x() + 5, area.top());
    body.lineTo(area.right() - 3, area.bottom());
    body.lineTo(area.left() + 3, area.bottom());
    body.closeSubpath();
    painter.setPen(QPen(Qt::white, 1.6));
    painter.setBrush(QColor(255, 255, 255, 50));
    painter.drawPath(body);
    painter.setPen(QPen(QColor(255, 230, 120), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(area.center().x(), area.bottom() - 4), QPointF(area.right() - 4, area.top() + 2));
}

void paintClock(QPainter& painter, const QRectF& area)
{
    const qreal radius = qMin(area.width(), area.height()) / 2;
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawEllipse(area.center(), radius, radius);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(area.center(), area.center() + QPointF(0, -radius * 0.7));
    painter.drawLine(area.center(), area.center() + QPointF(radius * 0.5, radius * 0.2));
}

// A landscape in a frame.
void paintPicture(QPainter& painter, const QRectF& area)
{
    painter.setPen(QPen(Qt::white, 1.6));
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawRoundedRect(area, 2, 2);
    QPainterPath hills;
    hills.moveTo(area.left() + 1, area.bottom() - 1);
    hills.lineTo(area.left() + area.width() * 0.35, area.top() + area.height() * 0.45);
    hills.lineTo(area.left() + area.width() * 0.55, area.top() + area.height() * 0.7);
    hills.lineTo(area.left() + area.width() * 0.75, area.top() + area.height() * 0.5);
    hills.lineTo(area.right() - 1, area.bottom() - 1);
    hills.closeSubpath();
    painter.fillPath(hills, QColor(255, 255, 255, 200));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 90));
    painter.drawEllipse(QPointF(area.right() - area.width() * 0.22, area.top() + area.height() * 0.25), 3, 3);
}

// A screen with a ruler's marks along its top.
void paintScreen(QPainter& painter, const QRectF& area)
{
    painter.setPen(QPen(Qt::white, 1.6));
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawRoundedRect(area.adjusted(0, 0, 0, -6), 2, 2);
    painter.drawLine(QPointF(area.center().x(), area.bottom() - 6), QPointF(area.center().x(), area.bottom()));
    painter.drawLine(QPointF(area.center().x() - 7, area.bottom()), QPointF(area.center().x() + 7, area.bottom()));
    // Marks 0 and 8 would fall on the frame's sides and are left out. Odd marks are 3 pixels long
    // and even ones 6.
    for (int mark = 1; mark < 8; ++mark) {
        const qreal x = area.left() + area.width() * mark / 8;
        painter.drawLine(QPointF(x, area.top() + 2), QPointF(x, area.top() + (mark % 2 ? 5 : 8)));
    }
}

void paintTag(QPainter& painter, const QRectF& area)
{
    QFont font;
    font.setPixelSize(int(area.height() * 0.7));
    font.setBold(true);
    painter.fillPath(ArtKit::centredText(QStringLiteral("</>"), font, area.center()), Qt::white);
}

// Paints from back to front: tile, border, symbol, label. The painter belongs to the drawing, so
// finish() comes last.
QImage paintRow(const QZWidgets::PromoCatalogue::Row& row)
{
    ArtKit::Drawing drawing(QSize(Side, Side));
    QPainter& painter = drawing.painter();

    const QRectF tileRect(2, 2, Side - 4, Side - 4);
    QPainterPath tile;
    tile.addRoundedRect(tileRect, 12, 12);
    const QColor colour = tileColour(row.product);
    QLinearGradient body(tileRect.topLeft(), tileRect.bottomRight());
    body.setColorAt(0, colour.lighter(135));
    body.setColorAt(1, colour.darker(160));
    painter.fillPath(tile, body);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
    painter.drawPath(tile);

    // A row without an instrument has no label, so its symbol grows from 30 to 36 pixels and moves
    // down into the free space. The labelled symbol ends at y 39, just above the text box that
    // starts at 42.
    const bool labelled = !row.instrument.isEmpty();
    const QRectF symbol = labelled ? QRectF(17, 9, 30, 30) : QRectF(14, 13, 36, 36);
    switch (row.product) {
    case Product::ImageTool: paintPicture(painter, symbol.adjusted(0, 4, 0, -4)); break;
    // These two kinds share a symbol and differ by the tile's colour alone.
    case Product::WebTool:
    case Product::DeveloperTool: paintTag(painter, symbol); break;
    case Product::ScreenTool: paintScreen(painter, symbol.adjusted(0, 3, 0, -3)); break;
    case Product::ChordFinder: paintChordGrid(painter, symbol.adjusted(4, 2, -4, -2)); break;
    case Product::ChordBook: paintBook(painter, symbol.adjusted(0, 4, 0, -4)); break;
    case Product::Tuner: paintGauge(painter, symbol.adjusted(0, 6, 0, -6)); break;
    case Product::NoteFinder: paintGlyph(painter, labelled ? Quaver : GClef, symbol); break;
    case Product::Metronome: paintMetronome(painter, symbol); break;
    case Product::Clock: paintClock(painter, symbol); break;
    }

    if (labelled) {
        QFont font;
        font.setPixelSize(9);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The font size is fixed at 9 pixels and nothing shrinks the text, so the name in capitals
        // has to fit a box 56 pixels wide.
        painter.drawText(QRectF(4, 42, Side - 8, 14), Qt::AlignCenter, row.instrument.toUpper());
    }
    return drawing.finish();
}

} // namespace

BC_ART_FAMILY(CatalogueArt)
{
    for (const QZWidgets::PromoCatalogue::Row& row : QZWidgets::PromoCatalogue::rows()) {
        const QString name = row.picture + QStringLiteral("64x64.png");
        // The row is captured by value, so the function holds its own copy and does not depend on
        // the loop's reference when the registry calls it.
        registry.add(name, [row] { return paintRow(row); });
    }
}

} // namespace CatalogueArt
