/*
 * Checks the picture filters against three kinds of reference: ImageMagick's output for the same
 * input, plain per-pixel loops written out in the tests, and single values worked out by hand. The
 * helpers sample() and filled() supply the pictures, and slots ending in _data feed rows to the
 * slot of the same name without that ending. The ImageMagick comparison is skipped where its tools
 * are missing, while the loops and hand-worked values need no outside program. Noise comes from a
 * fixed seed, so a failure can be repeated exactly.
 */
#include "graphics/ColorMatrix.h"
#include "graphics/GraphX.h"

#include "ExternalTool.h"
#include "TestEnvironment.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace ZGraphX;

namespace {

// A small picture with distinct colours and alpha everywhere.
QImage sample(int w = 7, int h = 5)
{
    // Alpha is 255 in each pixel, so a change to the premultiplied format and back loses nothing.
    // Wider pictures wrap: at x = 9 red is 270 % 256 = 14.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(x * 30 % 256, y * 50 % 256, (x * y * 17) % 256, 255));
    return image;
}

QImage filled(QRgb colour, int w = 4, int h = 4)
{
    // In this format the raw pixel value is the colour itself, so filled(0, 2, 4) is fully
    // transparent, while a colour made with qRgb() is opaque.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestGraphX : public QObject
{
    Q_OBJECT
private slots:
    // Each geometric filter against ImageMagick on the same picture:
    // `compare -metric AE` counts no differing pixel.
    void geometryMatchesImageMagick_data()
    {
        // The first column selects the branch in the test below, the second holds the ImageMagick
        // arguments that must give the same picture. A new row needs its own branch there, because
        // an unknown name falls through to inverted().
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("magick");
        QTest::newRow("rotatedLeft") << "rotatedLeft" << QStringList{"-rotate", "-90"};
        QTest::newRow("rotatedRight") << "rotatedRight" << QStringList{"-rotate", "90"};
        QTest::newRow("rotated180") << "rotated180" << QStringList{"-rotate", "180"};
        QTest::newRow("mirrored horizontally") << "flop" << QStringList{"-flop"};
        QTest::newRow("mirrored vertically") << "flip" << QStringList{"-flip"};
        QTest::newRow("framed") << "framed" << QStringList{"-bordercolor", "#ff8000", "-border", "2"};
        // The size and offset follow from the margins passed to cropped() on the 30 x 20 picture:
        // left 1 and right 25 leave 4 columns, top 2 and bottom 16 leave 2 rows. +repage drops the
        // canvas offset that the crop would otherwise keep.
        QTest::newRow("cropped") << "cropped" << QStringList{"-crop", "4x2+1+2", "+repage"};
        // Worked out for a 10 x 5 picture: 10 % on the left is 1 column and 40 % on the right is
        // 4, leaving 5; 20 % at the top and bottom is 1 row each, leaving 3.
        QTest::newRow("croppedPercent") << "croppedPercent" << QStringList{"-crop", "5x3+1+1", "+repage"};
        // The channel setting keeps alpha out of the negation; otherwise an opaque picture would
        // turn transparent.
        QTest::newRow("inverted") << "inverted" << QStringList{"-channel", "RGB", "-negate", "+channel"};
    }
    void geometryMatchesImageMagick()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, magick);
        const QString convert = BcTest::debianTool("convert");
        const QString compare = BcTest::debianTool("compare");
        if (convert.isEmpty() || compare.isEmpty())
            QSKIP("ImageMagick is not installed");
        QTemporaryDir folder;
        const QImage source = sample(30, 20);
        QVERIFY(source.save(folder.filePath("in.png")));
        QImage ours;
        if (name == "rotatedLeft")
            ours = GraphX::rotatedLeft(source);
        else if (name == "rotatedRight")
            ours = GraphX::rotatedRight(source);
        else if (name == "rotated180")
            ours = GraphX::rotated180(source);
        else if (name == "flop")
            ours = GraphX::mirrored(source, true, false);
        else if (name == "flip")
            ours = GraphX::mirrored(source, false, true);
        else if (name == "framed")
            ours = GraphX::framed(source, 7, QColor(255, 128, 0)); // 7 % of 30 is 2
        else if (name == "cropped")
            ours = GraphX::cropped(source, 1, 25, 2, 16);
        else if (name == "croppedPercent")
            ours = GraphX::croppedPercent(sample(10, 5), 10, 40, 20, 20);
        else
            ours = GraphX::inverted(source);
        // The percent case starts from a smaller picture than the others, so in.png has to be
        // replaced before convert reads it.
        if (name == "croppedPercent")
            QVERIFY(sample(10, 5).save(folder.filePath("in.png")));
        QVERIFY(ours.save(folder.filePath("ours.png")));
        const BcTest::ToolRun made = BcTest::runTool(convert, QStringList{folder.filePath("in.png")} + magick
                                                                  + QStringList{folder.filePath("theirs.png")});
        QCOMPARE(made.exitCode, 0);
        // compare prints the metric on its error output, which is why err is read below; "null:"
        // throws away the difference picture. Its exit code is 0 only when the pictures match.
        const BcTest::ToolRun compared = BcTest::runTool(
            compare, {"-metric", "AE", folder.filePath("ours.png"), folder.filePath("theirs.png"), "null:"});
        QCOMPARE(QString(compared.err).trimmed(), QString("0"));
        QCOMPARE(compared.exitCode, 0);
    }

