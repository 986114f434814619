/*
 * Checks the chord finder's settings dialog from both ends: what its controls show, and what
 * reaches the stored settings and the listeners. A dialog is built for one instrument and shows
 * that instrument's tuning row, reading the settings as it is built, so a test that needs a stored
 * value writes it first. Choices then go to the store and out as signals, and the static getters
 * read them back without a dialog. The tests rely on that order, and on init() emptying the
 * settings between them. One test compares images of the dialog with and without the notes to find
 * where the text is really painted.
 */
#include "QZMusic/chordbook/ChordsStyleSheet.h"
#include "QZMusic/chordfinder/ChordsHarmodexSettingsDialog.h"
#include "widgets/helpers/Label.h"

#include "AppTestMain.h"
#include "Contrast.h"
#include "SameImage.h"
#include "ShowAndWait.h"
#include "SliderDrag.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>

using BcTest::app;
using BcTest::sameImage;
using BcTest::stored;
using QZMusic::ChordsHarmodexSettingsDialog;

namespace {

// The instruments with a tuning row. The piano is left out, since it has none, and is added by
// hand where the dialog is tested for it.
const QStringList Instruments = {"guitar", "ukulele", "mandolin", "bass", "balalaika", "banjo"};

} // namespace

// The chord finder's settings: one tuning row per page, volume, hand and
// drag content, each stored at once.
class TestChordsHarmodexSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void init() { app()->settings()->clear(); }

    void eachPageSeesItsOwnRow_data()
    {
        QTest::addColumn<QString>("instrument");
        // The piano's row takes the same path: its name equals none of the six, so the test
        // expects every tuning group to be out of sight.
        for (const QString& instrument : Instruments + QStringList{"piano"})
            QTest::newRow(qPrintable(instrument)) << instrument;
    }
    void eachPageSeesItsOwnRow()
    {
        QFETCH(QString, instrument);
        ChordsHarmodexSettingsDialog dialog(instrument);
        // A child of a dialog that is not shown is never visible, so without this the checks for
        // hidden rows would pass for the wrong reason.
        BcTest::showAndWait(&dialog);
        QCOMPARE(dialog.objectName(), QString("ChordsHarmodexSettingsDialog"));
        for (const QString& other : Instruments)
            QCOMPARE(dialog.tuningGroup(other)->isVisible(), other == instrument);
        const bool piano = instrument == "piano";
        // Volume, drag content and the close button stay for the piano; the choice of hand goes.
        QCOMPARE(dialog.leftHandButton()->isVisible(), !piano);
        QCOMPARE(dialog.rightHandButton()->isVisible(), !piano);
        QVERIFY(dialog.volumeSlider()->isVisible());
        QVERIFY(dialog.dragContentBox()->isVisible());
        QCOMPARE(dialog.dragContentBox()->objectName(), QString("DropComboBox"));
        QVERIFY(dialog.closeButton()->isVisible());
    }

    void guitarLoadsItsStandardTuning()
    {
        ChordsHarmodexSettingsDialog dialog("guitar");
        QCOMPARE(dialog.tuningCombo("guitar")->currentText(), QString("Standard"));
        // Nothing was stored before, so building the dialog has itself written the default under
        // the guitar's key.
        QCOMPARE(stored("KeyGuitarTuning").toString(), QString("Standard"));
        QCOMPARE(dialog.tuningLabel("guitar")->text(), QString("<H2><CENTER>E2-A2-D3-G3-B3-E4</CENTER></H2>"));
        QCOMPARE(dialog.tuningCombo("guitar")->count(), 24);
        // The getters for other instruments answer with their own defaults, although the dialog
        // was built for the guitar.
        QCOMPARE(ChordsHarmodexSettingsDialog::banjoTuning(), QString("Open G (5 String)"));
        QCOMPARE(ChordsHarmodexSettingsDialog::bassTuning(), QString("Standard (4 String)"));
    }

    void choosingATuningShowsStoresAndTells()
    {
        ChordsHarmodexSettingsDialog dialog("bass");
        QString storedWhenTold;
        QSignalSpy told(&dialog, &ChordsHarmodexSettingsDialog::bassTuningChanged);
        // Reads the store at the moment the signal arrives. The tuning has to be stored before it
        // is announced, or a listener that reads it back would still find the old one.
        connect(&dialog, &ChordsHarmodexSettingsDialog::bassTuningChanged, this,
                [&] { storedWhenTold = stored("KeyBassTuning").toString(); });
        dialog.tuningCombo("bass")->setCurrentText("Standard (5 String)");
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().first().toString(), QString("Standard (5 String)"));
        QCOMPARE(storedWhenTold, QString("Standard (5 String)"));
        QCOMPARE(dialog.tuningLabel("bass")->text(), QString("<H2><CENTER>B0-E1-A1-D2-G2</CENTER></H2>"));
        QCOMPARE(ChordsHarmodexSettingsDialog::bassTuning(), QString("Standard (5 String)"));
    }

    void anUnknownStoredTuningLeavesTheRow()
    {
        // Written before the dialog is built, which is when the row is loaded.
        app()->setSettingsValue("KeyUkuleleTuning", "Kazoo");
        ChordsHarmodexSettingsDialog dialog("ukulele");
        // An unknown name is neither replaced nor overwritten: the combo stays at its first entry,
        // the label gets no notes, and the stored name remains. This differs from an empty store,
        // where the default is filled in.
        QCOMPARE(dialog.tuningCombo("ukulele")->currentIndex(), 0);
        QCOMPARE(dialog.tuningLabel("ukulele")->text(), QString("<H2><CENTER></CENTER></H2>"));
        QCOMPARE(stored("KeyUkuleleTuning").toString(), QString("Kazoo"));
    }

    // The open notes show whole, beside the sound button and not under it,
    // at the dialog's own size and in a wide window, with the longest
    // tunings of the instruments.
    void soundButtonLeavesTheNotesShowing_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QString>("tuning");
        QTest::addColumn<int>("width");
        // 0 stands for the dialog's own size. The four tunings are tried at both widths, which
        // makes eight rows.
        for (int width : {0, 1500}) {
            const QString size = width ? " wide" : "";
            QTest::newRow(qPrintable("guitar Standard" + size)) << "guitar"
                                                                << "Standard" << width;
            QTest::newRow(qPrintable("guitar Whole tone sharp" + size)) << "guitar"
                                                                        << "Whole tone sharp" << width;
            QTest::newRow(qPrintable("bass Alternative" + size)) << "bass"
                                                                 << "Alternative (6 String)" << width;
            QTest::newRow(qPrintable("banjo Open A" + size)) << "banjo"
                                                             << "Open A (5 String)" << width;
        }
    }
    void soundButtonLeavesTheNotesShowing()
    {
        QFETCH(QString, instrument);
        QFETCH(QString, tuning);
        QFETCH(int, width);
        // In the sheet of the page that opens it.
        QWidget page;
        QZMusic::applyChordsStyleSheet(&page);
        // Declared after its parent, so it is destroyed before it. The other way round the page
        // would delete a child that lives on the stack.
        ChordsHarmodexSettingsDialog dialog(instrument, &page);
        dialog.tuningCombo(instrument)->setCurrentText(tuning);
        // setCurrentText() does nothing for a name the list lacks, so a misspelt tuning would
        // otherwise leave the default one under test.
        QCOMPARE(dialog.tuningCombo(instrument)->currentText(), tuning);
        if (width)
            dialog.resize(width, 450);
        BcTest::showAndWait(&dialog);

        QLabel* label = dialog.tuningLabel(instrument);
        // The text is kept and put back after the second grab, so the later checks see the label
        // as the user does.
        const QString text = label->text();
        const QImage withText = dialog.grab().toImage();
        label->setText(QString());
        const QImage without = dialog.grab().toImage();
        label->setText(text);

        // The notes' ink: every pixel the text changed.
        QRect ink;
        // The first changed pixel replaces the empty rectangle and later ones widen it: (10, 5)
        // and (14, 7) give an area from x 10 to 14 and y 5 to 7.
        for (int y = 0; y < withText.height(); ++y)
            for (int x = 0; x < withText.width(); ++x)
                if (withText.pixel(x, y) != without.pixel(x, y))
                    ink |= QRect(x, y, 1, 1);
        // An empty area would intersect nothing, and the test of the button below would pass
        // without any notes painted.
        QVERIFY(!ink.isEmpty());
        QVERIFY(BcTest::inkContrast(withText, without) >= 4.5);
        // The grabbed images start at the dialog's corner, so label and button are mapped to the
        // dialog before they are compared with the ink.
        const QRect labelArea(label->mapTo(&dialog, QPoint(0, 0)), label->size());
        QVERIFY2(labelArea.contains(ink), "the notes run out of their label");
        QPushButton* sound = dialog.tuningSoundButton(instrument);
        QVERIFY(sound->isVisible());
        const QRect button(sound->mapTo(&dialog, QPoint(0, 0)), sound->size());
        // The ink is widened by two pixels on either side, so that a near touch fails as well:
        // notes ending at x 100 reach to 102, and a button has to begin at 103 or later.
        QVERIFY2(
            !button.intersects(ink.adjusted(-2, 0, 2, 0)),
            qPrintable(QString("the notes end at x %1, the button begins at %2").arg(ink.right()).arg(button.left())));
        QVERIFY(QRect(QPoint(0, 0), dialog.size()).contains(button));
    }

    void soundButtonOnlyPlays()
    {
        ChordsHarmodexSettingsDialog dialog("mandolin");
        QSignalSpy volumes(&dialog, &ChordsHarmodexSettingsDialog::volumeChanged);
        dialog.tuningSoundButton("mandolin")->click();
        // The sound button tells its listeners through volumeChanged, the signal a new volume
        // sends as well. It must leave the store alone, so a listener cannot take the signal as
        // proof of a stored volume.
        QCOMPARE(volumes.count(), 1);
        QVERIFY(!stored("KeyVolume").isValid());
    }

    void handVolumeAndDragContent()
    {
        ChordsHarmodexSettingsDialog dialog("guitar");
        BcTest::showAndWait(&dialog);
        QSignalSpy hands(&dialog, &ChordsHarmodexSettingsDialog::handChanged);
        // Nothing is stored yet, and this click on the right-hand button must end with the left
        // hand chosen, its button checked and one signal sent.
        QTest::mouseClick(dialog.rightHandButton(), Qt::LeftButton);
        QVERIFY(ChordsHarmodexSettingsDialog::isLeftHand());
        QVERIFY(dialog.leftHandButton()->isChecked());
        QCOMPARE(hands.count(), 1);

        QSignalSpy volumes(&dialog, &ChordsHarmodexSettingsDialog::volumeChanged);
        QCOMPARE(dialog.volumeSlider()->value(), 60);
        // The label's picture follows the handle while it is still held, and 0 has another picture
        // than 1.
        BcTest::dragSliderTo(dialog.volumeSlider(), 1);
        QVERIFY(sameImage(dialog.volumeLabel()->pixmap(), ":/Button_Volume_1.png"));
        BcTest::dragSliderTo(dialog.volumeSlider(), 0);
        QVERIFY(sameImage(dialog.volumeLabel()->pixmap(), ":/Button_Volume.png"));
        BcTest::releaseSliderHandle(dialog.volumeSlider());
        // 0 is a real stored value and must not be taken for a missing one, which would read as
        // the default of 60.
        QCOMPARE(ChordsHarmodexSettingsDialog::volume(), 0);
        // Two moves of the handle and its release make one signal, so a drag does not sound at
        // every step.
        QCOMPARE(volumes.count(), 1);
        // The keyboard's steps are stored as well, and heard after a pause.
        dialog.volumeSlider()->setFocus();
        QTest::keyClick(dialog.volumeSlider(), Qt::Key_PageUp);
        QVERIFY(ChordsHarmodexSettingsDialog::volume() > 0);
        // The stored volume is checked at once, the signal by waiting, because it follows the key
        // after a delay.
        QTRY_COMPARE(volumes.count(), 2);

        QSignalSpy anything(&dialog, &ChordsHarmodexSettingsDialog::notesSystemChanged);
        dialog.dragContentBox()->setCurrentIndex(1);
        QCOMPARE(stored("KeyDragAndDropContent").toInt(), 1);
        QCOMPARE(ChordsHarmodexSettingsDialog::dragAndDropContent(), 1);
        // Changing the drag content must not set off a sound, so the count of volume signals stays
        // at 2.
        QCOMPARE(volumes.count(), 2);
        QCOMPARE(anything.count(), 0);
        // A stored number outside the known choices is read as 0, the default content.
        app()->setSettingsValue("KeyDragAndDropContent", 2);
        QCOMPARE(ChordsHarmodexSettingsDialog::dragAndDropContent(), 0);
    }
};

BC_APP_TEST_MAIN(TestChordsHarmodexSettingsDialog)
#include "tst_chordsharmodexsettingsdialog.moc"
