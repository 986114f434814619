// Pictures of the image note editor and the image viewer: the tool cursors
// (drawn in pure blue, which the work area turns into the drawing colour;
// their hotspot is the centre), the faces of the tool and bar buttons, the
// text box buttons, the thickness menu's lines, the preview's glass, the
// viewer's navigation and zoom buttons, and the settings dialog's save and
// load buttons in the same style.

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <functional>

namespace ImageNoteArt {

using Artgen::ArtKit;

namespace {

constexpr qreal Scale = 2.0;
const QColor CursorBlue(0, 0, 255);

// ---- Glyphs --------------------------------------------------------------------
// Each glyph is a filled outline in a 32 x 32 box centred on (16, 16).

QPainterPath line(const QPointF& from, const QPointF& to, qreal width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPainterPath path(from);
    path.lineTo(to);
    return ArtKit::stroked(path, width, cap);
}

QPainterPath pencil(const QPointF& tip, qreal length, qreal width)
{
    // Lying at 45 degrees, tip at the lower left.
    QPainterPath body;
    body.moveTo(0, 0);
    body.lineTo(width * 0.9, -width / 2);
    body.lineTo(length, -width / 2);
    body.lineTo(length, width / 2);
    body.lineTo(width * 0.9, width / 2);
    body.closeSubpath();
    QPainterPath band;
    band.addRect(QRectF(length - width * 0.9, -width / 2 - 0.6, width * 0.5, width + 1.2));
    QTransform transform;
    transform.translate(tip.x(), tip.y());
    transform.rotate(-45);
    return transform.map(body.united(band));
}

QPainterPath eraser(const QPointF& centre)
{
    QPainterPath block;
    block.addRoundedRect(QRectF(-9, -5, 18, 10), 2, 2);
    QPainterPath cut;
    cut.addRect(QRectF(-2.2, -6, 1.2, 12));
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(-40);
    return transform.map(block.subtracted(cut));
}

QPainterPath marker(const QPointF& tip)
{
    QPainterPath body;
    body.moveTo(0, -2);
    body.lineTo(4, -4.5);
    body.lineTo(16, -4.5);
    body.lineTo(16, 4.5);
    body.lineTo(4, 4.5);
    body.lineTo(0, 2);
    body.closeSubpath();
    QTransform transform;
    transform.translate(tip.x(), tip.y());
    transform.rotate(-45);
    return transform.map(body);
}

QPainterPath arrowPath(const QPointF& from, const QPointF& to, qreal width, qreal head)
{
    const QLineF shaft(from, to);
    const QLineF unit = shaft.unitVector();
    const QPointF along(unit.dx(), unit.dy());
    const QPointF across(-along.y(), along.x());
    QPainterPath tip;
    tip.moveTo(to);
    tip.lineTo(to - along * head + across * head * 0.55);
    tip.lineTo(to - along * head - across * head * 0.55);
    tip.closeSubpath();
    return line(from, to - along * head * 0.6, width, Qt::FlatCap).united(tip);
}

QPainterPath curvedArrow(bool clockwise)
{
    // A half circle over the top with the head at its start: the head points
    // left (undo) when the arc runs clockwise, right (redo) otherwise.
    QPainterPath arc;
    const QRectF box(8, 9, 16, 15);
    arc.arcMoveTo(box, clockwise ? 160 : 20);
    arc.arcTo(box, clockwise ? 160 : 20, clockwise ? -200 : 200);
    QPainterPath shape = ArtKit::stroked(arc, 2.6, Qt::FlatCap);
    const QPointF end = arc.pointAtPercent(0);
    const qreal side = clockwise ? 1 : -1;
    QPainterPath head;
    head.moveTo(end + QPointF(-5.5 * side, 0.5));
    head.lineTo(end + QPointF(2.0 * side, -5.0));
    head.lineTo(end + QPointF(2.5 * side, 4.5));
    head.closeSubpath();
    return shape.united(head);
}

QPainterPath letters(const QString& text, qreal pixelSize, const QPointF& centre)
{
    return ArtKit::centredText(text, ArtKit::boldFont(pixelSize), centre);
}

// A rectangle or an oval: an outline `width` wide, or filled for 0.
QPainterPath frame(const QRectF& rect, qreal width, bool oval)
{
    auto shape = [oval](const QRectF& box) {
        QPainterPath path;
        if (oval)
            path.addEllipse(box);
        else
            path.addRect(box);
        return path;
    };
    const QPainterPath outer = shape(rect);
    return width > 0 ? outer.subtracted(shape(rect.adjusted(width, width, -width, -width))) : outer;
}

// The open tray the save and open glyphs share.
QPainterPath trayPath()
{
    QPainterPath tray;
    tray.moveTo(6, 18);
    tray.lineTo(6, 26);
    tray.lineTo(26, 26);
    tray.lineTo(26, 18);
    return ArtKit::stroked(tray, 2.6, Qt::SquareCap);
}

enum class Glyph {
    Pen,
    Eraser,
    Highlighter,
    Rectangle,
    FilledRectangle,
    Oval,
    FilledOval,
    Blur,
    Line,
    Arrow,
    Text,
    Undo,
    Redo,
    Save,
    Open,
    Quit,
    Thickness,
    Accept,
    Reject,
    Increase,
    Decrease,
    Next,
    Previous,
    ZoomIn,
    ZoomOut,
    Fit,
    ActualSize,
    Close,
};

QPainterPath glyphShape(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Pen: return pencil(QPointF(8, 24), 21, 6);
    case Glyph::Eraser: return eraser(QPointF(16, 16));
    case Glyph::Highlighter: {
        QPainterPath path = marker(QPointF(10, 20));
        path.addRect(QRectF(5, 23, 22, 4));
        return path;
    }
    case Glyph::Rectangle: return frame(QRectF(6, 9, 20, 14), 2.5, false);
    case Glyph::FilledRectangle: return frame(QRectF(6, 9, 20, 14), 0, false);
    case Glyph::Oval: return frame(QRectF(5, 9, 22, 14), 2.5, true);
    case Glyph::FilledOval: return frame(QRectF(5, 9, 22, 14), 0, true);
    case Glyph::Blur: {
        // A frame with soft dots of falling size: a blurred patch.
        QPainterPath path = frame(QRectF(6, 8, 20, 16), 1.5, false);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column) {
                const qreal radius = 1.6 - 0.25 * ((row + column) % 3);
                path.addEllipse(QPointF(10 + column * 4, 12 + row * 4), radius, radius);
            }
        return path;
    }
    case Glyph::Line: return line(QPointF(7, 25), QPointF(25, 7), 2.6);
    case Glyph::Arrow: return arrowPath(QPointF(7, 25), QPointF(25, 7), 2.4, 8);
    case Glyph::Text: return letters(QStringLiteral("T"), 22, QPointF(16, 16));
    case Glyph::Undo: return curvedArrow(true);
    case Glyph::Redo: return curvedArrow(false);
    case Glyph::Save: {
        // An arrow down into a tray.
        QPainterPath path = arrowPath(QPointF(16, 5), QPointF(16, 20), 3, 8);
        return path.united(trayPath());
    }
    case Glyph::Open: {
        // The save glyph turned round: an arrow up out of the tray.
        QPainterPath path = arrowPath(QPointF(16, 22), QPointF(16, 5), 3, 8);
        return path.united(trayPath());
    }
    case Glyph::Quit: {
        QPainterPath ring;
        const QRectF box(7, 8, 18, 18);
        ring.arcMoveTo(box, 60);
        ring.arcTo(box, 60, 300);
        return ArtKit::stroked(ring, 2.6).united(line(QPointF(16, 5), QPointF(16, 16), 2.6));
    }
    case Glyph::Thickness: {
        QPainterPath path = line(QPointF(7, 9), QPointF(25, 9), 1.2, Qt::FlatCap);
        path = path.united(line(QPointF(7, 15), QPointF(25, 15), 2.6, Qt::FlatCap));
        return path.united(line(QPointF(7, 22.5), QPointF(25, 22.5), 5, Qt::FlatCap));
    }
    case Glyph::Accept: {
        QPainterPath tick(QPointF(8, 17));
        tick.lineTo(14, 23);
        tick.lineTo(25, 9);
        return ArtKit::stroked(tick, 3.4);
    }
    case Glyph::Reject:
        return line(QPointF(9, 9), QPointF(23, 23), 3.4).united(line(QPointF(23, 9), QPointF(9, 23), 3.4));
    case Glyph::Increase:
        return letters(QStringLiteral("A"), 20, QPointF(12, 17))
            .united(line(QPointF(22, 9), QPointF(28, 9), 2.2, Qt::FlatCap))
            .united(line(QPointF(25, 6), QPointF(25, 12), 2.2, Qt::FlatCap));
    case Glyph::Decrease:
        return letters(QStringLiteral("A"), 14, QPointF(12, 19))
            .united(line(QPointF(21, 9), QPointF(27, 9), 2.2, Qt::FlatCap));
    case Glyph::Next: return arrowPath(QPointF(7, 16), QPointF(26, 16), 3.4, 11);
    case Glyph::Previous: return arrowPath(QPointF(25, 16), QPointF(6, 16), 3.4, 11);
    case Glyph::ZoomIn:
    case Glyph::ZoomOut: {
        QPainterPath ring;
        ring.addEllipse(QRectF(5, 5, 17, 17));
        QPainterPath path = ArtKit::stroked(ring, 2.6).united(line(QPointF(20, 20), QPointF(27, 27), 4));
        path = path.united(line(QPointF(9.5, 13.5), QPointF(17.5, 13.5), 2.2, Qt::FlatCap));
        if (glyph == Glyph::ZoomIn)
            path = path.united(line(QPointF(13.5, 9.5), QPointF(13.5, 17.5), 2.2, Qt::FlatCap));
        return path;
    }
    case Glyph::Fit: {
        // Four corners pointing outwards.
        QPainterPath path;
        for (int corner = 0; corner < 4; ++corner) {
            const qreal sx = corner % 2 ? 1 : -1;
            const qreal sy = corner / 2 ? 1 : -1;
            QPainterPath angle(QPointF(16 + sx * 11, 16 + sy * 4));
            angle.lineTo(16 + sx * 11, 16 + sy * 11);
            angle.lineTo(16 + sx * 4, 16 + sy * 11);
            path = path.united(ArtKit::stroked(angle, 2.6, Qt::SquareCap));
        }
        QPainterPath centre;
        centre.addRect(QRectF(11, 11, 10, 10));
        return path.united(centre);
    }
    case Glyph::ActualSize: return letters(QStringLiteral("1:1"), 13, QPointF(16, 16));
    case Glyph::Close:
        return line(QPointF(10, 10), QPointF(22, 22), 2.8).united(line(QPointF(22, 10), QPointF(10, 22), 2.8));
    }
    return QPainterPath();
}

