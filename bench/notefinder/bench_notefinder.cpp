// Painting the fretboard and the staff, in absolute times:
//   - the board 1920 pixels wide with a note shown (pictures scaled once);
//   - the board when the shown note changes at every paint;
//   - the board resized at every paint (its pictures decoded again);
//   - a training answer: the next position marked, then painted (the target
//     is under 2 ms at 1920 pixels);
//   - the staff at a pointer move (naming the note, then painting).
// No other widget draws a bass fretboard or a staff like these, so there is
// no peer and no ratio. Beside each figure stand two references of the same
// size through the same widget render: the floor, an empty widget whose
// paint is the window background fill alone (the least any paint of that
// size costs here), and a widget that draws one cached picture over it, as
// the board does with its cached background. The cases and the references
// run in alternating rounds, so a busy machine weighs on them alike; the
// figures are medians.

#include "QZMusic/notefinder/BassBoard.h"
#include "QZMusic/staff/NotesWidget.h"
#include "QZMusicCore/staff/StaffPositionTables.h"

#include "AlternatingRounds.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// One paint of a widget alone (no children) into a picture of its size.
void paintOnce(QWidget& widget, QImage& target)
{
    widget.render(&target, QPoint(), QRegion(), QWidget::DrawWindowBackground);
}

// A frame that paints one picture, scaled once to its size, into its
// rectangle, as the board does with its cached background.
class CachedPictureFrame : public QFrame
{
public:
    explicit CachedPictureFrame(const QSize& size)
    {
        m_picture = QPixmap(":/Bass_0@2x.jpg").scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_picture.setDevicePixelRatio(1);
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), m_picture);
    }

private:
    QPixmap m_picture;
};

void paintRepeatedly(benchmark::State& state, QWidget& widget, const QSize& size)
{
    widget.setFixedSize(size);
    widget.show();
    QCoreApplication::processEvents();
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    paintOnce(widget, target);
    for (auto _ : state)
        paintOnce(widget, target);
}

void drawCached(benchmark::State& state, const QSize& size)
{
    CachedPictureFrame frame(size);
    paintRepeatedly(state, frame, size);
}

// The floor: a widget that paints nothing itself, so its render is the
// window background fill alone.
void drawNothing(benchmark::State& state, const QSize& size)
{
    QWidget empty;
    paintRepeatedly(state, empty, size);
}

// The board 1920 pixels wide, shown, its first events handled.
void showWide(QWidget& board)
{
    board.resize(1920, 100);
    board.show();
    QCoreApplication::processEvents();
}

QSize boardSize()
{
    QZMusic::BassBoard board;
    showWide(board);
    return board.size();
}

void BM_BoardPaint_NoteShown(benchmark::State& state)
{
    QZMusic::BassBoard board;
    showWide(board);
    board.slotSetNote("A2", 0);
    QImage target(board.size(), QImage::Format_ARGB32_Premultiplied);
    paintOnce(board, target);
    for (auto _ : state)
        paintOnce(board, target);
}

void BM_BoardPaint_NoteChangedEachPaint(benchmark::State& state)
{
    QZMusic::BassBoard board;
    showWide(board);
    QImage target(board.size(), QImage::Format_ARGB32_Premultiplied);
    paintOnce(board, target);
    int i = 0;
    for (auto _ : state) {
        board.slotSetNote(++i % 2 ? "A2" : "C3", 0);
        paintOnce(board, target);
    }
}

void BM_BoardPaint_Resized(benchmark::State& state)
{
    QZMusic::BassBoard board;
    showWide(board);
    board.slotSetNote("A2", 0);
    QImage target(QSize(1920, board.height()), QImage::Format_ARGB32_Premultiplied);
    paintOnce(board, target);
    int i = 0;
    for (auto _ : state) {
        board.resize(++i % 2 ? 1900 : 1920, 100);
        paintOnce(board, target);
    }
}

void BM_BoardPaint_TrainingAnswer(benchmark::State& state)
{
    QZMusic::BassBoard board;
    showWide(board);
    board.checkTrainingButton();
    board.slotSetInTraining(true);
    board.showTrainingPosition(0, 0);
    QImage target(board.size(), QImage::Format_ARGB32_Premultiplied);
    paintOnce(board, target);
    // Every answer moves to another position, as a run of training does.
    const int strings = board.stringPoints().size();
    int answer = 0;
    for (auto _ : state) {
        ++answer;
        const int string = answer % strings;
        board.showTrainingPosition(string, (answer * 7) % board.stringPoints().value(string).size());
        paintOnce(board, target);
    }
}

