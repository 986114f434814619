/*
 * Checks small widget helpers for names, button looks, window opacity, the desktop grab and file
 * icons, and at most length ScaledPicture, which decodes a picture file at the size asked. The
 * picture cases write files in one or two plain colours and tell from sampled pixels whether a
 * result was stretched, cut or taken from another file. ScaledPicture has two paths that must
 * agree: at by itself decodes on the calling thread, while a prepare before it starts the decode
 * on a worker. The application object and its settings are shared by all cases.
 */
#include "widgets/helpers/CommonStyle.h"
#include "widgets/helpers/DesktopGrab.h"
#include "widgets/helpers/FileIcon.h"
#include "widgets/helpers/ScaledPicture.h"
#include "widgets/helpers/WidgetNaming.h"
#include "widgets/helpers/WindowOpacity.h"

#include "AppTestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace QZWidgets;

namespace {

// A picture whose left half is red and right half blue, so a stretched or
// cut copy shows where its middle went.
QString writeHalves(const QTemporaryDir& dir, const QString& name, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    const QString path = dir.filePath(name);
    // The suffix of the name picks the format. Quality 100 keeps the colours of a JPEG close to
    // those painted, and an empty path reports a failed save.
    return image.save(path, nullptr, 100) ? path : QString();
}

// A picture of one colour.
QString writeFilled(const QString& path, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // Reduced copies go into subfolders that do not exist yet, and QImage::save creates no
    // folders.
    QDir().mkpath(QFileInfo(path).path());
    return image.save(path, nullptr, 100) ? path : QString();
}

// Gives a file that exists and opens but cannot be decoded, a different failure from a missing
// path. The QFile closes when the function returns, so the text is on disk before the caller reads
// it.
QString writeNotAPicture(const QTemporaryDir& dir)
{
    QFile file(dir.filePath("broken.png"));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("not a picture");
    return file.fileName();
}

} // namespace

class TestWidgetHelpers : public QObject
{
    Q_OBJECT
private slots:
    // Also runs before each data row, so a row that stores nothing meets the defaults and not a
    // value from an earlier row.
    void init() { App::instance()->settings()->clear(); }

    void emptyTooltipKeepsTheEarlierOne()
    {
        QWidget widget;
        widget.setToolTip("earlier");
        // The name is replaced even when the tool tip is empty and therefore left alone.
        setNameAndToolTip(&widget, "First", "");
        QCOMPARE(widget.objectName(), QString("First"));
        QCOMPARE(widget.toolTip(), QString("earlier"));
        setNameAndToolTip(&widget, "Second", "later");
        QCOMPARE(widget.objectName(), QString("Second"));
        QCOMPARE(widget.toolTip(), QString("later"));
    }

    void dialogAndToolButtonLooks()
    {
        QPushButton dialogButton("Ok");
        styleDialogButton(&dialogButton);
        QCOMPARE(dialogButton.objectName(), QString("PushButton"));
        QVERIFY(dialogButton.isFlat());
        QCOMPARE(dialogButton.minimumHeight(), 32);

        QPushButton toolButton;
        styleToolButton(&toolButton);
        QVERIFY(toolButton.isFlat());
        QCOMPARE(toolButton.minimumSize(), QSize(32, 32));
        // Equal minimum and maximum sizes pin the button to 32x32 in any layout, while the dialog
        // button above is only checked for a least height.
        QCOMPARE(toolButton.maximumSize(), QSize(32, 32));
    }

