// Pictures of the staff: the paper, the note head, the clefs, the sign
// buttons and the clef buttons of the settings.

#include "QZMusic/staff/NotesWidget.h"
#include "QZMusicCore/instruments/Instrument.h"

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace StaffArt {

using Artgen::ArtKit;

namespace {

const uint GClef = 0x1D11E;
const uint FClef = 0x1D122;
const uint FlatSign = 0x266D;
const uint NaturalSign = 0x266E;
const uint SharpSign = 0x266F;

// Staff paper: warm, fibrous, slightly darker at the edges; each
// instrument's sheet has its own fibres.
QImage paintPaper(quint32 seed)
{
    const QColor cream(246, 240, 224), shade(228, 218, 196);
    QImage image = ArtKit::texture(QSize(1200, 900), [&](int x, int y) {
        const float cloud = ArtKit::fractalNoise(x * 0.006f, y * 0.006f, 4, 17 + seed);
        const float fibre = ArtKit::fractalNoise(x * 0.08f, y * 0.012f, 2, 29 + seed);
        return ArtKit::mix(cream, shade, qBound(0.0f, cloud * 0.7f - 0.1f + (fibre - 0.5f) * 0.25f, 1.0f)).rgb();
    });
    ArtKit::addGrain(image, 0.012f, 31);
    ArtKit::addVignette(image, 0.12f);
    return image;
}

// A filled note head, tilted as engraved, with a faint sheen.
QImage paintNoteHead()
{
    const QSize size(220, 120);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    // Half axes of the head and its tilt; the tilted ellipse's height is
    // sqrt(a^2 sin^2 + b^2 cos^2) on each side, scaled to fill the picture.
    const double a = 74, b = 50, tilt = 20;
    const double rad = qDegreesToRadians(tilt);
    const double halfHeight = std::sqrt(a * a * std::sin(rad) * std::sin(rad) + b * b * std::cos(rad) * std::cos(rad));
    const double fit = (size.height() / 2.0 - 1) / halfHeight;
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.scale(fit, fit);
    painter.rotate(-tilt);
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), a, b);
    QRadialGradient ink(QPointF(-28, -20), 90);
    ink.setColorAt(0.0, QColor(70, 70, 74));
    ink.setColorAt(0.45, QColor(16, 16, 18));
    ink.setColorAt(1.0, QColor(0, 0, 0));
    painter.fillPath(head, ink);
    return drawing.finish();
}

// A clef in a square picture `spacings` staff spacings high, drawn on a
// staff whose bottom line lies `bottomLine` spacings below the top of the
// picture, beginning `left` spacings from its left edge.
QImage paintClef(uint glyph, double spacings, double bottomLine, double left)
{
    const int side = 512;
    const double u = side / spacings;
    // A hair smaller than the staff, so the tip stays inside the picture.
    const double spacing = u * 0.97;
    ArtKit::Drawing drawing(QSize(side, side));
    QPainterPath path = ArtKit::glyph(glyph, ArtKit::pixelSizeForSpacing(spacing));
    path.translate(left * u - path.boundingRect().left(), bottomLine * u);
    drawing.painter().fillPath(path, QColor(12, 12, 14));
    return drawing.finish();
}

QPainterPath roundedSquare(const QSizeF& size, double radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(1, 1), size - QSizeF(2, 2)), radius, radius);
    return path;
}

void paintCentredGlyph(QPainter& painter, const QPainterPath& glyph, const QRectF& box, const QColor& colour)
{
    const QRectF g = glyph.boundingRect();
    QTransform t;
    t.translate(box.center().x() - g.center().x(), box.center().y() - g.center().y());
    ArtKit::fillShadowed(painter, t.map(glyph), colour, QPointF(1.5, 2), QColor(0, 0, 0, 120));
}

// Flat, sharp and natural buttons; the framed picture is the chosen sign.
QImage paintSignButton(uint sign, bool framed)
{
    const QSize size(74, 74);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    const QPainterPath shape = roundedSquare(size, 12);
    ArtKit::paintButton(painter, shape, framed ? ArtKit::Face::PressedHover : ArtKit::Face::Normal, framed);
    QPainterPath glyph = ArtKit::glyph(sign, 100);
    const QRectF g = glyph.boundingRect();
    const double scale = (size.height() * 0.62) / g.height();
    glyph = QTransform::fromScale(scale, scale).map(glyph);
    paintCentredGlyph(painter, glyph, QRectF(QPointF(0, 0), QSizeF(size)),
                      framed ? QColor(255, 255, 255) : QColor(200, 200, 200));
    return drawing.finish();
}

