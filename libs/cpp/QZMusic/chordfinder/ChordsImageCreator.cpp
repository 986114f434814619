#include "QZMusic/chordfinder/ChordsImageCreator.h"

#include "QZMusic/chordfinder/ChordsHarmodexSettingsDialog.h"

#include <QGuiApplication>
#include <QPainter>

namespace QZMusic {

// The numbers that set the string counts' pictures apart, in string
// spacings S (x0: first string, c: strings plus c reach the fifth fret
// line, fretStart: where the nut and frets begin, b: a dot's centre, D: its
// size, o: its offset, r0: the top of the marks above the nut, r: of those
// below it).
struct ChordsImageCreator::Variant
{
    double x0, fretStart, b, sizeDivisor, offsetDivisor;
    int c, r0, r;
    bool banjo;
};

ChordsImageCreator::ChordsImageCreator(QObject* parent)
    : QObject(parent)
{
    setSize(QSize(256, 256));
}

void ChordsImageCreator::setSize(const QSize& size)
{
    m_size = size;
    m_rect = QRect(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1));
}

QImage ChordsImageCreator::diagram(const QVector<int>& fingering, const QString& title, const Variant& v) const
{
    QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(m_rect, m_background);

    const int W = m_rect.width();
    const int H = m_rect.height();
    const int n = fingering.size();
    const int w = H / 50;
    QFont font = QGuiApplication::font();
    font.setPixelSize(qMax(1, H / 7 + 7));
    font.setWeight(75);
    painter.setFont(font);
    painter.setPen(QPen(m_foreground, w));
    painter.drawText(m_rect, Qt::AlignHCenter | Qt::AlignTop, title);
    // Without strings there is nothing to space out.
    if (n == 0)
        return image;

    const double S = (W - W / 6.0) / n;
    const double F = (H - 30) / 5.0;
    int m = 0;
    for (int value : fingering) {
        if (value > 0 && (m == 0 || value < m))
            m = value;
    }

    // The first fret shown; an open chord needs no number.
    if (m > 0) {
        const QString number = QString::number(m);
        const QPoint from(number.size() == 1 ? m_rect.left() + 16 : m_rect.left(), m_rect.top() + 27);
        painter.drawText(QRect(from, m_rect.bottomRight()), Qt::AlignLeft | Qt::AlignTop, number);
    }

    // Truncated from full precision: the six strings stand at 53, 88, 124,
    // 160, 195 and 231.
    const double x0 = v.x0 * S;
    for (int k = 0; k < n; ++k) {
        const int x = int(x0 + k * S);
        painter.drawLine(x, 30, x, int((n + v.c) * F + 30));
    }
    const int fretFrom = int(v.fretStart * S);
    const int fretTo = int(x0 + (n - 1) * S);
    for (int i = 0; i <= 4; ++i) {
        // The nut is thick when the first fret shows.
        painter.setPen(QPen(m_foreground, i == 0 && m <= 1 ? 3 * w : w));
        const int y = int(i * F + 30);
        painter.drawLine(fretFrom, y, fretTo, y);
    }
    painter.setPen(QPen(m_foreground, w));

    QVector<int> marks = fingering;
    if (ChordsHarmodexSettingsDialog::isLeftHand()) {
        const int from = v.banjo ? 1 : 0;
        for (int k = from; k < n; ++k)
            marks[k] = fingering.at(n - 1 - k + from);
    }

    const int D = int(S / v.sizeDivisor);
    const double o = S / v.offsetDivisor;
    // The open circles and mute crosses stand in the band above the nut,
    // a gap clear of the thick nut and of each other, with a lighter pen
    // than the lines, centred where a dot of the string would be.
    const int markPen = qMax(1, w * 3 / 5);
    const int markGap = qMax(2, H / 64);
    const int markTop = qMax(v.r0, markPen / 2 + 1);
    const double nutTop = 30 - 1.5 * w;
    const int markSize
        = qMax(1, qMin(D, qMin(int(nutTop - markGap - markPen / 2.0) - markTop, int(S) - markGap - markPen)));
    for (int k = 0; k < n; ++k) {
        const int value = marks.at(k);
        const int L = int(int(v.b * S + k * S) - o);
        if (value <= 0) {
            const QRect box(L + (D - markSize) / 2, markTop, markSize, markSize);
            painter.save();
            painter.setPen(QPen(m_foreground, markPen, Qt::SolidLine, Qt::FlatCap));
            painter.setBrush(Qt::NoBrush);
            if (value == 0) {
                painter.drawEllipse(box);
            } else {
                painter.drawLine(box.topLeft(), box.bottomRight());
                painter.drawLine(box.topRight(), box.bottomLeft());
            }
            painter.restore();
        } else {
            const int row = value - m + 1;
            if (row < 1 || row > 4)
                continue;
            const int top = int(row * F - v.r);
            painter.setBrush(Qt::black);
            painter.drawEllipse(QRect(L, top, D, D));
        }
    }
    return image;
}

QImage ChordsImageCreator::sixStringsImage(const QVector<int>& fingering, const QString& title) const
{
    return diagram(fingering, title, {1.5, 1.5, 1.5, 1.5, 3.0, -2, 2, 4, false});
}

QImage ChordsImageCreator::fiveStringsImage(const QVector<int>& fingering, const QString& title) const
{
    return diagram(fingering, title, {1.5, 1.5, 1.5, 1.7, 3.5, -1, 2, 4, false});
}

QImage ChordsImageCreator::banjoImage(const QVector<int>& fingering, const QString& title) const
{
    return diagram(fingering, title, {1.5, 2.6, 1.5, 1.7, 3.5, -1, 2, 4, true});
}

QImage ChordsImageCreator::fourStringsImage(const QVector<int>& fingering, const QString& title) const
{
    return diagram(fingering, title, {1.5, 1.5, 1.5, 2.0, 4.0, 0, 2, 4, false});
}

QImage ChordsImageCreator::threeStringsImage(const QVector<int>& fingering, const QString& title) const
{
    return diagram(fingering, title, {1.1, 1.1, 1.15, 2.5, 4.0, 1, 1, 6, false});
}

QImage ChordsImageCreator::tabImage(const QVector<int>& fingering, const QString& title) const
{
    QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    painter.fillRect(m_rect, m_background);
    const int W = m_rect.width();
    const int H = m_rect.height();
    const int n = fingering.size();
    QFont font = QGuiApplication::font();
    font.setPixelSize(qMax(1, H / 7 + 7));
    painter.setFont(font);
    painter.setPen(QPen(m_foreground, H / 50));
    painter.drawText(m_rect, Qt::AlignHCenter | Qt::AlignTop, title);

    const int L = (H - 10) / (n + 1);
    const int y0 = L + 15;
    const int last = y0 + (n - 1) * L;
    font.setPixelSize(qMax(1, H / 7 + n / 4));
    painter.setFont(font);
    painter.drawText(QRect(QPoint(40, y0), QPoint(W - 41, last - 1)), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("T\nA\nB"));
    painter.drawLine(40, y0, 40, last);
    painter.drawLine(44, y0, 44, last);
    font.setPixelSize(qMax(1, H / 7));
    painter.setFont(font);
    for (int i = 1; i <= n; ++i) {
        const int y = y0 + (i - 1) * L;
        painter.drawLine(40, y, W - 40, y);
        const int value = fingering.at(n - i);
        if (value >= 0)
            painter.drawText(QPoint(W / 2, y + (H / 7) / 2 - 1), QString::number(value));
    }
    return image;
}

} // namespace QZMusic
