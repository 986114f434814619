/*
 * Tests what the chord advisers have in common: the table of note names, the comparison of sounded
 * notes with a chord, the note tables of the strings and the setting of a tuning. The note table
 * is protected, so a probe class opens it, while the rest goes through public calls. noteList()
 * turns frets into notes by the current tuning, which lets the last test see whether a refused
 * tuning changed anything.
 */
#include "QZMusicCore/chords/FourStringsChordsAdviser.h"
#include "QZMusicCore/chords/PianoChordsAdviser.h"
#include "QZMusicCore/chords/SixStringsChordsAdviser.h"

#include "TestEnvironment.h"

#include <QTest>

using namespace QZMusic;

namespace {

// Opens the protected note table to the test.
class NoteTableProbe : public FourStringsChordsAdviser
{
public:
    using FourStringsChordsAdviser::noteTable;
};

} // namespace

class TestChordsAdviserBase : public QObject
{
    Q_OBJECT

private slots:
    void noteTable();
    void matchesChord_data();
    void matchesChord();
    void tables();
    void applyTuningNeedsThreeToSevenNotes();
};

void TestChordsAdviserBase::noteTable()
{
    NoteTableProbe probe;
    const QStringList& table = probe.noteTable;
    // An index is octave * 12 + semitones above C, so A4 is 4 * 12 + 9 = 57, and the nine octaves
    // 0 to 8 give 108 names.
    QCOMPARE(table.size(), 108);
    QCOMPARE(table.at(0), QString("C0"));
    QCOMPARE(table.at(1), QString("C#0"));
    QCOMPARE(table.at(48), QString("C4"));
    QCOMPARE(table.at(57), QString("A4"));
    QCOMPARE(table.at(107), QString("B8"));
    QCOMPARE(table.filter("9").size(), 0);
}

// The candidate has a dash after each note, as notesString() writes it; the chord has dashes only
// between its notes.
void TestChordsAdviserBase::matchesChord_data()
{
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("chord");
    QTest::addColumn<bool>("matches");

    QTest::newRow("order and repeats do not count") << "G-C-E-C-"
                                                    << "C-E-G" << true;
    QTest::newRow("missing note") << "C-E-"
                                  << "C-E-G" << false;
    QTest::newRow("extra note") << "C-E-G-A#-"
                                << "C-E-G" << false;
    // A plain text search would find "C" inside "C#" and wrongly accept this candidate.
    QTest::newRow("C is not inside C#") << "C#-E-G#-"
                                        << "C-E-G#" << false;
    QTest::newRow("empty candidate") << ""
                                     << "C-E-G" << false;
    QTest::newRow("empty candidate, empty chord") << ""
                                                  << "" << false;
    // Repeats are forgiven in the candidate but not in the chord: the second C keeps the same
    // three notes from matching.
    QTest::newRow("repeated chord note") << "C-E-G-"
                                         << "C-C-E-G" << false;
    QTest::newRow("case counts") << "c-e-g-"
                                 << "C-E-G" << false;
}

void TestChordsAdviserBase::matchesChord()
{
    QFETCH(QString, candidate);
    QFETCH(QString, chord);
    QFETCH(bool, matches);
    QCOMPARE(BaseChordsAdviser::matchesChord(candidate, chord), matches);
}

void TestChordsAdviserBase::tables()
{
    PianoChordsAdviser piano;
    QVERIFY(piano.tables().isEmpty());

    SixStringsChordsAdviser six;
    // The seventh name belongs to a string this adviser does not have and is left empty.
    six.setTuning("E2", "A2", "D3", "G3", "B3", "E4", "");
    const auto tables = six.tables();
    QCOMPARE(tables.size(), 6);
    const QStringList open = {"E2", "A2", "D3", "G3", "B3", "E4"};
    for (int s = 0; s < 6; ++s) {
        // The open note and 23 frets make 24 entries, so the open note sits at index 0.
        QCOMPARE(tables.at(s)->size(), 24);
        QCOMPARE(tables.at(s)->first(), open.at(s));
    }
}

void TestChordsAdviserBase::applyTuningNeedsThreeToSevenNotes()
{
    FourStringsChordsAdviser four;
    QVERIFY(four.applyTuning("G4-C4-E4-A4"));
    QCOMPARE(four.noteList({0, 0, 0, 0}), QStringList({"G4", "C4", "E4", "A4"}));
    QVERIFY(!four.applyTuning("")); // a name missing from a table
    QVERIFY(!four.applyTuning("E2-A2"));
    QVERIFY(!four.applyTuning("C1-C2-C3-C4-C5-C6-C7-C8"));
    // Open strings still sound the first tuning, so the refused calls left it untouched.
    QCOMPARE(four.noteList({0, 0, 0, 0}), QStringList({"G4", "C4", "E4", "A4"}));
}

BC_TEST_CORE_MAIN(TestChordsAdviserBase)
#include "tst_chordsadviserbase.moc"
