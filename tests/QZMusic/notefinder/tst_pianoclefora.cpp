/*
 * Tests the piano of the note finder at three levels: the board alone, the board joined to the
 * staff, and the main page. Key positions are given for a board 800 wide and 194 high, and other
 * sizes are scaled from there. The tests that click first point the program at a temporary sample
 * folder and set up a SoundRecorder, then read the result from signal spies, the current key and
 * the recorded sounds. Settings and the resources path are shared program state, so both are reset
 * around the tests.
 */
#include "QZContext/AppContext.h"
#include "QZMusic/notefinder/PianoClefora.h"
#include "QZMusic/staff/DecoratedNotesWidget.h"
#include "QZMusic/staff/NotesWidget.h"
#include "QZMusic/trainer/NotesTrainerWidget.h"
#include "QZMusicCore/instruments/KeyboardTable.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"

#include "AppTestMain.h"
#include "SoundRecorder.h"

#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace QZMusic;

namespace {

// A resources folder holding the piano samples a test names, and nothing
// else; the program's own folder is put back afterwards.
class SampleFolder
{
public:
    // m_dir is declared first and therefore made first, so the folder exists when the body fills
    // it. The resources path is switched last, once the files are there.
    explicit SampleFolder(const QStringList& files)
        : m_previous(QZContext::AppContext::resourcesDirectory())
    {
        for (const QString& file : files) {
            // Each QFile closes at the end of its pass, so its bytes are written out before a test
            // looks for the sample.
            QFile sample(m_dir.filePath(file));
            sample.open(QIODevice::WriteOnly);
            sample.write("ID3");
        }
        QZContext::AppContext::setResourcesDirectory(m_dir.path() + "/");
    }
    // The body runs before the members are destroyed, so the old path is back before QTemporaryDir
    // deletes the folder. Declare this object ahead of the boards in a test, so that it outlives
    // them.
    ~SampleFolder() { QZContext::AppContext::setResourcesDirectory(m_previous); }
    // Joined with the same slash as the resources path, because the tests compare it as text with
    // the path the board reports.
    QString path(const QString& file) const { return m_dir.path() + "/" + file; }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// A board whose picture is missing.
class PictureLessBoard : public PictureBoard
{
public:
    // Has to be static: the constructor calls it before the base class exists.
    static const Instrument& nowhere()
    {
        // Built on the first call and kept until the program ends, so the reference handed to
        // PictureBoard stays valid for the board's whole life. The lambda renames a copy, which
        // leaves the shared piano record as it was.
        static const Instrument record = [] {
            Instrument i = Instrument::get(InstrumentId::Piano);
            i.name = "NoSuchPicture";
            return i;
        }();
        return record;
    }
    PictureLessBoard()
        : PictureBoard(nowhere(), QSize(2048, 497))
    {
    }
    QString noteAt(int, int) const override { return QString(); }
    QString noteKey(const Note&) const override { return QString(); }
};

} // namespace

// The piano: the keyboard's keys by the two bands, the key a note lights,
// the sample of a click, the grand staff that no clef changes.
class TestPianoClefora : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test and each data row, so a setting stored by one test, such
    // as KeyClef8, cannot change the next.
    void init() { QZWidgets::App::instance()->settings()->clear(); }

