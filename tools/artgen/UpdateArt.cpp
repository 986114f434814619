// Round badges: the update dialog's download arrow when a newer build is
// published and check mark when the program is up to date, and the message
// box's signs of its kinds (information, warning, error, question).

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>

namespace UpdateArt {

using Artgen::ArtKit;

namespace {

constexpr int kSide = 96;

QImage paintBadge(const QColor& colour, const QPainterPath& sign)
{
    ArtKit::Drawing drawing(QSize(kSide, kSide));
    QPainter& painter = drawing.painter();
    const QPointF centre(kSide / 2.0 - 3, kSide / 2.0 - 4);
    ArtKit::paintGlossyMark(painter, centre, kSide * 0.38, colour);

    const QPainterPath placed = sign.translated(centre);
    ArtKit::paintSoftShadow(painter, placed, QPointF(1.5, 2.0), 2.5, 90);
    painter.fillPath(placed, QColor(250, 250, 250));
    return drawing.finish();
}

// Both signs are drawn around the origin, about 40 pixels across.
QPainterPath downloadArrow()
{
    QPainterPath arrow;
    arrow.moveTo(-6, -20);
    arrow.lineTo(6, -20);
    arrow.lineTo(6, 0);
    arrow.lineTo(16, 0);
    arrow.lineTo(0, 17);
    arrow.lineTo(-16, 0);
    arrow.lineTo(-6, 0);
    arrow.closeSubpath();
    QPainterPath tray;
    tray.addRoundedRect(QRectF(-18, 19, 36, 5), 2, 2);
    return arrow.united(tray);
}

QPainterPath checkMark()
{
    QPainterPath stroke;
    stroke.moveTo(-17, 1);
    stroke.lineTo(-5, 13);
    stroke.lineTo(18, -14);
    return ArtKit::stroked(stroke, 9).simplified();
}

// A sign of the message box: one bold character (or a cross), centred.
QPainterPath characterSign(const QString& character)
{
    QPainterPath sign;
    sign.addText(0, 0, ArtKit::boldFont(46), character);
    const QRectF box = sign.boundingRect();
    return sign.translated(-box.center());
}

QPainterPath cross()
{
    QPainterPath stroke;
    stroke.moveTo(-13, -13);
    stroke.lineTo(13, 13);
    stroke.moveTo(13, -13);
    stroke.lineTo(-13, 13);
    return ArtKit::stroked(stroke, 9).simplified();
}

} // namespace

BC_ART_FAMILY(UpdateArt)
{
    registry.add("update_available.png", [] { return paintBadge(QColor(32, 120, 210), downloadArrow()); });
    registry.add("update_not_available.png", [] { return paintBadge(QColor(46, 150, 70), checkMark()); });
    registry.add("message_information.png", [] { return paintBadge(QColor(32, 120, 210), characterSign("i")); });
    registry.add("message_warning.png", [] { return paintBadge(QColor(222, 150, 20), characterSign("!")); });
    registry.add("message_critical.png", [] { return paintBadge(QColor(200, 40, 40), cross()); });
    registry.add("message_question.png", [] { return paintBadge(QColor(32, 120, 210), characterSign("?")); });
}

} // namespace UpdateArt
