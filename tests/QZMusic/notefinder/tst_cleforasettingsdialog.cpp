/*
 * Builds the settings dialog for one instrument after another, works it with simulated mouse,
 * keyboard and wheel input, and compares its widgets, its signals and the stored settings with the
 * expected values. Input reaches the dialog's own controls; the results are read back through the
 * widgets, through signal spies and through the settings of the running application. Those
 * settings, the language and the application name are shared by the whole process, so the settings
 * are cleared before each test, and a test that alters one of the other two puts it back before
 * its final checks.
 */
#include "QZMusic/notefinder/CleforaSettingsDialog.h"
#include "QZMusic/range/FretboardRangeWidget.h"
#include "QZMusic/range/FretsBar.h"
#include "QZMusic/range/RangeBar.h"
#include "QZMusic/range/StringsRangeWidget.h"
#include "widgets/helpers/Label.h"
#include "widgets/intro/HelpDialog.h"
#include "widgets/intro/HelpDisplay.h"
#include "widgets/intro/HelpViewArea.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "EventOrder.h"
#include "SameImage.h"
#include "SliderDrag.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>

#include <algorithm>

using BcTest::app;
using BcTest::dragSliderHandle;
using BcTest::releaseSliderHandle;
using BcTest::sameImage;
using BcTest::stored;
using QZMusic::CleforaSettingsDialog;

