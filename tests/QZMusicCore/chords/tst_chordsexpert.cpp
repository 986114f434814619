/*
 * Tests the spelling, naming and transposing of chords, which are passed around as note names
 * joined by dashes. A chord is asked for by a root number and a type number. The tests first pin
 * down worked examples, then check each root and type against the chord on C moved up note by
 * note, so the fixed lists only need to be written for C. The remaining tests cover types that
 * share their notes, the edges of transposing and the small text conversions.
 */
#include "QZMusicCore/chords/ChordsExpert.h"

#include "TestEnvironment.h"

#include <QTest>

using QZMusic::ChordsExpert;

namespace {

// Counted from C, so an index is the number of semitones above C; the transposing checks do their
// sums on this list.
const QStringList kSharps = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
// Root numbers count from G#, not from C: 0 is G#, 4 is C and 11 is G. Mixing up this list and
// kSharps shifts each chord by four semitones.
const QStringList kRoots = {"G#", "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G"};
// A type is family * 8 + variant: type 10 is 1 * 8 + 2, " Min" and " 7". Seven families of eight
// variants give types 0 to 55.
const QStringList kFamilies = {" Maj", " Min", " Dim", " Aug", " Sus2", " Sus4", " 5"};
const QStringList kVariants = {"", " 6", " 7", " 9", " 11", " 13", " Maj7", " Add9"};

} // namespace

class TestChordsExpert : public QObject
{
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void everyRootAndType();
    void minorRowsFlattenTheThird();
    void typesSharingNotes();
    void transposeEveryNote();
    void transposeEdges_data();
    void transposeEdges();
    void textHelpers();

private:
    ChordsExpert expert;
};

void TestChordsExpert::workedExamples_data()
{
    QTest::addColumn<int>("root");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notes");

    QTest::newRow("C Maj") << 4 << 0 << "C Maj"
                           << "C-E-G";
    QTest::newRow("G Maj") << 11 << 0 << "G Maj"
                           << "G-B-D";
    QTest::newRow("G# Min") << 0 << 8 << "G# Min"
                            << "G#-B-D#";
    // On C this type is C-A#-D#-G; seven semitones up, note by note, that is G-F-A#-D. The notes
    // keep their places and are not sorted again.
    QTest::newRow("G Min 7") << 11 << 10 << "G Min 7"
                             << "G-F-A#-D";
    QTest::newRow("B Maj") << 3 << 0 << "B Maj"
                           << "B-D#-F#";
    // Roots outside 0 to 11 are read as B, on either side of the range.
    QTest::newRow("root -1 is B") << -1 << 0 << "B Maj"
                                  << "B-D#-F#";
    QTest::newRow("root 12 is B") << 12 << 0 << "B Maj"
                                  << "B-D#-F#";
    QTest::newRow("C Maj Maj7") << 4 << 6 << "C Maj Maj7"
                                << "C-B-E-G";
    QTest::newRow("G# 5 Add9") << 0 << 55 << "G# 5 Add9"
                               << "G#-A#-D#";
    QTest::newRow("D# Maj 13 keeps token order") << 7 << 5 << "D# Maj 13"
                                                 << "D#-C-C#-F-G-A#";
    QTest::newRow("Aug 9 keeps its odd order") << 4 << 27 << "C Aug 9"
                                               << "C-E-A#-D-G#";
    // An unknown type has no notes on C. On another root the empty text is transposed, and as it
    // moves like a C it comes out as the root itself, as the next two rows show.
    QTest::newRow("unknown type on C") << 4 << 56 << "C Unknown"
                                       << "";
    QTest::newRow("unknown type on G") << 11 << 56 << "G Unknown"
                                       << "G";
    QTest::newRow("unknown type on A#") << 2 << 56 << "A# Unknown"
                                        << "A#";
    QTest::newRow("negative type") << 4 << -1 << "C Unknown"
                                   << "";
}

void TestChordsExpert::workedExamples()
{
    QFETCH(int, root);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, notes);
    QCOMPARE(expert.chordName(root, type), name);
    QCOMPARE(expert.chordNotes(root, type), notes);
}

// Every chord is its C chord moved note by note up by (root - 4) mod 12, and
// is named root text + family suffix + variant suffix.
void TestChordsExpert::everyRootAndType()
{
    for (int type = 0; type < 56; ++type) {
        const QStringList onC = expert.chordNotes(4, type).split('-');
        // The root has to come first, as the order of the notes is part of the expected text.
        QCOMPARE(onC.first(), QString("C"));
        for (int root = 0; root < 12; ++root) {
            // Adding 8 is subtracting 4 modulo 12 without a negative step: root 11 gives 19 % 12 =
            // 7, and C up 7 is G.
            const int shift = (root + 8) % 12;
            QStringList expected;
            for (const QString& note : onC)
                expected << kSharps.at((kSharps.indexOf(note) + shift) % 12);
            QCOMPARE(expert.chordNotes(root, type), expected.join('-'));
            QCOMPARE(expert.chordName(root, type), kRoots.at(root) + kFamilies.at(type / 8) + kVariants.at(type % 8));
        }
    }
}

