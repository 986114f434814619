// Opens style sheets of 1, 4 and 16 MB in the editor, of short lines and of
// one long line, and prints the time until the text is in, highlighted and
// painted, the longest the event loop stood still meanwhile, and the time
// per MB, which stays flat when loading is linear in the size. No other program
// does this same work, so the figures are absolute, without a ratio.
//
//     QT_QPA_PLATFORM=offscreen build/bench/bench_stylesheet [short|long] [MB...]

#include "widgets/cssedit/CssDoc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

QByteArray sheet(qint64 bytes, bool oneLine)
{
    const QByteArray rule = oneLine ? QByteArray("QLabel#n { color: #102030; margin: 2px; } /* a */ ")
                                    : QByteArray("QLabel#n { color: #102030; }\n");
    QByteArray text;
    text.reserve(int(bytes + rule.size()));
    while (text.size() < bytes)
        text += rule;
    text.truncate(int(bytes));
    return text;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Run
{
    double seconds = 0;
    double longestStall = 0;
};

Run open(const QString& path)
{
    QZWidgets::CssDoc doc;
    doc.resize(800, 600);
    doc.show();
    QApplication::processEvents();
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    double stall = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        stall = std::max(stall, sinceTick.nsecsElapsed() / 1e9);
        sinceTick.restart();
    });
    clock.start();
    sinceTick.start();
    tick.start();
    if (!doc.loadFile(path))
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
    stall = std::max(stall, sinceTick.nsecsElapsed() / 1e9);
    sinceTick.restart();
    while (doc.isLoading())
        QApplication::processEvents();
    // The lines in view laid out and painted.
    doc.viewport()->repaint();
    const double seconds = clock.nsecsElapsed() / 1e9;
    stall = std::max(stall, sinceTick.nsecsElapsed() / 1e9);
    return {seconds, stall};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Arguments narrow the run (for a profiler): the kind, then sizes.
    QStringList args = app.arguments().mid(1);
    std::vector<bool> kinds{false, true};
    if (!args.isEmpty() && (args.first() == "short" || args.first() == "long"))
        kinds = {args.takeFirst() == "long"};
    std::vector<int> sizes;
    for (const QString& arg : args)
        sizes.push_back(arg.toInt());
    if (sizes.empty())
        sizes = {1, 4, 16};
    QTemporaryDir folder;
    std::printf("%-12s %6s %10s %10s %12s %10s\n", "kind", "MB", "seconds", "s per MB", "longest stall", "peak MB");
    for (const bool oneLine : kinds) {
        for (const int megabytes : sizes) {
            const QString path = folder.filePath(QStringLiteral("sheet.qss"));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 1;
            // 16 MB stays within the 16 MiB the editor opens.
            file.write(sheet(qint64(megabytes) * 1000 * 1000, oneLine));
            file.close();
            std::vector<Run> runs;
            for (int round = 0; round < 3; ++round)
                runs.push_back(open(path));
            std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
            const Run& median = runs[1];
            double stall = 0;
            for (const Run& run : runs)
                stall = std::max(stall, run.longestStall);
            std::printf("%-12s %6d %10.3f %10.3f %12.3f %10ld\n", oneLine ? "one line" : "short lines", megabytes,
                        median.seconds, median.seconds / megabytes, stall, peakKilobytes() / 1024);
            std::fflush(stdout);
        }
    }
    std::printf("seconds: until the text is in, highlighted and painted (median of 3); s per MB flat = linear;\n"
                "longest stall: the longest the event loop waited meanwhile; peak MB: the process so far\n");
    return 0;
}
