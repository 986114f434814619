#include "QZMusic/staff/NotesWidget.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"
#include "QZMusicCore/staff/StaffPositionTables.h"

#include "AppTestMain.h"
#include "Contrast.h"
#include "SoundRecorder.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <cmath>
#include <memory>

using QZMusic::NoteFinderSettings;
using QZMusic::NotesWidget;
using QZMusic::StaffLineParameters;
using QZMusic::StaffPositionTables;

namespace {

using BcTest::isDark;

// The flag chooses the clef with the "8" below it; the plain one has no octave shift, which is why
// tests built on bass(false) pass 0 to noteStep().
StaffLineParameters bass(bool octaveDown)
{
    return StaffPositionTables::lineParameters("Bass", octaveDown);
}

// A staff laid out for an instrument and shown at a size.
std::unique_ptr<NotesWidget> shownStaff(const StaffLineParameters& parameters, int height, int width = 400)
{
    // The result is null when the window never gets exposed, so callers verify the pointer before
    // using it. The parameters go in before the resize and the show, so the window first appears
    // already laid out for the instrument.
    auto staff = std::make_unique<NotesWidget>();
    staff->setLineParameters(parameters);
    staff->resize(width, height);
    staff->show();
    if (!QTest::qWaitForWindowExposed(staff.get()))
        return nullptr;
    return staff;
}

// The first whole pixel of a step's band.
int yOfStep(const NotesWidget& staff, int step)
{
    // yOnStep() gives some height inside the band; the loop walks up while the pixel above still
    // belongs to the step. If the band covers 97 to 102 and the call gives 100, the result is 97.
    int y = staff.yOnStep(step);
    while (staff.stepAt(y - 1) == step)
        --y;
    return y;
}

void moveTo(NotesWidget& staff, int y)
{
    // Sent directly to the widget, so it has handled the move when the call returns and no real
    // pointer is involved.
    QMouseEvent move(QEvent::MouseMove, QPointF(staff.width() / 2, y), staff.mapToGlobal(QPoint(staff.width() / 2, y)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&staff, &move);
}

// Dark pixels in a rectangle, leaving out rows that are staff lines.
int glyphPixels(const QImage& image, const QRect& area)
{
    // A row that is dark over nine tenths of the width or more is taken for a staff line: with 40
    // columns, 35 dark ones are counted and 36 are dropped.
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int row = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            row += isDark(image.pixel(x, y)) ? 1 : 0;
        if (row < r.width() * 9 / 10)
            count += row;
    }
    return count;
}

} // namespace

class TestNotesWidget : public QObject
{
    Q_OBJECT
private slots:
    void init() { QZWidgets::App::instance()->settings()->clear(); }

    // The line or space nearest to the pointer: on a line, and up to a
    // quarter spacing above or below it, the line.
    void pointerSelectsNearestLineOrSpace_data()
    {
        QTest::addColumn<int>("height");
        for (int height : {150, 233, 324, 517})
            QTest::addRow("%d", height) << height;
    }

    void pointerSelectsNearestLineOrSpace()
    {
        QFETCH(int, height);
        auto staff = shownStaff(bass(false), height);
        QVERIFY(staff);
        QSignalSpy notes(staff.get(), &NotesWidget::noteChanged);
        // Line 20, the bottom line of the bass staff, is G2 (step 40).
        const qreal line = staff->stepY(40);
        // Steps are half a spacing apart, so a step's band reaches a quarter to each side of it.
        // With a spacing of 12 and the line at 100 that is 97 to 103, and the space above is
        // centred on 94.
        const qreal quarter = staff->lineSpacing() / 4;
        // Adding 0.01 leaves out a pixel exactly on the upper edge, where two steps are equally
        // near; the lower edge is left out by the strict comparison.
        for (int y = int(std::ceil(line - quarter + 0.01)); y < line + quarter; ++y)
            moveTo(*staff, y);
        QCOMPARE(notes.count(), 1);
        QCOMPARE(staff->currentNote(), QString("G2"));
        // Half a spacing above it: the space above, A2.
        moveTo(*staff, qRound(line - 2 * quarter));
        QCOMPARE(notes.count(), 2);
        QCOMPARE(notes.last().at(0).toString(), QString("A2"));
        QCOMPARE(notes.last().at(1).toInt(), 0);
        QVERIFY(staff->noteLabelText().contains("(la2)"));
        moveTo(*staff, qRound(line + 2 * quarter));
        QCOMPARE(notes.last().at(0).toString(), QString("F2"));
    }

