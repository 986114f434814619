/*
 * Tests the drawing surface of the picture editor by sending it mouse events and reading back the
 * pixels. Annotations are kept in a transparent layer apart from the picture: layer() gives the
 * drawing alone and resultPixmap() gives both combined, so a test can tell what was drawn from
 * what was there before. Tests that send raw mouse events let the area repaint before they look at
 * the result. Other tests take the same area through undo and redo, the text box and saving, where
 * a DialogScript answers the dialogs.
 */
#include "widgets/app/App.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/imagenote/ImageNoteWorkArea.h"
#include "widgets/imagenote/NoteEditWidget.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "EventOrder.h"
#include "MouseDrag.h"
#include "ShowAndWait.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace QZWidgets;
using BcTest::drag;
using BcTest::sendMouse;

namespace {

// A grey picture with a darker grid, so that blur and erasing show.
QPixmap picture(const QSize& size = QSize(400, 300))
{
    QImage image(size, QImage::Format_ARGB32);
    // Squares of 4 by 4 pixels alternate by the parity of their indices: (0, 0) gives 0 + 0, even
    // and dark, while (4, 0) gives 1 + 0, odd and light.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x / 4 + y / 4) % 2 ? qRgb(200, 200, 200) : qRgb(40, 40, 40));
    return QPixmap::fromImage(image);
}

// The bounding box of the layer's painted pixels.
QRect paintedArea(const QPixmap& layer)
{
    const QImage image = layer.toImage();
    // Uniting a null rectangle with a pixel gives that pixel, so the first hit sets the box. A
    // layer with nothing on it returns QRect(), which tests use to mean empty. Even the faintest
    // pixel counts, including the soft edge of a stroke.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

int alphaAt(const QPixmap& layer, int x, int y)
{
    // 0 means never painted or erased, 255 fully opaque. Each call converts the whole layer to an
    // image, so use it for single points and paintedArea() for scans.
    return qAlpha(layer.toImage().pixel(x, y));
}

// A shown area with the 400 by 300 pattern. The area takes the size of its picture, so mouse
// positions and picture pixels have the same coordinates.
struct Area
{
    Area()
    {
        area.slotSetPixmap(picture());
        BcTest::showAndWait(&area);
    }
    ImageNoteWorkArea area;
};

} // namespace

// Each test has its own area and so its own layer and undo steps. The last save folder is kept in
// App::instance() and outlives a test, so a test that depends on it reads the current value first.
class TestImageNoteWorkArea : public QObject
{
    Q_OBJECT
private slots:
    void startsWithPenRedAndModified()
    {
        // Built without the fixture, so these are the values before a picture is set.
        ImageNoteWorkArea area;
        QCOMPARE(area.mode(), int(ImageNoteWorkArea::Pen));
        QCOMPARE(area.color(), QColor(Qt::red));
        QCOMPARE(area.thickness(), 1);
        QVERIFY(area.isModified());
        QVERIFY(area.textBox()->isHidden());
        QCOMPARE(area.textBox()->objectName(), QString("NoteEditWidget"));
        // The text box has the drawing colour, red, from the start, before any call to
        // slotSetColor().
        QVERIFY(area.textBox()->textEdit()->styleSheet().contains("#ff0000"));
        QCOMPARE(area.textBox()->textEdit()->currentFont().pointSize(), int(NoteEditWidget::DefaultPointSize));
        // The text box makes the work folder the place to save to.
        QCOMPARE(App::instance()->lastSaveDirectory() + "/", App::instance()->workDirectory());
    }

