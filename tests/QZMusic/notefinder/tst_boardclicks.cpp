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
#include <QtTest>

#include <cmath>
#include <memory>

using namespace QZMusic;

namespace {

// The last position of a string on the fingerboard: a last one that
// sounds the open string again lies on the body.
int lastFret(const FretboardTable& table, int string)
{
    const int first = table.firstOwnPosition(string);
    const int last = table.positionCount(string) - 1;
    return last > first && table.hitNameAt(string, last) == table.hitNameAt(string, first) ? last - 1 : last;
}

} // namespace

// Every string of every board page, clicked where the picture paints it,
// names one of its own notes, at any window size.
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

        for (int string = 0; string < table.stringCount(); ++string) {
            QStringList own;
            for (int p = table.firstOwnPosition(string); p < table.positionCount(string); ++p)
                own << table.hitNameAt(string, p);
            const int first = table.firstOwnPosition(string);
            const int last = lastFret(table, string);
            // Near the nut (a short string: where it begins), mid-board and
            // at the last fret; over the bone or the spike the string is
            // found just beside it.
            const double begins = first == 0 ? nut : painted.stringStart(string) + 1;
            const QVector<QPair<double, double>> places = {
                {begins, begins + (first == 0 ? 4 : 8)},
                {double(table.markerPoint(string, (first + last) / 2).x()), 0},
                {double(table.markerPoint(string, last).x()), 0},
            };
            for (const auto& place : places) {
                const double x = place.first;
                const double y = painted.stringY(string, place.second > 0 ? place.second : x);
                QVERIFY2(!std::isnan(y), qPrintable(QString("string %1 not found at x %2").arg(string).arg(x)));
                const QPoint pixel(qRound(x * board->width() / FretboardTable::referenceSize().width()),
                                   qRound(y * board->height() / FretboardTable::referenceSize().height()));
                notes.clear();
                QTest::mouseClick(board, Qt::LeftButton, {}, pixel);
                const QString where = QString("string %1 clicked at (%2, %3), reference (%4, %5)")
                                          .arg(string)
                                          .arg(pixel.x())
                                          .arg(pixel.y())
                                          .arg(x, 0, 'f', 1)
                                          .arg(y, 0, 'f', 1);
                QVERIFY2(notes.count() == 1, qPrintable(where + " answers nothing"));
                const QString answer
                    = Note::fromName(notes.at(0).at(0).toString(), notes.at(0).at(1).toInt()).hitName();
                QVERIFY2(own.contains(answer), qPrintable(where + " answers " + answer));
            }
        }
        recorder.finishAll();
    }
};

BC_APP_TEST_MAIN(TestBoardClicks)
#include "tst_boardclicks.moc"
