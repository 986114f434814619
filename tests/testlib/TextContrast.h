#pragma once

#include <QColor>
#include <QImage>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>

namespace BcTest {

// WCAG's relative luminance and contrast ratio.
inline double luminance(const QColor& colour)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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
                ratios.append(contrast(QColor(p), QColor(q)));
        }
    }
    if (ratios.isEmpty())
        return 0.0;
    std::sort(ratios.begin(), ratios.end(), std::greater<double>());
    return ratios.at(ratios.size() / 10);
}

} // namespace BcTest