    void eachBandAnnouncedOnce()
    {
        auto staff = shownStaff(bass(false), 324);
        QVERIFY(staff);
        QSignalSpy notes(staff.get(), &NotesWidget::noteChanged);
        const int e1 = StaffPositionTables::noteStep("E1", 0);
        // Five rows from the top of the band down: staying in E1 must not announce it again.
        for (int dy = 0; dy < 5; ++dy)
            moveTo(*staff, yOfStep(*staff, e1) + dy);
        QCOMPARE(notes.count(), 1);
        QCOMPARE(notes.at(0).at(0).toString(), QString("E1"));
        QVERIFY(staff->noteLabelText().contains("(mi1)"));
        moveTo(*staff, yOfStep(*staff, e1 - 1));
        QCOMPARE(notes.count(), 2);
        QCOMPARE(notes.at(1).at(0).toString(), QString("F1"));
    }

    // Above the highest position drawn nothing is named, and a press there
    // plays nothing (no "bass_440_.mp3" nor "bass_440_d.mp3").
    void nothingAboveTheHighestPosition()
    {
        BcTest::SoundRecorder recorder;
        auto staff = shownStaff(bass(false), 324);
        QVERIFY(staff);
        // Guards the test itself: from 5 pixels a spacing on, a band is at least two pixels high
        // and can be hit.
        QVERIFY(staff->lineSpacing() >= 5);
        QSignalSpy notes(staff.get(), &NotesWidget::noteChanged);
        // Plain bass clef: line 15 (middle C) is the first line drawn; the
        // space above it, D4, is the highest position.
        QVERIFY(staff->isStepShown(29));
        QVERIFY(!staff->isStepShown(28));
        const QPoint above(staff->width() / 2, yOfStep(*staff, 28));

        moveTo(*staff, above.y());
        QTest::mouseClick(staff.get(), Qt::LeftButton, {}, above);
        QTest::mouseClick(staff->sharpButton(), Qt::LeftButton);
        // Tried a second time with the sharp sign set, as the sign takes part in the sample's name
        // and must not produce a file for no note.
        QTest::mouseClick(staff.get(), Qt::LeftButton, {}, above);
        QCOMPARE(notes.count(), 0);
        QVERIFY(recorder.sounds().isEmpty());
        QCOMPARE(staff->currentNote(), QString());

        // Back to natural, since the sharp would otherwise still apply to the next press. One step
        // lower a sound is recorded, which proves that the silence above was not a deaf recorder.
        QTest::mouseClick(staff->naturalButton(), Qt::LeftButton);
        QTest::mouseClick(staff.get(), Qt::LeftButton, {}, QPoint(above.x(), yOfStep(*staff, 29)));
        QCOMPARE(recorder.paths(), QStringList{QZWidgets::App::instance()->resourcesDirectory() + "bass_440_D4.mp3"});
        recorder.finishAll();
    }

