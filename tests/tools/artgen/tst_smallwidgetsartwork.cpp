/*
 * Checks pictures and the loading animation compiled into the program as Qt resources. The picture
 * test runs once per row of its data method and looks at size, coverage and variation in colour.
 * The animation test reads the GIF with QMovie first, then hands a copy to ImageMagick and holds
 * its answer against what Qt reported.
 */
#include "AppTestMain.h"
#include "ArtworkTestSupport.h"
#include "ExternalTool.h"

#include <QFile>
#include <QImage>
#include <QMovie>
#include <QTemporaryDir>

class TestSmallWidgetsArtwork : public QObject
{
    Q_OBJECT
private slots:
    void picturesExistAtTheirSizes_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("tutorial") << ":/pix/tutorial.png" << QSize(360, 177);
        QTest::newRow("open files") << ":/openfiles.png" << QSize(64, 64);
        // A default QSize is invalid, which tells the test to leave the size of this picture open.
        QTest::newRow("search") << ":/pix/search.png" << QSize();
        QTest::newRow("logo") << ":/pix/vrlogo.png" << QSize();
        QTest::newRow("drop area") << ":/droparea.png" << QSize();
        QTest::newRow("facebook") << ":/pix/facebook.png" << QSize();
        QTest::newRow("youtube") << ":/pix/youtube.png" << QSize();
        QTest::newRow("xing") << ":/pix/xing.png" << QSize();
        QTest::newRow("mail") << ":/pix/mailru.png" << QSize();
    }
    void picturesExistAtTheirSizes()
    {
        QFETCH(QString, picture);
        QFETCH(QSize, size);
        const QImage image(picture);
        QVERIFY2(!image.isNull(), qPrintable(picture));
        if (size.isValid())
            QCOMPARE(image.size(), size);
        // Something is drawn, and not a solid block.
        const int opaque = BcTest::opaquePixels(image);
        // More than a twentieth of the area must be opaque: for 64 x 64 that is 4096 / 20 = 204,
        // so at least 205 pixels.
        QVERIFY(opaque > image.width() * image.height() / 20);
        // Two probes are compared with a pixel near the corner, and one that differs is enough,
        // since a drawing may happen to have the corner's colour at its centre.
        QVERIFY(image.pixel(image.width() / 2, image.height() / 2) != image.pixel(2, 2)
                || image.pixel(image.width() / 4, image.height() / 2) != image.pixel(2, 2));
    }

    // The loading animation is written by our own encoder: Qt's reader and
    // ImageMagick must both see the same looping frames.
    void loadingAnimationLoopsForEver()
    {
        QMovie movie(":/pix/loading.gif");
        QVERIFY(movie.isValid());
        // QMovie reports -1 for an animation that repeats without end.
        QCOMPARE(movie.loopCount(), -1);
        const int frames = movie.frameCount();
        QVERIFY(frames >= 8);
        QVERIFY(movie.jumpToFrame(0));
        const QImage first = movie.currentImage();
        // Steps half way round the loop, where the picture must differ from the first frame.
        // Stepping through a whole loop would lead back to that frame.
        for (int i = 0; i < frames / 2; ++i)
            QVERIFY(movie.jumpToNextFrame());
        QVERIFY(movie.currentImage() != first);
        // Corners stay see-through, so the animation sits on any panel.
        QCOMPARE(qAlpha(first.pixel(0, 0)), 0);

        const QString identify = BcTest::debianTool("identify");
        // The skip comes after the Qt checks, so those count even where the tool is absent.
        if (identify.isEmpty())
            QSKIP("ImageMagick (package imagemagick) is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath("loading.gif");
        // An outside program can't open a ":/" path, so the GIF is copied to a real file first.
        QVERIFY(QFile::copy(":/pix/loading.gif", path));
        // [0--1] selects the first to the last frame. Each prints its width, height and delay,
        // closed by a bar that split() cuts at.
        const BcTest::ToolRun run
            = BcTest::runTool(identify, {"-format", "%w %h %T|", path + QStringLiteral("[0--1]")});
        QCOMPARE(run.exitCode, 0);
        const QStringList seen = QString::fromLatin1(run.out).split('|', Qt::SkipEmptyParts);
        QCOMPARE(seen.size(), frames);
        // Qt gives the delay in milliseconds and %T in hundredths of a second: 80 ms becomes 8.
        // All frames are held to this one delay.
        const QString expected
            = QStringLiteral("%1 %2 %3").arg(first.width()).arg(first.height()).arg(movie.nextFrameDelay() / 10);
        for (const QString& frame : seen)
            QCOMPARE(frame, expected);
        const BcTest::ToolRun verbose = BcTest::runTool(identify, {"-verbose", path + QStringLiteral("[0]")});
        QVERIFY(verbose.out.contains("Iterations: 0")); // 0: for ever
    }
};

BC_APP_TEST_MAIN(TestSmallWidgetsArtwork)
#include "tst_smallwidgetsartwork.moc"