// ---- Button faces ------------------------------------------------------------

enum class State { Normal, Hover, Checked };

// A 32 x 32 button (painted at twice the size): a dark plate, lit blue when
// checked, and the glyph in light ink over a soft shadow.
QImage paintButton(Glyph glyph, State state, const QSizeF& size = QSizeF(32, 32))
{
    ArtKit::Drawing drawing((size * Scale).toSize(), Scale);
    QPainter& painter = drawing.painter();
    QPainterPath plate;
    plate.addRoundedRect(QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1), 5, 5);
    const ArtKit::Face face = state == State::Checked ? ArtKit::Face::Selected
                              : state == State::Hover ? ArtKit::Face::Hover
                                                      : ArtKit::Face::Normal;
    ArtKit::paintButton(painter, plate, face, true);

    QPainterPath shape = glyphShape(glyph);
    shape.translate((size.width() - 32) / 2, (size.height() - 32) / 2);
    ArtKit::paintSoftShadow(painter, shape, QPointF(0, 1.0), 1.2, 150);
    QLinearGradient ink(0, size.height() / 2 - 10, 0, size.height() / 2 + 10);
    ink.setColorAt(0.0, QColor(255, 255, 255));
    ink.setColorAt(1.0, state == State::Normal ? QColor(186, 188, 194) : QColor(214, 232, 255));
    painter.fillPath(shape, ink);
    return drawing.finish();
}

