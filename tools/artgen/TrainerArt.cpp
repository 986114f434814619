// Pictures of the Training panel: the twelve answer keys, drawn as the
// white and black keys of a piano, and the round Start/Stop button.

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace TrainerArt {

using Artgen::ArtKit;

namespace {

enum class KeyState { Normal, Hover, Disabled };

// The colours of a key in each state, by KeyState.
struct WhiteKeyLook
{
    QColor top, middle, lipTop, lipBottom, edge;
};
const WhiteKeyLook whiteKeyLooks[] = {
    {{236, 233, 224}, {250, 249, 244}, {226, 222, 210}, {196, 191, 178}, {120, 116, 108}},
    {{214, 226, 246}, {236, 243, 255}, {200, 214, 238}, {160, 178, 212}, {70, 110, 190}},
    {{178, 177, 172}, {196, 195, 190}, {170, 169, 164}, {146, 145, 140}, {112, 112, 110}},
};

struct BlackKeyLook
{
    QColor deep, raised, front, rim, sheen;
};
const BlackKeyLook blackKeyLooks[] = {
    {{8, 8, 10}, {46, 46, 50}, {74, 74, 80}, {0, 0, 0}, {255, 255, 255, 70}},
    {{10, 16, 34}, {40, 62, 112}, {66, 96, 158}, {90, 140, 230}, {200, 220, 255, 90}},
    {{62, 62, 64}, {86, 86, 88}, {104, 104, 106}, {50, 50, 52}, {255, 255, 255, 25}},
};

// A piano key seen from above: nearly square top corners, rounded front
// corners, and the front lip of the key as a narrow band at the bottom.
QPainterPath keyShape(const QRectF& r, double topRadius, double frontRadius)
{
    QPainterPath path;
    path.moveTo(r.left() + topRadius, r.top());
    path.lineTo(r.right() - topRadius, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + topRadius));
    path.lineTo(r.right(), r.bottom() - frontRadius);
    path.quadTo(r.bottomRight(), QPointF(r.right() - frontRadius, r.bottom()));
    path.lineTo(r.left() + frontRadius, r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - frontRadius));
    path.lineTo(r.left(), r.top() + topRadius);
    path.quadTo(r.topLeft(), QPointF(r.left() + topRadius, r.top()));
    path.closeSubpath();
    return path;
}

// A white key: ivory, lit from above, with its front lip.
QImage paintWhiteKey(KeyState state)
{
    const QSize size(88, 88);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();

    const QRectF body(3, 1, size.width() - 6, size.height() - 6);
    const QPainterPath shape = keyShape(body, 3, 11);
    ArtKit::paintSoftShadow(painter, shape, QPointF(0, 2.5), 3, 120);

    const WhiteKeyLook& look = whiteKeyLooks[int(state)];
    QLinearGradient face(body.topLeft(), body.bottomLeft());
    face.setColorAt(0.0, look.top);
    face.setColorAt(0.55, look.middle);
    face.setColorAt(0.83, look.middle);
    face.setColorAt(0.84, look.lipTop);
    face.setColorAt(1.0, look.lipBottom);
    painter.fillPath(shape, face);

    // Shade along both sides, as the key's edges round off.
    painter.save();
    painter.setClipPath(shape);
    QLinearGradient sides(body.topLeft(), body.topRight());
    sides.setColorAt(0.0, QColor(0, 0, 0, state == KeyState::Disabled ? 30 : 45));
    sides.setColorAt(0.12, QColor(0, 0, 0, 0));
    sides.setColorAt(0.88, QColor(0, 0, 0, 0));
    sides.setColorAt(1.0, QColor(0, 0, 0, state == KeyState::Disabled ? 30 : 45));
    painter.fillRect(body, sides);
    // The shadow the black keys cast on the back of the white key.
    QLinearGradient back(body.topLeft(), QPointF(body.left(), body.top() + 14));
    back.setColorAt(0.0, QColor(0, 0, 0, 70));
    back.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.fillRect(QRectF(body.left(), body.top(), body.width(), 14), back);
    painter.restore();

    painter.strokePath(shape, QPen(look.edge, state == KeyState::Hover ? 2.2 : 1.4));
    return drawing.finish();
}

