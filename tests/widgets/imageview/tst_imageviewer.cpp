/*
 * Builds image viewers, their picture area and a title bar, drives them with button clicks, slider
 * values and sent events, and compares the resulting widget state. Viewer tests mostly start from
 * the Viewer fixture, which loads a one-colour picture before the window appears, and then find
 * controls by object name. Table-driven tests take their rows from the matching _data slot. Tests
 * that would open an address or file install a recorder first, because it has to be in place
 * before the click or call that opens something.
 */
#include "widgets/app/App.h"
#include "widgets/imageview/ImageArea.h"
#include "widgets/imageview/ImageViewer.h"
#include "widgets/imageview/WindowTitle.h"

#include "AppTestMain.h"
#include "MouseDrag.h"
#include "ShowAndWait.h"
#include "UrlRecorder.h"

#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>

using namespace QZWidgets;

namespace {

// A new QPixmap of a given size has undefined pixels until it is filled. One flat colour is
// enough, as the tests compare only sizes.
QPixmap picture(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(200, 120, 40));
    return pixmap;
}

// The search goes through the whole tree below parent, so the same helper serves a viewer, its
// area or a title bar. It gives null when no QPushButton has the name, and the callers use the
// result at once, so the names passed here must match the object names the widgets set.
QPushButton* button(QWidget* parent, const char* name)
{
    return parent->findChild<QPushButton*>(QLatin1String(name));
}

// Owns a viewer that is sized, loaded and shown in that order, so a test starts with the picture
// already laid out in a visible window. The default picture of 150 x 150 is smaller than the 600 x
// 500 window; tests about fitting pass larger sizes.
struct Viewer
{
    explicit Viewer(const QSize& size = QSize(150, 150))
    {
        viewer.resize(600, 500);
        viewer.slotLoad(picture(size).toImage());
        BcTest::showAndWait(&viewer);
    }
    ImageArea* area() const { return viewer.imageArea(); }
    ImageViewer viewer;
};

} // namespace

