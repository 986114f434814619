// Pictures of the intro dialog: the "Watch videos" button, its text on the
// right, a small play sign at its left edge.

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>

using Artgen::ArtKit;

namespace {

QImage paintVideoButton(bool hover)
{
    const QSize size(300, 64);
    QImage image = ArtKit::canvas(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 10, 10);
    ArtKit::paintButton(painter, shape, hover ? ArtKit::Face::Hover : ArtKit::Face::Normal, hover);

    // A small red play sign at the very left: the text, right-aligned,
    // takes nearly all of the button's width.
    const QRectF frame(7, 16, 18, 32);
    QPainterPath play;
    play.moveTo(frame.left(), frame.top());
    play.lineTo(frame.right(), frame.center().y());
    play.lineTo(frame.left(), frame.bottom());
    play.closeSubpath();
    QLinearGradient red(frame.topLeft(), frame.bottomLeft());
    red.setColorAt(0.0, hover ? QColor(255, 110, 96) : QColor(236, 70, 56));
    red.setColorAt(1.0, hover ? QColor(190, 30, 20) : QColor(150, 18, 12));
    painter.fillPath(play.translated(1, 2), QColor(0, 0, 0, 120));
    painter.fillPath(play, red);
    painter.end();
    return image;
}

} // namespace

BC_ART_FAMILY(IntroArt)
{
    registry.add("videobutton.png", [] { return paintVideoButton(false); });
    registry.add("videobutton_hover.png", [] { return paintVideoButton(true); });
}
