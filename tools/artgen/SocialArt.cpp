// The share and follow buttons of the share and join dialogs (a round badge
// with a plain letter mark or symbol, and the button's words), the intro's
// video button and the e-mail field's send badges. Every mark is drawn in one neutral style, none in a
// network's own.

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>
#include <QPainterPath>

namespace SocialArt {

using Artgen::ArtKit;

namespace {

// Pictures are painted at twice the widget's size.
const qreal Scale = 2.0;

enum class Mark { Letters, Envelope, Play, Card };

struct SocialButton
{
    const char* picture; // resource name without ".png"
    Mark mark;
    const char* letters; // for Mark::Letters
    const char* words;   // empty: the button draws its own words
};

// Size of a button and the place of its badge.
struct ButtonLayout
{
    QSizeF size;
    qreal badgeX;
    qreal badgeRadius;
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
const ButtonLayout socialLayout{{190, 35}, 19, 12};

// The intro's video button: a play badge at the left; the button draws its
// own words on the right.
const SocialButton videoButton{"videobutton", Mark::Play, "", ""};
const ButtonLayout videoLayout{{150, 32}, 17, 11};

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
        const QFont font = ArtKit::boldFont(radius * (letters.size() > 1 ? 0.9 : 1.25));
        ArtKit::fillShadowed(painter, ArtKit::centredText(letters, font, centre), ink, QPointF(0, 0.8),
                             QColor(0, 0, 0, 140));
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
    case Mark::Card: {
        // A greeting card: a frame with a heart on it.
        const QRectF card(centre.x() - radius * 0.6, centre.y() - radius * 0.42, radius * 1.2, radius * 0.84);
        painter.setPen(QPen(ink, radius * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card, radius * 0.06, radius * 0.06);
        const qreal h = radius * 0.2;
        QPainterPath heart;
        heart.moveTo(centre.x(), centre.y() + h * 1.1);
        heart.cubicTo(centre.x() - h * 2.2, centre.y() - h * 0.2, centre.x() - h * 0.9, centre.y() - h * 1.6,
                      centre.x(), centre.y() - h * 0.5);
        heart.cubicTo(centre.x() + h * 0.9, centre.y() - h * 1.6, centre.x() + h * 2.2, centre.y() - h * 0.2,
                      centre.x(), centre.y() + h * 1.1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPath(heart);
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

// A button face with the badge at the left and the button's words after it.
QImage paintSocialButton(const SocialButton& button, const ButtonLayout& layout, bool hover)
{
    const QSizeF size = layout.size;
    ArtKit::Drawing drawing((size * Scale).toSize(), Scale);
    QPainter& painter = drawing.painter();
    paintFace(painter, QRectF(QPointF(0, 0), size), hover);

    const QPointF centre(layout.badgeX, size.height() / 2);
    paintBadge(painter, centre, layout.badgeRadius, hover);
    paintMark(painter, button, centre, layout.badgeRadius);

    if (*button.words) {
        QPainterPath words;
        words.addText(0, 0, ArtKit::boldFont(12.5), QString::fromLatin1(button.words));
        const QRectF box = words.boundingRect();
        words.translate(QPointF(38, size.height() / 2 + 4.5) - QPointF(box.left(), 0));
        ArtKit::fillShadowed(painter, words, hover ? QColor(255, 255, 255) : QColor(211, 211, 211), QPointF(0, 1),
                             QColor(0, 0, 0, 160));
    }
    return drawing.finish();
}

void addButton(Artgen::ArtRegistry& registry, const SocialButton& button, const ButtonLayout& layout)
{
    const QString name = QString::fromLatin1(button.picture);
    registry.add(name + ".png", [&button, &layout] { return paintSocialButton(button, layout, false); });
    registry.add(name + "_hover.png", [&button, &layout] { return paintSocialButton(button, layout, true); });
}

// The e-mail field's send buttons: the badge alone, 24 x 24; dimmed while
// the field holds no whole address.
const SocialButton sendBadges[] = {
    {"ecardbutton", Mark::Card, "", ""},
    {"emailbutton", Mark::Envelope, "", ""},
};

QImage paintSendBadge(const SocialButton& button, bool hover, bool disabled)
{
    const QSizeF size(24, 24);
    ArtKit::Drawing drawing((size * Scale).toSize(), Scale);
    QPainter& painter = drawing.painter();
    if (disabled)
        painter.setOpacity(0.35);
    const QPointF centre(12, 12);
    paintBadge(painter, centre, 11, hover);
    paintMark(painter, button, centre, 11);
    return drawing.finish();
}

} // namespace

BC_ART_FAMILY(SocialArt)
{
    for (const SocialButton& button : socialButtons)
        addButton(registry, button, socialLayout);
    addButton(registry, videoButton, videoLayout);
    for (const SocialButton& badge : sendBadges) {
        const QString name = QString::fromLatin1(badge.picture);
        registry.add(name + ".png", [&badge] { return paintSendBadge(badge, false, false); });
        registry.add(name + "_hover.png", [&badge] { return paintSendBadge(badge, true, false); });
        registry.add(name + "_disabled.png", [&badge] { return paintSendBadge(badge, false, true); });
    }
}

} // namespace SocialArt
