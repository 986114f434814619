/*
 * Holds a picture as separate planes of samples, one array per channel, and edits them in place. A
 * constructor fills the planes from a file, a QImage or a single colour; the point operations then
 * change them, and toImage() reads them back through pixel(). The depth decides what the red plane
 * means: black or white at 1, a palette index or grey at 8, the red channel at 24. Sizes must be
 * set before planes are allocated, and a null plane means that the picture has no such channel.
 * The operations return the object itself, so calls can be chained.
 */
#include "graphics/ImageProcess.h"

#include "ZTools/FileNames.h"
#include "ZTools/FileReading.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstring>

namespace ZGraphX {

namespace {

// The trailing () zeroes the samples, so a plane that is never filled reads as 0. A negative count
// gives an empty array, not a null pointer.
template<typename T>
std::unique_ptr<T[]> plane(int count)
{
    return std::unique_ptr<T[]>(new T[size_t(std::max(count, 0))]());
}

// A missing plane stays missing in the copy, because the operations test the pointers to learn
// which channels exist.
template<typename T>
std::unique_ptr<T[]> copyOf(const std::unique_ptr<T[]>& source, int count)
{
    if (!source)
        return nullptr;
    auto copy = plane<T>(count);
    std::copy(source.get(), source.get() + std::max(count, 0), copy.get());
    return copy;
}

// Samples of the floating-point planes become integers by truncation.
template<typename T>
int toInt(T value)
{
    return int(value);
}

int clampTo(int value, int low, int high)
{
    return value > high ? high : (value < low ? low : value);
}

} // namespace

template<typename T>
ImageProcessT<T>::ImageProcessT(const char* fileName)
{
    // Only a regular file is read: a pipe would block for ever. The name is
    // the system's bytes, not Latin-1.
    QFile file(ZTools::fileNameFromBytes(fileName));
    QImage image;
    if (ZTools::openFileForReading(file, MaximumFileSize))
        image = QImageReader(&file).read();
    // A file that cannot be opened or decoded leaves a null image, hence a width and height of 0.
    width = image.width();
    height = image.height();
    fillFrom(image.convertToFormat(QImage::Format_RGB32));
}

// At depth 1 the colour is 0 or 1, stored as 0 or 255; at depth 8 it is a palette index, masked to
// a byte for byte samples. Any other depth gets three planes split from 0xRRGGBB, so 0x102030
// fills them with 16, 32 and 48.
template<typename T>
ImageProcessT<T>::ImageProcessT(const int& depthBits, const int& w, const int& h, const int& colour)
{
    depth = qint8(depthBits);
    width = std::max(w, 0);
    height = std::max(h, 0);
    const int count = sampleCount();
    redPlane = plane<T>(count);
    if (depth == 1) {
        const int value = colour * 255;
        const T sample = std::is_same<T, unsigned char>::value ? T(value & 0xff) : T(value);
        std::fill(redPlane.get(), redPlane.get() + count, sample);
    } else if (depth == 8) {
        makeIdentityPalette();
        const T sample = std::is_same<T, unsigned char>::value ? T(colour & 0xff) : T(colour);
        std::fill(redPlane.get(), redPlane.get() + count, sample);
    } else {
        greenPlane = plane<T>(count);
        bluePlane = plane<T>(count);
        std::fill(redPlane.get(), redPlane.get() + count, T((colour >> 16) & 0xff));
        std::fill(greenPlane.get(), greenPlane.get() + count, T((colour >> 8) & 0xff));
        std::fill(bluePlane.get(), bluePlane.get() + count, T(colour & 0xff));
    }
}

template<typename T>
ImageProcessT<T>::ImageProcessT(const QImage& image)
{
    width = image.width();
    height = image.height();
    // Kept beside the planes because toImage() takes the top byte of its pixels from it.
    sourceImage = image.convertToFormat(QImage::Format_RGB32);
    fillFrom(sourceImage);
}

// Planes and palettes are duplicated rather than shared, so editing one object leaves the other
// unchanged. The sizes are initialised first, as the sample count is needed for the copies.
template<typename T>
ImageProcessT<T>::ImageProcessT(const ImageProcessT& other)
    : GraphX()
    , width(other.width)
    , height(other.height)
    , originX(other.originX)
    , originY(other.originY)
    , depth(other.depth)
    , grayscale(other.grayscale)
    , maximum(other.maximum)
    , minimum(other.minimum)
{
    const int count = sampleCount();
    redPlane = copyOf(other.redPlane, count);
    greenPlane = copyOf(other.greenPlane, count);
    bluePlane = copyOf(other.bluePlane, count);
    alphaPlane = copyOf(other.alphaPlane, count);
    paletteRed = copyOf(other.paletteRed, 256);
    paletteGreen = copyOf(other.paletteGreen, 256);
    paletteBlue = copyOf(other.paletteBlue, 256);
}

template<typename T>
ImageProcessT<T>::~ImageProcessT() = default;

// Expects 32-bit pixels and the width and height already set. Samples are stored row by row
// without padding, and both loops also stop at `count`, so a write cannot pass the end of the
// planes.
template<typename T>
void ImageProcessT<T>::fillFrom(const QImage& rgb32)
{
    depth = 24;
    const int count = sampleCount();
    redPlane = plane<T>(count);
    greenPlane = plane<T>(count);
    bluePlane = plane<T>(count);
    alphaPlane = plane<T>(count);
    if (rgb32.isNull())
        return;
    int i = 0;
    for (int y = 0; y < rgb32.height() && i < count; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        for (int x = 0; x < rgb32.width() && i < count; ++x, ++i) {
            const QRgb p = line[x];
            alphaPlane[i] = T((p >> 24) & 0xff);
            redPlane[i] = T((p >> 16) & 0xff);
            greenPlane[i] = T((p >> 8) & 0xff);
            bluePlane[i] = T(p & 0xff);
        }
    }
}

template<typename T>
void ImageProcessT<T>::makeIdentityPalette()
{
    paletteRed = plane<unsigned char>(256);
    paletteGreen = plane<unsigned char>(256);
    paletteBlue = plane<unsigned char>(256);
    // Index k maps to the grey (k, k, k), which makes an index and its brightness the same number.
    for (int k = 0; k < 256; ++k)
        paletteRed[k] = paletteGreen[k] = paletteBlue[k] = (unsigned char)k;
}

template<typename T>
int ImageProcessT<T>::pixel(int column, int row)
{
    // The casts turn a negative coordinate into a huge value, so one comparison rejects both ends:
    // column -1 becomes 4294967295. A position outside the picture reads as 0.
    if (unsigned(column) >= unsigned(width) || unsigned(row) >= unsigned(height) || !redPlane)
        return 0;
    const int i = row * width + column;
    if (depth == 24 && greenPlane && bluePlane)
        return (toInt(redPlane[i]) & 0xff) << 16 | (toInt(greenPlane[i]) & 0xff) << 8 | (toInt(bluePlane[i]) & 0xff);
    // The reverse of the storage at depth 1: 0 and 255 read back as 0 and 1, with the cut at 128.
    if (depth == 1)
        return redPlane[i] >= T(128) ? 1 : 0;
    return toInt(redPlane[i]);
}

// Takes the value in the form pixel() returns: 0xRRGGBB at depth 24, an index at 8, 0 or 1 at
// depth 1. Positions outside the picture and other depths are ignored.
template<typename T>
void ImageProcessT<T>::setPixel(int column, int row, int value)
{
    if (unsigned(column) >= unsigned(width) || unsigned(row) >= unsigned(height) || !redPlane)
        return;
    const int i = row * width + column;
    const bool bytes = std::is_same<T, unsigned char>::value;
    if (depth == 8) {
        redPlane[i] = T(value & 0xff);
    } else if (depth == 24 && greenPlane && bluePlane) {
        redPlane[i] = T((value >> 16) & 0xff);
        greenPlane[i] = T((value >> 8) & 0xff);
        bluePlane[i] = T(value & 0xff);
    } else if (depth == 1) {
        redPlane[i] = bytes ? T((value * 255) & 0xff) : T(value * 255);
    }
}

// --- 8-bit point operations -------------------------------------------------

template<>
ImageProcessT<unsigned char>& ImageProcessT<unsigned char>::addValue(const int& value)
{
    const int count = sampleCount();
    auto shift = [&](unsigned char* samples, int n) {
        for (int i = 0; i < n; ++i)
            samples[i] = (unsigned char)clampTo(samples[i] + value, minimum, maximum);
    };
    // With a colour palette the samples are indexes, and adding to them would pick unrelated
    // colours; the palette entries are shifted instead. Results are clamped, so with limits of 0
    // and 255, 250 + 10 gives 255.
    if (grayscale || depth != 8) {
        if (redPlane)
            shift(redPlane.get(), count);
        if (greenPlane) {
            shift(greenPlane.get(), count);
            if (bluePlane)
                shift(bluePlane.get(), count);
        }
    } else if (paletteRed && paletteGreen && paletteBlue) {
        shift(paletteRed.get(), 256);
        shift(paletteGreen.get(), 256);
        shift(paletteBlue.get(), 256);
    }
    // Shifted samples may lie between the two limits, so they are cut back to two values.
    if (depth == 1)
        threshold(127);
    return *this;
}

template<>
ImageProcessT<unsigned char>& ImageProcessT<unsigned char>::threshold(const int& level)
{
    const int count = sampleCount();
    if (!redPlane)
        return *this;
    // Colour is reduced to grey first, as the plain mean of the channels: 10, 20 and 33 give 63 /
    // 3 = 21. The palette must be read before it is reset to identity, since from then on the
    // samples are brightness, not indexes.
    if (!grayscale) {
        if (depth == 8 && paletteRed) {
            for (int i = 0; i < count; ++i) {
                const int k = redPlane[i];
                redPlane[i] = (unsigned char)((paletteRed[k] + paletteGreen[k] + paletteBlue[k]) / 3);
            }
            makeIdentityPalette();
        } else if (depth == 24 && greenPlane && bluePlane) {
            for (int i = 0; i < count; ++i) {
                const auto grey = (unsigned char)((redPlane[i] + greenPlane[i] + bluePlane[i]) / 3);
                redPlane[i] = greenPlane[i] = bluePlane[i] = grey;
            }
        }
        if (depth != 1)
            grayscale = true;
    }
    const auto hi = (unsigned char)maximum;
    const auto lo = (unsigned char)minimum;
    // The three planes are equal by now, so testing red is enough, and writing all of them keeps
    // the pixel grey. A sample equal to the level becomes `hi`.
    if (grayscale && depth == 24 && greenPlane && bluePlane) {
        for (int i = 0; i < count; ++i)
            redPlane[i] = greenPlane[i] = bluePlane[i] = redPlane[i] >= level ? hi : lo;
    } else {
        for (int i = 0; i < count; ++i)
            redPlane[i] = redPlane[i] >= level ? hi : lo;
    }
    return *this;
}

template<>
void ImageProcessT<unsigned char>::applyTable(unsigned char* samples, const unsigned char* table)
{
    if (!samples || !table)
        return;
    const int count = sampleCount();
    for (int i = 0; i < count; ++i)
        samples[i] = table[samples[i]];
}

// The table needs 256 entries, one for each possible sample. A null table skips the mapping, but
// depth 1 is still cut to the two limits, 126 going low and 127 high.
template<>
ImageProcessT<unsigned char>& ImageProcessT<unsigned char>::applyLookupTable(const unsigned char* table)
{
    if (table) {
        applyTable(redPlane.get(), table);
        if (greenPlane) {
            applyTable(greenPlane.get(), table);
            applyTable(bluePlane.get(), table);
        }
    }
    if (depth == 1 && redPlane) {
        const int count = sampleCount();
        for (int i = 0; i < count; ++i)
            redPlane[i] = redPlane[i] > 126 ? (unsigned char)maximum : (unsigned char)minimum;
    }
    return *this;
}

// `counts` needs room for 256 entries and is zeroed even when there are no samples to count. Null
// `samples` means the red plane; another array must hold as many samples as a plane.
template<>
ImageProcessT<unsigned char>& ImageProcessT<unsigned char>::histogram(int* counts, unsigned char* samples)
{
    if (!counts)
        return *this;
    std::fill(counts, counts + 256, 0);
    if (!samples)
        samples = redPlane.get();
    if (!samples)
        return *this;
    const int count = sampleCount();
    for (int i = 0; i < count; ++i)
        ++counts[samples[i]];
    return *this;
}

template<>
QImage ImageProcessT<unsigned char>::toImage()
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, uint(pixel(x, y)));
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (!sourceImage.isNull()) {
        // Scaling to the present size gives both images the same line length, which the copy below
        // relies on. The top byte comes from the source, the lower 24 bits from the planes.
        const QImage alpha = sourceImage.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                 .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < alpha.height(); ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
            QRgb* to = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < alpha.width(); ++x)
                to[x] = (from[x] & 0xff000000u) | (to[x] & 0x00ffffffu);
        }
    }
    return image;
}

// The template's members are defined in this source file, so other units link to these
// instantiations. The unsigned char specialisations have to stand above them, as C++ forbids
// specialising a member after its instantiation.
template class ImageProcessT<unsigned char>;
template class ImageProcessT<float>;
template class ImageProcessT<double>;

ImageProcess::~ImageProcess() = default;
ImageProcessFloat::~ImageProcessFloat() = default;
ImageProcessDouble::~ImageProcessDouble() = default;

} // namespace ZGraphX
