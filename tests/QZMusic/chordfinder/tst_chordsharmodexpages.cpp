/*
 * Exercises the chord finder pages and their parts: the two position bars, the chord model, the
 * tile delegate, the list view with its drags, and the pages of five instruments. Every test
 * builds its own widgets after init() has emptied the settings, so a tuning or drag content stored
 * by one cannot reach the next. Where a start position or a diagram depends on the application's
 * name, a NamedApplication must be alive before the bar or page is built, or before the model is
 * asked for the image. Checks of visibility and tile geometry show the widget first. Expected
 * sounds and notes often come from the page's own fingerings, so they follow the search results.
 */
#include "QZMusic/chordfinder/ChordsHarmodexFretboard.h"
#include "QZMusic/chordfinder/ChordsHarmodexList.h"
#include "QZMusic/chordfinder/ChordsHarmodexMainPages.h"
#include "QZMusic/chordfinder/ChordsHarmodexSettingsDialog.h"
#include "QZMusicCore/chords/BaseChordsAdviser.h"
#include "QZMusicCore/chords/TuningTables.h"
#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/notes/Note.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "EventOrder.h"
#include "MidoReader.h"
#include "ShowAndWait.h"
#include "SoundRecorder.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QUrl>

#include <memory>

using namespace QZMusic;
using BcTest::app;

namespace {

// The application's name decides a few things of a finder page.
struct NamedApplication
{
    // Member initialisers run before the constructor's body, so this still catches the old name.
    QString previous = QCoreApplication::applicationName();
    explicit NamedApplication(const QString& name) { QCoreApplication::setApplicationName(name); }
    // A failing QCOMPARE returns from the test function, and the destructor puts the name back on
    // that way out too. Without it one failure would change the start position in later tests.
    ~NamedApplication() { QCoreApplication::setApplicationName(previous); }
};

} // namespace

