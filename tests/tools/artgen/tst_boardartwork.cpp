#include "QZMusicCore/instruments/FretboardNeck.h"
#include "QZMusicCore/instruments/FretboardTable.h"
#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/instruments/KeyboardTable.h"

#include "AppTestMain.h"
#include "PaintedStrings.h"

#include <QImage>

#include <cmath>

using QZMusic::FretboardHitPoints;
using QZMusic::FretboardNeck;
using QZMusic::FretboardTable;
using QZMusic::Instrument;
using QZMusic::InstrumentId;
using QZMusic::KeyboardTable;

namespace {

// Every note a string has at a position of its own.
QStringList notesOf(const FretboardTable& table, int string)
{
    QStringList notes;
    for (int position = table.firstOwnPosition(string); position < table.positionCount(string); ++position)
        notes << table.hitNameAt(string, position);
    return notes;
}

} // namespace

// The fretboard pictures against the boards' hit tables: a string is found
// in the picture by its pixels and must lie in its own click rows wherever
// they run, and the nut where a click on a string names the open string.
class TestBoardArtwork : public QObject
{
    Q_OBJECT
private slots:
    void stringsLieInTheirClickRows_data()
    {
        QTest::addColumn<int>("id");
        for (const Instrument* instrument : Instrument::all()) {
            if (instrument->fretboard)
                QTest::newRow(qPrintable(instrument->key)) << int(instrument->id);
        }
    }
    void stringsLieInTheirClickRows()
    {
        QFETCH(int, id);
        const Instrument& instrument = Instrument::get(InstrumentId(id));
        const FretboardTable& table = *instrument.fretboard;
        const QImage picture(instrument.boardPicture());
        QVERIFY(!picture.isNull());
        const BcTest::PaintedStrings painted(picture, table);

        for (int string = 0; string < table.stringCount(); ++string) {
            const QStringList notes = notesOf(table, string);
            const QVector<FretboardHitPoints> rows = table.stringHitRows(string);
            QVERIFY(!rows.isEmpty());
            // A short string begins inside the box of its open note.
            double start = -1e9;
            if (table.firstOwnPosition(string) > 0) {
                start = painted.stringStart(string);
                const QPoint open = table.markerPoint(string, table.firstOwnPosition(string));
                QVERIFY(!std::isnan(start));
                QVERIFY2(
                    table.hitTest(QPoint(int(start + 1), int(painted.stringY(string, start + 8))))
                        == table.hitNameAt(string, table.firstOwnPosition(string)),
                    qPrintable(
                        QString("string %1 begins at x %2, its open box at %3").arg(string).arg(start).arg(open.x())));
            }
            for (const FretboardHitPoints& row : rows) {
                for (const QPoint& point : row.points) {
                    // Across the box, clear of the fret wires at its sides,
                    // where the string runs; a column on a rim or a bridge
                    // may show no line, the box as a whole must.
                    int found = 0;
                    for (int dx : {-5, 0, 5}) {
                        const double x = point.x() + dx;
                        if (x < start + 7)
                            continue;
                        const double y = painted.stringY(string, x);
                        if (std::isnan(y))
                            continue;
                        ++found;
                        const QString where = QString("string %1 at x %2, box (%3, %4) of %5: painted at y %6")
                                                  .arg(string)
                                                  .arg(x)
                                                  .arg(point.x())
                                                  .arg(point.y())
                                                  .arg(row.hitName)
                                                  .arg(y, 0, 'f', 1);
                        QVERIFY2(y >= point.y() - 5 && y < point.y() + 5, qPrintable(where));
                        const QString answer = table.hitTest(QPoint(int(x), int(y)));
                        QVERIFY2(notes.contains(answer), qPrintable(where + ", answers \"" + answer + "\""));
                    }
                    QVERIFY2(found > 0 || point.x() - 5 < start + 7,
                             qPrintable(QString("string %1 not found in its box (%2, %3)")
                                            .arg(string)
                                            .arg(point.x())
                                            .arg(point.y())));
                }
            }
        }
    }

