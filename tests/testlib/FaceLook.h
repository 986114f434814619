#pragma once

#include <QColor>
#include <QHash>
#include <QImage>

#include <algorithm>

namespace BcTest {

// How a grabbed widget looks at a glance: the colour most of it shows (its
// face) and the lightness of its lightest pixel (light words on a dark
// face show there).
struct FaceLook
{
    QColor face;
    int lightest = 0;
};

inline FaceLook faceLook(const QImage& image)
{
    QHash<QRgb, int> counts;
    FaceLook look;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
            look.lightest = std::max(look.lightest, image.pixelColor(x, y).lightness());
        }
    if (!counts.isEmpty())
        look.face = QColor::fromRgb(std::max_element(counts.begin(), counts.end()).key());
    return look;
}

// Dark with light words, as the program's pages are.
inline bool darkWithLightWords(const QImage& image)
{
    const FaceLook look = faceLook(image);
    return look.face.lightness() < 90 && look.lightest > 180;
}

} // namespace BcTest
