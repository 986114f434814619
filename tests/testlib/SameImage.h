#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace BcTest {

// Whether a shown pixmap is the picture file `resource`, pixel for pixel
// (the file taken in the pixmap's format, which the display may have
// changed).
inline bool sameImage(const QPixmap& shown, const QString& resource)
{
    const QImage image = shown.toImage();
    return image == QImage(resource).convertToFormat(image.format());
}

} // namespace BcTest
