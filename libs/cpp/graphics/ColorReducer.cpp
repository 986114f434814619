/*
 * Reduces pictures to a colour table and saves the result. The constructor counts the pixels per
 * 15-bit key; reduce() splits the used keys into cubes, averages each cube into a palette entry,
 * and then maps the pixels directly or through error diffusion. Grey pictures take greyPath()
 * instead while detectGray is on. The cubes are ranges of the shared list `keys`, and keyCounts
 * changes its meaning halfway through a run, so the steps of reduce() must keep their order.
 * reduceToPng() and reduceAndSave() wrap a run and the saving.
 */
#include "graphics/ColorReducer.h"

#include "graphics/ImageFile.h"
#include "graphics/ImageProcess.h"
#include "graphics/Logging.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cmath>

namespace ZGraphX {

namespace {

constexpr int kKeys = 32768;

int squaredDistance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

int rearranged(int key, int axis)
{
    // The channel of the chosen axis goes into the top five bits, so that comparing the results
    // sorts by it first. Red 31 alone is key 31 and becomes 31744 for axis 0. Blue, axis 2, is on
    // top already.
    const int red = key & 31, green = (key >> 5) & 31, blue = (key >> 10) & 31;
    if (axis == 0)
        return green | blue << 5 | red << 10;
    if (axis == 1)
        return red | blue << 5 | green << 10;
    return key;
}

// Each channel squeezed into the top `c` + 1 values and spread out again:
// c + 1 levels from 0 to 255.
QImage posterized8Bit(const QImage& source, int c)
{
    // c must be at least 1, as it divides below. With c = 2, b is 253: inputs 0 to 127 become 253,
    // 128 to 254 become 254 and 255 stays 255, which expand to 0, 127 and 255.
    const int b = 255 - c;
    unsigned char compress[256], expand[256];
    for (int j = 0; j < 256; ++j)
        compress[j] = (unsigned char)(b + j * c / 255);
    for (int i = 0; i < 256; ++i)
        expand[i] = i < b ? 0 : (unsigned char)int(255.0 / c * (i - b));
    ImageProcess planes(source);
    planes.applyLookupTable(compress);
    planes.applyLookupTable(expand);
    return planes.toImage().convertToFormat(QImage::Format_ARGB32);
}

int clampByte(int value)
{
    return value <= 0 ? 0 : (value > 255 ? 255 : value);
}

} // namespace

int colorKey(QRgb colour)
{
    // Drops the low three bits of each channel: (200, 100, 50) gives 25 + 12 * 32 + 6 * 1024 =
    // 6553, and keyRed(), keyGreen() and keyBlue() turn that back into (200, 96, 48).
    return (qRed(colour) >> 3) | (qGreen(colour) >> 3) << 5 | (qBlue(colour) >> 3) << 10;
}

int keyRed(int key)
{
    return (key << 3) % 256;
}

int keyGreen(int key)
{
    return (key >> 2) & 0xF8;
}

int keyBlue(int key)
{
    return (key >> 7) & 0xF8;
}

float colorDistance(QRgb a, QRgb b)
{
    return std::sqrt(float(squaredDistance(a, b)));
}

QRgb nearestColor(QRgb colour, const QVector<QRgb>& palette)
{
    QRgb best = 0;
    // -1 stands for no entry seen yet; an empty palette therefore returns 0. The squares rank the
    // entries as the true distances would, without a root.
    int bestDistance = -1;
    for (QRgb entry : palette) {
        const int distance = squaredDistance(colour, entry);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = entry;
        }
    }
    return best;
}

ColorReducer::ColorReducer(const QImage& picture, QObject* parent)
    : QObject(parent)
    , source(picture)
{
    // The working copy drops alpha; `source` keeps it for the transparency steps at the end of a
    // run.
    image = picture.convertToFormat(QImage::Format_RGB32);
    m_histogram.fill(0, kKeys);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++m_histogram[colorKey(line[x])];
    }
    keyCounts = m_histogram;
}

