/*
 * Checks how the piano adviser turns a chord text into keys to press. The position argument of
 * chords() works as the inversion here, and the numbers in a result are keys counted up from C4 as
 * 0. Chord texts come from the shared ChordsExpert, go through the shared piano, and noteList()
 * turns the keys back into names. Fixed rows pin single voicings, a loop checks general rules, and
 * the last two tests cover refused input and the calls that matter more to fretted instruments.
 */
#include "QZMusicCore/chords/ChordsExpert.h"
#include "QZMusicCore/chords/PianoChordsAdviser.h"

#include "FingeringText.h"
#include "TestEnvironment.h"

#include <QLoggingCategory>
#include <QTest>

#include <climits>

using namespace QZMusic;

class TestPianoChordsAdviser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void voicings_data();
    void voicings();
    void everyChordAndInversion();
    void badInput();
    void theOtherOperations();

private:
    // One test object serves all slots, so whatever a test does to this adviser is still there for
    // the next one.
    PianoChordsAdviser piano;
    ChordsExpert expert;
};

void TestPianoChordsAdviser::initTestCase()
{
    QLoggingCategory::setFilterRules("qzmusic.core.debug=false");
}

void TestPianoChordsAdviser::voicings_data()
{
    // Roots count up from G# as 0, so the rows below use 3 for B, 4 for C and 11 for G.
    QTest::addColumn<int>("root");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("inversion");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("notes");

    QTest::newRow("C root position") << 4 << 0 << 1 << "(0, 4, 7)" << QStringList({"C4", "E4", "G4"});
    // The lowest key moves up an octave: C goes from 0 to 12, which turns (0, 4, 7) into (4, 7,
    // 12).
    QTest::newRow("C first inversion") << 4 << 0 << 2 << "(4, 7, 12)" << QStringList({"E4", "G4", "C5"});
    QTest::newRow("C second inversion") << 4 << 0 << 3 << "(7, 12, 16)" << QStringList({"G4", "C5", "E5"});
    // A triad has three notes, so a higher inversion falls back to the third.
    QTest::newRow("inversion 4 acts as 3") << 4 << 0 << 4 << "(7, 12, 16)" << QStringList({"G4", "C5", "E5"});
    QTest::newRow("G# root position") << 0 << 0 << 1 << "(8, 12, 15)" << QStringList({"G#4", "C5", "D#5"});
    // The starting note is taken from the lowest octave, so C is key 0 here and not the 12 it has
    // in the root position.
    QTest::newRow("G# first inversion starts lower") << 0 << 0 << 2 << "(0, 3, 8)" << QStringList({"C4", "D#4", "G#4"});
    QTest::newRow("B second inversion") << 3 << 0 << 3 << "(6, 11, 15)" << QStringList({"F#4", "B4", "D#5"});
    // D is played at key 2, between C and E, and is not lifted an octave to 14.
    QTest::newRow("C Maj 13 in pitch order")
        << 4 << 5 << 1 << "(0, 2, 4, 7, 9, 10)" << QStringList({"C4", "D4", "E4", "G4", "A4", "A#4"});
    QTest::newRow("C Maj 13 sixth inversion")
        << 4 << 5 << 6 << "(10, 12, 14, 16, 19, 21)" << QStringList({"A#4", "C5", "D5", "E5", "G5", "A5"});
    QTest::newRow("G 5 inverted") << 11 << 48 << 2 << "(2, 7)" << QStringList({"D4", "G4"});
}

void TestPianoChordsAdviser::voicings()
{
    QFETCH(int, root);
    QFETCH(int, type);
    QFETCH(int, inversion);
    QFETCH(QString, keys);
    QFETCH(QStringList, notes);
    const auto found = piano.chords(inversion, expert.chordNotes(root, type));
    QCOMPARE(fingeringsText(found), keys);
    // The keys column is never empty, so an empty result has already failed above and first() is
    // valid.
    QCOMPARE(piano.noteList(found.first()), notes);
}

