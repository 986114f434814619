/*
 * Checks the bass neck widget against a handwritten table of notes: its pictures, its hit test,
 * its reaction to clicks and its training draws. Points are kept in the coordinates of an 800 x
 * 194 board and pass through toWidget before they are used at another width. The expected names
 * ("F1#") become picture keys ("Fd1"), so that table, overlays, signals and sound files can be
 * compared. Stored settings carry the volume and the fret range to the board, so they are emptied
 * before each test and set before the draws or clicks that depend on them.
 */
#include "QZMusic/notefinder/BassBoard.h"
#include "QZMusic/range/FretboardRangeWidget.h"
#include "QZMusic/range/FretsBar.h"
#include "QZMusic/range/RangeBar.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"

#include "AppTestMain.h"
#include "SoundRecorder.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <memory>

using QZMusic::BassBoard;
using QZMusic::NoteFinderSettings;

namespace {

// The notes of the 84 positions as a bass player names them, written out
// here rather than derived, so a wrong table or hit test cannot agree with
// itself.
const char* const expectedNotes[4][21] = {
    {"E1",  "F1", "F1#", "G1",  "G1#", "A1",  "A1#", "B1",  "C2", "C2#", "D2",
     "D2#", "E2", "F2",  "F2#", "G2",  "G2#", "A2",  "A2#", "B2", "C3"},
    {"A1",  "A1#", "B1",  "C2", "C2#", "D2",  "D2#", "E2",  "F2", "F2#", "G2",
     "G2#", "A2",  "A2#", "B2", "C3",  "C3#", "D3",  "D3#", "E3", "F3"},
    {"D2",  "D2#", "E2",  "F2", "F2#", "G2",  "G2#", "A2",  "A2#", "B2", "C3",
     "C3#", "D3",  "D3#", "E3", "F3",  "F3#", "G3",  "G3#", "A3",  "A3#"},
    {"G2",  "G2#", "A2",  "A2#", "B2",  "C3", "C3#", "D3",  "D3#", "E3", "F3",
     "F3#", "G3",  "G3#", "A3",  "A3#", "B3", "C4",  "C4#", "D4",  "D4#"},
};
// Same order as the rows of expectedNotes, lowest string first. Used for row names and failure
// messages.
const char* const stringNames[4] = {"E", "A", "D", "G"};

// Moves the sharp from the end to between letter and octave, as the picture names have it: "F1#"
// gives "F" + "d" + "1" = "Fd1". A natural such as "G2" comes back unchanged. Expects a
// single-digit octave.
QString imageKeyOf(const QString& hitName)
{
    return hitName.endsWith('#') ? hitName.left(1) + "d" + hitName.mid(1, 1) : hitName;
}

// A board shown at a width; its height follows the picture.
struct ShownBoard
{
    explicit ShownBoard(int width)
    {
        // The height of 100 is only a placeholder: the board replaces it with the one that belongs
        // to the width.
        board.resize(width, 100);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        // The window system may apply a size late, so the width is polled instead of read once.
        // Tests convert points by it straight afterwards.
        QTRY_COMPARE(board.width(), width);
    }
    BassBoard board;
};

// A mark's red within a few pixels of a point (its centre carries a letter).
bool markAt(const QImage& image, const QPoint& point)
{
    // Searches a 9 x 9 square and stops at the first strongly red pixel, so a letter drawn over
    // the exact centre does not hide the mark. The point has to lie at least 4 pixels inside the
    // image, since the edges are not checked here.
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const QRgb pixel = image.pixel(point + QPoint(dx, dy));
            if (qRed(pixel) > 150 && qGreen(pixel) < 110 && qBlue(pixel) < 90)
                return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for the test of the same name. init runs again before every row of such a table, not
// just once per test.
class TestBassBoard : public QObject
{
    Q_OBJECT
private:
    // Kept across the rows of everyPositionAnswersAndIsMarked, so each row finds it at the last
    // width of the row before and must set its own size.
    std::unique_ptr<BassBoard> m_sweepBoard;

private slots:
    // Without this a range or volume stored by one test would reach the next. Tests that count on
    // the default range, such as the draws up to position 12, depend on it.
    void init() { QZWidgets::App::instance()->settings()->clear(); }
    // Widgets must be destroyed while the application object still exists, so the shared board is
    // released here and not left to the destructor of the test object.
    void cleanupTestCase() { m_sweepBoard.reset(); }

    void picturesAreCompiledIn()
    {
        QCOMPARE(QImage(":/Bass_0@2x.jpg").size(), QSize(2048, 497));
        BassBoard board;
        // The 84 positions hold 36 different pitches: the E string covers 21 semitones from E1,
        // and the G string, which starts 15 higher, ends at semitone 35, counted from 0.
        QCOMPARE(board.noteKeys().size(), 36);
        for (const QString& key : board.noteKeys()) {
            QCOMPARE(QImage(":/Bass_" + key + "@2x.png").size(), QSize(2048, 497));
            QCOMPARE(QImage(":/Bass_" + key + ".png").size(), QSize(1024, 249));
            // The map leads from the small picture to its double-size partner, so a missing or
            // crossed entry shows up here.
            QCOMPARE(board.noteImages().value(":/Bass_" + key + ".png"), ":/Bass_" + key + "@2x.png");
        }
    }

    // Every position: its marker point, converted to widget pixels as the
    // training draw does, answers its own note, and that note's overlay has
    // its mark right there, at every board width the program can show.
    void everyPositionAnswersAndIsMarked_data()
    {
        // Gives one row per position, 4 strings x 21 positions = 84, so a failure names the exact
        // string and position.
        QTest::addColumn<int>("string");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("note");
        for (int s = 0; s < 4; ++s) {
            for (int p = 0; p <= 20; ++p) {
                QTest::addRow("%s string position %d", stringNames[s], p) << s << p << QString(expectedNotes[s][p]);
            }
        }
    }

    void everyPositionAnswersAndIsMarked()
    {
        QFETCH(int, string);
        QFETCH(int, position);
        QFETCH(QString, note);

        const QString key = imageKeyOf(note);
        QImage large(":/Bass_" + key + "@2x.png");
        QImage small(":/Bass_" + key + ".png");
        QVERIFY(!large.isNull() && !small.isNull());

        // One board for all rows: 84 x 9 sizes of a new board would be slow.
        if (!m_sweepBoard)
            m_sweepBoard = std::make_unique<BassBoard>();
        BassBoard& board = *m_sweepBoard;
        board.show();
        // In the coordinates of the 800 pixel board, so it stays the same for all widths below and
        // only its conversion changes.
        const QPoint marker = board.stringPoints().value(string).value(position);
        // The note table is checked apart from the hit test: if this passes and noteAt fails
        // below, the fault lies in the geometry and not in the names.
        QCOMPARE(board.table().hitNameAt(string, position), note);

        for (int width : {400, 512, 640, 800, 1024, 1366, 1600, 1920, 2048}) {
            board.resize(width, 100);
            QCOMPARE(board.width(), width);
            // The division is done in float and cut, not rounded: at width 1024 it gives 248.5 and
            // so a height of 248. The same expression is needed here, as rounding would be off by
            // one at such widths.
            QCOMPARE(board.height(), int(width / (2048.0f / 497.0f)));
            const QPoint pixel = board.toWidget(marker);
            QVERIFY2(board.noteAt(pixel.x(), pixel.y()) == note,
                     qPrintable(QString("width %1: %2").arg(width).arg(board.noteAt(pixel.x(), pixel.y()))));

            // Scales the widget pixel back to the picture, each axis by its own ratio because the
            // cut height is not exactly in proportion. At width 800 the point (400, 97) lands on
            // (1024, 248) in the large picture.
            const QPoint inLarge(int(pixel.x() * 2048.0 / width), int(pixel.y() * 497.0 / board.height()));
            const QPoint inSmall(int(pixel.x() * 1024.0 / width), int(pixel.y() * 249.0 / board.height()));
            // The overlays are transparent except for their marks, so a high alpha value means
            // that the mark covers this pixel.
            QVERIFY2(qAlpha(large.pixel(inLarge)) > 200, qPrintable(QString("width %1").arg(width)));
            QVERIFY2(qAlpha(small.pixel(inSmall)) > 200, qPrintable(QString("width %1").arg(width)));
        }
    }

    // Complements the sweep above, which only proves that a mark is present where it belongs. Each
    // of the 36 overlays is probed at all 84 markers; the space between markers is not looked at.
    void overlaysHoldOnlyTheirNote()
    {
        // Each overlay is clear at the markers of every other note.
        BassBoard board;
        for (const QString& key : board.noteKeys()) {
            const QImage large(":/Bass_" + key + "@2x.png");
            for (int s = 0; s < 4; ++s) {
                for (int p = 0; p <= 20; ++p) {
                    const QPoint m = board.stringPoints().value(s).value(p);
                    // 2.56 is 2048 / 800. The height needs its own factor, 497 / 194 or about
                    // 2.562, because 194 is already a cut value.
                    const QPoint at(int(m.x() * 2.56), int(m.y() * 497.0 / 194.0));
                    const bool own = imageKeyOf(expectedNotes[s][p]) == key;
                    // Compares both ways: a missing mark of the overlay's own note fails just as a
                    // stray mark of another note does.
                    QVERIFY2((qAlpha(large.pixel(at)) > 200) == own,
                             qPrintable(QString("%1 at %2 %3").arg(key).arg(stringNames[s]).arg(p)));
                }
            }
        }
    }

    void hitTestOnTheReferenceBoard_data()
    {
        QTest::addColumn<QPoint>("reference");
        QTest::addColumn<QString>("note");
        QTest::newRow("open E") << QPoint(73, 103) << "E1";
        QTest::newRow("right of the last fret") << QPoint(785, 94) << "A1";
        QTest::newRow("F sharp") << QPoint(170, 105) << "F1#";
        QTest::newRow("above the strings") << QPoint(400, 20) << "";
        // Off the string, where only the boxes answer.
        QTest::newRow("natural before sharp") << QPoint(728, 109) << "B2";
        // On the string the fret space decides, whatever box reaches in.
        QTest::newRow("E string, fret 18") << QPoint(727, 113) << "A2#";
        // Four pixels to the right of the row before, at the same height, the answer moves on by
        // one semitone. The two rows together pin the border between frets 18 and 19 to the space
        // from x 727 to 731.
        QTest::newRow("E string, fret 19") << QPoint(731, 113) << "B2";
    }

    void hitTestOnTheReferenceBoard()
    {
        QFETCH(QPoint, reference);
        QFETCH(QString, note);
        // At 800 pixels the board is the reference board, 800 x 194.
        ShownBoard shown(800);
        // Guards the premise of the test: the points go to noteAt without toWidget, which is right
        // only while widget and reference pixels are the same. 800 * 497 / 2048 = 194.1, cut to
        // 194.
        QCOMPARE(shown.board.size(), QSize(800, 194));
        QCOMPARE(shown.board.noteAt(reference.x(), reference.y()), note);
    }

    void clickShowsAndPlaysTheNote_data()
    {
        // The signal carries the letter and octave apart from the accidental: F1# is announced as
        // "F1" with 1, while the sound file spells it "Fd1".
        QTest::addColumn<int>("string");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("accidental");
        QTest::addColumn<QString>("sample");
        QTest::newRow("E string fret 5") << 0 << 5 << "A1" << 0 << "bass_440_A1.mp3";
        QTest::newRow("E string fret 2") << 0 << 2 << "F1" << 1 << "bass_440_Fd1.mp3";
        // The same pitch as the first row from another string, so both must lead to the same file.
        QTest::newRow("open A") << 1 << 0 << "A1" << 0 << "bass_440_A1.mp3";
        QTest::newRow("G string fret 20") << 3 << 20 << "D4" << 1 << "bass_440_Dd4.mp3";
    }

    void clickShowsAndPlaysTheNote()
    {
        QFETCH(int, string);
        QFETCH(int, position);
        QFETCH(QString, note);
        QFETCH(int, accidental);
        QFETCH(QString, sample);

        // Set before the click, so the value can be found again in the recorded sound.
        NoteFinderSettings::setVolume(65);
        BcTest::SoundRecorder recorder;
        ShownBoard shown(1024);
        BassBoard& board = shown.board;
        // A spy only counts signals sent after it was made, so both have to exist before the
        // click.
        QSignalSpy notes(&board, &BassBoard::noteChanged);
        QSignalSpy files(&board, &BassBoard::noteFileChanged);

        const QPoint at = board.toWidget(board.stringPoints().value(string).value(position));
        QTest::mouseClick(&board, Qt::LeftButton, {}, at);

        const QString path = QZWidgets::App::instance()->resourcesDirectory() + sample;
        QCOMPARE(notes.count(), 1);
        QCOMPARE(notes.at(0).at(0).toString(), note);
        QCOMPARE(notes.at(0).at(1).toInt(), accidental);
        QCOMPARE(files.count(), 1);
        QCOMPARE(files.at(0).at(0).toString(), path);
        // Comparing the whole list also proves that the click started one sound and no second one.
        QCOMPARE(recorder.sounds(), (QVector<BcTest::RecordedSound>{{path, 65}}));
        // Takes the key out of the file name: mid(9) drops "bass_440_" and chopped(4) drops
        // ".mp3", so "bass_440_Fd1.mp3" leaves "Fd1".
        QCOMPARE(board.currentNoteKey(), sample.mid(9).chopped(4));
        recorder.finishAll();
    }

    void clicksThatDoNothing()
    {
        BcTest::SoundRecorder recorder;
        ShownBoard shown(800);
        BassBoard& board = shown.board;
        QSignalSpy notes(&board, &BassBoard::noteChanged);

        // The same point as in the hit test row "above the strings", where no note answers.
        QTest::mouseClick(&board, Qt::LeftButton, {}, QPoint(400, 20));
        QCOMPARE(board.currentNoteKey(), QString());

        // While a training run is under way clicks are ignored.
        board.slotSetInTraining(true);
        QTest::mouseClick(&board, Qt::LeftButton, {}, board.toWidget(QPoint(316, 107)));
        // The spy has been listening since before the first click, so this zero covers both the
        // click beside the strings and the one during training.
        QCOMPARE(notes.count(), 0);
        QVERIFY(recorder.sounds().isEmpty());
        QCOMPARE(board.currentNoteKey(), QString());
    }

    void shownNoteKey_data()
    {
        // Keys are spelled with sharps only, so a flat turns into the sharp of the letter below:
        // D1 flat is "Cd1". Steps without a black key go to the neighbouring natural, across the
        // octave if need be: B3 sharp is "C4". Only the sign of the accidental counts, not its
        // size.
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("accidental");
        QTest::addColumn<QString>("key");
        QTest::newRow("B sharp") << "B3" << 1 << "C4";
        QTest::newRow("C flat") << "C4" << -1 << "B3";
        QTest::newRow("E sharp") << "E2" << 1 << "F2";
        QTest::newRow("F flat") << "F2" << -1 << "E2";
        QTest::newRow("D flat") << "D1" << -1 << "Cd1";
        QTest::newRow("natural") << "G3" << 0 << "G3";
        QTest::newRow("5 is sharp") << "A2" << 5 << "Ad2";
        QTest::newRow("-3 is flat") << "A2" << -3 << "Gd2";
        QTest::newRow("not a letter") << "H2" << 1 << "H2";
        QTest::newRow("empty") << "" << 0 << "";
    }

    void shownNoteKey()
    {
        QFETCH(QString, note);
        QFETCH(int, accidental);
        QFETCH(QString, key);
        BassBoard board;
        QSignalSpy notes(&board, &BassBoard::noteChanged);
        board.slotSetNote(note, accidental);
        QCOMPARE(board.currentNoteKey(), key);
        // A note set from outside is shown but not announced again. The board is never made
        // visible here, so the key does not depend on painting.
        QCOMPARE(notes.count(), 0);
    }

    void noNoteOrAMissingPictureShowsTheNeckAlone()
    {
        ShownBoard shown(640);
        BassBoard& board = shown.board;
        // Taken before any note is set, as the picture that the later grabs are compared with.
        const QImage neck = board.grab().toImage();
        board.slotSetNote("G3", 0);
        // Proves that an overlay does change the grab; without this the two equalities below would
        // hold even if notes were never painted.
        QVERIFY(board.grab().toImage() != neck);
        board.slotSetNote("", 0);
        QCOMPARE(board.grab().toImage(), neck);
        // No overlay exists for this name, so the neck must appear alone, with nothing left over
        // from an earlier note.
        board.slotSetNote("H9", 0);
        QCOMPARE(board.grab().toImage(), neck);
    }

    void widthSetsHeight()
    {
        ShownBoard shown(1000);
        QCOMPARE(shown.board.height(), int(1000 / (2048.0f / 497.0f)));
        shown.board.resize(1500, 50);
        // The height of 50 just asked for is overruled: 1500 * 497 / 2048 = 364.01 gives 364.
        // There is no waiting here, so the height must be corrected within the resize call itself.
        QCOMPARE(shown.board.height(), int(1500 / (2048.0f / 497.0f)));
    }

    // ---- Training ---------------------------------------------------------

    void everyStringIsAsked()
    {
        BassBoard board;
        QSet<int> strings;
        // trainingPosition returns a pair in a QPoint: x is the string, y the position on it. The
        // first number selects the string and may be larger than 3.
        for (quint32 r = 0; r < 40; ++r)
            strings.insert(board.trainingPosition(r, 0).x());
        QCOMPARE(strings, (QSet<int>{0, 1, 2, 3}));
        // E1 to G#1 exist only on the E string: they come up too.
        QCOMPARE(board.trainingPosition(4, 0), QPoint(0, 0));
        // With the default range the second number 4 gives position 4, which on the E string is
        // G1#, the last note found on no other string.
        QCOMPARE(board.trainingPosition(0, 4), QPoint(0, 4));
    }

    // The settings dialog's picker, dragged with the mouse, lights the
    // frets the training then asks, no more and no fewer: button i is the
    // field of fret i + 1, button 0 also the nut (the open string).
    void trainingAsksTheFretsThePickerLights_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<QStringList>("labels");
        // The left label names the wire before the first lit field, the right one the last lit
        // fret: buttons 5 to 17 are frets 6 to 18, labelled 5 and 18.
        QTest::newRow("5 to 18") << 5 << 17 << QStringList{"5", "18"};
        QTest::newRow("from the nut") << 0 << 11 << QStringList{"0", "12"};
        QTest::newRow("1 to 4") << 1 << 3 << QStringList{"1", "4"};
        QTest::newRow("to the last fret") << 2 << 19 << QStringList{"2", "20"};
    }
    void trainingAsksTheFretsThePickerLights()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(QStringList, labels);
        QZMusic::FretboardRangeWidget picker("bass");
        picker.setFretsCount(20);
        // As the settings dialog stores what the picker says.
        connect(&picker, &QZMusic::FretboardRangeWidget::postionsChanged, &picker,
                [](int min, int max) { NoteFinderSettings::setRange("Bass", min, max); });
        // Opens the range fully, so the handles are known to sit over buttons 0 and 19, where the
        // drags below take hold of them.
        picker.setPositions(0, 19);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QZMusic::RangeBar* bar = picker.rangeBar();
        const int step = QZMusic::FretsBar::fretWidth();
        for (const auto& handle : {std::make_pair(0, left), std::make_pair(19, right)}) {
            // The middle of a field: its index times the field width, plus half a width.
            const QPoint from(handle.first * step + step / 2, bar->height() / 2);
            const QPoint to(handle.second * step + step / 2, bar->height() / 2);
            QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
            // Built by hand so that the left button is reported as held during the move, which is
            // what makes it a drag.
            QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
            QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, to);
        }
        QList<QLabel*> numbers = picker.findChildren<QLabel*>();
        // Children are listed in the order they were added, not by place, so they are sorted from
        // left to right to match the expected labels.
        std::sort(numbers.begin(), numbers.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        QStringList shown;
        for (QLabel* label : numbers)
            shown << label->text().remove("<CENTER><H1>").remove("</H1></CENTER>");
        QCOMPARE(shown, labels);

        QSet<int> lit;
        for (int i = 0; i < 20; ++i) {
            // The sense is inverted: a checked button is a dark field, an unchecked one is lit.
            if (picker.fretsBar()->button(i)->isChecked())
                continue;
            lit.insert(i + 1);
            if (i == 0)
                lit.insert(0);
        }
        // Picker and board are not connected to each other: the range dragged above reaches the
        // draw only through the stored settings.
        BassBoard board;
        QSet<int> asked;
        for (quint32 string = 0; string < 4; ++string)
            for (quint32 r = 0; r < 100; ++r)
                asked.insert(board.trainingPosition(string, r).y());
        // Equality of the sets catches a fret that is lit but never asked as well as one asked but
        // not lit.
        QCOMPARE(asked, lit);
    }

