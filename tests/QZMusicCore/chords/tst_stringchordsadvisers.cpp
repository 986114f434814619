/*
 * Checks the chord search and the note output of the advisers for three to six strings, apart from
 * any instrument's own tuning table. adviserFor() picks the class by the number of notes in a
 * tuning and applies it, and most tests compare the adviser's answers with written lists. The
 * expected lists also fix the order of the results. Other tests cover frets and positions out of
 * range, tunings that are refused, the printed fretboard and the debug log. Debug output is off
 * from initTestCase() on, and the log test turns it on for its own call.
 */
#include "QZMusicCore/chords/FiveStringsChordsAdviser.h"
#include "QZMusicCore/chords/FourStringsChordsAdviser.h"
#include "QZMusicCore/chords/SixStringsChordsAdviser.h"
#include "QZMusicCore/chords/ThreeStringsChordsAdviser.h"

#include "FingeringText.h"
#include "TestEnvironment.h"

#include <QLoggingCategory>
#include <QTest>

#include <climits>
#include <memory>

using namespace QZMusic;

namespace {

// The length of the list selects the class, and the notes go in from string 1 on. Any length other
// than 3 to 6 gives a null pointer.
std::unique_ptr<FrettedChordsAdviser> adviserFor(const QStringList& tuning)
{
    std::unique_ptr<FrettedChordsAdviser> adviser;
    switch (tuning.size()) {
    case 3: adviser.reset(new ThreeStringsChordsAdviser); break;
    case 4: adviser.reset(new FourStringsChordsAdviser); break;
    case 5: adviser.reset(new FiveStringsChordsAdviser); break;
    case 6: adviser.reset(new SixStringsChordsAdviser); break;
    default: return adviser;
    }
    adviser->applyTuning(tuning.join('-'));
    return adviser;
}

const QStringList kUkulele = {"G4", "C4", "E4", "A4"};
const QStringList kGuitar = {"E2", "A2", "D3", "G3", "B3", "E4"};
const QStringList kBalalaika = {"E4", "E4", "A4"};
const QStringList kBass5 = {"B0", "E1", "A1", "D2", "G2"};

} // namespace

class TestStringChordsAdvisers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fingerings_data();
    void fingerings();
    void firstAndLastOfLongLists_data();
    void firstAndLastOfLongLists();
    void sixStringsOfferOnlyUsualMutes();
    void notesStringAndNoteList();
    void badArguments();
    void tuningEdges();
    void fretboardString();
    void logsEveryFingering();
};

void TestStringChordsAdvisers::initTestCase()
{
    QLoggingCategory::setFilterRules("qzmusic.core.debug=false");
}