// A black key: lacquered, with a bevelled top and a lit front slope.
QImage paintBlackKey(KeyState state)
{
    const QSize size(88, 88);
    ArtKit::Drawing drawing(size);
    QPainter& painter = drawing.painter();

    const QRectF body(5, 1, size.width() - 10, size.height() - 7);
    const QPainterPath shape = keyShape(body, 3, 8);
    ArtKit::paintSoftShadow(painter, shape, QPointF(1.5, 3), 4, 170);

    const BlackKeyLook& look = blackKeyLooks[int(state)];
    painter.fillPath(shape, look.deep);
    // The top of the key, inset so the bevel shows round it.
    const QRectF topFace = body.adjusted(5, 2, -5, -15);
    QLinearGradient topGradient(topFace.topLeft(), topFace.bottomLeft());
    topGradient.setColorAt(0.0, look.raised);
    topGradient.setColorAt(1.0, look.deep);
    painter.fillPath(keyShape(topFace, 2, 4), topGradient);
    // The front slope, catching the light.
    const QRectF slope(body.left() + 3, topFace.bottom(), body.width() - 6, body.bottom() - topFace.bottom() - 2);
    QLinearGradient slopeGradient(slope.topLeft(), slope.bottomLeft());
    slopeGradient.setColorAt(0.0, look.front);
    slopeGradient.setColorAt(1.0, look.deep);
    painter.fillPath(keyShape(slope, 1, 5), slopeGradient);
    // A streak of reflected light down the left of the top face.
    QLinearGradient streak(topFace.topLeft(), topFace.topRight());
    streak.setColorAt(0.0, QColor(0, 0, 0, 0));
    streak.setColorAt(0.18, look.sheen);
    streak.setColorAt(0.32, QColor(0, 0, 0, 0));
    painter.fillRect(topFace.adjusted(2, 2, 0, -4), streak);

    painter.strokePath(shape, QPen(look.rim, state == KeyState::Hover ? 2.2 : 1.2));
    return drawing.finish();
}

// The round Start button; checked (a run under way) it glows red.
QImage paintRoundButton(bool running)
{
    ArtKit::Drawing drawing(QSize(128, 128));
    QPainter& painter = drawing.painter();
    const QPointF c(64, 62);

    const QPainterPath outer = ArtKit::circle(c, 58);
    ArtKit::paintSoftShadow(painter, outer, QPointF(0, 3), 4, 150);

    // Brushed metal bezel.
    QLinearGradient bezel(QPointF(0, c.y() - 58), QPointF(0, c.y() + 58));
    bezel.setColorAt(0.0, QColor(224, 224, 226));
    bezel.setColorAt(0.45, QColor(120, 120, 124));
    bezel.setColorAt(1.0, QColor(40, 40, 44));
    painter.fillPath(outer, bezel);
    painter.fillPath(ArtKit::circle(c, 50), QColor(14, 14, 16));

    // The lit disc: green when ready, red while a run is under way.
    const QColor glow = running ? QColor(236, 52, 40) : QColor(64, 196, 92);
    const QColor deep = running ? QColor(70, 6, 4) : QColor(8, 52, 20);
    QRadialGradient disc(c + QPointF(0, 10), 52, c + QPointF(0, 18));
    disc.setColorAt(0.0, glow);
    disc.setColorAt(0.55, ArtKit::mix(glow, deep, 0.55f));
    disc.setColorAt(1.0, deep);
    painter.fillPath(ArtKit::circle(c, 46), disc);

    // Glass dome highlight over the upper half.
    QPainterPath dome;
    dome.addEllipse(QRectF(c.x() - 34, c.y() - 44, 68, 42));
    QLinearGradient domeGradient(QPointF(0, c.y() - 44), QPointF(0, c.y() - 2));
    domeGradient.setColorAt(0.0, QColor(255, 255, 255, running ? 150 : 130));
    domeGradient.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillPath(dome, domeGradient);

    // A lit ring round the disc.
    painter.setBrush(Qt::NoBrush);
    QColor ring = glow.lighter(running ? 140 : 125);
    ring.setAlpha(running ? 230 : 150);
    painter.setPen(QPen(ring, running ? 3.0 : 2.0));
    painter.drawEllipse(c, 47, 47);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1.2));
    painter.drawEllipse(c, 57, 57);
    return drawing.finish();
}

} // namespace

BC_ART_FAMILY(TrainerArt)
{
    registry.add("Key.png", [] { return paintWhiteKey(KeyState::Normal); });
    registry.add("Key_hover.png", [] { return paintWhiteKey(KeyState::Hover); });
    registry.add("Key_disabled.png", [] { return paintWhiteKey(KeyState::Disabled); });
    registry.add("Keyd.png", [] { return paintBlackKey(KeyState::Normal); });
    registry.add("Keyd_hover.png", [] { return paintBlackKey(KeyState::Hover); });
    registry.add("Keyd_disabled.png", [] { return paintBlackKey(KeyState::Disabled); });
    registry.add("RoundButton.png", [] { return paintRoundButton(false); });
    registry.add("RoundButton_checked.png", [] { return paintRoundButton(true); });
}

} // namespace TrainerArt
