// Painting the fretboard and the staff, each beside a widget of the same
// size that paints one cached picture the same way (the least a paint can
// cost): the same widget render, the same window background fill, the same
// drawPixmap into the widget's rectangle.
//   - the board 1920 pixels wide with a note shown (pictures scaled once);
//   - the board when the shown note changes at every paint;
//   - the board resized at every paint (its pictures decoded again);
//   - a training answer: the next position marked, then painted (the target
//     is under 2 ms at 1920 pixels);
//   - the staff at a pointer move (naming the note, then painting).

#include "QZMusic/notefinder/BassBoard.h"
#include "QZMusic/staff/NotesWidget.h"
#include "QZMusicCore/staff/StaffPositionTables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<std::string, double> g_nsPerPaint;

void record(benchmark::State& state, const std::string& name, double totalNs)
{
    if (state.iterations() > 0)
        g_nsPerPaint[name] = totalNs / double(state.iterations());
}

// One paint of a widget alone (no children) into a picture of its size.
void paintOnce(QWidget& widget, QImage& target)
{
    widget.render(&target, QPoint(), QRegion(), QWidget::DrawWindowBackground);
}

// The reference: a frame that paints one picture, scaled once to its size,
// into its rectangle, as the board does with its cached background.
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

void drawCached(benchmark::State& state, const QSize& size, const std::string& name)
{
    CachedPictureFrame frame(size);
    frame.show();
    QCoreApplication::processEvents();
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    paintOnce(frame, target);
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        paintOnce(frame, target);
    record(state, name, double(clock.nsecsElapsed()));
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
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        paintOnce(board, target);
    record(state, "board", double(clock.nsecsElapsed()));
}

void BM_BoardPaint_NoteChangedEachPaint(benchmark::State& state)
{
    QZMusic::BassBoard board;
    showWide(board);
    QImage target(board.size(), QImage::Format_ARGB32_Premultiplied);
    paintOnce(board, target);
    int i = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        board.slotSetNote(++i % 2 ? "A2" : "C3", 0);
        paintOnce(board, target);
    }
    record(state, "board, note changed", double(clock.nsecsElapsed()));
}

void BM_BoardPaint_Resized(benchmark::State& state)
{
    QZMusic::BassBoard board;
    showWide(board);
    board.slotSetNote("A2", 0);
    QImage target(QSize(1920, board.height()), QImage::Format_ARGB32_Premultiplied);
    paintOnce(board, target);
    int i = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        board.resize(++i % 2 ? 1900 : 1920, 100);
        paintOnce(board, target);
    }
    record(state, "board, resized", double(clock.nsecsElapsed()));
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
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        ++answer;
        const int string = answer % strings;
        board.showTrainingPosition(string, (answer * 7) % board.stringPoints().value(string).size());
        paintOnce(board, target);
    }
    record(state, "board, training answer", double(clock.nsecsElapsed()));
}

void BM_Reference_BoardSizedDrawPixmap(benchmark::State& state)
{
    drawCached(state, boardSize(), "board reference");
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
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        y = (y + 7) % staff.height();
        QMouseEvent move(QEvent::MouseMove, QPointF(staff.width() / 2, y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&staff, &move);
        paintOnce(staff, target);
    }
    record(state, "staff", double(clock.nsecsElapsed()));
}

void BM_Reference_StaffSizedDrawPixmap(benchmark::State& state)
{
    drawCached(state, staffSize, "staff reference");
}

BENCHMARK(BM_BoardPaint_NoteShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardPaint_NoteChangedEachPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardPaint_Resized)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardPaint_TrainingAnswer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_BoardSizedDrawPixmap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StaffPaint_PointerMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_StaffSizedDrawPixmap)->Unit(benchmark::kMicrosecond);

void printRatio(const char* what, const std::string& measured, const std::string& reference)
{
    if (!g_nsPerPaint.count(measured) || !g_nsPerPaint.count(reference) || g_nsPerPaint[reference] <= 0)
        return;
    std::printf("%-38s %9.1f us against %8.1f us for one cached picture: %.2fx\n", what, g_nsPerPaint[measured] / 1000,
                g_nsPerPaint[reference] / 1000, g_nsPerPaint[measured] / g_nsPerPaint[reference]);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    printRatio("board 1920 wide, note shown:", "board", "board reference");
    printRatio("board, note changed at each paint:", "board, note changed", "board reference");
    printRatio("board, resized at each paint:", "board, resized", "board reference");
    printRatio("board, training answer:", "board, training answer", "board reference");
    if (g_nsPerPaint.count("board, training answer"))
        std::printf("training answer at 1920 px: %.2f ms (target under 2 ms)\n",
                    g_nsPerPaint["board, training answer"] / 1e6);
    printRatio("staff 1920 x 600, pointer move:", "staff", "staff reference");
    return 0;
}