    void keyboardAtReferenceSize()
    {
        PianoBoard board;
        // The keys are not child buttons: the board takes the clicks itself and finds the key from
        // the position.
        QVERIFY(board.findChildren<QPushButton*>().isEmpty());
        QCOMPARE(board.noteImages().size(), 88);
        QCOMPARE(board.noteImages().value(":/Piano_40.png"), QString(":/Piano_40.png"));
        for (int key = 1; key <= 88; ++key)
            QVERIFY(QImage(":/Piano_" + QString::number(key) + ".png").size() == QSize(2048, 497));
        QCOMPARE(QImage(":/Piano_0@2x.jpg").size(), QSize(2048, 497));
        board.resize(800, 100);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        // The height follows from the width, not from the 100 asked for: 800 * 497 / 2048 is
        // 194.14, cut to 194.
        QCOMPARE(board.size(), QSize(800, 194));
        // At y 100 the sharps are found, at y 120 the naturals. y 60 and y 135 lie outside both
        // bands and x 790 is past C8, so the answer there is an empty string.
        QCOMPARE(board.noteAt(365, 120), QString("C4"));
        QCOMPARE(board.noteAt(372, 100), QString("C4#"));
        QCOMPARE(board.noteAt(25, 120), QString("A0"));
        QCOMPARE(board.noteAt(36, 120), QString("A0"));
        QCOMPARE(board.noteAt(780, 120), QString("C8"));
        QCOMPARE(board.noteAt(790, 120), QString());
        QCOMPARE(board.noteAt(365, 60), QString());
        QCOMPARE(board.noteAt(365, 135), QString());
        // At twice the size the reference point is not rounded: x 85 is
        // 42.5, in the gap between A0# and B0.
        board.resize(1600, 100);
        // 1600 * 497 / 2048 is 388.28, cut to 388. Halved, y 200 and y 240 below are the 100 and
        // 120 used above.
        QCOMPARE(board.height(), 388);
        QCOMPARE(board.noteAt(83, 200), QString("A0#"));
        QCOMPARE(board.noteAt(85, 200), QString());
        QCOMPARE(board.noteAt(85, 240), QString("B0"));
    }