// The string instruments' chord finder pages, their position bar, tiles and
// drags.
class TestChordsHarmodexPages : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and again before each data row, so stored
    // settings start out empty every time.
    void init() { app()->settings()->clear(); }

    void startingPositionByApplication_data()
    {
        QTest::addColumn<QString>("application");
        QTest::addColumn<int>("position");
        // The number of the button that must be checked, or 0 for none. It is kept apart from
        // position because a bar can report a fret without a button checked for it.
        QTest::addColumn<int>("checked");
        QTest::newRow("guitar") << "GuitarChords" << 1 << 1;
        // The name holds two instruments, and the ukulele's fret 3 has to win over the bass.
        // Matching "Bass" first would break this row.
        QTest::newRow("ukulele before bass") << "BassUkuleleChords" << 3 << 3;
        QTest::newRow("mandolin") << "MandolinChords" << 2 << 2;
        QTest::newRow("balalaika") << "BalalaikaChords" << 3 << 3;
        QTest::newRow("banjo") << "BanjoChords" << 2 << 2;
        // The bar falls back to fret 1 but checks nothing: 0 equals no number from 1 to 22, so the
        // loop in the test demands that every button be unchecked.
        QTest::newRow("no instrument") << "Chords" << 1 << 0;
    }
    void startingPositionByApplication()
    {
        QFETCH(QString, application);
        QFETCH(int, position);
        QFETCH(int, checked);
        NamedApplication named(application);
        ChordsHarmodexFretboard bar;
        QCOMPARE(bar.fret(), position);
        // Compares two booleans per button, so a second checked button fails as surely as a
        // missing one. With checked at 3, button 3 must be on and the other 21 off.
        for (int number = 1; number <= 22; ++number)
            QCOMPARE(bar.button(number)->isChecked(), number == checked);
    }

    // Each chord finder instrument's own application starts on its own
    // record's fret, a shown one, whatever instruments precede it.
    void everyFretInstrumentStartsOnAShownFret()
    {
        for (InstrumentId id : TuningTables::instruments()) {
            const int start = TuningTables::startingFret(id);
            const Instrument* instrument = Instrument::find(id);
            QVERIFY(instrument);
            // Comparing two booleans checks both directions: the piano must have starting fret 0,
            // and no other instrument in the table may have it.
            QCOMPARE(start == 0, id == InstrumentId::Piano);
            if (start == 0)
                continue;
            // Lives for one pass of the loop. It is declared before the bar, so the bar is
            // destroyed first and the old name is back before the next instrument.
            NamedApplication named(instrument->name + "ChordFinder");
            ChordsHarmodexFretboard bar;
            QCOMPARE(bar.fret(), start);
            // The bar is never shown here, so isVisible() would be false for every button.
            // isHidden() tells whether the bar itself has hidden the button.
            QVERIFY2(bar.button(start)->isChecked() && !bar.button(start)->isHidden(), qPrintable(instrument->name));
        }
    }

    void fretBar()
    {
        NamedApplication named("GuitarChords");
        ChordsHarmodexFretboard bar;
        // Sized before it is shown, as the visibility checks below belong to this width: at 600
        // pixels button 17 is seen and button 18 is not.
        bar.resize(600, 44);
        BcTest::showAndWait(&bar);
        QCOMPARE(bar.button(12)->objectName(), QString("Fret4"));
        QCOMPARE(bar.button(21)->objectName(), QString("Fret2"));
        QVERIFY(bar.button(17)->isVisible() && !bar.button(18)->isVisible());
        // Counts one signal for the click and one for each setFret() call below, three in all.
        // Setting the fret from code is announced just as a click is.
        QSignalSpy changes(&bar, &ChordsHarmodexFretboardBase::fretChanged);
        QTest::mouseClick(bar.button(5), Qt::LeftButton);
        QCOMPARE(bar.fret(), 5);
        bar.setFret(20);
        // A fret whose button does not show at this width is still accepted, and its hidden button
        // takes the check.
        QVERIFY(bar.button(20)->isChecked() && bar.button(20)->isHidden());
        // A fret past the 22 buttons tested above is taken as well: fret() and the signal say 23,
        // while the check stays on button 20. The checked button is therefore no substitute for
        // fret().
        bar.setFret(23);
        QVERIFY(bar.button(20)->isChecked());
        QCOMPARE(bar.fret(), 23);
        QCOMPARE(changes.count(), 3);
        QCOMPARE(changes.last().first().toInt(), 23);
    }

    void inversionsFollowTheNotes()
    {
        ChordsHarmodexInversions bar;
        BcTest::showAndWait(&bar);
        QSignalSpy changes(&bar, &ChordsHarmodexFretboardBase::fretChanged);
        QTest::mouseClick(bar.button(5), Qt::LeftButton);
        // A second click on the checked button is announced again, which makes two signals
        // although the fret stays 5.
        QTest::mouseClick(bar.button(5), Qt::LeftButton);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(bar.fret(), 5);
        // With three notes the buttons end at 3, so the check moves there from the hidden button
        // 5. The value does not move with it: fret() stays 5 and no third signal is sent.
        bar.setNotesCount(3);
        QVERIFY(bar.button(3)->isVisible() && !bar.button(4)->isVisible());
        QVERIFY(bar.button(3)->isChecked());
        QCOMPARE(bar.fret(), 5);
        QCOMPARE(changes.count(), 2);
        // Neither count is taken literally: 1 would hide button 3, and 7 would bring button 6 into
        // sight.
        for (int count : {1, 7}) {
            bar.setNotesCount(count);
            QVERIFY(bar.button(3)->isVisible() && !bar.button(6)->isVisible());
        }
        // Unlike the fret bar, this one does not take a fret from code: the 5 that was clicked
        // remains.
        bar.setFret(4);
        QCOMPARE(bar.fret(), 5);
        QCOMPARE(bar.button(1)->text(), QString("I"));
        QVERIFY(!bar.playButton()->isVisible());
    }

    void chordTypesAndSummaries()
    {
        // The non-zero results agree with 8 * first + second + 1: (1, 6) gives 8 + 6 + 1 = 15 and
        // (2, 1) gives 16 + 1 + 1 = 18. The other pairs give 0, even (0, 7), where that sum would
        // be 8, so the sum alone cannot replace the function.
        QCOMPARE(BaseChordsHarmodexMainPage::chordType(0, 7), 0);
        QCOMPARE(BaseChordsHarmodexMainPage::chordType(0, 0), 1);
        QCOMPARE(BaseChordsHarmodexMainPage::chordType(1, 6), 15);
        QCOMPARE(BaseChordsHarmodexMainPage::chordType(2, 1), 18);
        QCOMPARE(BaseChordsHarmodexMainPage::chordType(7, 1), 0);
        QCOMPARE(BaseChordsHarmodexMainPage::chordType(1, 8), 0);
        // The count picks singular or plural, with 0 taking the plural, and the position picks the
        // ordinal's ending.
        QCOMPARE(BaseChordsHarmodexMainPage::summaryText(12, 3),
                 QString("<H2><CENTER>12 chords (3rd position)</CENTER></H2>"));
        QCOMPARE(BaseChordsHarmodexMainPage::summaryText(1, 1),
                 QString("<H2><CENTER>1 chord (1st position)</CENTER></H2>"));
        QCOMPARE(BaseChordsHarmodexMainPage::summaryText(0, 2),
                 QString("<H2><CENTER>0 chords (2nd position)</CENTER></H2>"));
        // 11 is the telling case: an ending chosen by the last digit alone would write "11st".
        for (int position : {4, 11, 17})
            QVERIFY(BaseChordsHarmodexMainPage::summaryText(2, position).contains(QString::number(position) + "th"));
    }

    void guitarPageStartsOnCMajor()
    {
        NamedApplication named("GuitarChords");
        GuitarChordsHarmodexMainPage page;
        QCOMPARE(page.objectName(), QString("MainPage"));
        QCOMPARE(page.rootCombo()->currentText(), QString("C"));
        QCOMPARE(page.familyCombo()->currentText(), QString("Maj"));
        // The first extension's text is empty, and the chord's name must then end after the
        // family, with no trailing space.
        QCOMPARE(page.extensionCombo()->currentText(), QString());
        QCOMPARE(page.currentChordName(), QString("C Maj"));
        QCOMPARE(page.chordAdviser()->stringsCount(), 6);
        QVERIFY(page.chordsCount() > 0);
        QCOMPARE(page.chordsModel()->rowCount(), page.chordsCount());
        // The label must equal the text built from the page's own count. The position is 1 because
        // the application's name makes the guitar start there.
        QCOMPARE(page.infoLabel()->text(), BaseChordsHarmodexMainPage::summaryText(page.chordsCount(), 1));
        // A fingering has one entry per string, so its size must match the adviser's six strings.
        for (const QVector<int>& fingering : page.currentFingerings())
            QCOMPARE(fingering.size(), 6);
        QCOMPARE(page.listView()->objectName(), QString("IconView"));
        const QModelIndex first = page.chordsModel()->index(0);
        QCOMPARE(first.data(Qt::DisplayRole).toString(), QString("C Maj"));
        QCOMPARE(first.data(Qt::DecorationRole).value<QImage>().size(), QSize(256, 256));
        QCOMPARE(first.data(Qt::SizeHintRole).toSize(), QSize(256, 256));
        // The role hands back the fingering behind a tile, in the same order as
        // currentFingerings(), so row 0 must be the first fingering.
        QCOMPARE(first.data(ChordsModel::FingeringRole).value<QVector<int>>(), page.currentFingerings().first());
        QVERIFY(!page.chordsModel()->headerData(0, Qt::Horizontal).isValid());

        // The combos' data make the chord: D#/Eb minor 7.
        page.setRootIndex(3);
        // The setters take combo indexes. Root 3 counts up from C through C# and D to D#, family 1
        // is "Min" and extension 2 is "7"; the name is compared once all three are set.
        page.setFamilyIndex(1);
        page.setExtensionIndex(2);
        QCOMPARE(page.currentChordName(), QString("D# Min 7"));
    }

    void tuningsAndSamples()
    {
        BassChordsHarmodexMainPage bass;
        QCOMPARE(bass.chordAdviser()->stringsCount(), 4);
        // A name of another instrument's table changes nothing but searches again.
        bass.setRootIndex(1);
        // Calls the slot by its name, whatever its access. Within one thread the call runs at
        // once, so its effect can be read on the next line.
        QMetaObject::invokeMethod(&bass, "slotSetTuning", Q_ARG(QString, "Drop D"));
        QCOMPARE(bass.chordAdviser()->stringsCount(), 4);
        QCOMPARE(bass.currentChordName(), QString("C# Maj"));
        // This name is in the bass's own table, so the adviser goes from four strings to five.
        QMetaObject::invokeMethod(&bass, "slotSetTuning", Q_ARG(QString, "Standard (5 String)"));
        QCOMPARE(bass.chordAdviser()->stringsCount(), 5);

        GuitarChordsHarmodexMainPage guitar;
        const QString resources = app()->resourcesDirectory();
        // -1 leaves a string silent, so five of the six strings give no path. The second string is
        // A2 in standard tuning, and four frets up is C#3, which the sample's file name writes as
        // Cd3.
        QCOMPARE(guitar.samplePaths({-1, 4, -1, -1, -1, -1}), QStringList({resources + "guitar_440_Cd3.mp3"}));

        BanjoChordsHarmodexMainPage banjo;
        const auto tunings = banjo.tunings();
        QString fourNotes;
        // Picks the first tuning whose notes, joined by dashes, split into four. Taking it from
        // the table keeps the test free of a tuning's name, and the check after the loop fails if
        // there is none.
        for (auto it = tunings.cbegin(); it != tunings.cend(); ++it)
            if (it.value().split('-').size() == 4 && fourNotes.isEmpty())
                fourNotes = it.key();
        QVERIFY(!fourNotes.isEmpty());
        QMetaObject::invokeMethod(&banjo, "slotSetTuning", Q_ARG(QString, fourNotes));
        // The banjo's default tuning has five strings, so a count of 4 shows that the new tuning
        // has reached the adviser.
        QCOMPARE(banjo.chordAdviser()->stringsCount(), 4);
    }

    void playingTilesAndOpenStrings()
    {
        // The ukulele's C major needs no fret 1: its page starts at fret 3.
        NamedApplication named("UkuleleChords");
        // Stored before the page exists. The value differs from the default of 60, so the recorded
        // 33 must come from the setting.
        app()->setSettingsValue("KeyVolume", 33);
        UkuleleChordsHarmodexMainPage page;
        QVERIFY(page.chordsCount() > 0);
        page.resize(800, 600);
        BcTest::showAndWait(&page);
        BcTest::SoundRecorder recorder;
        // visualRect() counts in the viewport's coordinates and needs a view that has been laid
        // out. Hence the page is shown first and the click goes to the viewport, not to the view.
        const QRect tile = page.listView()->visualRect(page.chordsModel()->index(0));
        QTest::mouseClick(page.listView()->viewport(), Qt::LeftButton, {}, tile.center());
        QCOMPARE(recorder.paths(), page.samplePaths(page.currentFingerings().first()));
        QCOMPARE(recorder.sounds().first().volume, 33);
        // Drops the tile's sounds, so that the next comparison holds the open strings alone.
        recorder.clear();

        // A click of the tuning's sound button plays the open strings.
        BcTest::DialogScript dialogs;
        // Must be registered before the settings button is clicked: that click opens a modal
        // dialog and does not return until the dialog is closed, which the script does as its last
        // step.
        dialogs.window("QZMusic::ChordsHarmodexSettingsDialog", [](QWidget* modal) {
            auto* dialog = qobject_cast<ChordsHarmodexSettingsDialog*>(modal);
            QVERIFY(dialog);
            dialog->tuningSoundButton("ukulele")->click();
            dialog->closeButton()->click();
        });
        QTest::mouseClick(page.settingsButton(), Qt::LeftButton);
        const QString resources = app()->resourcesDirectory();
        // The order is that of the strings and not of the pitches: G4 comes before the lower C4.
        QCOMPARE(recorder.paths(), QStringList({resources + "ukulele_440_G4.mp3", resources + "ukulele_440_C4.mp3",
                                                resources + "ukulele_440_E4.mp3", resources + "ukulele_440_A4.mp3"}));
    }

    // The summary lies over the grid's foot, and the tiles end above it:
    // a second row that does not fit is scrolled to, not written over.
    void summaryCoversNoTile_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QSize>("window");
        // Three instruments times three windows make nine rows, named like "guitar 800x600".
        for (const char* instrument : {"guitar", "banjo", "bass"})
            for (const QSize& window : {QSize(800, 600), QSize(1500, 450), QSize(640, 400)})
                QTest::addRow("%s %dx%d", instrument, window.width(), window.height()) << instrument << window;
    }
    void summaryCoversNoTile()
    {
        QFETCH(QString, instrument);
        QFETCH(QSize, window);
        std::unique_ptr<BaseChordsHarmodexMainPage> page;
        if (instrument == "banjo")
            page.reset(new BanjoChordsHarmodexMainPage);
        else if (instrument == "bass")
            page.reset(new BassChordsHarmodexMainPage);
        else
            page.reset(new GuitarChordsHarmodexMainPage);
        // Set before the page is shown, so that the geometry below belongs to this position's
        // chords.
        page->setFret(2);
        page->resize(window);
        BcTest::showAndWait(page.get());
        // Lets the layout work queued by the show finish. Geometry read before that could still be
        // the old one.
        QVERIFY(BcTest::deliverPostedEvents());

        ChordsHarmodexListView* view = page->listView();
        QLabel* summary = page->infoLabel();
        QVERIFY(summary->isVisible());
        // The summary, the viewport and the contents rectangle are all compared in the view's
        // coordinates, so none of them is mapped.
        QCOMPARE(summary->geometry().bottom(), view->contentsRect().bottom());
        QVERIFY(summary->height() >= summary->sizeHint().height());
        const QRect tiles = view->viewport()->geometry();
        QVERIFY2(!tiles.intersects(summary->geometry()),
                 qPrintable(QString("tiles end at y %1, the summary begins at %2")
                                .arg(tiles.bottom())
                                .arg(summary->geometry().top())));
        // Some tile lies past the visible rows here: the grid scrolls to it.
        const QRect last = view->visualRect(page->chordsModel()->index(page->chordsCount() - 1));
        // Few chords may fit without scrolling, so the bar is demanded only when the last tile
        // ends below the viewport.
        if (last.bottom() >= view->viewport()->height())
            QVERIFY(view->verticalScrollBar()->isVisible());
        // The rows in sight are whole, at the window's size, at a larger one
        // and back at the window's size.
        for (const QSize& size : {window, QSize(window.width() + 160, window.height() + 200), window}) {
            // The last pass returns to the first size, which shows up a foot that was moved for
            // the larger window and not moved back.
            page->resize(size);
            QVERIFY(BcTest::deliverPostedEvents());
            for (int row = 0; row < page->chordsCount(); ++row) {
                const QRect tile = view->visualRect(page->chordsModel()->index(row));
                const int foot = view->viewport()->height();
                // A tile either starts at or below the foot or ends above it. QRect::bottom() is
                // top + height - 1, so a tile 128 high at y 0 ends at 127 and fits a viewport 128
                // high, but would be cut by one of 127.
                QVERIFY2(tile.top() >= foot || tile.bottom() < foot,
                         qPrintable(QString("tile %1 runs from y %2 to %3, past the foot at %4")
                                        .arg(row)
                                        .arg(tile.top())
                                        .arg(tile.bottom())
                                        .arg(foot)));
            }
        }
    }

    void positionBarFollowsTheWidth()
    {
        MandolinChordsHarmodexMainPage page;
        page.resize(900, 600);
        BcTest::showAndWait(&page);
        QCOMPARE(page.fretWidget()->height(), 120);
        // The name changes while the page already exists, so the narrower resize happens under the
        // piano's name, and the height of 120 must survive both.
        NamedApplication named("PianoChords");
        page.resize(600, 600);
        // The page has had its resize, and kept the bar's height.
        QTRY_COMPARE(page.width(), 600);
        QVERIFY(BcTest::deliverPostedEvents());
        QCOMPARE(page.fretWidget()->height(), 120);
    }

    void tilesAndTheirDrag()
    {
        ChordsHarmodexDelegate delegate;
        QCOMPARE(delegate.sizeHint({}, {}), QSize(128, 128));
        QCOMPARE(ChordsHarmodexDelegate::playIconRect(QRect(0, 0, 128, 128)), QRect(57, 99, 25, 25));

        GuitarChordsHarmodexMainPage page;
        // prepareChordDrag() takes no argument, so the tile to drag is set as the current one
        // first.
        page.listView()->setCurrentIndex(page.chordsModel()->index(0));
        // With the settings cleared the drag content is the default, a picture. It is 154 high,
        // which is 26 rows more than a tile's 128.
        const PreparedDrag picture = page.listView()->prepareChordDrag();
        QVERIFY(picture.isReady());
        QCOMPARE(picture.pixmap.size(), QSize(128, 154));
        QCOMPARE(qvariant_cast<QImage>(picture.data->imageData()).size(), QSize(128, 154));

        // The view is kept as it is, so the next drag must read the setting afresh when it is
        // prepared.
        app()->setSettingsValue("KeyDragAndDropContent", 1);
        const PreparedDrag midi = page.listView()->prepareChordDrag();
        QVERIFY(midi.isReady());
        const QString path = app()->workDirectory() + "Chord.mid";
        QCOMPARE(midi.data->urls(), QList<QUrl>({QUrl::fromLocalFile(path)}));
        // Row 150 lies in the 26 rows below the 128 of the tile, so this looks at the strip and
        // not at the diagram.
        QCOMPARE(QColor(midi.pixmap.toImage().pixel(2, 150)), QColor(Qt::red));
        QStringList notes;
        // A line reads like "note_on channel=0 note=49 velocity=...". Field 2, counted from 0, is
        // "note=49", and mid(5) cuts off "note=" to leave the number.
        for (const QString& line : BcTest::midiTrack(BcTest::readMidiWithMido(path), 1))
            if (line.startsWith("note_on"))
                notes << line.section(' ', 2, 2).mid(5);
        QStringList expected;
        // The adviser's note names are turned into MIDI numbers. The lists are compared whole, so
        // a wrong order or a doubled note fails too.
        for (const QString& name : page.chordAdviser()->noteList(page.currentFingerings().first()))
            expected << QString::number(QZMusic::Note::fromMidiName(name).midi());
        QCOMPARE(notes, expected);
        QVERIFY(BcTest::midiTrack(BcTest::readMidiWithMido(path), 1)
                    .contains("program_change channel=0 program=24 time=0"));

        // No adviser, no MIDI drag; no file written either.
        QFile::remove(path);
        // The setting still asks for MIDI. The file of the previous drag was removed first, so one
        // found afterwards could only have been written by this call.
        page.listView()->setAdviser(nullptr);
        QVERIFY(!page.listView()->prepareChordDrag().isReady());
        QVERIFY(!QFile::exists(path));
    }

    void modelKeepsItsRows()
    {
        ChordsModel model;
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        const QList<QVector<int>> chords = {{0, 1, 2}, {3, 3, 3, 3, 3}};
        model.setChords(chords);
        // The same list again must still reset the model: two calls, two resets.
        model.setChords(chords);
        QCOMPARE(resets.count(), 2);
        const QImage fiveStrings = model.index(1).data(Qt::DecorationRole).value<QImage>();
        QCOMPARE(fiveStrings.size(), QSize(256, 256));
        {
            // The fingering stays the same and no reset is sent, yet the image differs: the model
            // must draw by the name at the time of asking, so an image kept from before would be
            // wrong here.
            NamedApplication named("BanjoChords");
            // The banjo's diagram starts its frets right of the short string.
            QVERIFY(model.index(1).data(Qt::DecorationRole).value<QImage>() != fiveStrings);
        }
        // Two entries are accepted as data but make no diagram, so the image is null. Row 5 does
        // not exist, its index is invalid, and setData() refuses it.
        QVERIFY(model.setData(model.index(0), QVariant::fromValue(QVector<int>{1, 2})));
        QVERIFY(model.index(0).data(Qt::DecorationRole).value<QImage>().isNull());
        QVERIFY(!model.setData(model.index(5), QVariant()));
        model.setChords({});
        QCOMPARE(model.rowCount(), 0);
        // Under the piano's name the same fingerings get tiles twice as wide, 512 instead of 256,
        // at the same height.
        NamedApplication named("PianoChords");
        model.setChords(chords);
        QCOMPARE(model.index(0).data(Qt::SizeHintRole).toSize(), QSize(512, 256));
    }
};

// The name passed here holds no instrument, so tests that depend on one set their own. The class
// sits in a .cpp file, so its generated moc code has to be included after it.
BC_APP_TEST_MAIN_NAMED(TestChordsHarmodexPages, "Lumetra", "Chords")
#include "tst_chordsharmodexpages.moc"
