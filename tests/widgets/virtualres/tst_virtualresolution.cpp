/*
 * Qt Test cases for a widget that can leave its own window and be laid out on a canvas of fixed
 * size, which a graphics view then shows scaled, and for the controls that choose that size. The
 * control cases set slider, spin boxes and mode box and watch which signals come out. The others
 * drive the widget through its slots or through the dialog's Apply button, then compare parent,
 * canvas, view and saved window size. Spies are created just before the step they watch, so that
 * earlier changes don't count. Widgets are built anew in each case.
 */
#include "widgets/virtualres/HybridWidget.h"
#include "widgets/virtualres/VirtualResolutionDialog.h"
#include "widgets/virtualres/VirtualResolutionWidget.h"

#include "AppTestMain.h"
#include "DialogButtons.h"
#include "ShowAndWait.h"

#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

using namespace QZWidgets;
using BcTest::buttonWithText;

namespace {

// The content of a hybrid widget: a label that fills it.
QLabel* content(HybridWidget& hybrid)
{
    // The label has no parent until addWidget() takes it in. Callers keep the pointer to read its
    // size, which shows whether a resize has passed through the layout.
    auto* label = new QLabel("Score");
    hybrid.addWidget(label);
    return label;
}

} // namespace

// QTest runs the private slots in the order of declaration. A slot ending in _data is no test
// itself: it fills the table for the slot of the same name, which then runs once per row. A failed
// check returns from the slot at once, skipping the rest of it.
class TestVirtualResolution : public QObject
{
    Q_OBJECT
private slots:
    void setupWidgetOffersThePresetsAndTypedSizes()
    {
        ResolutionSetupWidget setup;
        QCOMPARE(setup.widthBox()->minimum(), 100);
        QCOMPARE(setup.heightBox()->maximum(), 30000);
        // Slider positions are preset indexes from 0 in the order of adding, not of size: three
        // presets give a maximum of 2, and the first one is current before the slider moves.
        setup.addResolution(1024, 768);
        setup.addResolution(1920, 1200);
        setup.addResolution(640, 480);
        QCOMPARE(setup.slider()->maximum(), 2);
        QCOMPARE(setup.resolution(), QSize(1024, 768));
        QSignalSpy changed(&setup, &ResolutionSetupWidget::resolutionChanged);
        // The move changes both width and height, 1024 to 1920 and 768 to 1200, yet must be
        // reported once, with the complete new size.
        setup.slider()->setValue(1);
        QCOMPARE(setup.resolution(), QSize(1920, 1200));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toSize(), QSize(1920, 1200));
        // 2000 x 1000 matches none of the three presets, so resolution() has to follow the spin
        // boxes and not the slider's index.
        setup.widthBox()->setValue(2000);
        setup.heightBox()->setValue(1000);
        QCOMPARE(setup.resolution(), QSize(2000, 1000));
    }

    void dialogListsFourteenPresetsAndAppliesOnlyOnApply()
    {
        VirtualResolutionDialog dialog;
        QCOMPARE(dialog.resolutionBox()->presetCount(), 14);
        QCOMPARE(dialog.resolutionBox()->title(), QString("Virtual Resolution"));
        // isHidden() is used because the dialog itself isn't shown yet: isVisible() would be false
        // for its other children too, hidden or not.
        QVERIFY(dialog.windowSizeBox()->isHidden());
        QCOMPARE(dialog.windowSizeBox()->presetCount(), 0);
        QCOMPARE(dialog.resolution(), QSize(1024, 768));
        QCOMPARE(dialog.modeBox()->itemText(1), QString("Normal Model"));
        QCOMPARE(dialog.mode(), VirtualResolutionDialog::VirtualResolutionMode);
        // Position 13 is the last of the fourteen presets. A QSlider clamps larger values to its
        // maximum, so a shorter list would fail on the size here.
        dialog.resolutionBox()->slider()->setValue(13);
        QCOMPARE(dialog.resolution(), QSize(5300, 3200));
        dialog.resolutionBox()->slider()->setValue(8);
        QCOMPARE(dialog.resolution(), QSize(1980, 1250));

        QSignalSpy moved(&dialog, &VirtualResolutionDialog::virtualResolutionChanged);
        QSignalSpy change(&dialog, &VirtualResolutionDialog::changeVirtualResolution);
        QSignalSpy settings(&dialog, &VirtualResolutionDialog::changeSettings);
        // Moving the slider is reported at once through virtualResolutionChanged, while the two
        // change signals wait for Apply. Position 2 stands for 1280 x 800.
        dialog.resolutionBox()->slider()->setValue(2);
        QCOMPARE(moved.count(), 1);
        dialog.show();
        buttonWithText(&dialog, "&Ok")->click();
        QCOMPARE(change.count(), 0);
        QCOMPARE(settings.count(), 0);
        // The choice outlives Ok: nothing is set again before Apply, which still sends the 1280 x
        // 800 picked earlier.
        dialog.show();
        buttonWithText(&dialog, "&Apply")->click();
        QCOMPARE(change.count(), 1);
        QCOMPARE(change.first().first().toSize(), QSize(1280, 800));
        QCOMPARE(settings.count(), 1);

        dialog.modeBox()->setCurrentIndex(1);
        // invokeMethod() looks the slot up by name at run time and returns false if none takes an
        // int, so a renamed slot fails here and not at compile time.
        QVERIFY(QMetaObject::invokeMethod(&dialog, "slotModeChanged", Q_ARG(int, 1)));
        QCOMPARE(dialog.mode(), VirtualResolutionDialog::NormalMode);
        QVERIFY(!dialog.resolutionBox()->isEnabled());
    }

    void entersVirtualModeAt1280By800StretchedToTheWindow()
    {
        HybridWidget hybrid;
        QLabel* label = content(hybrid);
        hybrid.setTitle("Trainer");
        // This size must come back when virtual mode ends, whatever the canvas size was in
        // between.
        hybrid.resize(400, 300);
        BcTest::showAndWait(&hybrid);
        QVERIFY(!hybrid.viewWindow()->isVisible());
        QCOMPARE(hybrid.viewWindow()->windowTitle(), QString("Trainer"));

        hybrid.slotSetVirtualResolutionMode(true);
        QVERIFY(hybrid.isVirtualResolutionMode());
        QVERIFY(hybrid.viewWindow()->isVisible());
        // In virtual mode the widget is a child of the canvas and no longer a window, so its
        // geometry counts from the canvas corner.
        QCOMPARE(hybrid.parentWidget(), hybrid.canvas());
        QCOMPARE(hybrid.canvas()->size(), QSize(1280, 800));
        QCOMPARE(hybrid.geometry(), QRect(0, 0, 1280, 800));
        QCOMPARE(label->size(), QSize(1280, 800));
        QCOMPARE(hybrid.viewWindow()->virtualSize(), QSize(1280, 800));
        QCOMPARE(hybrid.viewWindow()->scene()->sceneRect(), QRectF(0, 0, 1280, 800));

        // Wider than high: the layout keeps its proportions, whole.
        hybrid.viewWindow()->resize(1000, 200);
        QCoreApplication::processEvents();
        // m11 is the horizontal and m22 the vertical scale. A 200 pixel high window allows at most
        // 200 / 800 = 0.25, which makes the layout 320 of the 1000 pixels wide. The extra pixel
        // allows for rounding.
        const QTransform transform = hybrid.viewWindow()->view()->transform();
        QVERIFY(transform.m11() > 0 && transform.m22() > 0);
        QVERIFY(qAbs(transform.m11() / transform.m22() - 1.0) < 0.01);
        QVERIFY(transform.m22() * 800 <= 200 + 1);

        // Asking for the mode it is in changes nothing.
        hybrid.slotSetVirtualResolutionMode(true);
        QCOMPARE(hybrid.parentWidget(), hybrid.canvas());

        // In virtual mode the size slot resizes canvas and widget together. In normal mode, at the
        // end of this case, the same slot must leave the widget alone.
        hybrid.slotSetSize(QSize(1024, 768));
        QCOMPARE(hybrid.canvas()->size(), QSize(1024, 768));
        QCOMPARE(hybrid.size(), QSize(1024, 768));

        hybrid.slotSetVirtualResolutionMode(false);
        QVERIFY(!hybrid.isVirtualResolutionMode());
        // Without a parent the widget is a window again, and it has to be shown again too, since
        // changing the parent hides a widget.
        QVERIFY(!hybrid.parentWidget());
        QVERIFY(hybrid.isVisible());
        QVERIFY(!hybrid.viewWindow()->isVisible());
        QCOMPARE(hybrid.size(), QSize(400, 300));
        QCOMPARE(hybrid.pos(), QPoint(50, 50));
        hybrid.slotSetSize(QSize(2000, 1000)); // normal mode: nothing
        QCOMPARE(hybrid.size(), QSize(400, 300));
    }

    // The laid-out widget fills the window it is shown in as far as its
    // shape allows, whatever size the window had before it was shown.
    void viewWindowFillsTheWindowWithTheLayout_data()
    {
        QTest::addColumn<QSize>("window");
        // 480 x 300 has the same 1.6 shape as 1280 x 800, so the layout can fill both sides. At
        // 1200 x 300 the height decides: scale 0.375, about 480 pixels wide, with the rest of the
        // width left over.
        QTest::newRow("small") << QSize(480, 300);
        QTest::newRow("wide and short") << QSize(1200, 300);
    }

    void viewWindowFillsTheWindowWithTheLayout()
    {
        QFETCH(QSize, window);
        VirtualResolutionWidget view;
        view.setWidget(new QLabel("laid out at full size"));
        view.slotSetSize(QSize(1280, 800));
        // The resize comes before the first show, so the scale has to be right for a size set
        // while the window was still hidden.
        view.resize(window);
        BcTest::showAndWait(&view);
        // The proxy's bounds go from scene to viewport coordinates, which gives the rectangle in
        // pixels as it appears on screen.
        const QRect shown = view.view()->mapFromScene(view.proxy()->sceneBoundingRect()).boundingRect();
        const QRect viewport = view.view()->viewport()->rect();
        // Whole, in its own shape, as large as one side of the window allows.
        const bool fills
            = qAbs(shown.width() - viewport.width()) <= 10 || qAbs(shown.height() - viewport.height()) <= 10;
        const bool inside = shown.width() <= viewport.width() + 2 && shown.height() <= viewport.height() + 2;
        // For a 1280 x 800 shape, width * 800 equals height * 1280. Cross-multiplying avoids a
        // division, and the tolerance of 1280 * 4 is worth 4 pixels of height.
        const bool shaped = qAbs(shown.width() * 800 - shown.height() * 1280) <= 1280 * 4;
        QVERIFY2(fills && inside && shaped, qPrintable(QString("%1 x %2 in %3 x %4")
                                                           .arg(shown.width())
                                                           .arg(shown.height())
                                                           .arg(viewport.width())
                                                           .arg(viewport.height())));
        // What the layout leaves of the window is dark, without a frame: a
        // letterbox, not white bars.
        const QImage picture = view.grab().toImage();
        // qGray() runs from 0 to 255, so below 40 is nearly black. A failure prints the colour
        // found.
        for (const QPoint& corner : {QPoint(0, 0), QPoint(picture.width() - 1, picture.height() - 1)})
            QVERIFY2(qGray(picture.pixel(corner)) < 40, qPrintable(QColor(picture.pixel(corner)).name()));
    }

    void settingsDialogDrivesTheModeThroughApply()
    {
        HybridWidget hybrid;
        content(hybrid);
        hybrid.resize(320, 240);
        BcTest::showAndWait(&hybrid);
        hybrid.slotSetSettings(); // no dialog yet: nothing
        QVERIFY(!hybrid.isVirtualResolutionMode());

        hybrid.slotShowSettingsDialog();
        VirtualResolutionDialog* dialog = hybrid.settingsDialog();
        QVERIFY(dialog && dialog->isVisible());
        // A second request must return the same dialog and not build another, or the choices made
        // in the first would be lost.
        hybrid.slotShowSettingsDialog();
        QCOMPARE(hybrid.settingsDialog(), dialog);

        // "Normal Model" and Apply in normal mode keeps normal mode.
        dialog->modeBox()->setCurrentIndex(1);
        buttonWithText(dialog, "&Apply")->click();
        QVERIFY(!hybrid.isVirtualResolutionMode());

        // A typed size that is no preset.
        dialog->modeBox()->setCurrentIndex(0);
        dialog->resolutionBox()->widthBox()->setValue(2000);
        dialog->resolutionBox()->heightBox()->setValue(1000);
        buttonWithText(dialog, "&Apply")->click();
        QVERIFY(hybrid.isVirtualResolutionMode());
        QCOMPARE(hybrid.canvas()->size(), QSize(2000, 1000));

        // Ok after moving the slider changes nothing.
        dialog->resolutionBox()->slider()->setValue(0);
        // Slider position 0 would mean another size than the typed one, so an Ok that applied it
        // would show in the canvas.
        buttonWithText(dialog, "&Ok")->click();
        QCOMPARE(hybrid.canvas()->size(), QSize(2000, 1000));

        dialog->show();
        dialog->modeBox()->setCurrentIndex(1);
        buttonWithText(dialog, "&Apply")->click();
        QVERIFY(!hybrid.isVirtualResolutionMode());
        // The size from before virtual mode returns, not the 2000 x 1000 of the canvas.
        QCOMPARE(hybrid.size(), QSize(320, 240));
        QCOMPARE(hybrid.pos(), QPoint(50, 50));
    }

    void fullScreenGoesToTheWindowShown()
    {
        HybridWidget hybrid;
        content(hybrid);
        hybrid.resize(320, 240);
        hybrid.show();
        // The slot acts on whichever window is on screen: the widget itself in normal mode, the
        // view window in virtual mode, where the widget is only a child of the canvas.
        hybrid.slotShowFullScreenMode(true);
        QVERIFY(hybrid.isFullScreen());
        hybrid.slotShowFullScreenMode(false);
        QVERIFY(!hybrid.isFullScreen());
        hybrid.slotSetVirtualResolutionMode(true);
        hybrid.slotShowFullScreenMode(true);
        QVERIFY(hybrid.viewWindow()->isFullScreen());
        hybrid.slotShowFullScreenMode(false);
        QVERIFY(!hybrid.viewWindow()->isFullScreen());
    }

    // Destroyed in virtual mode, the widget is not deleted a second time
    // through its view window; the dialog goes with it.
    void destroyingInVirtualModeDeletesEverythingOnce()
    {
        // Built on the heap because the case deletes it itself. View, canvas and dialog are
        // fetched into QPointers beforehand, as they can't be asked for afterwards; a QPointer
        // turns null when its object dies.
        auto* hybrid = new HybridWidget;
        QPointer<QLabel> label = content(*hybrid);
        hybrid->resize(300, 200);
        hybrid->show();
        hybrid->slotShowSettingsDialog();
        hybrid->slotSetVirtualResolutionMode(true);
        QPointer<VirtualResolutionWidget> view = hybrid->viewWindow();
        QPointer<QWidget> canvas = hybrid->canvas();
        QPointer<VirtualResolutionDialog> dialog = hybrid->settingsDialog();
        QSignalSpy destroyed(hybrid, &QObject::destroyed);
        delete hybrid;
        QCOMPARE(destroyed.count(), 1);
        QVERIFY(!view && !canvas && !dialog && !label);
    }

    void viewWindowSizeSlotsChangeOneSide()
    {
        VirtualResolutionWidget window;
        // QSize(-1, -1) is the invalid size of a default QSize: no virtual size has been set yet,
        // though the scene already has a rectangle.
        QCOMPARE(window.virtualSize(), QSize(-1, -1));
        QCOMPARE(window.scene()->sceneRect(), QRectF(0, 0, 800, 800));
        QCOMPARE(window.palette().brush(window.backgroundRole()).color(), QColor(Qt::green));
        auto* shown = new QLabel("x");
        window.setWidget(shown);
        QCOMPARE(window.proxy()->widget(), shown);
        window.slotSetSize(QSize(640, 480));
        // Each slot keeps the other side: 640 x 480 becomes 800 x 480, then 800 x 600, and the
        // shown widget follows at the scene's origin.
        window.slotSetWidth(800);
        QCOMPARE(window.virtualSize(), QSize(800, 480));
        window.slotSetHeight(600);
        QCOMPARE(window.virtualSize(), QSize(800, 600));
        QCOMPARE(shown->size(), QSize(800, 600));
        QCOMPARE(window.proxy()->pos(), QPointF(0, 0));
        // Two calls must give the same object, so instance() may not build a new window per call.
        QVERIFY(VirtualResolutionWidget::instance());
        QCOMPARE(VirtualResolutionWidget::instance(), VirtualResolutionWidget::instance());
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output is included after it; without that the
// meta-object is undefined and linking fails.
BC_APP_TEST_MAIN(TestVirtualResolution)

#include "tst_virtualresolution.moc"
