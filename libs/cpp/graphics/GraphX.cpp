/*
 * Image operations that return a new picture and leave their arguments as they are. Related
 * operations share a helper: mapPixels() for work on single pixels, throughTable() for curves on
 * the 8-bit planes, combined() for two pictures, quarterTurn() for the turns. The pixel walkers
 * need 32-bit formats and to32Bit() converts anything else first, so a result may have another
 * format than its input. mapPixels() hands over premultiplied pixels as stored. Label drawing,
 * data URIs and a bounded text formatter are also here.
 */
#include "graphics/GraphX.h"

#include "ZTools/TextEncoding.h"
#include "graphics/ColorMatrix.h"
#include "graphics/ImageProcess.h"
#include "graphics/Logging.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <vector>

namespace ZGraphX {

namespace {

bool is32Bit(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
           || format == QImage::Format_ARGB32_Premultiplied;
}

// One step of the blur for a line of values: each running value pulled
// k/16 of the way towards the line's value, which takes the result.
void pullLine(int* __restrict running, uchar* __restrict line, int count, int k)
{
    for (int i = 0; i < count; ++i) {
        // In units of 1/16. The step is truncated towards zero, so the value never overshoots and
        // stays in 0..4080. With k = 8, a running 160 (10) and a new 26 give 160 + 8 * (416 - 160)
        // / 16 = 288, and 18 is stored.
        running[i] += k * ((int(line[i]) << 4) - running[i]) / 16;
        line[i] = uchar(running[i] >> 4);
    }
}

// Scan-line walkers read 32-bit words: anything else is converted first.
QImage to32Bit(const QImage& image)
{
    return is32Bit(image.format()) ? image : image.convertToFormat(QImage::Format_ARGB32);
}

int clamp255(int value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

int clamp255(double value)
{
    // Compared before the cast, so a value beyond the int range is never converted; fractions are
    // cut off.
    return value <= 0.0 ? 0 : (value >= 255.0 ? 255 : int(value));
}

// Every pixel of a 32-bit copy through `map`.
template<typename Map>
QImage mapPixels(const QImage& image, Map map)
{
    QImage result = to32Bit(image);
    // to32Bit() may hand back the caller's own shared pixels; from here on they are a private
    // copy.
    result.detach();
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = map(line[x]);
    }
    return result;
}

template<typename Channel>
QImage mapColourChannels(const QImage& image, Channel channel)
{
    return mapPixels(image, [&](QRgb p) {
        return qRgba(channel(qRed(p), p), channel(qGreen(p), p), channel(qBlue(p), p), qAlpha(p));
    });
}

float luminance(QRgb p)
{
    const float r = float(qRed(p)), g = float(qGreen(p)), b = float(qBlue(p));
    return std::sqrt(0.299f * r * r + 0.587f * g * g + 0.114f * b * b);
}

// The 8-bit planes of `image` through one table, back as Format_ARGB32.
QImage throughTable(const QImage& image, const unsigned char* table)
{
    ImageProcess planes(image);
    planes.applyLookupTable(table);
    return planes.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Pixel (x, y) of a 32-bit image.
inline QRgb& at(QImage& image, int x, int y)
{
    // scanLine() detaches a shared image; the const overload below reads without that. Neither
    // checks x or y.
    return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
}
inline QRgb at(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

// A new image of `size` in the format of `like` (a 32-bit one).
QImage blankLike(const QImage& like, const QSize& size)
{
    // The pixels are uninitialised: each caller must fill the image or write every pixel.
    return QImage(size, like.format());
}

QSize commonSize(const QImage& a, const QImage& b)
{
    return QSize(std::min(a.width(), b.width()), std::min(a.height(), b.height()));
}

QImage checker(const QImage& image, const QImage& other, bool threeQuarters)
{
    // Doubling turns each pixel into a 2 x 2 block. Two or three of its places are taken from the
    // other picture, and the smooth shrinking averages the block: own value 100 and other 200 give
    // about 150, or 175 with three quarters. Outside the common area `image` stays alone.
    QImage first = to32Bit(image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    const QImage second = to32Bit(other.scaled(other.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    const QSize common = commonSize(first, second);
    for (int y = 0; y < common.height(); y += 2) {
        for (int x = 0; x < common.width(); x += 2) {
            const QRgb p = at(second, x, y);
            if (x + 1 < first.width())
                at(first, x + 1, y) = p;
            if (y + 1 < first.height())
                at(first, x, y + 1) = p;
            if (threeQuarters && x + 1 < first.width() && y + 1 < first.height())
                at(first, x + 1, y + 1) = p;
        }
    }
    return first.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A copy of the first image whose pixels in the area both share are
// `combine(own, other's)`.
template<typename Combine>
QImage combined(const QImage& image, const QImage& other, Combine combine)
{
    // The result has the size of the first picture; where the second does not reach, the first
    // one's pixels remain.
    QImage result = to32Bit(image).copy();
    const QImage second = to32Bit(other);
    const QSize common = commonSize(result, second);
    for (int y = 0; y < common.height(); ++y)
        for (int x = 0; x < common.width(); ++x)
            at(result, x, y) = combine(at(result, x, y), at(second, x, y));
    return result;
}

QImage swapChannels(const QImage& image, int first, int second)
{
    return mapPixels(image, [=](QRgb p) {
        int c[3] = {qRed(p), qGreen(p), qBlue(p)};
        std::swap(c[first], c[second]);
        return qRgba(c[0], c[1], c[2], qAlpha(p));
    });
}

} // namespace

int GraphX::midRange(int a, int b, int c, int d)
{
    // The middle between the extremes, not the mean: 1, 4, 4 and 9 give 5, whatever the two inner
    // values are.
    return (std::max({a, b, c, d}) + std::min({a, b, c, d})) / 2;
}

void GraphX::drawLabel(QPainter* painter, const QPoint& position, const QString& text, const QFont& font,
                       const QColor& colour, bool whitePen, float opacity)
{
    if (!painter)
        return;
    // save() and restore() around the whole drawing give the caller its painter state back.
    painter->save();
    painter->setFont(font);
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    const int x = position.x(), y = position.y();
    painter->setRenderHint(QPainter::Antialiasing, true);

    painter->setPen(Qt::NoPen);
    painter->setOpacity(0.6);
    painter->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    // The shadow goes first and is 3 pixels wider and higher than the label, so it shows along the
    // right and lower edges.
    painter->drawRoundedRect(QRect(x, y, w + 15, h + 6), 100, 100, Qt::RelativeSize);

    painter->setOpacity(1.0);
    painter->setOpacity(opacity);
    QRadialGradient gradient(QPointF(x + 2, y + 2), w + 12, QPointF(x + 2, y + 2));
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, colour);
    painter->setBrush(gradient);
    if (whitePen)
        painter->setPen(QPen(Qt::white));
    painter->drawRoundedRect(QRect(x, y, w + 12, h + 3), 100, 100, Qt::RelativeSize);

    painter->setPen(QPen(Qt::white));
    painter->drawText(QRect(QPoint(x, y), QPoint(x + w + 11, y + h + 2)), Qt::AlignCenter, text);
    painter->restore();
}

QImage GraphX::toGrey(const QImage& image)
{
    return mapPixels(image, [](QRgb p) {
        const int g = clamp255(int((qRed(p) + qGreen(p) + qBlue(p)) / 3.0));
        return qRgba(g, g, g, qAlpha(p));
    });
}

QImage GraphX::brightnessContrast(const QImage& image, int brightness, int contrast)
{
    // Contrast 0 gives factor 1, 127 gives 2 and -127 gives 0. Brightness is added before the
    // scaling and grows with it: 100 with brightness 20 and contrast 127 becomes 240.
    const float f = float(contrast + 127) / 127.0f;
    return mapColourChannels(image, [=](int c, QRgb) { return clamp255(double((float(c + brightness)) * f)); });
}

QImage GraphX::saturation(const QImage& image, float factor)
{
    return mapColourChannels(image, [=](int c, QRgb p) {
        const float l = luminance(p);
        // Moves each channel along the line through the pixel's luminance: factor 0 gives grey, 1
        // leaves the colour and more than 1 spreads the channels apart.
        return clamp255(double(l + factor * (float(c) - l)));
    });
}

QImage GraphX::brightnessContrastSaturation(const QImage& image, int brightness, int contrast, float factor)
{
    const float f = float(contrast + 127) / 127.0f;
    return mapColourChannels(image, [=](int c, QRgb p) {
        const float l = luminance(p);
        // Saturation first, then brightness, then contrast, in one step: values beyond 0..255
        // between these are not cut, as they would be by separate calls.
        return clamp255(double((float(brightness) + l + factor * (float(c) - l)) * f));
    });
}

QImage GraphX::inverted(const QImage& image)
{
    QImage copy = image.copy();
    copy.invertPixels(QImage::InvertRgb);
    return copy;
}

QImage GraphX::thresholded(const QImage& image, int level)
{
    // Each channel is tested by itself, so colours remain: level 128 turns (200, 100, 128) into
    // (255, 0, 255).
    return mapColourChannels(image, [=](int c, QRgb) { return c >= level ? 255 : 0; });
}

QImage GraphX::quantized(const QImage& image, const QVector<int>& levels)
{
    if (levels.isEmpty())
        return image.copy();
    // The levels must rise. A value between two goes to the nearer one, and to the higher on a
    // tie: with 50 and 100, 74 becomes 50 and 75 becomes 100, while 40 becomes 0 and 120 becomes
    // 255.
    return mapColourChannels(image, [&](int v, QRgb) {
        if (v < levels.first())
            return 0;
        if (v > levels.last())
            return 255;
        for (int k = 1; k < levels.size(); ++k) {
            const int low = levels.at(k - 1), high = levels.at(k);
            if (v >= low && v <= high)
                return (v - low) < (high - v) ? low : high;
        }
        return v; // equal to the only level
    });
}

QImage GraphX::swapRedBlue(const QImage& image)
{
    return swapChannels(image, 0, 2);
}

QImage GraphX::swapRedGreen(const QImage& image)
{
    return swapChannels(image, 0, 1);
}

QImage GraphX::swapGreenBlue(const QImage& image)
{
    return swapChannels(image, 1, 2);
}

QImage GraphX::replaceHue(const QImage& image, const QColor& source, const QColor& target)
{
    // getHsv() needs colours that are not premultiplied, so the work is done in Format_ARGB32 and
    // premultiplied at the end.
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    int hs = 0, ss = 0, vs = 0, ht = 0, st = 0, vt = 0;
    source.getHsv(&hs, &ss, &vs);
    target.getHsv(&ht, &st, &vt);
    auto scaled = [](int value, int to, int from) {
        if (from == 0)
            return 0;
        const int v = int(value * (double(to) / double(from)));
        return v >= 256 ? 255 : (v <= 0 ? 0 : v);
    };
    for (int y = 0; y < copy.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x) {
            int h = 0, s = 0, v = 0, a = 0;
            QColor::fromRgba(line[x]).getHsv(&h, &s, &v, &a);
            // Hues up to 9 apart from the source are moved by the same offset, so shades stay
            // distinct: source 10, target 120 and pixel 14 give 124. Saturation and value scale by
            // target over source.
            if (std::abs(h - hs) > 9)
                continue;
            const int hue = (h - hs + ht + 359) % 359;
            line[x] = QColor::fromHsv(hue, scaled(s, st, ss), scaled(v, vt, vs), a).rgba();
        }
    }
    return copy.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage GraphX::colorBalance(const QImage& image, const int& red, const int& green, const int& blue)
{
    ColorMatrix matrix;
    // 127 is neutral: 254 doubles a channel and 0 removes it. map() clamps the result.
    matrix.setScale(float(red) / 127.0f, float(green) / 127.0f, float(blue) / 127.0f, 1.0f);
    return matrix.apply(to32Bit(image));
}

QImage GraphX::brightnessPercent(const QImage& image, const int& percent)
{
    const float p = float(percent) / 100.0f;
    ColorMatrix matrix;
    matrix.setScale(p, p, p, 1.0f);
    return matrix.apply(to32Bit(image));
}

QImage GraphX::autoLevels(const QImage& image, int whiteClip, int blackClip)
{
    ImageProcess planes(image);
    const qint64 n = qint64(planes.width) * planes.height;
    // The clips count half percents of the pixels: with 1,000,000 pixels a blackClip of 2 allows 1
    // %, and `lo` becomes the first value at which the running count passes 10,000. `hi` is found
    // likewise from the top.
    const qint64 lowCount = qint64(double(n) * std::min(blackClip * 0.5, 100.0) / 100.0);
    const qint64 highCount = qint64(double(n) * std::min(whiteClip * 0.5, 100.0) / 100.0);
    int counts[256];
    planes.histogram(counts);
    int lo = 256;
    qint64 running = 0;
    for (int i = 0; i < 256; ++i) {
        running += counts[i];
        if (running > lowCount) {
            lo = i;
            break;
        }
    }
    int hi = -1;
    running = 0;
    for (int i = 255; i >= 0; --i) {
        running += counts[i];
        if (running > highCount) {
            hi = i;
            break;
        }
    }
    unsigned char table[256];
    for (int i = 0; i < 256; ++i) {
        // Stretches lo..hi over the full range: lo 50 and hi 178 give a step of 2, so 114 becomes
        // 128. The division is reached just for lo <= i < hi and so never by zero. `lo` stays 256
        // if no count passes the clip, and the table is then all 0.
        if (lo == 256 || i < lo)
            table[i] = 0;
        else if (i < hi)
            table[i] = (unsigned char)(int(256.0 / (hi - lo) * (i - lo)) & 0xff);
        else
            table[i] = 255;
    }
    planes.applyLookupTable(table);
    return planes.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage GraphX::levels(const QImage& image, int blackPoint, int whiteAmount)
{
    const int s = blackPoint;
    // The same curve as in autoLevels() with fixed ends: blackPoint 20 and whiteAmount 107 stretch
    // 20..148, and 84 becomes 128.
    const int h = 255 - whiteAmount;
    unsigned char table[256];
    for (int i = 0; i < 256; ++i) {
        if (i < s)
            table[i] = 0;
        else if (i < h)
            table[i] = (unsigned char)(int(256.0 / (h - s) * (i - s)) & 0xff);
        else
            table[i] = 255;
    }
    return throughTable(image, table);
}

QImage GraphX::outputLevels(const QImage& image, int low, int high)
{
    unsigned char table[256];
    // Squeezes 0..255 into about low..255 - high: 20 and 20 give 20 for black and 234 for white.
    const double step = double(255 - high - low) / 256.0;
    for (int i = 0; i < 256; ++i)
        table[i] = (unsigned char)(int(double(((low % 256) + 256) % 256) + step * i) & 0xff);
    return throughTable(image, table);
}

QImage GraphX::posterize(const QImage& image, int amount)
{
    // Squeezing merges neighbouring values and the stretching cannot part them again: an amount of
    // 64 leaves 127 values, 64 to 190, spread over nearly the full range.
    return levels(outputLevels(image, amount, amount), amount, amount);
}

QImage GraphX::mirrored(const QImage& image, bool horizontal, bool vertical)
{
    return image.copy().mirrored(horizontal, vertical);
}

namespace {

// A quarter turn: result (x, y) = source (y, h - 1 - x) when turning right,
// source (w - 1 - y, x) when turning left. Copied in square tiles, so that
// the lines of both images a tile touches stay in the cache while it is
// copied, instead of one column of the source per result line.
template<bool Right>
QImage quarterTurn(const QImage& image)
{
    const QImage source = to32Bit(image);
    const int w = source.width(), h = source.height();
    QImage result = blankLike(source, QSize(h, w));
    if (result.isNull())
        return result;
    constexpr int tile = 32;
    // The raw pointers are taken once, so no detach check runs per pixel; `result` must not be
    // shared before the loops end.
    const uchar* in = source.constBits();
    const qsizetype inStride = source.bytesPerLine();
    uchar* out = result.bits();
    const qsizetype outStride = result.bytesPerLine();
    for (int y0 = 0; y0 < w; y0 += tile) {
        const int y1 = std::min(y0 + tile, w);
        for (int x0 = 0; x0 < h; x0 += tile) {
            const int x1 = std::min(x0 + tile, h);
            for (int y = y0; y < y1; ++y) {
                QRgb* line = reinterpret_cast<QRgb*>(out + y * outStride);
                // A result line reads one source column, going upwards for a right turn: the
                // bottom left pixel lands at the top left.
                const int column = Right ? y : w - 1 - y;
                for (int x = x0; x < x1; ++x) {
                    const int row = Right ? h - 1 - x : x;
                    line[x] = reinterpret_cast<const QRgb*>(in + row * inStride)[column];
                }
            }
        }
    }
    return result;
}

} // namespace

QImage GraphX::rotatedLeft(const QImage& image)
{
    return quarterTurn<false>(image);
}

QImage GraphX::rotatedRight(const QImage& image)
{
    return quarterTurn<true>(image);
}

QImage GraphX::rotated180(const QImage& image)
{
    const QImage source = to32Bit(image);
    const int w = source.width(), h = source.height();
    QImage result = blankLike(source, source.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            at(result, x, y) = at(source, w - 1 - x, h - 1 - y);
    return result;
}

QImage GraphX::framed(const QImage& image, int percent, const QColor& colour)
{
    const QImage source = to32Bit(image);
    // The width alone sets the border of all four sides: 5 % of 200 x 100 is 10 and gives 220 x
    // 120. A negative percent gives no border.
    const int b = std::max(0, int(percent * source.width() / 100.0));
    QImage result = blankLike(source, QSize(source.width() + 2 * b, source.height() + 2 * b));
    if (result.isNull())
        return QImage();
    result.fill(colour);
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(result.scanLine(y + b) + size_t(b) * 4, source.constScanLine(y), size_t(source.width()) * 4);
    return result;
}

QImage GraphX::fitted(const QImage& image, const QSize& size, const QColor& colour)
{
    const QImage source = to32Bit(image);
    QImage canvas = blankLike(source, size);
    if (canvas.isNull())
        return QImage();
    // Filled before drawing: 400 x 200 fitted into 100 x 100 covers 100 x 50 at y = 25, and the
    // colour shows above and below.
    canvas.fill(colour);
    const QImage scaled = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&canvas);
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    return canvas;
}

QImage GraphX::cropped(const QImage& image, int left, int right, int top, int bottom)
{
    const QImage source = to32Bit(image);
    const int w = source.width() - left - right;
    const int h = source.height() - top - bottom;
    if (left < 0 || right < 0 || top < 0 || bottom < 0 || w < 1 || h < 1) {
        qCWarning(lcGraphX) << "cropped: the margins leave no picture";
        return QImage();
    }
    QImage result = blankLike(source, QSize(w, h));
    for (int y = 0; y < h; ++y)
        std::memcpy(result.scanLine(y), source.constScanLine(top + y) + size_t(left) * 4, size_t(w) * 4);
    return result;
}

QImage GraphX::croppedPercent(const QImage& image, int left, int right, int top, int bottom)
{
    const int w = image.width(), h = image.height();
    // The divisions round down, so 50 % on both sides of 101 columns still leaves one.
    return cropped(image, left * w / 100, right * w / 100, top * h / 100, bottom * h / 100);
}

QImage GraphX::edges(const QImage& image)
{
    const QImage source = to32Bit(image);
    QImage result = blankLike(source, source.size());
    if (result.isNull())
        return QImage();
    result.fill(0xff000000u);
    const int w = source.width(), h = source.height();
    // Every pixel with all eight neighbours; the border stays black.
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0)
                        continue;
                    const QRgb p = at(source, x + dx, y + dy);
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                }
            const QRgb c = at(source, x, y);
            const int centre[3] = {qRed(c), qGreen(c), qBlue(c)};
            int out[3];
            for (int k = 0; k < 3; ++k) {
                // Eight times the centre minus its neighbours: a flat area gives 0, 200 among 100s
                // gives 800 / 9 = 88, and a pixel darker than the mean of its neighbours is cut to
                // 0.
                const int v = (8 * centre[k] - sum[k]) / 9;
                out[k] = v < 0 ? 0 : std::min(v, 255);
            }
            at(result, x, y) = qRgba(out[0], out[1], out[2], 255);
        }
    }
    return result;
}

QImage GraphX::difference(const QImage& image, const QImage& other)
{
    return combined(image, other, [](QRgb a, QRgb b) {
        return qRgba(std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)), 255);
    });
}

QImage GraphX::average(const QImage& image, const QImage& other)
{
    return combined(image, other, [](QRgb a, QRgb b) {
        return qRgba((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2,
                     (qAlpha(a) + qAlpha(b)) / 2);
    });
}

QImage GraphX::checkerBlend(const QImage& image, const QImage& other)
{
    return checker(image, other, false);
}

QImage GraphX::checkerBlendThreeQuarters(const QImage& image, const QImage& other)
{
    return checker(image, other, true);
}

QImage GraphX::maskedCopy(const QImage& image, const QImage& other, const QImage& mask)
{
    QImage result = to32Bit(image).copy();
    const QImage second = to32Bit(other);
    const QImage maskBits = to32Bit(mask);
    const QSize common = commonSize(result, second);
    // Checked up front, since at() reads the mask over the whole common area without a bounds
    // check.
    if (maskBits.width() < common.width() || maskBits.height() < common.height()) {
        qCWarning(lcGraphX) << "maskedCopy: the mask is smaller than the pictures";
        return QImage();
    }
    // Black in the mask, whatever its alpha, takes the other picture's pixel; a different colour
    // keeps the own one.
    for (int y = 0; y < common.height(); ++y)
        for (int x = 0; x < common.width(); ++x)
            if ((at(maskBits, x, y) & 0x00ffffffu) == 0)
                at(result, x, y) = at(second, x, y);
    return result;
}

QImage GraphX::replaceSimilar(const QImage& image, const QImage& other, const int& tolerance)
{
    return combined(image, other, [&](QRgb a, QRgb b) {
        // Strictly less in all three channels: tolerance 0 replaces nothing and 1 just equal
        // colours. Alpha is not compared but comes along from the other picture.
        const bool similar = std::abs(qRed(a) - qRed(b)) < tolerance && std::abs(qGreen(a) - qGreen(b)) < tolerance
                             && std::abs(qBlue(a) - qBlue(b)) < tolerance;
        return similar ? b : a;
    });
}

QImage GraphX::blurRect(const QImage& image, const QRect& rect, int strength, bool alphaOnly)
{
    // Indexed by strength 1 to 17; a smaller k follows the line more slowly and blurs more. Beyond
    // 17 it is 1, and at 16 a pull would just return each value, so strength 0 and less leave
    // early.
    static const int factors[17] = {14, 10, 8, 6, 5, 5, 4, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2};
    // Premultiplied, so that transparent pixels add no colour of their own to those around them.
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect r = rect.normalized();
    const int firstRow = std::max(0, r.top());
    const int firstColumn = std::max(0, r.left());
    const int lastRow = r.bottom() >= result.height() ? result.height() - 1 : r.bottom();
    const int lastColumn = r.right() >= result.width() ? result.width() - 1 : r.right();
    const int k = strength <= 0 ? 16 : (strength <= 17 ? factors[strength - 1] : 1);
    if (firstRow > lastRow || firstColumn > lastColumn || k == 16)
        return result;

    uchar* bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    const int rows = lastRow - firstRow + 1;
    const int columns = lastColumn - firstColumn + 1;
    auto pixelAt = [&](int x, int y) { return bits + y * stride + qsizetype(x) * 4; };
    // Each value is pulled k/16 of the way towards the next one along the
    // run, in fixed point with 4 fractional bits.
    auto pull = [k](int& z, uchar& p) {
        z += k * ((int(p) << 4) - z) / 16;
        p = uchar(z >> 4);
    };
    // Along the rows: the channels of a pixel side by side, `step` bytes
    // from pixel to pixel.
    auto along = [&](uchar* start, qsizetype step) {
        // The first pixel seeds the running values and is not changed in this pass.
        int z[4];
        for (int c = 0; c < 4; ++c)
            z[c] = int(start[c]) << 4;
        uchar* p = start;
        for (int i = 1; i < columns; ++i) {
            p += step;
            // Byte 3 of a pixel is its alpha on little-endian machines, here and in across().
            if (alphaOnly) {
                pull(z[3], p[3]);
            } else {
                for (int c = 0; c < 4; ++c)
                    pull(z[c], p[c]);
            }
        }
    };
    // Down or up the columns: a running value for every column and channel,
    // the rows walked one after the other, so memory is read in order.
    std::vector<int> z(size_t(columns) * 4);
    auto across = [&](int startRow, int direction) {
        uchar* line = pixelAt(firstColumn, startRow);
        const int width = columns * 4;
        for (int i = 0; i < width; ++i)
            z[size_t(i)] = int(line[i]) << 4;
        for (int row = 1; row < rows; ++row) {
            line += direction * stride;
            if (alphaOnly) {
                for (int i = 3; i < width; i += 4)
                    pull(z[size_t(i)], line[i]);
            } else {
                pullLine(z.data(), line, width, k);
            }
        }
    };
    // Four passes, down, right, up and left, each on the output of the one before. A pass smears
    // in its own direction; the opposite one evens that out.
    across(firstRow, 1);
    for (int y = firstRow; y <= lastRow; ++y)
        along(pixelAt(firstColumn, y), 4);
    across(lastRow, -1);
    for (int y = firstRow; y <= lastRow; ++y)
        along(pixelAt(lastColumn, y), -4);
    return result;
}

QPixmap GraphX::alphaFromPixmap(const QPixmap& pixmap, const QPixmap& mask)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage alpha = mask.toImage()
                             .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    // A null mask cannot be scaled to the size; the picture then comes back with its own alpha.
    if (alpha.size() != image.size())
        return QPixmap::fromImage(image);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QRgb& p = at(image, x, y);
            // The mask's red channel replaces the alpha, so a grey mask works as an opacity map
            // with white as opaque.
            p = (uint(qRed(at(alpha, x, y))) << 24) | (p & 0x00ffffffu);
        }
    return QPixmap::fromImage(image);
}

