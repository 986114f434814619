#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>

namespace BcTest {

// WCAG's relative luminance of a colour and the contrast ratio of two.
inline double luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// A pixel of the staff's ink: a line, a head or a sign, not the paper.
inline bool isDark(QRgb pixel)
{
    return qGray(pixel) < 110;
}

inline double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast between the darkest and the lightest pixel of an area of a
// picture: how a drawing stands out from what lies around it there. 1
// for an area outside the picture.
inline double spanContrast(const QImage& image, const QRect& area)
{
    const QRect r = area.intersected(image.rect());
    if (r.isEmpty())
        return 1;
    QRgb darkest = image.pixel(r.topLeft());
    QRgb lightest = darkest;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (luminance(p) < luminance(darkest))
                darkest = p;
            if (luminance(p) > luminance(lightest))
                lightest = p;
        }
    }
    return contrast(darkest, lightest);
}

// The contrast of a text's strongest strokes on two grabs of the same
// area, with the text and without it: among the pixels the text changed
// (by 40 in some channel; antialiased rims change them less), the tenth
// that stand out most against what is there without it. Zero when the
// text changed nothing.
inline double inkContrast(const QImage& withText, const QImage& without)
{
    const QImage a = withText.convertToFormat(QImage::Format_RGB32);
    const QImage b = without.convertToFormat(QImage::Format_RGB32);
    QVector<double> ratios;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int change = std::max(
                {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            if (change >= 40)
                ratios.append(contrast(p, q));
        }
    }
    if (ratios.isEmpty())
        return 0.0;
    std::sort(ratios.begin(), ratios.end(), std::greater<double>());
    return ratios.at(ratios.size() / 10);
}

} // namespace BcTest
