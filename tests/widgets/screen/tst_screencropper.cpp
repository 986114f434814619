#include "widgets/helpers/DesktopGrab.h"
#include "widgets/screen/ScreenCropper.h"

#include "AppTestMain.h"
#include "MouseDrag.h"
#include "UrlRecorder.h"

#include <QDir>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace QZWidgets;

namespace {

// A desktop picture whose every pixel tells where it was.
QPixmap desktopPicture()
{
    QImage image(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + (y / 256)));
    return QPixmap::fromImage(image);
}

QString home()
{
    return BcTest::sandboxHome();
}

} // namespace

class TestScreenCropper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { DesktopGrabber::setInjectedPicture(desktopPicture()); }
    void cleanupTestCase() { DesktopGrabber::setInjectedPicture(QPixmap()); }
    void cleanup()
    {
        QDir(home() + "/Desktop").removeRecursively();
        QDir(home() + "/Pictures").removeRecursively();
        QFile::remove(home() + "/Pictures");
    }

    void saveFolderIsKnownBeforeTheFirstShow()
    {
        {
            ScreenCropper cropper;
            QCOMPARE(cropper.saveFolder(), home() + "/Pictures");
            QCOMPARE(cropper.locationText(), QString("in Pictures"));
            QVERIFY(cropper.instructionText().contains("The image file will be saved in Pictures\n"));
            QVERIFY(cropper.isHidden());
        }
        QVERIFY(QDir(home()).mkdir("Desktop"));
        ScreenCropper cropper;
        QCOMPARE(cropper.saveFolder(), home() + "/Desktop");
        QCOMPARE(cropper.locationText(), QString("on Desktop"));
        cropper.setInstructionText("Cut it");
        QCOMPARE(cropper.instructionText().left(33), QString("Select the area you want to crop."));
        QVERIFY(cropper.shortInstructionText().endsWith("(to cancel this operation press ESC button)"));
    }

    void cutsTheDraggedRectangle_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("down and right") << QPoint(10, 20) << QPoint(110, 70) << QRect(10, 20, 101, 51);
        QTest::newRow("up and left") << QPoint(110, 70) << QPoint(10, 20) << QRect(10, 20, 101, 51);
        QTest::newRow("click") << QPoint(300, 200) << QPoint(300, 200) << QRect(300, 200, 1, 1);
    }
    void cutsTheDraggedRectangle()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, rect);
        ScreenCropper cropper;
        QSignalSpy pictures(&cropper, QOverload<const QPixmap&>::of(&ScreenCropper::done));
        QSignalSpy done(&cropper, QOverload<>::of(&ScreenCropper::done));
        QSignalSpy closed(&cropper, &ScreenCropper::closed);
        cropper.grabScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&cropper));
        QCOMPARE(cropper.size(), QSize(800, 600));
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
        BcTest::drag(&cropper, from, to);
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(done.size(), 1);
        QCOMPARE(closed.size(), 1);
        QVERIFY(cropper.isHidden());
        const QImage cut = pictures.at(0).at(0).value<QPixmap>().toImage();
        QCOMPARE(cut, desktopPicture().copy(rect).toImage());
        QCOMPARE(cropper.croppedPixmap().size(), rect.size());
        QVERIFY(!QApplication::overrideCursor());
    }

    void escapeClosesThenSaysSo()
    {
        ScreenCropper cropper;
        QStringList order;
        connect(&cropper, &ScreenCropper::closed, [&] { order << "closed"; });
        connect(&cropper, &ScreenCropper::escaped, [&] { order << "escaped"; });
        for (int round = 0; round < 3; ++round) {
            cropper.grabScreen();
            QVERIFY(QTest::qWaitForWindowActive(&cropper));
            QTest::keyClick(&cropper, Qt::Key_Escape);
            QVERIFY(cropper.isHidden());
        }
        QCOMPARE(order, QStringList({"closed", "escaped", "closed", "escaped", "closed", "escaped"}));
        // No override cursor is left, however often it was grabbed.
        QVERIFY(!QApplication::overrideCursor());
        // A close request only hides.
        cropper.grabScreen();
        cropper.close();
        QVERIFY(cropper.isHidden());
        QCOMPARE(order.size(), 6);
    }

    void screenshotNames()
    {
        QTemporaryDir folder;
        const QDateTime time(QDate(2024, 3, 5), QTime(14, 7, 9));
        const QString first = ScreenCropper::freeFileName(folder.path(), time);
        QCOMPARE(first, folder.path() + "/ScreenShot_2024-03-05_14-07-09.png");
        QFile(first).open(QIODevice::WriteOnly);
        const QString second = ScreenCropper::freeFileName(folder.path(), time);
        QCOMPARE(second, folder.path() + "/ScreenShot_2024-03-05_14-07-09_2.png");
        QFile(second).open(QIODevice::WriteOnly);
        QCOMPARE(ScreenCropper::freeFileName(folder.path(), time),
                 folder.path() + "/ScreenShot_2024-03-05_14-07-09_3.png");
    }

    void savesEachCutToItsOwnFile()
    {
        ScreenCropper cropper;
        connect(&cropper, SIGNAL(done()), &cropper, SLOT(slotSave()));
        QSignalSpy saved(&cropper, &ScreenCropper::saved);
        for (int round = 0; round < 2; ++round) {
            cropper.grabScreen();
            BcTest::drag(&cropper, QPoint(5, 5), QPoint(44, 24));
        }
        QCOMPARE(saved.size(), 2);
        const QStringList files = QDir(home() + "/Pictures").entryList({"ScreenShot_*.png"}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 2);
        const QRegularExpression pattern("^ScreenShot_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d(_\\d+)?\\.png$");
        for (const QString& file : files) {
            QVERIFY2(pattern.match(file).hasMatch(), qPrintable(file));
            QCOMPARE(QImage(home() + "/Pictures/" + file).size(), QSize(40, 20));
        }
    }

    void unwritableFolderSavesNothingAndSaysNoSave()
    {
        // The pictures folder's name is taken by a file.
        QFile blocker(home() + "/Pictures");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScreenCropper cropper;
        connect(&cropper, SIGNAL(done()), &cropper, SLOT(slotSave()));
        QSignalSpy saved(&cropper, &ScreenCropper::saved);
        QSignalSpy pictures(&cropper, QOverload<>::of(&ScreenCropper::done));
        cropper.grabScreen();
        BcTest::drag(&cropper, QPoint(5, 5), QPoint(44, 24));
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(saved.size(), 0);
    }

    void openLocationAfterReturnOrAlt_data()
    {
        QTest::addColumn<bool>("useReturn");
        QTest::newRow("return") << true;
        QTest::newRow("alt at release") << false;
    }
    void openLocationAfterReturnOrAlt()
    {
        QFETCH(bool, useReturn);
        BcTest::UrlRecorder links;
        ScreenCropper cropper;
        connect(&cropper, SIGNAL(done()), &cropper, SLOT(slotSave()));
        cropper.grabScreen();
        if (useReturn)
            QTest::keyClick(&cropper, Qt::Key_Return);
        BcTest::drag(&cropper, QPoint(5, 5), QPoint(44, 24), 1, useReturn ? Qt::NoModifier : Qt::AltModifier);
        QVERIFY(cropper.opensLocation());
        // Every later save shows its file too.
        cropper.grabScreen();
        BcTest::drag(&cropper, QPoint(5, 5), QPoint(44, 24));
        QCOMPARE(links.urls.size(), 2);
        QCOMPARE(links.urls.first(), QUrl::fromLocalFile(home() + "/Pictures"));
    }

    void measurerReadsTheSelection()
    {
        ScreenMeasurer measurer;
        QVERIFY(measurer.locationText().isEmpty());
        QSignalSpy grabbed(&measurer, QOverload<>::of(&ScreenMeasurer::done));
        measurer.grabScreen();
        QCOMPARE(grabbed.size(), 1);
        // The owner shows it.
        QVERIFY(measurer.isHidden());
        measurer.resize(900, 700);
        measurer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&measurer));

        // A drag measures the distance dragged.
        BcTest::sendMouse(&measurer, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(measurer.sizeText(), QString("0x0"));
        BcTest::sendMouse(&measurer, QEvent::MouseMove, QPoint(350, 260), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(measurer.sizeText(), QString("250x160"));
        BcTest::sendMouse(&measurer, QEvent::MouseButtonRelease, QPoint(350, 260), Qt::LeftButton, Qt::NoButton);
        QVERIFY(!measurer.isSelecting());
        QVERIFY(measurer.isVisible());
        // Backwards reads the same.
        BcTest::sendMouse(&measurer, QEvent::MouseButtonPress, QPoint(350, 260), Qt::LeftButton, Qt::LeftButton);
        BcTest::sendMouse(&measurer, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(measurer.sizeText(), QString("250x160"));
        BcTest::sendMouse(&measurer, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::LeftButton, Qt::NoButton);

        QSignalSpy quit(&measurer, &ScreenMeasurer::doQuit);
        QVERIFY(QTest::qWaitForWindowActive(&measurer));
        QTest::keyClick(&measurer, Qt::Key_Escape);
        QCOMPARE(quit.size(), 1);
        QVERIFY(measurer.isHidden());
    }

    // The read-out stands whole inside its selection however the type the
    // selection calls for compares with the figures' width.
    void measurerReadOutFitsItsSelection_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("300 x 80") << QPoint(300, 150) << QPoint(600, 230);
        QTest::newRow("narrow and tall") << QPoint(100, 100) << QPoint(300, 500);
        QTest::newRow("four digits") << QPoint(20, 20) << QPoint(880, 120);
        QTest::newRow("dragged up and left") << QPoint(640, 400) << QPoint(420, 200);
    }
    void measurerReadOutFitsItsSelection()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        // A light desktop, where light figures would vanish without a rim.
        QPixmap paper(900, 700);
        paper.fill(QColor(236, 232, 220));
        DesktopGrabber::setInjectedPicture(paper);
        ScreenMeasurer measurer;
        measurer.grabScreen();
        measurer.resize(900, 700);
        measurer.refreshBackground();
        measurer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&measurer));
        BcTest::sendMouse(&measurer, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        BcTest::sendMouse(&measurer, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        const QImage shown = measurer.grab().toImage();
        DesktopGrabber::setInjectedPicture(desktopPicture());

        // What the selection alone looks like, from its own fill.
        const QRect selection = QRect(from, to).normalized();
        const QColor fill = shown.pixelColor(selection.left() + 3, selection.top() + 3);
        QRect ink;
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const bool edge = selection.adjusted(-1, -1, 1, 1).contains(x, y)
                                  && !selection.adjusted(2, 2, -2, -2).contains(x, y);
                const QColor expected = selection.contains(x, y) ? fill : QColor(236, 232, 220);
                const QColor pixel = shown.pixelColor(x, y);
                if (!edge && pixel != expected) {
                    ink |= QRect(x, y, 1, 1);
                    dark += pixel.lightness() < 60;
                }
            }
        QVERIFY(!ink.isEmpty());
        QVERIFY2(selection.adjusted(3, 3, -3, -3).contains(ink), qPrintable(QString("%1 at %2,%3 %4x%5")
                                                                                .arg(measurer.sizeText())
                                                                                .arg(ink.x())
                                                                                .arg(ink.y())
                                                                                .arg(ink.width())
                                                                                .arg(ink.height())));
        // Large enough to read, with a dark rim against the light picture.
        QVERIFY(ink.height() >= 12);
        QVERIFY(dark > 0);
    }

    // The instructions keep a margin inside their box, and the picture's
    // lines do not run through the box.
    void instructionsStandClearInAnOpaqueBox_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("program window") << QSize(1024, 700);
        QTest::newRow("wide and short") << QSize(1500, 450);
        QTest::newRow("small") << QSize(800, 600);
    }
    void instructionsStandClearInAnOpaqueBox()
    {
        QFETCH(QSize, size);
        // White paper with black lines every few pixels, like a staff.
        QImage lined(size, QImage::Format_RGB32);
        lined.fill(Qt::white);
        for (int y = 0; y < size.height(); y += 7)
            for (int x = 0; x < size.width(); ++x)
                lined.setPixel(x, y, qRgb(0, 0, 0));
        QPixmap white(size);
        white.fill(Qt::white);

        ScreenCropper cropper;
        cropper.setShowMode(2);
        cropper.resize(size);
        const auto shot = [&](const QPixmap& desktop) {
            DesktopGrabber::setInjectedPicture(desktop);
            cropper.grabScreen();
            return cropper.grab().toImage();
        };
        const QImage onWhite = shot(white);
        const QImage onLines = shot(QPixmap::fromImage(lined));
        cropper.hide();
        DesktopGrabber::setInjectedPicture(desktopPicture());
        QCOMPARE(cropper.size(), size);

        // The box is what darkens the white paper; the words are the light
        // grey inside it.
        QRect box;
        for (int y = 8; y < size.height() - 8; ++y)
            for (int x = 8; x < size.width() - 8; ++x)
                if (onWhite.pixelColor(x, y).lightness() < 60)
                    box |= QRect(x, y, 1, 1);
        QVERIFY(!box.isEmpty());
        // The box's light grey outline runs along its rounded edge.
        QPainterPath outline;
        outline.addRoundedRect(QRectF(box.adjusted(-2, -2, 2, 2)), 5, 20);
        QPainterPathStroker stroker;
        stroker.setWidth(7);
        const QPainterPath edge = stroker.createStroke(outline);
        QRect ink;
        int through = 0;
        for (int y = box.top() + 1; y < box.bottom(); ++y)
            for (int x = box.left() + 1; x < box.right(); ++x) {
                const int lightness = onWhite.pixelColor(x, y).lightness();
                if (lightness > 100 && !edge.contains(QPointF(x + 0.5, y + 0.5)))
                    ink |= QRect(x, y, 1, 1);
                else if (lightness < 60)
                    through = std::max(through, std::abs(onLines.pixelColor(x, y).lightness() - lightness));
            }
        QVERIFY(!ink.isEmpty());
        const int margin = std::min(
            {ink.left() - box.left(), box.right() - ink.right(), ink.top() - box.top(), box.bottom() - ink.bottom()});
        QVERIFY2(margin >= 10, qPrintable(QString::number(margin)));
        QVERIFY2(through <= 24, qPrintable(QString::number(through)));
    }

    void measurerMovesASmallReadOutAboveTheSelection()
    {
        DesktopGrabber::setInjectedPicture(QPixmap());
        QPixmap green(900, 700);
        green.fill(QColor(0, 128, 0));
        DesktopGrabber::setInjectedPicture(green);
        ScreenMeasurer measurer;
        measurer.grabScreen();
        measurer.resize(900, 700);
        measurer.refreshBackground();
        measurer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&measurer));
        BcTest::sendMouse(&measurer, QEvent::MouseButtonPress, QPoint(100, 300), Qt::LeftButton, Qt::LeftButton);
        BcTest::sendMouse(&measurer, QEvent::MouseMove, QPoint(104, 303), Qt::NoButton, Qt::LeftButton);
        const QImage shown = measurer.grab().toImage();
        // The box above the first corner darkens the green.
        QVERIFY(shown.pixelColor(110, 273).green() < 100);
        QVERIFY(shown.pixelColor(110, 273).blue() > 0);
        QCOMPARE(shown.pixelColor(103, 250), QColor(0, 128, 0));
        DesktopGrabber::setInjectedPicture(desktopPicture());
    }
};

BC_APP_TEST_MAIN(TestScreenCropper)
#include "tst_screencropper.moc"