// ---- Cursors -------------------------------------------------------------------

// A 32 x 32 cursor: a small cross at the centre (the hotspot) and the tool
// in the upper right, each with a thin light rim that keeps them visible on
// dark and light pictures. `colour` is pure blue for recoloured cursors.
QImage paintCursor(Glyph glyph, const QColor& colour)
{
    ArtKit::Drawing drawing(QSize(32, 32));
    QPainter& painter = drawing.painter();
    QPainterPath cross = line(QPointF(16, 10), QPointF(16, 13.5), 1.4, Qt::FlatCap);
    cross = cross.united(line(QPointF(16, 18.5), QPointF(16, 22), 1.4, Qt::FlatCap));
    cross = cross.united(line(QPointF(10, 16), QPointF(13.5, 16), 1.4, Qt::FlatCap));
    cross = cross.united(line(QPointF(18.5, 16), QPointF(22, 16), 1.4, Qt::FlatCap));

    QTransform small;
    small.translate(17, 1);
    small.scale(0.45, 0.45);
    const QPainterPath tool = small.map(glyphShape(glyph));
    const QPainterPath all = cross.united(tool);
    painter.strokePath(all, QPen(QColor(255, 255, 255, 230), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(all, colour);
    return drawing.finish();
}

// The eraser's cursor: a ring with the eraser block, in grey and white.
QImage paintEraserCursor()
{
    ArtKit::Drawing drawing(QSize(32, 32));
    QPainter& painter = drawing.painter();
    painter.setPen(QPen(QColor(40, 40, 40), 1.2));
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.drawEllipse(QPointF(16, 16), 6, 6);
    QTransform small;
    small.translate(17, 1);
    small.scale(0.45, 0.45);
    const QPainterPath tool = small.map(glyphShape(Glyph::Eraser));
    painter.strokePath(tool, QPen(QColor(40, 40, 40), 1.4));
    painter.fillPath(tool, QColor(240, 170, 180));
    return drawing.finish();
}

// The blur's cursor: a cross and a soft grey patch.
QImage paintBlurCursor()
{
    QImage image = paintCursor(Glyph::Blur, QColor(90, 90, 96));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient soft(QPointF(16, 16), 5);
    soft.setColorAt(0.0, QColor(160, 160, 170, 150));
    soft.setColorAt(1.0, QColor(160, 160, 170, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(soft);
    painter.drawEllipse(QPointF(16, 16), 5, 5);
    return image;
}

// ---- Menu pictures -------------------------------------------------------------

// A line of the thickness menu: `width` pixels thick (dashed for "dash"),
// light on a transparent 48 x 16 field.
QImage paintThicknessLine(int width, bool dashed)
{
    ArtKit::Drawing drawing(QSize(48, 16));
    QPainter& painter = drawing.painter();
    QPen pen(QColor(236, 236, 240), qMin(width, 14), dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap);
    if (dashed)
        pen.setWidthF(2.5);
    painter.setPen(pen);
    painter.drawLine(QPointF(4, 8), QPointF(44, 8));
    return drawing.finish();
}

// The preview's glass: a light sheen across the top left, a darker edge.
QImage paintGlass()
{
    const QSizeF size(60, 50);
    ArtKit::Drawing drawing((size * Scale).toSize(), Scale);
    QPainter& painter = drawing.painter();
    const QRectF all(QPointF(0, 0), size);
    QPainterPath sheen;
    sheen.moveTo(0, 0);
    sheen.lineTo(size.width(), 0);
    sheen.lineTo(size.width(), size.height() * 0.25);
    sheen.cubicTo(size.width() * 0.6, size.height() * 0.45, size.width() * 0.3, size.height() * 0.4, 0,
                  size.height() * 0.62);
    sheen.closeSubpath();
    QLinearGradient light(all.topLeft(), all.bottomRight());
    light.setColorAt(0.0, QColor(255, 255, 255, 90));
    light.setColorAt(1.0, QColor(255, 255, 255, 10));
    painter.fillPath(sheen, light);
    painter.setPen(QPen(QColor(20, 20, 24, 200), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(all.adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
    painter.drawRoundedRect(all.adjusted(2, 2, -2, -2), 2, 2);
    return drawing.finish();
}

// ---- Loading animation ---------------------------------------------------------

// Twelve spokes round a ring, the lit one stepping on each frame with a
// fading tail: a film strip of 12 frames of 96 x 96.
QImage paintLoadingStrip()
{
    constexpr int Frames = 12;
    constexpr int Side = 96;
    QImage strip = ArtKit::canvas(QSize(Side * Frames, Side));
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor lit(214, 232, 255);
    for (int frame = 0; frame < Frames; ++frame) {
        for (int spoke = 0; spoke < Frames; ++spoke) {
            const int age = (frame - spoke + Frames) % Frames;
            const qreal strength = 1.0 - age / qreal(Frames);
            painter.save();
            painter.translate(frame * Side + Side / 2.0, Side / 2.0);
            painter.rotate(spoke * 360.0 / Frames);
            QColor colour = lit;
            colour.setAlphaF(0.18 + 0.82 * strength * strength);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRoundedRect(QRectF(-4.5, -40, 9, 20), 4.5, 4.5);
            painter.restore();
        }
    }
    painter.end();
    return strip;
}

// ---- Tables --------------------------------------------------------------------

struct ButtonArt
{
    const char* name;
    Glyph glyph;
    bool checkable;
    QSizeF size = QSizeF(32, 32);
};

const ButtonArt Buttons[] = {
    {"note_pen", Glyph::Pen, true},
    {"note_eraser", Glyph::Eraser, true},
    {"note_highlighter", Glyph::Highlighter, true},
    {"note_rect", Glyph::Rectangle, true},
    {"note_filledrect", Glyph::FilledRectangle, true},
    {"note_oval", Glyph::Oval, true},
    {"note_filledoval", Glyph::FilledOval, true},
    {"note_blur", Glyph::Blur, true},
    {"note_line", Glyph::Line, true},
    {"note_arrow", Glyph::Arrow, true},
    {"note_text", Glyph::Text, true},
    {"note_undo", Glyph::Undo, false},
    {"note_redo", Glyph::Redo, false},
    {"note_save", Glyph::Save, false},
    {"note_quit", Glyph::Quit, false},
    {"note_thickness", Glyph::Thickness, false},
    {"note_accept", Glyph::Accept, false, QSizeF(24, 24)},
    {"note_reject", Glyph::Reject, false, QSizeF(24, 24)},
    {"note_increase", Glyph::Increase, false, QSizeF(24, 24)},
    {"note_decrease", Glyph::Decrease, false, QSizeF(24, 24)},
    {"view_next", Glyph::Next, false, QSizeF(44, 44)},
    {"view_previous", Glyph::Previous, false, QSizeF(44, 44)},
    {"view_zoomin", Glyph::ZoomIn, false, QSizeF(44, 44)},
    {"view_zoomout", Glyph::ZoomOut, false, QSizeF(44, 44)},
    {"view_fit", Glyph::Fit, true},
    {"view_actual", Glyph::ActualSize, false},
    {"view_close", Glyph::Close, false},
    {"settings_save", Glyph::Save, false},
    {"settings_load", Glyph::Open, false},
};

struct CursorArt
{
    const char* name;
    Glyph glyph;
};

const CursorArt Cursors[] = {
    {"Pen_cur.png", Glyph::Pen},        {"Highlighter_cur.png", Glyph::Highlighter},
    {"Rect_cur.png", Glyph::Rectangle}, {"FilledRect_cur.png", Glyph::FilledRectangle},
    {"Oval_cur.png", Glyph::Oval},      {"Line_cur.png", Glyph::Line},
    {"Arrow_cur.png", Glyph::Arrow},    {"Text_cur.png", Glyph::Text},
};

} // namespace

BC_ART_FAMILY(ImageNoteArt)
{
    for (const ButtonArt& button : Buttons) {
        const QString name = QString::fromLatin1(button.name);
        const Glyph glyph = button.glyph;
        const QSizeF size = button.size;
        registry.add(name + ".png", [glyph, size] { return paintButton(glyph, State::Normal, size); });
        registry.add(name + "_hover.png", [glyph, size] { return paintButton(glyph, State::Hover, size); });
        if (button.checkable)
            registry.add(name + "_checked.png", [glyph, size] { return paintButton(glyph, State::Checked, size); });
    }
    for (const CursorArt& cursor : Cursors) {
        const Glyph glyph = cursor.glyph;
        registry.add(QString::fromLatin1(cursor.name), [glyph] { return paintCursor(glyph, CursorBlue); });
    }
    registry.add("Eraser_cur.png", [] { return paintEraserCursor(); });
    registry.add("Blur_cur.png", [] { return paintBlurCursor(); });
    for (int width : {1, 2, 3, 4, 5, 10, 15})
        registry.add(QStringLiteral("%1px.png").arg(width), [width] { return paintThicknessLine(width, false); });
    registry.add("dash.png", [] { return paintThicknessLine(2, true); });
    registry.add("steklo.png", [] { return paintGlass(); });
    registry.add("loading_image.gif", [] { return paintLoadingStrip(); });
}

} // namespace ImageNoteArt