    void nutAnswersTheOpenStrings_data() { stringsLieInTheirClickRows_data(); }
    void nutAnswersTheOpenStrings()
    {
        QFETCH(int, id);
        const Instrument& instrument = Instrument::get(InstrumentId(id));
        const FretboardTable& table = *instrument.fretboard;
        const BcTest::PaintedStrings painted(QImage(instrument.boardPicture()), table);
        const double nut = painted.nutX();
        QVERIFY(!std::isnan(nut));
        for (int string = 0; string < table.stringCount(); ++string) {
            if (table.firstOwnPosition(string) != 0)
                continue;
            // The string over the bone is found just beside it.
            const double y = painted.stringY(string, nut + 4);
            QVERIFY(!std::isnan(y));
            for (double x : {nut - 1.5, nut, nut + 1.5}) {
                const QString answer = table.hitTest(QPoint(int(x), int(y)));
                QVERIFY2(answer == table.hitNameAt(string, 0),
                         qPrintable(QString("string %1 at the nut (%2, %3) answers \"%4\"")
                                        .arg(string)
                                        .arg(x, 0, 'f', 1)
                                        .arg(y, 0, 'f', 1)
                                        .arg(answer)));
            }
        }
    }

    // The board answers a click on a string by the fret space under it, as
    // the neck's geometry divides them: the picture shows its nut and every
    // fret wire there, a pale line across the dark wood between each two
    // strings.
    void fretsArePaintedWhereTheSpacesDivide_data() { stringsLieInTheirClickRows_data(); }
    void fretsArePaintedWhereTheSpacesDivide()
    {
        QFETCH(int, id);
        const Instrument& instrument = Instrument::get(InstrumentId(id));
        const FretboardTable& table = *instrument.fretboard;
        const FretboardNeck neck(table);
        const QImage picture = QImage(instrument.boardPicture()).convertToFormat(QImage::Format_RGB32);
        const double sx = double(picture.width()) / FretboardTable::referenceSize().width();
        const double sy = double(picture.height()) / FretboardTable::referenceSize().height();
        const BcTest::PaintedStrings painted(picture, table);
        const double nut = painted.nutX();
        QVERIFY(!std::isnan(nut));
        QVERIFY2(std::abs(nut - neck.nut()) <= 1.0,
                 qPrintable(QString("nut painted at %1, not %2").arg(nut).arg(neck.nut())));

        auto grey = [&](double x, double y) { return qGray(picture.pixel(int(x * sx), int(y * sy))); };
        for (int k = 1; k < neck.fretX().size(); ++k) {
            const double x = neck.fretX().at(k);
            for (int s = 0; s + 1 < table.stringCount(); ++s) {
                if (x < neck.stringStart(s) || x < neck.stringStart(s + 1))
                    continue;
                const double y = (neck.stringY(s, x) + neck.stringY(s + 1, x)) / 2;
                const int wire = grey(x, y);
                const int wood = qMax(grey(x - 3, y), grey(x + 3, y));
                QVERIFY2(wire > wood + 40, qPrintable(QString("fret %1 between strings %2 and %3 at x %4: %5 beside %6")
                                                          .arg(k)
                                                          .arg(s)
                                                          .arg(s + 1)
                                                          .arg(x, 0, 'f', 1)
                                                          .arg(wire)
                                                          .arg(wood)));
            }
        }
    }

    // The keyboard is painted from its own intervals: the middle of every
    // key's interval shows that key, dark for a black key and light for a
    // white one, in both bands.
    void pianoKeysArePaintedWhereTheyAnswer()
    {
        const Instrument& piano = Instrument::get(InstrumentId::Piano);
        const KeyboardTable& table = *piano.keyboard;
        const QImage picture(piano.boardPicture());
        QVERIFY(!picture.isNull());
        const double sx = double(picture.width()) / KeyboardTable::referenceSize().width();
        const double sy = double(picture.height()) / KeyboardTable::referenceSize().height();
        auto check = [&](const QVector<KeyboardTable::Interval>& band, double y) {
            for (const KeyboardTable::Interval& key : band) {
                const QPointF middle((key.from + key.to) / 2, y);
                QCOMPARE(table.keyAt(middle), key.key);
                const int light = qGray(picture.pixel(int(middle.x() * sx), int(middle.y() * sy)));
                QVERIFY2(KeyboardTable::isBlack(key.key) ? light < 90 : light > 110,
                         qPrintable(QString("key %1 shows %2").arg(key.key).arg(light)));
            }
        };
        check(table.upper, (table.upperTop + table.bandSplit) / 2);
        check(table.lower, (table.bandSplit + table.lowerBottom) / 2);
    }
};

BC_APP_TEST_MAIN(TestBoardArtwork)
#include "tst_boardartwork.moc"
