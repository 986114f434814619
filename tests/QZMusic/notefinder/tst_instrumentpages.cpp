/*
 * Checks the note finder pages of the instruments other than the bass, row by row from data
 * tables. Most tests build a page from an instrument id, take its finder with finderOf and compare
 * what the widgets report with the row and with the shared Instrument record. Stored settings are
 * the state the tests have in common: init empties them before each row, and a test that needs a
 * stored value writes it before the page is built or the slot is called. Modal windows are
 * answered by a DialogScript, which has to be filled before the click that opens them.
 */
#include "QZMusic/notefinder/BalalaikaClefora.h"
#include "QZMusic/notefinder/BanjoClefora.h"
#include "QZMusic/notefinder/CleforaSettingsDialog.h"
#include "QZMusic/notefinder/GuitarClefora.h"
#include "QZMusic/notefinder/MandolinClefora.h"
#include "QZMusic/notefinder/PianoClefora.h"
#include "QZMusic/notefinder/UkuleleClefora.h"
#include "QZMusic/notefinder/ViolaClefora.h"
#include "QZMusic/notefinder/ViolinClefora.h"
#include "QZMusic/range/FretboardRangeWidget.h"
#include "QZMusic/shops/BalalaikaShop.h"
#include "QZMusic/shops/BanjoShop.h"
#include "QZMusic/shops/GuitarShop.h"
#include "QZMusic/shops/MandolinShop.h"
#include "QZMusic/shops/PianoShop.h"
#include "QZMusic/shops/UkuleleShop.h"
#include "QZMusic/shops/ViolinShop.h"
#include "QZMusic/staff/DecoratedNotesWidget.h"
#include "QZMusic/staff/NotesWidget.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/helpers/Label.h"

#include "../NoteFinderPages.h"
#include "AppTestMain.h"
#include "DialogScript.h"
#include "SoundRecorder.h"
#include "TrainerProbe.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace QZMusic;
using BcTest::app;

namespace {

// Null when the page's finder is of another class, because qobject_cast refuses it;
// namesPicturesAndStaff checks for that before it goes on.
InstrumentClefora* finderOf(CleforaMainPage& page)
{
    return qobject_cast<InstrumentClefora*>(page.noteFinder());
}

// The pages of this suite: every instrument but the bass, which has its own.
void addPageRows(bool withPiano)
{
    // The id travels as a plain int, which a QTest column takes without any registration; the
    // tests cast it back to InstrumentId.
    QTest::addColumn<int>("id");
    for (const Instrument* instrument : Instrument::all()) {
        // The bass is left out whatever the argument. The piano is left out on request, for a test
        // that drives the buttons of a BoardBase.
        if (instrument->id != InstrumentId::BassGuitar && (withPiano || instrument->id != InstrumentId::Piano))
            QTest::newRow(qPrintable(instrument->key)) << int(instrument->id);
    }
}

// Compares field by field, the scale exactly, since an untouched layout keeps the very same
// numbers. A field added to StaffLineParameters has to be added here too, or
// settingsDialogOfThePage will not notice it changing.
bool sameLayout(const StaffLineParameters& a, const StaffLineParameters& b)
{
    return a.staffScale == b.staffScale && a.firstLine == b.firstLine && a.lineCount == b.lineCount
           && a.lineOffset == b.lineOffset && a.bassStaffHidden == b.bassStaffHidden
           && a.trebleStaffHidden == b.trebleStaffHidden && a.octaveDownClef == b.octaveDownClef;
}

} // namespace

// The instrument pages built from their records: names and layout, the
// staff each sets up, the Stop guard of the Training mode, the settings
// dialog each opens and the test sound after a volume change.
class TestInstrumentPages : public QObject
{
    Q_OBJECT
private slots:
    // Silences plain qDebug() output, which goes to the "default" category; warnings still appear.
    void initTestCase() { QLoggingCategory::setFilterRules("default.debug=false"); }
    // QTest calls this before each data row, not just once per test function. Without it a clef or
    // fret range stored by one row would be the starting state of the next.
    void init() { app()->settings()->clear(); }