void TestChordsExpert::minorRowsFlattenTheThird()
{
    const QStringList major
        = {"C-E-G", "C-A-E-G", "C-A#-E-G", "C-A#-D-E-G", "C-A#-D-E-F-G", "C-A-A#-D-E-G", "C-B-E-G", "C-D-E-G"};
    const QStringList minor
        = {"C-D#-G", "C-A-D#-G", "C-A#-D#-G", "C-A#-D-D#-G", "C-A#-D-D#-F-G", "C-A-A#-D-D#-G", "C-B-D#-G", "C-D-D#-G"};
    // Types 0 to 7 are the major variants and 8 to 15 the minor ones in the same order; each pair
    // differs only in E turning into D#.
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(expert.chordNotes(4, k), major.at(k));
        QCOMPARE(expert.chordNotes(4, 8 + k), minor.at(k));
    }
}

void TestChordsExpert::typesSharingNotes()
{
    const QList<QList<int>> groups
        = {{16, 22}, {24, 25}, {32, 39, 55}, {33, 37}, {34, 35, 51}, {36, 47}, {40, 52}, {42, 44}, {49, 53}};
    // The texts must be equal, order included: 32, 39 and 55 (Sus2, Sus2 Add9 and 5 Add9) are all
    // C-D-G on C.
    for (const QList<int>& group : groups)
        for (int root = 0; root < 12; ++root)
            for (int type : group)
                QCOMPARE(expert.chordNotes(root, type), expert.chordNotes(root, group.first()));

    // No other two types share their notes: 56 types, 11 of them repeats.
    QSet<QString> distinct;
    for (int type = 0; type < 56; ++type)
        distinct << expert.chordNotes(4, type);
    // Each group adds its size less one to the repeats: six pairs and a further pair give seven,
    // the two groups of three give four.
    QCOMPARE(distinct.size(), 56 - 11);
}

void TestChordsExpert::transposeEveryNote()
{
    for (int i = 0; i < 12; ++i)
        for (int shift = 0; shift < 12; ++shift)
            QCOMPARE(expert.transposeNote(kSharps.at(i), shift), kSharps.at((i + shift) % 12));
}

void TestChordsExpert::transposeEdges_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("moved");

    QTest::newRow("B up 11") << "B" << 11 << "A#";
    QTest::newRow("C by 0") << "C" << 0 << "C";
    // A name not among the twelve sharps counts as C, so "Db" up 3 gives D# and not E.
    QTest::newRow("a flat moves as C") << "Db" << 3 << "D#";
    QTest::newRow("an octave moves as C") << "C#4" << 2 << "D";
    QTest::newRow("chord up a fifth") << "C-E-G" << 7 << "G-B-D";
    QTest::newRow("empty part moves as C") << "C--G" << 2 << "D-D-A";
    QTest::newRow("empty text") << "" << 5 << "F";
    // Only shifts from 0 to 11 are accepted; outside them the result is empty and does not wrap
    // round.
    QTest::newRow("shift 12") << "C-E-G" << 12 << "";
    QTest::newRow("shift -1") << "C-E-G" << -1 << "";
    QTest::newRow("huge shift") << "C" << 1000000 << "";
}

void TestChordsExpert::transposeEdges()
{
    QFETCH(QString, notes);
    QFETCH(int, shift);
    QFETCH(QString, moved);
    QCOMPARE(expert.transposeNotes(notes, shift), moved);
    // A text without a dash is a single note, for which transposeNote() must agree with
    // transposeNotes().
    if (!notes.contains('-'))
        QCOMPARE(expert.transposeNote(notes, shift), moved);
}

void TestChordsExpert::textHelpers()
{
    // A sharp becomes the flat of the next letter, and G# wraps round to Ab.
    QCOMPARE(ChordsExpert::toFlats("C#-F-G#"), QString("Db-F-Ab"));
    QCOMPARE(ChordsExpert::toFlats("C-E-G"), QString("C-E-G"));
    QCOMPARE(ChordsExpert::toFlats("C#-D#-F#-G#-A#"), QString("Db-Eb-Gb-Ab-Bb"));
    QCOMPARE(ChordsExpert::toFlats(""), QString(""));
    QCOMPARE(ChordsExpert::toFlats("#-x#"), QString("#-x#")); // no note letter: left alone
    // All the digits go, not just the last one.
    QCOMPARE(expert.withoutOctave("A#10"), QString("A#"));
    QCOMPARE(expert.withoutOctave("C#4-E4"), QString("C#-E"));
}

BC_TEST_CORE_MAIN(TestChordsExpert)
#include "tst_chordsexpert.moc"