// The lists as they come out of chords(), in order.
void TestStringChordsAdvisers::fingerings_data()
{
    QTest::addColumn<QStringList>("tuning");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("chord");
    QTest::addColumn<QString>("expected");

    // Some string must be stopped at the position itself. Fret 1 gives G#, C#, F and A# on this
    // tuning, none of them in the chord, so the list is empty.
    QTest::newRow("ukulele C at 1") << kUkulele << 1 << "C-E-G"
                                    << "";
    // -1 is a muted string. Results rise string by string: those with string 1 muted come first,
    // then open, then stopped at 5.
    QTest::newRow("ukulele C at 3")
        << kUkulele << 3 << "C-E-G"
        << "(-1, 4, 3, 3), (0, -1, 0, 3), (0, 0, 0, 3), (0, 4, -1, 3), (0, 4, 0, 3), (0, 4, 3, 3), "
           "(5, 4, 3, -1), (5, 4, 3, 3)";
    // Four strings can't sound five names, so runs of four neighbouring names are searched,
    // wrapping round at the end. (0, 2, 0, 1) sounds G, D, E, A# and leaves out C, while (0, 0, 0,
    // 1) sounds G, C, E, A# and leaves out D.
    QTest::newRow("ukulele five notes, windows of four") << kUkulele << 1 << "C-A#-D-E-G"
                                                         << "(0, 2, 0, 1), (0, 0, 0, 1)";
    // The only chord note at fret 1 is G# on string 4, so all the shapes have a 1 there. Fret 4 is
    // the last one in the window of position 1.
    QTest::newRow("guitar E at 1")
        << kGuitar << 1 << "E-G#-B"
        << "(-1, -1, -1, 1, 0, 0), (-1, -1, 2, 1, 0, -1), (-1, -1, 2, 1, 0, 0), (-1, -1, 2, 1, 0, 4), "
           "(-1, 2, 2, 1, -1, -1), (-1, 2, 2, 1, 0, -1), (-1, 2, 2, 1, 0, 0), (-1, 2, 2, 1, 0, 4), "
           "(0, 2, 2, 1, -1, -1), (0, 2, 2, 1, 0, -1), (0, 2, 2, 1, 0, 0), (0, 2, 2, 1, 0, 4), "
           "(4, 2, 2, 1, -1, -1), (4, 2, 2, 1, 0, -1), (4, 2, 2, 1, 0, 0), (4, 2, 2, 1, 0, 4)";
    // The groups follow the name each run starts on: C-A#-E gives the first two, E-G-C the next
    // two and G-C-A# the last two. A#-E-G gives none, because string 3 has none of these names at
    // fret 0 or in frets 3 to 6.
    QTest::newRow("balalaika four notes, windows of three")
        << kBalalaika << 3 << "C-A#-E-G"
        << "(0, 6, 3), (6, 0, 3), (0, 3, 3), (3, 0, 3), (3, 6, 3), (6, 3, 3)";
    QTest::newRow("balalaika three notes") << kBalalaika << 3 << "C-E-G"
                                           << "(0, 3, 3), (3, 0, 3)";
    // Sounds D, G, C, E and A#, so F is the name left out.
    QTest::newRow("five strings six notes, windows of five") << kBass5 << 2 << "C-A#-D-E-F-G"
                                                             << "(3, 3, 3, 2, 3)";
}

void TestStringChordsAdvisers::fingerings()
{
    QFETCH(QStringList, tuning);
    QFETCH(int, position);
    QFETCH(QString, chord);
    QFETCH(QString, expected);
    const auto adviser = adviserFor(tuning);
    QCOMPARE(adviser->stringsCount(), tuning.size());
    QCOMPARE(fingeringsText(adviser->chords(position, chord)), expected);
}

void TestStringChordsAdvisers::firstAndLastOfLongLists_data()
{
    QTest::addColumn<QStringList>("tuning");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("chord");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("guitar C at 1") << kGuitar << 1 << "C-E-G" << 13 << "(-1, -1, -1, 0, 1, 0)"
                                   << "(3, 3, 2, 0, 1, 3)";
    // An empty last column means that the last entry is not compared.
    QTest::newRow("five strings C at 1") << kBass5 << 1 << "C-E-G" << 10 << "(1, -1, -1, 2, 0)"
                                         << "";
}

void TestStringChordsAdvisers::firstAndLastOfLongLists()
{
    QFETCH(QStringList, tuning);
    QFETCH(int, position);
    QFETCH(QString, chord);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // The adviser is destroyed at the end of this statement. auto makes found a list of its own,
    // which stays valid.
    const auto found = adviserFor(tuning)->chords(position, chord);
    // The expected counts are above zero, so this also protects first() from an empty list.
    QCOMPARE(found.size(), count);
    QCOMPARE(fingeringText(found.first()), first);
    if (!last.isEmpty())
        QCOMPARE(fingeringText(found.last()), last);
}

