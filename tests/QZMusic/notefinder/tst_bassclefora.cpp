#include "QZMultiMedia/player/SoundOutput.h"
#include "QZMusic/notefinder/BassBoard.h"
#include "QZMusic/notefinder/BassClefora.h"
#include "QZMusic/staff/DecoratedNotesWidget.h"
#include "QZMusic/staff/NotesWidget.h"
#include "QZMusicCore/notefinder/NoteFinderModel.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/helpers/Label.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "RecordingNotePlayer.h"
#include "SoundRecorder.h"
#include "TrainerProbe.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>

#include <memory>

using BcTest::app;
using BcTest::TrainerProbe;
using QZMusic::BassBoard;
using QZMusic::BassClefora;
using QZMusic::DecoratedNotesWidget;
using QZMusic::Note;
using QZMusic::NoteFinderModel;
using QZMusic::NotesWidget;

namespace {

// The key uses the board's spelling, with d for a sharp: sample("Fd2") ends in bass_440_Fd2.mp3.
// The parts are simply joined, so the directory has to bring its own trailing separator.
QString sample(const QString& key)
{
    return app()->resourcesDirectory() + "bass_440_" + key + ".mp3";
}

// A finder at the size of the program's window, shown.
std::unique_ptr<BassClefora> shownFinder()
{
    auto finder = std::make_unique<BassClefora>();
    finder->resize(1000, 660);
    finder->show();
    // A null result stands for a window that was not exposed in time. QVERIFY cannot be used here,
    // because on failure it returns without a value, so callers check the pointer themselves
    // before using it.
    if (!QTest::qWaitForWindowExposed(finder.get()))
        return nullptr;
    return finder;
}

// The answer key that names a note as the board announces it (naturals and sharps).
QString keyOf(const QString& note, int accidental)
{
    // The octave is dropped, because the answer keys carry letters only: "A1" with accidental 1
    // gives "A#", and "C4" with 0 gives "C". An accidental of -1 would come out as the bare
    // letter, so pass board announcements here and not flats.
    return note.left(1) + (accidental == 1 ? "#" : "");
}

// A natural key that does not name the note.
QString wrongKeyFor(const QString& note, int accidental)
{
    // Comparing with "C" is enough. For C sharp, keyOf() gives "C#", so "C" is already a wrong
    // answer; a plain C is the one case that needs "D" instead.
    return keyOf(note, accidental) == "C" ? "D" : "C";
}

// Whether the board's note mark is painted at a widget point.
bool markAt(const QImage& board, const QPoint& at)
{
    // The limits pick a strong red to orange. (200, 100, 50) passes, being 100 redder than it is
    // green; (200, 145, 50) fails, as the difference is 55 and more than 60 is needed.
    const QColor c = board.pixelColor(at);
    return c.red() > 150 && c.green() < 150 && c.blue() < 120 && c.red() - c.green() > 60;
}

// What the training report showed: one string per table row with the cells joined by spaces, and
// whether a label said that there was no data.
struct Report
{
    QStringList keys;
    bool emptyNotice = false;
};

// Opens the report by its button and reads it while it is on screen. The handler is registered
// before the click and fills the local report by reference, so the result is complete only once
// the click at the end has returned.
Report openReport(TrainerProbe& probe)
{
    Report report;
    BcTest::DialogScript dialogs;
    dialogs.window("QZMusic::NotesLernReportDialog", [&report](QWidget* dialog) {
        for (const QStringList& row : BcTest::reportRows(dialog))
            report.keys << row.join(' ');
        // The flag is or-ed over the labels, so later labels without the text do not reset it.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            report.emptyNotice |= label->text().contains("No report data is available");
        // The button is looked up by its object name; findChild() gives null if that name changes.
        QTest::mouseClick(dialog->findChild<QPushButton*>("PushButton"), Qt::LeftButton);
    });
    QTest::mouseClick(probe.reportButton(), Qt::LeftButton);
    return report;
}

// Builds a row in the form openReport() returns: the key, then the right and the wrong count in
// their colour markup, separated by single spaces as in the join there. The whole string is
// compared, so a change of colour or markup in the report has to be made here too.
QString reportRow(const QString& key, int right, int wrong)
{
    return QString("%1 <FONT COLOR='#33FF33'>%2</FONT> <FONT COLOR='#FF6A6A'>%3</FONT>").arg(key).arg(right).arg(wrong);
}

} // namespace