    // Both quarter turns against the plain per-pixel rotation, on sizes
    // that leave partial tiles and on formats that are converted first.
    void quarterTurnsMatchPlainRotation_data()
    {
        // The format is stored as an int and cast back in the test, so the enum needs no metatype
        // of its own.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::newRow("1 x 1") << QSize(1, 1) << int(QImage::Format_ARGB32);
        QTest::newRow("3 x 2") << QSize(3, 2) << int(QImage::Format_ARGB32);
        QTest::newRow("1 x 70") << QSize(1, 70) << int(QImage::Format_RGB32);
        QTest::newRow("97 x 33, premultiplied") << QSize(97, 33) << int(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("64 x 65, RGB888") << QSize(64, 65) << int(QImage::Format_RGB888);
        QTest::newRow("130 x 1") << QSize(130, 1) << int(QImage::Format_ARGB32);
    }

    void quarterTurnsMatchPlainRotation()
    {
        QFETCH(QSize, size);
        QFETCH(int, format);
        const int w = size.width(), h = size.height();
        QImage source(size, QImage::Format_ARGB32);
        quint32 noise = 7;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Unsigned arithmetic wraps at 32 bits, so the sequence is well defined and the
                // same on each run.
                noise = noise * 1664525u + 1013904223u;
                // Forced opaque, so neither the premultiplied format nor RGB888, which has no
                // alpha, changes a colour.
                source.setPixel(x, y, noise | 0xFF000000u);
            }
        // Converted before the turns, so the expected pixels below are read from the very picture
        // the filters were given.
        source = source.convertToFormat(QImage::Format(format));
        const QImage right = GraphX::rotatedRight(source);
        const QImage left = GraphX::rotatedLeft(source);
        // A quarter turn swaps the sides. The loops below therefore walk the target, with y up to
        // the old width and x up to the old height.
        QCOMPARE(right.size(), QSize(h, w));
        QCOMPARE(left.size(), QSize(h, w));
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < h; ++x) {
                // For a 3 x 2 source, target (0, 0) of the right turn reads source (0, 1), the
                // bottom left corner. The left turn reads source (2, 0) there, the top right one.
                if (right.pixel(x, y) != source.pixel(y, h - 1 - x))
                    QFAIL(qPrintable(QString("right turn differs at %1, %2").arg(x).arg(y)));
                if (left.pixel(x, y) != source.pixel(w - 1 - y, x))
                    QFAIL(qPrintable(QString("left turn differs at %1, %2").arg(x).arg(y)));
            }
    }

    // A check of the direction that needs no outside tool. The four corners of the 3 x 2 sample
    // differ in colour, so a turn the wrong way cannot pass.
    void rotatedLeftTakesTheTopRightCorner()
    {
        const QImage source = sample(3, 2);
        const QImage turned = GraphX::rotatedLeft(source);
        QCOMPARE(turned.size(), QSize(2, 3));
        QCOMPARE(turned.pixel(0, 0), source.pixel(2, 0));
    }

    void replaceHueWithinNineDegrees()
    {
        QImage image(3, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(0, 0, 255, 255));
        // Blue has hue 240, so 250 lies ten degrees away and must stay, while 249 lies exactly
        // nine away and must change. The half-transparent third pixel also shows that alpha
        // survives the new hue.
        image.setPixel(1, 0, QColor::fromHsv(250, 255, 255).rgba());
        image.setPixel(2, 0, QColor::fromHsv(249, 255, 255, 128).rgba());
        const QImage result
            = GraphX::replaceHue(image, QColor(0, 0, 255), QColor(255, 0, 0)).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(result.pixel(0, 0), qRgba(255, 0, 0, 255));
        QCOMPARE(result.pixel(1, 0), image.pixel(1, 0));
        QVERIFY(result.pixel(2, 0) != image.pixel(2, 0));
        QCOMPARE(qAlpha(result.pixel(2, 0)), 128);
    }

    void blurRectStrengthsAndClipping()
    {
        QImage image = sample(12, 12);
        // Strength 0 and an empty rectangle both mean no blur, but the result is still converted
        // to the premultiplied format. Later checks use this picture as their unblurred reference.
        const QImage untouched = GraphX::blurRect(image, QRect(0, 0, 12, 12), 0, false);
        QCOMPARE(untouched, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QCOMPARE(GraphX::blurRect(image, QRect(), 10, false), untouched);

        // The rectangle reaches far beyond the 12 x 12 picture and must be clipped to it. Pixel
        // (2, 2) lies outside it and keeps its value, (8, 8) lies inside and must change.
        const QImage blurred = GraphX::blurRect(image, QRect(4, 4, 100, 100), 10, false);
        QCOMPARE(blurred.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(blurred.pixel(2, 2), untouched.pixel(2, 2));
        QVERIFY(blurred.pixel(8, 8) != untouched.pixel(8, 8));

        const QImage alphaOnly = GraphX::blurRect(image, QRect(0, 0, 12, 12), 18, true);
        // The mask removes alpha from the comparison, because with alphaOnly set only the three
        // colour channels have to stay as they were.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                QCOMPARE(alphaOnly.pixel(x, y) & 0xffffffu, untouched.pixel(x, y) & 0xffffffu);
    }

    // The blur, pixel for pixel, as the plain runs give it: down every
    // column, along every row, up every column, back along every row, each
    // value pulled k/16 of the way in fixed point with 4 fractional bits.
    void blurRectFollowsThePlainRuns_data()
    {
        QTest::addColumn<int>("strength");
        QTest::addColumn<bool>("alphaOnly");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("strength 10, whole picture") << 10 << false << QRect(0, 0, 37, 23);
        QTest::newRow("strength 1, inner part") << 1 << false << QRect(5, 3, 20, 11);
        // Clipped to the 37 x 23 picture, this leaves columns 0 to 25 and rows 8 to 22, that is 26
        // x 15 pixels.
        QTest::newRow("strength 17, alpha only, clipped") << 17 << true << QRect(-4, 8, 30, 40);
    }

    void blurRectFollowsThePlainRuns()
    {
        QFETCH(int, strength);
        QFETCH(bool, alphaOnly);
        QFETCH(QRect, rect);
        // Indexed by strength - 1, so this table covers strengths 1 to 17 only. A larger k follows
        // each new pixel more closely and blurs less: strength 1 uses 14, strength 10 uses 3 and
        // strength 17 uses 2.
        static const int factors[17] = {14, 10, 8, 6, 5, 5, 4, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2};
        const int k = factors[strength - 1];
        QImage image(37, 23, QImage::Format_ARGB32);
        quint32 noise = 3;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                noise = noise * 1664525u + 1013904223u;
                // Alpha is noise here too, so the blur is also checked on translucent pixels,
                // whose colours shrink in the premultiplied conversion below.
                image.setPixel(x, y, noise);
            }
        QImage expected = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QRect r = rect & expected.rect();
        // One run over count pixels from (x, y) in steps of (dx, dy), changing expected in place.
        // Each later run reads what the earlier ones wrote, so the order of the four loops below
        // is part of the result.
        auto run = [&](int x, int y, int dx, int dy, int count) {
            // On a little-endian machine the bytes of a pixel are blue, green, red, alpha, so
            // starting at 3 touches alpha alone.
            for (int channel = alphaOnly ? 3 : 0; channel < 4; ++channel) {
                uchar* p = expected.scanLine(y) + 4 * x + channel;
                // The first pixel only seeds the running value and is never written, which is why
                // the loop starts at 1.
                int z = int(*p) << 4;
                for (int i = 1; i < count; ++i) {
                    p += dy * expected.bytesPerLine() + 4 * dx;
                    // With k = 3, going from 0 to a pixel of 160 gives z = 3 * 2560 / 16 = 480,
                    // written as 480 >> 4 = 30. The division rounds toward zero; a shift in its
                    // place would round negative steps down and give other pixels.
                    z += k * ((int(*p) << 4) - z) / 16;
                    *p = uchar(z >> 4);
                }
            }
        };
        for (int x = r.left(); x <= r.right(); ++x)
            run(x, r.top(), 0, 1, r.height());
        for (int y = r.top(); y <= r.bottom(); ++y)
            run(r.left(), y, 1, 0, r.width());
        for (int x = r.left(); x <= r.right(); ++x)
            run(x, r.bottom(), 0, -1, r.height());
        for (int y = r.top(); y <= r.bottom(); ++y)
            run(r.right(), y, -1, 0, r.width());
        QCOMPARE(GraphX::blurRect(image, rect, strength, alphaOnly), expected);
    }

    void dataUriRoundTrip()
    {
        QVERIFY(GraphX::imageFromDataUri("no image here").isNull());
        // A data URI without the base64 marker is refused, not only text that is no URI at all.
        QVERIFY(GraphX::imageFromDataUri("data:image/png,xyz").isNull());
        const QImage image = sample();
        const QString uri = GraphX::imageToDataUri(image, "PNG", -1);
        // The Base64 text of any PNG begins with iVBOR, since the file signature is fixed. PNG is
        // lossless, so the pixels can be compared for equality after the round trip.
        QVERIFY(uri.startsWith("data:image/png;base64,iVBOR"));
        QCOMPARE(GraphX::imageFromDataUri(uri).convertToFormat(QImage::Format_ARGB32), image);
        QCOMPARE(GraphX::recompressed(image, "PNG", -1).convertToFormat(QImage::Format_ARGB32), image);
    }

    void sprintfIsBounded()
    {
        // The text takes 23 characters and the terminating zero one more, so it fits with nothing
        // to spare. No size is passed in this form.
        char buffer[24];
        QCOMPARE(GraphX::sprintf(buffer, "%04d-%02d-%02d_%02d:%02d:%02d:%03d", 2026, 12, 13, 7, 54, 20, 123), 23);
        QCOMPARE(QByteArray(buffer), QByteArray("2026-12-13_07:54:20:123"));
        char small[8];
        // The return value is the full length, 17, not what was stored: 8 bytes hold 7 characters
        // and the zero. A result of at least the buffer size therefore means the text was cut.
        QCOMPARE(GraphX::sprintf(small, sizeof small, "%s", "longer than eight"), 17);
        QCOMPARE(QByteArray(small), QByteArray("longer "));
    }

    void quantizedSnapsToTheNearerLevel()
    {
        QImage image(5, 1, QImage::Format_ARGB32);
        const int values[] = {10, 100, 96, 200, 64};
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, 0, qRgba(values[x], values[x], values[x], 9));
        const QImage result = GraphX::quantized(image, {64, 128, 192});
        // 10 lies below the first level and becomes 0, and 200 lies above the last and becomes 255
        // although 192 is nearer. 96 is halfway between 64 and 128 and goes up; 64 is a level
        // itself and stays.
        const int expected[] = {0, 128, 128, 255, 64};
        for (int x = 0; x < 5; ++x) {
            QCOMPARE(qRed(result.pixel(x, 0)), expected[x]);
            QCOMPARE(qAlpha(result.pixel(x, 0)), 9);
        }
    }

    void edgesWriteEveryPixel()
    {
        // On a flat picture eight times the centre equals the sum of its neighbours, so the inside
        // is black like the border.
        const QImage result = GraphX::edges(filled(qRgb(90, 90, 90), 6, 6));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                QCOMPARE(result.pixel(x, y), qRgba(0, 0, 0, 255));
        QCOMPARE(GraphX::edges(filled(qRgb(1, 2, 3), 3, 3)).pixel(1, 1), qRgba(0, 0, 0, 255));
    }

    // Every pixel inside the one-pixel border carries the Laplacian, the
    // last row and column inside it included; the border is opaque black.
    void edgesFillAllButTheBorder_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("3 x 3") << QSize(3, 3);
        QTest::newRow("7 x 5") << QSize(7, 5);
        QTest::newRow("30 x 20") << QSize(30, 20);
        QTest::newRow("2 x 9, no inside") << QSize(2, 9);
    }

    void edgesFillAllButTheBorder()
    {
        QFETCH(QSize, size);
        const int w = size.width(), h = size.height();
        QImage source(size, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) // spots of light on a dark ground
                source.setPixel(x, y, (x * 7 + y * 3) % 5 == 0 ? qRgb(250, 120, 30) : qRgb(10, 20, 5));
        const QImage result = GraphX::edges(source);
        QCOMPARE(result.size(), size);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Covers the border; a picture less than three pixels wide or high has nothing
                // else.
                QRgb expected = qRgba(0, 0, 0, 255);
                if (x > 0 && y > 0 && x < w - 1 && y < h - 1) {
                    int channel[3];
                    for (int k = 0; k < 3; ++k) {
                        int v = 0;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                const QRgb p = source.pixel(x + dx, y + dy);
                                const int c = k == 0 ? qRed(p) : k == 1 ? qGreen(p) : qBlue(p);
                                v += dx == 0 && dy == 0 ? 8 * c : -c;
                            }
                        // For red at a bright pixel v is 8 * 250 - 2 * 250 - 6 * 10 = 1440, and
                        // 1440 / 9 = 160. Negative sums, as at dark pixels beside bright ones,
                        // become 0.
                        channel[k] = std::max(0, v / 9);
                    }
                    expected = qRgba(channel[0], channel[1], channel[2], 255);
                }
                if (result.pixel(x, y) != expected)
                    QFAIL(qPrintable(QString("pixel %1, %2: %3 instead of %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(result.pixel(x, y), 8, 16)
                                         .arg(expected, 8, 16)));
            }
        // Without this, a source that happened to give black there would let a filter that skips
        // the last inner row or column pass.
        if (w == 30) { // the picture has light inside the last row and column
            bool row = false, column = false;
            for (int x = 1; x < w - 1; ++x)
                row = row || result.pixel(x, h - 2) != qRgba(0, 0, 0, 255);
            for (int y = 1; y < h - 1; ++y)
                column = column || result.pixel(w - 2, y) != qRgba(0, 0, 0, 255);
            QVERIFY(row);
            QVERIFY(column);
        }
    }

    void autoLevelsStretches()
    {
        QImage image(2, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(50, 50, 50));
        image.setPixel(1, 0, qRgb(200, 200, 200));
        // The darkest value, 50, is moved to 0 and the brightest, 200, to 255.
        const QImage result = GraphX::autoLevels(image, 0, 0);
        QCOMPARE(qRed(result.pixel(0, 0)), 0);
        QCOMPARE(qRed(result.pixel(1, 0)), 255);
        QCOMPARE(qRed(GraphX::outputLevels(filled(qRgb(255, 255, 255)), 0, 0).pixel(0, 0)), 254);
    }

    void maskedCopyRefusesASmallMask()
    {
        const QImage a = filled(qRgb(1, 1, 1)), b = filled(qRgb(2, 2, 2));
        QImage mask = filled(qRgb(255, 255, 255));
        // White in the mask takes the pixel from a, black takes it from b.
        mask.setPixel(1, 1, qRgb(0, 0, 0));
        const QImage result = GraphX::maskedCopy(a, b, mask);
        QCOMPARE(result.pixel(1, 1), qRgb(2, 2, 2));
        QCOMPARE(result.pixel(0, 0), qRgb(1, 1, 1));
        // This mask is only 2 wide against pictures 4 wide, so the result is null, not a partial
        // copy.
        QVERIFY(GraphX::maskedCopy(a, b, filled(0, 2, 4)).isNull());
    }

    void twoImageFunctionsUseTheCommonArea()
    {
        const QImage a = filled(qRgba(100, 100, 100, 255), 4, 4);
        const QImage b = filled(qRgba(40, 140, 100, 100), 2, 2);
        // The channels differ by 60, 40 and 0, and the result stays opaque although the alphas
        // differ as well. Pixel (3, 3) lies outside the shared 2 x 2 area and is kept from a.
        QCOMPARE(GraphX::difference(a, b).pixel(1, 1), qRgba(60, 40, 0, 255));
        QCOMPARE(GraphX::difference(a, b).pixel(3, 3), a.pixel(3, 3));
        // Alpha is averaged like the colours, rounding down: (255 + 100) / 2 = 177.
        QCOMPARE(GraphX::average(a, b).pixel(0, 0), qRgba(70, 120, 100, 177));
        // The largest colour difference is 60 and must be below the tolerance: 61 replaces the
        // pixel, 60 does not. The alpha difference of 155 plays no part.
        QCOMPARE(GraphX::replaceSimilar(a, b, 61).pixel(0, 0), b.pixel(0, 0));
        QCOMPARE(GraphX::replaceSimilar(a, b, 60).pixel(0, 0), a.pixel(0, 0));
        QCOMPARE(GraphX::swapRedBlue(filled(qRgba(1, 2, 3, 4))).pixel(0, 0), qRgba(3, 2, 1, 4));
        // Margins of 2 on the left and right use up all 4 columns, so nothing is left to return.
        QVERIFY(GraphX::cropped(a, 2, 2, 0, 0).isNull());
    }

    void colourMatrix()
    {
        ColorMatrix grey;
        grey.setLuminanceGray();
        // Pure red becomes a grey of 78, so red counts for about 0.31 of the brightness.
        QCOMPARE(grey.apply(filled(qRgb(255, 0, 0))).pixel(0, 0), qRgb(78, 78, 78));
        ColorMatrix tint;
        tint.setTint(255, 128, 0, 1);
        QCOMPARE(tint.map(10, 20, 30, 255), qRgba(39, 20, 0, 255));
        ColorMatrix copy(tint);
        QCOMPARE(copy.map(10, 20, 30, 255), qRgba(39, 20, 0, 255));
        // 150 percent multiplies each channel by 1.5: 100, 50 and 20 become 150, 75 and 30.
        QCOMPARE(GraphX::brightnessPercent(filled(qRgb(100, 50, 20)), 150).pixel(0, 0), qRgb(150, 75, 30));
    }

    void drawLabelPaintsAShadowedBox()
    {
        QImage canvas(120, 40, QImage::Format_ARGB32);
        // Starting from full transparency, any alpha above 0 shows that something was painted
        // there.
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        GraphX::drawLabel(&painter, QPoint(2, 2), "Label", QFont("DejaVu Sans", 10), Qt::blue, true, 1.0f);
        // The painter must be finished before the canvas is read. The far corner then has to be
        // still clear, which shows that the box does not fill the canvas.
        painter.end();
        QVERIFY(qAlpha(canvas.pixel(20, 12)) > 0);
        QCOMPARE(qAlpha(canvas.pixel(115, 38)), 0);
        QCOMPARE(GraphX::midRange(3, 9, 1, 4), 5);
    }
};

// The class is defined in a source file, so the moc output has to be included after it for the
// test to link.
BC_TEST_MAIN(TestGraphX)
#include "tst_graphx.moc"
