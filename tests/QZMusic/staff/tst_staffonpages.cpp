#include "QZMusic/chordfinder/ChordsHarmodexMainPages.h"
#include "QZMusic/chordfinder/PianoHarmodexItems.h"
#include "QZMusic/notefinder/BalalaikaClefora.h"
#include "QZMusic/notefinder/BanjoClefora.h"
#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "QZMusic/notefinder/GuitarClefora.h"
#include "QZMusic/notefinder/MandolinClefora.h"
#include "QZMusic/notefinder/PianoClefora.h"
#include "QZMusic/notefinder/UkuleleClefora.h"
#include "QZMusic/notefinder/ViolaClefora.h"
#include "QZMusic/notefinder/ViolinClefora.h"
#include "QZMusic/staff/DecoratedNotesWidget.h"
#include "QZMusic/staff/NotesWidget.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"
#include "QZMusicCore/staff/StaffPositionTables.h"

#include "../NoteFinderPages.h"
#include "AppTestMain.h"
#include "Contrast.h"
#include "SoundRecorder.h"

#include <QLoggingCategory>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <cmath>
#include <memory>

using namespace QZMusic;

namespace {

using BcTest::isDark;

InstrumentClefora* finderOf(CleforaMainPage& page)
{
    return qobject_cast<InstrumentClefora*>(page.noteFinder());
}

NotesWidget* staffOf(CleforaMainPage& page)
{
    return finderOf(page)->staffPanel()->notesWidget();
}

const QVector<QSize> windowSizes = {{1280, 800}, {800, 600}, {1500, 450}, {1024, 768}};

// Every page's staff, the guitar's and the bass's under both clefs.
void addPageRows(bool withSizes)
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("octaveDown");
    QTest::addColumn<QSize>("size");
    for (const Instrument* instrument : Instrument::all()) {
        for (bool octaveDown : {false, true}) {
            if (octaveDown && !instrument->hasClefChoice)
                continue;
            const QString name = instrument->key + (octaveDown ? " 8" : "");
            const QVector<QSize> sizes = withSizes ? windowSizes : QVector<QSize>{windowSizes.first()};
            for (const QSize& size : sizes) {
                QTest::addRow("%s %dx%d", qPrintable(name), size.width(), size.height())
                    << int(instrument->id) << octaveDown << size;
            }
        }
    }
}

// Swallows the paints of the widget it watches.
class PaintsHeldBack : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Paint; }
};

// The page of a row, shown at its size, its staff laid out.
std::unique_ptr<CleforaMainPage> shownPage(int id, bool octaveDown, const QSize& size)
{
    NoteFinderSettings::setClef8(octaveDown);
    auto page = BcTest::makeNoteFinderPage(InstrumentId(id));
    page->resize(size);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    // These walks look at the staff's pictures only. A click on the staff
    // repaints the window at once, the board with its new note's overlay
    // too, and the piano's overlay is a whole keyboard decoded a note: once
    // shown, the board paints no more.
    PictureBoard* board = finderOf(*page)->boardWidget();
    board->installEventFilter(new PaintsHeldBack(board));
    return page;
}

void resizeWindow(QWidget& page, const QSize& size)
{
    page.resize(size);
    // A window is no smaller than its page allows, and the board's height
    // follows its width.
    QTRY_VERIFY(page.width() == size.width() && page.height() >= size.height());
    // The layout settles from a posted request.
    QCoreApplication::sendPostedEvents();
}

// The rows of a walk that differ only in the window's size share one page,
// resized from size to size as a person resizes the window: building and
// first painting a page costs more than the walk on it, above all under the
// sanitizers. Each row's walk starts with a click that sets the note, so
// the note a row before left changes nothing it checks.
class SharedPage
{
public:
    CleforaMainPage* at(int id, bool octaveDown, const QSize& size)
    {
        // The settings as a fresh page's row has them.
        NoteFinderSettings::setClef8(octaveDown);
        const QString key = QString("%1 %2 %3").arg(QTest::currentTestFunction()).arg(id).arg(octaveDown);
        if (m_page && m_key == key) {
            resizeWindow(*m_page, size);
            return m_page.get();
        }
        m_page.reset();
        m_key = key;
        m_page = shownPage(id, octaveDown, size);
        return m_page.get();
    }

