/*
 * Checks the notes that fretboards and the piano keyboard answer, in a Qt Test class where a slot
 * ending in _data fills the rows for the slot of the same name. Board rows carry the instrument id
 * as an int, which the test casts back to look up the shared table. Three ways from a point to a
 * note are covered: the hit test of FretboardTable, the fret spaces of FretboardNeck, which is
 * built from that table, and the intervals of KeyboardTable. An empty string or key 0 stands for
 * no note. The slots change no shared state, so their order does not matter.
 */
#include "QZMusicCore/instruments/FretboardNeck.h"
#include "QZMusicCore/instruments/FretboardTable.h"
#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/instruments/KeyboardTable.h"
#include "QZMusicCore/notes/Note.h"

#include "TestEnvironment.h"

#include <QTest>

using QZMusic::FretboardHitPoints;
using QZMusic::FretboardNeck;
using QZMusic::FretboardTable;
using QZMusic::Instrument;
using QZMusic::InstrumentId;
using QZMusic::KeyboardTable;
using QZMusic::Note;

namespace {

// The id must belong to an instrument whose fretboard pointer is set, because it is dereferenced
// here; the loops over Instrument::all() skip the records where it is null.
const FretboardTable& board(InstrumentId id)
{
    return *Instrument::get(id).fretboard;
}

} // namespace

