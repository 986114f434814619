/*
 * Paints one slide onto an image through a single long-lived painter. The constructor fills the
 * background and opens that painter; title, text lines, pictures and captions are then painted at
 * once, so a later call covers an earlier one where they overlap. Marks and arrows are only queued
 * as closures; finish() runs them last, closes the painter and returns the image, so nothing can
 * be drawn after it. Placing a picture yields the mapping that turns its pixels into the slide
 * coordinates that marks and arrows expect.
 */
#include "SlideCanvas.h"

#include "ArtKit.h"

#include <QPainterPath>
#include <QTextLayout>
#include <QtMath>

#include <functional>

namespace Artgen {

namespace {

const qreal Margin = 48;
const qreal TitleTop = 30;
const qreal TitleHeight = 72;
const qreal ColumnRight = 420;
const qreal ContentTop = 146;
const qreal BadgeRadius = 17;
const qreal TitleBarHeight = 26;

// A paragraph wrapped to `width`, its lines on an even leading. The music
// signs come from a face that has them, larger, so that they read like
// the signs on the staff. Returns the height used.
qreal drawParagraph(QPainter& p, const QString& text, const QFont& font, const QPointF& topLeft, qreal width,
                    const QColor& colour)
{
    QTextLayout layout(text, font);
    QVector<QTextLayout::FormatRange> signs;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QChar(0x266D) || text.at(i) == QChar(0x266E) || text.at(i) == QChar(0x266F)) {
            QTextCharFormat format;
            QFont signFont(QStringLiteral("DejaVu Sans"));
            signFont.setPixelSize(qRound(font.pixelSize() * 1.3));
            format.setFont(signFont);
            signs.append({i, 1, format});
        }
    }
    layout.setFormats(signs);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    const qreal leading = metrics.height() * 1.02;
    layout.beginLayout();
    qreal baseline = metrics.ascent();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The leading comes from the body font alone. A line with a larger sign has a greater
        // ascent, so its top moves up by the difference and its baseline stays on the even grid.
        line.setPosition(QPointF(0, baseline - line.ascent()));
        baseline += leading;
    }
    layout.endLayout();
    p.setPen(QColor(0, 0, 0, 150));
    layout.draw(&p, topLeft + QPointF(0, 1.5));
    p.setPen(colour);
    layout.draw(&p, topLeft);
    // After the loop the baseline is one leading past the last line, so that step is taken back; a
    // single line gives ascent plus descent.
    return baseline - leading + metrics.descent();
}

} // namespace