    void newPictureSizesTheAreaAndEmptiesHistory()
    {
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        QCOMPARE(area.size(), QSize(400, 300));
        QCOMPARE(paintedArea(area.layer()), QRect());
        // One drag and one undo leave a redo step, so that the new picture has something to
        // discard.
        drag(&area, QPoint(10, 10), QPoint(60, 60));
        area.slotUndo();
        QCOMPARE(area.redoCount(), 1);

        QSignalSpy undo(&area, &ImageNoteWorkArea::undoAvailable);
        QSignalSpy redo(&area, &ImageNoteWorkArea::redoAvailable);
        area.slotSetPixmap(picture(QSize(120, 90)));
        QCOMPARE(area.size(), QSize(120, 90));
        QCOMPARE(undo.size(), 1);
        QCOMPARE(undo.at(0).at(0).toBool(), false);
        QCOMPARE(redo.at(0).at(0).toBool(), false);
        // The discarded step must not come back: it belonged to a layer of 400 by 300, and the
        // picture is now 120 by 90.
        area.slotRedo();
        QCOMPARE(paintedArea(area.layer()), QRect());
    }

    void clickWithPenLeavesADotAndOneUndoStep()
    {
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        area.slotSetThikness(5);
        QSignalSpy changed(&area, &ImageNoteWorkArea::changed);
        // Press and release reach one repaint together, as a quick click does.
        sendMouse(&area, QEvent::MouseButtonPress, QPoint(40, 40), Qt::LeftButton, Qt::LeftButton);
        // The released button is named as the cause but is no longer among those held down, as in
        // a real release event.
        sendMouse(&area, QEvent::MouseButtonRelease, QPoint(40, 40), Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        QCOMPARE(area.undoCount(), 1);
        QVERIFY(changed.size() >= 1);
        // The dot is 5 thick, but its box may measure 4 to 7 pixels, because smoothing at the edge
        // can add or lose a little.
        const QRect dot = paintedArea(area.layer());
        QVERIFY2(dot.contains(QPoint(40, 40)) && dot.width() >= 4 && dot.width() <= 7,
                 qPrintable(QString::number(dot.width())));
        QCOMPARE(area.layer().toImage().pixelColor(40, 40), QColor(Qt::red));
    }

    void rightClickChangesNothing()
    {
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        sendMouse(&area, QEvent::MouseButtonPress, QPoint(40, 40), Qt::RightButton, Qt::RightButton);
        sendMouse(&area, QEvent::MouseButtonRelease, QPoint(40, 40), Qt::RightButton, Qt::NoButton);
        QApplication::processEvents();
        QCOMPARE(area.undoCount(), 0);
        QCOMPARE(paintedArea(area.layer()), QRect());
    }

    void shapesAreDrawnWhicheverWayTheyAreDragged_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("rectangle") << int(ImageNoteWorkArea::Rectangle);
        QTest::newRow("filled rectangle") << int(ImageNoteWorkArea::FilledRectangle);
        QTest::newRow("oval") << int(ImageNoteWorkArea::Oval);
        QTest::newRow("line") << int(ImageNoteWorkArea::Line);
    }
    void shapesAreDrawnWhicheverWayTheyAreDragged()
    {
        QFETCH(int, mode);
        // Two areas get the same settings and the same two corners in opposite order, so any
        // difference comes from the direction of the drag.
        Area forward, backward;
        for (ImageNoteWorkArea* area : {&forward.area, &backward.area}) {
            area->slotSetMode(mode);
            area->slotSetThikness(3);
        }
        drag(&forward.area, QPoint(50, 40), QPoint(250, 200));
        drag(&backward.area, QPoint(250, 200), QPoint(50, 40));
        const QRect drawn = paintedArea(forward.area.layer());
        // The corners are (50, 40) and (250, 200), with 3 pixels allowed on each side for the pen
        // and its soft edge: 50 - 3 = 47, 40 - 3 = 37, 201 + 6 = 207 wide and 161 + 6 = 167 high.
        QVERIFY(QRect(47, 37, 207, 167).contains(drawn));
        QVERIFY(drawn.width() >= 200 && drawn.height() >= 160);
        QCOMPARE(paintedArea(backward.area.layer()), drawn);
        // (150, 120) is the centre of the shape. A filled rectangle covers it with alpha 200 of
        // 255, so the picture still shows through, and an outline leaves it clear.
        if (mode == ImageNoteWorkArea::FilledRectangle)
            QCOMPARE(qAlpha(forward.area.layer().toImage().pixel(150, 120)), 200);
        if (mode == ImageNoteWorkArea::Rectangle)
            QCOMPARE(alphaAt(forward.area.layer(), 150, 120), 0);
    }