    void belowTheLowestNamedStep()
    {
        // A small piano staff leaves room below C0 (step 58).
        StaffLineParameters small = StaffPositionTables::lineParameters("piano", false);
        // Half the scale brings the lines closer together while the height stays, so step 60 still
        // falls inside the widget.
        small.staffScale = 0.5f;
        auto staff = shownStaff(small, 540);
        QVERIFY(staff);
        QSignalSpy notes(staff.get(), &NotesWidget::noteChanged);
        moveTo(*staff, yOfStep(*staff, 58));
        QCOMPARE(notes.count(), 1);
        QCOMPARE(staff->currentNote(), QString("C0"));

        // Step 60 lies two below C0, the last step with a name: nothing is announced and the old
        // name stays.
        const int below = yOfStep(*staff, 60);
        moveTo(*staff, below);
        QCOMPARE(notes.count(), 1);
        QCOMPARE(staff->currentNote(), QString("C0"));
        // The head is drawn there all the same.
        const QImage shot = staff->grab().toImage();
        const int s = int(staff->lineSpacing());
        const QRect head(staff->width() / 2 - s, int(staff->stepY(60)) - s / 2, 2 * s, s);
        QVERIFY(glyphPixels(shot, head) > s);
    }

    // Every head the pointer can put down stands whole inside the staff,
    // down to the bottom edge (where a line or space below the lowest note,
    // C1 under the bass's "8" or D2 under the guitar's treble clef, used
    // to be cut), and the lowest note is one of them.
    void lowestHeadsStayWhole_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<bool>("octaveDown");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("lowestNote");
        const struct
        {
            const char* name;
            bool octaveDown;
            const char* lowest;
        } rows[]
            = {{"Bass", true, "D1"},      {"Bass", false, "E1"},    {"guitar", false, "E2"},   {"guitar", true, "E2"},
               {"piano", false, "A0"},    {"Ukulele", false, "C4"}, {"Violin", false, "G3"},   {"Viola", false, "C3"},
               {"Mandolin", false, "G3"}, {"Banjo", false, "D3"},   {"Balalaika", false, "E4"}};
        for (const auto& row : rows) {
            for (int height : {250, 327, 450, 700}) {
                QTest::addRow("%s%s %d", row.name, row.octaveDown ? " 8" : "", height)
                    << QString(row.name) << row.octaveDown << height << QString(row.lowest);
            }
        }
    }
    void lowestHeadsStayWhole()
    {
        QFETCH(QString, instrument);
        QFETCH(bool, octaveDown);
        QFETCH(int, height);
        QFETCH(QString, lowestNote);
        auto staff = shownStaff(StaffPositionTables::lineParameters(instrument, octaveDown), height);
        QVERIFY(staff);
        // The step depends on the clef, so the shift of the staff just built is passed along; with
        // the shift of the other clef it would be an octave off.
        const int lowest = StaffPositionTables::noteStep(lowestNote, staff->octaveShift());
        bool reached = false;
        // Starts at the bottom edge and climbs. INT_MIN stands for no head yet and lets the first
        // pass run; afterwards the loop goes on while the head is on the lowest note or below it,
        // as lower places have larger steps.
        for (int y = staff->height() - 1; y >= 0 && (staff->headStep() == INT_MIN || staff->headStep() >= lowest);
             --y) {
            moveTo(*staff, y);
            const QRect head = staff->noteHeadRect();
            QVERIFY2(!head.isNull(), qPrintable(QString("no head at y %1").arg(y)));
            QVERIFY2(staff->rect().contains(head), qPrintable(QString("at y %1 the head %2 %3 %4x%5 of step %6 is cut")
                                                                  .arg(y)
                                                                  .arg(head.x())
                                                                  .arg(head.y())
                                                                  .arg(head.width())
                                                                  .arg(head.height())
                                                                  .arg(staff->headStep())));
            // Remembered and checked after the loop, because whole heads alone would not show that
            // the lowest note can be reached.
            reached = reached || staff->headStep() == lowest;
        }
        QVERIFY2(reached, qPrintable(lowestNote + " is not reached"));
    }

    void pressPlaysTheSignedNote_data()
    {
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("accidental");
        QTest::addColumn<QString>("sample");
        QTest::newRow("natural G") << "natural"
                                   << "G2" << 0 << "G2";
        QTest::newRow("sharp C") << "sharp"
                                 << "C2" << 1 << "Cd2";
        QTest::newRow("sharp E is F") << "sharp"
                                      << "E2" << 1 << "F2";
        // The octave number changes between B and C: B2 raised is C3, not C2, and the flat C3
        // below goes back to B2.
        QTest::newRow("sharp B is C above") << "sharp"
                                            << "B2" << 1 << "C3";
        QTest::newRow("flat C is B below") << "flat"
                                           << "C3" << -1 << "B2";
        QTest::newRow("flat F is E") << "flat"
                                     << "F2" << -1 << "E2";
        // One sample serves both names of a black key: D flat plays the file of C sharp, written
        // with a d after the letter.
        QTest::newRow("flat D") << "flat"
                                << "D2" << -1 << "Cd2";
    }

    void pressPlaysTheSignedNote()
    {
        QFETCH(QString, sign);
        QFETCH(QString, note);
        QFETCH(int, accidental);
        QFETCH(QString, sample);
        // Set here because the recorder keeps the volume too, and the comparison at the end
        // expects 70.
        NoteFinderSettings::setVolume(70);
        BcTest::SoundRecorder recorder;
        auto staff = shownStaff(bass(false), 324);
        QVERIFY(staff);
        QPushButton* button = sign == "sharp"  ? staff->sharpButton()
                              : sign == "flat" ? staff->flatButton()
                                               : staff->naturalButton();
        QTest::mouseClick(button, Qt::LeftButton);
        QSignalSpy notes(staff.get(), &NotesWidget::noteChanged);

        const int y = yOfStep(*staff, StaffPositionTables::noteStep(note, 0));
        QTest::mouseClick(staff.get(), Qt::LeftButton, {}, QPoint(staff->width() / 2, y));

        const QString path = QZWidgets::App::instance()->resourcesDirectory() + "bass_440_" + sample + ".mp3";
        QCOMPARE(notes.count(), 1);
        // The signal carries the note as written and its sign apart, while the sample is the note
        // that sounds: B2 with 1 is announced, C3 is played.
        QCOMPARE(notes.at(0).at(0).toString(), note);
        QCOMPARE(notes.at(0).at(1).toInt(), accidental);
        QCOMPARE(staff->currentNoteFile(), path);
        QCOMPARE(recorder.sounds(), (QVector<BcTest::RecordedSound>{{path, 70}}));
        recorder.finishAll();
    }

    void signButtonsKeepExactlyOneChecked()
    {
        NotesWidget staff;
        staff.show();
        QVERIFY(staff.isNatural() && !staff.isFlat() && !staff.isSharp());
        // Clicking the checked button must not uncheck it, or no sign would be chosen; the same is
        // tried with flat below.
        QTest::mouseClick(staff.naturalButton(), Qt::LeftButton);
        QVERIFY(staff.isNatural());
        QTest::mouseClick(staff.flatButton(), Qt::LeftButton);
        QVERIFY(staff.isFlat() && !staff.isNatural() && !staff.isSharp());
        QTest::mouseClick(staff.flatButton(), Qt::LeftButton);
        QVERIFY(staff.isFlat() && !staff.isNatural() && !staff.isSharp());
        QTest::mouseClick(staff.sharpButton(), Qt::LeftButton);
        QVERIFY(staff.isSharp() && !staff.isFlat());
    }

    void noteFromOutside()
    {
        auto staff = shownStaff(bass(false), 324);
        QVERIFY(staff);
        QSignalSpy notes(staff.get(), &NotesWidget::noteChanged);

        // Not in the table: label and signs only, the head does not move.
        staff->slotShowNote("C6", 1);
        QVERIFY(staff->isSharp());
        QVERIFY(staff->noteLabelText().contains("#C6"));
        QVERIFY(staff->noteLabelText().contains("(#do)"));
        // A position of 0, 0 means that no head has been placed.
        QCOMPARE(staff->notePosition(), QPoint(0, 0));

        // In the table: drawn and named on its own line, not sent back.
        staff->slotShowNote("E1", -1);
        QVERIFY(staff->isFlat());
        QCOMPARE(staff->stepAt(staff->notePosition().y()), StaffPositionTables::noteStep("E1", 0));
        QCOMPARE(staff->currentNote(), QString("E1"));
        QVERIFY(staff->noteLabelText().contains(QChar(0x266D) + QString("</b>E1")));
        // Events and a repaint are forced before counting, so that a signal sent later, from
        // painting for example, would be caught.
        QCoreApplication::processEvents();
        staff->repaint();
        QCOMPARE(notes.count(), 0);
    }

    void clefEights()
    {
        for (bool octaveDown : {false, true}) {
            auto staff = shownStaff(bass(octaveDown), 324);
            QVERIFY(staff);
            const QImage shot = staff->grab().toImage();
            const float s = float(staff->lineSpacing());
            const int offset = octaveDown ? 9 : 12;
            // The box of the bass clef: with a spacing of 10 it is 40 on a side and starts at 40
            // on the plain staff, at 70 with the octave-down clef.
            const int bassTop = int(16 * s - offset * s);
            const int bassSize = int(4 * s);
            QVERIFY(glyphPixels(shot, QRect(0, bassTop, bassSize, bassSize)) > 500);
            // The "8" stands whole below the bottom line, clear of it.
            const int bottomLine = qRound(staff->stepY(40));
            // Starts two pixels under the bottom line so that the line's own thickness is not
            // counted.
            const QRect eight(0, bottomLine + 2, bassSize, int(2 * s));
            // With the plain clef the same box has to stay nearly empty, so the flag itself is the
            // expected value.
            QCOMPARE(glyphPixels(shot, eight) > 30, octaveDown);
            QCOMPARE(glyphPixels(shot, QRect(0, bottomLine + 2, bassSize, int(0.12 * s))), 0);
            if (octaveDown) {
                // First and last row with ink. A height of at least 0.8 of a spacing shows that
                // the digit isn't squashed, and a last row above the box's end shows that the
                // whole digit was measured.
                int first = -1, last = -1;
                for (int y = eight.top(); y <= eight.bottom(); ++y) {
                    if (glyphPixels(shot, QRect(0, y, bassSize, 1)) > 0) {
                        first = first < 0 ? y : first;
                        last = y;
                    }
                }
                QVERIFY(first >= 0);
                QVERIFY2(last - first + 1 >= int(0.8 * s), qPrintable(QString::number(last - first + 1)));
                QVERIFY(last < eight.bottom());
            }
            // The treble staff is hidden: no treble clef left of its staff.
            const QRect treble(0, 50, int(8 * s) / 2, bassTop - 52);
            QCOMPARE(glyphPixels(shot, treble), 0);
        }
    }

    // A sign before the head never touches a clef, at any size: the
    // first pixel the note adds lies right of the clefs' last one.
    void signsKeepClearOfTheClefs_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<bool>("octaveDown");
        QTest::addColumn<QSize>("size");
        const QVector<QSize> sizes = {{300, 500}, {370, 357}, {400, 600}, {700, 300}};
        for (const char* name : {"ukulele", "violin", "piano", "bass", "guitar"}) {
            for (const QSize& size : sizes) {
                QTest::addRow("%s %dx%d", name, size.width(), size.height()) << QString(name) << false << size;
                if (QString(name) == "guitar" || QString(name) == "bass")
                    QTest::addRow("%s 8 %dx%d", name, size.width(), size.height()) << QString(name) << true << size;
            }
        }
    }

    void signsKeepClearOfTheClefs()
    {
        QFETCH(QString, instrument);
        QFETCH(bool, octaveDown);
        QFETCH(QSize, size);
        auto staff
            = shownStaff(StaffPositionTables::lineParameters(instrument, octaveDown), size.height(), size.width());
        QVERIFY(staff);
        // Taken before a note is shown: it gives the extent of the clefs and is the picture
        // against which the later ones are compared.
        const QImage empty = staff->grab().toImage();
        // Left out: the sign buttons, which change with the sign, and the
        // rows of the staff lines and ledger lines.
        const QRect buttons = staff->naturalButton()->geometry().united(staff->flatButton()->geometry());
        const int centre = int(staff->noteCentreX());
        // True for a dark pixel of a glyph. A row is skipped if the empty staff is dark in it near
        // the right edge, a staff line, or at the note's centre, a ledger line; there a glyph
        // can't be told from a line.
        auto counts = [&](const QImage& image, int x, int y) {
            return !buttons.contains(x, y) && !isDark(empty.pixel(empty.width() - 3, y))
                   && !isDark(empty.pixel(centre, y)) && isDark(image.pixel(x, y));
        };
        int clefRight = -1;
        // The break leaves just the inner loop, so clefRight is overwritten by each later column
        // with ink and ends as the rightmost one before the note.
        for (int x = 0; x < centre; ++x) {
            for (int y = 0; y < empty.height(); ++y) {
                if (counts(empty, x, y)) {
                    clefRight = x;
                    break;
                }
            }
        }
        QVERIFY(clefRight > 0);
        for (const auto& entry : StaffPositionTables::row(instrument, octaveDown ? 1 : 0)) {
            for (int accidental : {1, -1}) {
                staff->slotShowNote(entry.first, accidental);
                const QImage shot = staff->grab().toImage();
                // Stays -1 if the note adds nothing to the picture, and then the check below fails
                // as well.
                int first = -1;
                for (int x = 0; x < shot.width() && first < 0; ++x) {
                    for (int y = 0; y < shot.height(); ++y) {
                        if (shot.pixel(x, y) != empty.pixel(x, y) && counts(shot, x, y)) {
                            first = x;
                            break;
                        }
                    }
                }
                // One free column is demanded: if the clef ends at 80, the sign may start at 82
                // but not at 81.
                QVERIFY2(first > clefRight + 1, qPrintable(QString("%1 %2: the sign at %3, the clef to %4")
                                                               .arg(entry.first)
                                                               .arg(accidental)
                                                               .arg(first)
                                                               .arg(clefRight)));
                QVERIFY(staff->noteHeadRect().right() < staff->width());
            }
        }
    }

    // The grand staff draws only the ledger lines of the note shown.
    void grandStaffLedgerLinesOfTheNote_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QVector<int>>("ledgerLines");
        QTest::newRow("none") << QString() << QVector<int>{};
        QTest::newRow("C8") << "C8" << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("A5") << "A5" << QVector<int>{9};
        QTest::newRow("G5") << "G5" << QVector<int>{};
        QTest::newRow("C4") << "C4" << QVector<int>{15};
        QTest::newRow("D4") << "D4" << QVector<int>{};
        QTest::newRow("B3") << "B3" << QVector<int>{};
        QTest::newRow("E2") << "E2" << QVector<int>{21};
        QTest::newRow("A0") << "A0" << QVector<int>{21, 22, 23, 24, 25, 26};
    }

    void grandStaffLedgerLinesOfTheNote()
    {
        QFETCH(QString, note);
        QFETCH(QVector<int>, ledgerLines);
        auto staff = shownStaff(StaffPositionTables::lineParameters("piano", false), 500, 400);
        QVERIFY(staff);
        if (!note.isEmpty())
            staff->slotShowNote(note, 0);
        QCOMPARE(staff->ledgerLines(), ledgerLines);

        // Drawn where they are listed, and nowhere else off the staves.
        const QImage shot = staff->grab().toImage();
        // Right of the head, within the ledger line's half length.
        const int x = int(staff->noteCentreX() + 1.1 * staff->lineSpacing());
        for (int line = 0; line < 27; ++line) {
            if ((line >= 10 && line <= 14) || (line >= 16 && line <= 20))
                continue;
            const int y = qRound(staff->stepY(2 * line));
            if (y >= shot.height())
                continue;
            bool dark = false;
            // One pixel up and down is allowed for the rounding of the line's y.
            for (int dy : {-1, 0, 1})
                dark = dark || (y + dy >= 0 && y + dy < shot.height() && isDark(shot.pixel(x, y + dy)));
            QVERIFY2(dark == ledgerLines.contains(line), qPrintable(QString("line %1").arg(line)));
        }
    }

    // ---- The position table ----------------------------------------------

    void tableByInstrumentName()
    {
        auto upper = shownStaff(bass(false), 300);
        StaffLineParameters lower = bass(false);
        lower.instrumentName = "bass";
        auto other = shownStaff(lower, 300);
        QVERIFY(upper && other);
        QCOMPARE(upper->notePositions(), other->notePositions());
        QCOMPARE(upper->notePositions().size(), 21);

        // A name of no instrument fills nothing and leaves a table as it was.
        StaffLineParameters cello = bass(false);
        cello.instrumentName = "Cello";
        auto unknown = shownStaff(cello, 300);
        QVERIFY(unknown);
        QVERIFY(unknown->notePositions().isEmpty());
        unknown->slotShowNote("G2", 0);
        QCOMPARE(unknown->notePosition(), QPoint(0, 0));

        const auto before = upper->notePositions();
        // An unknown name keeps the old table, and it stays as it was even though the height grows
        // from 300 to 500: without a row for the name there is nothing to scale anew.
        upper->setInstrumentName("Cello");
        upper->resize(400, 500);
        // The size of a shown window can change with a delay, so this waits instead of comparing
        // once.
        QTRY_COMPARE(upper->height(), 500);
        QCOMPARE(upper->notePositions(), before);
    }

    void referenceValuesAtWholeScales_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("octaveDown");
        // The heights are 0.5, 1 and 2 times 324, the height at which the reference values apply
        // unscaled.
        for (bool octaveDown : {false, true}) {
            for (int height : {162, 324, 648})
                QTest::addRow("%d %s", height, octaveDown ? "octave down" : "plain") << height << octaveDown;
        }
    }

    void referenceValuesAtWholeScales()
    {
        QFETCH(int, height);
        QFETCH(bool, octaveDown);
        auto staff = shownStaff(bass(octaveDown), height);
        QVERIFY(staff);
        // The scaled reference value wherever it lies on its note's own line
        // or space.
        const double f = height / 324.0;
        int unchanged = 0;
        for (const auto& entry : StaffPositionTables::row("Bass", octaveDown ? 1 : 0)) {
            const int y = staff->notePositions().value(entry.first);
            const int wanted = StaffPositionTables::noteStep(entry.first, staff->octaveShift());
            QCOMPARE(staff->stepAt(y), wanted);
            // A value that lands on the wrong step after scaling is allowed to be moved, so the
            // exact number is demanded just for the others.
            if (staff->stepAt(int(f * entry.second)) == wanted) {
                QCOMPARE(y, int(f * entry.second));
                ++unchanged;
            }
        }
        QVERIFY(unchanged > 10);
    }

    // Every note of every row lies on its own line or space, at any height:
    // a truncated reference y just above its line is moved onto it.
    void everyNoteOnItsOwnStep_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<bool>("octaveDown");
        for (const char* name : {"piano", "ukulele", "violin", "viola", "mandolin", "banjo", "balalaika"})
            QTest::newRow(name) << QString(name) << false;
        for (const char* name : {"bass", "guitar"}) {
            QTest::addRow("%s plain", name) << QString(name) << false;
            QTest::addRow("%s octave down", name) << QString(name) << true;
        }
    }

    void everyNoteOnItsOwnStep()
    {
        QFETCH(QString, instrument);
        QFETCH(bool, octaveDown);
        NotesWidget staff;
        staff.setLineParameters(StaffPositionTables::lineParameters(instrument, octaveDown));
        const int shift = staff.octaveShift();
        for (int height = 120; height <= 900; height += 7) {
            staff.resize(400, height);
            // Called by hand because a widget that isn't shown gets its resize event only when it
            // is shown.
            staff.buildNotePositions();
            const double f = float(height) / 324.0f;
            for (const auto& entry : StaffPositionTables::row(instrument, octaveDown ? 1 : 0)) {
                const int y = staff.notePositions().value(entry.first);
                const int wanted = StaffPositionTables::noteStep(entry.first, shift);
                QVERIFY2(staff.stepAt(y) == wanted, qPrintable(QString("%1 at %2").arg(entry.first).arg(height)));
                const int reference = int(f * entry.second);
                if (staff.stepAt(reference) == wanted)
                    QCOMPARE(y, reference);
            }
        }
    }

    // On a plain bass staff 150 pixels high the truncated G2 falls just
    // above line 20, in the band of A2: it is drawn and named as G2.
    void shownG2OnALowStaff()
    {
        auto staff = shownStaff(bass(false), 150);
        QVERIFY(staff);
        // 202 scaled to this height is 93.5, cut to 93; the lost half pixel is what pushes the
        // note over the border of its band.
        QCOMPARE(int(150.0f / 324.0f * 202), 93);
        QSignalSpy notes(staff.get(), &NotesWidget::noteChanged);
        staff->slotShowNote("G2", 0);
        QCOMPARE(staff->stepAt(staff->notePosition().y()), 40);
        QCOMPARE(staff->stepAt(staff->notePoint("G2").y()), 40);
        QCOMPARE(staff->currentNote(), QString("G2"));
        QVERIFY(staff->noteLabelText().contains("G2"));
        staff->repaint();
        QCOMPARE(notes.count(), 0);
    }

    // After a switch from the octave-down to the plain clef no entry of the
    // other row is left behind to put E4 in the band of F4.
    void clefSwitchLeavesNoStaleEntries()
    {
        auto staff = shownStaff(bass(true), 300);
        QVERIFY(staff);
        QSignalSpy notes(staff.get(), &NotesWidget::noteChanged);
        staff->slotShowNote("E4", 0);
        QCOMPARE(staff->currentNote(), QString("E4"));

        staff->setLineParameters(bass(false));
        // A null point stands for a note the table has no entry for, so the old row is gone.
        QCOMPARE(staff->notePoint("E4"), QPoint());
        QCOMPARE(staff->notePoint("D1"), QPoint());
        // The plain staff cannot show E4: it is not drawn on another line.
        QCOMPARE(staff->notePosition(), QPoint(0, 0));
        staff->slotShowNote("E4", 0);
        QCOMPARE(staff->notePosition(), QPoint(0, 0));
        staff->repaint();
        QVERIFY(staff->currentNote() != "F4");

        // A note both clefs show moves with the clef and keeps its name.
        staff->slotShowNote("G2", 0);
        QCOMPARE(staff->stepAt(staff->notePosition().y()), 40);
        staff->setLineParameters(bass(true));
        // The same note on the new clef is another step, so the head has to move although the name
        // stays.
        QCOMPARE(staff->stepAt(staff->notePosition().y()), StaffPositionTables::noteStep("G2", 7));
        QCOMPARE(staff->currentNote(), QString("G2"));
        staff->resize(400, 420);
        QTRY_COMPARE(staff->height(), 420);
        QCOMPARE(staff->stepAt(staff->notePosition().y()), StaffPositionTables::noteStep("G2", 7));
        staff->repaint();
        QCOMPARE(notes.count(), 0);
    }
};

BC_APP_TEST_MAIN(TestNotesWidget)
#include "tst_noteswidget.moc"