    // No page outlives the walk it serves: the next walk starts with no
    // other window open, as its own rows did.
    void keepFor(const char* function)
    {
        if (!m_key.startsWith(QString(function) + ' '))
            clear();
    }

    void clear()
    {
        m_page.reset();
        m_key.clear();
    }

private:
    QString m_key;
    std::unique_ptr<CleforaMainPage> m_page;
};

// The row nearest to `y` within two pixels where the staff drew a dark
// pixel at column x; -1 when none.
int drawnRow(const QImage& image, int x, qreal y)
{
    const int around = qRound(y);
    for (int d : {0, -1, 1, -2, 2}) {
        const int row = around + d;
        if (row >= 0 && row < image.height() && isDark(image.pixel(x, row)))
            return row;
    }
    return -1;
}

// Dark pixels inside a rectangle of the staff's picture.
int darkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            count += isDark(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

bool isStaffLine(const NotesWidget& staff, int line)
{
    const StaffLineParameters lines = staff.lineParameters();
    return (line >= 10 && line <= 14 && !lines.trebleStaffHidden)
           || (line >= 16 && line <= 20 && !lines.bassStaffHidden);
}

// The head is drawn on `step`: the staff says so, and its picture has the
// head there, centred on the step's line or space.
void verifyHeadOn(NotesWidget& staff, int step, const char* where)
{
    QVERIFY2(staff.headStep() == step, where);
    const QRect head = staff.noteHeadRect();
    QVERIFY2(!head.isNull(), where);
    // Nearer to its own line or space than to a neighbour's.
    QVERIFY2(qAbs(head.center().y() - staff.stepY(step)) < staff.lineSpacing() / 4, where);
    const QImage shot = staff.grab().toImage();
    QVERIFY2(darkPixels(shot, head) > head.width() * head.height() / 4, where);
}

// The columns where `shot` has ink that `empty` has not, within rows
// [top, bottom]: the drawings added over the bare staff.
QVector<bool> addedColumns(const QImage& empty, const QImage& shot, int top, int bottom)
{
    QVector<bool> columns(shot.width(), false);
    for (int y = qMax(0, top); y <= qMin(bottom, shot.height() - 1); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (isDark(shot.pixel(x, y)) && !isDark(empty.pixel(x, y)))
                columns[x] = true;
        }
    }
    return columns;
}

} // namespace

