// The image filters beside the fastest peer doing the same work, in process
// and on one thread each, on the same 1024 x 768 picture held in memory (no
// file decoding or encoding on either side):
//
//   blur:   blurRect at strength 10 (the note editor's) is a recursive
//           exponential blur, each pixel pulled 3/16 of the way to the next
//           along columns and rows, both ways. Its peer is Qt's own
//           exponential blur (qt_blurImage, exported by QtWidgets for its
//           blur effect) at the radius that gives the same 3/16, on a copy
//           converted to premultiplied ARGB32 as ours makes one. ImageMagick
//           has no such blur (its blur is a Gaussian): not compared.
//   rotate: rotatedRight against Qt's QImage::transformed(rotate 90) and
//           ImageMagick's rotate(90); the faster is the peer.
//   edges:  edges (the 3 x 3 Laplacian over 9) against ImageMagick's
//           convolve with the same kernel (its edge(1) is that kernel
//           unscaled).
//
// Before timing the outputs are compared: the rotations must be identical,
// the edges within one level inside the one-pixel border (ours leaves it
// black, ImageMagick extends the picture), the blurs within a few levels
// inside 32 pixels from the edges (Qt starts each run from 0, ours from
// the first pixel; fixed point of 4 fractional bits against Qt's 10). A pair that does not
// agree prints no ratio. Each pair runs in turn, round after round; the
// medians of their CPU times and the ratio ours / peer (below 1: ours is
// faster) are printed at the end. Pin the run to one core with taskset.

#include "graphics/GraphX.h"

#include "AlternatingRounds.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <Magick++.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// QtWidgets' exponential blur, behind QGraphicsBlurEffect; exported, with
// no public header.
void qt_blurImage(QImage& blurImage, qreal radius, bool quality, int transposed = 0);

namespace {

const int kStrength = 10;
// blurRect's pull at strength 10, in sixteenths.
const int kPull = 3;

QImage picture;
Magick::Image magickPicture;

QImage makePicture()
{
    QImage image(1024, 768, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(QColor::fromHsv(i * 37 % 360, 200, 220));
        painter.drawEllipse(QPoint(i * 53 % 1024, i * 97 % 768), 40 + i % 50, 30 + i % 40);
    }
    painter.end();
    return image;
}

// Opaque ARGB32 lies in memory as B, G, R, A on little-endian machines.
// Without an alpha channel: a filter would work on it too (the edges of an
// opaque picture are fully transparent), where ours leaves alpha alone.
Magick::Image toMagick(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Magick::Image result(size_t(argb.width()), size_t(argb.height()), "BGRA", Magick::CharPixel, argb.constBits());
    result.matte(false);
    return result;
}

QImage fromMagick(Magick::Image& image)
{
    QImage result(int(image.columns()), int(image.rows()), QImage::Format_ARGB32);
    image.write(0, 0, image.columns(), image.rows(), "BGRA", Magick::CharPixel, result.bits());
    return result;
}

// Qt's pull is round(4096 (1 - (2/255)^(1/radius))) / 4096.
double qtRadiusForPull(double pull)
{
    return std::log(2.0 / 255.0) / std::log(1.0 - pull);
}

const double kQtRadius = qtRadiusForPull(kPull / 16.0);

QImage oursBlur()
{
    return ZGraphX::GraphX::blurRect(picture, picture.rect(), kStrength, false);
}

QImage qtBlur()
{
    QImage copy = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qt_blurImage(copy, kQtRadius, false);
    return copy;
}

QImage qtRotate()
{
    return picture.transformed(QTransform().rotate(90));
}

Magick::Image magickRotate()
{
    Magick::Image turned = magickPicture;
    turned.rotate(90);
    return turned;
}

Magick::Image magickEdges()
{
    static const double kernel[9]
        = {-1 / 9.0, -1 / 9.0, -1 / 9.0, -1 / 9.0, 8 / 9.0, -1 / 9.0, -1 / 9.0, -1 / 9.0, -1 / 9.0};
    Magick::Image edges = magickPicture;
    edges.convolve(3, kernel);
    return edges;
}

struct Difference
{
    int largest = 0;
    QPoint at;
    QRgb ours = 0, theirs = 0;

