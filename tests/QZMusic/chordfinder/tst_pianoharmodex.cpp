/*
 * Checks the piano chord finder from its parts up to the whole page. Chords go in as key names
 * such as "C4", through setChord on a single item or through the page's own controls, and the
 * tests read back pictures, note lists, drags and recorded sounds. Drawing is judged by comparing
 * images taken before and after a change, so no reference pictures are needed. The drag test also
 * writes a real MIDI file and reads it back with mido.
 */
#include "QZMusic/chordfinder/ChordsHarmodexFretboard.h"
#include "QZMusic/chordfinder/ChordsHarmodexList.h"
#include "QZMusic/chordfinder/ChordsHarmodexMainPages.h"
#include "QZMusic/chordfinder/PianoHarmodexItems.h"
#include "QZMusicCore/chords/PianoChordsAdviser.h"

#include "AppTestMain.h"
#include "MidoReader.h"
#include "ShowAndWait.h"
#include "SoundRecorder.h"

#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QUrl>

using namespace QZMusic;
using BcTest::app;

namespace {

// An item whose drag picture a test chooses.
class Item : public PianoHarmodexItem
{
public:
    // Writes the inherited member directly, so that prepareDrag can be tested on a picture of
    // known size and colour without drawing a chord.
    void setPicture(const QPixmap& picture) { m_dragPicture = picture; }
};

} // namespace

