/*
 * Paints a percentage as a pie under a smaller dark disc, so only the pie's rim shows as a ring.
 * setValue() stores the number unclamped and asks for a repaint. Each paint derives all sizes from
 * the widget's current size through gaugeRect(), so a resize needs no stored geometry.
 */
#include "widgets/progress/RoundProgress.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace QZWidgets {

RoundProgress::RoundProgress(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RoundProgress::setValue(const int& value)
{
    m_value = value;
    update();
}

int RoundProgress::spanFor(int value)
{
    // 3.6f lies slightly below 3.6 and the cast truncates, so 100 gives 5759, not 5760, and 1
    // gives 57 (from 57.6).
    const long double span = (long double)value * (long double)3.6f * (long double)16.0f;
    return int(span);
}

QRect RoundProgress::gaugeRect(const QSize& size)
{
    const int s = qMin(size.width(), size.height());
    return QRect((size.width() - s) / 2, (size.height() - s) / 2, s, s);
}

void RoundProgress::paintEvent(QPaintEvent*)
{
    const QRect square = gaugeRect(size());
    const int s = square.width();
    if (s <= 0)
        return;
    const QPointF centre = QRectF(square).center();
    const qreal radius = s / 2.0;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    QRadialGradient outer(centre, radius, centre);
    outer.setColorAt(0, QColor(70, 70, 70));
    outer.setColorAt(0.9, QColor(200, 200, 200));
    outer.setColorAt(1, QColor(100, 100, 100));
    painter.setBrush(outer);
    painter.drawEllipse(square);

    QRadialGradient ring(centre, radius, centre);
    ring.setColorAt(0, QColor(0, 10, 0));
    ring.setColorAt(0.9, QColor(0, 100, 0));
    ring.setColorAt(1, QColor(0, 255, 0));
    painter.setBrush(ring);
    // Qt counts pie angles in sixteenths of a degree, counterclockwise from three o'clock.
    // Starting at 90 * 16 puts the edge at the top, and the negative span turns it clockwise.
    painter.drawPie(square, 90 * 16, -spanFor(m_value));

    const int inner = s - s / 10;
    painter.setBrush(QColor(45, 45, 45));
    painter.drawEllipse(QRect((width() - inner) / 2, (height() - inner) / 2, inner, inner));

    const QString text = QString::number(m_value) + QLatin1Char('%');
    painter.setFont(textFont(text, inner));
    painter.setPen(QColor(0, 210, 0));
    painter.drawText(rect(), Qt::AlignCenter, text);
}

QFont RoundProgress::textFont(const QString& text, int innerDiameter) const
{
    // A third of the gauge in points, as far as the text keeps clear of the
    // ring: "100%" at that size is wider than the disc it sits on.
    QFont font(QStringLiteral("System"));
    font.setPointSize(qMax(1, gaugeRect(size()).width() / 3));
    font.setWeight(QFont::Normal);
    const QRectF ink = QFontMetricsF(font, this).tightBoundingRect(text);
    const qreal diagonal = std::hypot(ink.width(), ink.height());
    const qreal room = innerDiameter * 0.8;
    // Text width grows about linearly with point size, so one scaling step is enough: at 100
    // points with a diagonal of 300 and room for 216, the font becomes 72 points.
    if (diagonal > room && diagonal > 0)
        font.setPointSizeF(qMax(1.0, font.pointSizeF() * room / diagonal));
    return font;
}

} // namespace QZWidgets