// One rising voicing per chord and inversion, within keys 0-22, sounding the
// chord's notes once each, starting on the inversion's note.
void TestPianoChordsAdviser::everyChordAndInversion()
{
    for (int root = 0; root < 12; ++root)
        for (int type = 0; type < 56; ++type) {
            const QString notes = expert.chordNotes(root, type);
            const QStringList names = notes.split('-');
            for (int inversion = 1; inversion <= 6; ++inversion) {
                const auto found = piano.chords(inversion, notes);
                QCOMPARE(found.size(), 1);
                const QVector<int>& voicing = found.first();
                QCOMPARE(voicing.size(), names.size());
                QStringList sounding;
                for (int i = 0; i < voicing.size(); ++i) {
                    // 22 is 11 + 11: a start no higher than B at key 11, with the other notes in
                    // the 11 keys above it.
                    QVERIFY(voicing[i] >= 0 && voicing[i] <= 22);
                    QVERIFY(i == 0 || voicing[i] > voicing[i - 1]);
                    QVERIFY(i == 0 || voicing[i] - voicing[i - 1] < 12);
                    sounding << expert.withoutOctave(piano.noteList({voicing[i]}).first());
                }
                // Sets ignore order. Together with the size check above, equal sets mean that no
                // name is doubled or left out.
                QCOMPARE(QSet<QString>(sounding.begin(), sounding.end()), QSet<QString>(names.begin(), names.end()));
                if (inversion == 1)
                    QCOMPARE(sounding.first(), names.first());
            }
        }
}

void TestPianoChordsAdviser::badInput()
{
    // Positions start at 1. INT_MIN needs the check before any arithmetic, since position - 1
    // would overflow.
    for (int position : {0, -1, -50, INT_MIN})
        QVERIFY(piano.chords(position, "C-E-G").isEmpty());
    QVERIFY(piano.chords(1, "Db-F-Ab").isEmpty()); // root not a key name
    QVERIFY(piano.chords(1, "").isEmpty());
    QVERIFY(piano.chords(2, "C-E-C").isEmpty()); // repeated name
    QVERIFY(piano.chords(3, "C--G").isEmpty());  // empty part
    QVERIFY(piano.chords(1, "C-E-H").isEmpty());
    QCOMPARE(fingeringsText(piano.chords(100, "C-E-G")), QString("(7, 12, 16)"));

    // Keys run from 0 to 31, where 31 is G6 (24 for C6, plus 7). One key outside empties the whole
    // list.
    QCOMPARE(piano.noteList({0, 32}), QStringList());
    QCOMPARE(piano.noteList({-1}), QStringList());
    QCOMPARE(piano.noteList({31}), QStringList({"G6"}));
    QCOMPARE(piano.notesString(0, 32, -1, -1, -1, -1, -1), QString());
}

void TestPianoChordsAdviser::theOtherOperations()
{
    // The seventh argument is ignored, as the piano takes six: key 9 would otherwise add an A.
    QCOMPARE(piano.notesString(0, 4, 7, -1, -1, -1, 9), QString("C-E-G-"));
    QCOMPARE(piano.notesString(0, 0, 0, 0, 0, 0, 0), QString("C-C-C-C-C-C-"));
    QCOMPARE(piano.stringsCount(), 6);
    QCOMPARE(piano.noteList(QVector<int>(piano.stringsCount(), 0)), QStringList({"C4", "C4", "C4", "C4", "C4", "C4"}));
    // Tuning has no effect on the piano, so the voicing stays the same as before.
    piano.setTuning("E2", "A2", "D3", "G3", "B3", "E4", "");
    QCOMPARE(fingeringsText(piano.chords(1, "C-E-G")), QString("(0, 4, 7)"));
    QCOMPARE(piano.fretboardString(), QString());
    QCOMPARE(fingeringsText(piano.searchFingerings(2, "C-E-G")), QString("(4, 7, 12)"));
}

BC_TEST_CORE_MAIN(TestPianoChordsAdviser)
#include "tst_pianochordsadviser.moc"
