#include "widgets/progress/SimpleProgress.h"

#include <QLinearGradient>
#include <QPainter>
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
    if (!m_timers.contains(event->timerId())) {
        QWidget::timerEvent(event);
        return;
    }
    if (m_value != 0) {
        killTimer(event->timerId());
        m_timers.remove(event->timerId());
    }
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
        painter.fillRect(QRect(QPoint(0, 0), QPoint(m_value * w / 100 - 1, h - 1)), bar);
    } else {
        const int u = w / 20;
        for (int i = 0; i <= 20; i += 2) {
            const int x0 = i * u + m_offset;
            painter.drawPolygon(
                QPolygon({QPoint(x0 - u, 0), QPoint(x0, 0), QPoint(x0 - 2 * u, h), QPoint(x0 - 3 * u, h)}));
        }
    }

    if (m_text.isEmpty())
        return;
    QFont font(QStringLiteral("System"));
    font.setPointSize(qMax(1, int(h * 0.8)));
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(QColor(255, 250, 255));
    painter.drawText(rect(), Qt::AlignCenter, painter.fontMetrics().elidedText(m_text, Qt::ElideMiddle, w));
}

} // namespace QZWidgets