    void namesPicturesAndStaff_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("finderClass");
        // QTest insists that a value has exactly its column's type, so the scales in the rows need
        // their f suffix; a plain 1.6 is a double and would be rejected.
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("firstLine");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("bassHidden");
        // Listed per row rather than derived from the record, because the spelling varies:
        // "Ukulele" has a capital while "guitar" and "piano" do not.
        QTest::addColumn<QString>("staffName");
        QTest::newRow("ukulele") << int(InstrumentId::Ukulele) << "UkuleleClefora" << 1.6f << 8 << 16 << 6 << true
                                 << "Ukulele";
        QTest::newRow("violin") << int(InstrumentId::Violin) << "ViolinClefora" << 1.55f << 8 << 17 << 6 << true
                                << "Violin";
        QTest::newRow("viola") << int(InstrumentId::Viola) << "ViolaClefora" << 1.47f << 10 << 19 << 6 << true
                               << "Viola";
        QTest::newRow("balalaika") << int(InstrumentId::Balalaika) << "BalalaikaClefora" << 1.53f << 7 << 15 << 6
                                   << true << "Balalaika";
        QTest::newRow("banjo") << int(InstrumentId::Banjo) << "BanjoClefora" << 1.42f << 8 << 19 << 5 << true
                               << "Banjo";
        QTest::newRow("mandolin") << int(InstrumentId::Mandolin) << "MandolinClefora" << 1.42f << 6 << 17 << 5 << true
                                  << "Mandolin";
        // With nothing stored, the guitar shows the "Vocal Tenor Clef".
        QTest::newRow("guitar") << int(InstrumentId::Guitar) << "GuitarClefora" << 1.3f << 4 << 22 << 1 << true
                                << "guitar";
        // The piano keeps the staff's own start: the whole grand staff.
        QTest::newRow("piano") << int(InstrumentId::Piano) << "PianoClefora" << 1.0f << 0 << 27 << 0 << false
                               << "piano";
    }

    // Goes from the page's identity to the staff and the pictures, and leaves the layout for last,
    // because visibility and geometry mean something only once the window is shown.
    void namesPicturesAndStaff()
    {
        QFETCH(int, id);
        QFETCH(QString, finderClass);
        QFETCH(float, scale);
        QFETCH(int, firstLine);
        QFETCH(int, lineCount);
        QFETCH(int, offset);
        QFETCH(bool, bassHidden);
        QFETCH(QString, staffName);
        const Instrument& instrument = Instrument::get(InstrumentId(id));
        auto page = BcTest::makeNoteFinderPage(instrument.id);
        QCOMPARE(page->objectName(), instrument.name + "CleforaMainPage");
        QCOMPARE(page->instrumentName(), instrument.key);
        // Compares addresses: the page has to point at the shared record that Instrument::get
        // returns, so an equal copy would fail.
        QCOMPARE(page->instrument(), &instrument);
        InstrumentClefora* finder = finderOf(*page);
        QVERIFY(finder);
        QCOMPARE(QString(finder->metaObject()->className()), "QZMusic::" + finderClass);
        // As a child of the page, the finder is deleted along with it when the unique_ptr goes out
        // of scope.
        QCOMPARE(finder->parent(), page.get());

        DecoratedNotesWidget* panel = finder->staffPanel();
        QCOMPARE(panel->objectName(), "DecoratedNotesWidget" + instrument.name);
        const StaffLineParameters lines = panel->notesWidget()->lineParameters();
        QCOMPARE(lines.staffScale, scale);
        QCOMPARE(lines.firstLine, firstLine);
        QCOMPARE(lines.lineCount, lineCount);
        QCOMPARE(lines.lineOffset, offset);
        QCOMPARE(lines.bassStaffHidden, bassHidden);
        // init has removed any stored clef, so the guitar starts with its octave-down clef; the
        // other rows must not have one.
        QCOMPARE(lines.octaveDownClef, instrument.id == InstrumentId::Guitar);
        QCOMPARE(panel->notesWidget()->instrumentName(), staffName);

        QCOMPARE(finder->leftPictureLabel()->objectName(), instrument.name + "LeftLabel");
        QCOMPARE(finder->rightPictureLabel()->objectName(), instrument.name + "RightLabel");
        QVERIFY(!finder->leftPictureLabel()->pixmap().isNull());
        QVERIFY(!finder->rightPictureLabel()->pixmap().isNull());
        // Also catches a picture that cannot be loaded: QImage is then null and its size is 0 x 0.
        QCOMPARE(QImage(instrument.leftPicture).size(), QSize(600, 1033));
        QCOMPARE(QImage(instrument.rightPicture).size(), QSize(600, 1033));
        // The panel paints the instrument's own paper.
        QCOMPARE(panel->paperPicture(), instrument.paperPicture);
        // An instrument may have no paper of its own; the comparison above is then the whole
        // check, as there is no file to load.
        if (!instrument.paperPicture.isEmpty())
            QVERIFY2(!QImage(instrument.paperPicture).isNull(), qPrintable(instrument.paperPicture));

        // A child widget reports itself visible only when its window is shown, so the page has to
        // be exposed before the checks below.
        page->resize(1000, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QVERIFY(panel->notesWidget()->isVisible());
        QVERIFY(!panel->trainerWidget()->isVisible());
        QCOMPARE(finder->boardWidget()->width(), finder->width());
        // QRect::bottom() is the last row inside the panel, so a board that begins on the very
        // next row still passes, while one shared row fails.
        QVERIFY(panel->geometry().bottom() < finder->boardWidget()->geometry().top());
    }

    void shopOfThePage_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("shop");
        QTest::newRow("ukulele") << int(InstrumentId::Ukulele) << "QZMusic::UkuleleShop";
        QTest::newRow("violin") << int(InstrumentId::Violin) << "QZMusic::ViolinShop";
        QTest::newRow("viola: the violin's") << int(InstrumentId::Viola) << "QZMusic::ViolinShop";
        QTest::newRow("balalaika") << int(InstrumentId::Balalaika) << "QZMusic::BalalaikaShop";
        QTest::newRow("banjo") << int(InstrumentId::Banjo) << "QZMusic::BanjoShop";
        QTest::newRow("mandolin") << int(InstrumentId::Mandolin) << "QZMusic::MandolinShop";
        QTest::newRow("guitar") << int(InstrumentId::Guitar) << "QZMusic::GuitarShop";
        QTest::newRow("piano") << int(InstrumentId::Piano) << "QZMusic::PianoShop";
    }

    // The shop is made on demand: a new page has none, the first createShop() makes it as a child
    // of the page, and a further call changes nothing.
    void shopOfThePage()
    {
        QFETCH(int, id);
        QFETCH(QString, shop);
        auto page = BcTest::makeNoteFinderPage(InstrumentId(id));
        QVERIFY(!page->currentShop());
        page->createShop();
        QVERIFY(page->currentShop());
        QCOMPARE(QString(page->currentShop()->metaObject()->className()), shop);
        QCOMPARE(page->currentShop()->parent(), page.get());
        // Kept to compare by address, as a second shop of the same class would pass a check of the
        // class name.
        MusicShopBase* first = page->currentShop();
        page->createShop();
        QCOMPARE(page->currentShop(), first);
    }

    // "Find Note" during a run is refused with the "Info" box; after Stop it
    // switches.
    void findNoteDuringARunAsksToStopFirst_data() { addPageRows(false); }
    void findNoteDuringARunAsksToStopFirst()
    {
        QFETCH(int, id);
        auto page = BcTest::makeNoteFinderPage(InstrumentId(id));
        page->resize(1000, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        InstrumentClefora* finder = finderOf(*page);
        BoardBase* board = finder->fretboardWidget();
        QVERIFY(board);
        DecoratedNotesWidget* panel = finder->staffPanel();
        BcTest::TrainerProbe probe(panel->trainerWidget());

        // The second click arrives with the Training mode already on and must not switch it off
        // again; the trainer has to be visible after both.
        QTest::mouseClick(board->trainingButton(), Qt::LeftButton);
        QTest::mouseClick(board->trainingButton(), Qt::LeftButton);
        QVERIFY(panel->trainerWidget()->isVisible());
        // Connected after the mode switch and before the start, so the count of 1 below is the
        // draw made by starting the run and nothing earlier.
        QSignalSpy drawn(board, &BoardBase::noteChanged);
        probe.clickStart();
        QVERIFY(board->isInTraining());
        QCOMPARE(drawn.count(), 1);

        // The answer is queued before the click, because the box opens and is answered while
        // mouseClick() is still running.
        BcTest::DialogScript dialogs;
        dialogs.button(QMessageBox::Ok);
        QTest::mouseClick(board->findNoteButton(), Qt::LeftButton);
        QCOMPARE(dialogs.asked().size(), 1);
        QCOMPARE(dialogs.lastAsked().title, QString("Info"));
        QCOMPARE(dialogs.lastAsked().text, QString("please click Stop before initiatiing new actions."));
        QCOMPARE(dialogs.lastAsked().icon, int(QZWidgets::ZMessageBox::Information));
        // The refused click must leave the run as it was: the button still checked, the trainer
        // still shown and the training still started.
        QVERIFY(board->trainingButton()->isChecked());
        QVERIFY(panel->trainerWidget()->isVisible());
        QVERIFY(panel->isTrainingStarted());

        // The same probe call that began the run now ends it, after which Find Note gets through
        // to the notes.
        probe.clickStart();
        QTest::mouseClick(board->findNoteButton(), Qt::LeftButton);
        QVERIFY(panel->notesWidget()->isVisible());
        QVERIFY(!board->isInTraining());
    }

    // The settings dialog for the page's instrument: its clef choice, its
    // picker, its range keys; a volume change plays the test sound.
    void settingsDialogOfThePage_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("clefs");
        QTest::addColumn<int>("frets");
        QTest::addColumn<QString>("minKey");
        // The upper fret as stored in the settings, not the number of frets: the violin's picker
        // has 8 frets while its stored maximum is 6.
        QTest::addColumn<int>("defaultMax");
        QTest::addColumn<QString>("testSound");
        QTest::newRow("ukulele") << int(InstrumentId::Ukulele) << false << 15 << "keyMinUkuleleRange" << 11
                                 << "ukulele_440_C4.mp3";
        QTest::newRow("violin") << int(InstrumentId::Violin) << false << 8 << "keyMinViolinRange" << 6
                                << "violin_440_C4.mp3";
        QTest::newRow("viola") << int(InstrumentId::Viola) << false << 8 << "keyMinViolaRange" << 7
                               << "viola_440_C5.mp3";
        QTest::newRow("balalaika") << int(InstrumentId::Balalaika) << false << 20 << "keyMinBalalaikaRange" << 11
                                   << "balalaika_440_B4.mp3";
        QTest::newRow("banjo") << int(InstrumentId::Banjo) << false << 22 << "keyMinBanjoRange" << 11
                               << "banjo_440_C4.mp3";
        QTest::newRow("mandolin") << int(InstrumentId::Mandolin) << false << 17 << "keyMinMandolinRange" << 11
                                  << "mandolin_440_C4.mp3";
        QTest::newRow("guitar") << int(InstrumentId::Guitar) << true << 22 << "keyMinGuitarRange" << 11
                                << "guitar_440_C4.mp3";
        QTest::newRow("piano") << int(InstrumentId::Piano) << false << 0 << "" << 0 << "piano_440_C4.mp3";
    }

    // Opens the real dialog from the page's settings button, checks and operates it in the
    // callback while it is open, then looks at what it left behind: the recorded sound, the stored
    // range and the staff layout.
    void settingsDialogOfThePage()
    {
        QFETCH(int, id);
        QFETCH(bool, clefs);
        QFETCH(int, frets);
        QFETCH(QString, minKey);
        QFETCH(int, defaultMax);
        QFETCH(QString, testSound);
        const Instrument& instrument = Instrument::get(InstrumentId(id));
        BcTest::SoundRecorder recorder;
        auto page = BcTest::makeNoteFinderPage(instrument.id);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // A copy taken before the dialog opens, for the layout comparison at the end.
        const StaffLineParameters before = finderOf(*page)->staffPanel()->notesWidget()->lineParameters();

        // A failing QVERIFY or QCOMPARE inside the callback returns from the callback alone. The
        // flag is set on its last line, so the QVERIFY(answered) after the click stops the test
        // when a check failed early or the dialog never opened.
        bool answered = false;
        BcTest::DialogScript dialogs;
        dialogs.window("QZMusic::CleforaSettingsDialog", [&](QWidget* modal) {
            auto* dialog = qobject_cast<CleforaSettingsDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->instrument(), instrument.key);
            QCOMPARE(dialog->plainClefButton()->isVisible(), clefs);
            QCOMPARE(dialog->octaveDownClefButton()->isVisible(), clefs);
            if (clefs) {
                QCOMPARE(dialog->plainClefButton()->toolTip(), QString("Treble Clef"));
                QCOMPARE(dialog->octaveDownClefButton()->toolTip(), QString("Vocal Tenor Clef"));
            }
            // The piano's row gives 0 frets, so its dialog is not asked for a picker.
            if (frets > 0)
                QCOMPARE(dialog->fretRangePicker()->fretsCount(), frets);
            // Releasing the volume handle plays the test sound at the new level.
            QSlider* slider = dialog->volumeControl();
            // Imitates a drag. Qt sends sliderReleased only when a slider that was held down is
            // let go, so the first call is needed for the last one to have an effect.
            slider->setSliderDown(true);
            slider->setSliderPosition(77);
            slider->setSliderDown(false);
            QTest::mouseClick(dialog->closeDialogButton(), Qt::LeftButton);
            answered = true;
        });
        QTest::mouseClick(page->settingsButtonWidget(), Qt::LeftButton);
        QVERIFY(answered);
        // Compares the whole list, so an additional sound during the drag fails as surely as a
        // missing one or a wrong volume.
        QCOMPARE(recorder.sounds(), (QVector<BcTest::RecordedSound>{{app()->resourcesDirectory() + testSound, 77}}));

        // The range keys and their defaults; the dialog stored what it showed.
        QCOMPARE(instrument.minRangeKey(), minKey);
        if (!minKey.isEmpty()) {
            // The fallback of -1 tells a missing key from a stored 0. For the violin the dialog
            // must have stored 0 and 6.
            QCOMPARE(app()->settingsValue(minKey, -1).toInt(), 0);
            QCOMPARE(app()->settingsValue(instrument.maxRangeKey(), -1).toInt(), defaultMax);
        }
        // A clef change reaches a staff of one clef without changing it.
        if (!clefs) {
            // Starts and ends with false, so the clef is changed in both directions. The setting
            // is written first because slotClefChanged() is not passed the new clef.
            for (bool octaveDown : {false, true, false}) {
                app()->setSettingsValue("KeyClef8", octaveDown);
                page->slotClefChanged();
                QVERIFY(sameLayout(finderOf(*page)->staffPanel()->notesWidget()->lineParameters(), before));
            }
        }
    }

    // The guitar's two staves: the clef stored at start, then each choice
    // in the settings dialog at once.
    void guitarClefs()
    {
        // Stored before the page is built, since the clef is taken over at construction. With
        // nothing stored the guitar would start with the other clef, so the values below show that
        // the setting was read.
        app()->setSettingsValue("KeyClef8", false);
        GuitarCleforaMainPage page;
        // The same pointer serves to the end of the test: a clef change has to alter this widget,
        // not put another in its place.
        NotesWidget* staff = finderOf(page)->staffPanel()->notesWidget();
        StaffLineParameters lines = staff->lineParameters();
        QCOMPARE(lines.firstLine, 8);
        QCOMPARE(lines.lineOffset, 5);
        QVERIFY(!lines.bassStaffHidden);
        QCOMPARE(staff->clefMode(), 0);
        QCOMPARE(staff->octaveShift(), 0);

        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        BcTest::DialogScript dialogs;
        dialogs.window("QZMusic::CleforaSettingsDialog", [&](QWidget* modal) {
            auto* dialog = qobject_cast<CleforaSettingsDialog*>(modal);
            QVERIFY(dialog);
            QTest::mouseClick(dialog->octaveDownClefButton(), Qt::LeftButton);
            QCOMPARE(staff->clefMode(), 1);
            QCOMPARE(staff->octaveShift(), 7);
            QCOMPARE(staff->lineParameters().firstLine, 4);
            QVERIFY(staff->lineParameters().bassStaffHidden);
            QTest::mouseClick(dialog->plainClefButton(), Qt::LeftButton);
            QCOMPARE(staff->clefMode(), 0);
            QCOMPARE(staff->lineParameters().firstLine, 8);
            QTest::mouseClick(dialog->closeDialogButton(), Qt::LeftButton);
        });
        QTest::mouseClick(page.settingsButtonWidget(), Qt::LeftButton);
        // The fallback is the opposite of the expected value, so a key that was never stored fails
        // the check.
        QCOMPARE(app()->settingsValue("KeyClef8", true).toBool(), false);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// after the class.
BC_APP_TEST_MAIN(TestInstrumentPages)
#include "tst_instrumentpages.moc"