void ColorReducer::fitExtent(Cube& cube) const
{
    // Starts inside out, so the first key sets both ends. The values are cell corners, 0 to 248 in
    // steps of 8.
    cube.redMin = cube.greenMin = cube.blueMin = 255;
    cube.redMax = cube.greenMax = cube.blueMax = 0;
    for (int i = cube.lower; i <= cube.upper; ++i) {
        const int key = keys.at(i);
        cube.redMin = std::min(cube.redMin, keyRed(key));
        cube.redMax = std::max(cube.redMax, keyRed(key));
        cube.greenMin = std::min(cube.greenMin, keyGreen(key));
        cube.greenMax = std::max(cube.greenMax, keyGreen(key));
        cube.blueMin = std::min(cube.blueMin, keyBlue(key));
        cube.blueMax = std::max(cube.blueMax, keyBlue(key));
    }
}

void ColorReducer::sortByAxis(const Cube& cube, int axis)
{
    // `upper` is inclusive, hence the + 1. Sorting just this slice leaves the ranges of the other
    // cubes valid.
    std::sort(keys.begin() + cube.lower, keys.begin() + cube.upper + 1,
              [axis](int a, int b) { return rearranged(a, axis) < rearranged(b, axis); });
}

QImage ColorReducer::reduce(int colours)
{
    if (colours < 1 || colours > 256) {
        qCWarning(lcGraphX) << "ColorReducer: cannot reduce to" << colours << "colours (1 to 256)";
        return QImage();
    }
    if (image.isNull())
        return QImage();
    emit progress(0);
    colors = colours;
    // Keeps the cubes clear of palette place 255, which the transparent pixels need.
    if (source.hasAlphaChannel() && colors >= 255)
        colors = 254;
    // A second run starts from the pixel counts again, not from the palette
    // indices the first one left behind.
    keyCounts = m_histogram;

    if (detectGray && source.allGray())
        return greyPath();

    cubes.fill(Cube(), 256);
    keys.fill(0, kKeys);
    int n = 0;
    qint64 total = 0;
    for (int k = 0; k < kKeys; ++k) {
        if (keyCounts.at(k) != 0) {
            keys[n++] = k;
            total += keyCounts.at(k);
        }
    }
    Cube& first = cubes[0];
    first.lower = 0;
    first.upper = n - 1;
    first.count = total;
    first.level = 0;
    fitExtent(first);
    int cubeCount = 1;

    while (cubeCount < colors) {
        emit progress(int(cubeCount * 10.0 / colors));
        int chosen = -1;
        // The shallowest cube that still has two keys is split next, the earliest on a tie. When
        // none is left, the picture has fewer distinct keys than colours asked for and the loop
        // ends early.
        for (int c = 0; c < cubeCount; ++c) {
            const Cube& cube = cubes.at(c);
            if (cube.lower == cube.upper || cube.level >= 255)
                continue;
            if (chosen < 0 || cube.level < cubes.at(chosen).level)
                chosen = c;
        }
        if (chosen < 0)
            break;
        Cube parent = cubes.at(chosen);
        const int dr = parent.redMax - parent.redMin;
        const int dg = parent.greenMax - parent.greenMin;
        const int db = parent.blueMax - parent.blueMin;
        const int axis = (db >= dg && db >= dr) ? 2 : (dg >= dr ? 1 : 0);
        sortByAxis(parent, axis);

        int i = parent.lower;
        qint64 sum = 0;
        // Walks to the weighted middle but leaves both halves at least one key. Counts 5, 1, 1, 1
        // have half 4 and cut after the first key; counts 1, 1, 1, 9 have half 6, yet the loop
        // stops at 3 because the last key must remain for the high half.
        do {
            sum += keyCounts.at(keys.at(i));
            ++i;
        } while (i < parent.upper && sum < parent.count / 2);

        Cube low = parent, high = parent;
        low.upper = i - 1;
        low.count = sum;
        high.lower = i;
        high.count = parent.count - sum;
        low.level = high.level = parent.level + 1;
        fitExtent(low);
        fitExtent(high);
        cubes[chosen] = low;
        cubes[cubeCount] = high;
        ++cubeCount;
    }

    palette.fill(0, 256);
    for (int c = 0; c < cubeCount; ++c) {
        const Cube& cube = cubes.at(c);
        float red = 0, green = 0, blue = 0;
        for (int i = cube.lower; i <= cube.upper; ++i) {
            const int key = keys.at(i);
            const float weight = float(keyCounts.at(key));
            red += keyRed(key) * weight;
            green += keyGreen(key) * weight;
            blue += keyBlue(key) * weight;
        }
        const float count = cube.count > 0 ? float(cube.count) : 1.0f;
        int r = int(red / count), g = int(green / count), b = int(blue / count);
        if (r == 248 && g == 248 && b == 248)
            r = g = b = 255; // pure white survives the 5-bit cells
        palette[c] = qRgba(r, g, b, 255);
    }
    // Unused places copy entry 0, which the nearest search prefers on a tie.
    for (int c = cubeCount; c < 256; ++c)
        palette[c] = palette.at(0);
    // The means above needed the pixel counts; from here on keyCounts maps a key to its palette
    // index. Each used key lies in exactly one cube, so the lookup below finds an index for each
    // pixel.
    for (int c = 0; c < cubeCount; ++c)
        for (int i = cubes.at(c).lower; i <= cubes.at(c).upper; ++i)
            keyCounts[keys.at(i)] = c;

    QImage mapped;
    // Dithering alters colours before the search, so it cannot use the key table and compares with
    // the whole palette.
    if (dither) {
        mapped = errorDiffused(image, palette);
    } else {
        mapped = QImage(image.size(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            QRgb* to = reinterpret_cast<QRgb*>(mapped.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                to[x] = palette.at(keyCounts.at(colorKey(from[x])) & 0xff);
        }
    }
    return withTransparentIndex(mapped.convertToFormat(QImage::Format_Indexed8));
}

QImage ColorReducer::withTransparentIndex(QImage indexed) const
{
    if (!source.hasAlphaChannel())
        return indexed;
    QVector<QRgb> table = indexed.colorTable();
    table.resize(256);
    for (int i = indexed.colorTable().size(); i < 256; ++i)
        table[i] = 0;
    table[255] = 0;
    indexed.setColorTable(table);
    const QImage alpha = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < indexed.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
        uchar* indices = indexed.scanLine(y);
        // Alpha is the top byte, so the comparison holds for alpha up to 126, the same limit as in
        // greyPath().
        for (int x = 0; x < indexed.width(); ++x)
            if (line[x] <= 0x7EFFFFFFu)
                indices[x] = 255;
    }
    return indexed;
}

QImage ColorReducer::errorDiffused(const QImage& picture, const QVector<QRgb>& table)
{
    // `result` takes the chosen colours while `work` collects the errors, so each choice sees the
    // colour with the errors already spread to it.
    QImage result = picture.convertToFormat(QImage::Format_RGB32);
    QImage work = result.copy();
    const int width = work.width(), height = work.height();
    // Adds weight/16 of the error, truncated towards zero and clamped: an error of 10 with weight
    // 7 adds 4.
    auto spread = [&](int x, int y, int er, int eg, int eb, int weight) {
        QRgb& p = reinterpret_cast<QRgb*>(work.scanLine(y))[x];
        p = qRgba(clampByte(qRed(p) + er * weight / 16), clampByte(qGreen(p) + eg * weight / 16),
                  clampByte(qBlue(p) + eb * weight / 16), 255);
    };
    for (int x = 0; x < width; ++x) {
        emit progress(int(x * 90.0 / width + 10.0));
        for (int y = 0; y < height; ++y) {
            const QRgb old = reinterpret_cast<const QRgb*>(work.constScanLine(y))[x];
            const QRgb now = nearestColor(old, table);
            reinterpret_cast<QRgb*>(result.scanLine(y))[x] = now;
            const int er = qRed(old) - qRed(now), eg = qGreen(old) - qGreen(now), eb = qBlue(old) - qBlue(now);
            if (x + 1 < width)
                spread(x + 1, y, er, eg, eb, 7);
            if (x >= 2 && y + 1 < height)
                spread(x - 1, y + 1, er, eg, eb, 3);
            if (y + 1 < height)
                spread(x, y + 1, er, eg, eb, 5);
            if (x + 1 < width && y + 1 < height)
                spread(x + 1, y + 1, er, eg, eb, 1);
        }
    }
    return result;
}

QImage ColorReducer::greyPath()
{
    QImage posterized = posterized8Bit(source, std::max(colors / 2, 2));

    // Each grey in use is put at its own value and the rest stays white. After sorting, the greys
    // come first in rising order and the white fills the end; steps 0, 127 and 255 end up at
    // indices 0, 1 and 2.
    QVector<QRgb> table(256, 0xFFFFFFFFu);
    for (int y = 0; y < posterized.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(posterized.constScanLine(y));
        for (int x = 0; x < posterized.width(); ++x) {
            const int g = qRed(line[x]);
            table[g] = qRgba(g, g, g, 255);
        }
    }
    std::sort(table.begin(), table.end());
    if (dither)
        posterized = errorDiffused(image, table);
    // Cleared after the dithering, or the search could pick this entry as a black. No grey is
    // lost: at most 128 steps are in use here, so place 255 is a spare white.
    if (source.hasAlphaChannel())
        table[255] = 0;

    QImage result(source.size(), QImage::Format_Indexed8);
    result.setColorTable(table);
    const QImage alpha = source.convertToFormat(QImage::Format_ARGB32);
    const QImage picked = posterized.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        const QRgb* alphaLine = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
        const QRgb* line = reinterpret_cast<const QRgb*>(picked.constScanLine(y));
        uchar* indices = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x) {
            int index = 255;
            if (qAlpha(alphaLine[x]) > 126) {
                // Table entries are opaque, so the top byte is set before comparing. indexOf()
                // returns the first match, which keeps white away from the spare places.
                const QRgb wanted = line[x] | 0xff000000u;
                const int found = table.indexOf(wanted);
                if (found >= 0)
                    index = found;
            }
            indices[x] = uchar(index);
        }
    }
    return result;
}

