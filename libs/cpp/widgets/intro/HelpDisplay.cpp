/*
 * Draws one picture file, fitted and centred on black. setSlide() only keeps the path; reading and
 * scaling happen in paintEvent(), so a new widget size is met by the next paint.
 */
#include "widgets/intro/HelpDisplay.h"

#include "QZContext/AppContext.h"

#include <QImage>
#include <QPainter>

namespace QZWidgets {

namespace {

// Cut to a whole number: 1.5 gives 1 and takes the plain branch of paintEvent().
int pixelRatio()
{
    return int(QZContext::AppContext::devicePixelRatio());
}

} // namespace

HelpDisplay::HelpDisplay(QWidget* parent)
    : QFrame(parent)
{
}

HelpDisplay::~HelpDisplay() = default;

void HelpDisplay::setSlide(const QString& path)
{
    m_slidePath = path;
    update();
}

void HelpDisplay::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_slidePath.isEmpty())
        return;

    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(rect());

    // A slide that cannot be read leaves the black area alone.
    const QImage image(m_slidePath);
    if (image.isNull() || width() <= 0 || height() <= 0)
        return;

    const int ratio = pixelRatio();
    if (ratio < 2) {
        const QImage scaled = image.scaled(width(), height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    } else {
        // Scaled to device pixels, then drawn into a rectangle in widget units. At ratio 2 in a
        // 400x300 widget, a 1600x900 picture is scaled to 800x450 and drawn 400x225 at (0, 37).
        const QImage scaled
            = image.scaled(width() * ratio, height() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const int w = scaled.width() / ratio;
        const int h = scaled.height() / ratio;
        painter.drawImage(QRect((width() - w) / 2, (height() - h) / 2, w, h), scaled);
    }
}

} // namespace QZWidgets
