// Pictures of the widget library's small pieces: the tutorial prompt's
// picture, the community menu's marks, the search field's magnifier and
// clear button, the loading animation, the virtual resolution logo and the
// drop area with its open button. Marks are drawn in one neutral style,
// none in a network's own.

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace SmallWidgetsArt {

using Artgen::ArtKit;

namespace {

const QColor Steel(86, 120, 168);
const QColor Light(236, 240, 246);

// An open line through the points, and the same line closed into a shape.
QPainterPath polyline(const QVector<QPointF>& points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    return path;
}

QPainterPath outline(const QVector<QPointF>& points)
{
    QPainterPath path = polyline(points);
    path.closeSubpath();
    return path;
}

// ---- The tutorial prompt ------------------------------------------------------

// A dark stage with a faded page of music behind the prompt's words, lit
// from the lower left, and a play badge at the right edge.
QImage paintTutorial()
{
    const QSize size(360, 177);
    QImage image = ArtKit::texture(size, [](int x, int y) {
        const float t = float(x) / 360.0f * 0.6f + float(y) / 177.0f * 0.4f;
        const float n = ArtKit::fractalNoise(x * 0.02f, y * 0.02f, 3, 71) * 0.25f;
        return ArtKit::mix(QColor(28, 40, 66), QColor(8, 10, 18), qBound(0.0f, t + n - 0.1f, 1.0f)).rgb();
    });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Two staves of music, faint, slightly turned.
    painter.save();
    painter.translate(20, 22);
    painter.rotate(-4);
    const QColor ink(200, 214, 236, 46);
    for (int staff = 0; staff < 2; ++staff) {
        const qreal top = staff * 74;
        painter.setPen(QPen(ink, 1.2));
        for (int line = 0; line < 5; ++line)
            painter.drawLine(QPointF(0, top + line * 9), QPointF(340, top + line * 9));
        painter.fillPath(ArtKit::glyph(0x1D11E, ArtKit::pixelSizeForSpacing(9)).translated(6, top + 36), ink);
        for (int n = 0; n < 11; ++n) {
            const qreal x = 48 + n * 27;
            const qreal y = top + 36 - ((n * 5 + staff * 3) % 9) * 4.5;
            painter.save();
            painter.translate(x, y);
            painter.rotate(-20);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawEllipse(QPointF(0, 0), 5.2, 3.6);
            painter.restore();
            painter.setPen(QPen(ink, 1.2));
            painter.drawLine(QPointF(x + 4.6, y - 1), QPointF(x + 4.6, y - 28));
        }
    }
    painter.restore();

    // A warm light from the lower left.
    QRadialGradient glow(QPointF(40, 190), 260);
    glow.setColorAt(0, QColor(255, 170, 90, 70));
    glow.setColorAt(1, QColor(255, 170, 90, 0));
    painter.fillRect(QRect(QPoint(0, 0), size), glow);

    // Play badge.
    const QPointF centre(322, 142);
    ArtKit::paintSoftShadow(painter, ArtKit::circle(centre, 22), QPointF(0, 2), 5, 90);
    ArtKit::paintGlossyMark(painter, centre, 22, QColor(196, 52, 44));
    const QPainterPath play = outline({centre + QPointF(-7, -11), centre + QPointF(12, 0), centre + QPointF(-7, 11)});
    painter.fillPath(play, Light);
    painter.end();
    ArtKit::addVignette(image, 0.45f);
    ArtKit::addGrain(image, 0.02f, 5);
    return image;
}

// ---- Community marks ------------------------------------------------------

enum class Mark { Letter, Play, At };

// A 32 x 32 badge drawn at twice its size: a lit steel disc and a light mark.
QImage paintBadge(Mark mark, const QString& letter)
{
    ArtKit::Drawing drawing(QSize(64, 64), 2.0);
    QPainter& painter = drawing.painter();
    const QPointF centre(16, 16);
    ArtKit::paintSoftShadow(painter, ArtKit::circle(centre, 13.5), QPointF(0, 1), 2, 110);
    ArtKit::paintGlossyMark(painter, centre, 13.5, Steel);
    if (mark == Mark::Play) {
        const QPainterPath play = outline({QPointF(12.5, 10), QPointF(22, 16), QPointF(12.5, 22)});
        painter.fillPath(play, Light);
    } else {
        const QString text = mark == Mark::At ? QStringLiteral("@") : letter;
        painter.fillPath(ArtKit::centredText(text, ArtKit::boldFont(mark == Mark::At ? 17 : 16), centre), Light);
    }
    return drawing.finish();
}

// ---- Search magnifier ------------------------------------------------------

QImage paintMagnifier()
{
    ArtKit::Drawing drawing(QSize(64, 64), 2.0);
    QPainter& painter = drawing.painter();
    const QPointF lens(13.5, 13.5);
    QPainterPath handle;
    handle.moveTo(20, 20);
    handle.lineTo(27, 27);
    painter.setPen(QPen(QColor(0, 0, 0, 90), 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(handle.translated(0.6, 0.8));
    painter.setPen(QPen(QColor(210, 214, 222), 4.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(handle);
    QRadialGradient glass(lens - QPointF(2, 2), 9);
    glass.setColorAt(0, QColor(255, 255, 255, 90));
    glass.setColorAt(1, QColor(160, 190, 230, 30));
    painter.setBrush(glass);
    painter.setPen(QPen(QColor(236, 238, 244), 2.4));
    painter.drawEllipse(lens, 7.5, 7.5);
    return drawing.finish();
}

// The search field's clear button: a light disc with a cross cut out of
// it, so the field shows through; whiter under the pointer.
QImage paintClearButton(bool hover)
{
    ArtKit::Drawing drawing(QSize(32, 32), 2.0);
    QPainter& painter = drawing.painter();
    QPainterPath disc;
    disc.addEllipse(QPointF(8, 8), 7, 7);
    QPainterPath cross;
    for (const QLineF& bar : {QLineF(5, 5, 11, 11), QLineF(11, 5, 5, 11)}) {
        QPainterPath stroke(bar.p1());
        stroke.lineTo(bar.p2());
        cross = cross.united(ArtKit::stroked(stroke, 1.8, Qt::RoundCap));
    }
    painter.fillPath(disc.subtracted(cross), hover ? QColor(250, 250, 252) : QColor(200, 204, 212));
    return drawing.finish();
}

// ---- Loading animation -------------------------------------------------------

// Twelve rounded spokes; the lit one moves clockwise a step per frame and
// leaves a fading trail.
QImage paintLoading()
{
    const int spokes = 12;
    QVector<QImage> frames;
    for (int frame = 0; frame < spokes; ++frame) {
        ArtKit::Drawing drawing(QSize(48, 48));
        QPainter& painter = drawing.painter();
        painter.translate(24, 24);
        for (int s = 0; s < spokes; ++s) {
            const int age = (frame - s + spokes) % spokes;
            const float light = qMax(0.0f, 1.0f - age / 8.0f);
            painter.save();
            painter.rotate(s * 360.0 / spokes);
            QPainterPath spoke;
            spoke.addRoundedRect(QRectF(-2.5, -21, 5, 11), 2.5, 2.5);
            painter.fillPath(spoke, ArtKit::mix(QColor(92, 100, 116), QColor(150, 210, 255), light));
            painter.restore();
        }
        frames.append(drawing.finish());
    }
    QImage strip(48 * spokes, 48, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int frame = 0; frame < spokes; ++frame)
        painter.drawImage(48 * frame, 0, frames[frame]);
    return strip;
}

// ---- Virtual resolution logo -------------------------------------------------

// A screen showing a larger layout squeezed into it, and the name.
QImage paintVirtualResolutionLogo()
{
    ArtKit::Drawing drawing(QSize(720, 160), 2.0);
    QPainter& painter = drawing.painter();
    // The screen.
    const QRectF screen(10, 8, 82, 54);
    QPainterPath body;
    body.addRoundedRect(screen, 5, 5);
    ArtKit::paintSoftShadow(painter, body, QPointF(0, 2), 3, 100);
    QLinearGradient frame(screen.topLeft(), screen.bottomLeft());
    frame.setColorAt(0, QColor(70, 76, 88));
    frame.setColorAt(1, QColor(30, 32, 38));
    painter.fillPath(body, frame);
    const QRectF glass = screen.adjusted(4, 4, -4, -4);
    QLinearGradient sky(glass.topLeft(), glass.bottomRight());
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(14, 34, 70));
    painter.fillRect(glass, sky);
    // A wide layout in the glass: title bar and panels, drawn small.
    painter.fillRect(QRectF(glass.left() + 3, glass.top() + 3, glass.width() - 6, 4), QColor(220, 230, 245, 200));
    for (int i = 0; i < 3; ++i)
        painter.fillRect(QRectF(glass.left() + 3 + i * 24, glass.top() + 10, 20, 28), QColor(160, 200, 240, 120));
    // The stand.
    painter.fillRect(QRectF(44, 62, 14, 6), QColor(50, 54, 62));
    painter.fillRect(QRectF(34, 68, 34, 3), QColor(70, 76, 88));
    // Arrows out of the corners: the layout is larger than the screen.
    painter.setPen(QPen(QColor(150, 210, 255), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPointF& corner : {glass.topLeft(), glass.topRight(), glass.bottomLeft(), glass.bottomRight()}) {
        const QPointF out((corner.x() < screen.center().x() ? -1 : 1) * 7,
                          (corner.y() < screen.center().y() ? -1 : 1) * 7);
        painter.drawLine(corner - out * 0.2, corner + out);
        painter.drawLine(corner + out, corner + QPointF(out.x() * 0.4, out.y()));
        painter.drawLine(corner + out, corner + QPointF(out.x(), out.y() * 0.4));
    }
    // The name.
    QFont font = ArtKit::boldFont(20);
    QPainterPath name = ArtKit::centredText(QStringLiteral("Virtual Resolution"), font, QPointF(232, 30));
    painter.fillPath(name.translated(0, 1.2), QColor(0, 0, 0, 120));
    painter.fillPath(name, Light);
    QFont small = ArtKit::boldFont(11);
    painter.fillPath(ArtKit::centredText(QStringLiteral("any screen size in any window"), small, QPointF(232, 56)),
                     QColor(150, 210, 255));
    return drawing.finish();
}

// ---- Drop area and its button -------------------------------------------------

// Mostly clear, so the area's own words and colour show through: a dashed
// frame and, in the middle, a stack of photos dropping into a tray.
QImage paintDropArea()
{
    ArtKit::Drawing drawing(QSize(960, 720), 2.0);
    QPainter& painter = drawing.painter();
    QPen dashes(QColor(150, 170, 200, 170), 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    dashes.setDashPattern({4, 3});
    painter.setPen(dashes);
    painter.setBrush(QColor(120, 150, 200, 22));
    painter.drawRoundedRect(QRectF(8, 8, 464, 344), 22, 22);

    // The photos, the arrow and the tray keep to the middle band: the drop
    // area writes its title across the top and puts its open button along
    // the bottom, inside the frame.
    painter.save();
    painter.translate(0, -28);
    const QPointF middle(240, 214);
    // Photos, turned a little each, the front one with a landscape.
    for (int i = 0; i < 3; ++i) {
        painter.save();
        painter.translate(middle + QPointF(-6 + i * 6, -16 + i * 4));
        painter.rotate(-14 + i * 12);
        const QRectF photo(-52, -40, 104, 80);
        QPainterPath card;
        card.addRoundedRect(photo, 4, 4);
        ArtKit::paintSoftShadow(painter, card, QPointF(0, 3), 5, 80);
        painter.fillPath(card, QColor(244, 244, 240));
        const QRectF picture = photo.adjusted(7, 7, -7, -18);
        QLinearGradient sky(picture.topLeft(), picture.bottomLeft());
        sky.setColorAt(0, i == 2 ? QColor(70, 140, 220) : QColor(150, 160, 175));
        sky.setColorAt(1, i == 2 ? QColor(170, 210, 250) : QColor(200, 205, 215));
        painter.fillRect(picture, sky);
        if (i == 2) {
            const QPainterPath hills
                = outline({picture.bottomLeft(), QPointF(picture.left() + 24, picture.bottom() - 26),
                           QPointF(picture.left() + 46, picture.bottom() - 10),
                           QPointF(picture.left() + 64, picture.bottom() - 30),
                           QPointF(picture.right(), picture.bottom() - 8), picture.bottomRight()});
            painter.fillPath(hills, QColor(60, 130, 80));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 220, 110));
            painter.drawEllipse(QPointF(picture.right() - 16, picture.top() + 12), 6, 6);
        }
        painter.restore();
    }
    // The arrow and the tray below.
    const QPainterPath arrow = outline({QPointF(232, 266), QPointF(248, 266), QPointF(248, 284), QPointF(260, 284),
                                        QPointF(240, 304), QPointF(220, 284), QPointF(232, 284)});
    ArtKit::fillShadowed(painter, arrow, QColor(150, 210, 255), QPointF(0, 2), QColor(0, 0, 0, 90));
    const QPainterPath tray = polyline({QPointF(196, 300), QPointF(196, 318), QPointF(284, 318), QPointF(284, 300)});
    painter.setPen(QPen(QColor(150, 210, 255), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tray);
    painter.restore();
    return drawing.finish();
}

// An open folder with a photo sticking out, 32 x 32 at twice the size.
QImage paintOpenFiles()
{
    ArtKit::Drawing drawing(QSize(64, 64), 2.0);
    QPainter& painter = drawing.painter();
    const QPainterPath back
        = outline({QPointF(3, 9), QPointF(12, 9), QPointF(15, 12), QPointF(27, 12), QPointF(27, 26), QPointF(3, 26)});
    painter.fillPath(back, QColor(196, 146, 52));
    painter.save();
    painter.translate(16, 14);
    painter.rotate(8);
    painter.fillRect(QRectF(-7, -6, 14, 11), QColor(244, 244, 240));
    painter.fillRect(QRectF(-5.5, -4.5, 11, 7), QColor(90, 150, 220));
    painter.restore();
    const QPainterPath front = outline({QPointF(6, 15), QPointF(30, 15), QPointF(26, 27), QPointF(2, 27)});
    QLinearGradient lit(QPointF(0, 15), QPointF(0, 27));
    lit.setColorAt(0, QColor(250, 206, 104));
    lit.setColorAt(1, QColor(222, 166, 62));
    ArtKit::paintSoftShadow(painter, front, QPointF(0, 1), 1.5, 80);
    painter.fillPath(front, lit);
    return drawing.finish();
}

} // namespace

BC_ART_FAMILY(SmallWidgetsArt)
{
    registry.add("pix/tutorial.png", [] { return paintTutorial(); });
    registry.add("pix/facebook.png", [] { return paintBadge(Mark::Letter, QStringLiteral("f")); });
    registry.add("pix/youtube.png", [] { return paintBadge(Mark::Play, QString()); });
    registry.add("pix/xing.png", [] { return paintBadge(Mark::Letter, QStringLiteral("X")); });
    registry.add("pix/mailru.png", [] { return paintBadge(Mark::At, QString()); });
    registry.add("pix/search.png", [] { return paintMagnifier(); });
    registry.add("searchclear.png", [] { return paintClearButton(false); });
    registry.add("searchclear_hover.png", [] { return paintClearButton(true); });
    registry.add("pix/loading.gif", [] { return paintLoading(); });
    registry.add("pix/vrlogo.png", [] { return paintVirtualResolutionLogo(); });
    registry.add("droparea.png", [] { return paintDropArea(); });
    registry.add("openfiles.png", [] { return paintOpenFiles(); });
}

} // namespace SmallWidgetsArt