SlideCanvas::SlideCanvas()
    : m_image(ArtKit::canvas(QSize(Width, Height), Qt::black))
{
    // The program's dark diagonal with a soft light behind the pictures.
    {
        // The block ends this painter before the image is edited directly and before m_painter
        // opens on it, as an image takes one painter at a time.
        QPainter background(&m_image);
        QLinearGradient body(QPointF(0, 0), QPointF(Width, Height));
        body.setColorAt(0.0, QColor(50, 52, 60));
        body.setColorAt(0.55, QColor(22, 23, 27));
        body.setColorAt(1.0, QColor(8, 8, 10));
        background.fillRect(m_image.rect(), body);
        const QRectF area = pictureArea();
        QRadialGradient glow(area.center(), area.width() * 0.75);
        glow.setColorAt(0.0, QColor(70, 120, 210, 46));
        glow.setColorAt(1.0, QColor(70, 120, 210, 0));
        background.fillRect(m_image.rect(), glow);
    }
    ArtKit::addGrain(m_image, 0.012f, 7001);
    ArtKit::addVignette(m_image, 0.35f);

    m_painter = std::make_unique<QPainter>(&m_image);
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);

    // The program's emblem in the top right corner.
    const QImage emblem(QStringLiteral(":/appicon.png"));
    if (!emblem.isNull()) {
        const qreal side = 56;
        m_painter->drawImage(
            QRectF(Width - Margin - side, TitleTop + (TitleHeight - side) / 2, side, side),
            emblem.scaled(int(side * 2), int(side * 2), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

// Members go in reverse order of declaration, so m_painter is destroyed before the image it paints
// on. Keep that order in the class.
SlideCanvas::~SlideCanvas() = default;

QFont SlideCanvas::font(qreal pixelSize, bool bold)
{
    QFont font(QStringLiteral("Noto Sans"));
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void SlideCanvas::setTitle(const QString& title)
{
    QPainter& p = *m_painter;
    QFont titleFont = font(44, true);
    // The 70 pixels keep the title clear of the emblem: the box ends at x 906 and the emblem
    // starts at 920.
    const QRectF box(Margin, TitleTop, Width - 2 * Margin - 70, TitleHeight);
    // Long titles shrink to stay on one line.
    while (QFontMetricsF(titleFont).horizontalAdvance(title) > box.width() && titleFont.pixelSize() > 24)
        titleFont.setPixelSize(titleFont.pixelSize() - 1);
    p.setFont(titleFont);
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(box.translated(0, 2), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setPen(QColor(255, 255, 255));
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, title);

    QLinearGradient line(QPointF(Margin, 0), QPointF(Margin + 320, 0));
    line.setColorAt(0.0, accent());
    // The same colour as accent() at zero opacity, so the line fades without a shift in hue;
    // change both together.
    line.setColorAt(1.0, QColor(255, 178, 36, 0));
    p.fillRect(QRectF(Margin, TitleTop + TitleHeight + 4, 320, 3), line);
}

void SlideCanvas::setLines(const QStringList& lines)
{
    QPainter& p = *m_painter;
    m_lines = lines;
    const QFont body = font(25);
    p.setFont(body);
    const qreal textLeft = Margin + 2 * BadgeRadius + 14;
    const qreal width = ColumnRight - textLeft;
    qreal y = ContentTop + 8;
    for (int i = 0; i < lines.size(); ++i) {
        // Numbers start at 1 to match those given to mark(). The badge is centred on the height of
        // the first line, however many lines the paragraph wraps to.
        paintBadge(QPointF(Margin + BadgeRadius, y + QFontMetricsF(body).height() / 2), BadgeRadius, i + 1);
        const qreal used = drawParagraph(p, lines.at(i), body, QPointF(textLeft, y), width, QColor(230, 230, 234));
        y += used + 30;
    }
}

QRectF SlideCanvas::pictureArea() const
{
    return QRectF(ColumnRight + 30, ContentTop, Width - Margin - ColumnRight - 30, Height - ContentTop - 40);
}

QRectF SlideCanvas::Placed::map(const QRectF& picturePixels) const
{
    // The origin is the picture's own corner, below any title bar. With origin (100, 200) and
    // scale 0.5, a rectangle at (40, 20) sized 60 x 10 lands at (120, 210) sized 30 x 5.
    return QRectF(origin + picturePixels.topLeft() * scale, picturePixels.size() * scale);
}

SlideCanvas::Placed SlideCanvas::placePicture(const QImage& picture, const QRectF& area, const QString& windowTitle)
{
    QPainter& p = *m_painter;
    Placed placed;
    // A null picture has no size to divide by. The default result has an empty frame and a scale
    // of 1, so its map() returns rectangles unchanged.
    if (picture.isNull())
        return placed;
    const qreal bar = windowTitle.isEmpty() ? 0 : TitleBarHeight;
    // The tighter side decides, and a small picture is enlarged. An 800 x 600 picture with a title
    // bar in an area of 526 x 582 gets min(526 / 800, 556 / 600) = 0.6575 and becomes 526 x 394.5.
    placed.scale = qMin(area.width() / picture.width(), (area.height() - bar) / picture.height());
    const QSizeF size(picture.width() * placed.scale, picture.height() * placed.scale);
    const QPointF topLeft(area.center().x() - size.width() / 2, area.center().y() - (size.height() + bar) / 2);
    placed.origin = topLeft + QPointF(0, bar);
    placed.frame = QRectF(topLeft, QSizeF(size.width(), size.height() + bar));

    const qreal radius = 8;
    QPainterPath outline;
    outline.addRoundedRect(placed.frame, radius, radius);
    ArtKit::paintSoftShadow(p, outline, QPointF(0, 8), 14, 170);

    p.save();
    p.setClipPath(outline);
    if (bar > 0) {
        // A title bar like the program's windows.
        const QRectF title(placed.frame.topLeft(), QSizeF(placed.frame.width(), bar));
        QLinearGradient face(title.topLeft(), title.bottomLeft());
        face.setColorAt(0.0, QColor(86, 88, 96));
        face.setColorAt(1.0, QColor(40, 41, 46));
        p.fillRect(title, face);
        p.setFont(font(14, true));
        p.setPen(QColor(222, 222, 226));
        p.drawText(title.adjusted(12, 0, -30, 0), Qt::AlignLeft | Qt::AlignVCenter, windowTitle);
        const QPointF cross(title.right() - 16, title.center().y());
        p.setPen(QPen(QColor(200, 200, 205), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(cross + QPointF(-4, -4), cross + QPointF(4, 4));
        p.drawLine(cross + QPointF(4, -4), cross + QPointF(-4, 4));
    }
    // Scaled down with averaging, so fine lines stay calm.
    const QImage scaled = picture.scaled(QSize(qRound(size.width()), qRound(size.height())), Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
    // The scaled copy has whole pixels but the target rectangle keeps the exact size, so the
    // picture stays in step with what map() computes.
    p.drawImage(QRectF(placed.origin, size), scaled);
    p.restore();
    // The border is stroked after the clip is gone, or its outer half would be cut away.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.2));
    p.drawPath(outline);
    return placed;
}

void SlideCanvas::caption(const QString& text, const QRectF& under)
{
    QPainter& p = *m_painter;
    p.setFont(font(17));
    const QRectF box(under.left() - 2, under.bottom() + 10, under.width() + 4, 60);
    p.setPen(QColor(0, 0, 0, 150));
    p.drawText(box.translated(0, 1), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    p.setPen(QColor(214, 214, 220));
    p.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

void SlideCanvas::paintBadge(const QPointF& centre, qreal radius, int number)
{
    QPainter& p = *m_painter;
    p.save();
    ArtKit::paintSoftShadow(p, ArtKit::circle(centre, radius), QPointF(0, 2), 3, 150);
    // The light's centre sits half a radius off towards the upper left, so the far edge of the
    // disc is 1.5 radii away, just where the gradient ends.
    QRadialGradient body(centre - QPointF(radius * 0.3, radius * 0.4), radius * 1.5);
    body.setColorAt(0.0, QColor(255, 222, 140));
    body.setColorAt(0.6, accent());
    body.setColorAt(1.0, QColor(206, 120, 10));
    p.setPen(QPen(QColor(255, 255, 255), 2.2));
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);
    p.setFont(font(radius * 1.15, true));
    p.setPen(QColor(52, 30, 4));
    p.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
               QString::number(number));
    p.restore();
}

void SlideCanvas::mark(int number, const QRectF& target, Side side)
{
    // The arguments are captured by copy because the caller's rectangle may be gone when finish()
    // runs this. Marks run in the order they were added, so later ones lie on top.
    m_marks.append([this, number, target, side] {
        QPainter& p = *m_painter;
        const QRectF ring = target.adjusted(-5, -5, 5, 5);
        p.save();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 110), 6.5));
        p.drawRoundedRect(ring, 7, 7);
        p.setPen(QPen(accent(), 3.2));
        p.drawRoundedRect(ring, 7, 7);

        // The badge centre lies 29 pixels off the ring, which leaves about 12 pixels of connecting
        // line in view. For a target at (500, 300) sized 40 x 20 and Side::Left, the line runs
        // from (466, 310) to (495, 310).
        const qreal gap = BadgeRadius + 12;
        QPointF centre;
        QPointF touch;
        switch (side) {
        case Side::Left:
            centre = QPointF(ring.left() - gap, ring.center().y());
            touch = QPointF(ring.left(), ring.center().y());
            break;
        case Side::Right:
            centre = QPointF(ring.right() + gap, ring.center().y());
            touch = QPointF(ring.right(), ring.center().y());
            break;
        case Side::Above:
            centre = QPointF(ring.center().x(), ring.top() - gap);
            touch = QPointF(ring.center().x(), ring.top());
            break;
        case Side::Below:
            centre = QPointF(ring.center().x(), ring.bottom() + gap);
            touch = QPointF(ring.center().x(), ring.bottom());
            break;
        }
        p.setPen(QPen(accent(), 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, touch);
        p.restore();
        paintBadge(centre, BadgeRadius, number);
    });
}

void SlideCanvas::arrow(const QPointF& from, const QPointF& to)
{
    m_marks.append([this, from, to] {
        QPainter& p = *m_painter;
        p.save();
        const QLineF line(from, to);
        const qreal angle = qDegreesToRadians(line.angle());
        const qreal head = 16;
        // QLineF measures angles counter-clockwise with y upwards, while the slide's y grows
        // downwards, hence the minus before the sine. An arrow from (100, 200) to (100, 100) has
        // an angle of 90 degrees, and its head starts at (100, 116).
        const QPointF back = to - QPointF(std::cos(angle) * head, -std::sin(angle) * head);
        QPainterPath tip;
        tip.moveTo(to);
        tip.lineTo(back + QPointF(std::sin(angle) * head * 0.55, std::cos(angle) * head * 0.55));
        tip.lineTo(back - QPointF(std::sin(angle) * head * 0.55, std::cos(angle) * head * 0.55));
        tip.closeSubpath();
        QPainterPath shaft;
        shaft.moveTo(from);
        // The shaft stops at the base of the head, so its round end is hidden under the tip
        // instead of blunting the point.
        shaft.lineTo(back);
        p.setPen(QPen(QColor(0, 0, 0, 110), 7.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(shaft);
        p.setPen(QPen(accent(), 4.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(shaft);
        p.setPen(QPen(QColor(0, 0, 0, 110), 1.5));
        p.setBrush(accent());
        p.drawPath(tip);
        p.restore();
    });
}

QImage SlideCanvas::finish()
{
    // The marks need the painter still open, and they take on any transform or clip a caller has
    // left on painter().
    for (const std::function<void()>& mark : qAsConst(m_marks))
        mark();
    m_marks.clear();
    m_painter->end();
    return m_image.convertToFormat(QImage::Format_RGB32);
}

} // namespace Artgen