    void highlighterIsEightTimesAsBroadAndIgnoresDashes()
    {
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        area.slotSetMode(ImageNoteWorkArea::Highlighter);
        area.slotSetThikness(15);
        area.slotSetDashLine(true);
        // The dash setting is switched on above, so a solid style here shows that the highlighter
        // overrides it.
        const QPen pen = area.penForMode(ImageNoteWorkArea::Highlighter);
        QCOMPARE(pen.width(), 120);
        QCOMPARE(pen.style(), Qt::SolidLine);
        drag(&area, QPoint(100, 150), QPoint(300, 150), 1);
        const QRect drawn = paintedArea(area.layer());
        // The stroke is 15 * 8 = 120 thick and centred on y = 150, so its rows run from 150 - 60 =
        // 90 to 150 + 60 - 1 = 209.
        QCOMPARE(drawn.top(), 90);
        QCOMPARE(drawn.bottom(), 209);
        // Translucent: a tenth of the colour.
        QVERIFY(alphaAt(area.layer(), 200, 150) < 60);
    }

    void eraserRemovesAnnotationsOnly()
    {
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        area.slotSetMode(ImageNoteWorkArea::FilledRectangle);
        drag(&area, QPoint(20, 20), QPoint(200, 200));
        const QImage before = area.resultPixmap().toImage();
        area.slotSetMode(ImageNoteWorkArea::Eraser);
        area.slotSetThikness(2);
        // The stroke crosses the filled rectangle at y = 100. (110, 100) lies in its middle and
        // must show the bare picture again, while (30, 30) is far from it and must keep the fill.
        drag(&area, QPoint(60, 100), QPoint(160, 100));
        QCOMPARE(alphaAt(area.layer(), 110, 100), 0);
        const QImage original = picture().toImage();
        QCOMPARE(area.resultPixmap().toImage().pixel(110, 100), original.pixel(110, 100));
        QCOMPARE(area.resultPixmap().toImage().pixel(30, 30), before.pixel(30, 30));
    }

    void blurChangesOnlyTheRectangle()
    {
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        area.slotSetMode(ImageNoteWorkArea::BlurRectangle);
        // Dragged from the lower right to the upper left, so the corners have to be put in order
        // before blurring.
        drag(&area, QPoint(150, 150), QPoint(50, 50));
        const QRect drawn = paintedArea(area.layer());
        // A QRect made from two points includes both, so the blurred area measures 101 by 101
        // pixels.
        QCOMPARE(drawn, QRect(QPoint(50, 50), QPoint(150, 150)));
        const QImage original = picture().toImage();
        const QImage result = area.resultPixmap().toImage();
        // (100, 100) is in a dark square, 25 + 25 being even, and borders on light ones. Mixing
        // neighbours must therefore change it, which would not show on a plain picture.
        QVERIFY(result.pixel(100, 100) != original.pixel(100, 100));
        QCOMPARE(result.pixel(20, 20), original.pixel(20, 20));
    }

    void arrowHeadIsSolidAndAtTheReleasePoint()
    {
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        area.slotSetMode(ImageNoteWorkArea::Arrow);
        area.slotSetThikness(3);
        // Dashes are on, so that an arrow head drawn with the line's own pen would show gaps along
        // the barbs.
        area.slotSetDashLine(true);
        drag(&area, QPoint(20, 100), QPoint(200, 100));
        // Both barbs reach 30 back and 12 aside, unbroken.
        for (int step = 2; step <= 28; ++step) {
            const int x = 200 - step;
            // Integer division follows the slope of the barb: at step 10, x is 190 and aside is 10
            // * 12 / 30 = 4, so rows 96 and 104 are tested. The loop leaves out the tip and the
            // outermost end.
            const int aside = step * 12 / 30;
            QVERIFY2(alphaAt(area.layer(), x, 100 - aside) > 0, qPrintable(QString::number(step)));
            QVERIFY2(alphaAt(area.layer(), x, 100 + aside) > 0, qPrintable(QString::number(step)));
        }
        // The tip belongs at x = 200; two more pixels are allowed for the pen, so a head pushed
        // past the release point fails.
        QVERIFY(paintedArea(area.layer()).right() <= 202);
        // A click without a drag draws no head and does not fail.
        drag(&area, QPoint(300, 250), QPoint(300, 250), 1);
        QVERIFY(paintedArea(area.layer()).contains(QPoint(300, 250)));
    }