// The clef choices of the settings: the bass clef (the guitar's: the
// treble clef) with an "8" below it (octave down) and the plain one, each in
// four states.
QImage paintClefButton(bool octaveDown, bool hover, bool pressed, uint clefGlyph = FClef)
{
    const QSize size(124, 84);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();
    ArtKit::Face face = ArtKit::Face::Normal;
    if (pressed)
        face = hover ? ArtKit::Face::SelectedHover : ArtKit::Face::Selected;
    else if (hover)
        face = ArtKit::Face::Hover;
    const QPainterPath shape = roundedSquare(size, 14);
    ArtKit::paintButton(painter, shape, face, false);

    const bool treble = clefGlyph == GClef;
    const double gap = treble ? 6.5 : 9;
    // The F clef's dots round the second line from the top; the G clef's
    // curl round the second line from the bottom. The treble clef reaches
    // above and below its staff: clef, staff and "8" are centred together.
    QPainterPath clef = ArtKit::glyph(clefGlyph, ArtKit::pixelSizeForSpacing(gap));
    clef.translate(24 - clef.boundingRect().left(), 4 * gap);
    QPainterPath eight;
    if (octaveDown) {
        eight.addText(0, 0, ArtKit::boldFont(treble ? 13 : 17), "8");
        const QRectF b = eight.boundingRect();
        const double below = treble ? clef.boundingRect().bottom() + 1 : 4 * gap + 6;
        eight.translate(clef.boundingRect().center().x() - (treble ? 0 : clef.boundingRect().width() * 0.15)
                            - b.center().x(),
                        below - b.top());
    }
    double staffTop = octaveDown ? 16 : 22;
    if (treble) {
        const QRectF all = clef.boundingRect().united(octaveDown ? eight.boundingRect() : QRectF());
        staffTop = (size.height() - all.height()) / 2 - all.top();
    }
    clef.translate(0, staffTop);
    eight.translate(0, staffTop);

    // A small staff with the clef on it.
    const QColor ink
        = pressed ? QColor(255, 255, 255) : QColor(hover ? 230 : 205, hover ? 230 : 205, hover ? 232 : 207);
    painter.setPen(QPen(QColor(ink.red(), ink.green(), ink.blue(), 150), 1.2));
    for (int i = 0; i < 5; ++i)
        painter.drawLine(QPointF(14, staffTop + i * gap), QPointF(size.width() - 14, staffTop + i * gap));
    ArtKit::fillShadowed(painter, clef, ink, QPointF(1, 1.5), QColor(0, 0, 0, 110));
    if (octaveDown)
        painter.fillPath(eight, ink);
    return drawing.finish();
}

} // namespace

BC_ART_FAMILY(StaffArt)
{
    for (const QZMusic::Instrument* instrument : QZMusic::Instrument::all()) {
        if (instrument->paperPicture.isEmpty())
            continue;
        // Counted in the finders' own order, so each paper stays as painted.
        const quint32 seed = quint32(QZMusic::Instrument::all().indexOf(instrument)) * 7;
        registry.add(
            instrument->paperPicture.mid(2), [seed] { return paintPaper(seed); }, Artgen::Destination::Compiled, 90);
    }
    registry.add(QZMusic::NotesWidget::notePicture().mid(2), [] { return paintNoteHead(); });

    // The treble clef's box runs from line 8 to line 16 (its staff is lines
    // 10 to 14, the curl on line 13); the bass clef's box is its own staff,
    // lines 16 to 20, with the dots round line 17.
    registry.add(QZMusic::NotesWidget::trebleClefPicture().mid(2), [] { return paintClef(GClef, 8, 6, 0.5); });
    registry.add(QZMusic::NotesWidget::bassClefPicture().mid(2), [] { return paintClef(FClef, 4, 4, 0.25); });

    const struct
    {
        const char* name;
        uint sign;
    } signs[] = {{"flatsign", FlatSign}, {"sharpsign", SharpSign}, {"naturalsign", NaturalSign}};
    for (const auto& sign : signs) {
        const uint glyph = sign.sign;
        registry.add(QString(sign.name) + ".png", [glyph] { return paintSignButton(glyph, false); });
        registry.add(QString(sign.name) + "_framed.png", [glyph] { return paintSignButton(glyph, true); });
    }

    // "_1" is the octave-down clef, "_2" the plain one.
    for (int index : {1, 2}) {
        const bool octaveDown = index == 1;
        const QString n = QString::number(index);
        registry.add("Button_ViolinCLef8_" + n + ".png",
                     [octaveDown] { return paintClefButton(octaveDown, false, false); });
        registry.add("Button_ViolinCLef8_hvr_" + n + ".png",
                     [octaveDown] { return paintClefButton(octaveDown, true, false); });
        registry.add("Button_ViolinCLef8_prs_" + n + ".png",
                     [octaveDown] { return paintClefButton(octaveDown, false, true); });
        registry.add("Button_ViolinCLef8_prs_hvr_" + n + ".png",
                     [octaveDown] { return paintClefButton(octaveDown, true, true); });
        // The guitar's: the treble clef.
        registry.add("Button_GuitarClef_" + n + ".png",
                     [octaveDown] { return paintClefButton(octaveDown, false, false, GClef); });
        registry.add("Button_GuitarClef_hvr_" + n + ".png",
                     [octaveDown] { return paintClefButton(octaveDown, true, false, GClef); });
        registry.add("Button_GuitarClef_prs_" + n + ".png",
                     [octaveDown] { return paintClefButton(octaveDown, false, true, GClef); });
        registry.add("Button_GuitarClef_prs_hvr_" + n + ".png",
                     [octaveDown] { return paintClefButton(octaveDown, true, true, GClef); });
    }
}

} // namespace StaffArt
