// The share and follow buttons of the share and join dialogs (a round badge
// with a plain letter mark or symbol, and the button's words) and the intro's
// video button. Every mark is drawn in one neutral style, none in a
// network's own.

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>

using Artgen::ArtKit;

namespace {

// Pictures are painted at twice the widget's size.
const qreal Scale = 2.0;

enum class Mark { Letters, Envelope, Play };

struct SocialButton
{
    const char* picture; // resource name without ".png"
    Mark mark;
    const char* letters; // for Mark::Letters
    const char* words;
};

const SocialButton socialButtons[] = {
    {"facebookshare", Mark::Letters, "F", "Share on Facebook"},
    {"twittershare", Mark::Letters, "T", "Share on Twitter"},
    {"linkedinshare", Mark::Letters, "IN", "Share on LinkedIn"},
    {"vkontakteshare", Mark::Letters, "VK", "Share on VKontakte"},
    {"emailshare", Mark::Envelope, "", "Share by e-mail"},
    {"youtubejoin", Mark::Play, "", "Follow on YouTube"},
    {"facebookjoin", Mark::Letters, "F", "Follow on Facebook"},
    {"twitterjoin", Mark::Letters, "T", "Follow on Twitter"},
    {"vkontaktejoin", Mark::Letters, "VK", "Follow on VKontakte"},
    {"emailjoin", Mark::Envelope, "", "News by e-mail"},
};

QFont boldFont(qreal pixelSize)
{
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    return font;
}

// The dark button face of the dialogs in a rounded rectangle.
void paintFace(QPainter& painter, const QRectF& rect, bool hover)
{
    QPainterPath shape;
    shape.addRoundedRect(rect.adjusted(1, 1, -1, -1), 6, 6);
    ArtKit::paintButton(painter, shape, hover ? ArtKit::Face::Hover : ArtKit::Face::Normal, false);
}

// A round, lit badge; brighter when the pointer is over the button.
void paintBadge(QPainter& painter, const QPointF& centre, qreal radius, bool hover)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    if (hover) {
        QRadialGradient halo(centre, radius * 1.6);
        halo.setColorAt(0.55, QColor(110, 170, 255, 120));
        halo.setColorAt(1.0, QColor(110, 170, 255, 0));
        painter.setBrush(halo);
        painter.drawEllipse(centre, radius * 1.6, radius * 1.6);
    }
    QLinearGradient body(centre - QPointF(0, radius), centre + QPointF(0, radius));
    body.setColorAt(0.0, hover ? QColor(156, 162, 176) : QColor(122, 126, 136));
    body.setColorAt(1.0, hover ? QColor(66, 70, 84) : QColor(48, 50, 58));
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius);
    QLinearGradient gloss(centre - QPointF(0, radius), centre);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(gloss);
    painter.drawEllipse(QRectF(centre.x() - radius * 0.8, centre.y() - radius * 0.95, radius * 1.6, radius * 1.05));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(hover ? QColor(150, 200, 255) : QColor(20, 20, 24, 220), 1.2));
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

void paintMark(QPainter& painter, const SocialButton& button, const QPointF& centre, qreal radius)
{
    painter.save();
    const QColor ink(255, 255, 255);
    switch (button.mark) {
    case Mark::Letters: {
        const QString letters = QString::fromLatin1(button.letters);
        QPainterPath text;
        text.addText(0, 0, boldFont(radius * (letters.size() > 1 ? 0.9 : 1.25)), letters);
        const QRectF box = text.boundingRect();
        text.translate(centre - box.center());
        painter.fillPath(text.translated(0, 0.8), QColor(0, 0, 0, 140));
        painter.fillPath(text, ink);
        break;
    }
    case Mark::Envelope: {
        const QRectF letter(centre.x() - radius * 0.58, centre.y() - radius * 0.4, radius * 1.16, radius * 0.8);
        painter.setPen(QPen(ink, radius * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(letter, radius * 0.06, radius * 0.06);
        QPainterPath flap;
        flap.moveTo(letter.topLeft());
        flap.lineTo(centre.x(), centre.y() + radius * 0.08);
        flap.lineTo(letter.topRight());
        painter.drawPath(flap);
        break;
    }
    case Mark::Play: {
        QPainterPath triangle;
        triangle.moveTo(centre + QPointF(-radius * 0.3, -radius * 0.45));
        triangle.lineTo(centre + QPointF(radius * 0.5, 0));
        triangle.lineTo(centre + QPointF(-radius * 0.3, radius * 0.45));
        triangle.closeSubpath();
        painter.setPen(QPen(ink, radius * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(ink);
        painter.drawPath(triangle);
        break;
    }
    }
    painter.restore();
}

// A 190 by 35 share or follow button.
QImage paintSocialButton(const SocialButton& button, bool hover)
{
    const QSizeF size(190, 35);
    QImage image = ArtKit::canvas((size * Scale).toSize());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(Scale, Scale);
    paintFace(painter, QRectF(QPointF(0, 0), size), hover);

    const QPointF centre(19, size.height() / 2);
    const qreal radius = 12;
    paintBadge(painter, centre, radius, hover);
    paintMark(painter, button, centre, radius);

    QPainterPath words;
    words.addText(0, 0, boldFont(12.5), QString::fromLatin1(button.words));
    const QRectF box = words.boundingRect();
    words.translate(QPointF(38, size.height() / 2 + 4.5) - QPointF(box.left(), 0));
    painter.fillPath(words.translated(0, 1), QColor(0, 0, 0, 160));
    painter.fillPath(words, hover ? QColor(255, 255, 255) : QColor(211, 211, 211));
    painter.end();
    return image;
}

// The intro's video button: a face with a play badge at the left; the
// button draws its own words on the right.
QImage paintVideoButton(bool hover)
{
    const QSizeF size(150, 32);
    QImage image = ArtKit::canvas((size * Scale).toSize());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(Scale, Scale);
    paintFace(painter, QRectF(QPointF(0, 0), size), hover);
    const QPointF centre(17, size.height() / 2);
    const qreal radius = 11;
    paintBadge(painter, centre, radius, hover);
    paintMark(painter, SocialButton{"", Mark::Play, "", ""}, centre, radius);
    painter.end();
    return image;
}

} // namespace

BC_ART_FAMILY(SocialArt)
{
    for (const SocialButton& button : socialButtons) {
        const QString name = QString::fromLatin1(button.picture);
        registry.add(name + ".png", [&button] { return paintSocialButton(button, false); });
        registry.add(name + "_hover.png", [&button] { return paintSocialButton(button, true); });
    }
    registry.add("videobutton.png", [] { return paintVideoButton(false); });
    registry.add("videobutton_hover.png", [] { return paintVideoButton(true); });
}
