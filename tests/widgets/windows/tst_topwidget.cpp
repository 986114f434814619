/*
 * Qt Test cases for a frameless window that draws its own title bar and can run its own event loop
 * like a dialog. They cover how a run ends and with which code, what the title bar holds, where
 * content goes, and how dragging the title moves the window together with an overlay floating
 * above it. Since exec() blocks, the cases that call it register a callback first, which acts on
 * the window while the loop runs. Parts of the window are mostly found by object name, so those
 * names are part of what is tested.
 */
#include "widgets/windows/IconLabel.h"
#include "widgets/windows/TitleLabel.h"
#include "widgets/windows/TopWidget.h"
#include "widgets/windows/WindowMove.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "ShowAndWait.h"

#include <QAction>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace QZWidgets;

namespace {

// Finds the title by object name and returns null if there is none. Callers use the result
// unchecked, so renaming the object breaks most cases here.
TitleLabel* titleOf(QWidget* window)
{
    return window->findChild<TitleLabel*>("TopWidgetTitle");
}

// findChild() searches all levels, so the buttons are found from the window although they are
// children of the title.
QPushButton* button(QWidget* window, const char* name)
{
    return window->findChild<QPushButton*>(name);
}

// Counts the window's own actions bound to Escape. More than one would make the shortcut
// ambiguous, and Qt then triggers none of them.
int escapeActions(QWidget* window)
{
    int count = 0;
    for (QAction* action : window->actions())
        if (action->shortcut() == QKeySequence(Qt::Key_Escape))
            ++count;
    return count;
}

} // namespace