    std::string text() const
    {
        char line[160];
        std::snprintf(line, sizeof line, "largest difference %d levels at (%d, %d): #%06x against #%06x", largest,
                      at.x(), at.y(), ours & 0xFFFFFFu, theirs & 0xFFFFFFu);
        return line;
    }
};

// Largest difference of the colour channels, leaving `border` pixels out
// on every side.
Difference largestDifference(const QImage& a, const QImage& b, int border)
{
    Difference result;
    if (a.size() != b.size()) {
        result.largest = 256;
        return result;
    }
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = border; row < x.height() - border; ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = border; column < x.width() - border; ++column) {
            const int d = std::max({std::abs(qRed(p[column]) - qRed(q[column])),
                                    std::abs(qGreen(p[column]) - qGreen(q[column])),
                                    std::abs(qBlue(p[column]) - qBlue(q[column]))});
            if (d > result.largest)
                result = {d, QPoint(column, row), p[column], q[column]};
        }
    }
    return result;
}

template<typename Make>
BcBench::Body timed(Make make)
{
    return [make](benchmark::State& state) {
        for (auto _ : state) {
            auto result = make();
            benchmark::DoNotOptimize(&result);
            benchmark::ClobberMemory();
        }
    };
}

struct Pair
{
    const char* what;
    const char* ours;
    std::vector<std::pair<const char*, const char*>> peers; // benchmark name, label
    std::string check;
    bool agree;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Magick::InitializeMagick(*argv);
    Magick::ResourceLimits::thread(1);
    picture = makePicture();
    magickPicture = toMagick(picture);

    // Qt starts each run from zero, ours from the run's first pixel: the
    // pixels within 32 of an edge (where 13/16 to that power is below one
    // level) differ by design and are left out.
    const Difference blur = largestDifference(oursBlur(), qtBlur(), 32);
    const QImage turned = ZGraphX::GraphX::rotatedRight(picture);
    Magick::Image magickTurned = magickRotate();
    const Difference qtTurn = largestDifference(turned, qtRotate(), 0);
    const Difference magickTurn = largestDifference(turned, fromMagick(magickTurned), 0);
    Magick::Image magickEdged = magickEdges();
    const Difference edge = largestDifference(ZGraphX::GraphX::edges(picture), fromMagick(magickEdged), 1);

    std::vector<Pair> pairs = {
        {"blur, strength 10",
         "OursBlur",
         {{"QtBlur", "Qt qt_blurImage"}},
         "32 pixels in from the edges, " + blur.text() + "; at most 6",
         blur.largest <= 6},
        {"rotate right",
         "OursRotateRight",
         {{"QtRotate90", "Qt transformed(rotate 90)"}, {"MagickRotate90", "ImageMagick rotate(90)"}},
         qtTurn.largest == 0 && magickTurn.largest == 0
             ? "identical to both"
             : "Qt: " + qtTurn.text() + "; ImageMagick: " + magickTurn.text(),
         qtTurn.largest == 0 && magickTurn.largest == 0},
        {"edges, 3 x 3 Laplacian",
         "OursEdges",
         {{"MagickConvolve", "ImageMagick convolve"}},
         "inside the border, " + edge.text() + "; at most 1",
         edge.largest <= 1},
    };

    BcBench::registerRounds(9, {{"OursBlur", timed(oursBlur)},
                                {"QtBlur", timed(qtBlur)},
                                {"OursRotateRight", timed([] { return ZGraphX::GraphX::rotatedRight(picture); })},
                                {"QtRotate90", timed(qtRotate)},
                                {"MagickRotate90", timed(magickRotate)},
                                {"OursEdges", timed([] { return ZGraphX::GraphX::edges(picture); })},
                                {"MagickConvolve", timed(magickEdges)}});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BcBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nImageMagick threads: %llu. Qt's blur radius %.2f gives blurRect's pull of %d/16.\n",
                (unsigned long long)Magick::ResourceLimits::thread(), kQtRadius, kPull);
    std::printf("ratio = our median CPU time / the fastest peer's for the same filter on the same 1024 x 768 picture,\n"
                "one thread, 9 alternating rounds (below 1: ours is faster); printed only where the outputs agree.\n");
    for (const Pair& pair : pairs) {
        const double mine = reporter.median(pair.ours) / 1e6;
        double best = 0;
        const char* bestLabel = "";
        for (const auto& [name, label] : pair.peers) {
            const double theirs = reporter.median(name) / 1e6;
            if (theirs > 0 && (best <= 0 || theirs < best)) {
                best = theirs;
                bestLabel = label;
            }
        }
        if (mine <= 0 || best <= 0)
            continue;
        std::printf("  %-24s ours %7.2f ms, %-26s %7.2f ms", pair.what, mine, bestLabel, best);
        if (pair.agree)
            std::printf(" = %.2f  (%s)\n", mine / best, pair.check.c_str());
        else
            std::printf("  no ratio: outputs differ (%s)\n", pair.check.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
