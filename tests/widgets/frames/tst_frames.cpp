/*
 * Exercises DropWidget, MovieLabel, MobileSimulator and ComboBoxFilter. Drag and drop is simulated
 * with hand-built events sent straight to the widget, and a drop has to follow an accepted drag
 * entry. File choices are queued in DialogScript before the open button is clicked, so the click
 * runs to its end without a user. What cannot be queried is measured from grabbed images: title,
 * frame, arrow and combo box colours are found by comparing pixels. The movie test shows and hides
 * one label several times and waits past the stops it set.
 */
#include "widgets/frames/ComboBoxFilter.h"
#include "widgets/frames/DropWidget.h"
#include "widgets/frames/MobileSimulator.h"
#include "widgets/frames/MovieLabel.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "EventOrder.h"
#include "ShowAndWait.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMimeData>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace QZWidgets;

namespace {

// sendEvent() delivers at once, so the accept flag is the target's answer by the time it returns.
// The event borrows data, which stays the caller's.
bool dragAccepted(QWidget* target, QMimeData* data)
{
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    return enter.isAccepted();
}

} // namespace

class TestFrames : public QObject
{
    Q_OBJECT
private slots:
    void dropAreaIsBuiltWithItsPictureAndButton()
    {
        DropWidget area;
        QCOMPARE(area.objectName(), QString("DropArea"));
        QVERIFY(area.acceptDrops());
        QVERIFY(!area.pixmap().isNull());
        QCOMPARE(area.text(), QString("<H1>Drop the photos here</H1>"));
        QCOMPARE(area.openButton()->text(), QString("Click to open the photos"));
        QCOMPARE(area.openButton()->objectName(), QString("PushButton"));
        QVERIFY(!area.openButton()->icon().isNull());
        QCOMPARE(area.openButton()->height(), 32);
        area.setButtonText("Open the scores");
        area.setDropText("Drop scores");
        QCOMPARE(area.openButton()->text(), QString("Open the scores"));
        QCOMPARE(area.text(), QString("Drop scores"));
        // The picture keeps its 480 x 360 proportions, so a height of 200 makes it 200 * 4 / 3 =
        // 266 wide and leaves 17 free on each side.
        area.resize(300, 200);
        BcTest::showAndWait(&area);
        // The button spans the bottom of the picture (266 x 200 in the middle).
        QVERIFY(area.openButton()->geometry().bottom() > 180);
        QVERIFY(area.openButton()->width() > 230);
        area.hideButton();
        QVERIFY(area.openButton()->isHidden());
    }