class TestImageViewer : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot first and then calls the test of the same name once per row. The
    // column names must equal the variable names in its QFETCH lines, since the values are looked
    // up by that text.
    void zoomedSizeRoundsTwice_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("zoomed");
        // 1 % of 150 is 1.5 and goes up to 2, while 1 % of 149 is 1.49 and goes down to 1. The two
        // rows sit on either side of the half.
        QTest::newRow("1 % of 150") << QSize(150, 150) << 1 << QSize(2, 2);
        QTest::newRow("1 % of 149") << QSize(149, 149) << 1 << QSize(1, 1);
        // Each side is rounded on its own: 301 gives 150.5 and so 151, 99 gives 49.5 and so 50.
        // The proportions may therefore shift slightly.
        QTest::newRow("50 % of 301 x 99") << QSize(301, 99) << 50 << QSize(151, 50);
        QTest::newRow("100 %") << QSize(640, 480) << 100 << QSize(640, 480);
    }
    void zoomedSizeRoundsTwice()
    {
        QFETCH(QSize, picture);
        QFETCH(int, percent);
        QFETCH(QSize, zoomed);
        QCOMPARE(ImageArea::zoomedSize(picture, percent), zoomed);
    }

    void builtAsTheLayoutSays()
    {
        // Made without the fixture, so no picture is loaded and the window is never shown. The
        // values below are those the constructor leaves behind.
        ImageViewer viewer;
        QCOMPARE(viewer.minimumHeight(), 400);
        QSlider* slider = viewer.zoomSlider();
        QCOMPARE(slider->objectName(), QString("ImageViewSlider"));
        QCOMPARE(slider->minimum(), 1);
        QCOMPARE(slider->maximum(), 100);
        QCOMPARE(slider->value(), 100);
        QVERIFY(button(&viewer, "FitToScreenButton")->isChecked());
        QCOMPARE(button(&viewer, "ActualPixelsButton")->text(), QString("Actual Pixels"));
        QCOMPARE(button(&viewer, "SysPreviewButton")->text(), QString("Open with Preview"));
        QCOMPARE(button(&viewer, "ZoomInButton")->size(), QSize(44, 44));
        QVERIFY(viewer.imageArea()->isFitted());
        QLabel* loading = viewer.findChild<QLabel*>("ImageLoadingLabel");
        QCOMPARE(loading->size(), QSize(144, 144));
        // isHidden() asks for the label's own hidden flag. isVisible() would be false here in any
        // case, because the viewer itself has not been shown.
        QVERIFY(loading->isHidden());
        // The animation is there and moves.
        QVERIFY(viewer.imageArea()->loadingMovie()->isValid());
        QVERIFY(viewer.imageArea()->loadingMovie()->frameCount() > 1);
    }

    // The bar columns say which side of the picture is larger than the area. The last row takes
    // the 1500 x 1500 picture down to 150 x 150, so neither bar is needed.
    void fullSizeAndZoomedPictures_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("horizontalBar");
        QTest::addColumn<bool>("verticalBar");
        QTest::newRow("small at 100 %") << QSize(150, 150) << 100 << false << false;
        QTest::newRow("wide at 100 %") << QSize(1500, 100) << 100 << true << false;
        QTest::newRow("tall at 100 %") << QSize(100, 1500) << 100 << false << true;
        QTest::newRow("large at 100 %") << QSize(1500, 1500) << 100 << true << true;
        QTest::newRow("large at 10 %") << QSize(1500, 1500) << 10 << false << false;
    }
    void fullSizeAndZoomedPictures()
    {
        QFETCH(QSize, picture);
        QFETCH(int, percent);
        QFETCH(bool, horizontalBar);
        QFETCH(bool, verticalBar);
        Viewer fixture(picture);
        fixture.viewer.zoomSlider()->setValue(percent);
        // The slider already stands at 100, and setValue() with an unchanged value emits no
        // valueChanged. The button is therefore needed to leave the fitted state in these rows,
        // while in the 10 % row the slider change does it.
        if (percent == 100)
            button(&fixture.viewer, "ActualPixelsButton")->click();
        ImageArea* area = fixture.area();
        QVERIFY(!area->isFitted());
        QCOMPARE(area->zoom(), percent);
        QScrollArea* scroll = area->scrollArea();
        QCOMPARE(scroll->geometry(), area->rect());
        // Qt::ReturnByValue picks the overload that returns a QPixmap instead of a pointer, so a
        // label without a picture gives a null pixmap rather than a null pointer.
        const QSize shown = area->previewLabel()->pixmap(Qt::ReturnByValue).size();
        QCOMPARE(shown, ImageArea::zoomedSize(picture, percent));
        QCOMPARE(scroll->horizontalScrollBarPolicy(), horizontalBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        QCOMPARE(scroll->verticalScrollBarPolicy(), verticalBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // Along a scrolling side the label is as long as the picture, otherwise as long as the
        // area. The 1500 x 100 picture thus gets a label 1500 wide and as high as the area, and
        // the centred alignment places it in the middle of that height.
        QCOMPARE(area->previewLabel()->width(), horizontalBar ? shown.width() : area->width());
        QCOMPARE(area->previewLabel()->height(), verticalBar ? shown.height() : area->height());
        QCOMPARE(area->previewLabel()->alignment(), Qt::AlignCenter);
    }

    void zoomButtonsStayWithinOneToHundred()
    {
        Viewer fixture;
        QSlider* slider = fixture.viewer.zoomSlider();
        // Named for the picture, not the number: "ZoomOutButton" raises it.
        button(&fixture.viewer, "ZoomOutButton")->click();
        // The slider starts at its maximum, so raising it further has to leave it at 100.
        QCOMPARE(slider->value(), 100);
        button(&fixture.viewer, "ZoomInButton")->click();
        QCOMPARE(slider->value(), 99);
        QVERIFY(!button(&fixture.viewer, "FitToScreenButton")->isChecked());
        slider->setValue(1);
        button(&fixture.viewer, "ZoomInButton")->click();
        QCOMPARE(slider->value(), 1);
        // At the lower end the picture keeps a visible size: 1 % of 150 is 1.5 and rounds up to 2,
        // so the label shows 2 x 2 pixels.
        QCOMPARE(fixture.area()->previewLabel()->pixmap(Qt::ReturnByValue).size(), QSize(2, 2));
        QCOMPARE(fixture.area()->infoLabel()->text(), QString("<H1>1%</H1>"));
        button(&fixture.viewer, "ZoomOutButton")->click();
        QCOMPARE(slider->value(), 2);
    }

    // Covers the case where the slider value does not change. It reads 100 even while the picture
    // is fitted, so the click has to end the fit by itself and cannot rely on a value change from
    // the slider.
    void actualPixelsAtHundredStillLeavesTheFit()
    {
        Viewer fixture(QSize(1500, 1200));
        QVERIFY(fixture.area()->isFitted());
        QCOMPARE(fixture.viewer.zoomSlider()->value(), 100);
        button(&fixture.viewer, "ActualPixelsButton")->click();
        QVERIFY(!fixture.area()->isFitted());
        QCOMPARE(fixture.area()->previewLabel()->pixmap(Qt::ReturnByValue).size(), QSize(1500, 1200));
        QVERIFY(!button(&fixture.viewer, "FitToScreenButton")->isChecked());
        QVERIFY(button(&fixture.viewer, "ActualPixelsButton")->isChecked());
    }

    void fitButtonFitsEvenWhenItUnchecks()
    {
        Viewer fixture(QSize(1500, 1200));
        QPushButton* fit = button(&fixture.viewer, "FitToScreenButton");
        QVERIFY(fit->isChecked());
        // The button is checkable and starts checked, so this click turns the check off. The
        // picture must be fitted all the same: the click counts, not the new check state.
        fit->click();
        QVERIFY(!fit->isChecked());
        QVERIFY(fixture.area()->isFitted());
        const QSize shown = fixture.area()->previewLabel()->pixmap(Qt::ReturnByValue).size();
        const QSize room = fixture.area()->size();
        // Fitting keeps the proportions, so at least one side touches the area and neither goes
        // beyond it. In a room of 600 x 500, for example, 1500 x 1200 would become 600 x 480.
        QVERIFY(shown.width() == room.width() || shown.height() == room.height());
        QVERIFY(shown.width() <= room.width() && shown.height() <= room.height());
        QVERIFY(fixture.area()->infoLabel()->isHidden());
    }

    void navigationShowsTheLoadingAnimationUntilTheNextPicture()
    {
        Viewer fixture;
        QStringList order;
        // Connected after the fixture has loaded its picture, so that first load leaves no entry
        // in the list.
        connect(&fixture.viewer, &ImageViewer::next, [&] { order << "next"; });
        connect(&fixture.viewer, &ImageViewer::previous, [&] { order << "previous"; });
        connect(&fixture.viewer, &ImageViewer::infoChanged, [&] { order << "info"; });
        button(&fixture.viewer, "NextImageButton")->click();
        QVERIFY(fixture.area()->loadingLabel()->isVisible());
        QCOMPARE(fixture.area()->loadingMovie()->state(), QMovie::Running);
        fixture.viewer.slotLoad(picture(QSize(80, 60)).toImage());
        QVERIFY(fixture.area()->loadingLabel()->isHidden());
        QCOMPARE(fixture.area()->loadingMovie()->state(), QMovie::NotRunning);
        button(&fixture.viewer, "PreviousImageButton")->click();
        // The comparison covers the whole list: exactly one infoChanged stands between next and
        // previous, and exactly one follows previous. An extra signal from the load in between
        // would fail here too.
        QCOMPARE(order, QStringList({"next", "info", "previous", "info"}));
    }

    void pointerShowsAndHidesTheOverlay()
    {
        Viewer fixture;
        ImageArea* area = fixture.area();
        // The events are sent straight to the area, so the result does not depend on where the
        // real pointer is. Leaving first gives a known start with the overlay hidden.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(area, &leave);
        QVERIFY(button(area, "NextImageButton")->isHidden());
        QVERIFY(area->infoLabel()->isHidden());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(area, &enter);
        QVERIFY(button(area, "NextImageButton")->isVisible());
        // Takes effect at once, with the pointer still inside, and outlasts the next leave and
        // enter. The info label is not tied to it and still appears on entering once it has a
        // text.
        area->setNavigationHidden(true);
        QVERIFY(button(area, "PreviousImageButton")->isHidden());
        fixture.viewer.setInfoText("<H1>50%</H1>");
        QApplication::sendEvent(area, &leave);
        QApplication::sendEvent(area, &enter);
        QVERIFY(button(area, "NextImageButton")->isHidden());
        QVERIFY(area->infoLabel()->isVisible());
        fixture.viewer.setInfoText(QString());
        QVERIFY(area->infoLabel()->isHidden());
    }

    // With nothing to say the info label stays hidden: its padded backdrop
    // alone was a dark square under the picture.
    void emptyInfoShowsNothing()
    {
        Viewer fixture;
        ImageArea* area = fixture.area();
        QVERIFY(area->infoLabel()->text().isEmpty());
        QVERIFY(area->infoLabel()->isHidden());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(area, &enter);
        QVERIFY(area->infoLabel()->isHidden());
        // Asking for the info directly must obey the same rule as entering with the pointer.
        area->slotShowInfo();
        QVERIFY(area->infoLabel()->isHidden());
    }

    void unreadableFileLeavesTheAreaEmptyAndSaysSo()
    {
        // The fixture already shows a picture, so the failed load has to clear the old one as well
        // as report the file name.
        Viewer fixture;
        QTemporaryDir folder;
        QFile broken(folder.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        // Closing flushes the text to disk, so the viewer reads a file that exists but cannot be
        // decoded as an image.
        broken.close();
        fixture.viewer.slotLoad(broken.fileName());
        QVERIFY(fixture.area()->currentPixmap().isNull());
        QVERIFY(fixture.area()->previewLabel()->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(fixture.area()->infoLabel()->text().contains("broken.png"));
        QVERIFY(fixture.area()->infoLabel()->isVisible());
    }

    void openWithPreviewWritesTheFileAndOpensIt()
    {
        BcTest::UrlRecorder links;
        Viewer fixture(QSize(30, 20));
        QSignalSpy opened(&fixture.viewer, &ImageViewer::systemPreviewOpened);
        button(&fixture.viewer, "SysPreviewButton")->click();
        const QString file = App::instance()->workDirectory() + "preview.png";
        QCOMPARE(ImageViewer::previewFileName(), file);
        QCOMPARE(links.urls, QList<QUrl>({QUrl::fromLocalFile(file)}));
        QCOMPARE(opened.size(), 1);
        // Read back from disk, the file has the size of the loaded picture, whatever size the area
        // shows it at.
        QCOMPARE(QImage(file).size(), QSize(30, 20));

        // Without a picture nothing is written, and the older file is not
        // shown in its place.
        fixture.viewer.slotLoad(QImage());
        // The file from the first click still exists at this point, so the unchanged counts prove
        // that the click stops before opening anything.
        button(&fixture.viewer, "SysPreviewButton")->click();
        QCOMPARE(links.urls.size(), 1);
        QCOMPARE(opened.size(), 1);
    }

    void defaultProgramOpensOnlySafeAddresses_data()
    {
        QTest::addColumn<QString>("text");
        // A null string in this column means that the text is refused: the call returns false and
        // nothing reaches the recorder. Otherwise the address must arrive unchanged.
        QTest::addColumn<QString>("opened");
        QTest::newRow("web page") << "https://www.example.org/a?b=1"
                                  << "https://www.example.org/a?b=1";
        QTest::newRow("plain http") << "http://example.org"
                                    << "http://example.org";
        QTest::newRow("mail") << "mailto:someone@example.org"
                              << "mailto:someone@example.org";
        QTest::newRow("other scheme") << "smb://host/share/run.exe" << QString();
        QTest::newRow("script") << "javascript:alert(1)" << QString();
        QTest::newRow("missing file") << "no-such-file.png" << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void defaultProgramOpensOnlySafeAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        BcTest::UrlRecorder links;
        QCOMPARE(ImageViewer::openInDefaultProgram(text), !opened.isEmpty());
        QCOMPARE(links.texts(), opened.isEmpty() ? QStringList() : QStringList({opened}));
    }

    void defaultProgramOpensAnExistingFile()
    {
        BcTest::UrlRecorder links;
        QTemporaryDir folder;
        const QString path = folder.filePath("shown.png");
        // The file has to exist before the call, since a name without a file is refused, as the
        // "missing file" row shows. An existing path is opened as a file URL.
        QVERIFY(picture(QSize(4, 4)).save(path));
        QVERIFY(ImageViewer::openInDefaultProgram(path));
        QCOMPARE(links.urls, QList<QUrl>({QUrl::fromLocalFile(path)}));
    }

    void titleBarReportsTheDragAndItsButtons()
    {
        WindowTitle title;
        title.resize(300, 40);
        BcTest::showAndWait(&title);
        QSignalSpy moved(&title, &WindowTitle::changePosition);
        BcTest::sendMouse(&title, QEvent::MouseButtonPress, QPoint(10, 5), Qt::LeftButton, Qt::LeftButton);
        // The signal carries the global pointer position minus the point where the press happened,
        // which is the new top left corner that keeps the pointer on the same spot of the bar. The
        // press alone emits nothing, so three events give two signals.
        BcTest::sendMouse(&title, QEvent::MouseMove, QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
        BcTest::sendMouse(&title, QEvent::MouseMove, QPoint(45, 18), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(moved.size(), 2);
        const QPoint first = moved.at(0).at(0).toPoint();
        const QPoint second = moved.at(1).at(0).toPoint();
        QCOMPARE(first, title.mapToGlobal(QPoint(40, 25)) - QPoint(10, 5));
        // Nothing is connected that moves the window, so the two positions differ just as the
        // pointer does: (45, 18) minus (40, 25) is (5, -7).
        QCOMPARE(second - first, QPoint(5, -7));

        QSignalSpy closing(&title, &WindowTitle::closeWindow);
        QSignalSpy zoomOut(&title, &WindowTitle::zoomOutClicked);
        QSignalSpy optimize(&title, &WindowTitle::optimizeToggled);
        button(&title, "CloseButton")->click();
        // As in the viewer, the button called ZoomInButton stands for zooming out, so it is
        // zoomOutClicked that counts one.
        button(&title, "ZoomInButton")->click();
        button(&title, "AlwaysOptimizeButton")->click();
        QCOMPARE(closing.size(), 1);
        QCOMPARE(zoomOut.size(), 1);
        // The first toggle reports false, which means the button starts out checked.
        QCOMPARE(optimize.at(0).at(0).toBool(), false);
        QVERIFY(button(&title, "Actions")->isHidden());
        QVERIFY(!title.isMenuVisible());
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included here, after the
// class, for its meta-object code to be compiled.
BC_APP_TEST_MAIN(TestImageViewer)
#include "tst_imageviewer.moc"
