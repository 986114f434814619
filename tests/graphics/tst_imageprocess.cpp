/*
 * Checks a picture held as separate colour planes: building it from a QImage or as a blank of a
 * given depth, changing it, and reading it back. Pixels are read as 0xRRGGBB without alpha, or as
 * the palette index at depth 8, and the operations treat these two cases differently. Float and
 * double versions are checked for how they turn stored values into pixels.
 */
#include "graphics/ImageProcess.h"

#include "TestEnvironment.h"

#include <QTest>

using namespace ZGraphX;

class TestImageProcess : public QObject
{
    Q_OBJECT
private slots:
    void nullImageGivesEmptyPlanes()
    {
        // The braces matter: with round ones this line would declare a function.
        ImageProcess planes{QImage()};
        QCOMPARE(planes.width, 0);
        QCOMPARE(planes.pixel(0, 0), 0);
        QVERIFY(planes.toImage().isNull());
    }

    void pixelAccessStaysInside()
    {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(qRgb(1, 2, 3));
        ImageProcess planes(image);
        QCOMPARE(planes.pixel(1, 1), 0x010203);
        QCOMPARE(planes.pixel(-1, 0), 0);
        // Column 3 equals the width and is the first one outside. Reads there give 0, and the
        // writes below are dropped.
        QCOMPARE(planes.pixel(3, 0), 0);
        planes.setPixel(-1, 0, 0xffffff);
        planes.setPixel(3, 0, 0xffffff);
        planes.setPixel(2, 1, 0x102030);
        QCOMPARE(planes.pixel(2, 1), 0x102030);
        QCOMPARE(planes.pixel(0, 0), 0x010203);
    }

    void addValueClampsColourAndKeepsAlpha()
    {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(240, 10, 100, 77));
        image.setPixel(1, 0, qRgba(0, 0, 0, 200));
        ImageProcess planes(image);
        planes.addValue(30);
        // 240 + 30 is cut to 255, 10 + 30 is 0x28 and 100 + 30 is 0x82.
        QCOMPARE(planes.pixel(0, 0), 0xff2882);
        QCOMPARE(int(planes.alphaPlane[0]), 255); // read through Format_RGB32, untouched
        planes.addValue(-300);
        QCOMPARE(planes.pixel(0, 0), 0);
    }

    void addValueOnAPaletteChangesOnlyTheTables()
    {
        ImageProcess planes(8, 4, 4, 7);
        planes.addValue(10);
        // The index stays 7 and its table entry goes from 7 to 17; entry 250 would reach 260 and
        // is cut to 255.
        QCOMPARE(planes.pixel(1, 1), 7);
        QCOMPARE(int(planes.paletteRed[7]), 17);
        QCOMPARE(int(planes.paletteBlue[250]), 255);
    }

    void thresholdMakesTwoLevels()
    {
        QImage image(2, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(200, 0, 0));
        image.setPixel(1, 0, qRgb(255, 255, 255));
        ImageProcess planes(image);
        planes.threshold(128);
        QVERIFY(planes.grayscale);
        // Red alone is 200, above the threshold, yet the pixel turns black, so the other channels
        // count too.
        QCOMPARE(planes.pixel(0, 0), 0);
        QCOMPARE(planes.pixel(1, 0), 0xffffff);

        ImageProcess indexed(8, 2, 2, 200);
        indexed.threshold(128);
        // On a palette the index itself is set, 200 to 255, and the tables stay as they were.
        QCOMPARE(indexed.pixel(0, 0), 255);
        QCOMPARE(int(indexed.paletteGreen[9]), 9);
    }

    void histogramCountsTheRedPlane()
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(qRgb(9, 1, 1));
        image.setPixel(0, 0, qRgb(200, 1, 1));
        ImageProcess planes(image);
        // Left unset on purpose of the check: the total of 4 * 3 = 12 only comes out if
        // histogram() clears the array first.
        int counts[256];
        planes.histogram(counts);
        QCOMPARE(counts[9], 11);
        QCOMPARE(counts[200], 1);
        int total = 0;
        for (int count : counts)
            total += count;
        QCOMPARE(total, 12);
    }

    void blankImagesConvertExactly()
    {
        ImageProcess planes(24, 3, 2, 0x102030);
        const QImage image = planes.toImage();
        QCOMPARE(image.format(), QImage::Format_ARGB32);
        QCOMPARE(image.pixel(2, 1), qRgba(16, 32, 48, 255));
        ImageProcess bits(1, 2, 2, 1);
        QCOMPARE(bits.pixel(0, 0), 1);
        // At depth 1 a set bit is stored as 255 but read back as 1.
        QCOMPARE(int(bits.redPlane[0]), 255);
        ImageProcess copy(planes);
        QCOMPARE(copy.pixel(0, 0), 0x102030);
    }

    void floatingPointInstancesTruncate()
    {
        ImageProcessFloat planes(24, 2, 2, 0);
        planes.redPlane[0] = 12.9f;
        planes.greenPlane[0] = 300.7f;
        // The fraction is cut and only the low eight bits are kept: 12.9 gives 12, 300.7 gives 300
        // & 0xff = 44. At depth 8 the value is not masked, so 1000 comes back whole.
        QCOMPARE(planes.pixel(0, 0), 12 << 16 | (300 & 0xff) << 8);
        ImageProcessDouble depth8(8, 1, 1, 1000);
        QCOMPARE(depth8.pixel(0, 0), 1000);
    }
};

BC_TEST_MAIN(TestImageProcess)
#include "tst_imageprocess.moc"