// Every staff of the note finder pages, at several window sizes: a click on
// a line or a space where it is drawn answers that line's or space's note,
// and a note picked on the staff or on the board keeps its line or space
// when the window changes size.
class TestStaffOnPages : public QObject
{
    Q_OBJECT
    SharedPage m_shared;

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules("default.debug=false"); }
    void init()
    {
        m_shared.keepFor(QTest::currentTestFunction());
        QZWidgets::App::instance()->settings()->clear();
    }
    void cleanupTestCase() { m_shared.clear(); }

    void everyLineAndSpaceAnswersItsNote_data() { addPageRows(true); }

    void everyLineAndSpaceAnswersItsNote()
    {
        QFETCH(int, id);
        QFETCH(bool, octaveDown);
        QFETCH(QSize, size);
        BcTest::SoundRecorder recorder;
        CleforaMainPage* page = m_shared.at(id, octaveDown, size);
        QVERIFY(page);
        NotesWidget* staff = staffOf(*page);
        QCOMPARE(staff->clefMode(), octaveDown ? 1 : 0);
        QSignalSpy notes(staff, &NotesWidget::noteChanged);
        const QImage empty = staff->grab().toImage();
        const qreal s = staff->lineSpacing();
        const StaffLineParameters lines = staff->lineParameters();

        int clicked = 0;
        for (int step = 2 * lines.firstLine - 1; step <= 2 * (lines.lineCount - 1) + 1; ++step) {
            const QString name = StaffPositionTables::stepName(step, staff->octaveShift());
            // Below the lowest head that fits whole the pointer reaches no
            // further.
            if (!staff->isStepShown(step) || name.isEmpty() || step > staff->lowestWholeStep())
                continue;
            // A line where it was drawn (ledger lines only where the staff
            // draws them with no note), a space halfway between two lines.
            int y = qRound(staff->stepY(step));
            if (step % 2 == 0) {
                const bool drawn = isStaffLine(*staff, step / 2) || !lines.noteLedgerLinesOnly;
                if (drawn) {
                    const int x = isStaffLine(*staff, step / 2) ? staff->width() - 3 : int(staff->noteCentreX() + s);
                    y = drawnRow(empty, x, staff->stepY(step));
                    QVERIFY2(y >= 0, qPrintable(name + " is not drawn"));
                }
            }
            QTest::mouseClick(staff, Qt::LeftButton, {}, QPoint(staff->width() / 2, y));
            QVERIFY2(!notes.isEmpty() && notes.last().at(0).toString() == name,
                     qPrintable(QString("a click at %1 gives %2, not %3")
                                    .arg(y)
                                    .arg(notes.isEmpty() ? QString() : notes.last().at(0).toString(), name)));
            QCOMPARE(staff->currentNote(), name);
            QCOMPARE(staff->headStep(), step);
            ++clicked;
        }
        // At least the staff and a ledger line above and below it.
        QVERIFY(clicked >= 13);
        recorder.finishAll();
    }

    void staffNoteKeepsItsStepAfterResizes_data() { addPageRows(false); }

    void staffNoteKeepsItsStepAfterResizes()
    {
        QFETCH(int, id);
        QFETCH(bool, octaveDown);
        QFETCH(QSize, size);
        BcTest::SoundRecorder recorder;
        auto page = shownPage(id, octaveDown, size);
        QVERIFY(page);
        NotesWidget* staff = staffOf(*page);

        // The top line of the lower staff shown (the bass staff's A, the
        // treble staff's F), and the lowest named position drawn.
        const bool bassShown = !staff->lineParameters().bassStaffHidden;
        const int top = bassShown ? 32 : 20;
        QTest::mouseClick(staff, Qt::LeftButton, {}, QPoint(staff->width() / 2, qRound(staff->stepY(top))));
        const QString note = staff->currentNote();
        QCOMPARE(note, StaffPositionTables::stepName(top, staff->octaveShift()));
        verifyHeadOn(*staff, top, "before");

        for (const QSize& other : windowSizes.mid(1) + windowSizes.mid(0, 1)) {
            resizeWindow(*page, other);
            const QByteArray where = QString("%1 at %2x%3").arg(note).arg(other.width()).arg(other.height()).toLatin1();
            verifyHeadOn(*staff, top, where.constData());
            QCOMPARE(staff->currentNote(), note);
            QVERIFY(staff->noteLabelText().contains(note));
        }
        recorder.finishAll();
    }

    void boardNoteKeepsItsStepAfterResizes_data() { addPageRows(false); }

    void boardNoteKeepsItsStepAfterResizes()
    {
        QFETCH(int, id);
        QFETCH(bool, octaveDown);
        QFETCH(QSize, size);
        BcTest::SoundRecorder recorder;
        auto page = shownPage(id, octaveDown, size);
        QVERIFY(page);
        NotesWidget* staff = staffOf(*page);
        PictureBoard* board = finderOf(*page)->boardWidget();

        // Each natural note the board answers somewhere, clicked where it
        // answers it; every one lands on its own step and stays there.
        QStringList picked;
        for (int y = 2; y < board->height() && picked.size() < 4; y += 3) {
            for (int x = 2; x < board->width() && picked.size() < 4; x += 7) {
                const QString hit = board->noteAt(x, y);
                if (hit.isEmpty() || hit.endsWith('#') || picked.contains(hit) || staff->notePoint(hit).isNull())
                    continue;
                QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(x, y));
                if (staff->currentNote() != hit)
                    continue;
                picked << hit;
                const int step = StaffPositionTables::noteStep(hit, staff->octaveShift());
                verifyHeadOn(*staff, step, qPrintable(hit));
                for (const QSize& other : windowSizes.mid(1) + windowSizes.mid(0, 1)) {
                    resizeWindow(*page, other);
                    const QByteArray where
                        = QString("%1 at %2x%3").arg(hit).arg(other.width()).arg(other.height()).toLatin1();
                    verifyHeadOn(*staff, step, where.constData());
                    QCOMPARE(staff->currentNote(), hit);
                }
            }
        }
        QVERIFY(!picked.isEmpty());
        recorder.finishAll();
    }

    // Down to the staff's bottom edge a click puts a head drawn whole on
    // the paper, and no line is drawn under the lowest head it reaches:
    // the lowest note a click reaches has its room (C1 under the bass's
    // "8" and D2 under the guitar's treble clef were cut in half).
    void lowestHeadsAreWholeOnThePaper_data() { addPageRows(true); }

    void lowestHeadsAreWholeOnThePaper()
    {
        QFETCH(int, id);
        QFETCH(bool, octaveDown);
        QFETCH(QSize, size);
        BcTest::SoundRecorder recorder;
        CleforaMainPage* page = m_shared.at(id, octaveDown, size);
        QVERIFY(page);
        NotesWidget* staff = staffOf(*page);
        QWidget* panel = finderOf(*page)->staffPanel();
        const QPoint origin = staff->mapTo(panel, QPoint(0, 0));
        // From the bottom line of the lower staff shown.
        const int bottomLine = staff->lineParameters().bassStaffHidden ? 14 : 20;
        int pictured = INT_MIN;
        for (int y = qRound(staff->stepY(2 * bottomLine)); y < staff->height(); ++y) {
            QTest::mouseClick(staff, Qt::LeftButton, {}, QPoint(staff->width() / 2, y));
            const QByteArray where = QString("a click at y %1 of %2").arg(y).arg(staff->height()).toLatin1();
            const QRect head = staff->noteHeadRect().translated(origin);
            QVERIFY2(!head.isNull(), where.constData());
            QVERIFY2(panel->rect().contains(head) && staff->geometry().contains(head), where.constData());
            if (staff->headStep() == pictured)
                continue;
            pictured = staff->headStep();
            const QImage shot = panel->grab().toImage();
            QVERIFY2(darkPixels(shot, head) > head.width() * head.height() / 4, where.constData());
        }
        // The last click, at the bottom edge: on or under the lowest line.
        const QVector<int> ledger = staff->ledgerLines();
        QVERIFY(ledger.isEmpty() || 2 * ledger.last() <= staff->headStep());
        recorder.finishAll();
    }

    // The two notes the edge used to cut, at the viewer's window size and
    // at the desktop sizes where the staff once lost its lowest line.
    void notesOnceCutAreReached_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QSize>("size");
        for (const QSize& size : {QSize(800, 600), QSize(1900, 1000), QSize(1920, 1080)}) {
            QTest::addRow("bass 8 %dx%d", size.width(), size.height()) << int(InstrumentId::BassGuitar) << "C1" << size;
            QTest::addRow("guitar 8 %dx%d", size.width(), size.height()) << int(InstrumentId::Guitar) << "D2" << size;
        }
    }

    void notesOnceCutAreReached()
    {
        QFETCH(int, id);
        QFETCH(QString, note);
        QFETCH(QSize, size);
        BcTest::SoundRecorder recorder;
        auto page = shownPage(id, true, size);
        QVERIFY(page);
        NotesWidget* staff = staffOf(*page);
        QTest::mouseClick(staff, Qt::LeftButton, {}, QPoint(staff->width() / 2, staff->height() - 1));
        QCOMPARE(staff->currentNote(), note);
        // Its ledger line is drawn, as the last one.
        const int step = StaffPositionTables::noteStep(note, staff->octaveShift());
        QVERIFY(!staff->ledgerLines().isEmpty());
        QCOMPARE(2 * staff->ledgerLines().last(), step);
        recorder.finishAll();
    }

    // A click at the staff's bottom edge answers the same note at every
    // window size: a step under the instrument's lowest note, or the note
    // itself where that step would be a line the staff does not draw.
    void lowestNoteIsTheSameAtEverySize_data() { addPageRows(false); }

    void lowestNoteIsTheSameAtEverySize()
    {
        QFETCH(int, id);
        QFETCH(bool, octaveDown);
        QFETCH(QSize, size);
        BcTest::SoundRecorder recorder;
        auto page = shownPage(id, octaveDown, size);
        QVERIFY(page);
        NotesWidget* staff = staffOf(*page);
        int lowest = INT_MIN;
        for (const auto& entry : StaffPositionTables::row(staff->instrumentName(), staff->clefMode()))
            lowest = qMax(lowest, StaffPositionTables::noteStep(entry.first, staff->octaveShift()));
        const bool lineLeftOut = (lowest + 1) % 2 == 0 && (lowest + 1) / 2 >= staff->lineParameters().lineCount;
        const QString expected = StaffPositionTables::stepName(lineLeftOut ? lowest : lowest + 1, staff->octaveShift());
        const QList<QSize> sizes = {size, {1900, 1000}, {1920, 1080}, {640, 400}, {1500, 450}, {800, 600}};
        for (const QSize& other : sizes) {
            resizeWindow(*page, other);
            QTest::mouseClick(staff, Qt::LeftButton, {}, QPoint(staff->width() / 2, staff->height() - 1));
            QVERIFY2(staff->currentNote() == expected, qPrintable(QString("%1 at %2x%3, not %4")
                                                                      .arg(staff->currentNote())
                                                                      .arg(other.width())
                                                                      .arg(other.height())
                                                                      .arg(expected)));
            const QRect head = staff->noteHeadRect();
            QVERIFY(staff->rect().contains(head));
        }
        recorder.finishAll();
    }

    // What the staff teaches to read stands out from the paper under it:
    // lines, clefs and the head at 3:1 or more, measured on the panel as
    // it is painted.
    void drawingsStandOutFromThePaper_data() { addPageRows(true); }

    void drawingsStandOutFromThePaper()
    {
        QFETCH(int, id);
        QFETCH(bool, octaveDown);
        QFETCH(QSize, size);
        BcTest::SoundRecorder recorder;
        CleforaMainPage* page = m_shared.at(id, octaveDown, size);
        QVERIFY(page);
        NotesWidget* staff = staffOf(*page);
        QWidget* panel = finderOf(*page)->staffPanel();
        const StaffLineParameters lines = staff->lineParameters();
        const qreal s = staff->lineSpacing();
        const int offset = lines.lineOffset;

        // A head on the top line of the lower staff shown.
        const int top = lines.bassStaffHidden ? 20 : 32;
        QTest::mouseClick(staff, Qt::LeftButton, {}, QPoint(staff->width() / 2, qRound(staff->stepY(top))));
        QCOMPARE(staff->headStep(), top);
        const QImage shot = panel->grab().toImage();
        const QPoint origin = staff->mapTo(panel, QPoint(0, 0));
        auto inPanel = [&](const QRectF& r) { return r.toAlignedRect().translated(origin); };

        auto verifyStandsOut = [&](const QString& what, const QRect& area) {
            const double ratio = BcTest::spanContrast(shot, area);
            QVERIFY2(ratio >= 3.0, qPrintable(QString("%1: %2:1").arg(what).arg(ratio, 0, 'f', 2)));
        };
        // Each staff line at the right end, with the space below it.
        for (int line = 10; line <= 20; ++line) {
            if (!isStaffLine(*staff, line))
                continue;
            const qreal y = staff->stepY(2 * line);
            verifyStandsOut(QString("line %1").arg(line), inPanel(QRectF(staff->width() - 12, y - 2, 6, s / 2 + 2)));
        }
        if (!lines.trebleStaffHidden)
            verifyStandsOut("treble clef", inPanel(QRectF(0, (8 - offset) * s, 8 * s, 8 * s)));
        if (!lines.bassStaffHidden)
            verifyStandsOut("bass clef", inPanel(QRectF(0, (16 - offset) * s, 4 * s, 4 * s)));
        const QRect head = staff->noteHeadRect();
        verifyStandsOut("head", head.adjusted(-2, -2, 2, 2).translated(origin));
        recorder.finishAll();
    }

    // The sharp or flat sits just before its head at every window size:
    // the blank between their inks is the same share of a line spacing at
    // 800 x 600 as at 1,900 x 1,000, and less than half the head's ink.
    void signSitsBesideItsHead_data()
    {
        QTest::addColumn<QString>("how");
        for (const char* how : {"sharp", "flat", "board"})
            QTest::newRow(how) << QString(how);
    }

    void signSitsBesideItsHead()
    {
        QFETCH(QString, how);
        BcTest::SoundRecorder recorder;
        QVector<qreal> gaps;
        qreal slack = 0;
        for (const QSize& size : {QSize(800, 600), QSize(1900, 1000)}) {
            auto page = shownPage(int(InstrumentId::BassGuitar), false, size);
            QVERIFY(page);
            NotesWidget* staff = staffOf(*page);
            const QImage empty = staff->grab().toImage();
            if (how == "board") {
                // A sharp note clicked on the fretboard.
                PictureBoard* board = finderOf(*page)->boardWidget();
                QPoint sharp;
                for (int y = 2; y < board->height() && sharp.isNull(); y += 3) {
                    for (int x = 2; x < board->width() && sharp.isNull(); x += 7) {
                        if (board->noteAt(x, y).endsWith('#'))
                            sharp = QPoint(x, y);
                    }
                }
                QVERIFY(!sharp.isNull());
                QTest::mouseClick(board, Qt::LeftButton, {}, sharp);
            } else {
                QTest::mouseClick(how == "sharp" ? staff->sharpButton() : staff->flatButton(), Qt::LeftButton);
                // The space between the bass staff's second and third lines.
                QTest::mouseClick(staff, Qt::LeftButton, {}, QPoint(staff->width() / 2, qRound(staff->stepY(35))));
            }
            QVERIFY(staff->isSharp() || staff->isFlat());
            const QRect head = staff->noteHeadRect();
            QVERIFY(!head.isNull());
            const QImage shot = staff->grab().toImage();
            // The middle half of the head's rows, clear of ledger lines.
            const qreal s = staff->lineSpacing();
            const QVector<bool> ink
                = addedColumns(empty, shot, head.top() + qRound(s / 4), head.bottom() - qRound(s / 4));
            int headLeft = head.center().x();
            while (headLeft > 0 && ink.at(headLeft - 1))
                --headLeft;
            int headRight = head.center().x();
            while (headRight + 1 < ink.size() && ink.at(headRight + 1))
                ++headRight;
            int signRight = headLeft - 1;
            while (signRight >= 0 && !ink.at(signRight))
                --signRight;
            QVERIFY2(signRight >= 0, "no sign drawn");
            const int gap = headLeft - signRight - 1;
            const QString where = QString("%1 at %2x%3: %4 px between sign and head, %5 spacings, head %6 px")
                                      .arg(staff->currentNote())
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(gap)
                                      .arg(gap / s, 0, 'f', 2)
                                      .arg(headRight - headLeft + 1);
            QVERIFY2(gap >= 1 && gap <= (headRight - headLeft + 1) / 2, qPrintable(where));
            gaps << gap / s;
            // A pixel either way at each end.
            slack += 2 / s;
        }
        QVERIFY2(qAbs(gaps.at(0) - gaps.at(1)) <= slack,
                 qPrintable(QString("%1 and %2 spacings").arg(gaps.at(0)).arg(gaps.at(1))));
        recorder.finishAll();
    }

    // The piano chord finder's staves keep the chord's heads on their lines
    // and spaces at every size: each picture is the one before, scaled.
    void chordFinderStavesScaleWhole()
    {
        BcTest::SoundRecorder recorder;
        PianoChordsHarmodexMainPage page;
        page.resize(windowSizes.first());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        PianoHarmodexWidget* display = page.pianoDisplay();
        QVERIFY(!display->treble()->notes().isEmpty());
        QImage before[2] = {display->treble()->grab().toImage(), display->bass()->grab().toImage()};
        for (const QSize& size : windowSizes.mid(1)) {
            resizeWindow(page, size);
            const QImage after[2] = {display->treble()->grab().toImage(), display->bass()->grab().toImage()};
            for (int i = 0; i < 2; ++i) {
                const QImage scaled
                    = before[i].scaled(after[i].size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                int differing = 0;
                for (int y = 0; y < scaled.height(); ++y) {
                    for (int x = 0; x < scaled.width(); ++x)
                        differing += qAbs(qGray(scaled.pixel(x, y)) - qGray(after[i].pixel(x, y))) > 80 ? 1 : 0;
                }
                QVERIFY2(differing < scaled.width() * scaled.height() / 50,
                         qPrintable(QString("staff %1 at %2x%3: %4 pixels")
                                        .arg(i)
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(differing)));
                before[i] = after[i];
            }
        }
        recorder.finishAll();
    }
};

BC_APP_TEST_MAIN(TestStaffOnPages)
#include "tst_staffonpages.moc"
