/*
 * Checks the loading animation and the drawing tools' cursors. The GIF is examined three ways: its
 * raw bytes for the format and the looping extension, an external tool for the size and delay of
 * each frame, and QMovie for whether Qt can play it. The cursors are loaded as images and, where
 * they are to be recoloured, searched for enough blue.
 */
#include "AppTestMain.h"
#include "ExternalTool.h"

#include <QFile>
#include <QImage>
#include <QMovie>

namespace {

QByteArray resourceBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Visible pixels of the cursor blue (pure blue, softened at the edges), the
// colour the work area turns into the drawing colour.
int bluePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Blue must lead both other channels by more than 100: a softened edge of (100, 100,
            // 255) counts, a paler (160, 160, 255) does not, and grey never does.
            count += qAlpha(pixel) > 128 && qBlue(pixel) > qRed(pixel) + 100 && qBlue(pixel) > qGreen(pixel) + 100;
        }
    return count;
}

} // namespace

class TestImageNoteArtwork : public QObject
{
    Q_OBJECT
private slots:
    void loadingAnimationIsALoopingGif()
    {
        const QByteArray gif = resourceBytes(":/loading_image.gif");
        QVERIFY(gif.startsWith("GIF89a"));
        // The looping extension, so the animation runs until stopped.
        QVERIFY(gif.contains("NETSCAPE2.0"));

        const QString identify = BcTest::debianTool("identify");
        if (identify.isEmpty())
            QSKIP("identify is not installed");
        // The GIF goes in through standard input, as a compiled-in resource has no path another
        // program could open. One line comes back per frame; 12 frames of 8 hundredths make a turn
        // of 0.96 seconds.
        const BcTest::ToolRun run = BcTest::runTool(identify, {"-format", "%w %h %T\\n", "gif:-"}, gif);
        QCOMPARE(run.exitCode, 0);
        const QStringList frames = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(frames.size(), 12);
        for (const QString& frame : frames)
            QCOMPARE(frame, QString("96 96 8")); // 8 hundredths of a second

        QMovie movie(":/loading_image.gif");
        QVERIFY(movie.isValid());
        QCOMPARE(movie.frameCount(), 12);
        // The frames differ: the spinner turns.
        QVERIFY(movie.jumpToNextFrame());
        // The first jump lands on frame 0, so the loop below ends on frame 3; the copy kept here
        // is not changed by the later jumps.
        const QImage first = movie.currentImage();
        for (int frame = 0; frame < 3; ++frame)
            QVERIFY(movie.jumpToNextFrame());
        QVERIFY(movie.currentImage() != first);
    }

    void recolouredCursorsAreDrawnInBlue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("blue");
        for (const char* name : {"Pen", "Highlighter", "Rect", "FilledRect", "Oval", "Line", "Arrow", "Text"})
            QTest::newRow(name) << QString(":/%1_cur.png").arg(name) << true;
        QTest::newRow("Eraser") << QString(":/Eraser_cur.png") << false;
        QTest::newRow("Blur") << QString(":/Blur_cur.png") << false;
    }
    void recolouredCursorsAreDrawnInBlue()
    {
        QFETCH(QString, name);
        QFETCH(bool, blue);
        const QImage cursor(name);
        QVERIFY(!cursor.isNull());
        QVERIFY(cursor.width() <= 64 && cursor.height() <= 64);
        // The eraser and blur cursors keep their own colours.
        if (blue)
            QVERIFY2(bluePixels(cursor) > 20, qPrintable(name));
    }
};

BC_APP_TEST_MAIN(TestImageNoteArtwork)
#include "tst_imagenoteartwork.moc"
