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
    // Clicks between the bass's strings right after the window shrinks,
    // before and after its layout settles, and again after it settles:
    // the board keeps no hit of a size it had before, so each answers
    // nothing or the note of a string beside the point at the board's
    // place and size at that moment, and the marks shown are that note's.
    void gapClicksAfterAResizeAnswerWhatIsUnderThem()
    {
        BcTest::SoundRecorder recorder;
        auto page = BcTest::makeNoteFinderPage(InstrumentId::BassGuitar);
        page->resize(1900, 1000);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        BoardBase* board = page->findChild<BoardBase*>();
        QVERIFY(board);
        QSignalSpy notes(board, &BoardBase::noteChanged);
        const FretboardNeck& neck = board->neck();
        const FretboardTable& table = board->table();
        const QSize reference = FretboardTable::referenceSize();

        // A press first, at the large size, whose note must not come back.
        const QPoint first(neck.fretX().at(3) * board->width() / reference.width(),
                           neck.stringY(0, neck.fretX().at(3)) * board->height() / reference.height());
        QTest::mouseClick(board, Qt::LeftButton, {}, first);
        QCOMPARE(notes.count(), 1);

        // What a click at a page point may answer with the board where it
        // is now: nothing, or a string beside the point at the fret space
        // under it (a box may reach a neighbouring space).
        auto allowed = [&](const QPoint& onPage) {
            const QPoint p = board->mapFrom(page.get(), onPage);
            const QPointF r((p.x() + 0.5) * reference.width() / board->width(),
                            (p.y() + 0.5) * reference.height() / board->height());
            QStringList names;
            for (int string = 0; string < table.stringCount(); ++string) {
                if (std::abs(neck.stringY(string, r.x()) - r.y()) > 2 * FretboardNeck::kBoxHalfHeight)
                    continue;
                const int position = neck.positionAt(string, r.x());
                for (int near = position - 1; near <= position + 1; ++near) {
                    if (position >= 0 && near >= 0 && near < table.positionCount(string))
                        names << table.hitNameAt(string, near);
                }
            }
            return names;
        };
        auto clickAt = [&](const QPoint& onPage, const char* when) {
            notes.clear();
            QTest::mouseClick(board, Qt::LeftButton, {}, board->mapFrom(page.get(), onPage));
            // Where the board is drawn: once the page has laid it out.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QStringList names = allowed(onPage);
            const QString where = QString("(%1, %2) %3").arg(onPage.x()).arg(onPage.y()).arg(when);
            if (notes.isEmpty())
                return;
            const Note note = Note::fromName(notes.last().at(0).toString(), notes.last().at(1).toInt());
            QVERIFY2(names.contains(note.hitName()),
                     qPrintable(where + " answers " + note.hitName() + ", not one of " + names.join(' ')));
            // Marked where that note is played, the clicked place among them.
            QCOMPARE(board->currentNoteKey(), note.imageKey());
        };

        page->resize(800, 600);
        // Before the layout's posted request places the board anew: on a
        // string of the board where it stood, above where it is drawn.
        const int x = neck.fretX().at(5) * board->width() / reference.width();
        const QPoint stale
            = board->mapTo(page.get(), QPoint(x, neck.stringY(1, x) * board->height() / reference.height()));
        const QRect drawnBefore = board->geometry();
        clickAt(stale, "on the board's old place, before the layout settles");
        QVERIFY2(board->geometry() != drawnBefore, "the board stood where it is drawn already");
        QTRY_VERIFY(page->width() == 800);
        QCoreApplication::sendPostedEvents();
        // Between each pair of strings, along the neck, and where it was
        // once answered with a note nobody clicked.
        QVector<QPoint> points = {QPoint(650, 495)};
        for (int string = 0; string + 1 < table.stringCount(); ++string) {
            for (int fret : {1, 5, 9, 14}) {
                const double x = (neck.fretX().at(fret - 1) + neck.fretX().at(fret)) / 2;
                const double y = (neck.stringY(string, x) + neck.stringY(string + 1, x)) / 2;
                const QPoint onBoard(int(x * board->width() / reference.width()),
                                     int(y * board->height() / reference.height()));
                points << board->mapTo(page.get(), onBoard);
            }
        }
        for (int round = 0; round < 2; ++round) {
            for (const QPoint& point : qAsConst(points))
                clickAt(point, round == 0 ? "after" : "again");
        }
        recorder.finishAll();
    }
};

BC_APP_TEST_MAIN(TestBoardClicks)
#include "tst_boardclicks.moc"
