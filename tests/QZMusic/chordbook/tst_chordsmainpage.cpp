/*
 * Tests the chord book pages from the outside, instrument by instrument. A chord chosen by button
 * or name is followed through the page's fret and sample lists to the diagram, tablature and
 * photo, then to the play button and the MIDI drag. Sound is caught by a recorder or by a player
 * handed to the page, and the diagram is checked by reading the fingering back from its pixels.
 * The settings dialog and the pages share stored settings, which are cleared before each test so
 * that defaults apply.
 */
#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMusic/chordbook/ChordDiagramViews.h"
#include "QZMusic/chordbook/ChordView.h"
#include "QZMusic/chordbook/ChordsButtonsPanel.h"
#include "QZMusic/chordbook/ChordsInstrumentPages.h"
#include "QZMusic/chordbook/ChordsSettingsDialog.h"
#include "QZMusic/chordbook/ChordsStyleSheet.h"
#include "QZMusic/chordbook/Transposer.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"
#include "widgets/helpers/Label.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "MidoReader.h"
#include "RecordingNotePlayer.h"
#include "SameImage.h"
#include "ShowAndWait.h"
#include "SliderDrag.h"
#include "SoundRecorder.h"

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>

#include <functional>
#include <memory>

using namespace QZMusic;
using BcTest::app;
using BcTest::sameImage;
using BcTest::stored;

