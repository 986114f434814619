// The image filters beside ImageMagick (Magick++), in process and on one
// thread each, on the same 1024 x 768 picture held in memory (no file
// decoding or encoding on either side):
//
//   blur:   the rectangle blur at strength 10 (the note editor's) against
//           ImageMagick's separable Gaussian blur at the sigma whose result
//           comes closest to ours (the best PSNR of a scan, printed)
//   rotate: rotatedRight against rotate(90)
//   edges:  edges (3 x 3 Laplacian) against edge(1), the same kernel
//
// Each pair runs in turn, round after round; the medians of their CPU times
// and the ratio ours / ImageMagick (below 1: ours is faster) are printed at
// the end. Pin the run to one core with taskset for steady numbers.

#include "graphics/GraphX.h"

#include "AlternatingRounds.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <Magick++.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kStrength = 10;

QImage picture;
Magick::Image magickPicture;
double bestSigma = 0;
double bestPsnr = 0;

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
Magick::Image toMagick(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    return Magick::Image(size_t(argb.width()), size_t(argb.height()), "BGRA", Magick::CharPixel, argb.constBits());
}

std::vector<unsigned char> bgraOf(Magick::Image& image)
{
    std::vector<unsigned char> bytes(image.columns() * image.rows() * 4);
    image.write(0, 0, image.columns(), image.rows(), "BGRA", Magick::CharPixel, bytes.data());
    return bytes;
}

// PSNR over the colour channels of two pictures of the same size.
double psnr(const std::vector<unsigned char>& a, const QImage& ours)
{
    const QImage b = ours.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    size_t count = 0;
    for (int y = 0; y < b.height(); ++y) {
        const unsigned char* line = b.constScanLine(y);
        const unsigned char* other = a.data() + size_t(y) * size_t(b.width()) * 4;
        for (int x = 0; x < b.width() * 4; ++x) {
            if (x % 4 == 3)
                continue;
            const double d = double(line[x]) - double(other[x]);
            sum += d * d;
            ++count;
        }
    }
    const double mse = sum / double(count);
    return mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99.0;
}

// The Gaussian closest to our blur, by PSNR over sigma 1 to 12 in steps
// of 0.25.
void matchGaussian()
{
    const QImage ours = ZGraphX::GraphX::blurRect(picture, picture.rect(), kStrength, false);
    for (double sigma = 1.0; sigma <= 12.0; sigma += 0.25) {
        Magick::Image blurred = magickPicture;
        blurred.blur(0, sigma);
        const double value = psnr(bgraOf(blurred), ours);
        if (value > bestPsnr) {
            bestPsnr = value;
            bestSigma = sigma;
        }
    }
}

void BM_OursBlur(benchmark::State& state)
{
    for (auto _ : state) {
        QImage blurred = ZGraphX::GraphX::blurRect(picture, picture.rect(), kStrength, false);
        benchmark::DoNotOptimize(blurred.constBits());
    }
}

void BM_MagickBlur(benchmark::State& state)
{
    for (auto _ : state) {
        Magick::Image blurred = magickPicture;
        blurred.blur(0, bestSigma);
        benchmark::DoNotOptimize(blurred.constImage());
    }
}

void BM_OursRotate(benchmark::State& state)
{
    for (auto _ : state) {
        QImage turned = ZGraphX::GraphX::rotatedRight(picture);
        benchmark::DoNotOptimize(turned.constBits());
    }
}

void BM_MagickRotate(benchmark::State& state)
{
    for (auto _ : state) {
        Magick::Image turned = magickPicture;
        turned.rotate(90);
        benchmark::DoNotOptimize(turned.constImage());
    }
}

void BM_OursEdges(benchmark::State& state)
{
    for (auto _ : state) {
        QImage edges = ZGraphX::GraphX::edges(picture);
        benchmark::DoNotOptimize(edges.constBits());
    }
}

void BM_MagickEdges(benchmark::State& state)
{
    for (auto _ : state) {
        Magick::Image edges = magickPicture;
        edges.edge(1);
        benchmark::DoNotOptimize(edges.constImage());
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Magick::InitializeMagick(*argv);
    Magick::ResourceLimits::thread(1);
    picture = makePicture();
    magickPicture = toMagick(picture);
    matchGaussian();

    BcBench::registerRounds(9, {{"OursBlur", BM_OursBlur},
                                {"MagickBlur", BM_MagickBlur},
                                {"OursRotateRight", BM_OursRotate},
                                {"MagickRotate90", BM_MagickRotate},
                                {"OursEdges", BM_OursEdges},
                                {"MagickEdge1", BM_MagickEdges}});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BcBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nThreads ImageMagick may use: %llu\n", (unsigned long long)Magick::ResourceLimits::thread());
    std::printf("Our blur at strength %d is closest to the Gaussian of sigma %.2f (PSNR %.1f dB)\n", kStrength,
                bestSigma, bestPsnr);
    std::printf("Median CPU time on 1024 x 768, ours / ImageMagick (below 1: ours is faster):\n");
    const struct
    {
        const char* label;
        const char* ours;
        const char* theirs;
    } pairs[] = {{"blur vs Gaussian", "OursBlur", "MagickBlur"},
                 {"rotatedRight vs rotate(90)", "OursRotateRight", "MagickRotate90"},
                 {"edges vs edge(1)", "OursEdges", "MagickEdge1"}};
    for (const auto& pair : pairs) {
        const double ours = reporter.median(pair.ours) / 1e6;
        const double theirs = reporter.median(pair.theirs) / 1e6;
        if (ours > 0 && theirs > 0)
            std::printf("  %-28s %8.2f ms / %8.2f ms = %.2f\n", pair.label, ours, theirs, ours / theirs);
    }
    benchmark::Shutdown();
    return 0;
}