// The piano's chord finder: keyboard, staves, their drags and the page.
class TestPianoHarmodex : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before each test function and data row, so the drag content stored by
    // itemDrags cannot reach a later test.
    void init() { app()->settings()->clear(); }

    void keyboardMarks()
    {
        // The sharp sign becomes "d" in the resource name: F#5 gives Fd5.
        QCOMPARE(PianoHarmodexKeyboard::markPicture("F#5"), QString(":/Piano_Fd5@2x.png"));
        QCOMPARE(PianoHarmodexKeyboard::markPicture("B4"), QString(":/Piano_B4@2x.png"));
        PianoHarmodexKeyboard keyboard;
        QCOMPARE(keyboard.height(), 200);
        BcTest::showAndWait(&keyboard);
        const QImage plain = keyboard.pixmap().toImage();
        QVERIFY(!plain.isNull());
        keyboard.setChord({"C4", "E4", "G4"}, "C Maj");
        QVERIFY(keyboard.pixmap().toImage() != plain);
        QCOMPARE(keyboard.dragPicture().size(), plain.size());
        // An empty key list takes the marks off again, even though a chord name is still passed.
        keyboard.setChord({}, "C Maj");
        QCOMPARE(keyboard.pixmap().toImage(), plain);
        // The height follows the width, not the 300 asked for: a fifth rounded down, so 999 gives
        // 199 and 1000 gives 200.
        keyboard.resize(999, 300);
        QCOMPARE(keyboard.height(), 199);
        keyboard.resize(1000, 300);
        QCOMPARE(keyboard.height(), 200);
    }

    void staffPictures_data()
    {
        QTest::addColumn<bool>("treble");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("pictures");
        // The number in a picture's name goes up by one per letter, sharps not counted: C4, E4, G4
        // are 1, 3, 5 in the bass and two more each in the treble.
        QTest::newRow("bass C E G") << false << QStringList{"C4", "E4", "G4"}
                                    << QStringList{":/note_f_1", ":/note_f_3", ":/note_f_5"};
        QTest::newRow("treble C E G") << true << QStringList{"C4", "E4", "G4"}
                                      << QStringList{":/note_f_3", ":/note_f_5", ":/note_f_7"};
        // D4 lies one place above C4, so it takes the "s" picture. D#4 shares place 4 with D4 and
        // is back to "f", with "d" added for the sharp.
        QTest::newRow("neighbours") << true << QStringList{"C4", "D4", "D#4", "F#4", "A#4"}
                                    << QStringList{":/note_f_3", ":/note_s_4", ":/note_f_4d", ":/note_f_6d",
                                                   ":/note_f_8d"};
        // An octave is seven places, so B4 at 9 is followed directly by C5 at 10, which makes them
        // neighbours.
        QTest::newRow("across the reference") << true << QStringList{"E4", "G4", "B4", "C5"}
                                              << QStringList{":/note_f_5", ":/note_f_7", ":/note_f_9", ":/note_s_10"};
        QTest::newRow("B beside C") << true << QStringList{"C4", "E4", "G4", "B4", "C5"}
                                    << QStringList{":/note_f_3", ":/note_f_5", ":/note_f_7", ":/note_f_9",
                                                   ":/note_s_10"};
        // In the bass C4 is 1, so A#6 is 1 + 2 * 7 + 5 = 20.
        QTest::newRow("highest") << false << QStringList{"A#6", "B6"} << QStringList{":/note_f_20d", ":/note_s_21"};
        // A key below the staff yields an empty string instead of being left out, which keeps the
        // pictures in step with the keys.
        QTest::newRow("outside the staff") << true << QStringList{"C3", "E4"} << QStringList{"", ":/note_f_5"};
    }
    void staffPictures()
    {
        QFETCH(bool, treble);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, pictures);
        PianoHarmodexViolin violin;
        PianoHarmodexBass bass;
        // The cast gives both branches one type; the reference then binds to the chosen page
        // without a copy.
        const PianoHarmodexPage& page = treble ? static_cast<PianoHarmodexPage&>(violin) : bass;
        QCOMPARE(page.notePictures(keys), pictures);
    }

    void staffPagesDrawAndHalve()
    {
        PianoHarmodexViolin page;
        const QImage empty = page.pixmap().toImage();
        QVERIFY(!empty.isNull());
        page.setChord({"C4", "E4", "G4"}, "C Maj");
        QVERIFY(page.pixmap().toImage() != empty);
        // Half the size, rounded up: a width of 201 would give 101.
        QCOMPARE(page.dragPicture().size(), QSize((empty.width() + 1) / 2, (empty.height() + 1) / 2));
        const QImage drawn = page.pixmap().toImage();
        // One unreadable key stops the redraw for the whole chord: the old picture stays, C4 is
        // not drawn, yet notes() already returns the new keys.
        page.setChord({"x4", "C4"}, "?");
        QCOMPARE(page.pixmap().toImage(), drawn);
        QCOMPARE(page.notes(), QStringList({"x4", "C4"}));
    }

    void itemDrags()
    {
        Item item;
        QPixmap picture(200, 100);
        picture.fill(Qt::darkGreen);
        item.setPicture(picture);
        item.setChord({"C4", "E4", "G4"}, "C Maj");
        const PreparedDrag image = item.prepareDrag();
        QVERIFY(image.isReady());
        // 200 x 100 comes out half as wide, but ten rows higher than half its height.
        QCOMPARE(image.pixmap.size(), QSize(100, 60));

        // MIDI (any stored value but 0) needs the adviser.
        app()->setSettingsValue("KeyDragAndDropContent", 1);
        const QString path = app()->workDirectory() + "Chord.mid";
        // A file left by an earlier run would spoil the check that a refused drag writes nothing.
        QFile::remove(path);
        QVERIFY(!item.prepareDrag().isReady());
        QVERIFY(!QFile::exists(path));
        PianoChordsAdviser adviser;
        item.setAdviser(&adviser);
        const PreparedDrag midi = item.prepareDrag();
        QVERIFY(midi.isReady());
        QCOMPARE(midi.data->urls(), QList<QUrl>({QUrl::fromLocalFile(path)}));
        const QImage marked = midi.pixmap.toImage();
        // The source picture is plain dark green, so red here can only come from the mark put on a
        // MIDI drag.
        QCOMPARE(QColor(marked.pixel(1, 48)), QColor(Qt::red));
        const QJsonObject file = BcTest::readMidiWithMido(path);
        // C4, E4 and G4 are MIDI notes 60, 64 and 67; time=0 on each makes them start together.
        QCOMPARE(BcTest::midiTrack(file, 1).mid(0, 5),
                 QStringList(
                     {"instrument_name name=Acoustic Grand Piano time=0", "program_change channel=0 program=0 time=0",
                      "note_on channel=0 note=60 time=0 velocity=80", "note_on channel=0 note=64 time=0 velocity=80",
                      "note_on channel=0 note=67 time=0 velocity=80"}));
    }

    void widgetLayout()
    {
        PianoHarmodexWidget widget;
        QSignalSpy clicks(&widget, &PianoHarmodexWidget::clicked);
        QCOMPARE(widget.playButton()->objectName(), QString("PlayButton"));
        widget.playButton()->click();
        QCOMPARE(clicks.count(), 1);
        widget.resize(900, 600);
        BcTest::showAndWait(&widget);
        QCOMPARE(widget.treble()->size(), QSize(200, 200));
        QCOMPARE(widget.bass()->size(), QSize(200, 200));
        widget.resize(700, 1200);
        QTRY_COMPARE(widget.size(), QSize(700, 1200));
        // Taken from the size the window really got; at 700 x 1200 it is 700 / 3, cut to 233.
        const int side = int(qMin(widget.width(), widget.height()) / 3.0);
        QTRY_COMPARE(widget.treble()->size(), QSize(side, side));
    }

    void pianoPage()
    {
        PianoChordsHarmodexMainPage page;
        page.resize(900, 700);
        BcTest::showAndWait(&page);
        QVERIFY(!page.listView()->isVisible());
        QVERIFY(!page.infoLabel()->isVisible());
        // For the piano, the place of the fret widget holds the inversion buttons.
        auto* inversions = qobject_cast<ChordsHarmodexInversions*>(page.fretWidget());
        QVERIFY(inversions);
        QCOMPARE(page.currentChordName(), QString("C Maj"));
        QCOMPARE(page.pianoDisplay()->keyboardItem()->notes(), QStringList({"C4", "E4", "G4"}));
        // One button per note of the chord: three for a triad.
        QVERIFY(inversions->button(3)->isVisible() && !inversions->button(4)->isVisible());
        // The staves share the page's adviser, without which a MIDI drag is not ready.
        QCOMPARE(page.pianoDisplay()->treble()->adviser(), page.chordAdviser());

        // Dominant ninth: five notes, five inversions.
        page.setExtensionIndex(3);
        QCOMPARE(page.pianoDisplay()->keyboardItem()->notes().size(), 5);
        QVERIFY(inversions->button(5)->isVisible() && !inversions->button(6)->isVisible());

        BcTest::SoundRecorder recorder;
        QTest::mouseClick(page.pianoDisplay()->playButton(), Qt::LeftButton);
        QCOMPARE(recorder.sounds().size(), 5);
        QVERIFY(recorder.sounds().first().path.endsWith("piano_440_C4.mp3"));
        // Copied before the click, because the inversion changes the keyboard's notes.
        const QStringList root = page.pianoDisplay()->keyboardItem()->notes();
        QTest::mouseClick(inversions->button(2), Qt::LeftButton);
        // The second button puts the chord's second note lowest. chopped(1) drops the octave
        // digit, so the note matches in whichever octave it lands.
        QCOMPARE(page.pianoDisplay()->keyboardItem()->notes().first().chopped(1), root.at(1).chopped(1));
    }
};

BC_APP_TEST_MAIN_NAMED(TestPianoHarmodex, "Lumetra", "PianoChords")
#include "tst_pianoharmodex.moc"