    void drawKeepsToThePositionsThatExist_data()
    {
        // min and max are stored picker values, low and high the positions expected from them.
        // Both ends move up by one, so 3 to 9 gives 4 to 10, except that a minimum of 0 or less
        // starts at the open string. Position 20 is the upper limit for both.
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("default: to one past the maximum") << 0 << 11 << 0 << 12;
        QTest::newRow("3 to 9: the frets between wires 3 and 10") << 3 << 9 << 4 << 10;
        QTest::newRow("last picker position") << 0 << 19 << 0 << 20;
        // When the upper end falls below the lower one it is raised to it, so a single position is
        // left and the draw never faces an empty range.
        QTest::newRow("maximum below minimum") << 5 << 2 << 6 << 6;
        QTest::newRow("maximum one below minimum") << 5 << 3 << 6 << 6;
        QTest::newRow("past the end of the strings") << 15 << 40 << 16 << 20;
        QTest::newRow("all past the end") << 30 << 40 << 20 << 20;
        QTest::newRow("negative minimum") << -3 << 2 << 0 << 3;
        // Adding one to INT_MAX would overflow, so the limit has to be applied before the step or
        // in a way that avoids it.
        QTest::newRow("integer limits") << INT_MIN << INT_MAX << 0 << 20;
        QTest::newRow("maximum at the integer limit") << 0 << INT_MAX << 0 << 20;
    }