    void noteLightsItsKey_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("accidental");
        QTest::addColumn<int>("key");
        // Keys count semitones from 1 at A0, so C4 is 40 and A4 is 49. The accidental is added to
        // the key: C4 with -1 gives 39, and B3 with 1 gives 40. A0 with -1 would give 0, which no
        // key has, so 1 is expected.
        QTest::newRow("C4") << "C4" << 0 << 40;
        QTest::newRow("A4") << "A4" << 0 << 49;
        QTest::newRow("C flat") << "C4" << -1 << 39;
        QTest::newRow("B sharp") << "B3" << 1 << 40;
        QTest::newRow("below A0") << "A0" << -1 << 1;
    }

    void noteLightsItsKey()
    {
        QFETCH(QString, note);
        QFETCH(int, accidental);
        QFETCH(int, key);
        PianoBoard board;
        QSignalSpy notes(&board, &PianoBoard::noteChanged);
        board.slotSetNote(note, accidental);
        QCOMPARE(board.currentKey(), key);
        // A note set from outside is not announced again; otherwise a board and a staff that pass
        // notes both ways could keep calling each other.
        QCOMPARE(notes.count(), 0);
    }

    void clickPlaysTheKeysSample()
    {
        SampleFolder folder({"piano_440_C4.mp3", "piano_440_Cd4.mp3"});
        NoteFinderSettings::setVolume(55);
        BcTest::SoundRecorder recorder;
        PianoBoard board;
        board.resize(800, 100);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QSignalSpy notes(&board, &PianoBoard::noteChanged);
        QSignalSpy files(&board, &PianoBoard::noteFileChanged);

        // This point is C4#, key 41. The signal carries it in two parts, the plain note C4 and the
        // accidental 1, while the sample's file name writes it as Cd4.
        QTest::mouseClick(&board, Qt::LeftButton, {}, QPoint(372, 100));
        QCOMPARE(notes.count(), 1);
        QCOMPARE(notes.at(0).at(0).toString(), QString("C4"));
        QCOMPARE(notes.at(0).at(1).toInt(), 1);
        QCOMPARE(board.currentKey(), 41);
        QCOMPARE(files.count(), 1);
        QCOMPARE(files.at(0).at(0).toString(), folder.path("piano_440_Cd4.mp3"));
        QCOMPARE(recorder.sounds(), (QVector<BcTest::RecordedSound>{{folder.path("piano_440_Cd4.mp3"), 55}}));

        // A key whose sample is missing is shown, but plays and reports nothing.
        QTest::mouseClick(&board, Qt::LeftButton, {}, QPoint(380, 120));
        QCOMPARE(notes.count(), 2);
        QCOMPARE(notes.at(1).at(0).toString(), QString("D4"));
        QCOMPARE(board.currentKey(), 42);
        QCOMPARE(files.count(), 1);
        QCOMPARE(recorder.sounds().size(), 1);

        // Outside the keys nothing happens.
        QTest::mouseClick(&board, Qt::LeftButton, {}, QPoint(380, 20));
        QCOMPARE(notes.count(), 2);
        recorder.finishAll();
    }

    // A flat picked on the staff lights the key a semitone below.
    void staffFlatLightsTheKeyBelow()
    {
        // D flat is the same key as C sharp, so the sample needed is the Cd4 one.
        SampleFolder folder({"piano_440_Cd4.mp3"});
        BcTest::SoundRecorder recorder;
        PianoClefora finder;
        finder.resize(1000, 700);
        finder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finder));
        auto* keyboard = qobject_cast<PianoBoard*>(finder.boardWidget());
        QVERIFY(keyboard);
        // The piano has no fretboard and gives null here, so code shared between instruments has
        // to check this pointer.
        QVERIFY(!finder.fretboardWidget());
        NotesWidget* staff = finder.staffPanel()->notesWidget();
        // The flat is picked before the note: the click on the staff then gives D4, key 42,
        // lowered by one to 41.
        QTest::mouseClick(staff->flatButton(), Qt::LeftButton);
        QTest::mouseClick(staff, Qt::LeftButton, {}, QPoint(staff->width() / 2, staff->notePoint("D4").y()));
        QCOMPARE(keyboard->currentKey(), 41);

        // And a key clicked shows its note on the staff.
        QTest::mouseClick(keyboard, Qt::LeftButton, {},
                          keyboard->rect().topLeft()
                              + QPoint(int(365 * keyboard->width() / 800.0), int(120 * keyboard->height() / 194.0)));
        QCOMPARE(staff->currentNote(), QString("C4"));
        // 40 and not 39: the flat picked earlier does not carry over to a key clicked on the
        // board.
        QCOMPARE(keyboard->currentKey(), 40);
        recorder.finishAll();
    }

    void grandStaffWhateverTheClef()
    {
        PianoCleforaMainPage page;
        NotesWidget* staff = qobject_cast<InstrumentClefora*>(page.noteFinder())->staffPanel()->notesWidget();
        for (bool octaveDown : {true, false}) {
            QZWidgets::App::instance()->setSettingsValue("KeyClef8", octaveDown);
            // Called after each change of the setting, so that the page has handled the new value
            // before the staff is read.
            page.slotClefChanged();
            const StaffLineParameters lines = staff->lineParameters();
            QCOMPARE(lines.firstLine, 0);
            QCOMPARE(lines.lineCount, 27);
            QVERIFY(!lines.bassStaffHidden && !lines.trebleStaffHidden);
            QCOMPARE(staff->clefMode(), 0);
        }
        // No Training mode: the trainer stays hidden.
        page.show();
        // The page must be on screen first: a child of a hidden window is never visible, so the
        // check below would pass without proving anything.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(!qobject_cast<InstrumentClefora*>(page.noteFinder())->staffPanel()->trainerWidget()->isVisible());
    }

    void missingPictureKeepsTheReferenceShape()
    {
        PictureLessBoard board;
        // With no picture to measure, the ratio comes from the QSize given to the constructor.
        QCOMPARE(board.aspectRatio(), 2048.0f / 497.0f);
        board.resize(1000, 50);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        // 1000 / 4.12 is about 242.67, cut to 242, whatever height was asked for.
        QCOMPARE(board.height(), int(1000 / (2048.0f / 497.0f)));
        // grab() paints the board, so this also runs the painting without a picture.
        QVERIFY(!board.grab().isNull());
    }
};

BC_APP_TEST_MAIN(TestPianoClefora)
#include "tst_pianoclefora.moc"