    // The title stands inside the picture's frame and the open button along
    // its bottom, clear of the frame and of the arrow, whatever the area's
    // shape: in a wide or tall area the picture fills only the middle.
    void dropAreaKeepsTitleAndButtonInsideThePicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("picture's own") << QSize(480, 360);
        QTest::newRow("smaller") << QSize(420, 320);
        // At a height of 418 a 4:3 picture is at most 557 wide, so more than 900 pixels of the
        // width stay empty.
        QTest::newRow("wide") << QSize(1468, 418);
        // Here the width limits it: 400 allows at most 300 of height, leaving at least 260 above
        // and below together.
        QTest::newRow("tall") << QSize(400, 560);
    }
    void dropAreaKeepsTitleAndButtonInsideThePicture()
    {
        QFETCH(QSize, size);
        DropWidget area;
        // A dark page and a white title give the pixel search known colours: they differ by 215 +
        // 215 + 211 = 641, far above the limits used below.
        const QColor page(40, 40, 44);
        area.setStyleSheet(QString("QLabel { background: %1; color: white; }").arg(page.name()));
        area.resize(size);
        BcTest::showAndWait(&area);
        // The button's place is read first; then the button is hidden so that neither grab
        // contains it.
        const QRect button = area.openButton()->geometry();
        area.openButton()->hide();
        const QImage withTitle = area.grab().toImage();
        const QString title = area.text();
        // The second grab lacks the title alone, so pixels that differ between the two belong to
        // the title.
        area.setDropText(QString());
        const QImage picture = area.grab().toImage();
        area.setDropText(title);

        const auto differs = [](const QColor& a, const QColor& b, int by) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > by;
        };
        // Each starts empty and grows by united 1 x 1 rectangles into the bounding box of its
        // pixels: ink for the title, drawn for whatever stands out from the page, arrow for its
        // light blue.
        QRect ink;
        QRect drawn;
        QRect arrow;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (differs(withTitle.pixelColor(x, y), pixel, 120))
                    ink |= QRect(x, y, 1, 1);
                if (differs(pixel, page, 150))
                    drawn |= QRect(x, y, 1, 1);
                if (!differs(pixel, QColor(150, 210, 255), 60))
                    arrow |= QRect(x, y, 1, 1);
            }
        // An empty arrow would intersect nothing, and the last two checks would pass without
        // proving anything.
        QVERIFY(!ink.isEmpty() && !arrow.isEmpty());
        // Inside the frame, the outermost of the drawing, clear of its line.
        const QRect inside = drawn.adjusted(6, 6, -6, -6);
        QVERIFY2(inside.contains(ink), qPrintable(QString("title %1,%2 %3x%4 in frame %5,%6 %7x%8")
                                                      .arg(ink.x())
                                                      .arg(ink.y())
                                                      .arg(ink.width())
                                                      .arg(ink.height())
                                                      .arg(drawn.x())
                                                      .arg(drawn.y())
                                                      .arg(drawn.width())
                                                      .arg(drawn.height())));
        QVERIFY(inside.contains(button));
        QVERIFY(!button.intersects(arrow));
        QVERIFY(!ink.intersects(arrow));
    }

    void dropAreaTakesOnlyUrlLists()
    {
        DropWidget area;
        QMimeData text;
        text.setText("not a file");
        QVERIFY(!dragAccepted(&area, &text));
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile("/tmp/a.png")});
        QVERIFY(dragAccepted(&area, &files));
    }

    void dropDeliversTheUrlsInOrderAndHides()
    {
        DropWidget area;
        area.show();
        QSignalSpy dropped(&area, &DropWidget::dropped);
        // c, a, b is not alphabetical, so a widget that sorted the list would be caught.
        const QList<QUrl> urls{QUrl::fromLocalFile("/tmp/c.png"), QUrl::fromLocalFile("/tmp/a.png"),
                               QUrl::fromLocalFile("/tmp/b.png")};
        QMimeData data;
        data.setUrls(urls);
        // A drop goes to the widget that accepted the drag's entry: enter
        // first, or the drop goes to the previous test's destroyed area.
        QVERIFY(dragAccepted(&area, &data));
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&area, &drop);
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.first().first().value<QList<QUrl>>(), urls);
        QCOMPARE(area.urls(), urls);
        QVERIFY(!area.isVisible());

        area.setHideOnDrop(false);
        area.show();
        QApplication::sendEvent(&area, &drop);
        QVERIFY(area.isVisible());
    }

    void openButtonDeliversChosenFilesOrFolder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("delivered");
        // Mode 0 asks for a folder; 1 and 2 both ask for files. A cancelled choice must send no
        // signal and leave the area visible.
        QTest::newRow("file") << 1 << "photo.png" << true;
        QTest::newRow("folder") << 0 << "album" << true;
        QTest::newRow("file cancelled") << 2 << "" << false;
        QTest::newRow("folder cancelled") << 0 << "" << false;
    }
    void openButtonDeliversChosenFilesOrFolder()
    {
        QFETCH(int, mode);
        QFETCH(QString, choice);
        QFETCH(bool, delivered);
        QTemporaryDir folder;
        QDir(folder.path()).mkdir("album");
        QFile photo(folder.filePath("photo.png"));
        // Opening for writing creates the empty file; together with the album folder it gives the
        // queued answers paths that exist.
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.close();

        DropWidget area;
        area.setOpenMode(mode);
        BcTest::showAndWait(&area);
        QSignalSpy dropped(&area, &DropWidget::dropped);
        const QString path = choice.isEmpty() ? QString() : folder.filePath(choice);
        BcTest::DialogScript dialogs;
        if (path.isEmpty())
            dialogs.cancel();
        else if (mode == 0)
            dialogs.folder(path);
        else
            dialogs.file(path);
        area.openButton()->click();
        // Any mode but 0 asks for files, several at once.
        QCOMPARE(dialogs.asked().size(), 1);
        QCOMPARE(dialogs.lastAsked().kind, mode == 0 ? DialogAnswers::Folder : DialogAnswers::OpenFiles);
        QCOMPARE(dialogs.lastAsked().title, mode == 0 ? QString("Open folder") : QString("Open files"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dropped.count(), delivered ? 1 : 0);
        QCOMPARE(area.isVisible(), !delivered);
        if (delivered)
            QCOMPARE(area.urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    }

    void movieLabelPlaysOnlyWhileShownAndStopsAfterTheDelay()
    {
        MovieLabel label(":/pix/loading.gif");
        QCOMPARE(label.objectName(), QString("MovieLabel"));
        QCOMPARE(label.alignment(), Qt::AlignCenter);
        QVERIFY(label.movie()->isValid());
        QCOMPARE(label.stopAfter(), -1);
        label.setSpeed(150);
        QCOMPARE(label.movie()->speed(), 150);
        // Each delay here is set before the show() it is meant for, since showing starts the movie
        // and hiding stops it.
        label.setStopAfter(100);
        label.show();
        QCOMPARE(label.movie()->state(), QMovie::Running);
        label.hide();
        QCOMPARE(label.movie()->state(), QMovie::NotRunning);
        // The second show stops only much later: the first show's stop, due
        // well before, must not cut it short.
        label.setStopAfter(60 * 60 * 1000);
        label.show();
        QCOMPARE(label.movie()->state(), QMovie::Running);
        // Waits out the 100 of the first show while the second, an hour long, is running; an old
        // timer still armed would stop the movie here.
        QVERIFY(BcTest::waitPastTimers(100));
        QCOMPARE(label.movie()->state(), QMovie::Running);

        // A show's own stop comes.
        label.hide();
        label.setStopAfter(100);
        label.show();
        QCOMPARE(label.movie()->state(), QMovie::Running);
        QTRY_COMPARE(label.movie()->state(), QMovie::NotRunning);

        // No delay: it plays on past any stop set before.
        label.setStopAfter(0);
        // The label is still visible although its movie has stopped, so it has to be hidden for
        // show() to start the movie again.
        label.hide();
        label.show();
        QVERIFY(BcTest::waitPastTimers(100));
        QCOMPARE(label.movie()->state(), QMovie::Running);
    }

    void movieLabelKeepsAMarginAroundTheAnimation()
    {
        // The room is the label size divided by 1.1 and rounded: 110 x 55 gives 100 x 50; 100 /
        // 1.1 = 90.9 gives 91, and 31 / 1.1 = 28.2 gives 28.
        QCOMPARE(MovieLabel::scaledMovieSize(QSize(110, 55)), QSize(100, 50));
        QCOMPARE(MovieLabel::scaledMovieSize(QSize(100, 31)), QSize(91, 28));
        // The animation keeps its proportions in that room and is never
        // enlarged, which would only blur it.
        QCOMPARE(MovieLabel::fittedMovieSize(QSize(110, 55), QSize(48, 48)), QSize(48, 48));
        // The room is 100 x 30, so height limits and 48 x 48 shrinks to 30 x 30. In the next case
        // width limits: 44 / 1.1 = 40, and 48 x 24 becomes 40 x 20.
        QCOMPARE(MovieLabel::fittedMovieSize(QSize(110, 33), QSize(48, 48)), QSize(30, 30));
        QCOMPARE(MovieLabel::fittedMovieSize(QSize(44, 660), QSize(48, 24)), QSize(40, 20));
        // Without a valid own size there are no proportions to keep, and the whole room is
        // returned.
        QCOMPARE(MovieLabel::fittedMovieSize(QSize(110, 55), QSize()), QSize(100, 50));
        MovieLabel label(":/pix/loading.gif");
        const QSize own = QImageReader(":/pix/loading.gif").size();
        QVERIFY(own.isValid());
        label.resize(own.width() * 3, own.height());
        label.show();
        const QSize scaled = label.movie()->scaledSize();
        QCOMPARE(scaled, MovieLabel::fittedMovieSize(label.size(), own));
        QVERIFY(scaled.width() < label.width() && scaled.height() < label.height());
        // Cross-multiplied proportions avoid a division. One pixel of rounding in the scaled
        // height shifts the difference by own.width(), which is therefore the tolerance.
        QVERIFY(qAbs(scaled.width() * own.height() - scaled.height() * own.width()) <= own.width());
        // A missing animation shows nothing and breaks nothing.
        MovieLabel missing(":/no/such.gif");
        missing.show();
        QVERIFY(!missing.movie()->isValid());
    }

    void mobileSimulatorHoldsWidgetsInAPaddedRow()
    {
        MobileSimulator frame;
        QCOMPARE(frame.objectName(), QString("MobileSimulator"));
        auto* layout = qobject_cast<QHBoxLayout*>(frame.layout());
        QVERIFY(layout);
        QCOMPARE(layout->contentsMargins(), QMargins(5, 5, 5, 5));
        QCOMPARE(layout->spacing(), 3);
        QVERIFY(!frame.widget());
        auto* first = new QWidget;
        auto* second = new QWidget;
        // setWidget() adds to the row instead of replacing: both widgets stay in the layout,
        // widget() names the latest, and the frame becomes their parent and so deletes them.
        frame.setWidget(first);
        frame.setWidget(second);
        QCOMPARE(frame.widget(), second);
        QCOMPARE(layout->count(), 2);
        QCOMPARE(first->parentWidget(), &frame);
    }

    void comboBoxFilterPaintsFlatBoxesAndSwallowsOthers()
    {
        // The arrow is a right-angled triangle in the lower right corner, 7 in from the right and
        // bottom edges (100 - 7 = 93, 30 - 7 = 23), with legs of 10.
        const QPolygonF arrow = ComboBoxFilter::arrow(QSize(100, 30));
        QCOMPARE(arrow, QPolygonF({QPointF(93, 23), QPointF(93, 13), QPointF(83, 23)}));

        ComboBoxFilter filter;
        QComboBox box;
        box.addItems({"Major", "Minor"});
        box.resize(100, 30);
        QPalette palette = box.palette();
        // Two unlike colours tell which palette role painted a pixel: Text for frame and arrow,
        // Base for the inside.
        palette.setColor(QPalette::Text, QColor(200, 0, 0));
        palette.setColor(QPalette::Base, QColor(0, 0, 200));
        box.setPalette(palette);
        box.installEventFilter(&filter);
        BcTest::showAndWait(&box);
        QImage image = box.grab().toImage();
        QCOMPARE(filter.lastComboBox(), &box);
        QCOMPARE(image.pixel(30, 3), qRgb(0, 0, 200));  // base inside
        QCOMPARE(image.pixel(50, 0), qRgb(200, 0, 0));  // frame
        // The slanted side runs from (93, 13) to (83, 23), where x + y = 106. This point gives 111
        // and lies in the arrow; (80, 12) gives 92 and lies outside.
        QCOMPARE(image.pixel(90, 21), qRgb(200, 0, 0)); // arrow
        QCOMPARE(image.pixel(80, 12), qRgb(0, 0, 200)); // beside the arrow

        QLabel label("hidden text");
        label.setAutoFillBackground(false);
        label.resize(80, 20);
        label.installEventFilter(&filter);
        QImage plain(label.size(), QImage::Format_ARGB32);
        plain.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground keeps render() from filling in a background
        // itself, so the pixels show what the label's own paint event drew.
        label.render(&plain, QPoint(), QRegion(), QWidget::DrawChildren);
        // A paint for something other than a combo box clears the remembered pointer, which held
        // &box before.
        QVERIFY(!filter.lastComboBox());
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                QCOMPARE(qAlpha(plain.pixel(x, y)), 0);
    }
};

BC_APP_TEST_MAIN(TestFrames)

#include "tst_frames.moc"
