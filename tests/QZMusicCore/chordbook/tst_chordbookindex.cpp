/*
 * Checks the mapping between chord names, chord numbers and pitch classes, and the shifting of
 * chord texts by semitones. The functions ending in _data fill a table, and Qt Test runs the
 * function of the same name once for each row, handing over the columns by name through QFETCH.
 * Two written forms occur: a name puts the type straight after the root ("A bm7"), while the text
 * that gets transposed keeps a line break between them ("C #\n7"). The tests share no state, so
 * they can run in any order.
 */
#include "QZMusicCore/chordbook/ChordBookIndex.h"

#include "TestEnvironment.h"

#include <QTest>

using QZMusic::ChordBookIndex;

// The chord book's numbering (root number x 11 + type number, roots in
// flat alphabetical order) and the transposition of chord texts.
class TestChordBookIndex : public QObject
{
    Q_OBJECT
private slots:
    // Covers the 21 root spellings with 11 types each, 231 names in all. Enharmonic pairs such as
    // "A b" and "G #" carry the same root number and so must reach the same index.
    void everyNameHasItsIndex_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // Root texts and the root number each stands for.
        const QList<QPair<QString, int>> roots
            = {{"A", 0},   {"A b", 1}, {"G #", 1}, {"B", 2},   {"C b", 2}, {"B b", 3},  {"A #", 3},
               {"C", 4},   {"B #", 4}, {"D", 5},   {"D b", 6}, {"C #", 6}, {"E", 7},    {"F b", 7},
               {"E b", 8}, {"D #", 8}, {"F", 9},   {"E #", 9}, {"G", 10},  {"G b", 11}, {"F #", 11}};
        // The position in this list is the type number, so the order is part of the numbering;
        // swapping two entries would change the expected index of every root's chords.
        const QStringList types = {"", "m", "aug", "dim", "6", "m6", "7", "maj7", "m7", "9", "sus4"};
        for (const auto& root : roots) {
            for (int type = 0; type < types.size(); ++type) {
                const QString name = root.first + types.at(type);
                // For "A bm7" the root number is 1 and "m7" stands at position 8, which gives 1 *
                // 11 + 8 = 19.
                QTest::newRow(qPrintable(name)) << name << root.second * 11 + type;
            }
        }
    }
    void everyNameHasItsIndex()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(ChordBookIndex::chordIndex(name), index);
        QVERIFY(ChordBookIndex::isChordName(name));
    }

    // A near miss must be refused, not repaired: an accidental needs its blank, a root its
    // capital, and a type follows the root without a blank or line break.
    void textsThatNameNoChord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no blank") << "Ab";
        QTest::newRow("lower case") << "a";
        QTest::newRow("empty") << "";
        QTest::newRow("blank before the type") << "A m";
        QTest::newRow("unknown root") << "Xm7";
        QTest::newRow("line break") << "A\nm";
    }
    void textsThatNameNoChord()
    {
        QFETCH(QString, text);
        // 131 is also the real index of "G bsus4", so the index alone can't tell an unreadable
        // name from that chord. Callers who need to know have to ask isChordName as well.
        QCOMPARE(ChordBookIndex::chordIndex(text), 131);
        QVERIFY(!ChordBookIndex::isChordName(text));
    }

    void flatSpellings()
    {
        QCOMPARE(ChordBookIndex::chordName(0), QString("A"));
        QCOMPARE(ChordBookIndex::chordName(19), QString("A bm7"));
        // 131 is the last valid index, 11 * 11 + 10; one step further the name comes back empty.
        QCOMPARE(ChordBookIndex::chordName(131), QString("G bsus4"));
        QCOMPARE(ChordBookIndex::chordName(132), QString());
        // Root number 6 is D b, one semitone above C. Root numbers follow the alphabet and pitch
        // classes count up from C, so one can't stand in for the other.
        QCOMPARE(ChordBookIndex::rootPitchClass(6), 1);
        QCOMPARE(ChordBookIndex::rootTexts().size(), 21);
    }

    void transposition_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("after");
        QTest::newRow("C m 1 #") << "C"
                                 << "m"
                                 << "1 #"
                                 << "D b";
        QTest::newRow("C # 7 1 #") << "C #"
                                   << "7"
                                   << "1 #"
                                   << "D";
        QTest::newRow("D 1 #") << "D"
                               << ""
                               << "1 #"
                               << "E b";
        QTest::newRow("D 1 b") << "D"
                               << ""
                               << "1 b"
                               << "D b";
        QTest::newRow("D # 1 b") << "D #"
                                 << ""
                                 << "1 b"
                                 << "D";
        QTest::newRow("A 2 b") << "A"
                               << ""
                               << "2 b"
                               << "G";
        QTest::newRow("A b 4 #") << "A b"
                                 << ""
                                 << "4 #"
                                 << "C";
        // F plus one semitone is spelled "F #" here, although the other black keys in this table
        // come out as flats and chordName writes this root as "G b".
        QTest::newRow("E # 1 #") << "E #"
                                 << ""
                                 << "1 #"
                                 << "F #";
        QTest::newRow("E # 7 11 #") << "E #"
                                    << "7"
                                    << "11 #"
                                    << "E";
        QTest::newRow("B # 1 b") << "B #"
                                 << ""
                                 << "1 b"
                                 << "B";
        QTest::newRow("C b maj7 1 #") << "C b"
                                      << "maj7"
                                      << "1 #"
                                      << "C";
        QTest::newRow("F b m 1 b") << "F b"
                                   << "m"
                                   << "1 b"
                                   << "E b";
        QTest::newRow("B sus4 11 #") << "B"
                                     << "sus4"
                                     << "11 #"
                                     << "B b";
        // Going down past C wraps round the octave: 0 - 11 is -11, which is 1 modulo 12, hence D
        // b.
        QTest::newRow("C 11 b") << "C"
                                << ""
                                << "11 b"
                                << "D b";
    }
    void transposition()
    {
        QFETCH(QString, root);
        QFETCH(QString, type);
        QFETCH(QString, item);
        QFETCH(QString, after);
        const bool up = item.endsWith('#');
        // An item such as "11 #" holds the count before the blank and the direction after it, so
        // the count stays positive and the sign travels separately as the flag.
        const int semitones = item.split(' ').first().toInt();
        QCOMPARE(ChordBookIndex::transposed(ChordBookIndex::chordText(root, type), semitones, up),
                 ChordBookIndex::chordText(after, type));
    }

    void transpositionKeepsWhatItCannotRead()
    {
        // Up and down need not give back the spelling: C # -> D -> D b.
        const QString there = ChordBookIndex::transposed("C #\n7", 1, true);
        QCOMPARE(ChordBookIndex::transposed(there, 1, false), QString("D b\n7"));
        // None of these reads as a root, a line break and a type: the first lacks the break, the
        // second is empty, the third has a small letter and the fourth an unknown root. Each must
        // come back unchanged.
        for (const QString& text : {QString("Am"), QString(), QString("a\nm"), QString("H\n7")})
            QCOMPARE(ChordBookIndex::transposed(text, 3, true), text);
        // A full octave leads back to the same root, and the empty type keeps its line break.
        QCOMPARE(ChordBookIndex::transposed("D\n", 12, true), QString("D\n"));
        QCOMPARE(ChordBookIndex::nameOfText("F #\n7"), QString("F #7"));
    }
};

// The Q_OBJECT class is defined in this source file, so moc's code for it has to be included here,
// below the definition.
BC_TEST_CORE_MAIN(TestChordBookIndex)
#include "tst_chordbookindex.moc"
