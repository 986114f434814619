#include "QZMultiMedia/meter/Peekmeter.h"

#include <QPainter>

namespace QZMultiMedia {

Peekmeter::Peekmeter(QWidget* parent)
    : QWidget(parent)
{
}

int Peekmeter::percent() const
{
    return (m_value + 70) * 100 / 80;
}

void Peekmeter::slotSetValue(int value)
{
    m_value = qBound(-70, value, 10);
    // Levels come in fast: paint now rather than when the loop gets to it.
    repaint();
}

void Peekmeter::drawMeter(QPainter* painter)
{
    const int w = width();
    const int h = height();
    const int top = h - (h * percent() / 100);
    if (top < h)
        painter->fillRect(QRect(0, top, w, h - top), Qt::red);
}

void Peekmeter::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        drawMeter(&painter);
    }
    QWidget::paintEvent(event);
}

} // namespace QZMultiMedia