// Each test constructs its own dialog on the stack, after any settings it needs are written,
// because the stored values are picked up when the dialog opens.
class TestCleforaSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before every data row. Without it, a
    // volume stored by one test would replace the default 40 that others count from, and the
    // checks that a key is not yet stored would fail.
    void init() { app()->settings()->clear(); }

    // An empty label marks an instrument without a choice of clef. Its two tips are empty as well,
    // since the tips are compared in every row, even when the buttons are hidden.
    void instrumentsShowTheirParts_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("plainTip");
        QTest::addColumn<QString>("octaveDownTip");
        QTest::addColumn<int>("frets");
        QTest::newRow("bass") << "bass"
                              << "Bass Guitar:"
                              << "Bass Clef"
                              << "Octave Down Bass Clef" << 20;
        QTest::newRow("guitar") << "guitar"
                                << "Guitar:"
                                << "Treble Clef"
                                << "Vocal Tenor Clef" << 22;
        QTest::newRow("ukulele") << "ukulele"
                                 << ""
                                 << ""
                                 << "" << 15;
        QTest::newRow("violin") << "violin"
                                << ""
                                << ""
                                << "" << 8;
        QTest::newRow("balalaika") << "balalaika"
                                   << ""
                                   << ""
                                   << "" << 20;
        // The piano has no range: the picker keeps its own 11 frets.
        QTest::newRow("piano") << "piano"
                               << ""
                               << ""
                               << "" << 11;
    }

    // The dialog has to be shown first: isVisible() is false for any child of a hidden window, so
    // the checks for hidden parts would pass without proving anything and those for visible parts
    // would fail.
    void instrumentsShowTheirParts()
    {
        QFETCH(QString, instrument);
        QFETCH(QString, label);
        QFETCH(QString, plainTip);
        QFETCH(QString, octaveDownTip);
        QFETCH(int, frets);
        CleforaSettingsDialog dialog(instrument);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString("BassClefora Settings"));
        QCOMPARE(dialog.objectName(), QString("CleforaSettingsDialog"));
        QVERIFY(dialog.windowFlags() & Qt::Tool);

        // The label column decides for the whole clef part. For bass it is "Bass Guitar:", so a
        // label and two visible buttons are expected; for violin it is empty, so clefLabel() must
        // be null and both buttons hidden, though the buttons themselves still exist.
        const bool clefs = !label.isEmpty();
        QCOMPARE(dialog.clefLabel() != nullptr, clefs);
        if (clefs)
            QCOMPARE(dialog.clefLabel()->text(), label);
        QCOMPARE(dialog.octaveDownClefButton()->isVisible(), clefs);
        QCOMPARE(dialog.plainClefButton()->isVisible(), clefs);
        QCOMPARE(dialog.plainClefButton()->toolTip(), plainTip);
        QCOMPARE(dialog.octaveDownClefButton()->toolTip(), octaveDownTip);
        // The object names are the same in every row, the bass included, whose tips speak of bass
        // clefs. Code that looks the buttons up by name therefore needs no case for each
        // instrument.
        QCOMPARE(dialog.octaveDownClefButton()->objectName(), QString("TrebleClef8Button"));
        QCOMPARE(dialog.plainClefButton()->objectName(), QString("TrebleClefButton"));

        // The hand is not offered; the strings picker exists but is hidden.
        QVERIFY(!dialog.leftHandedButton()->isVisible());
        QVERIFY(!dialog.rightHandedButton()->isVisible());
        QCOMPARE(dialog.rightHandedButton()->toolTip(), QString("Right-Handed"));
        QVERIFY(!dialog.stringsPicker()->isVisible());

        QVERIFY(dialog.volumeControl()->isVisible());
        QVERIFY(dialog.trainingGroup()->isVisible());
        QCOMPARE(dialog.trainingGroup()->title(), QString("Training"));
        QCOMPARE(dialog.fretRangePicker()->fretsCount(), frets);
        QCOMPARE(dialog.closeDialogButton()->text(), QString("Close"));
        QCOMPARE(dialog.closeDialogButton()->objectName(), QString("PushButton"));
        QVERIFY(dialog.closeDialogButton()->hasFocus());
    }

    // The range picker keeps every fret button whole, each handle over its
    // fret and the numbers beside the bars; the volume slider stays inside
    // the dialog, clear of its right edge. At the dialog's own size and
    // wide.
    void pickerAndSliderFitTheDialog_data()
    {
        // A default QSize is invalid and stands for the size the dialog takes by itself. The other
        // two rows share a width of 1500 and differ in height, 450 and 900, so that spare height
        // is tested apart from spare width.
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QSize>("size");
        for (const char* name : {"bass", "guitar", "ukulele", "violin", "mandolin", "banjo", "balalaika"}) {
            QTest::addRow("%s", name) << QString(name) << QSize();
            QTest::addRow("%s wide", name) << QString(name) << QSize(1500, 450);
            QTest::addRow("%s large", name) << QString(name) << QSize(1500, 900);
        }
    }

    void pickerAndSliderFitTheDialog()
    {
        QFETCH(QString, instrument);
        QFETCH(QSize, size);
        CleforaSettingsDialog dialog(instrument);
        if (size.isValid())
            dialog.resize(size);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Widgets must keep 5 pixels from every edge. In a dialog 1500 wide, whose columns run
        // from 0 to 1499, they have to lie within 5 to 1494.
        const QRect inside = dialog.rect().adjusted(5, 5, -5, -5);
        // The widgets compared below may have different parents, so their own x() and y() can't be
        // set against each other. Mapping each one's top left corner to the dialog gives all the
        // rectangles one origin.
        auto inDialog = [&dialog](QWidget* w) { return QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size()); };

        QZMusic::FretboardRangeWidget* picker = dialog.fretRangePicker();
        QZMusic::FretsBar* frets = picker->fretsBar();
        const int count = picker->fretsCount();
        for (int i = 0; i < count; ++i) {
            const QRect button = inDialog(frets->button(i));
            // Both halves are needed: a layout short of room could squeeze a button and keep it
            // inside, or keep its full width and push it past the edge.
            QVERIFY2(button.width() == QZMusic::FretsBar::fretWidth() && inside.contains(button),
                     qPrintable(QString("fret %1 at %2..%3 in a dialog %4 wide")
                                    .arg(i)
                                    .arg(button.left())
                                    .arg(button.right())
                                    .arg(dialog.width())));
        }
        const QRect bar = inDialog(picker->rangeBar());
        QCOMPARE(bar.left(), inDialog(frets->button(0)).left());
        // The bar spans exactly the fret buttons, so a handle's place on it can match a fret. With
        // 20 frets it is 20 fret widths long, starting at the left edge of button 0.
        QCOMPARE(bar.width(), count * QZMusic::FretsBar::fretWidth());
        QVERIFY(inside.contains(bar));
        // The numbers of the range stand beside the bars.
        QList<QLabel*> numbers = picker->findChildren<QLabel*>();
        QCOMPARE(numbers.size(), 2);
        // findChildren() promises no order from left to right, so the two labels are sorted by
        // position before the first is taken as the low number and the second as the high one.
        std::sort(numbers.begin(), numbers.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        QVERIFY(inDialog(numbers[0]).right() < bar.left());
        QVERIFY(bar.left() - inDialog(numbers[0]).right() < 20);
        QVERIFY(inDialog(numbers[1]).left() > inDialog(frets->button(count - 1)).right());
        // The gap is measured from whichever reaches further right, the bar or the last fret
        // button, so a number counts as near when it stands close to the outer of the two.
        QVERIFY(inDialog(numbers[1]).left() - qMax(bar.right(), inDialog(frets->button(count - 1)).right()) < 20);

        // Together under the title at the top, however tall the dialog;
        // Close at the bottom.
        QLabel* title = nullptr;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text() == "Settings")
                title = label;
        }
        QVERIFY(title);
        QVERIFY(title->y() <= 10);
        // The row 900 high gives this its point: the extra height must go below the training
        // group, not between it and the volume picture, while the next check holds Close within 10
        // pixels of the bottom.
        QVERIFY(inDialog(dialog.trainingGroup()).top() - inDialog(dialog.volumePicture()).bottom() <= 30);
        QVERIFY(dialog.height() - inDialog(dialog.closeDialogButton()).bottom() <= 10);

        const QRect slider = inDialog(dialog.volumeControl());
        QVERIFY2(inside.contains(slider), qPrintable(QString("slider %1..%2 in a dialog %3 wide")
                                                         .arg(slider.left())
                                                         .arg(slider.right())
                                                         .arg(dialog.width())));
        // No longer than the longest picker, in the middle with its level
        // picture, however wide the dialog.
        QVERIFY(slider.width() <= QZMusic::FretsBar::ButtonCount * QZMusic::FretsBar::fretWidth());
        const QRect level = inDialog(dialog.volumePicture());
        // Picture and slider are centred as one group, so the margin left of the picture must
        // equal the margin right of the slider, give or take 2 pixels. In a dialog 1500 wide with
        // the picture starting at 400, the slider must end between 1097 and 1101.
        QVERIFY2(qAbs(level.left() - (dialog.width() - 1 - slider.right())) <= 2,
                 qPrintable(QString("picture from %1, slider to %2, dialog %3 wide")
                                .arg(level.left())
                                .arg(slider.right())
                                .arg(dialog.width())));
    }

    void opensWithTheStoredValues()
    {
        CleforaSettingsDialog fresh("bass");
        QCOMPARE(fresh.volumeControl()->value(), 40);
        // A volume of 40 falls in 31 to 60, which is state 3. The picture files count one behind
        // the states: state 3 shows Button_Volume_2.png, and state 1 shows Button_Volume.png with
        // no number.
        QCOMPARE(fresh.currentVolumeImageState(), 3);
        QVERIFY(sameImage(fresh.volumePicture()->pixmap(), ":/Button_Volume_2.png"));
        QCOMPARE(fresh.volumePicture()->size(), QSize(80, 80));
        QVERIFY(fresh.octaveDownClefButton()->isChecked());
        QVERIFY(!fresh.plainClefButton()->isChecked());
        QVERIFY(fresh.rightHandedButton()->isChecked());
        QCOMPARE(fresh.fretRangePicker()->rangeBar()->leftPosition(), 0);
        // The default range ends at position 11 although the bass has 20 frets, so an untouched
        // range is not the whole neck. The range tests below start from 0 to 11.
        QCOMPARE(fresh.fretRangePicker()->rangeBar()->rightPosition(), 11);
        // Opening stores nothing but the range it shows.
        QVERIFY(!stored("KeyVolume").isValid());
        QVERIFY(!stored("KeyClef8").isValid());

        // Every value written here differs from its default, so the second dialog can't pass by
        // showing defaults again. The volume of 0 also checks that a stored zero is not mistaken
        // for a missing value.
        app()->setSettingsValue("KeyVolume", 0);
        app()->setSettingsValue("KeyClef8", false);
        app()->setSettingsValue("keyMinBassRange", 3);
        app()->setSettingsValue("keyMaxBassRange", 9);
        CleforaSettingsDialog later("bass");
        QCOMPARE(later.volumeControl()->value(), 0);
        QVERIFY(sameImage(later.volumePicture()->pixmap(), ":/Button_Volume.png"));
        QVERIFY(later.plainClefButton()->isChecked());
        QCOMPARE(later.fretRangePicker()->rangeBar()->leftPosition(), 3);
        QCOMPARE(later.fretRangePicker()->rangeBar()->rightPosition(), 9);
    }

    // Text that is no number reads as 0, and 99 is cut to 19, the last position of the bass's 20
    // frets counted from 0. The corrected ends are also written back, so later readers of the
    // settings get a usable range.
    void garbageRangeIsBroughtWithinTheFrets()
    {
        app()->setSettingsValue("keyMinBassRange", "nonsense");
        app()->setSettingsValue("keyMaxBassRange", 99);
        CleforaSettingsDialog dialog("bass");
        QCOMPARE(dialog.fretRangePicker()->rangeBar()->leftPosition(), 0);
        QCOMPARE(dialog.fretRangePicker()->rangeBar()->rightPosition(), 19);
        QCOMPARE(stored("keyMinBassRange").toInt(), 0);
        QCOMPARE(stored("keyMaxBassRange").toInt(), 19);
    }

    // With nothing stored the octave-down clef starts out checked. The three clicks lead to plain,
    // octave-down and plain again, each giving one signal and one stored value, with no need to
    // close the dialog first.
    void clefIsStoredAndAnnouncedAtOnce()
    {
        CleforaSettingsDialog dialog("bass");
        dialog.show();
        QSignalSpy clefs(&dialog, &CleforaSettingsDialog::clefChanged);

        // Clicking the checked octave-down clef selects the plain one.
        QTest::mouseClick(dialog.octaveDownClefButton(), Qt::LeftButton);
        QCOMPARE(clefs.count(), 1);
        QCOMPARE(stored("KeyClef8"), QVariant(false));
        QVERIFY(dialog.plainClefButton()->isChecked());
        QVERIFY(!dialog.octaveDownClefButton()->isChecked());

        QTest::mouseClick(dialog.octaveDownClefButton(), Qt::LeftButton);
        QCOMPARE(clefs.count(), 2);
        QCOMPARE(stored("KeyClef8"), QVariant(true));
        QVERIFY(!dialog.plainClefButton()->isChecked());

        QTest::mouseClick(dialog.plainClefButton(), Qt::LeftButton);
        QCOMPARE(stored("KeyClef8"), QVariant(false));
        QCOMPARE(clefs.count(), 3);
    }

    void rangeIsStoredAtOnce()
    {
        CleforaSettingsDialog dialog("bass");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A click on fret 15 takes the right end there (the nearer handle).
        QAbstractButton* fret = dialog.fretRangePicker()->fretsBar()->findChildren<QPushButton*>().value(15);
        // value(15) gives a null pointer when there are fewer than 16 buttons, which is caught
        // here before the click.
        QVERIFY(fret);
        QTest::mouseClick(fret, Qt::LeftButton);
        // From the default range, fret 15 is 4 away from the right end at 11 and 15 away from the
        // left end at 0. The right end moves and the left one must stay at 0.
        QCOMPARE(stored("keyMinBassRange").toInt(), 0);
        QCOMPARE(stored("keyMaxBassRange").toInt(), 15);
        QCOMPARE(CleforaSettingsDialog::maxBassRange(), 15);
        // Each instrument has range keys of its own, so changing the bass's range must leave the
        // guitar's unset.
        QVERIFY(!stored("keyMaxGuitarRange").isValid());
    }

    void pictureFollowsTheDragAndOnlyReleaseStores()
    {
        CleforaSettingsDialog dialog("bass");
        dialog.resize(520, dialog.height());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSlider* slider = dialog.volumeControl();
        QSignalSpy announced(&dialog, &CleforaSettingsDialog::volumeChanged);

        // The target is the slider's full width, which takes the handle to its maximum. It stays
        // held until releaseSliderHandle(), so the checks in between see a drag in progress: value
        // and picture have moved on, but nothing is stored or announced.
        BcTest::dragSliderHandle(slider, slider->width());
        QCOMPARE(slider->value(), 100);
        QCOMPARE(dialog.currentVolumeImageState(), 4);
        QVERIFY(sameImage(dialog.volumePicture()->pixmap(), ":/Button_Volume_3.png"));
        QVERIFY(!stored("KeyVolume").isValid());
        QCOMPARE(announced.count(), 0);

        BcTest::releaseSliderHandle(slider);
        QCOMPARE(stored("KeyVolume").toInt(), 100);
        // The count is read straight after the release, without waiting: the end of a drag is
        // announced at once, unlike the keyboard steps tested further down.
        QCOMPARE(announced.count(), 1);
        QCOMPARE(CleforaSettingsDialog::volume(), 100);
    }

    void levelPictureChangesAtOneThirtyOneAndSixtyOne()
    {
        CleforaSettingsDialog dialog("bass");
        QSlider* slider = dialog.volumeControl();
        // Starting from the default 40 would make the first pass of the loop count as a change.
        // From 0 the state is already 1 when the loop begins, so the first change recorded is the
        // one at 1.
        slider->setValue(0);
        // A drag over the whole range, one step at a time.
        slider->setSliderDown(true);
        QList<int> changes;
        int state = dialog.currentVolumeImageState();
        for (int value = 0; value <= 100; ++value) {
            // While the slider counts as held down, setting its position emits sliderMoved, as a
            // mouse drag does, so the picture is followed along the path a user's drag takes.
            slider->setSliderPosition(value);
            if (dialog.currentVolumeImageState() != state) {
                state = dialog.currentVolumeImageState();
                changes << value;
            }
        }
        // The states are 1 for 0, 2 for 1 to 30, 3 for 31 to 60 and 4 from 61 up. The calls below
        // try volumeLevel() at the edges of these ranges, so the static function and the picture
        // can't drift apart.
        QCOMPARE(changes, (QList<int>{1, 31, 61}));
        QCOMPARE(CleforaSettingsDialog::volumeLevel(0), 1);
        QCOMPARE(CleforaSettingsDialog::volumeLevel(30), 2);
        QCOMPARE(CleforaSettingsDialog::volumeLevel(60), 3);
        QCOMPARE(CleforaSettingsDialog::volumeLevel(61), 4);
    }

    // Storing and announcing keep different times here. Each key press or wheel step is stored at
    // once, while volumeChanged waits for a pause, so three key presses end in one signal.
    void keyboardAndWheelChangesAreStored()
    {
        CleforaSettingsDialog dialog("bass");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSlider* slider = dialog.volumeControl();
        QSignalSpy announced(&dialog, &CleforaSettingsDialog::volumeChanged);

        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(slider->value(), 42);
        QCOMPARE(stored("KeyVolume").toInt(), 42);
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(stored("KeyVolume").toInt(), 100);
        QCOMPARE(dialog.currentVolumeImageState(), 4);
        // A run of steps is announced once, when the user pauses.
        QTRY_COMPARE(announced.count(), 1);
        // The first signal alone would not show that the presses were merged, as others might
        // follow it. Waiting on and counting again rules out a late second one.
        QVERIFY(BcTest::waitPastTimers(400));
        QCOMPARE(announced.count(), 1);

        const QPoint centre(slider->width() / 2, slider->height() / 2);
        // An angle delta of -120 is one notch of a common mouse wheel, turned down. The slider
        // stands at 100 after the End key, so a downward turn is the one that can still change it.
        QWheelEvent wheel(centre, slider->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
        QVERIFY(slider->value() < 100);
        // Compared with the slider and not with a fixed number, because how far one notch moves it
        // depends on the scroll setting of the desktop.
        QCOMPARE(stored("KeyVolume").toInt(), slider->value());
        QTRY_COMPARE(announced.count(), 2);
    }

    // The key press takes the volume from 40 to 39 and leaves its announcement waiting. Closing
    // must send it immediately, since listeners would otherwise miss the last step, and must also
    // cancel the wait, or the same change would be announced twice.
    void closeAcceptsAndAnnouncesAPendingStep()
    {
        CleforaSettingsDialog dialog("bass");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy announced(&dialog, &CleforaSettingsDialog::volumeChanged);
        dialog.volumeControl()->setFocus();
        QTest::keyClick(dialog.volumeControl(), Qt::Key_Left);
        QTest::mouseClick(dialog.closeDialogButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(announced.count(), 1);
        QCOMPARE(stored("KeyVolume").toInt(), 39);
        // The pause that would have announced it comes and goes.
        QVERIFY(BcTest::waitPastTimers(400));
        QCOMPARE(announced.count(), 1);
    }

    // The application's name decides here, not the instrument: the dialog is opened for the bass
    // and still has to hide the group.
    void pianoApplicationHasNoTrainingGroup()
    {
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("PianoClefora");
        CleforaSettingsDialog dialog("bass");
        dialog.show();
        // The result is kept and checked after the name is restored. QVERIFY returns from the
        // function when it fails, which would leave the changed name in place for the tests that
        // follow.
        const bool hidden = !dialog.trainingGroup()->isVisible();
        QCoreApplication::setApplicationName(name);
        QVERIFY(hidden);
    }

    // The suffix is the language the slides are expected in. French gives "en" by itself and "fr"
    // once it is listed among the extra languages.
    void soundHelpShowsTheSlidesOfTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("english") << "en" << QStringList() << "en";
        QTest::newRow("german") << "de" << QStringList() << "de";
        QTest::newRow("russian") << "ru" << QStringList() << "ru";
        QTest::newRow("french falls back") << "fr" << QStringList() << "en";
        QTest::newRow("french as extra language") << "fr" << QStringList{"fr"} << "fr";
    }

    void soundHelpShowsTheSlidesOfTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, extra);
        QFETCH(QString, suffix);
        app()->setLanguage(language);
        app()->setExtraLanguages(extra);

        CleforaSettingsDialog dialog("bass");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QString title;
        QStringList slides;
        // Both flags start with the value that fails the checks below, so a help dialog that never
        // opens can't pass unnoticed.
        bool skipShown = true;
        bool settingsHidden = false;
        BcTest::DialogScript dialogs;
        // The script is set up before the click because the help dialog is modal and the click
        // doesn't return until it is closed. What it shows is copied to the variables outside, as
        // the help dialog is gone when they are compared.
        dialogs.window("QZWidgets::HelpDialog", [&](QWidget* modal) {
            auto* help = qobject_cast<QZWidgets::HelpDialog*>(modal);
            QVERIFY(help);
            title = help->windowTitle();
            skipShown = help->skipButton()->isVisible();
            settingsHidden = !dialog.isVisible();
            for (QAbstractButton* button : help->viewArea()->slideButtons()) {
                // Each click switches the display at once, so the slide can be read on the next
                // line, and the list ends up in the order of the buttons.
                button->click();
                slides << help->viewArea()->display()->slide();
            }
            QTest::mouseClick(help->closeButton(), Qt::LeftButton);
        });
        QTest::mouseClick(dialog.noSoundButton(), Qt::LeftButton);
        // Language and extra languages are reset before the comparisons, as a failing one leaves
        // the function and would pass them on to later tests.
        app()->setLanguage("en");
        app()->setExtraLanguages({});

        QCOMPARE(title, QString("No Sound?"));
        QVERIFY(!skipShown);
        QVERIFY(settingsHidden);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        const QString resources = app()->resourcesDirectory();
        // The directory is joined to the file name with no separator between, so it has to end in
        // one. For French without the extra language the first slide is SoundSettings1_en.jpg in
        // that directory.
        QCOMPARE(slides, (QStringList{resources + "SoundSettings1_" + suffix + ".jpg",
                                      resources + "SoundSettings2_" + suffix + ".jpg"}));
        // Closing must delete the help dialog and not just hide it: a hidden child would still be
        // found, and one more would pile up with each click on the button.
        QVERIFY(!dialog.findChild<QZWidgets::HelpDialog*>());
    }
};

BC_APP_TEST_MAIN(TestCleforaSettingsDialog)
#include "tst_cleforasettingsdialog.moc"
