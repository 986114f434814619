#include "QZMusic/notefinder/BalalaikaClefora.h"
#include "QZMusic/notefinder/BanjoClefora.h"
#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "QZMusic/notefinder/BoardBase.h"
#include "QZMusic/notefinder/GuitarClefora.h"
#include "QZMusic/notefinder/MandolinClefora.h"
#include "QZMusic/notefinder/UkuleleClefora.h"
#include "QZMusic/notefinder/ViolaClefora.h"
#include "QZMusic/notefinder/ViolinClefora.h"
#include "QZMusicCore/notes/Note.h"

#include "../NoteFinderPages.h"
#include "AppTestMain.h"
#include "PaintedStrings.h"
#include "SoundRecorder.h"

#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include <cmath>
#include <memory>

using namespace QZMusic;

namespace {

// A painted string as the straight line it is, fitted through where the
// picture shows it along the neck; a column where a fret wire or an inlay
// hides it counts for nothing. Reference units; NaN slope when too little
// of it shows.
struct PaintedLine
{
    double slope = std::nan("");
    double intercept = 0;
    double at(double x) const { return intercept + slope * x; }
};

PaintedLine fitPaintedString(const BcTest::PaintedStrings& painted, int string, double from, double to)
{
    QVector<QPointF> seen;
    for (double x = from; x < to; x += 2) {
        const double y = painted.stringY(string, x);
        if (!std::isnan(y))
            seen.append(QPointF(x, y));
    }
    PaintedLine line;
    for (int round = 0; round < 2; ++round) {
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (const QPointF& p : qAsConst(seen)) {
            // The second round leaves out what lies off the first line.
            if (round == 1 && std::abs(p.y() - line.at(p.x())) > 1.5)
                continue;
            n += 1;
            sx += p.x();
            sy += p.y();
            sxx += p.x() * p.x();
            sxy += p.x() * p.y();
        }
        if (n < 10 || n < seen.size() / 2)
            return PaintedLine();
        line.slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        line.intercept = (sy - line.slope * sx) / n;
    }
    return line;
}

} // namespace

// Every string of every board page, swept every few pixels where the
// picture paints it, from the nut (a short string: where it begins) to the
// last fret, at three window sizes: each pixel on the string names the note
// of the fret space under it, and along the string those notes climb one
// position at a time through every fret. The sweep asks the hit test
// itself; every tenth place is also clicked.
class TestBoardClicks : public QObject
{
    Q_OBJECT
private slots:
    void paintedStringsAnswer_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QSize>("window");
        for (const Instrument* instrument : Instrument::all()) {
            if (!instrument->fretboard)
                continue;
            for (const QSize& size : {QSize(800, 600), QSize(1280, 800), QSize(1900, 1000)}) {
                QTest::addRow("%s %dx%d", qPrintable(instrument->key), size.width(), size.height())
                    << int(instrument->id) << size;
            }
        }
    }
    void paintedStringsAnswer()
    {
        QFETCH(int, id);
        QFETCH(QSize, window);
        const Instrument& instrument = Instrument::get(InstrumentId(id));
        const FretboardTable& table = *instrument.fretboard;
        const QImage picture(instrument.boardPicture());
        QVERIFY(!picture.isNull());
        const BcTest::PaintedStrings painted(picture, table);
        const double nut = painted.nutX();
        QVERIFY(!std::isnan(nut));

        BcTest::SoundRecorder recorder;
        auto page = BcTest::makeNoteFinderPage(instrument.id);
        page->resize(window);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        BoardBase* board = page->findChild<BoardBase*>();
        QVERIFY(board);
        QVERIFY(board->width() > 0 && board->height() > 0);
        QSignalSpy notes(board, &BoardBase::noteChanged);
        const FretboardNeck& neck = board->neck();
        const QSize reference = FretboardTable::referenceSize();
        const double unitsPerPixel = double(reference.width()) / board->width();

        for (int string = 0; string < table.stringCount(); ++string) {
            const int first = table.firstOwnPosition(string);
            // Over the bone (or a short string's spike) the string is found
            // just beside it.
            const double begins = first == 0 ? nut : painted.stringStart(string) + 1;
            QVERIFY(!std::isnan(begins));
            const PaintedLine line = fitPaintedString(painted, string, begins + (first == 0 ? 4 : 8), neck.lastStop());
            QVERIFY2(!std::isnan(line.slope), qPrintable(QString("string %1 not found").arg(string)));
            int lastPosition = first - 1;
            int found = 0;
            int clicked = 0;
            for (int px = qCeil(begins / unitsPerPixel); (px + 0.5) * unitsPerPixel < neck.lastStop(); px += 3) {
                const double x = (px + 0.5) * unitsPerPixel;
                const double y = line.at(x);
                ++found;
                const QPoint pixel(px, int(y * board->height() / reference.height()));
                // Where a short string begins, before its fret, it sounds
                // its first note.
                const int position = qMax(first, neck.positionAt(string, x));
                const QString expected = table.hitNameAt(string, position);
                const QString where = QString("string %1 at (%2, %3), reference (%4, %5), position %6")
                                          .arg(string)
                                          .arg(pixel.x())
                                          .arg(pixel.y())
                                          .arg(x, 0, 'f', 1)
                                          .arg(y, 0, 'f', 1)
                                          .arg(position);
                const QString answer = board->noteAt(pixel.x(), pixel.y());
                QVERIFY2(!answer.isEmpty(), qPrintable(where + " answers nothing"));
                QVERIFY2(answer == expected, qPrintable(where + " answers " + answer + ", not " + expected));
                // Up the neck one fret space at a time, none left out.
                QVERIFY2(position == lastPosition || position == lastPosition + 1,
                         qPrintable(where + QString(" after position %1").arg(lastPosition)));
                lastPosition = position;

                if (found % 10 == 1) {
                    notes.clear();
                    QTest::mouseClick(board, Qt::LeftButton, {}, pixel);
                    QVERIFY2(notes.count() == 1, qPrintable(where + " clicked answers nothing"));
                    QCOMPARE(Note::fromName(notes.at(0).at(0).toString(), notes.at(0).at(1).toInt()).hitName(),
                             expected);
                    ++clicked;
                }
            }
            QCOMPARE(lastPosition, neck.positionAt(string, neck.lastStop()));
            QVERIFY(clicked > 0);
        }
        recorder.finishAll();
    }
};

BC_APP_TEST_MAIN(TestBoardClicks)
#include "tst_boardclicks.moc"
