/*
 * Paints a picture stretched to the widget with an optional caption band below it, lightens the
 * picture while the pointer is over it and emits clicked() on a press. The setters and hover
 * events only store state and ask for a repaint. Geometry is worked out from size, margin and
 * caption each time it is needed, so a resize leaves nothing to bring up to date.
 */
#include "widgets/small/AdvancedLabel.h"

#include "graphics/ImageProcess.h"

#include <QPainter>

namespace QZWidgets {

namespace {

// Lighter by 30 in every colour sample; the image library's round trip
// gives an opaque picture, so the label's own alpha is put back.
QImage brightened(const QImage& argb)
{
    ZGraphX::ImageProcess planes(argb);
    QImage lit = planes.addValue(30).toImage();
    // The loop below walks both images by the size of the new one, so a different size would read
    // outside the original; the picture then stays unlit.
    if (lit.size() != argb.size())
        return argb;
    for (int y = 0; y < lit.height(); ++y) {
        // The cast needs four bytes per pixel, which is why paintEvent() converts to Format_ARGB32
        // first.
        const QRgb* from = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(lit.scanLine(y));
        for (int x = 0; x < lit.width(); ++x)
            to[x] = (from[x] & 0xff000000u) | (to[x] & 0x00ffffffu);
    }
    return lit;
}

} // namespace

AdvancedLabel::AdvancedLabel(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(16, 16);
}

void AdvancedLabel::setText(const QString& text)
{
    m_text = text;
    update();
}

void AdvancedLabel::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    update();
}

void AdvancedLabel::setMargin(int margin)
{
    m_margin = qMax(0, margin);
    update();
}

QRect AdvancedLabel::captionRect() const
{
    if (m_text.isEmpty())
        return QRect();
    const int band = fontMetrics().height() + 4;
    return QRect(0, height() - band, width(), band);
}

QRect AdvancedLabel::pictureRect() const
{
    const int caption = captionRect().height();
    // A 100x100 label with margin 5 and a caption band of 20 leaves 90x70 for the picture. In a
    // small label the result can be negative, which paintEvent() tests before scaling.
    return QRect(m_margin, m_margin, width() - 2 * m_margin, height() - 2 * m_margin - caption);
}

void AdvancedLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect target = pictureRect();
    if (!m_pixmap.isNull() && target.width() > 0 && target.height() > 0) {
        QImage image = m_pixmap.toImage()
                           .scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32);
        if (m_hovered)
            image = brightened(image);
        painter.drawImage(target.topLeft(), image);
    }
    if (!m_text.isEmpty()) {
        // The caption sits under the picture on a dark plate of its own, so it
        // reads on a light page as on a dark one.
        const QRect band = captionRect();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 20, 24, 200));
        painter.drawRoundedRect(band, 4, 4);
        painter.setPen(Qt::white);
        // The 8 pixels held back keep shortened text off the plate's rounded ends.
        painter.drawText(band, Qt::AlignCenter, fontMetrics().elidedText(m_text, Qt::ElideRight, band.width() - 8));
    }
    painter.end();
    QWidget::paintEvent(event);
}

void AdvancedLabel::enterEvent(QEvent* event)
{
    m_hovered = true;
    setCursor(Qt::PointingHandCursor);
    update();
    QWidget::enterEvent(event);
}

void AdvancedLabel::leaveEvent(QEvent* event)
{
    m_hovered = false;
    setCursor(Qt::ArrowCursor);
    update();
    QWidget::leaveEvent(event);
}

void AdvancedLabel::mousePressEvent(QMouseEvent* event)
{
    // Sent on the press, not the release, and for whichever mouse button.
    emit clicked();
    QWidget::mousePressEvent(event);
}

} // namespace QZWidgets