namespace {

// An empty name stays empty, since it stands for a silent string. The directory and the file name
// are joined as they are, with no separator added.
QString sample(const QString& file)
{
    return file.isEmpty() ? QString() : app()->resourcesDirectory() + file;
}

// Empty entries are kept, so position i in the result still belongs to string i.
QStringList samples(const QStringList& files)
{
    QStringList paths;
    for (const QString& file : files)
        paths << sample(file);
    return paths;
}

using PageMaker = std::function<ChordsMainPage*()>;

// Points outside the image count as blank. The scans below rely on this when they step past an
// edge, and the bounds test must come first to keep pixel() within the image.
bool isInk(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 100;
}

// Runs of neighbouring rows (or columns) that pass `test`, as their middles.
QVector<int> middlesOfRuns(int count, const std::function<bool(int)>& test)
{
    QVector<int> middles;
    int first = -1;
    // The loop takes one step beyond the last index, where `in` is false without calling `test`,
    // so that a run reaching the end is closed too.
    for (int at = 0; at <= count; ++at) {
        const bool in = at < count && test(at);
        if (in && first < 0)
            first = at;
        if (!in && first >= 0) {
            // `at` is the first index after the run. Rows 10 to 12 close at 13 and give (10 + 13 -
            // 1) / 2 = 11; an even run rounds down to the upper of its two middle rows.
            middles << (first + at - 1) / 2;
            first = -1;
        }
    }
    return middles;
}

// The fingering a rendered fretboard diagram shows, read off its picture:
// the string lines are the rows drawn across the middle of the view, the
// fret lines the columns drawn from the top string to the next; a dot in
// fret space j is fret j (past `firstFret` - 1), a cross left of the grid
// a muted string (-1), a ring an open one (0). Entry 0 is the bottom string.
// Empty where the picture shows no such grid.
QVector<int> drawnFrets(const QImage& image, int strings, int firstFret)
{
    const int w = image.width();
    const auto stringRow = [&](int y) {
        int ink = 0;
        for (int x = w / 3; x < 2 * w / 3; ++x)
            ink += isInk(image, x, y);
        // At least nine tenths of the middle third must be dark, in whole numbers: at a width of
        // 300, 90 of the columns 100 to 199.
        return ink * 10 >= (w / 3) * 9;
    };
    const QVector<int> rows = middlesOfRuns(image.height(), stringRow);
    // The empty result differs from any real fingering, so the caller's comparison fails instead
    // of reading marks from a wrong grid.
    if (rows.size() != strings)
        return {};
    // Between the two top lines, clear of their ink.
    int from = rows.at(0);
    // Starts on the line's middle, which is inked, and walks down to the first row that no longer
    // counts as a string. The loop below does the same upwards from the second line.
    while (stringRow(from))
        ++from;
    int to = rows.at(1);
    while (stringRow(to))
        --to;
    // One light row between the two top strings rules a column out, which is stricter than the
    // test for string rows.
    const auto fretColumn = [&](int x) {
        for (int y = from; y <= to; ++y) {
            if (!isInk(image, x, y))
                return false;
        }
        return true;
    };
    const QVector<int> frets = middlesOfRuns(w, fretColumn);
    // A fret space needs a line on both sides, so fewer than two lines leave nothing to read.
    if (frets.size() < 2)
        return {};
    // The list holds the middles of lines. Walking to the outer edge of the first one keeps a
    // thick line's own ink from being taken for a mark beside the grid.
    int gridLeft = frets.first();
    while (fretColumn(gridLeft - 1))
        --gridLeft;
    // A mark stays within half the strings' spacing of its line.
    const int half = (rows.at(1) - rows.at(0)) / 2 - 1;
    // Just clear of a string line's ink, inside a dot on it.
    const int reach = from - rows.at(0) + 1;
    // -2 means nothing found yet. A string with neither dot nor mark keeps it and so cannot pass
    // for muted (-1) or open (0).
    QVector<int> values(strings, -2);
    for (int k = 0; k < strings; ++k) {
        const int y = rows.at(k);
        // Rows run from the top down while entries start at the bottom string: with six strings,
        // row 0 fills entry 5. The reference lets the code below write straight into the list.
        int& value = values[strings - 1 - k];
        for (int j = 1; j < frets.size(); ++j) {
            // The middle of the space between two neighbouring fret lines, where a dot is
            // expected.
            const int x = (frets.at(j - 1) + frets.at(j)) / 2;
            // Both sides of the string must be dark, as the line alone has ink in its own rows
            // only. With a line on rows 19 to 21, `from` is 22 and `reach` 3, so rows 17 and 23
            // are probed. In a grid that starts at fret 5, a dot in space 3 reads as 5 - 1 + 3 =
            // 7.
            if (isInk(image, x, y - reach) && isInk(image, x, y + reach))
                value = value == -2 ? firstFret - 1 + j : -3; // -3: two dots on one string
        }
        // A fretted string is finished here; the area left of the grid is searched only for
        // strings without a dot.
        if (value != -2)
            continue;
        // Left of the grid: the middle of the mark is inked for a cross only.
        int left = w;
        // The pair starts out as an empty extent. If no ink turns up, `right` stays -1 and the
        // string keeps its -2.
        int right = -1;
        for (int x = 0; x < gridLeft - 1; ++x) {
            for (int dy = -half; dy <= half; ++dy) {
                if (isInk(image, x, y + dy)) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        if (right >= 0)
            value = isInk(image, (left + right) / 2, y) ? -1 : 0;
    }
    return values;
}

// "A#1" as MIDI counts it (C4 is 60).
int midiNumber(const QString& name)
{
    // Sharps only, in semitone order, so that the position is the distance from C. A flat's name
    // would not be found and would give a wrong number.
    static const QStringList letters = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // The last character is the octave, so one digit is all it can have. For "A#1" this is 10 + 12
    // * (1 + 1) = 34, and for "C4" 0 + 12 * 5 = 60.
    return letters.indexOf(name.chopped(1)) + 12 * (name.right(1).toInt() + 1);
}

} // namespace

// Lets QTest carry the std::function in a data column. It specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(PageMaker)

// The chord book page with its instruments: what it shows, what it plays,
// and its settings dialog and style sheet.
class TestChordsMainPage : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this before every test function and every data row, so a volume or hand stored
    // by one cannot reach the next.
    void init() { app()->settings()->clear(); }

    void everyInstrumentStartsOnAMajor_data()
    {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QVector<int>>("frets");
        QTest::addColumn<QStringList>("sounds");
        // The lambda is wrapped in PageMaker because a data column accepts only its declared type,
        // and a bare lambda has a type of its own. Frets and samples are listed string by string;
        // in the file names "Cd4" is C#4.
        QTest::newRow("guitar") << PageMaker([] { return new GuitarChordsMainPage; }) << "guitar"
                                << QVector<int>{0, 0, 2, 2, 2, 0}
                                << samples({"guitar_440_E2.mp3", "guitar_440_A2.mp3", "guitar_440_E3.mp3",
                                            "guitar_440_A3.mp3", "guitar_440_Cd4.mp3", "guitar_440_E4.mp3"});
        QTest::newRow("ukulele") << PageMaker([] { return new UkuleleChordsMainPage; }) << "ukulele"
                                 << QVector<int>{2, 1, 0, 0}
                                 << samples({"ukulele_440_A4.mp3", "ukulele_440_Cd4.mp3", "ukulele_440_E4.mp3",
                                             "ukulele_440_A4.mp3"});
        QTest::newRow("mandolin") << PageMaker([] { return new MandolinChordsMainPage; }) << "mandolin"
                                  << QVector<int>{2, 2, 4, 0}
                                  << samples({"mandolin_440_A3.mp3", "mandolin_440_E4.mp3", "mandolin_440_Cd5.mp3",
                                              "mandolin_440_E5.mp3"});
        QTest::newRow("bass") << PageMaker([] { return new BassChordsMainPage; }) << "bass" << QVector<int>{0, 4, 2, 2}
                              << samples({"bass_440_E1.mp3", "bass_440_Cd2.mp3", "bass_440_E2.mp3", "bass_440_A2.mp3"});
        // This page sounds the ordinary bass samples, but higher up the neck: fret 9 on the low E
        // string is C#2.
        QTest::newRow("bass2") << PageMaker([] { return new BassChordsMainPage2; }) << "bass2"
                               << QVector<int>{9, 7, 7, 6}
                               << samples(
                                      {"bass_440_Cd2.mp3", "bass_440_E2.mp3", "bass_440_A2.mp3", "bass_440_Cd3.mp3"});
        // The muted string has -1 in the frets and an empty sample at the same position.
        QTest::newRow("banjo") << PageMaker([] { return new BanjoChordsMainPage; }) << "banjo"
                               << QVector<int>{-1, 2, 2, 2, 2}
                               << samples({"", "banjo_440_E3.mp3", "banjo_440_A3.mp3", "banjo_440_Cd4.mp3",
                                           "banjo_440_E4.mp3"});
        QTest::newRow("balalaika") << PageMaker([] { return new BalalaikaChordsMainPage; }) << "balalaika"
                                   << QVector<int>{5, 0, 4}
                                   << samples(
                                          {"balalaika_440_A4.mp3", "balalaika_440_E4.mp3", "balalaika_440_Cd5.mp3"});
        // For the piano the list has an entry per key, 0 for a pressed key and -1 for the others.
        // Keys count semitones from C3, so 9, 13 and 16 are A3, C#4 and E4.
        QVector<int> piano(24, -1);
        piano[9] = piano[13] = piano[16] = 0;
        QStringList pianoSounds;
        for (int key = 0; key < 24; ++key)
            pianoSounds << (key == 9    ? sample("piano_440_A3.mp3")
                            : key == 13 ? sample("piano_440_Cd4.mp3")
                            : key == 16 ? sample("piano_440_E4.mp3")
                                        : QString());
        QTest::newRow("piano") << PageMaker([] { return new PianoChordsMainPage; }) << "piano" << piano << pianoSounds;
    }
    void everyInstrumentStartsOnAMajor()
    {
        QFETCH(PageMaker, make);
        QFETCH(QString, instrument);
        QFETCH(QVector<int>, frets);
        QFETCH(QStringList, sounds);
        std::unique_ptr<ChordsMainPage> page(make());
        QCOMPARE(page->objectName(), QString("MainPage"));
        QCOMPARE(page->currentChordIndex(), 0);
        QCOMPARE(page->currentChordName(), QString("A"));
        QCOMPARE(page->fretsOf(0), frets);
        QCOMPARE(page->soundsOf(0), sounds);
        QCOMPARE(page->chordView()->instrument(), instrument);
        QCOMPARE(page->chordView()->standardView()->chordName(), QString("A"));
        QCOMPARE(page->chordView()->standardView()->frets(), frets);
        QCOMPARE(page->chordView()->instrumentPicture()->objectName(), "InstrumentLabel_" + instrument);
        // Chord indexes run from 0 to 131. A chord with a missing or extra string would not match
        // the instrument's picture.
        for (int index = 0; index < 132; ++index)
            QCOMPARE(page->fretsOf(index).size(), frets.size());

        // The play button sounds the chord's samples together, skipping silent strings.
        BcTest::SoundRecorder recorder;
        QTest::mouseClick(page->chordView()->playButton(), Qt::LeftButton);
        QStringList expected = sounds;
        // Silent strings are empty entries in the sample list but are not played, so they are
        // dropped before comparing.
        expected.removeAll(QString());
        QCOMPARE(recorder.paths(), expected);
        for (const BcTest::RecordedSound& sound : recorder.sounds())
            QCOMPARE(sound.volume, 60);
    }

    void choosingShowsWithoutSound()
    {
        GuitarChordsMainPage page;
        BcTest::SoundRecorder recorder;
        QTest::mouseClick(page.buttonsPanel()->rootButton("C"), Qt::LeftButton);
        QCOMPARE(page.currentChordIndex(), 44);
        // The photo's labels follow from these frets: the low E string at fret 3 is G2, the A
        // string at fret 3 is C3, and so on up to the open E4.
        QCOMPARE(page.chordView()->tabView()->frets(), (QVector<int>{3, 3, 2, 0, 1, 0}));
        QCOMPARE(page.chordView()->photoView()->noteLabels(), QStringList({"G2", "C3", "E3", "G3", "C4", "E4"}));
        QVERIFY(recorder.sounds().isEmpty());

        // Choosing by name takes a different way in than the click above and has to stay just as
        // quiet.
        page.selectChord("E");
        QCOMPARE(page.currentChordIndex(), 77);
        QCOMPARE(page.chordView()->standardView()->chordName(), QString("E"));
        QVERIFY(recorder.sounds().isEmpty());
    }

    void eachPageKeepsItsOwnVolumeDefault()
    {
        // The note trainer's pages play at 40 by default, the chord book at 60.
        QCOMPARE(ChordsSettingsDialog::volume(), 60);
        QCOMPARE(NoteFinderSettings::volume(), 40);
        // Once a volume is stored it replaces the default, and the page below has to play at it.
        app()->setSettingsValue("KeyVolume", 25);
        QCOMPARE(ChordsSettingsDialog::volume(), 25);

        BassChordsMainPage page;
        BcTest::SoundRecorder recorder;
        page.slotPlay();
        // The bass's A major mutes no string, so each of the four sounds.
        QCOMPARE(recorder.sounds().size(), 4);
        QCOMPARE(recorder.sounds().first().volume, 25);
    }

    // The page plays through the player it is handed, not the sound pool.
    void handedPlayerPlaysTheChord()
    {
        BassChordsMainPage page;
        BcTest::RecordingNotePlayer player;
        page.setNotePlayer(&player);
        BcTest::SoundRecorder recorder;
        page.slotPlay();
        QStringList expected = page.soundsOf(page.currentChordIndex());
        expected.removeAll(QString());
        // Without this, a chord with no samples would make the comparison below pass with nothing
        // played.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(player.played, expected);
        QVERIFY(recorder.sounds().isEmpty());
    }

    // Chords as the page shows them: the diagram draws the fingering, the
    // play button sounds its strings' notes, and a MIDI drag carries them.
    void chordIsDrawnPlayedAndDragged_data()
    {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVector<int>>("frets");
        // What the strings sound, in string order, "-" where muted.
        QTest::addColumn<QString>("notes");
        const PageMaker ukulele = [] { return new UkuleleChordsMainPage; };
        const PageMaker mandolin = [] { return new MandolinChordsMainPage; };
        const PageMaker bass = [] { return new BassChordsMainPage; };
        const PageMaker bassHigh = [] { return new BassChordsMainPage2; };
        const PageMaker banjo = [] { return new BanjoChordsMainPage; };
        const PageMaker balalaika = [] { return new BalalaikaChordsMainPage; };
        // Turns the plain literals into QString, because the streamed types must match the
        // declared columns exactly.
        auto row = [](const char* name, const PageMaker& make, const char* root, const char* type,
                      const QVector<int>& frets, const char* notes) {
            QTest::newRow(name) << make << QString(root) << QString(type) << frets << QString(notes);
        };
        // Frets and notes are written out separately and check each other: over the open strings
        // G4, C4, E4 and A4, frets 2, 4, 5, 2 give A4, E4, A4, B4.
        row("ukulele E sus4", ukulele, "E", "sus4", {2, 4, 5, 2}, "A4 E4 A4 B4");
        row("ukulele E b sus4", ukulele, "E b", "sus4", {1, 3, 4, 1}, "G#4 D#4 G#4 A#4");
        row("mandolin D b maj7", mandolin, "D b", "maj7", {5, 3, 4, 4}, "C4 F4 C#5 G#5");
        row("bass D b maj7", bass, "D b", "maj7", {4, 4, 3, 5}, "G#1 C#2 F2 C3");
        // The grid of this page is read from fret 5 on, so fret 6 is a dot in its second space.
        row("high bass B b 7", bassHigh, "B b", "7", {6, 8, 6, 7}, "A#1 F2 G#2 D3");
        row("banjo B 6", banjo, "B", "6", {-1, 4, 1, 0, 1}, "- F#3 G#3 B3 D#4");
        row("banjo C 6", banjo, "C", "6", {0, 2, 2, 1, 2}, "G4 E3 A3 C4 E4");
        row("banjo D b 6", banjo, "D b", "6", {-1, 3, 3, 2, 3}, "- F3 A#3 C#4 F4");
        row("banjo D b sus4", banjo, "D b", "sus4", {-1, 4, 1, 2, 4}, "- F#3 G#3 C#4 F#4");
        row("banjo E b 7", banjo, "E b", "7", {0, 1, 3, 2, 1}, "G4 D#3 A#3 C#4 D#4");
        row("banjo E b m7", banjo, "E b", "m7", {-1, 4, 3, 2, 1}, "- F#3 A#3 C#4 D#4");
        row("balalaika B m6", balalaika, "B", "m6", {2, 4, 2}, "F#4 G#4 B4");
        row("balalaika B 7", balalaika, "B", "7", {2, 5, 2}, "F#4 A4 B4");
        row("balalaika D b m7", balalaika, "D b", "m7", {0, 0, 4}, "E4 E4 C#5");
        row("balalaika F sus4", balalaika, "F", "sus4", {1, 1, 3}, "F4 F4 C5");
    }
    void chordIsDrawnPlayedAndDragged()
    {
        QFETCH(PageMaker, make);
        QFETCH(QString, root);
        QFETCH(QString, type);
        QFETCH(QVector<int>, frets);
        QFETCH(QString, notes);
        std::unique_ptr<ChordsMainPage> page(make());
        const QString instrument = page->chordView()->instrument();
        // Laid out at a size that gives the diagram room; never shown.
        page->resize(1000, 800);
        QTest::mouseClick(page->buttonsPanel()->rootButton(root), Qt::LeftButton);
        QTest::mouseClick(page->buttonsPanel()->typeButton(type), Qt::LeftButton);
        QCOMPARE(page->currentChordName(), root + type);

        ChordStandardView* diagram = page->chordView()->standardView();
        QCOMPARE(diagram->frets(), frets);
        QCOMPARE(page->chordView()->tabView()->frets(), frets);
        // The first picture lays the hidden page out, the second shows the
        // diagram at the size it then has.
        diagram->grab();
        // The frets are read from the pixels, so a diagram that holds the right list but draws it
        // wrongly fails here.
        QCOMPARE(drawnFrets(diagram->grab().toImage(), frets.size(), instrument == "bass2" ? 5 : 1), frets);
        // The photo of the fingering covers the grey background.
        ChordPhotoView* photo = page->chordView()->photoView();
        photo->resize(240, 200);
        QVERIFY(photo->grab().toImage().pixel(120, 100) != qRgb(71, 71, 71));

        QStringList files;
        QVector<int> keys;
        for (const QString& note : notes.split(' ')) {
            if (note == "-")
                continue;
            // Both bass pages play the bass's samples.
            files << sample((instrument == "bass2" ? QString("bass") : instrument) + "_440_"
                            + QString(note).replace('#', 'd') + ".mp3");
            // Files and MIDI keys grow in step, in string order and without the muted strings, so
            // both later comparisons also check the order.
            keys << midiNumber(note);
        }
        BcTest::RecordingNotePlayer player;
        page->setNotePlayer(&player);
        QTest::mouseClick(page->chordView()->playButton(), Qt::LeftButton);
        QCOMPARE(player.played, files);

        // 1 selects MIDI as the drag's content. It must be stored before the drag is prepared,
        // which then leaves Chord.mid in the work directory.
        app()->setSettingsValue("KeyDragAndDropContent", 1);
        QVERIFY(diagram->prepareChordDrag().isReady());
        QVector<int> dragged;
        // Reads the note number out of each note_on line of track 1: "note_on channel=0 note=60
        // velocity=64" is cut after " note=" and then at the next blank, giving 60.
        for (const QString& line : BcTest::midiTrack(BcTest::readMidiWithMido(app()->workDirectory() + "Chord.mid"), 1))
            if (line.startsWith("note_on"))
                dragged << line.section(" note=", 1).section(' ', 0, 0).toInt();
        QCOMPARE(dragged, keys);
    }

    void releasingTheSliderPlaysTheChord()
    {
        BalalaikaChordsMainPage page;
        BcTest::showAndWait(&page);
        BcTest::SoundRecorder recorder;
        // Shows that the callback ran to its end. A failed check inside the lambda leaves only the
        // lambda, and the flag then fails the test outside.
        bool checked = false;
        BcTest::DialogScript dialogs;
        // Set up before the click that opens the dialog, because the results are examined as soon
        // as that click returns.
        dialogs.window("ChordsSettingsDialog", [&](QWidget* modal) {
            auto* dialog = qobject_cast<ChordsSettingsDialog*>(modal);
            QVERIFY(dialog);
            BcTest::dragSliderTo(dialog->volumeSlider(), 40);
            // Moving alone plays nothing.
            QVERIFY(recorder.sounds().isEmpty());
            BcTest::releaseSliderHandle(dialog->volumeSlider());
            checked = true;
            dialog->closeButton()->click();
        });
        QTest::mouseClick(page.settingsButton(), Qt::LeftButton);
        QVERIFY(checked);
        QCOMPARE(stored("KeyVolume").toInt(), 40);
        // One sound for each balalaika string, at the new volume: the chord was played once, after
        // the value had been stored.
        QCOMPARE(recorder.sounds().size(), 3);
        QCOMPARE(recorder.sounds().first().volume, 40);
    }

    void settingsDialogDefaults()
    {
        ChordsSettingsDialog dialog;
        QCOMPARE(dialog.objectName(), QString("ChordsSettingsDialog"));
        QCOMPARE(dialog.windowTitle(), QString("BassClefora Settings"));
        QCOMPARE(dialog.volumeSlider()->value(), 60);
        QCOMPARE(dialog.shownVolumeLevel(), 3);
        QVERIFY(sameImage(dialog.volumeLabel()->pixmap(), ":/Button_Volume_2.png"));
        QVERIFY(dialog.rightHandButton()->isChecked());
        QVERIFY(!dialog.leftHandButton()->isChecked());
        QCOMPARE(dialog.dragContentBox()->currentText(), QString("Images"));
        QCOMPARE(dialog.leftHandButton()->objectName(), QString("LeftHandButton"));
        // The 60 shown is only the default; opening the dialog must not write it to the settings.
        QVERIFY(!stored("KeyVolume").isValid());
    }

    void handIsStoredAndAnnounced()
    {
        ChordsSettingsDialog dialog;
        BcTest::showAndWait(&dialog);
        QSignalSpy hands(&dialog, &ChordsSettingsDialog::handChanged);
        QTest::mouseClick(dialog.leftHandButton(), Qt::LeftButton);
        QVERIFY(stored("KeyLeftHand").toBool());
        QVERIFY(dialog.leftHandButton()->isChecked() && !dialog.rightHandButton()->isChecked());
        // A click on the checked button flips the hand back.
        QTest::mouseClick(dialog.leftHandButton(), Qt::LeftButton);
        QVERIFY(!stored("KeyLeftHand").toBool());
        QVERIFY(dialog.rightHandButton()->isChecked());
        // Both clicks count as changes, first to the left hand and then back to the right.
        QCOMPARE(hands.count(), 2);
        QVERIFY(!ChordsSettingsDialog::isLeftHand());
    }

    void volumePictureFollowsTheDrag()
    {
        // Stored before the dialog is built, so that the first picture already has to reflect it.
        app()->setSettingsValue("KeyVolume", 25);
        ChordsSettingsDialog dialog;
        BcTest::showAndWait(&dialog);
        QSignalSpy volumes(&dialog, &ChordsSettingsDialog::volumeChanged);
        QVERIFY(sameImage(dialog.volumeLabel()->pixmap(), ":/Button_Volume_1.png"));
        BcTest::dragSliderTo(dialog.volumeSlider(), 45);
        QVERIFY(sameImage(dialog.volumeLabel()->pixmap(), ":/Button_Volume_2.png"));
        // While the handle is held, only the picture follows; the setting changes on release, with
        // a single signal.
        QCOMPARE(stored("KeyVolume").toInt(), 25);
        BcTest::releaseSliderHandle(dialog.volumeSlider());
        QCOMPARE(stored("KeyVolume").toInt(), 45);
        QCOMPARE(volumes.count(), 1);
        // 60 and 61 lie on either side of a picture change, and 0 has a picture of its own.
        const QList<QPair<int, QString>> levels
            = {{0, ":/Button_Volume.png"}, {60, ":/Button_Volume_2.png"}, {61, ":/Button_Volume_3.png"}};
        for (const auto& level : levels) {
            dialog.volumeSlider()->setValue(level.first);
            QVERIFY2(sameImage(dialog.volumeLabel()->pixmap(), level.second), qPrintable(level.second));
        }
    }

    // A step of the keyboard changes the volume the slider shows: it is
    // stored, as in the note trainer, and heard once the user pauses.
    void keyboardStepsAreStored()
    {
        ChordsSettingsDialog dialog;
        BcTest::showAndWait(&dialog);
        QSignalSpy volumes(&dialog, &ChordsSettingsDialog::volumeChanged);
        dialog.volumeSlider()->setFocus();
        QTest::keyClick(dialog.volumeSlider(), Qt::Key_Right);
        QTest::keyClick(dialog.volumeSlider(), Qt::Key_Right);
        // Two steps of one from the default 60. That crosses the border after 60, so the level
        // shown rises from 3 to 4.
        QCOMPARE(stored("KeyVolume").toInt(), 62);
        QCOMPARE(dialog.shownVolumeLevel(), 4);
        // The signal comes after a pause, so the check polls for it. The two key presses together
        // give one signal, though both were stored at once.
        QTRY_COMPARE(volumes.count(), 1);
    }

    void dragContentIsStored()
    {
        app()->setSettingsValue("KeyDragAndDropContent", 7);
        // A stored value the dialog does not offer reads as a picture and is
        // left as it was until the user chooses.
        QCOMPARE(ChordsSettingsDialog::dragAndDropContent(), 0);
        ChordsSettingsDialog dialog;
        QCOMPARE(dialog.dragContentBox()->currentIndex(), 0);
        QCOMPARE(stored("KeyDragAndDropContent").toInt(), 7);
        // A choice in the box is written immediately, with no need to close the dialog, and
        // replaces the unknown 7.
        dialog.dragContentBox()->setCurrentIndex(1);
        QCOMPARE(stored("KeyDragAndDropContent").toInt(), 1);
        QCOMPARE(ChordsSettingsDialog::dragAndDropContent(), 1);
    }

    void styleSheetSizes()
    {
        const QString sheet = chordsStyleSheet(false);
        // "<!" opens a placeholder in the template, so finding one here would mean a size was not
        // filled in.
        QVERIFY(!sheet.contains("<!"));
        QVERIFY(sheet.contains("QPushButton#PanelButton{min-width:32px;min-height:32px;"));
        QVERIFY(sheet.contains("font-size:14px;font-weight:bold;border-radius:5px;color:lightgray;padding:1px 5px"));
        const QString small = chordsStyleSheet(true);
        QVERIFY(small.contains("QPushButton#PanelButton{min-width:28px;min-height:28px;"));
        QVERIFY(small.contains("font-size:11px;font-weight:bold;border-radius:5px;color:lightgray;padding:1px 5px"));
        // Holds as long as the small values have as many digits as the normal ones, such as 28 for
        // 32 and 11 for 14. A one-digit small size would break it.
        QCOMPARE(small.size(), sheet.size());
        const QString text = chordsStyleSheetTemplate();
        for (const char* placeholder : {"<!PANEL_BUTTON_MINWIDTH!>", "<!TabHeight!>", "<!ItemSize!>",
                                        "<!TRANSPOSER_BUTTON_FONTSIZE!>", "<!PlayButtonSize!>"})
            QVERIFY2(text.contains(placeholder), placeholder);
        QVERIFY(text.contains("url(:/background.png)"));
        QCOMPARE(screenSideFraction(4), app()->shorterScreenSide() / 4);
        // A divisor of zero gives 0 instead of a division by zero.
        QCOMPARE(screenSideFraction(0), 0);
    }
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// after it.
BC_APP_TEST_MAIN(TestChordsMainPage)
#include "tst_chordsmainpage.moc"
