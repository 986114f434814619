// The rectangle blur on a 1024 x 768 picture against ImageMagick's -blur
// on the same picture, in one run: each iteration of the reference runs
// `convert in.png -blur 0x3 out.png` and each of ours reads the same PNG,
// blurs the whole picture (strength 10, the note editor's) and writes a PNG
// the same way, so both sides pay for decoding and encoding. The two run in
// turn for 5 rounds; the medians of their wall times (the reference works in
// a child process) and their ratio are printed at the end.

#include "AlternatingRounds.h"
#include "graphics/GraphX.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

QTemporaryDir* folder = nullptr;
QString convert;

QString path(const char* name)
{
    return folder->filePath(QString::fromLatin1(name));
}

void makePicture()
{
    QImage image(1024, 768, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(QColor::fromHsv(i * 37 % 360, 200, 220));
        painter.drawEllipse(QPoint(i * 53 % 1024, i * 97 % 768), 40 + i % 50, 30 + i % 40);
    }
    painter.end();
    image.save(path("in.png"));
}

void BM_OursBlurRect(benchmark::State& state)
{
    for (auto _ : state) {
        const QImage image(path("in.png"));
        const QImage blurred = ZGraphX::GraphX::blurRect(image, image.rect(), 10, false);
        blurred.save(path("ours.png"));
    }
}

void BM_ImageMagickBlur(benchmark::State& state)
{
    if (convert.isEmpty()) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    for (auto _ : state)
        QProcess::execute(convert, {path("in.png"), "-blur", "0x3", path("theirs.png")});
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temporary;
    folder = &temporary;
    convert = QStandardPaths::findExecutable("convert", {"/usr/bin"});
    makePicture();
    BcBench::registerRounds(5, {{"OursBlurRect", BM_OursBlurRect}, {"ImageMagickBlur", BM_ImageMagickBlur}});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BcBench::MedianReporter reporter(BcBench::MedianReporter::Clock::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.median("OursBlurRect") / 1e6;
    const double theirs = reporter.median("ImageMagickBlur") / 1e6;
    if (ours > 0 && theirs > 0)
        std::printf("\nMedian blur of 1024 x 768 (read, blur, write): ours %.1f ms, ImageMagick -blur 0x3 %.1f ms, "
                    "ours / ImageMagick %.2fx\n",
                    ours, theirs, ours / theirs);
    benchmark::Shutdown();
    return 0;
}
