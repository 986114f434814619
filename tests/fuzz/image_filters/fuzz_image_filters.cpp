// The image filters over pictures as they come from outside: any bytes
// after eight bytes of filter settings, decoded by Qt into a picture of at
// most 64 x 64 pixels (larger ones are the decoders' business, not the
// filters'), then every filter with settings taken from the input,
// hostile values included. Pointwise filters keep the picture's size.

#include "graphics/GraphX.h"

#include "FuzzTarget.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QLoggingCategory>

#include <algorithm>

using ZGraphX::GraphX;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BcFuzz::ensureApplication<QGuiApplication>();
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8 || size > 64 * 1024)
        return 0;
    // Settings: small signed values, and a few raw extremes.
    const auto setting = [data](int i) { return int(qint8(data[i])); };
    QByteArray picture = BcFuzz::bytes(data + 8, size - 8);
    QBuffer buffer(&picture);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() > 64 || declared.height() > 64)
        return 0;
    const QImage image = reader.read();
    if (image.isNull() || image.width() > 64 || image.height() > 64)
        return 0;

    const auto sameSize = [&image](const QImage& result) { BC_FUZZ_CHECK(result.size() == image.size()); };
    sameSize(GraphX::toGrey(image));
    sameSize(GraphX::brightnessContrastSaturation(image, setting(0) * 3, setting(1) * 3, setting(2) / 16.0f));
    sameSize(GraphX::inverted(image));
    sameSize(GraphX::thresholded(image, setting(3) * 2));
    QVector<int> levels = {setting(4), 0, setting(5) * 2, 255};
    std::sort(levels.begin(), levels.end()); // ascending, as callers give them
    sameSize(GraphX::quantized(image, levels));
    sameSize(GraphX::replaceHue(image, QColor::fromRgb(QRgb(0xff000000u | data[0] << 16 | data[1] << 8 | data[2])),
                                QColor::fromRgb(QRgb(0xff000000u | data[3] << 16 | data[4] << 8 | data[5]))));
    sameSize(GraphX::colorBalance(image, setting(0), setting(1), setting(2)));
    sameSize(GraphX::brightnessPercent(image, setting(3) * 4));
    GraphX::autoLevels(image, setting(4), setting(5));
    GraphX::levels(image, setting(6), setting(7));
    GraphX::outputLevels(image, setting(0), setting(1) * 2);
    GraphX::posterize(image, setting(2));
    sameSize(GraphX::mirrored(image, data[3] & 1, data[3] & 2));
    GraphX::rotatedLeft(image);
    GraphX::rotatedRight(image);
    sameSize(GraphX::rotated180(image));
    GraphX::framed(image, setting(4), Qt::black);
    GraphX::fitted(image, QSize(setting(5), setting(6)), Qt::white);
    GraphX::cropped(image, setting(0), setting(1), setting(2), setting(3));
    GraphX::croppedPercent(image, setting(4), setting(5), setting(6), setting(7));
    sameSize(GraphX::edges(image));
    const QImage turned = GraphX::rotatedLeft(image);
    GraphX::difference(image, turned);
    GraphX::average(image, turned);
    GraphX::checkerBlend(image, turned);
    GraphX::checkerBlendThreeQuarters(image, turned);
    GraphX::maskedCopy(image, turned, GraphX::thresholded(image, 128));
    GraphX::replaceSimilar(image, turned, setting(7));
    GraphX::blurRect(image, QRect(setting(0), setting(1), setting(2), setting(3)), setting(4) / 4, data[5] & 1);
    return 0;
}