void BM_Reference_BoardSizedDrawPixmap(benchmark::State& state)
{
    drawCached(state, boardSize());
}

void BM_Floor_BoardSizedBackground(benchmark::State& state)
{
    drawNothing(state, boardSize());
}

const QSize staffSize(1920, 600);

void BM_StaffPaint_PointerMove(benchmark::State& state)
{
    QZMusic::NotesWidget staff;
    staff.setLineParameters(QZMusic::StaffPositionTables::lineParameters("Bass", true));
    staff.resize(staffSize);
    staff.show();
    QCoreApplication::processEvents();
    QImage target(staff.size(), QImage::Format_ARGB32_Premultiplied);
    paintOnce(staff, target);
    int y = 0;
    for (auto _ : state) {
        y = (y + 7) % staff.height();
        QMouseEvent move(QEvent::MouseMove, QPointF(staff.width() / 2, y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&staff, &move);
        paintOnce(staff, target);
    }
}

void BM_Reference_StaffSizedDrawPixmap(benchmark::State& state)
{
    drawCached(state, staffSize);
}

void BM_Floor_StaffSizedBackground(benchmark::State& state)
{
    drawNothing(state, staffSize);
}

const char* const kBoardReference = "Reference_BoardSizedDrawPixmap";
const char* const kStaffReference = "Reference_StaffSizedDrawPixmap";
const char* const kBoardFloor = "Floor_BoardSizedBackground";
const char* const kStaffFloor = "Floor_StaffSizedBackground";

void printFigure(BcBench::MedianReporter& reporter, const char* what, const char* measured, const char* floor,
                 const char* picture)
{
    // Medians in nanoseconds, printed in microseconds.
    const double paint = reporter.median(measured) / 1000;
    const double least = reporter.median(floor) / 1000;
    const double cached = reporter.median(picture) / 1000;
    if (paint <= 0 || least <= 0 || cached <= 0)
        return;
    std::printf("%-38s %9.1f us   (floor: %7.1f us, one cached picture: %7.1f us)\n", what, paint, least, cached);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    BcBench::registerRounds(5, {{"BoardPaint_NoteShown", BM_BoardPaint_NoteShown},
                                {"BoardPaint_NoteChangedEachPaint", BM_BoardPaint_NoteChangedEachPaint},
                                {"BoardPaint_Resized", BM_BoardPaint_Resized},
                                {"BoardPaint_TrainingAnswer", BM_BoardPaint_TrainingAnswer},
                                {kBoardReference, BM_Reference_BoardSizedDrawPixmap},
                                {kBoardFloor, BM_Floor_BoardSizedBackground},
                                {"StaffPaint_PointerMove", BM_StaffPaint_PointerMove},
                                {kStaffReference, BM_Reference_StaffSizedDrawPixmap},
                                {kStaffFloor, BM_Floor_StaffSizedBackground}});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // CPU time: painting runs on this thread alone, and the machine may be busy.
    BcBench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nMedian CPU time per paint, each beside two widgets of the same size rendered alike: the floor, an\n"
                "empty widget (the background fill alone, the least a paint of that size costs), and one that draws a\n"
                "cached picture over it. Absolute figures: no widget paints the same, no ratio.\n");
    printFigure(reporter, "board 1920 wide, note shown:", "BoardPaint_NoteShown", kBoardFloor, kBoardReference);
    printFigure(reporter, "board, note changed at each paint:", "BoardPaint_NoteChangedEachPaint", kBoardFloor,
                kBoardReference);
    printFigure(reporter, "board, resized at each paint:", "BoardPaint_Resized", kBoardFloor, kBoardReference);
    printFigure(reporter, "board, training answer:", "BoardPaint_TrainingAnswer", kBoardFloor, kBoardReference);
    const double answer = reporter.median("BoardPaint_TrainingAnswer");
    if (answer > 0)
        std::printf("training answer at 1920 px: %.3f ms (target under 2 ms)\n", answer / 1e6);
    printFigure(reporter, "staff 1920 x 600, pointer move:", "StaffPaint_PointerMove", kStaffFloor, kStaffReference);
    benchmark::Shutdown();
    return 0;
}
