#pragma once

#include "StyleSheet.h"

#include <QImage>
#include <QRegularExpression>
#include <QString>

#include <climits>

namespace BcTest {

// The picture the program's style sheet names for `selector` (the first url
// in its rule).
inline QString pictureOf(const QString& selector)
{
    const QRegularExpression rule(QRegularExpression::escape(selector) + "\\{[^}]*url\\((:/[^)]*)\\)");
    return rule.match(styleSheetText()).captured(1);
}

// Mean difference per channel (alpha too), 0 to 255; INT_MAX for pictures
// of different sizes.
inline int meanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return INT_MAX;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q))
                   + qAbs(qAlpha(p) - qAlpha(q));
        }
    return int(sum / (4 * qint64(a.width()) * a.height()));
}

// Pixels that are nearly opaque.
inline int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 200;
    return count;
}

} // namespace BcTest