void TestStringChordsAdvisers::sixStringsOfferOnlyUsualMutes()
{
    const auto guitar = adviserFor(kGuitar);
    const auto found = guitar->chords(1, "E-G#-B");
    // Each of these mutes a single inner string between sounding ones: string 2, string 3 and
    // string 5.
    for (const QVector<int>& unusual :
         {QVector<int>{0, -1, 2, 1, 0, 0}, QVector<int>{-1, 2, -1, 1, 0, 0}, QVector<int>{0, 2, 2, 1, -1, 0}}) {
        const QStringList sounding
            = guitar->notesString(unusual[0], unusual[1], unusual[2], unusual[3], unusual[4], unusual[5], -1)
                  .split('-', Qt::SkipEmptyParts);
        // Proves that the shape sounds the full chord, so its absence from the list can't be due
        // to its notes.
        QCOMPARE(QSet<QString>(sounding.begin(), sounding.end()), QSet<QString>({"E", "G#", "B"}));
        QVERIFY2(!found.contains(unusual), qPrintable(fingeringText(unusual)));
    }
    // The counterpart of the third shape above: with string 6 muted as well, the mutes form a run
    // at the edge and the shape is listed.
    QVERIFY(found.contains(QVector<int>{0, 2, 2, 1, -1, -1}));

    // A six-note chord is searched whole: everything found sounds all six notes.
    const auto six = guitar->chords(3, "C-A-A#-D-E-G");
    QVERIFY(!six.isEmpty());
    // Six names on six strings leave no string to mute or double.
    for (const QVector<int>& f : six)
        QVERIFY(BaseChordsAdviser::matchesChord(guitar->notesString(f[0], f[1], f[2], f[3], f[4], f[5], -1),
                                                "C-A-A#-D-E-G"));
}

void TestStringChordsAdvisers::notesStringAndNoteList()
{
    const auto ukulele = adviserFor(kUkulele);
    // Takes seven frets whatever the string count and gives names without octaves, with a dash
    // after each. noteList() gives the octaves.
    QCOMPARE(ukulele->notesString(0, 0, 0, 3, -1, -1, -1), QString("G-C-E-C-"));
    QCOMPARE(ukulele->noteList({0, 0, 0, 3}), QStringList({"G4", "C4", "E4", "C5"}));
    // A muted string is left out, so the result has three entries and no blank one.
    QCOMPARE(ukulele->noteList({-1, 4, 3, 3}), QStringList({"E4", "G4", "C5"}));
    QCOMPARE(ukulele->notesString(-1, -1, -1, -1, -1, -1, -1), QString());
    // 21 is the highest fret accepted: from A4 it is an octave and nine semitones up, which is an
    // F#.
    QCOMPARE(ukulele->notesString(0, 0, 0, 21, 99, 99, 99), QString("G-C-E-F#-")); // frets past the strings don't count

    const auto guitar = adviserFor(kGuitar);
    QCOMPARE(guitar->noteList({0, 2, 2, 1, 0, 0}), QStringList({"E2", "B2", "E3", "G#3", "B3", "E4"}));
    QCOMPARE(guitar->notesString(0, 2, 2, 1, 0, 0, -1), QString("E-B-E-G#-B-E-"));
}

void TestStringChordsAdvisers::badArguments()
{
    const auto ukulele = adviserFor(kUkulele);
    for (int s = 0; s < 4; ++s) {
        int frets[4] = {0, 0, 0, 0};
        // 22 is one fret too high. Trying it on each string in turn shows that a single bad fret
        // empties the whole answer.
        frets[s] = 22;
        QCOMPARE(ukulele->notesString(frets[0], frets[1], frets[2], frets[3], -1, -1, -1), QString());
        QCOMPARE(ukulele->noteList({frets[0], frets[1], frets[2], frets[3]}), QStringList());
    }
    QCOMPARE(ukulele->noteList({0, 0, 0}), QStringList()); // shorter than the string count
    QCOMPARE(ukulele->noteList({}), QStringList());
    QCOMPARE(ukulele->noteList({0, 0, 0, 0, 0, 0, 0}), QStringList({"G4", "C4", "E4", "A4"}));

    // 22 is the first position beyond the last fret. INT_MAX - 3 is the largest value to which the
    // window's 3 can be added without overflow, so the range must be checked before the end of the
    // window is worked out.
    for (int position : {0, -1, -100, 22, 1000, INT_MAX - 3, INT_MAX, INT_MIN}) {
        QVERIFY(ukulele->searchFingerings(position, "C-E-G").isEmpty());
        QVERIFY(ukulele->chords(position, "C-A#-D-E-G").isEmpty());
    }
    // Late positions only find fingerings that stay on fret 21 or below.
    const auto late = ukulele->chords(19, "G-B-D");
    QVERIFY(!late.isEmpty());
    // Position 19 would reach up to 19 + 3 = 22, so the window has to be cut short.
    for (const QVector<int>& f : late)
        for (int fret : f)
            QVERIFY(fret <= 21);

    // Chord texts the speller never makes.
    QVERIFY(ukulele->chords(3, "C-C-E-G").isEmpty());
    QVERIFY(ukulele->chords(3, "").isEmpty());
    QVERIFY(ukulele->chords(3, "Db-F-Ab").isEmpty());
    // The trailing dash leaves an empty last name, and one bad name refuses the whole chord.
    QVERIFY(ukulele->chords(3, "C-E-G-").isEmpty());
}

