// Painting the fretboard and the staff, each beside a single drawPixmap of
// a cached picture of the same size (the least a paint can cost):
//   - the board 1920 pixels wide with a note shown (pictures scaled once);
//   - the board when the shown note changes at every paint (its overlay is
//     loaded and scaled again, as an uncached board would do at each paint);
//   - the staff at a pointer move (naming the note, then painting).

#include "QZMusic/notefinder/BassBoard.h"
#include "QZMusic/staff/NotesWidget.h"
#include "QZMusicCore/staff/StaffPositionTables.h"

#include <QApplication>
#include <QElapsedTimer>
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

QPixmap cachedPicture(const QSize& size)
{
    QPixmap picture(QPixmap(":/Bass_0@2x.jpg").scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    picture.setDevicePixelRatio(1);
    return picture;
}

void drawCached(benchmark::State& state, const QSize& size, const std::string& name)
{
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    const QPixmap picture = cachedPicture(size);
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawPixmap(0, 0, picture);
    }
    record(state, name, double(clock.nsecsElapsed()));
}

QSize boardSize()
{
    QZMusic::BassBoard board;
    board.resize(1920, 100);
    board.show();
    QCoreApplication::processEvents();
    return board.size();
}

void BM_BoardPaint_NoteShown(benchmark::State& state)
{
    QZMusic::BassBoard board;
    board.resize(1920, 100);
    board.show();
    QCoreApplication::processEvents();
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
    board.resize(1920, 100);
    board.show();
    QCoreApplication::processEvents();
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
BENCHMARK(BM_Reference_BoardSizedDrawPixmap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StaffPaint_PointerMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_StaffSizedDrawPixmap)->Unit(benchmark::kMicrosecond);

void printRatio(const char* what, const std::string& measured, const std::string& reference)
{
    if (!g_nsPerPaint.count(measured) || !g_nsPerPaint.count(reference) || g_nsPerPaint[reference] <= 0)
        return;
    std::printf("%-34s %9.1f us against %8.1f us for one drawPixmap: %.2fx\n", what, g_nsPerPaint[measured] / 1000,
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
    printRatio("staff 1920 x 600, pointer move:", "staff", "staff reference");
    return 0;
}
