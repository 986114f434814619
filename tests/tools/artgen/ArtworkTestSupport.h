#pragma once

#include "StyleSheet.h"

#include <QImage>
#include <QRegularExpression>
#include <QString>

namespace BcTest {

// The picture the program's style sheet names for `selector` (the first url
// in its rule).
inline QString pictureOf(const QString& selector)
{
    const QRegularExpression rule(QRegularExpression::escape(selector) + "\\{[^}]*url\\((:/[^)]*)\\)");
    return rule.match(styleSheetText()).captured(1);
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