QImage GraphX::imageFromDataUri(const QString& text)
{
    const int marker = text.indexOf(QLatin1String(":image/"));
    if (marker < 0)
        return QImage();
    // The marker has 7 characters and the next one 8: in data:image/png;base64, the format starts
    // at 11 and the payload at 22.
    const int formatStart = marker + 7;
    const int payloadMarker = text.indexOf(QLatin1String(";base64,"), formatStart);
    if (payloadMarker < 0)
        return QImage();
    const QString format = text.mid(formatStart, payloadMarker - formatStart);
    const QByteArray bytes = ZTools::fromBase64String(text.mid(payloadMarker + 8));
    QImage image;
    image.loadFromData(bytes, format.toLocal8Bit().constData());
    return image;
}

QString GraphX::imageToDataUri(const QImage& image, const QString& format, const int& quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format.toLocal8Bit().constData(), quality);
    // The lower-case format is used as the subtype, so imageFromDataUri() reads the same name back
    // as its loader hint.
    return QStringLiteral("data:image/") + format.toLower() + QStringLiteral(";base64,")
           + ZTools::toBase64String(bytes);
}

QImage GraphX::recompressed(const QImage& image, const QString& format, const int& quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray name = format.toLocal8Bit();
    image.save(&buffer, name.constData(), quality);
    // Decoding what was just encoded yields the picture with the losses of that format and
    // quality.
    return QImage::fromData(bytes, name.constData());
}

int GraphX::sprintf(char* buffer, std::size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // Writes at most `size` bytes with the closing NUL and returns the length the full text needs,
    // so a result of `size` or more means it was cut.
    const int written = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return written;
}

} // namespace ZGraphX
