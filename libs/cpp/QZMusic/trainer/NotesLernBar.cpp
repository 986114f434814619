/*
 * Paints two right and wrong counts as a green and a red strip that share the widget's width, with
 * the percentage on top. The counts are read afresh at each paint, and with no answers only the
 * plain frame appears.
 */
#include "QZMusic/trainer/NotesLernBar.h"

#include <QLinearGradient>
#include <QPainter>

namespace QZMusic {

NotesLernBar::NotesLernBar(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("NotesLernBar"));
    setFixedHeight(24);
}

void NotesLernBar::paintEvent(QPaintEvent* event)
{
    // Widened before adding, so two large int counts cannot overflow. The test below also prevents
    // a division by zero.
    const qint64 total = qint64(m_rightCount) + m_wrongCount;
    if (total > 0 && m_rightCount >= 0 && m_wrongCount >= 0) {
        const int w = width();
        const int h = height();
        const float percent = float(m_rightCount) * 100.0f / float(total);
        const float share = percent / 100.0f;
        // With 3 right and 1 wrong at width 200, green takes 150 and red the remaining 50.
        const int rightWidth = int(w * share);

        QPainter painter(this);
        painter.setPen(Qt::NoPen);

        QLinearGradient green(0, 0, 0, h);
        green.setColorAt(0, QColor(20, 90, 20));
        green.setColorAt(0.5, QColor(90, 220, 90));
        green.setColorAt(1, QColor(20, 90, 20));
        painter.fillRect(QRect(0, 0, rightWidth, h), green);

        QLinearGradient red(0, 0, 0, h);
        red.setColorAt(0, QColor(90, 20, 20));
        red.setColorAt(0.5, QColor(220, 90, 90));
        red.setColorAt(1, QColor(90, 20, 20));
        painter.fillRect(QRect(rightWidth, 0, int(w - w * share), h), red);

        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QString::number(int(percent)) + QLatin1Char('%'));
    }
    // The painter above has gone out of scope here, as a widget allows one active painter at a
    // time.
    QFrame::paintEvent(event);
}

} // namespace QZMusic