void TestStringChordsAdvisers::tuningEdges()
{
    // An open note missing from the note table counts as C0.
    FourStringsChordsAdviser four;
    four.setTuning("G4", "H4", "E4", "A4", "", "", "");
    QCOMPARE(four.noteList({0, 1, 2, 0}), QStringList({"G4", "C#0", "F#4", "A4"}));

    // An untuned adviser finds nothing.
    FourStringsChordsAdviser untuned;
    QVERIFY(untuned.chords(1, "C-E-G").isEmpty());
    // An untuned adviser still answers with one entry per string, all blank, unlike the empty list
    // that a bad fret gives.
    QCOMPARE(untuned.noteList({0, 0, 0, 0}), QStringList({"", "", "", ""}));

    // Open notes up to C7 are fine; above that the tuning is refused whole.
    four.setTuning("C7", "C4", "E4", "A4", "", "", "");
    // C7 plus 21 semitones is A8. The limit fits the 24 notes kept per string: C7 plus 23 is B8,
    // the note in the last fretboard row below.
    QCOMPARE(four.noteList({21, 0, 0, 0}), QStringList({"A8", "C4", "E4", "A4"}));
    four.setTuning("G4", "C4", "C#7", "B8", "", "", "");
    // G4 and C4 would have been fine on their own, but C#7 and B8 refuse the call as a whole, so
    // the tuning from the call before stays in force.
    QCOMPARE(four.noteList({21, 0, 0, 0}), QStringList({"A8", "C4", "E4", "A4"}));
    QCOMPARE(four.fretboardString().section('\n', 23, 23), QString("B8  B5  D#6 G#6 "));

    SixStringsChordsAdviser six;
    six.setTuning("E2", "A2", "D3", "G3", "B3", "B8", "");
    // The refused tuning was the first one, so this adviser is still untuned and finds nothing.
    QVERIFY(six.chords(1, "C-E-G").isEmpty());
}

void TestStringChordsAdvisers::fretboardString()
{
    const QString ukulele = adviserFor(kUkulele)->fretboardString();
    // One line for each fret from 0 to 23, two more than the fingerings may use.
    QCOMPARE(ukulele.count('\n'), 24);
    QVERIFY(ukulele.startsWith("G4  C4  E4  A4  \nG#4 C#4 F4  A#4 \n"));
    // The column width depends on the adviser: 6 characters for six strings, 5 for five, and 4 for
    // four and three. The last column is padded too.
    QVERIFY(adviserFor(kGuitar)->fretboardString().startsWith("E2    A2    D3    G3    B3    E4    \n"));
    QVERIFY(adviserFor(kBass5)->fretboardString().startsWith("B0   E1   A1   D2   G2   \n"));
    QVERIFY(adviserFor(kBalalaika)->fretboardString().startsWith("E4  E4  A4  \n"));
}

void TestStringChordsAdvisers::logsEveryFingering()
{
    // The category was switched off in initTestCase(). Without this line the messages would not be
    // sent and the test would fail.
    QLoggingCategory::setFilterRules("qzmusic.core.debug=true");
    const auto balalaika = adviserFor(kBalalaika);
    // Must be set up before the search runs. Each call expects one message with exactly this text,
    // and Qt Test fails the test if it doesn't arrive.
    QTest::ignoreMessage(QtDebugMsg, "0 3 3 | E-G-C-");
    QTest::ignoreMessage(QtDebugMsg, "3 0 3 | G-E-C-");
    balalaika->chords(3, "C-E-G");
    // Filter rules hold for the whole process, so the quiet setting is put back.
    QLoggingCategory::setFilterRules("qzmusic.core.debug=false");
}

BC_TEST_CORE_MAIN(TestStringChordsAdvisers)
#include "tst_stringchordsadvisers.moc"
