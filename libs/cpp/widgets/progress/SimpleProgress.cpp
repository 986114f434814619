/*
 * Paints a horizontal bar whose look depends on whether the value is 0. Stripe timers run from
 * construction and advance m_offset, which paintEvent() reads to place the stripes. Once the value
 * is not 0, each timer ends itself at its next tick, so setValue() never has to stop one.
 */
#include "widgets/progress/SimpleProgress.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimerEvent>

namespace QZWidgets {

namespace {

QLinearGradient band(int height, const QColor& edge, const QColor& middle)
{
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, edge);
    gradient.setColorAt(0.5, middle);
    gradient.setColorAt(1, edge);
    return gradient;
}

} // namespace

SimpleProgress::SimpleProgress(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(20);
    m_timers.insert(startTimer(100));
}

void SimpleProgress::setValue(const int& value)
{
    m_value = value;
    if (value == 0)
        m_timers.insert(startTimer(100));
    update();
}

void SimpleProgress::setText(const QString& text)
{
    m_text = text;
    update();
}

void SimpleProgress::timerEvent(QTimerEvent* event)
{
    // Timers not started for the stripes belong to the base class and must be passed on.
    if (!m_timers.contains(event->timerId())) {
        QWidget::timerEvent(event);
        return;
    }
    if (m_value != 0) {
        killTimer(event->timerId());
        m_timers.remove(event->timerId());
    }
    // The shift runs from 0 to a twentieth of the width and then restarts: at width 400 it counts
    // 0 to 20.
    m_offset = m_offset < width() / 20 ? m_offset + 1 : 0;
    update();
}

void SimpleProgress::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), band(h, QColor(100, 100, 100), QColor(150, 150, 150)));

    const QBrush bar(band(h, QColor(0, 140, 0), QColor(0, 230, 0)));
    painter.setBrush(bar);
    if (m_value != 0) {
        // QRect built from two points includes both corners, hence the - 1: 50 percent of 200
        // pixels ends at x = 99 and is 100 pixels wide.
        painter.fillRect(QRect(QPoint(0, 0), QPoint(m_value * w / 100 - 1, h - 1)), bar);
    } else {
        // Stripes are u wide and start 2 * u apart, so gaps equal stripes. The bottom edge lies 2
        // * u left of the top edge, which gives the slant.
        const int u = w / 20;
        for (int i = 0; i <= 20; i += 2) {
            const int x0 = i * u + m_offset;
            painter.drawPolygon(
                QPolygon({QPoint(x0 - u, 0), QPoint(x0, 0), QPoint(x0 - 2 * u, h), QPoint(x0 - 3 * u, h)}));
        }
    }

    if (m_text.isEmpty())
        return;
    // The largest font whose lines fit the bar, so no stroke of the text is
    // cut off at the top or bottom.
    QFont font(QStringLiteral("System"));
    font.setWeight(QFont::Normal);
    int pixels = qMax(1, int(h * 0.8));
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetrics(font).height() > h - 2)
        font.setPixelSize(--pixels);
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(m_text, Qt::ElideMiddle, w - 4);
    // A dark rim keeps the light text readable on the green bar and on the
    // grey track alike.
    const QPointF baseline((w - metrics.horizontalAdvance(shown)) / 2.0,
                           (h - metrics.height()) / 2.0 + metrics.ascent());
    QPainterPath path;
    path.addText(baseline, font, shown);
    // The rim is stroked first and the text drawn over it, so only the part of the pen outside the
    // letters stays dark.
    painter.strokePath(path, QPen(QColor(20, 20, 20, 220), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setPen(QColor(255, 250, 255));
    painter.drawText(baseline, shown);
}

} // namespace QZWidgets