// The QTRY_ macros repeat a check while events are processed, for shows and moves that may take
// effect later. Plain QCOMPARE marks what must hold already.
class TestTopWidget : public QObject
{
    Q_OBJECT
private slots:
    void execEndsWithItsCode_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("code");
        // Only accept ends the run with 1; the three other ways out all give 0, so a caller can't
        // tell them apart by the code.
        QTest::newRow("escape") << "escape" << 0;
        QTest::newRow("close button") << "close" << 0;
        QTest::newRow("accept") << "accept" << 1;
        QTest::newRow("reject") << "reject" << 0;
    }
    void execEndsWithItsCode()
    {
        QFETCH(QString, how);
        QFETCH(int, code);
        TopWidget window;
        BcTest::DialogScript dialogs;
        // Registered before exec(), which returns only after the window has been closed. The
        // callback gets the window shown and holds its own copy of the row's text.
        dialogs.window("QZWidgets::TopWidget", [how](QWidget* shown) {
            auto* top = qobject_cast<TopWidget*>(shown);
            QVERIFY(top);
            if (how == "escape") {
                // Shortcuts go to the active window, so the key is sent only after activation has
                // been confirmed.
                QApplication::setActiveWindow(top);
                QVERIFY(QTest::qWaitForWindowActive(top));
                QTest::keyClick(top, Qt::Key_Escape);
            } else if (how == "close") {
                QTest::mouseClick(button(top, "TopWidgetClose"), Qt::LeftButton);
            } else if (how == "accept") {
                top->accept();
            } else {
                top->reject();
            }
        });
        QCOMPARE(window.exec(), code);
        QVERIFY(window.isHidden());
        // The window stays marked modal after the run; exec() doesn't restore the attribute.
        QVERIFY(window.testAttribute(Qt::WA_ShowModal));
    }

    void withoutALoopRejectHidesAndAcceptDoesNothing()
    {
        TopWidget window;
        BcTest::showAndWait(&window);
        // With no loop running, accept() has nothing to end and leaves the window open, while
        // reject() still hides it.
        window.accept();
        QVERIFY(window.isVisible());
        window.reject();
        QVERIFY(window.isHidden());
    }

    void aSecondRunReusesTheEscapeAction()
    {
        TopWidget window;
        // The Escape action appears with the first exec(), not with construction, and the second
        // run must find it instead of adding another.
        QCOMPARE(escapeActions(&window), 0);
        BcTest::DialogScript dialogs;
        for (int run = 0; run < 2; ++run) {
            dialogs.window("QZWidgets::TopWidget", [](QWidget* shown) { qobject_cast<TopWidget*>(shown)->accept(); });
            QCOMPARE(window.exec(), 1);
            QCOMPARE(escapeActions(&window), 1);
        }
    }

    void titleBarHoldsNamedButtonsAndTheTitle()
    {
        TopWidget window;
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(window.isWindow());
        window.setTitle("Measure");
        window.resize(400, 200);
        BcTest::showAndWait(&window);
        TitleLabel* title = titleOf(&window);
        // setTitle() has to reach both the drawn label and the window title, which the desktop
        // uses.
        QCOMPARE(title->text(), QString("Measure"));
        QCOMPARE(window.windowTitle(), QString("Measure"));
        QCOMPARE(title->toolTip(), QString("Title"));
        QCOMPARE(title->height(), 28);
        QCOMPARE(title->alignment(), Qt::AlignCenter);
        QCOMPARE(title->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        window.setTitleHeight(40);
        QCOMPARE(title->maximumHeight(), 40);

        const struct
        {
            const char* name;
            const char* tip;
        } buttons[]
            = {{"TopWidgetClose", "Close"}, {"TopWidgetMaximize", "Maximize"}, {"TopWidgetMinimize", "Minimize"}};
        for (const auto& entry : buttons) {
            QPushButton* b = button(&window, entry.name);
            QVERIFY2(b, entry.name);
            QCOMPARE(b->toolTip(), QString(entry.tip));
            QCOMPARE(b->size(), QSize(24, 24));
            QVERIFY(b->isFlat());
            // The buttons sit inside the title.
            QCOMPARE(b->parentWidget(), title);
        }
        // A store build puts them on the left: Close, Maximize, Minimize.
        QVERIFY(App::isStoreBuild());
        const int close = button(&window, "TopWidgetClose")->x();
        const int maximize = button(&window, "TopWidgetMaximize")->x();
        const int minimize = button(&window, "TopWidgetMinimize")->x();
        // The last comparison puts the whole group in the left half: with a title 400 wide, the
        // rightmost button must start before 200.
        QVERIFY(close < maximize && maximize < minimize && minimize < title->width() / 2);

        window.hideMaximizeButton();
        QVERIFY(button(&window, "TopWidgetMaximize")->isHidden());
        window.showMaximizeButton();
        QVERIFY(!button(&window, "TopWidgetMaximize")->isHidden());
    }

    void contentGoesBelowTheTitle_data()
    {
        QTest::addColumn<bool>("separate");
        // The flag goes to the constructor. Both rows add content through contentLayout(), so
        // callers needn't know which kind of window they have.
        QTest::newRow("own layout") << false;
        QTest::newRow("separate area") << true;
    }
    void contentGoesBelowTheTitle()
    {
        QFETCH(bool, separate);
        TopWidget window(separate);
        auto* content = new QPushButton("content");
        window.contentLayout()->addWidget(content);
        BcTest::showAndWait(&window);
        // mapTo() gives the content's corner in window coordinates, whichever widget is its
        // parent. A QRect's bottom() is top + height - 1, hence >= and not >.
        QVERIFY(content->mapTo(&window, QPoint(0, 0)).y() >= titleOf(&window)->geometry().bottom());
        QWidget* area = window.findChild<QWidget*>("TopOverWidget");
        QCOMPARE(area != nullptr, separate);
        if (separate)
            QCOMPARE(content->parentWidget(), area);
    }

    void iconShowsAt24Pixels_data()
    {
        QTest::addColumn<QSize>("size");
        // One picture must shrink and one must grow. 300 x 120 scaled in its own shape would be
        // only about 24 x 10, but the pixmap has to measure the full 24 x 24.
        QTest::newRow("large") << QSize(300, 120);
        QTest::newRow("small") << QSize(8, 8);
    }
    void iconShowsAt24Pixels()
    {
        QFETCH(QSize, size);
        TopWidget window;
        auto* icon = window.findChild<IconLabel*>();
        // The icon label takes no place until an icon is set.
        QVERIFY(icon->isHidden());
        QPixmap picture(size);
        picture.fill(Qt::red);
        window.setIcon(picture);
        QVERIFY(!icon->isHidden());
        QCOMPARE(icon->pixmap(Qt::ReturnByValue).size(), QSize(24, 24));
        QCOMPARE(icon->size(), QSize(24, 24));
    }

    void overlayIsReplacedShownAndCarriedAlong()
    {
        TopWidget window;
        window.resize(300, 150);
        window.move(100, 100);
        QPointer<QWidget> first = new QLabel("first");
        window.setTitleOverlay(first, QPoint(5, 5));
        // As a tool tip the overlay is a window of its own, placed in screen coordinates. It
        // doesn't move with its owner by itself, which is why the drag below checks it. The mask
        // strips the flags that aren't the window type.
        QCOMPARE(first->windowFlags() & Qt::WindowType_Mask, Qt::ToolTip);
        QPointer<QWidget> second = new QLabel("second");
        window.setTitleOverlay(second, QPoint(40, 3));
        // Replacing an overlay deletes the old one, so a caller must not keep using a widget it
        // has handed over.
        QVERIFY(first.isNull());

        BcTest::showAndWait(&window);
        TitleLabel* title = titleOf(&window);
        QTRY_VERIFY(second->isVisible());
        QTRY_COMPARE(second->pos(), title->mapToGlobal(QPoint(40, 3)));

        // Drag from 10 pixels right of the title's left edge.
        QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, QPoint(10, 6));
        const QPoint target = title->mapToGlobal(QPoint(10, 6)) + QPoint(57, 33);
        // Built by hand to state the held button: NoButton caused the event, LeftButton is down
        // during it. With the title at the window's corner, the pointer goes from (110, 106) to
        // (167, 139) and the window from (100, 100) to (157, 133).
        QMouseEvent move(QEvent::MouseMove, title->mapFromGlobal(target), target, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(title, &move);
        QTRY_COMPARE(window.pos(), target - QPoint(10, 6));
        // No waiting here: once the window has moved, the overlay must be in place already.
        QCOMPARE(second->pos(), title->mapToGlobal(QPoint(40, 3)));
        QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, title->mapFromGlobal(target));

        window.hide();
        QVERIFY(second->isHidden());
    }

    void dragKeepsTheGrabbedPointUnderThePointer_data()
    {
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QPoint>("grabbed");
        QTest::newRow("whole pixels") << QPointF(10, 5) << QPoint(10, 5);
        // Halves round up, also below zero.
        QTest::newRow("halves") << QPointF(10.5, 4.5) << QPoint(11, 5);
        // With the pointer at (400, 300), the grabbed point (-2, 4) puts the window at (402, 296).
        // Rounding away from zero would give -3 and be one pixel off.
        QTest::newRow("negative halves") << QPointF(-2.5, 3.5) << QPoint(-2, 4);
    }
    void dragKeepsTheGrabbedPointUnderThePointer()
    {
        QFETCH(QPointF, press);
        QFETCH(QPoint, grabbed);
        TopWidget window;
        window.resize(300, 150);
        window.move(50, 60);
        BcTest::showAndWait(&window);
        TitleLabel* title = titleOf(&window);
        // QTest::mousePress() takes whole pixels only, so an event with fractions has to be built
        // directly.
        QMouseEvent down(QEvent::MouseButtonPress, press, title->mapToGlobal(QPoint(0, 0)) + press, Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(title, &down);
        const QPoint pointer(400, 300);
        QMouseEvent move(QEvent::MouseMove, QPointF(title->mapFromGlobal(pointer)), QPointF(pointer), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(title, &move);
        QTRY_COMPARE(window.pos(), pointer - grabbed);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(title->mapFromGlobal(pointer)), QPointF(pointer),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(title, &up);
    }

    void titlePixmapFloatsInItsOwnShape()
    {
        TopWidget window;
        QPixmap picture(40, 20);
        // A new pixmap holds undefined pixels. Filling it with transparent also gives it the alpha
        // channel from which a shape can be taken.
        picture.fill(Qt::transparent);
        {
            // The scope ends the painter before the picture is handed on. Only the left 20 of 40
            // pixels are painted, so the mask must contain x = 5 but not x = 30.
            QPainter painter(&picture);
            painter.fillRect(0, 0, 20, 20, Qt::blue);
        }
        window.setTitlePixmap(picture, QPoint(2, 2));
        QWidget* overlay = titleOf(&window)->overlay();
        QVERIFY(overlay);
        QCOMPARE(overlay->size(), QSize(40, 20));
        QVERIFY(!overlay->autoFillBackground());
        QVERIFY(overlay->mask().contains(QPoint(5, 5)));
        QVERIFY(!overlay->mask().contains(QPoint(30, 5)));

        // An opaque picture shows whole.
        QPixmap opaque(30, 10);
        opaque.fill(Qt::green);
        window.setTitlePixmap(opaque, QPoint(2, 2));
        // An empty mask means that the widget isn't clipped at all. The overlay is fetched again
        // because setting a new picture may replace it.
        QVERIFY(titleOf(&window)->overlay()->mask().isEmpty());
    }

    void platformsThatRefuseWindowsPlacingThemselves_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("refuses");
        QTest::newRow("wayland") << "wayland" << true;
        // Wayland leaves placing windows to the compositor. The plugin name can carry a suffix, so
        // comparing with "wayland" alone would miss this row.
        QTest::newRow("wayland-egl") << "wayland-egl" << true;
        QTest::newRow("xcb") << "xcb" << false;
        QTest::newRow("windows") << "windows" << false;
        QTest::newRow("offscreen") << "offscreen" << false;
    }
    void platformsThatRefuseWindowsPlacingThemselves()
    {
        QFETCH(QString, platform);
        QFETCH(bool, refuses);
        QCOMPARE(WindowMove::refusesDirectPositioning(platform), refuses);
        // Without an argument the question is about the platform the test runs on. It must not
        // refuse, as the drag cases read the position back. A null window can't start a system
        // move and gives false.
        QVERIFY(!WindowMove::refusesDirectPositioning());
        QVERIFY(!WindowMove::startSystemMove(nullptr));
    }
};

BC_APP_TEST_MAIN(TestTopWidget)
#include "tst_topwidget.moc"
