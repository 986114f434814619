/*
 * Reduces small pictures to indexed ones of at most 256 colours and checks results that can be
 * worked out by hand. Each slot builds its own picture, sets grey detection or dithering where it
 * matters before reduce() runs, and then reads the colour table, the indices or the resolved
 * pixels. The saved PNG is judged by ImageMagick's identify instead.
 */
#include "graphics/ColorReducer.h"

#include "ExternalTool.h"
#include "TestEnvironment.h"

#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ZGraphX;

namespace {

// Blue wraps while red and green do not at the default size: the pixel at (20, 20) is 80, 100 and
// 400 % 256 = 144.
QImage photo(int w = 64, int h = 48)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 4 % 256, y * 5 % 256, (x * y) % 256));
    return image;
}

// Counts resolved colours, not indices: two table entries of one colour count once, and entries no
// pixel uses are left out.
int distinctColours(const QImage& indexed)
{
    QSet<uint> seen;
    for (int y = 0; y < indexed.height(); ++y)
        for (int x = 0; x < indexed.width(); ++x)
            seen.insert(indexed.pixel(x, y));
    return seen.size();
}

} // namespace

class TestColorReducer : public QObject
{
    Q_OBJECT
private slots:
    void singleColours()
    {
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        ColorReducer reducer(red);
        reducer.setDetectGray(false);
        const QImage result = reducer.reduce(16);
        QCOMPARE(result.format(), QImage::Format_Indexed8);
        // 255 comes back as 248, its low three bits cleared, while pure white below has to stay
        // 255.
        QCOMPARE(result.pixel(3, 3), qRgb(248, 0, 0));
        QImage white(4, 4, QImage::Format_RGB32);
        white.fill(Qt::white);
        ColorReducer whiteReducer(white);
        whiteReducer.setDetectGray(false);
        QCOMPARE(whiteReducer.reduce(8).pixel(0, 0), qRgb(255, 255, 255));
    }

    void fiveCellsMakeFiveCubes()
    {
        QImage image(5, 1, QImage::Format_RGB32);
        const QRgb colours[] = {qRgb(0, 0, 0), qRgb(80, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 240), qRgb(200, 200, 8)};
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, 0, colours[x]);
        ColorReducer reducer(image);
        // Dithering could spread a pixel's error to its neighbours and blur the count of five.
        reducer.setDither(false);
        const QImage result = reducer.reduce(256);
        QCOMPARE(distinctColours(result), 5);
    }

    void atMostTheAskedColoursAndReusable()
    {
        ColorReducer reducer(photo());
        const QImage first = reducer.reduce(16);
        QVERIFY(first.colorTable().size() <= 16);
        QVERIFY(distinctColours(first) <= 16);
        // The same reducer must give the same picture again, so a run may leave nothing behind
        // that changes the next.
        const QImage second = reducer.reduce(16);
        QCOMPARE(second, first);
    }

    void moreThan256ColoursAreRefused()
    {
        ColorReducer reducer(photo());
        QVERIFY(reducer.reduce(257).isNull());
        QVERIFY(reducer.reduce(0).isNull());
        QVERIFY(reducer.posterize(0).isNull());
        QVERIFY(!reduceToPng(photo(), QDir::temp().filePath("never.png"), 300, true, true));
    }

    void alphaKeepsIndex255Transparent()
    {
        QImage image = photo().convertToFormat(QImage::Format_ARGB32);
        // Alpha 126 becomes transparent and 127 does not, so the cut lies between them.
        image.setPixel(0, 0, qRgba(10, 20, 30, 126));
        image.setPixel(1, 0, qRgba(10, 20, 30, 127));
        ColorReducer reducer(image);
        const QImage result = reducer.reduce(256);
        QCOMPARE(result.colorTable().size(), 256);
        QCOMPARE(result.colorTable().at(255), 0u);
        QCOMPARE(result.pixelIndex(0, 0), 255);
        QVERIFY(result.pixelIndex(1, 0) != 255);
        QVERIFY(reducer.colors <= 254);
    }

    void greyImagesTakeTheGreyPath()
    {
        QImage grey(64, 1, QImage::Format_RGB32);
        for (int x = 0; x < 64; ++x)
            grey.setPixel(x, 0, qRgb(x * 4, x * 4, x * 4));
        // The ramp ends at 63 * 4 = 252; the last pixel is raised to true white.
        grey.setPixel(63, 0, qRgb(255, 255, 255));
        ColorReducer reducer(grey);
        reducer.setDither(false);
        QCOMPARE(distinctColours(reducer.reduce(16)), 9);
    }

    void progressRunsFromZeroBelowHundred()
    {
        ColorReducer reducer(photo(20, 10));
        // Connected before reduce(), or the first value, 0, would be missed.
        QSignalSpy progress(&reducer, &ColorReducer::progress);
        reducer.reduce(8);
        QCOMPARE(progress.first().first().toInt(), 0);
        QVERIFY(progress.last().first().toInt() < 100);
        QVERIFY(progress.last().first().toInt() >= 10);
    }

    void savedPaletteIsValidPng()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("reduced.png");
        QVERIFY(reduceToPng(photo(), path, 32, true, true));
        const QString identify = BcTest::debianTool("identify");
        if (identify.isEmpty())
            QSKIP("ImageMagick is not installed");
        // With -regard-warnings a mere warning also spoils the exit code; %k prints the number of
        // distinct colours.
        const BcTest::ToolRun run = BcTest::runTool(identify, {"-regard-warnings", "-format", "%m %wx%h %k", path});
        QCOMPARE(run.exitCode, 0);
        const QStringList parts = QString(run.out).split(' ');
        QCOMPARE(parts.value(0), QString("PNG"));
        QCOMPARE(parts.value(1), QString("64x48"));
        QVERIFY(parts.value(2).toInt() <= 32);
    }

    // The value never falls and stops at 100: 30 after 50 is ignored, 50 + 80 = 130 is cut to 100,
    // and -5 changes nothing.
    void progressLine()
    {
        ProgressLine line(1, 2, 3, 4, 5);
        line.setValue(50);
        line.setValue(30);
        QCOMPARE(line.value(), 50);
        line.addValue(80);
        QCOMPARE(line.value(), 100);
        line.setValue(-5);
        QCOMPARE(line.value(), 100);
    }
};

BC_TEST_MAIN(TestColorReducer)
#include "tst_colorreducer.moc"