QImage ColorReducer::posterize(int levels)
{
    if (levels < 1 || levels > 255) {
        qCWarning(lcGraphX) << "ColorReducer: cannot posterize to" << levels << "levels (1 to 255)";
        return QImage();
    }
    colors = levels;
    return posterized8Bit(source, levels);
}

namespace {

bool saveReduced(const QImage& reduced, int colours, const QString& fileName, const char* format, QString* error)
{
    // A null image is the sign that reduce() refused the count or had no picture, so nothing is
    // written.
    if (reduced.isNull()) {
        const QString reason = QCoreApplication::translate("ZGraphX", "Cannot save %1: the picture cannot be reduced "
                                                                      "to %2 colours.")
                                   .arg(QDir::toNativeSeparators(fileName))
                                   .arg(colours);
        qCWarning(lcGraphX).noquote() << reason;
        if (error)
            *error = reason;
        return false;
    }
    QString reason;
    if (saveImageFile(reduced, fileName, format, 0, &reason))
        return true;
    qCWarning(lcGraphX).noquote() << reason;
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool reduceToPng(const QImage& picture, const QString& fileName, int colours, bool dither, bool detectGray,
                 QString* error)
{
    ColorReducer reducer(picture);
    reducer.setDither(dither);
    reducer.setDetectGray(detectGray);
    return saveReduced(reducer.reduce(colours), colours, fileName, "PNG", error);
}

bool reduceAndSave(const QImage& picture, const QString& fileName, int colours, const QString& format, QString* error)
{
    ColorReducer reducer(picture);
    // The temporary byte array lives until the whole call is over, so the format pointer stays
    // valid.
    return saveReduced(reducer.reduce(colours), colours, fileName, format.toLocal8Bit().constData(), error);
}

ProgressLine::ProgressLine(const int& a, const int& b, const int& c, const int& d, const int& e)
    : m_stored{a, b, c, d, e}
{
}

void ProgressLine::setValue(const int& v)
{
    if (v < 0)
        return;
    // A lower value is ignored: 30 followed by 20 stays 30.
    m_value = std::min(std::max(m_value, v), 100);
}

void ProgressLine::addValue(const int& v)
{
    if (v < 0)
        return;
    m_value = std::min(m_value + v, 100);
}

} // namespace ZGraphX