    void drawKeepsToThePositionsThatExist()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, low);
        QFETCH(int, high);
        NoteFinderSettings::setRange("Bass", min, max);
        BassBoard board;
        QSet<int> drawn;
        for (quint32 string = 0; string < 4; ++string) {
            // 200 numbers are far more than the 21 positions of a string, enough to reach every
            // one in range.
            for (quint32 r = 0; r < 200; ++r) {
                const QPoint p = board.trainingPosition(string, r);
                QCOMPARE(p.x(), int(string));
                drawn.insert(p.y());
            }
        }
        QSet<int> expected;
        for (int p = low; p <= high; ++p)
            expected.insert(p);
        QCOMPARE(drawn, expected);
    }

    void nextNoteShowsAndAnnouncesTheDrawnPosition()
    {
        BcTest::SoundRecorder recorder;
        ShownBoard shown(900);
        BassBoard& board = shown.board;
        // A fixed seed gives the same 30 draws in every run, so a failure can be repeated.
        QRandomGenerator seeded(46);
        board.setRandomGenerator(&seeded);
        QSignalSpy notes(&board, &BassBoard::noteChanged);
        for (int i = 0; i < 30; ++i) {
            board.slotNextNote();
            QCOMPARE(notes.count(), i + 1);
            int string = -1, position = -1;
            for (int s = 0; s < 4 && string < 0; ++s) {
                // The board does not tell string and position, so they are found by looking up its
                // marker among the points of each string. This needs every point to be unique.
                const int p = board.stringPoints().value(s).indexOf(board.marker());
                if (p >= 0) {
                    string = s;
                    position = p;
                }
            }
            QVERIFY(string >= 0);
            // The settings are empty here, so the default range applies and ends at position 12.
            QVERIFY(position <= 12);
            const QString expected = expectedNotes[string][position];
            QCOMPARE(notes.last().at(0).toString(), expected.left(2));
            QCOMPARE(notes.last().at(1).toInt(), expected.endsWith('#') ? 1 : 0);
            QCOMPARE(board.currentNoteKey(), imageKeyOf(expected));
        }
        // Draws are announced by signal alone; none of the thirty may start a sound.
        QVERIFY(recorder.sounds().isEmpty());
    }

    void seededDrawsRepeat()
    {
        ShownBoard shown(900);
        BassBoard& board = shown.board;
        const auto draws = [&board](quint32 seed) {
            QRandomGenerator random(seed);
            board.setRandomGenerator(&random);
            QVector<QPoint> markers;
            for (int i = 0; i < 12; ++i) {
                board.slotNextNote();
                markers.append(board.marker());
            }
            // The generator lives on the stack of this lambda, so the board must let go of it
            // before the return.
            board.setRandomGenerator(nullptr);
            return markers;
        };
        const QVector<QPoint> first = draws(7);
        QCOMPARE(draws(7), first);
        // Makes sure the twelve draws are not all the same position; otherwise two equal runs
        // would prove nothing about the seed.
        QVERIFY(first.count(first.first()) < first.size());
        // Handed back to the shared generator, the board still draws.
        QSignalSpy notes(&board, &BassBoard::noteChanged);
        board.slotNextNote();
        QCOMPARE(notes.count(), 1);
    }

    void drawnNoteComesFromTheTableOnANarrowBoard_data()
    {
        QTest::addColumn<int>("string");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("accidental");
        QTest::newRow("A string 20") << 1 << 20 << "F3" << 0;
        QTest::newRow("D string 20") << 2 << 20 << "A3" << 1;
        QTest::newRow("G string 0") << 3 << 0 << "G2" << 0;
    }

    void drawnNoteComesFromTheTableOnANarrowBoard()
    {
        QFETCH(int, string);
        QFETCH(int, position);
        QFETCH(QString, note);
        QFETCH(int, accidental);
        // At 248 pixels the converted marker of the position at the end of
        // the A and D strings falls into a neighbour's box; the announced
        // note is still the position's own.
        ShownBoard shown(248);
        BassBoard& board = shown.board;
        QSignalSpy notes(&board, &BassBoard::noteChanged);
        // Shows a chosen position without drawing. At this width one widget pixel spans more than
        // three reference pixels, so the name must come from string and position and not from a
        // hit test at the marker.
        board.showTrainingPosition(string, position);
        QCOMPARE(notes.count(), 1);
        QCOMPARE(notes.at(0).at(0).toString(), note);
        QCOMPARE(notes.at(0).at(1).toInt(), accidental);
    }

    // The training overlay keeps only the marked position, and the band
    // stays on it when the board is resized after the draw.
    void trainingMarkStaysOnItsPosition()
    {
        ShownBoard shown(800);
        BassBoard& board = shown.board;
        // F3: A string 20, D string 15, G string 10.
        const QPoint marked = board.stringPoints().value(1).value(20);
        const QPoint others[2] = {board.stringPoints().value(2).value(15), board.stringPoints().value(3).value(10)};

        board.showTrainingPosition(1, 20);
        QImage all = board.grab().toImage();
        QVERIFY(markAt(all, board.toWidget(marked)));
        for (const QPoint& other : others)
            QVERIFY(markAt(all, board.toWidget(other)));

        // The flag alone repaints nothing; the mask shows at the next paint.
        board.slotSetInTraining(true);
        // The first width is the current one, so that round tests the flag without a resize. The
        // others grow, shrink and grow again.
        for (int width : {800, 1600, 1000, 2048}) {
            board.resize(width, 100);
            QTRY_COMPARE(board.width(), width);
            const QImage shot = board.grab().toImage();
            // toWidget is asked anew in each round because the same marker falls on another pixel
            // at each width.
            QVERIFY2(markAt(shot, board.toWidget(marked)), qPrintable(QString::number(width)));
            for (const QPoint& other : others)
                QVERIFY2(!markAt(shot, board.toWidget(other)), qPrintable(QString::number(width)));
        }

        // Training off: every position of the note again at the next paint.
        board.slotSetInTraining(false);
        // grab paints the widget itself, so the change is visible without waiting for the event
        // loop.
        const QImage again = board.grab().toImage();
        for (const QPoint& other : others)
            QVERIFY(markAt(again, board.toWidget(other)));
    }

    void modeButtons()
    {
        BassBoard board;
        QSignalSpy training(&board, &BassBoard::traningSelected);
        QSignalSpy finding(&board, &BassBoard::findNoteSelected);
        QVERIFY(board.findNoteButton()->isChecked());
        QCOMPARE(board.findNoteButton()->objectName(), QString("DualButtonLeft"));
        QCOMPARE(board.trainingButton()->objectName(), QString("DualButtonRight"));
        board.show();
        QTest::mouseClick(board.trainingButton(), Qt::LeftButton);
        QCOMPARE(training.count(), 1);
        QVERIFY(board.trainingButton()->isChecked() && !board.findNoteButton()->isChecked());
        QTest::mouseClick(board.findNoteButton(), Qt::LeftButton);
        QCOMPARE(finding.count(), 1);
        // Changes the selection from code, without a click, and must leave the pair exclusive as
        // the clicks do.
        board.checkTrainingButton();
        QVERIFY(board.trainingButton()->isChecked() && !board.findNoteButton()->isChecked());
        // The buttons only select the mode. Neither the clicks nor checkTrainingButton start a
        // run; that flag is set through slotSetInTraining.
        QVERIFY(!board.isInTraining());
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is declared in this source
// file and not in a header.
BC_APP_TEST_MAIN(TestBassBoard)
#include "tst_bassboard.moc"