    void opacityFromTheStoredTransparency_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("opacity");
        // The expected values follow 1.3 - stored / 100, held at 1.0 at most: 60 gives 0.7, and 0
        // would give 1.3 and becomes 1.0. With nothing stored the result equals that of 35.
        QTest::newRow("nothing stored") << QVariant() << 0.95;
        QTest::newRow("30 is opaque") << QVariant(30) << 1.0;
        QTest::newRow("60") << QVariant(60) << 0.7;
        QTest::newRow("below 30 is clamped") << QVariant(0) << 1.0;
    }
    void opacityFromTheStoredTransparency()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, opacity);
        // An invalid variant stands for a missing setting, so neither key is written. Otherwise
        // both get the same value, as one row serves the dialog and the menus.
        if (stored.isValid()) {
            App::instance()->setSettingsValue("TransparencyParameters/ChartDialogs", stored);
            App::instance()->setSettingsValue("TransparencyParameters/ContextMenus", stored);
        }
        // The platform keeps window opacity in steps of 1/255.
        const double step = 1.0 / 255;

        QWidget dialog;
        setDialogOpacity(&dialog);
        QVERIFY2(qAbs(dialog.windowOpacity() - opacity) <= step, qPrintable(QString::number(dialog.windowOpacity())));

        QWidget page;
        // One menu hangs below a child of the page and the other has an object name, so the helper
        // has to reach menus at any depth and under any name.
        auto* holder = new QWidget(&page);
        auto* menu = new QMenu(holder);
        auto* named = new QMenu("Named", &page);
        named->setObjectName("AnyName");
        setContextMenusOpacity(&page);
        // The call sets the opacity of the page itself too, not only that of its menus.
        QVERIFY(qAbs(page.windowOpacity() - opacity) <= step);
        QVERIFY(qAbs(menu->windowOpacity() - opacity) <= step);
        QVERIFY(qAbs(named->windowOpacity() - opacity) <= step);
    }

    void opacityRuleUsesSinglePrecisionConstants()
    {
        // 1.3 in single precision lies just below 1.3.
        QVERIFY(opacityFromTransparency(30) < 1.0);
        // In single precision 1.3 is off by about 5e-8, which a tolerance of 1e-6 lets pass.
        QVERIFY(qAbs(opacityFromTransparency(35) - 0.95) < 1e-6);
    }

    void desktopGrabCoversThePrimaryScreen()
    {
        // The headless platform grabs only what a shown window covers.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QWidget cover;
        cover.setWindowFlags(Qt::FramelessWindowHint);
        cover.setAutoFillBackground(true);
        QPalette palette = cover.palette();
        palette.setColor(QPalette::Window, QColor(12, 34, 56));
        cover.setPalette(palette);
        cover.setGeometry(screen);
        cover.show();
        // The grab must not come before the cover is on the screen, or the colour sampled at the
        // centre would not be there.
        QVERIFY(QTest::qWaitForWindowExposed(&cover));

        const QPixmap desktop = grabDesktop();
        QCOMPARE(desktop.size(), screen.size());
        QCOMPARE(desktop.toImage().pixelColor(screen.width() / 2, screen.height() / 2), QColor(12, 34, 56));
    }

    void scaledPictureIsDecodedAtEachSizeAsked()
    {
        QTemporaryDir dir;
        ScaledPicture picture;
        picture.setPath(writeHalves(dir, "halves.png", QSize(200, 100)));
        // This is the size of the picture in the file, known before any decode is asked for.
        QCOMPARE(picture.size(), QSize(200, 100));
        // Smaller, wider than the picture, then the first size again.
        for (const QSize& asked : {QSize(60, 20), QSize(300, 40), QSize(60, 20)}) {
            const QImage image = picture.at(asked).toImage();
            QCOMPARE(image.size(), asked);
            // Stretched, not cut: the middle stays in the middle.
            QCOMPARE(image.pixelColor(0, asked.height() / 2), QColor(Qt::red));
            QCOMPARE(image.pixelColor(asked.width() - 1, asked.height() / 2), QColor(Qt::blue));
            // Samples lie four pixels to either side of the middle, where scaling may blend the
            // colours: for a width of 60 they are columns 26 and 34. The first 60 columns cut from
            // the 200 wide picture would be red throughout.
            QCOMPARE(image.pixelColor(asked.width() / 2 - 4, 0), QColor(Qt::red));
            QCOMPARE(image.pixelColor(asked.width() / 2 + 4, 0), QColor(Qt::blue));
        }
    }

    void scaledPicturePreparedOnAWorkerIsTheOneShown_data()
    {
        // The prepared sizes are passed to prepare in order, then asked is requested once. Whether
        // the preparation matches, differs, is replaced, repeated or empty, the result must be
        // what a plain decode at the asked size gives.
        QTest::addColumn<QList<QSize>>("prepared");
        QTest::addColumn<QSize>("asked");
        QTest::newRow("the size shown") << QList<QSize>{QSize(60, 20)} << QSize(60, 20);
        QTest::newRow("another size") << QList<QSize>{QSize(300, 40)} << QSize(60, 20);
        QTest::newRow("resized twice before the paint") << QList<QSize>{QSize(300, 40), QSize(60, 20)} << QSize(60, 20);
        QTest::newRow("the same size twice") << QList<QSize>{QSize(60, 20), QSize(60, 20)} << QSize(60, 20);
        QTest::newRow("an empty size") << QList<QSize>{QSize()} << QSize(60, 20);
    }
    void scaledPicturePreparedOnAWorkerIsTheOneShown()
    {
        QFETCH(QList<QSize>, prepared);
        QFETCH(QSize, asked);
        QTemporaryDir dir;
        // A JPEG can be decoded straight to a smaller size, with pixels unlike those of a full
        // decode scaled down. The exact comparison below therefore notices a worker that decodes
        // in another way than the calling thread.
        const QString path = writeHalves(dir, "halves.jpg", QSize(640, 320));
        ScaledPicture picture;
        picture.setPath(path);
        for (const QSize& size : prepared)
            picture.prepare(size);
        // The conversions to RGB32 below are there because the way through a QPixmap may change
        // the image format while the colours stay the same.
        const QImage shown = picture.at(asked).toImage();
        QCOMPARE(shown.size(), asked);
        // Exactly what decoding at that size on this thread gives.
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 ScaledPicture::decode(path, asked).convertToFormat(QImage::Format_RGB32));
        // Asked again: the same picture, not decoded anew.
        QCOMPARE(picture.at(asked).cacheKey(), picture.at(asked).cacheKey());
    }

    void scaledPictureLetsAPreparedDecodeGo()
    {
        QTemporaryDir dir;
        ScaledPicture picture;
        // Nothing to decode: nothing starts.
        picture.prepare(QSize(40, 40));
        picture.setPath(writeHalves(dir, "halves.png", QSize(400, 200)));
        picture.prepare(QSize(100, 50));
        // A new path and a clear drop the decode on its way; the next size
        // asked is decoded from the file set now.
        picture.setPath(writeHalves(dir, "other.png", QSize(200, 400)));
        picture.prepare(QSize(50, 100));
        // Clearing forgets the path along with the decode just prepared, so the same size now
        // gives a null pixmap.
        picture.clear();
        QVERIFY(picture.at(QSize(50, 100)).isNull());
        // A cleared object can be used again: with a path set, it decodes the very size whose
        // preparation was dropped.
        picture.setPath(dir.filePath("other.png"));
        QCOMPARE(picture.at(QSize(50, 100)).size(), QSize(50, 100));
    }

    void scaledPictureIsPreparedOnceTheLayoutSettles()
    {
        QTemporaryDir dir;
        ScaledPicture picture;
        picture.setPath(writeHalves(dir, "halves.png", QSize(400, 200)));
        // Held by pointer so that the test can destroy it while a request is still pending.
        auto owner = std::make_unique<QObject>();
        QList<QSize> asked;
        QSize size(40, 20);
        // The size is not asked for within this call but later from the event loop, which is why
        // the list is still empty after the timer has been set up.
        picture.prepareWhenSettled(owner.get(), [&] {
            asked << size;
            return size;
        });
        // A layout pass posted before changes the size: the size asked is
        // the one after it.
        QTimer::singleShot(0, owner.get(), [&] { size = QSize(80, 40); });
        QVERIFY(asked.isEmpty());
        // The list holds exactly one entry, so the early 40x20 was never asked for and no decode
        // was spent on it.
        QTRY_COMPARE(asked, QList<QSize>{QSize(80, 40)});
        QCOMPARE(picture.at(QSize(80, 40)).size(), QSize(80, 40));

        // Its owner gone first, nothing is asked.
        picture.prepareWhenSettled(owner.get(), [&] {
            asked << size;
            return size;
        });
        owner.reset();
        // Delivers what is still posted. A callback that outlived its owner would run here and add
        // a second entry.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(asked.size(), 1);
    }

    void scaledPictureIsDecodedFromTheSmallestCopyLargeEnough_data()
    {
        // The picture is 400x200 and its copies are 200x100 green, 160x80 cyan and 100x50 yellow,
        // so the colour names the source. A copy serves only if both its sides reach the asked
        // size: 101x40 is one column too wide for yellow and takes cyan, 150x81 is one row too
        // high for cyan and takes green, and 150x101 exceeds green and takes the picture itself.
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<bool>("brokenQuarter");
        QTest::addColumn<QColor>("shown"); // invalid: the picture itself
        QTest::newRow("a quarter is enough") << QSize(90, 40) << false << QColor(Qt::yellow);
        QTest::newRow("the quarter's own size") << QSize(100, 50) << false << QColor(Qt::yellow);
        QTest::newRow("a quarter too narrow") << QSize(101, 40) << false << QColor(Qt::cyan);
        QTest::newRow("the 40 percent copy's own size") << QSize(160, 80) << false << QColor(Qt::cyan);
        QTest::newRow("40 percent too low") << QSize(150, 81) << false << QColor(Qt::green);
        QTest::newRow("a half too low") << QSize(150, 101) << false << QColor();
        QTest::newRow("larger than the picture") << QSize(500, 300) << false << QColor();
        // The quarter is large enough but unreadable. The picture itself is then decoded, not the
        // next larger copy, which would show cyan.
        QTest::newRow("a broken copy") << QSize(90, 40) << true << QColor();
    }
    void scaledPictureIsDecodedFromTheSmallestCopyLargeEnough()
    {
        QFETCH(QSize, asked);
        QFETCH(bool, brokenQuarter);
        QFETCH(QColor, shown);
        QTemporaryDir dir;
        const QString path = writeHalves(dir, "p.png", QSize(400, 200));
        QCOMPARE(ScaledPicture::reducedCopySize(QSize(400, 200), 40), QSize(160, 80));
        writeFilled(ScaledPicture::reducedCopyPath(path, 50), QSize(200, 100), Qt::green);
        writeFilled(ScaledPicture::reducedCopyPath(path, 40), QSize(160, 80), Qt::cyan);
        const QString quarter = ScaledPicture::reducedCopyPath(path, 25);
        if (brokenQuarter) {
            QDir().mkpath(QFileInfo(quarter).path());
            QFile file(quarter);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file is closed at the end of this block, before any picture reads it.
            file.write("not a picture");
        } else {
            writeFilled(quarter, QSize(100, 50), Qt::yellow);
        }

        // Decoded on this thread, and prepared on the worker.
        for (const bool prepared : {false, true}) {
            ScaledPicture picture;
            picture.setPath(path);
            // The size remains that of the original, even where a copy will supply the pixels.
            QCOMPARE(picture.size(), QSize(400, 200));
            if (prepared)
                picture.prepare(asked);
            const QImage image = picture.at(asked).toImage();
            QCOMPARE(image.size(), asked);
            // One pixel is enough to recognise a copy of one colour. The original has its seam
            // between red and blue at the centre, so it is checked near both side edges instead.
            if (shown.isValid()) {
                QCOMPARE(image.pixelColor(asked.width() / 2, asked.height() / 2), shown);
            } else {
                QCOMPARE(image.pixelColor(0, asked.height() / 2), QColor(Qt::red));
                QCOMPARE(image.pixelColor(asked.width() - 1, asked.height() / 2), QColor(Qt::blue));
            }
        }
    }

    void scaledPictureFindsItsReducedCopies_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("copy");
        QTest::newRow("resource") << ":/paper.jpg"
                                  << ":/reduced/50/paper.jpg";
        // The folder part is a bare colon here, and the slash has to be added for the copy's path
        // to start at the resource root.
        QTest::newRow("resource without its slash") << ":paper.jpg"
                                                    << ":/reduced/50/paper.jpg";
        QTest::newRow("resource folder") << ":/pix/paper.jpg"
                                         << ":/pix/reduced/50/paper.jpg";
        QTest::newRow("file") << "/home/a/paper.jpg"
                              << "/home/a/reduced/50/paper.jpg";
        QTest::newRow("bare name") << "paper.jpg"
                                   << "reduced/50/paper.jpg";
    }
    void scaledPictureFindsItsReducedCopies()
    {
        QFETCH(QString, path);
        QFETCH(QString, copy);
        QCOMPARE(ScaledPicture::reducedCopyPath(path, 50), copy);
        // Rounded up, so a copy never falls short of the size it serves.
        QCOMPARE(ScaledPicture::reducedCopySize(QSize(601, 1033), 50), QSize(301, 517));
        // 40 percent of 601x1033 is 240.4x413.2, which becomes 241x414.
        QCOMPARE(ScaledPicture::reducedCopySize(QSize(601, 1033), 40), QSize(241, 414));
        QCOMPARE(ScaledPicture::reducedCopySize(QSize(601, 1033), 25), QSize(151, 259));
    }

    void scaledPicturesPreparedTogetherAreEachTheirOwn()
    {
        // Several pictures queued on the worker and asked for in another
        // order: each shows its own file, whichever thread decoded it.
        QTemporaryDir dir;
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
        // Held by pointer, so the pictures stay where they are in memory when the vector grows
        // while their decodes are under way.
        std::vector<std::unique_ptr<ScaledPicture>> pictures;
        for (int i = 0; i < colours.size(); ++i) {
            pictures.push_back(std::make_unique<ScaledPicture>());
            pictures.back()->setPath(
                writeFilled(dir.filePath(QStringLiteral("p%1.jpg").arg(i)), QSize(900, 700), colours.at(i)));
            // The size differs from the file's 900x700, and all six are prepared before the first
            // one is asked for, so a decode may still be waiting or running at that moment.
            pictures.back()->prepare(QSize(300, 200));
        }
        for (const int i : {3, 0, 5, 1, 4, 2}) {
            const QImage image = pictures.at(size_t(i))->at(QSize(300, 200)).toImage();
            QCOMPARE(image.size(), QSize(300, 200));
            const QColor centre = image.pixelColor(150, 100);
            // JPEG may shift a colour slightly, so each channel may be off by up to 7. The six
            // colours differ by 255 in at least one channel and cannot be mistaken for one
            // another.
            QVERIFY2(qAbs(centre.red() - colours.at(i).red()) < 8 && qAbs(centre.green() - colours.at(i).green()) < 8
                         && qAbs(centre.blue() - colours.at(i).blue()) < 8,
                     qPrintable(centre.name()));
        }
    }

    void scaledPictureWithoutAFileIsEmpty()
    {
        QTemporaryDir dir;
        for (const QString& path : {QString(), dir.filePath("missing.png"), writeNotAPicture(dir)}) {
            ScaledPicture picture;
            picture.setPath(path);
            // The failure must show right after setPath, before any size has been asked for.
            QVERIFY2(picture.isEmpty(), qPrintable(path));
            QVERIFY(picture.at(QSize(40, 40)).isNull());
        }
    }

    void fileIconPicksTheClosestPicture_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("given");
        QTest::newRow("exact small") << QSize(16, 16) << QSize(16, 16);
        QTest::newRow("exact large") << QSize(64, 64) << QSize(64, 64);
        QTest::newRow("between: the larger, scaled down") << QSize(32, 32) << QSize(32, 32);
        QTest::newRow("larger than all: never scaled up") << QSize(128, 128) << QSize(64, 64);
        // The square picture is limited by the shorter side asked, so 64x32 gives 32x32.
        QTest::newRow("not square: the aspect kept") << QSize(64, 32) << QSize(32, 32);
    }
    void fileIconPicksTheClosestPicture()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, given);
        QTemporaryDir dir;
        const QIcon icon
            = fileIcon(QStringList{writeHalves(dir, "small.png", QSize(16, 16)),
                                   writeHalves(dir, "large.png", QSize(64, 64)), dir.filePath("missing.png")});
        QVERIFY(!icon.isNull());
        // The missing file adds no size and does not spoil the icon made from the other two.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(64, 64)}));
        QCOMPARE(icon.actualSize(asked), given);
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QImage picture = icon.pixmap(asked, mode).toImage();
            QCOMPARE(picture.size(), given);
            // Colours are compared in normal mode only, as the disabled look need not keep those
            // of the file; the size must agree in both.
            if (mode == QIcon::Normal) {
                QCOMPARE(picture.pixelColor(1, given.height() / 2), QColor(Qt::red));
                QCOMPARE(picture.pixelColor(given.width() - 2, given.height() / 2), QColor(Qt::blue));
            }
        }
    }

    void fileIconWithoutAPictureIsNull()
    {
        QTemporaryDir dir;
        QVERIFY(fileIcon(dir.filePath("missing.png")).isNull());
        QVERIFY(fileIcon(writeNotAPicture(dir)).isNull());
        // A missing file, an unreadable one, an empty list and an empty path all end in a null
        // icon, so a caller needs only isNull to notice.
        QVERIFY(fileIcon(QStringList()).isNull());
        QVERIFY(fileIcon(QString()).isNull());
    }

    void screenRelativeSizeTruncates()
    {
        const int side = App::instance()->shorterScreenSide();
        // The shorter side of the screen is divided by the argument and the fraction dropped: 800
        // / 3 is 266.67 and gives 266.
        QCOMPARE(CommonStyle::screenRelativeSize(3.0f), int(side / 3.0f));
        QCOMPARE(CommonStyle().styleSheet(), QString());
    }
};

BC_APP_TEST_MAIN(TestWidgetHelpers)
#include "tst_widgethelpers.moc"