// Tests that need a finder build their own, so the application's settings are the main state they
// share. A slot ending in _data supplies the rows for the slot with the same name before the
// suffix.
class TestBassClefora : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLoggingCategory::setFilterRules("default.debug=false"); }
    // Qt Test calls this before each test function and before each data row, so a volume, clef or
    // fret range stored by one case does not reach the next.
    void init() { app()->settings()->clear(); }

    void picturesOfItsWidgetsAreCompiledIn()
    {
        QStringList names = {"basspaper.jpg",           "bassleft.jpg",    "bassright.jpg",        "RoundButton.png",
                             "RoundButton_checked.png", "left_slider.png", "right_slider.png",     "center_slider.png",
                             "spinbox_button2.png",     "videobutton.png", "videobutton_hover.png"};
        // Three pictures per key: "Keyd" adds Keyd.png, Keyd_hover.png and Keyd_disabled.png.
        for (const QString& key : QStringList{"Key", "Keyd"})
            names << key + ".png" << key + "_hover.png" << key + "_disabled.png";
        // The check box picture for the checked state ends in _chk.png, while the two button
        // halves use _checked.png, hence the choice by name.
        for (const QString& half : QStringList{"DualButtonLeft", "DualButtonRight", "CheckBox1"})
            names << half + ".png" << half + (half == "CheckBox1" ? "_chk.png" : "_checked.png");
        for (const QString& fret : QStringList{"Fret1", "Fret2", "Fret3"})
            names << fret + ".png" << fret + "_hlt.png";
        for (const QString& level : QStringList{"", "_1", "_2", "_3"})
            names << "Button_Volume" + level + ".png";
        // The state goes between the stem and the picture number, so "prs_hvr_" adds
        // Button_ViolinCLef8_prs_hvr_1.png and the same name ending in 2.png.
        for (const QString& state : QStringList{"", "hvr_", "prs_", "prs_hvr_"})
            names << "Button_ViolinCLef8_" + state + "1.png"
                  << "Button_ViolinCLef8_" + state + "2.png";
        // QImage is null both for a resource that is not compiled in and for one that cannot be
        // decoded, so this covers both. The name is passed as the message to tell which picture
        // failed.
        for (const QString& name : qAsConst(names))
            QVERIFY2(!QImage(":/" + name).isNull(), qPrintable(name));

        // White keys light, black keys dark; a running Start button red, a
        // waiting one green.
        auto average = [](const QString& name) {
            // ARGB32 holds colours that are not multiplied by alpha, so the channel values can be
            // summed as they are, whatever format the picture was stored in.
            const QImage image = QImage(":/" + name).convertToFormat(QImage::Format_ARGB32);
            qint64 r = 0, g = 0, b = 0, n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    // Transparent and half-transparent pixels are left out, so that the corners
                    // around a round button or a soft edge do not pull the average away from the
                    // button's own colour.
                    if (qAlpha(p) < 250)
                        continue;
                    r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
                }
            // A picture without an opaque pixel leaves n at 0; the test on n keeps that from
            // becoming a division by zero.
            return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
        };
        QVERIFY(qGray(average("Key.png").rgb()) > 200);
        QVERIFY(qGray(average("Keyd.png").rgb()) < 60);
        // A disabled white key has to be more than 30 grey levels darker than an enabled one,
        // enough to tell them apart and not just a difference in rounding.
        QVERIFY(qGray(average("Key_disabled.png").rgb()) < qGray(average("Key.png").rgb()) - 30);
        const QColor waiting = average("RoundButton.png"), running = average("RoundButton_checked.png");
        QVERIFY(waiting.green() > waiting.red());
        QVERIFY(running.red() > running.green() + 40);
    }

    void startsInFindNoteWithTheStoredClef_data()
    {
        // The column is a QVariant and not a bool so that a row can say "nothing stored": an
        // invalid variant differs from a stored false.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("clefMode");
        QTest::newRow("nothing stored: octave down") << QVariant() << 1;
        QTest::newRow("octave down") << QVariant(true) << 1;
        QTest::newRow("plain") << QVariant(false) << 0;
    }

    void startsInFindNoteWithTheStoredClef()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, clefMode);
        // For the invalid variant the setting stays absent, which makes the finder fall back on
        // its default, clef mode 1. The value has to be written before the finder is built below.
        if (stored.isValid())
            app()->setSettingsValue("KeyClef8", stored);
        auto finder = shownFinder();
        QVERIFY(finder);
        DecoratedNotesWidget* panel = finder->staffPanel();
        QCOMPARE(panel->objectName(), QString("DecoratedNotesWidgetBass"));
        QVERIFY(panel->notesWidget()->isVisible());
        QVERIFY(!panel->trainerWidget()->isVisible());
        QVERIFY(finder->fretboard()->findNoteButton()->isChecked());
        QCOMPARE(panel->notesWidget()->instrumentName(), QString("Bass"));
        QCOMPARE(panel->notesWidget()->clefMode(), clefMode);
        // Clef mode 1 goes with a shift of 7, the number of letter steps in an octave, and mode 0
        // with none.
        QCOMPARE(panel->notesWidget()->octaveShift(), clefMode == 1 ? 7 : 0);

        QCOMPARE(finder->leftPictureLabel()->objectName(), QString("BassLeftLabel"));
        QCOMPARE(finder->rightPictureLabel()->objectName(), QString("BassRightLabel"));
        QCOMPARE(finder->leftPictureLabel()->currentScaleMode(), 1);
        QVERIFY(!finder->leftPictureLabel()->pixmap().isNull());
        QVERIFY(!finder->rightPictureLabel()->pixmap().isNull());
        // Pictures and panel above, the whole width of the board below.
        QCOMPARE(finder->fretboard()->width(), finder->width());
        // QRect::right() is the last pixel inside the rectangle, so widgets that touch still pass:
        // a picture covering 0 to 199 has right() 199, and a panel starting at 200 is beyond it.
        // The same holds for bottom() in the next check.
        QVERIFY(finder->leftPictureLabel()->geometry().right() < panel->geometry().left());
        QVERIFY(panel->geometry().bottom() < finder->fretboard()->geometry().top());
    }

    void boardClickShowsOnTheStaffAndPlays()
    {
        app()->setSettingsValue("KeyVolume", 65);
        // Declared before the finder, the recorder is destroyed after it and so covers the
        // finder's whole life.
        BcTest::SoundRecorder recorder;
        auto finder = shownFinder();
        QVERIFY(finder);
        BassBoard* board = finder->fretboard();
        NotesWidget* staff = finder->staffPanel()->notesWidget();

        // Fifth fret of the E string: A1.
        QTest::mouseClick(board, Qt::LeftButton, {}, board->toWidget(board->table().markerPoint(0, 5)));
        // String 0 is the E string and position 0 the open string, so position 5 lies five
        // semitones above E1: F, F sharp, G, G sharp, A.
        QCOMPARE(staff->currentNote(), QString("A1"));
        QVERIFY(staff->noteLabelText().contains("A1"));
        QCOMPARE(board->currentNoteKey(), QString("A1"));
        // The whole list is compared, so a second sound for the same click would fail as well as a
        // wrong path or volume.
        QCOMPARE(recorder.sounds(), (QVector<BcTest::RecordedSound>{{sample("A1"), 65}}));
        QCOMPARE(staff->currentNoteFile(), sample("A1"));
    }

    void staffClickShowsOnTheBoardAndPlays()
    {
        BcTest::SoundRecorder recorder;
        auto finder = shownFinder();
        QVERIFY(finder);
        NotesWidget* staff = finder->staffPanel()->notesWidget();
        // The accidental is chosen first, because the click on the staff takes it up: the height
        // of F2 with the sharp set gives Fd2.
        QTest::mouseClick(staff->sharpButton(), Qt::LeftButton);
        QTest::mouseClick(staff, Qt::LeftButton, {}, QPoint(staff->width() / 2, staff->notePoint("F2").y()));
        QCOMPARE(finder->fretboard()->currentNoteKey(), QString("Fd2"));
        // The volume is 40 because init() has cleared the settings and this test stores none.
        QCOMPARE(recorder.sounds(), (QVector<BcTest::RecordedSound>{{sample("Fd2"), 40}}));
    }

    // Both views show and set the finder's one note: a click sets it once
    // (nothing comes back), the other view follows, and the finder's player
    // sounds the sample once per click.
    void clickSetsTheFinderNoteOnce_data()
    {
        // "note" is the natural name the staff shows and "key" the board's full name. The sixth
        // fret, for example, is A1 with a sharp on the staff and Ad1 on the board. For board rows
        // the fret follows from "sharp" alone, and "note" is just the expected result.
        QTest::addColumn<bool>("onBoard");
        QTest::addColumn<bool>("sharp");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("key");
        // Fifth and sixth fret of the E string; the same notes on the staff.
        QTest::newRow("board A1") << true << false << "A1"
                                  << "A1";
        QTest::newRow("board A1 sharp") << true << true << "A1"
                                        << "Ad1";
        QTest::newRow("staff F2") << false << false << "F2"
                                  << "F2";
        QTest::newRow("staff F2 sharp") << false << true << "F2"
                                        << "Fd2";
    }

    void clickSetsTheFinderNoteOnce()
    {
        QFETCH(bool, onBoard);
        QFETCH(bool, sharp);
        QFETCH(QString, note);
        QFETCH(QString, key);
        BcTest::SoundRecorder recorder;
        auto finder = shownFinder();
        QVERIFY(finder);
        BcTest::RecordingNotePlayer player;
        // From here the samples go to this player instead of the default one, so the recorder
        // above has to stay empty.
        finder->setNotePlayer(&player);
        BassBoard* board = finder->fretboard();
        NotesWidget* staff = finder->staffPanel()->notesWidget();
        // A spy sees only signals sent after it is made, so it has to be in place before the first
        // click.
        QSignalSpy changes(finder->model(), &NoteFinderModel::noteChanged);

        // One complete user action on the view the row names. It can be repeated, which the second
        // half of the test uses to set the same note again.
        const auto click = [&] {
            if (onBoard) {
                const QPoint at = board->table().markerPoint(0, sharp ? 6 : 5);
                QTest::mouseClick(board, Qt::LeftButton, {}, board->toWidget(at));
            } else {
                // The natural button is clicked too, so the result does not depend on which
                // accidental was set before.
                QTest::mouseClick(sharp ? staff->sharpButton() : staff->naturalButton(), Qt::LeftButton);
                QTest::mouseClick(staff, Qt::LeftButton, {}, QPoint(staff->width() / 2, staff->notePoint(note).y()));
            }
        };
        click();
        // The text is split into letter and octave, and the accidental comes from the row: "F2"
        // with a sharp becomes ('F', 1, 2).
        const Note expected(note.at(0), sharp ? 1 : 0, note.mid(1).toInt());
        QCOMPARE(changes.count(), 1);
        // The first index picks the emission, the second its argument.
        QCOMPARE(changes.at(0).at(0).value<Note>(), expected);
        QCOMPARE(finder->model()->note(), expected);
        QCOMPARE(board->currentNoteKey(), key);
        QCOMPARE(staff->currentNote(), note);
        QCOMPARE(staff->isSharp(), sharp);
        QCOMPARE(player.played, QStringList{sample(key)});
        // Nothing goes round the audio singleton.
        QVERIFY(recorder.sounds().isEmpty());

        // The same note again sounds again and changes nothing.
        click();
        QCOMPARE(changes.count(), 1);
        // Two samples against one noteChanged: the sound must not hang on the change signal alone,
        // or a repeated click would be silent.
        QCOMPARE(player.played, (QStringList{sample(key), sample(key)}));
    }

    // Without a sound device a click on either view is silent: the finder
    // says why, once, and the sample still goes to the player.
    void noSoundDeviceIsTold_data()
    {
        QTest::addColumn<bool>("onBoard");
        QTest::addColumn<bool>("device");
        QTest::newRow("board, no device") << true << false;
        QTest::newRow("staff, no device") << false << false;
        QTest::newRow("board, a device") << true << true;
        QTest::newRow("staff, a device") << false << true;
    }
    void noSoundDeviceIsTold()
    {
        QFETCH(bool, onBoard);
        QFETCH(bool, device);
        // The probe is static, so replacing it affects the whole process. The value returned is
        // kept and put back at the end, so that later tests see the probe that was there before.
        const auto platform = QZMultiMedia::SoundOutput::setProbe([device] { return device; });
        auto finder = shownFinder();
        QVERIFY(finder);
        BcTest::RecordingNotePlayer player;
        finder->setNotePlayer(&player);
        QLabel* notice = finder->soundNotice();
        // isHidden() asks for the notice's own state; !isVisible() would also be true if merely a
        // parent were hidden.
        QVERIFY(notice && notice->isHidden());
        BassBoard* board = finder->fretboard();
        NotesWidget* staff = finder->staffPanel()->notesWidget();
        // Two clicks on two different notes: frets 2 and 3 of the A string are B1 and C2, and the
        // staff gets F2 and then A2. The notice has to be right after the second click as well.
        for (int i = 0; i < 2; ++i) {
            if (onBoard)
                QTest::mouseClick(board, Qt::LeftButton, {}, board->toWidget(board->table().markerPoint(1, 2 + i)));
            else
                QTest::mouseClick(staff, Qt::LeftButton, {},
                                  QPoint(staff->width() / 2, staff->notePoint(i ? "A2" : "F2").y()));
        }
        QCOMPARE(player.played.size(), 2);
        QCOMPARE(notice->isVisible(), !device);
        if (!device) {
            // The wording is part of what is checked, so a change of the message has to be made
            // here too.
            QCOMPARE(notice->text(), QString("No sound device was found: the notes cannot be heard."));
            // Above the staff, whole, not over the board.
            QVERIFY(notice->geometry().bottom() < board->mapTo(finder.get(), QPoint(0, 0)).y());
        }
        QZMultiMedia::SoundOutput::setProbe(platform);
    }

    // The whole training road through the widgets a user touches.
    void trainingRun()
    {
        // Frets 5 and 6: every note drawn there has other places on the neck.
        app()->setSettingsValue("keyMinBassRange", 5);
        app()->setSettingsValue("keyMaxBassRange", 5);
        BcTest::SoundRecorder recorder;
        auto finder = shownFinder();
        QVERIFY(finder);
        BassBoard* board = finder->fretboard();
        DecoratedNotesWidget* panel = finder->staffPanel();
        TrainerProbe probe(panel->trainerWidget());

        QTest::mouseClick(board->trainingButton(), Qt::LeftButton);
        QVERIFY(panel->trainerWidget()->isVisible());
        QVERIFY(!panel->notesWidget()->isVisible());
        QVERIFY(board->trainingButton()->isChecked());
        // Training mode and a training run are separate states. The Training button switches the
        // panel, and isInTraining() turns true only when Start is clicked.
        QVERIFY(!board->isInTraining());
        const Report before = openReport(probe);
        QVERIFY(before.keys.isEmpty());
        QVERIFY(before.emptyNotice);

        // Made before Start, because the first note is drawn and announced during that click.
        QSignalSpy drawn(board, &BassBoard::noteChanged);
        probe.clickStart();
        QCOMPARE(probe.startButton()->text(), QString("Stop"));
        QVERIFY(board->isInTraining());
        QCOMPARE(drawn.count(), 1);
        for (QPushButton* key : probe.keys())
            QVERIFY(key->isEnabled());

        // Only the drawn position is marked, not the other places of its note.
        const QString asked = drawn.last().at(0).toString();
        // noteChanged carries the note name as its first argument and the accidental as its
        // second; last() is the note now being asked.
        const int askedSign = drawn.last().at(1).toInt();
        // The marker and the table's points are in the board's own coordinates, so they go through
        // toWidget() before they are used on the grabbed picture.
        const QPoint marker = board->toWidget(board->marker());
        QImage shot = board->grab().toImage();
        QVERIFY(markAt(shot, marker));
        // Collects the other places of the same note, which must stay unmarked. Places within 60
        // pixels of the marker sideways are left out: the drawn position itself has distance 0,
        // and at a near neighbour the real mark could be taken for a second one.
        QVector<QPoint> elsewhere;
        for (const QPoint& place : board->table().positionsOfKey(board->currentNoteKey())) {
            const QPoint at = board->toWidget(board->table().markerPoint(place.x(), place.y()));
            if (qAbs(at.x() - marker.x()) > 60)
                elsewhere << at;
        }
        // With no other place the loop after this would check nothing and pass.
        QVERIFY(!elsewhere.isEmpty());
        for (const QPoint& at : qAsConst(elsewhere))
            QVERIFY2(!markAt(shot, at), "another place of the note is marked");

        // Clicks on the board are ignored while the run is under way.
        QTest::mouseClick(board, Qt::LeftButton, {}, board->toWidget(board->table().markerPoint(1, 3)));
        QCOMPARE(drawn.count(), 1);

        // A right answer, then a wrong one; each asks for the next note.
        probe.press(keyOf(asked, askedSign));
        // The answer is judged and the next note drawn within the press, so both the label and the
        // signal count can be read straight after it.
        QCOMPARE(probe.rightLabel(), QString("<FONT COLOR='#006400'>Correct:1</FONT>"));
        QCOMPARE(drawn.count(), 2);
        // Read after the press, when last() is the second note. Reading it earlier would give the
        // first note again, and the wrong key would be chosen for that one.
        const QString second = drawn.last().at(0).toString();
        const int secondSign = drawn.last().at(1).toInt();
        const QString wrongKey = wrongKeyFor(second, secondSign);
        probe.press(wrongKey);
        QCOMPARE(probe.wrongLabel(), QString("<FONT COLOR='#B40000'>Incorrect:1</FONT>"));
        QCOMPARE(drawn.count(), 3);
        // One right answer out of two.
        QCOMPARE(probe.barText(), QString("50%"));

        probe.clickStart();
        QCOMPARE(probe.startButton()->text(), QString("Start"));
        QVERIFY(!board->isInTraining());
        for (QPushButton* key : probe.keys())
            QVERIFY(!key->isEnabled());

        // The report lists both presses under the keys pressed, in key order.
        const QString rightKey = keyOf(asked, askedSign);
        // The drawn notes vary, so the expected rows are worked out from them. If the right key
        // for the first note is also the wrong key pressed for the second, both presses share one
        // row with 1 and 1. Otherwise there are two rows in string order: "A#" right and "C" wrong
        // puts the A# row first.
        QStringList rows;
        if (rightKey == wrongKey)
            rows << reportRow(rightKey, 1, 1);
        else if (rightKey < wrongKey)
            rows << reportRow(rightKey, 1, 0) << reportRow(wrongKey, 0, 1);
        else
            rows << reportRow(wrongKey, 0, 1) << reportRow(rightKey, 1, 0);
        QCOMPARE(openReport(probe).keys, rows);

        // After Stop the board shows every place of the note again and
        // answers clicks, with sound; during the run nothing was played.
        QVERIFY(recorder.sounds().isEmpty());
        board->repaint();
        shot = board->grab().toImage();
        const QVector<QPoint> places = board->table().positionsOfKey(board->currentNoteKey());
        // More than one place is needed for the loop below to show that all places are marked
        // again, not just the drawn one.
        QVERIFY(places.size() > 1);
        for (const QPoint& place : places)
            QVERIFY(markAt(shot, board->toWidget(board->table().markerPoint(place.x(), place.y()))));
        QTest::mouseClick(board->findNoteButton(), Qt::LeftButton);
        QVERIFY(panel->notesWidget()->isVisible());
        QTest::mouseClick(board, Qt::LeftButton, {}, board->toWidget(board->table().markerPoint(0, 0)));
        // The list has just the open E string, so the clicks on Training, Start, the answer keys
        // and Stop have added no sound.
        QCOMPARE(recorder.paths(), QStringList{sample("E1")});
    }

    void enharmonicTwinsAreJudged_data()
    {
        // "sign" is -1 for a flat, 0 for a natural and 1 for a sharp. The answers are spelt with
        // sharps, so a flat is answered by its twin, D flat by C#. Where two letters are a
        // semitone apart the twin is a natural: C flat is B and E sharp is F. The octave in the
        // note does not affect the answer.
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("right");
        QTest::newRow("C flat is B") << "C4" << -1 << "B" << true;
        QTest::newRow("C flat is not C") << "C4" << -1 << "C" << false;
        QTest::newRow("E sharp is F") << "E1" << 1 << "F" << true;
        QTest::newRow("E sharp is not E") << "E1" << 1 << "E" << false;
        QTest::newRow("B sharp is C") << "B2" << 1 << "C" << true;
        QTest::newRow("F flat is E") << "F2" << -1 << "E" << true;
        QTest::newRow("D flat is C sharp") << "D2" << -1 << "C#" << true;
        QTest::newRow("G flat is F sharp") << "G1" << -1 << "F#" << true;
        QTest::newRow("A flat is G sharp") << "A1" << -1 << "G#" << true;
        QTest::newRow("B flat is A sharp") << "B1" << -1 << "A#" << true;
        QTest::newRow("D sharp is not D") << "D3" << 1 << "D" << false;
        QTest::newRow("D sharp") << "D3" << 1 << "D#" << true;
        QTest::newRow("G natural") << "G2" << 0 << "G" << true;
        QTest::newRow("A natural is not A sharp") << "A1" << 0 << "A#" << false;
    }

    void enharmonicTwinsAreJudged()
    {
        QFETCH(QString, note);
        QFETCH(int, sign);
        QFETCH(QString, key);
        QFETCH(bool, right);
        auto finder = shownFinder();
        QVERIFY(finder);
        TrainerProbe probe(finder->staffPanel()->trainerWidget());
        QTest::mouseClick(finder->fretboard()->trainingButton(), Qt::LeftButton);
        // Start comes before the row's note, because it draws a note of its own. The row's note
        // then replaces that one as the question; in the other order the drawn note would be the
        // one judged.
        probe.clickStart();
        // The note as the board announces it to the panel.
        finder->staffPanel()->slotShowNote(note, sign);
        probe.press(key);
        QCOMPARE(probe.rightLabel(), QString("<FONT COLOR='#006400'>Correct:%1</FONT>").arg(right ? 1 : 0));
        QCOMPARE(probe.wrongLabel(), QString("<FONT COLOR='#B40000'>Incorrect:%1</FONT>").arg(right ? 0 : 1));
        probe.clickStart();
        // The press is counted under the key that was pressed, not under the note asked. C flat
        // answered with C gives the row for C with 0 right and 1 wrong.
        QCOMPARE(openReport(probe).keys, QStringList{reportRow(key, right ? 1 : 0, right ? 0 : 1)});
    }

    void findNoteDuringARunAsksToStopFirst()
    {
        auto finder = shownFinder();
        QVERIFY(finder);
        BassBoard* board = finder->fretboard();
        DecoratedNotesWidget* panel = finder->staffPanel();
        TrainerProbe probe(panel->trainerWidget());
        QTest::mouseClick(board->trainingButton(), Qt::LeftButton);
        probe.clickStart();

        BcTest::DialogScript dialogs;
        // The answer is scripted before the click, because the message box opens while the click
        // is being handled and has to be answered there.
        dialogs.button(QMessageBox::Ok);
        QTest::mouseClick(board->findNoteButton(), Qt::LeftButton);
        QCOMPARE(dialogs.asked().size(), 1);
        QCOMPARE(dialogs.lastAsked().title, QString("Info"));
        QCOMPARE(dialogs.lastAsked().text, QString("please click Stop before initiatiing new actions."));
        // An information box; each kind's badge is proved on the box itself.
        QCOMPARE(dialogs.lastAsked().icon, int(QZWidgets::ZMessageBox::Information));
        // The refused click must leave everything in place: the Training button stays checked, the
        // trainer panel stays visible, and the run goes on for both the panel and the board, which
        // are asked separately.
        QVERIFY(board->trainingButton()->isChecked());
        QVERIFY(!board->findNoteButton()->isChecked());
        QVERIFY(panel->trainerWidget()->isVisible());
        QVERIFY(panel->isTrainingStarted());
        QVERIFY(board->isInTraining());

        // Stopped, the way back is open.
        probe.clickStart();
        QTest::mouseClick(board->findNoteButton(), Qt::LeftButton);
        QVERIFY(panel->notesWidget()->isVisible());
    }

    void trainingAndBackWithoutARunAsksNothing()
    {
        auto finder = shownFinder();
        QVERIFY(finder);
        // With no steps, any dialog that comes fails the test by name.
        BcTest::DialogScript dialogs;
        QTest::mouseClick(finder->fretboard()->trainingButton(), Qt::LeftButton);
        QTest::mouseClick(finder->fretboard()->findNoteButton(), Qt::LeftButton);
        QCoreApplication::processEvents(); // a box posted by the clicks shows now
        QVERIFY(dialogs.asked().isEmpty());
        QVERIFY(finder->staffPanel()->notesWidget()->isVisible());
        QVERIFY(finder->fretboard()->findNoteButton()->isChecked());
    }

    // The Training mode does not keep the Find Note marks: the board is
    // bare until a position is drawn or clicked. Back in Find Note the
    // marks of the note the staff still shows come back, or those of a
    // note clicked meanwhile.
    void trainingPutsTheFoundMarksAway()
    {
        BcTest::SoundRecorder recorder;
        auto finder = shownFinder();
        QVERIFY(finder);
        BassBoard* board = finder->fretboard();
        // How many of the note's places are marked, of how many.
        auto marked = [board](const QString& key) {
            // The board is grabbed anew on each call, so the count reflects the board at that
            // moment. Comparing it with all() shows whether the whole set of places is marked.
            const QImage shot = board->grab().toImage();
            int count = 0;
            for (const QPoint& place : board->table().positionsOfKey(key))
                count += markAt(shot, board->toWidget(board->table().markerPoint(place.x(), place.y()))) ? 1 : 0;
            return count;
        };
        auto all = [board](const QString& key) { return board->table().positionsOfKey(key).size(); };

        // String 1 is the A string; five semitones above A1 is D2.
        QTest::mouseClick(board, Qt::LeftButton, {}, board->toWidget(board->table().markerPoint(1, 5)));
        QCOMPARE(board->currentNoteKey(), QString("D2"));
        QCOMPARE(marked("D2"), all("D2"));

        QTest::mouseClick(board->trainingButton(), Qt::LeftButton);
        // An empty key means that the board holds no note. The staff keeps its own, which is how
        // D2 can come back below.
        QCOMPARE(board->currentNoteKey(), QString());
        QCOMPARE(marked("D2"), 0);
        QTest::mouseClick(board->findNoteButton(), Qt::LeftButton);
        QCOMPARE(board->currentNoteKey(), QString("D2"));
        QCOMPARE(marked("D2"), all("D2"));
        QCOMPARE(finder->staffPanel()->notesWidget()->currentNote(), QString("D2"));

        QTest::mouseClick(board->trainingButton(), Qt::LeftButton);
        // No run has been started here, so the board still accepts clicks in Training mode. The
        // clicked E1 then has to replace D2 on the way back.
        QTest::mouseClick(board, Qt::LeftButton, {}, board->toWidget(board->table().markerPoint(0, 0)));
        QCOMPARE(board->currentNoteKey(), QString("E1"));
        QTest::mouseClick(board->findNoteButton(), Qt::LeftButton);
        QCOMPARE(board->currentNoteKey(), QString("E1"));
        QCOMPARE(marked("E1"), all("E1"));
        recorder.finishAll();
    }

    void clefOperationsRelayTheStaffAtOnce()
    {
        auto finder = shownFinder();
        QVERIFY(finder);
        NotesWidget* staff = finder->staffPanel()->notesWidget();
        // Taken under the octave-down clef, the default with no setting stored, as the reference
        // for both switches. Widget y grows downwards, so a note lower on the staff has a larger
        // y.
        const QPoint octaveDownE1 = staff->notePoint("E1");
        finder->showPlainClef();
        // No events are processed between the switch and these checks, so the staff must be laid
        // out anew within the call itself.
        QCOMPARE(staff->clefMode(), 0);
        QCOMPARE(staff->octaveShift(), 0);
        // On the plain clef E1 sits an octave lower on the staff.
        QVERIFY(staff->notePoint("E1").y() > octaveDownE1.y());
        finder->showOctaveDownClef();
        QCOMPARE(staff->clefMode(), 1);
        QCOMPARE(staff->notePoint("E1"), octaveDownE1);
    }

    void testSoundPlaysTheMiddleC_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("volume");
        QTest::newRow("nothing stored") << QVariant() << 40;
        QTest::newRow("stored") << QVariant(73) << 73;
    }

    void testSoundPlaysTheMiddleC()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, volume);
        if (stored.isValid())
            app()->setSettingsValue("KeyVolume", stored);
        BcTest::SoundRecorder recorder;
        // This finder is not shown: the test sound has to work without a visible window. The
        // volume was stored above, before it was built.
        BassClefora finder;
        finder.playTestSound();
        QCOMPARE(recorder.sounds(), (QVector<BcTest::RecordedSound>{{sample("C4"), volume}}));
    }
};

// Supplies main(). The class with Q_OBJECT is declared in a .cpp file, so the output of moc has to
// be included after it.
BC_APP_TEST_MAIN(TestBassClefora)
#include "tst_bassclefora.moc"