// The boards' tables: what each position sounds, and what the hit test
// answers at points on the 800 x 194 reference board.
class TestBoardTables : public QObject
{
    Q_OBJECT
private slots:
    // Positions count the open string as 0, so the bass's 21 are the open string and 20 frets.
    // Balalaika and banjo end with one more place on the body, so the balalaika's 21 stop at fret
    // 19.
    void shapeOfEveryBoard_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("strings");
        QTest::addColumn<int>("positions");
        QTest::addColumn<int>("keys");
        QTest::addColumn<QString>("lowest");
        QTest::addColumn<QString>("highest");
        // The key count follows from the two notes: E1 is MIDI 28 and D4# is 63, so 63 - 28 + 1 =
        // 36. Hit names put the sharp after the octave.
        QTest::newRow("bass") << int(InstrumentId::BassGuitar) << 4 << 21 << 36 << "E1"
                              << "D4#";
        QTest::newRow("guitar") << int(InstrumentId::Guitar) << 6 << 23 << 47 << "E2"
                                << "D6";
        QTest::newRow("ukulele") << int(InstrumentId::Ukulele) << 4 << 16 << 25 << "C4"
                                 << "C6";
        // Four strings of eight places make 32, but only 29 keys: place 7 of a string repeats the
        // next open string, as G3 plus 7 semitones is D4, and that happens three times.
        QTest::newRow("violin") << int(InstrumentId::Violin) << 4 << 8 << 29 << "G3"
                                << "B5";
        QTest::newRow("viola") << int(InstrumentId::Viola) << 4 << 8 << 29 << "C3"
                               << "E5";
        QTest::newRow("balalaika") << int(InstrumentId::Balalaika) << 3 << 21 << 25 << "E4"
                                   << "E6";
        QTest::newRow("banjo") << int(InstrumentId::Banjo) << 5 << 24 << 35 << "D3"
                               << "C6";
        QTest::newRow("mandolin") << int(InstrumentId::Mandolin) << 4 << 18 << 39 << "G3"
                                  << "A6";
    }

    // Every note a position sounds has its overlay key, and the keys are
    // exactly the notes from the lowest to the highest.
    void shapeOfEveryBoard()
    {
        QFETCH(int, id);
        QFETCH(int, strings);
        QFETCH(int, positions);
        QFETCH(int, keys);
        QFETCH(QString, lowest);
        QFETCH(QString, highest);
        const FretboardTable& t = board(InstrumentId(id));
        QCOMPARE(t.stringCount(), strings);
        QSet<QString> sounded;
        // Both start values lie outside the MIDI range of 0 to 127, so the first position replaces
        // them. The search spans all strings because string 0 need not be the lowest: the
        // ukulele's opens at G4, while its lowest note is C4.
        int low = 1000, high = -1;
        for (int s = 0; s < strings; ++s) {
            // QCOMPARE leaves the slot on a mismatch, so the inner loop runs only when the table
            // really holds this many positions.
            QCOMPARE(t.positionCount(s), positions);
            for (int p = 0; p < positions; ++p) {
                // A set, because the same note can be sounded on several strings and must count
                // once.
                sounded.insert(t.imageKeyAt(s, p));
                const int midi = Note::fromHitName(t.hitNameAt(s, p)).midi();
                low = qMin(low, midi);
                high = qMax(high, midi);
            }
        }
        QCOMPARE(Note::fromMidi(low).hitName(), lowest);
        QCOMPARE(Note::fromMidi(high).hitName(), highest);
        QCOMPARE(t.noteKeys.size(), keys);
        // Holds only if the range has no holes in the key count; an octave slip in one hit name
        // would widen high - low and show up here.
        QCOMPARE(high - low + 1, keys);
        // Comparing as sets ignores order and repeats in noteKeys, so the size check above is
        // still needed beside it.
        QCOMPARE(QSet<QString>(t.noteKeys.begin(), t.noteKeys.end()), sounded);
    }

    void positionsThatSoundOtherwise_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("string");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("note");
        // On the body beyond the last fret the open string sounds.
        QTest::newRow("balalaika body, E string") << int(InstrumentId::Balalaika) << 1 << 20 << "E4";
        QTest::newRow("balalaika body, A string") << int(InstrumentId::Balalaika) << 2 << 20 << "A4";
        // A4 is MIDI 69, and 19 frets up is 88, E6. The next place, 20, drops back to the open A4,
        // so pitch does not rise with position up to the end.
        QTest::newRow("balalaika fret 19") << int(InstrumentId::Balalaika) << 2 << 19 << "E6";
        QTest::newRow("banjo drum, D string") << int(InstrumentId::Banjo) << 1 << 23 << "D3";
        // D4 is 62, and 22 frets up is 84, C6; position 23 is already the drum, where the open
        // string sounds.
        QTest::newRow("banjo fret 22") << int(InstrumentId::Banjo) << 4 << 22 << "C6";
        // The short fifth string sounds G4 wherever it is touched; below
        // its fifth fret its places are the D string's.
        QTest::newRow("banjo fifth string, fret 5") << int(InstrumentId::Banjo) << 0 << 5 << "G4";
        QTest::newRow("banjo fifth string, fret 22") << int(InstrumentId::Banjo) << 0 << 22 << "G4";
        // String index 0, yet the pitch counts from the D string: D3 is 50, and three frets up is
        // 53, F3.
        QTest::newRow("banjo fifth string, below it") << int(InstrumentId::Banjo) << 0 << 3 << "F3";
        QTest::newRow("ukulele re-entrant G") << int(InstrumentId::Ukulele) << 0 << 0 << "G4";
        QTest::newRow("viola C string, 7") << int(InstrumentId::Viola) << 0 << 7 << "G3";
        // E2 is 40, and nine semitones up is 49, C3#.
        QTest::newRow("guitar low E, 9") << int(InstrumentId::Guitar) << 0 << 9 << "C3#";
        QTest::newRow("guitar high E, 22") << int(InstrumentId::Guitar) << 5 << 22 << "D6";
    }

    void positionsThatSoundOtherwise()
    {
        QFETCH(int, id);
        QFETCH(int, string);
        QFETCH(int, position);
        QFETCH(QString, note);
        QCOMPARE(board(InstrumentId(id)).hitNameAt(string, position), note);
    }

    // The points are whole reference units, many of them chosen beside a border, an overlap or a
    // gap. Moving a box by a few units can therefore change a row's answer even when the boards
    // still look alike.
    void hitTest_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QPoint>("reference");
        QTest::addColumn<QString>("note");
        const int uke = int(InstrumentId::Ukulele), violin = int(InstrumentId::Violin),
                  viola = int(InstrumentId::Viola);
        const int bala = int(InstrumentId::Balalaika), banjo = int(InstrumentId::Banjo),
                  mando = int(InstrumentId::Mandolin);
        const int guitar = int(InstrumentId::Guitar);
        // Ukulele.
        QTest::newRow("uke C string at the nut") << uke << QPoint(92, 119) << "C4";
        // The hit boxes leave gaps along a string: x 92 on this line answers C4, x 124 nothing.
        // FretboardNeck, tested further down, has no such gaps between nut and last fret.
        QTest::newRow("uke right of the nut") << uke << QPoint(124, 119) << "";
        QTest::newRow("uke B4 wins the overlap") << uke << QPoint(570, 119) << "B4";
        QTest::newRow("uke C5") << uke << QPoint(600, 119) << "C5";
        // Beyond the frets the answer falls back to the open string, so C4 comes after C5 on the
        // same line.
        QTest::newRow("uke open C on the body") << uke << QPoint(680, 120) << "C4";
        QTest::newRow("uke between strings") << uke << QPoint(92, 104) << "";
        QTest::newRow("uke G string 7") << uke << QPoint(420, 142) << "D5";
        // G4 is 67 and 14 frets up is 81, A5. The A string's fret 12 in the next row is the same
        // note, 69 + 12, so one name is answered at two separate places.
        QTest::newRow("uke G string 14") << uke << QPoint(640, 149) << "A5";
        QTest::newRow("uke A string 12") << uke << QPoint(585, 64) << "A5";
        QTest::newRow("uke body gap") << uke << QPoint(718, 92) << "";
        QTest::newRow("uke C line gap") << uke << QPoint(714, 120) << "";
        QTest::newRow("uke C line body") << uke << QPoint(798, 120) << "C4";
        // Violin and viola: one place, two notes.
        QTest::newRow("violin A#5") << violin << QPoint(529, 49) << "A5#";
        // The same point as the violin row above. The viola is tuned seven semitones lower, so A5#
        // (82) becomes D5# (75).
        QTest::newRow("viola D#5") << viola << QPoint(529, 49) << "D5#";
        QTest::newRow("violin G string 7") << violin << QPoint(582, 125) << "D4";
        QTest::newRow("violin E string 7") << violin << QPoint(580, 45) << "B5";
        QTest::newRow("viola A string 7") << viola << QPoint(580, 45) << "E5";
        QTest::newRow("violin between strings") << violin << QPoint(185, 88) << "";
        QTest::newRow("viola between strings") << viola << QPoint(185, 88) << "";
        QTest::newRow("violin past the last place") << violin << QPoint(620, 100) << "";
        // This pair repeats the shift on an inner string: F4 is 65 on the violin, and the viola
        // answers 58, A3#.
        QTest::newRow("violin F4") << violin << QPoint(364, 101) << "F4";
        QTest::newRow("viola A#3") << viola << QPoint(364, 101) << "A3#";
        // Balalaika.
        QTest::newRow("bala body") << bala << QPoint(773, 100) << "E4";
        QTest::newRow("bala B5") << bala << QPoint(745, 99) << "B5";
        // Three units left of the B5 row. Frets 18 and 19 lie so close here that the border
        // between their answers falls between x 742 and 745.
        QTest::newRow("bala A#5") << bala << QPoint(742, 99) << "A5#";
        QTest::newRow("bala D6#") << bala << QPoint(742, 64) << "D6#";
        QTest::newRow("bala E6") << bala << QPoint(750, 64) << "E6";
        QTest::newRow("bala A string body") << bala << QPoint(790, 64) << "A4";
        QTest::newRow("bala between nut and fret") << bala << QPoint(150, 126) << "";
        QTest::newRow("bala between strings") << bala << QPoint(300, 112) << "";
        QTest::newRow("bala below the body box") << bala << QPoint(786, 138) << "";
        // Banjo.
        QTest::newRow("banjo fifth string before its fret") << banjo << QPoint(200, 112) << "";
        QTest::newRow("banjo fifth string") << banjo << QPoint(305, 111) << "G4";
        // Four rows walk along one string: D4 plus 19, 21 and 22 semitones gives A5, B5 and C6,
        // and then the drum returns to D4.
        QTest::newRow("banjo D4 line A5") << banjo << QPoint(700, 65) << "A5";
        QTest::newRow("banjo D4 line B5") << banjo << QPoint(740, 65) << "B5";
        QTest::newRow("banjo D4 line C6") << banjo << QPoint(760, 65) << "C6";
        QTest::newRow("banjo D4 line drum") << banjo << QPoint(780, 65) << "D4";
        QTest::newRow("banjo B3 line G5") << banjo << QPoint(720, 77) << "G5";
        QTest::newRow("banjo B3 line drum") << banjo << QPoint(790, 77) << "B3";
        QTest::newRow("banjo D3 line B4") << banjo << QPoint(740, 100) << "B4";
        QTest::newRow("banjo D3 line drum") << banjo << QPoint(780, 100) << "D3";
        QTest::newRow("banjo open D") << banjo << QPoint(80, 99) << "D3";
        QTest::newRow("banjo G3# at the first fret") << banjo << QPoint(104, 88) << "G3#";
        QTest::newRow("banjo G3 wins between strings") << banjo << QPoint(95, 84) << "G3";
        // Sixth fret, between two strings: D3 + 6 is G3# and G3 + 6 is C4#. The lower string's
        // note must be answered.
        QTest::newRow("banjo G3# wins over C4#") << banjo << QPoint(348, 95) << "G3#";
        // A mark names its own note even where an earlier box reaches over
        // it: the D string's fret 22 is C5, not the B4 of fret 21.
        QTest::newRow("banjo mark of fret 22") << banjo << QPoint(755, 102) << "C5";
        QTest::newRow("bala mark of fret 18, a unit off") << bala << QPoint(741, 99) << "A5#";
        // Mandolin.
        QTest::newRow("mando G6#") << mando << QPoint(690, 63) << "G6#";
        QTest::newRow("mando A6") << mando << QPoint(700, 63) << "A6";
        QTest::newRow("mando body G") << mando << QPoint(709, 130) << "G3";
        QTest::newRow("mando G line B4") << mando << QPoint(680, 129) << "B4";
        // G3 is 55, and 17 frets up is 72, C5. Farther right on this line comes a gap with no
        // note, not an endless last fret.
        QTest::newRow("mando G line C5") << mando << QPoint(700, 129) << "C5";
        QTest::newRow("mando G line gap") << mando << QPoint(765, 129) << "";
        QTest::newRow("mando G at the nut") << mando << QPoint(174, 111) << "G3";
        QTest::newRow("mando G nut gap") << mando << QPoint(210, 111) << "";
        QTest::newRow("mando G#3") << mando << QPoint(246, 111) << "G3#";
        QTest::newRow("mando E line gap") << mando << QPoint(738, 63) << "";
        // Guitar.
        QTest::newRow("guitar open E") << guitar << QPoint(104, 132) << "E2";
        QTest::newRow("guitar right end, low E") << guitar << QPoint(787, 149) << "E2";
        QTest::newRow("guitar right end, high E") << guitar << QPoint(788, 74) << "E4";
        QTest::newRow("guitar A2#") << guitar << QPoint(140, 121) << "A2#";
        // E3 and F3 are frets 12 and 13 of the low E string, 40 + 12 and 40 + 13; where both could
        // answer, the lower fret does. The next row pins the same for frets 10 and 11.
        QTest::newRow("guitar E3 before F3") << guitar << QPoint(545, 143) << "E3";
        QTest::newRow("guitar D3 before D3#") << guitar << QPoint(485, 142) << "D3";
        QTest::newRow("guitar low E 22") << guitar << QPoint(768, 148) << "D4";
        QTest::newRow("guitar low E 9") << guitar << QPoint(438, 140) << "C3#";
    }

    // The names are compared as whole strings, so A5 does not pass for A5#, and an empty
    // expectation demands that no note is answered.
    void hitTest()
    {
        QFETCH(int, id);
        QFETCH(QPoint, reference);
        QFETCH(QString, note);
        QCOMPARE(board(InstrumentId(id)).hitTest(reference), note);
    }

    // Within the round trip of a marker to widget pixels and back, every
    // mark answers its own note on every board.
    void everyMarkAnswersItsNote()
    {
        for (const Instrument* instrument : Instrument::all()) {
            // Instruments without a fretboard are in the same list and have no marks to test.
            if (!instrument->fretboard)
                continue;
            const FretboardTable& t = *instrument->fretboard;
            for (int s = 0; s < t.stringCount(); ++s) {
                for (int p = 0; p < t.positionCount(s); ++p) {
                    const QPoint m = t.markerPoint(s, p);
                    // The offsets go up and left only, at most three units on each axis. They try
                    // the mark itself and the other corners of that square, not the points
                    // between.
                    for (const QPoint& off : {QPoint(0, 0), QPoint(-3, 0), QPoint(0, -3), QPoint(-3, -3)})
                        QVERIFY2(t.hitTest(m + off) == t.hitNameAt(s, p),
                                 qPrintable(QString("%1 string %2 position %3").arg(instrument->name).arg(s).arg(p)));
                }
            }
        }
    }

    // ---- Where the fingers stop the strings -------------------------------

    // Every marker stands in its own fret space: a finger there sounds the
    // marker's position, on every board.
    void everyMarkerStandsInItsFretSpace()
    {
        for (const Instrument* instrument : Instrument::all()) {
            if (!instrument->fretboard)
                continue;
            const FretboardTable& t = *instrument->fretboard;
            // The neck is built once per board from its table, then asked about each string.
            const FretboardNeck neck(t);
            for (int s = 0; s < t.stringCount(); ++s) {
                // Starts at the string's own first position, because lower places may sound
                // another string: the banjo's string 0 answers F3 at position 3, which belongs to
                // the D string.
                for (int p = t.firstOwnPosition(s); p < t.positionCount(s); ++p) {
                    const QPoint m = t.markerPoint(s, p);
                    // Both comparisons are strict, so a marker exactly on the last stop or on the
                    // string's start is still checked.
                    if (m.x() > neck.lastStop() || m.x() < neck.stringStart(s))
                        continue; // on the body, or left of where a short string begins
                    // This ties two sources together: marker places come from the table, fret
                    // spaces from the neck. Moving a marker across a stop fails here even if the
                    // hit test still answers its note.
                    QVERIFY2(neck.positionAt(s, m.x()) == p,
                             qPrintable(QString("%1 string %2 position %3 at x %4 lies in the space of %5")
                                            .arg(instrument->name)
                                            .arg(s)
                                            .arg(p)
                                            .arg(m.x())
                                            .arg(neck.positionAt(s, m.x()))));
                }
            }
        }
    }

    // On a string, nut to last fret, the fret space under a point names
    // the note; off the strings and past the last fret, nothing does.
    void notesOnTheStrings_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("string");
        QTest::addColumn<double>("x");
        // Vertical distance from the string's own line in reference units; negative values lie
        // above it, as y grows downwards.
        QTest::addColumn<double>("offString");
        QTest::addColumn<QString>("note");
        const int bass = int(InstrumentId::BassGuitar);
        const int uke = int(InstrumentId::Ukulele);
        const int violin = int(InstrumentId::Violin);
        const int viola = int(InstrumentId::Viola);
        const int balalaika = int(InstrumentId::Balalaika);
        const int banjo = int(InstrumentId::Banjo);
        QTest::newRow("bass A, fret 8") << bass << 1 << 440.0 << 0.0 << "F2";
        // A finger anywhere between two stops sounds the same fret: x 440 and 451 both give fret
        // 8, A1 + 8 = F2, and at 456 the next space has begun.
        QTest::newRow("bass A, fret 8 between its boxes") << bass << 1 << 451.0 << 0.0 << "F2";
        QTest::newRow("bass A, fret 9") << bass << 1 << 456.0 << 0.0 << "F2#";
        QTest::newRow("bass E, on the nut") << bass << 0 << 87.0 << 0.0 << "E1";
        // Three units from the row above, the note changes from E1 to F1, so the nut's stop lies
        // between x 87 and 90 on this string.
        QTest::newRow("bass E, just past the nut") << bass << 0 << 90.0 << 0.0 << "F1";
        QTest::newRow("bass E, fret 5, a hair above") << bass << 0 << 300.0 << -2.5 << "A1";
        QTest::newRow("bass, between E and A") << bass << 0 << 300.0 << -6.5 << "";
        // Past the last fret the neck answers nothing, unlike the hit points, where (785, 94) on
        // the same bass's body still belongs to the A string as A1.
        QTest::newRow("bass G, past the last fret") << bass << 3 << 775.0 << 0.0 << "";
        QTest::newRow("ukulele E, fret 1") << uke << 2 << 125.0 << 0.0 << "F4";
        QTest::newRow("ukulele E, fret 7") << uke << 2 << 400.0 << 0.0 << "B4";
        QTest::newRow("violin G, fourth place") << violin << 0 << 400.0 << 0.0 << "B3";
        QTest::newRow("violin E, end of the fingerboard") << violin << 3 << 620.0 << 0.0 << "B5";
        QTest::newRow("viola C, fourth place") << viola << 0 << 400.0 << 0.0 << "E3";
        QTest::newRow("balalaika E, fret 1") << balalaika << 0 << 155.0 << 0.0 << "F4";
        QTest::newRow("balalaika second E, fret 1") << balalaika << 1 << 200.0 << 0.0 << "F4";
        QTest::newRow("balalaika A, fret 1") << balalaika << 2 << 155.0 << 0.0 << "A4#";
        // The short string begins partway along the neck, and its pitch does not climb with x: 319
        // and 350 both give G4.
        QTest::newRow("banjo short string where it begins") << banjo << 0 << 319.0 << 0.0 << "G4";
        QTest::newRow("banjo short string, G4 wherever touched") << banjo << 0 << 350.0 << 0.0 << "G4";
    }

    void notesOnTheStrings()
    {
        QFETCH(int, id);
        QFETCH(int, string);
        QFETCH(double, x);
        QFETCH(double, offString);
        QFETCH(QString, note);
        const FretboardNeck neck(board(InstrumentId(id)));
        // The string's height is asked for at this x, since it may differ along the neck, and the
        // offset is added to that. The 1.5 is not the whole reach: 2.5 above the line still
        // answers A1, while 6.5 above answers nothing.
        QCOMPARE(neck.noteOnString(QPointF(x, neck.stringY(string, x) + offString), 1.5), note);
    }

    // ---- The piano keyboard ------------------------------------------------

    void keyboard_data()
    {
        // Fractional points, because the rows test borders more finely than whole units could,
        // such as 789.9 against 790.
        QTest::addColumn<QPointF>("reference");
        QTest::addColumn<int>("key");
        QTest::newRow("C4 below") << QPointF(365, 120) << 40;
        QTest::newRow("C4# above") << QPointF(372, 100) << 41;
        QTest::newRow("A0") << QPointF(25, 120) << 1;
        QTest::newRow("A0#") << QPointF(36, 100) << 2;
        // The height decides between the two rows of keys: at x 36 a point at y 100 hits black key
        // 2, and one at y 120 hits white key 1.
        QTest::newRow("no black key below") << QPointF(36, 120) << 1;
        // In the upper part neighbouring keys do not touch, so a point between a black and a white
        // key gives 0; the white keys below have no such gaps.
        QTest::newRow("gap A0# B0") << QPointF(42.5, 100) << 0;
        QTest::newRow("C8") << QPointF(780, 120) << 88;
        QTest::newRow("C8 edge") << QPointF(789.9, 120) << 88;
        // The right end is exclusive: 789.9 is still key 88, 790 is outside.
        QTest::newRow("past C8") << QPointF(790, 120) << 0;
        QTest::newRow("above the keys") << QPointF(365, 68.9) << 0;
        QTest::newRow("below the keys") << QPointF(365, 135) << 0;
        // The top edge is inclusive: y 69 hits a key and 68.9 does not. At the bottom, 135 is
        // already outside.
        QTest::newRow("top of the keys") << QPointF(365, 69) << 40;
        QTest::newRow("gap D1 D1#") << QPointF(74.5, 100) << 0;
    }

    void keyboard()
    {
        QFETCH(QPointF, reference);
        QFETCH(int, key);
        const KeyboardTable& t = *Instrument::get(InstrumentId::Piano).keyboard;
        QCOMPARE(t.keyAt(reference), key);
    }

    void keyboardTables()
    {
        const KeyboardTable& t = *Instrument::get(InstrumentId::Piano).keyboard;
        // The upper part lists all 88 keys, the lower part only the 52 white ones, which fill the
        // width there without black keys between them.
        QCOMPARE(t.upper.size(), 88);
        QCOMPARE(t.lower.size(), 52);
        // White keys follow each other without a gap from 20 to 790.
        for (int i = 1; i < t.lower.size(); ++i)
            QCOMPARE(t.lower.at(i).from, t.lower.at(i - 1).to);
        QCOMPARE(t.lower.first().from, 20.0);
        QCOMPARE(t.lower.last().to, 790.0);
        for (const KeyboardTable::Interval& white : t.lower)
            QVERIFY(!KeyboardTable::isBlack(white.key));
        // Key numbers are MIDI numbers less 20: C4 is 60 and key 40, A4 is 69 and key 49, C8 is
        // 108 and key 88.
        QCOMPARE(KeyboardTable::noteOf(40).hitName(), QString("C4"));
        QCOMPARE(KeyboardTable::noteOf(49).hitName(), QString("A4"));
        QCOMPARE(KeyboardTable::noteOf(88).hitName(), QString("C8"));
    }

    void keyOfANote_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("accidental");
        QTest::addColumn<int>("key");
        QTest::newRow("C4") << "C4" << 0 << 40;
        QTest::newRow("A4") << "A4" << 0 << 49;
        // The accidental shifts the pitch before the key is found, so it may cross an octave: C4
        // is 60, a flat makes 59, and 59 - 20 is key 39.
        QTest::newRow("C flat is B3") << "C4" << -1 << 39;
        QTest::newRow("B sharp is C4") << "B3" << 1 << 40;
        QTest::newRow("E sharp is F4") << "E4" << 1 << 45;
        QTest::newRow("D flat is C sharp") << "D4" << -1 << 41;
        // A0 flat is MIDI 20, which would give key 0, the value for no note; the answer is 1
        // instead.
        QTest::newRow("below A0") << "A0" << -1 << 1;
        // The upper end is not limited: D8 is 110 and gives 90. A caller must check the result
        // against 88 before using it as a real key.
        QTest::newRow("above C8") << "D8" << 0 << 90;
        QTest::newRow("no note") << "H4" << 0 << 0;
    }

    void keyOfANote()
    {
        QFETCH(QString, note);
        QFETCH(int, accidental);
        QFETCH(int, key);
        QCOMPARE(KeyboardTable::keyOf(Note::fromName(note, accidental)), key);
    }
    void hitPointsOfAString_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("string");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("note");
        QTest::newRow("bass E at the nut") << int(InstrumentId::BassGuitar) << 0 << QPoint(73, 103) << "E1";
        QTest::newRow("bass A on the body") << int(InstrumentId::BassGuitar) << 1 << QPoint(785, 94) << "A1";
        // G4 is both this open string and fret 3 of the E string, 64 + 3 = 67, so the note alone
        // cannot decide the owner; the point's nearness has to.
        QTest::newRow("uke G on the body, not the E string's G4")
            << int(InstrumentId::Ukulele) << 0 << QPoint(785, 150) << "G4";
        QTest::newRow("uke E string's G4") << int(InstrumentId::Ukulele) << 2 << QPoint(250, 89) << "G4";
        QTest::newRow("banjo D below the short string") << int(InstrumentId::Banjo) << 1 << QPoint(80, 99) << "D3";
        QTest::newRow("banjo short string") << int(InstrumentId::Banjo) << 0 << QPoint(305, 111) << "G4";
        QTest::newRow("violin E string, open") << int(InstrumentId::Violin) << 3 << QPoint(185, 61) << "E5";
    }

    // Every hit point answers on exactly one string's line: the string that
    // has its note and runs nearest.
    void hitPointsOfAString()
    {
        QFETCH(int, id);
        QFETCH(int, string);
        QFETCH(QPoint, point);
        QFETCH(QString, note);
        const FretboardTable& table = *Instrument::get(InstrumentId(id)).fretboard;
        // Counts the rows that hold the point across all strings, so a point listed twice is
        // noticed as well as one listed nowhere.
        int owners = 0;
        for (int s = 0; s < table.stringCount(); ++s) {
            for (const FretboardHitPoints& row : table.stringHitRows(s)) {
                if (row.points.contains(point)) {
                    ++owners;
                    // Checked inside the loop, so a point filed under the wrong string fails here
                    // with that string's index, before the count is compared.
                    QCOMPARE(s, string);
                    QCOMPARE(row.hitName, note);
                }
            }
        }
        QCOMPARE(owners, 1);
        int points = 0, own = 0;
        for (const FretboardHitPoints& entry : table.hitOrder)
            points += entry.points.size();
        for (int s = 0; s < table.stringCount(); ++s) {
            for (const FretboardHitPoints& row : table.stringHitRows(s))
                own += row.points.size();
        }
        // The rows of all strings together hold as many points as hitOrder, so sharing them out
        // among the strings leaves the total unchanged for the whole board, not just for the point
        // of this row.
        QCOMPARE(own, points);
    }
};

// The .moc file is included after the class because Q_OBJECT stands in a .cpp file; without it the
// meta-object code would not be built in.
BC_TEST_CORE_MAIN(TestBoardTables)
#include "tst_boardtables.moc"