    void textBoxSize_data()
    {
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QRect>("box");
        // The travel counts as width plus height. From (10, 10) to (70, 50) it is 60 + 40 = 100,
        // which still opens the default box of 220 by 90; (71, 50) makes it 101, and the box takes
        // the dragged corners.
        QTest::newRow("drag of 100 opens the default box") << QPoint(70, 50) << QRect(10, 10, 220, 90);
        QTest::newRow("drag of 101 opens the dragged box") << QPoint(71, 50) << QRect(QPoint(10, 10), QPoint(71, 50));
        QTest::newRow("dragged up and left")
            << QPoint(300, 250) << QRect(QPoint(10, 10), QPoint(300, 250)); // pressed at the release below
    }
    void textBoxSize()
    {
        QFETCH(QPoint, release);
        QFETCH(QRect, box);
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        area.slotSetMode(ImageNoteWorkArea::Text);
        // The direction is chosen by the name of the data row, so renaming that row means changing
        // this text too.
        const bool backwards = QTest::currentDataTag() == QByteArray("dragged up and left");
        if (backwards)
            drag(&area, release, QPoint(10, 10));
        else
            drag(&area, QPoint(10, 10), release);
        QVERIFY(area.textBox()->isVisible());
        QCOMPARE(area.textBox()->geometry(), box);
        // Opening the box already takes an undo step, before any text is typed or accepted.
        QCOMPARE(area.undoCount(), 1);
        // The second condition covers platforms where the window does not become active and no
        // widget has the focus.
        QVERIFY(area.textBox()->textEdit()->hasFocus() || !QApplication::focusWidget());

        // Accepting draws the text inside the box.
        area.textBox()->textEdit()->setPlainText("Note me");
        area.textBox()->findChild<QPushButton*>("NoteEditWidgetAccept")->click();
        QVERIFY(area.textBox()->isHidden());
        const QRect drawn = paintedArea(area.layer());
        QVERIFY(!drawn.isEmpty());
        QVERIFY2(
            box.contains(drawn),
            qPrintable(QString("%1,%2 %3x%4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
        QVERIFY(area.textBox()->textEdit()->toPlainText().isEmpty());
        // TextAccepted is only a passing mode. The area returns to Text by itself a moment later,
        // so the next check runs the event loop and retries until that happens.
        QCOMPARE(area.mode(), int(ImageNoteWorkArea::TextAccepted));
        QTRY_COMPARE(area.mode(), int(ImageNoteWorkArea::Text));
    }

    // What is typed is burnt in at the size the box shows it: as typed, and
    // after the size buttons.
    void acceptedTextKeepsTheSizeItWasTypedIn_data()
    {
        QTest::addColumn<int>("steps"); // clicks on increase (+) or decrease (-)
        QTest::newRow("as typed") << 0;
        QTest::newRow("increased") << 1;
        QTest::newRow("decreased") << -2;
    }
    void acceptedTextKeepsTheSizeItWasTypedIn()
    {
        QFETCH(int, steps);
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        area.slotSetMode(ImageNoteWorkArea::Text);
        // A short drag, 10 + 10, so the default box opens and gives the text room at the larger
        // size as well.
        drag(&area, QPoint(10, 10), QPoint(20, 20));
        QTextEdit* edit = area.textBox()->textEdit();
        // A widget gets the keyboard focus only in an active window, so the window is activated
        // before setFocus().
        QApplication::setActiveWindow(&area);
        edit->setFocus();
        // Typed as key events instead of set as plain text, so the letters get the format that a
        // user's typing would get.
        QTest::keyClicks(edit, "Hp");
        // With 0 steps a name is still picked here, but the loop below does not run.
        const char* size = steps > 0 ? "NoteEditWidgetInc" : "NoteEditWidgetDec";
        for (int i = 0; i < std::abs(steps); ++i)
            area.textBox()->findChild<QPushButton*>(size)->click();
        // The buttons select the text to size it; shown unselected.
        edit->moveCursor(QTextCursor::End);

        // The rows the text's red ink takes in the box, and on the layer.
        const QImage typed = edit->viewport()->grab().toImage();
        // The limits start the wrong way round, so the first red row sets both. If no red is
        // found, bottom stays below top, and the check after the loops fails.
        int top = typed.height();
        int bottom = -1;
        for (int y = 0; y < typed.height(); ++y)
            for (int x = 0; x < typed.width(); ++x) {
                const QColor pixel = typed.pixelColor(x, y);
                // The text is pure red, so ink has strong red with little green and blue. Paler
                // pixels at the edge of the letters are passed over.
                if (pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        QVERIFY(bottom >= top);
        area.textBox()->findChild<QPushButton*>("NoteEditWidgetAccept")->click();
        const QRect drawn = paintedArea(area.layer());
        // Both end rows count, so rows 12 to 30 make 19. A difference of 3 is allowed because
        // paintedArea() also counts the faint edge pixels that the red test leaves out.
        QVERIFY2(std::abs(drawn.height() - (bottom - top + 1)) <= 3,
                 qPrintable(QString("typed %1 px high, drawn %2").arg(bottom - top + 1).arg(drawn.height())));
    }

    void cancelledTextLeavesTheLayerAsItWas()
    {
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        area.slotSetMode(ImageNoteWorkArea::Text);
        drag(&area, QPoint(10, 10), QPoint(20, 20));
        area.textBox()->textEdit()->setPlainText("Gone");
        area.textBox()->findChild<QPushButton*>("NoteEditWidgetReject")->click();
        QVERIFY(area.textBox()->isHidden());
        QVERIFY(area.textBox()->textEdit()->toPlainText().isEmpty());
        QCOMPARE(paintedArea(area.layer()), QRect());
        // A tool chosen within the 100 ms stays chosen.
        area.slotSetMode(ImageNoteWorkArea::Line);
        // The mode may be changed by a timer after the box closes, so the check has to wait until
        // that time is over; at once it would pass whatever the timer does.
        QVERIFY(BcTest::waitPastTimers(100));
        QCOMPARE(area.mode(), int(ImageNoteWorkArea::Line));
    }

    void textSizeButtonsKeepALowerBound()
    {
        NoteEditWidget box;
        box.textEdit()->setPlainText("abc");
        // Without a selection this sets the size for text typed next. The second call, after
        // selectAll(), sets it on the letters already there.
        box.textEdit()->setFontPointSize(12);
        box.textEdit()->selectAll();
        box.textEdit()->setFontPointSize(12);
        auto* increase = box.findChild<QPushButton*>("NoteEditWidgetInc");
        auto* decrease = box.findChild<QPushButton*>("NoteEditWidgetDec");
        increase->click();
        // One click adds 5 points: 12 + 5 = 17.
        QCOMPARE(box.textEdit()->currentFont().pointSizeF(), 17.0);
        // Six steps of 5 down from 17 would end at -13, so the final size can only come from the
        // lower bound.
        for (int i = 0; i < 6; ++i)
            decrease->click();
        QCOMPARE(box.textEdit()->currentFont().pointSizeF(), qreal(NoteEditWidget::MinimumPointSize));
    }

    void undoAndRedoSwapWholeLayers()
    {
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        area.slotSetMode(ImageNoteWorkArea::Line);
        drag(&area, QPoint(10, 10), QPoint(100, 10));
        // Kept as an image, so the layer that redo brings back can be compared pixel by pixel.
        const QImage first = area.layer().toImage();
        QSignalSpy undo(&area, &ImageNoteWorkArea::undoAvailable);
        QSignalSpy redo(&area, &ImageNoteWorkArea::redoAvailable);
        area.slotUndo();
        QCOMPARE(paintedArea(area.layer()), QRect());
        QCOMPARE(undo.last().at(0).toBool(), false);
        QCOMPARE(redo.last().at(0).toBool(), true);

        // New drawing keeps redo: redo brings back the state before the undo.
        drag(&area, QPoint(10, 200), QPoint(100, 200));
        area.slotRedo();
        QCOMPARE(area.layer().toImage(), first);
        // The redo above put the second drawing among the undo steps, so this brings back the line
        // at y = 200, whose stroke begins at row 199.
        area.slotUndo();
        QCOMPARE(paintedArea(area.layer()).top(), 199);

        // Empty stacks only say so.
        ImageNoteWorkArea empty;
        QSignalSpy emptyUndo(&empty, &ImageNoteWorkArea::undoAvailable);
        empty.slotUndo();
        QCOMPARE(emptyUndo.size(), 1);
    }

    void undoStepsAreBounded()
    {
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        // The limit also sets the number of rounds in both loops below, so this range keeps the
        // running time of the test in bounds.
        QVERIFY(area.undoLimit() >= 1 && area.undoLimit() <= 100);
        area.slotSetMode(ImageNoteWorkArea::Line);
        for (int i = 0; i < area.undoLimit() + 5; ++i) {
            sendMouse(&area, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
            sendMouse(&area, QEvent::MouseButtonRelease, QPoint(6, 6), Qt::LeftButton, Qt::NoButton);
            // repaint() paints at once, while a posted update would wait for the event loop, which
            // does not run inside this loop. Each drawing is thus finished before the next press.
            area.repaint();
        }
        QCOMPARE(area.undoCount(), area.undoLimit());

        // Drawing keeps the redo steps, so alternating drawing and undo
        // would grow them without end.
        for (int i = 0; i < area.undoLimit() + 5; ++i) {
            sendMouse(&area, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
            sendMouse(&area, QEvent::MouseButtonRelease, QPoint(6, 6), Qt::LeftButton, Qt::NoButton);
            area.repaint();
            area.slotUndo();
        }
        // Redo is held to the same number as undo. With a limit of 20, the 25 rounds above would
        // leave 25 redo steps if nothing stopped them.
        QCOMPARE(area.redoCount(), area.undoLimit());
    }

    void cursorsShowTheDrawingColour()
    {
        ImageNoteWorkArea area;
        area.slotSetColor(QColor(255, 0, 0));
        const QImage pen = area.cursorForMode(ImageNoteWorkArea::Pen).pixmap().toImage();
        QVERIFY(!pen.isNull());
        bool red = false, blue = false;
        for (int y = 0; y < pen.height(); ++y)
            for (int x = 0; x < pen.width(); ++x) {
                const QColor c = pen.pixelColor(x, y);
                // Transparent, grey and white pixels say nothing about the drawing colour. They
                // must be left out before the hue is read, because QColor gives greys a hue of -1,
                // which would pass the test for red below.
                if (c.alpha() < 200 || c.saturation() < 200)
                    continue;
                // Red lies at both ends of the hue circle, which runs from 0 to 359, so it takes
                // two comparisons.
                red = red || c.hue() < 10 || c.hue() > 350;
                // Pure blue has the hue 240. Finding it would mean that part of the cursor does
                // not follow the colour set above.
                blue = blue || (c.hue() > 230 && c.hue() < 250);
            }
        QVERIFY(red);
        QVERIFY(!blue);
        // Not every mode has a picture of its own: the filled oval uses the ordinary arrow, while
        // the eraser has a bitmap.
        QCOMPARE(area.cursorForMode(ImageNoteWorkArea::FilledOval).shape(), Qt::ArrowCursor);
        QCOMPARE(area.cursorForMode(ImageNoteWorkArea::Eraser).shape(), Qt::BitmapCursor);
    }

    void savingWritesWhatTheAreaShows()
    {
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        area.slotSetMode(ImageNoteWorkArea::FilledRectangle);
        drag(&area, QPoint(20, 20), QPoint(80, 80));
        QTemporaryDir folder;
        const QString path = folder.filePath("note.png");
        BcTest::DialogScript dialogs;
        dialogs.file(path);
        // Read before saving, because a successful save moves the last folder to the one just
        // chosen.
        const QString start = App::instance()->lastSaveDirectory();
        QVERIFY(area.slotSave());
        // Offered in the last folder, under a name with the time, as PNG.
        QCOMPARE(dialogs.lastAsked().kind, DialogAnswers::SaveFile);
        QCOMPARE(dialogs.lastAsked().title, QString("Save Picture"));
        QVERIFY2(dialogs.lastAsked().directory.startsWith(start), qPrintable(dialogs.lastAsked().directory));
        QVERIFY2(dialogs.lastAsked().directory.contains("/EditedScreenShot_"),
                 qPrintable(dialogs.lastAsked().directory));
        QCOMPARE(dialogs.lastAsked().filter, QString("*.png"));
        QVERIFY(!area.isModified());
        QCOMPARE(App::instance()->lastSaveDirectory(), folder.path());
        // The format is given, so a file written in another format under a .png name would fail to
        // load here.
        const QImage saved(path, "PNG");
        QCOMPARE(saved.size(), QSize(400, 300));
        // (50, 50) lies inside the rectangle drawn from (20, 20) to (80, 80), so the file must
        // hold the annotation and not just the picture.
        QCOMPARE(saved.pixel(50, 50), area.resultPixmap().toImage().pixel(50, 50));
        // Undo after a save leaves the picture saved.
        area.slotUndo();
        QVERIFY(!area.isModified());
        // A later drawing marks it modified again.
        drag(&area, QPoint(200, 200), QPoint(220, 220));
        QVERIFY(area.isModified());
    }

    void proposedNameCarriesTheTime()
    {
        // Month, day, minute and second have one digit each, so the expected name also shows that
        // they are padded: 3 becomes 03 and 9 becomes 09.
        const QDateTime time(QDate(2024, 3, 5), QTime(14, 7, 9));
        QCOMPARE(ImageNoteWorkArea::proposedFileName(time), QString("EditedScreenShot_2024-03-05_14-07-09.png"));
    }

    void cancelledSaveWritesNothing()
    {
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        BcTest::DialogScript dialogs;
        dialogs.cancel();
        QVERIFY(!area.slotSave());
        QCOMPARE(dialogs.lastAsked().kind, DialogAnswers::SaveFile);
        // A cancelled save leaves the changes marked as unsaved, so they can still be asked about
        // later.
        QVERIFY(area.isModified());
    }

    void failedSaveSaysWhy()
    {
        Area fixture;
        ImageNoteWorkArea& area = fixture.area;
        QTemporaryDir folder;
        BcTest::DialogScript dialogs;
        // The failure raises a warning box inside saveTo(), so its answer has to be queued
        // beforehand.
        dialogs.button(QMessageBox::Ok);
        // The folder "missing" does not exist and saveTo() does not create it, so the write fails
        // whatever rights the user has.
        QVERIFY(!area.saveTo(folder.filePath("missing/none.png")));
        QVERIFY(area.isModified());
        const BcTest::Asked box = dialogs.lastAsked();
        QCOMPARE(box.kind, DialogAnswers::Message);
        QCOMPARE(box.icon, int(ZMessageBox::Warning));
        QCOMPARE(box.title, QString("Save Picture"));
        QVERIFY2(box.text.contains("none.png"), qPrintable(box.text));
        QVERIFY(!QFile::exists(folder.filePath("missing/none.png")));
    }
};

BC_APP_TEST_MAIN(TestImageNoteWorkArea)
#include "tst_imagenoteworkarea.moc"
