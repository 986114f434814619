/*
 * Tests the bass and banjo advisers, which hand their work to a part chosen by the number of
 * strings in the tuning. Setting a tuning picks the part, and chords(), searchFingerings(),
 * noteList() and stringsCount() then answer for it. The bass tests switch tunings on one object to
 * see that parts follow and keep working. The banjo tests cover its short first string, which is
 * open or muted but not fretted, and the fallback to windows, runs of neighbouring chord notes
 * tried when the whole chord cannot be fingered.
 */
#include "QZMusicCore/chords/BanjoChordsAdviser.h"
#include "QZMusicCore/chords/BassChordsAdviser.h"

#include "FingeringText.h"
#include "TestEnvironment.h"

#include <QLoggingCategory>
#include <QTest>

#include <climits>

using namespace QZMusic;

class TestCompositeChordsAdvisers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bassFollowsItsTuning();
    void partChoice_data();
    void partChoice();
    void sevenNotesChooseNoPart();
    void banjoOpenG_data();
    void banjoOpenG();
    void banjoWindows();
    void banjoShortStringIsNeverFretted();
    void banjoFourStrings();
};

void TestCompositeChordsAdvisers::initTestCase()
{
    // Turns off the debug output of this category, which would otherwise clutter the test log.
    QLoggingCategory::setFilterRules("qzmusic.core.debug=false");
}

void TestCompositeChordsAdvisers::bassFollowsItsTuning()
{
    BassChordsAdviser bass;
    QCOMPARE(bass.stringsCount(), 4);
    // Kept to compare with the result after the bass has gone through five and six strings and
    // back.
    const QString fourStringC = fingeringsText(bass.chords(3, "C-E-G"));
    QVERIFY(!fourStringC.isEmpty());

    const auto tunings = BassChordsAdviser::tunings();
    QVERIFY(bass.applyTuning(tunings.value("Standard (5 String)")));
    QCOMPARE(bass.stringsCount(), 5);
    const auto five = bass.chords(1, "C-E-G");
    QCOMPARE(five.size(), 10);
    QCOMPARE(fingeringText(five.first()), QString("(1, -1, -1, 2, 0)"));
    // The six notes form a ring and each window leaves one out. On B0-E1-A1-D2-G2 these frets
    // sound D, G, C, E and A#, which is the window G-C-A#-D-E without F.
    QCOMPARE(fingeringsText(bass.chords(2, "C-A#-D-E-F-G")), QString("(3, 3, 3, 2, 3)")); // windows of five
    // Muted strings are left out of the list, so five frets give three notes here.
    QCOMPARE(bass.noteList({1, -1, -1, 2, 0}), QStringList({"C1", "E2", "G2"}));
    // All seven frets have to be passed; the strings this tuning lacks are given as muted.
    QCOMPARE(bass.notesString(1, -1, -1, 2, 0, -1, -1), QString("C-E-G-"));

    QVERIFY(bass.applyTuning(tunings.value("Alternative (6 String)")));
    QCOMPARE(bass.stringsCount(), 6);
    for (const QVector<int>& f : bass.chords(1, "B-D#-F#")) // six-string muting rules hold
        QVERIFY(!(f[0] >= 0 && f[1] < 0) && !(f[5] >= 0 && (f[3] < 0 || f[4] < 0)));

    QVERIFY(bass.applyTuning(tunings.value("Standard (4 String)")));
    QCOMPARE(bass.stringsCount(), 4);
    QCOMPARE(fingeringsText(bass.chords(3, "C-E-G")), fourStringC);
    QCOMPARE(fingeringsText(bass.searchFingerings(3, "C-E-G")), fourStringC);

    // Positions start at 1. The extreme values check that working out the frets above the position
    // does not go wrong at the ends of the int range.
    for (int position : {0, -3, INT_MAX, INT_MIN}) {
        QVERIFY(bass.chords(position, "C-E-G").isEmpty());
        QVERIFY(bass.searchFingerings(position, "C-E-G").isEmpty());
    }
}

// The last string given decides, not the number of names: an empty fifth with a sixth present
// still asks for six strings. A string left without a name sounds from C0, the first note of the
// table.
void TestCompositeChordsAdvisers::partChoice_data()
{
    QTest::addColumn<QStringList>("openNotes");
    QTest::addColumn<int>("strings");
    QTest::addColumn<QStringList>("openSounds");

    QTest::newRow("three notes: four-string part, empty fourth")
        << QStringList({"E1", "A1", "D2", "", "", "", ""}) << 4 << QStringList({"E1", "A1", "D2", "C0"});
    QTest::newRow("empty fifth, sixth given: six-string part")
        << QStringList({"B0", "E1", "A1", "D2", "", "C3", ""}) << 6
        << QStringList({"B0", "E1", "A1", "D2", "C0", "C3"});
    QTest::newRow("five notes") << QStringList({"E1", "A1", "D2", "G2", "C3", "", ""}) << 5
                                << QStringList({"E1", "A1", "D2", "G2", "C3"});
}

void TestCompositeChordsAdvisers::partChoice()
{
    QFETCH(QStringList, openNotes);
    QFETCH(int, strings);
    QFETCH(QStringList, openSounds);
    BassChordsAdviser bass;
    bass.setTuning(openNotes[0], openNotes[1], openNotes[2], openNotes[3], openNotes[4], openNotes[5], openNotes[6]);
    QCOMPARE(bass.stringsCount(), strings);
    // Fret 0 on each string makes noteList() return the open notes as the part holds them.
    QCOMPARE(bass.noteList(QVector<int>(strings, 0)), openSounds);
}

void TestCompositeChordsAdvisers::sevenNotesChooseNoPart()
{
    BassChordsAdviser bass;
    bass.setTuning("B0", "E1", "A1", "D2", "G2", "C3", "F3");
    // No part takes seven strings. The count still answers 6, while the searches and note texts
    // come back empty.
    QCOMPARE(bass.activePart(), CompositeChordsAdviser::NoPart);
    QCOMPARE(bass.stringsCount(), 6);
    QCOMPARE(bass.notesString(0, 0, 0, 0, 0, 0, 0), QString());
    QVERIFY(bass.searchFingerings(1, "C-E-G").isEmpty());
    QVERIFY(bass.chords(1, "C-E-G").isEmpty());
    QVERIFY(bass.noteList({0, 0, 0, 0, 0, 0, 0}).isEmpty());

    // The four-string part kept its tables and works again.
    QVERIFY(bass.applyTuning("E1-A1-D2-G2"));
    QCOMPARE(bass.stringsCount(), 4);
    QCOMPARE(bass.noteList({0, 0, 0, 0}), QStringList({"E1", "A1", "D2", "G2"}));
    QVERIFY(!bass.chords(3, "C-E-G").isEmpty());
}

void TestCompositeChordsAdvisers::banjoOpenG_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("chord");
    QTest::addColumn<QString>("expected");

    // The results run with the first string changing slowest and muted before open before fretted,
    // so the order is part of the check.
    QTest::newRow("C at 1") << 1 << "C-E-G"
                            << "(-1, -1, 0, 1, 2), (-1, 2, 0, 1, -1), (-1, 2, 0, 1, 2), (0, -1, -1, 1, 2), "
                               "(0, -1, 0, 1, 2), (0, 2, -1, 1, -1), (0, 2, -1, 1, 2), (0, 2, 0, 1, -1), "
                               "(0, 2, 0, 1, 2)";
    // The first string sounds G, which is not in the chord, and cannot be fretted up to A, so it
    // is muted throughout.
    QTest::newRow("A at 2") << 2 << "A-C#-E"
                            << "(-1, -1, 2, 2, 2), (-1, 2, 2, 2, -1), (-1, 2, 2, 2, 2)";
    QTest::newRow("five notes found whole") << 2 << "G-F-A-B-D"
                                            << "(0, 0, 2, 0, 3), (0, 3, 2, 0, 0)";
}

void TestCompositeChordsAdvisers::banjoOpenG()
{
    QFETCH(int, position);
    QFETCH(QString, chord);
    QFETCH(QString, expected);
    BanjoChordsAdviser banjo;
    QCOMPARE(banjo.stringsCount(), 5);
    QCOMPARE(fingeringsText(banjo.chords(position, chord)), expected);
}

void TestCompositeChordsAdvisers::banjoWindows()
{
    BanjoChordsAdviser banjo;
    // No five-string fingering: the four-note windows are searched instead,
    // and only B-D-G-F finds any.
    const auto found = banjo.chords(3, "G-F-A-B-D");
    // At position 3 no string reaches A: the third string has it at fret 2 and the others need
    // fret 7 or higher. Only the window without A can therefore succeed.
    QCOMPARE(found.size(), 21);
    QCOMPARE(fingeringText(found.first()), QString("(-1, 0, 0, 0, 3)"));
    QCOMPARE(fingeringText(found.last()), QString("(0, 5, 4, 3, 3)"));
    QCOMPARE(fingeringsText(found), fingeringsText(banjo.chords(3, "B-D-G-F")));

    // The plain five-string adviser frets the short string like any other.
    FiveStringsChordsAdviser plain;
    plain.applyTuning("G4-D3-G3-B3-D4");
    const auto plainA = plain.chords(2, "A-C#-E");
    QCOMPARE(plainA.size(), 9);
    // Here the first string is stopped at fret 2 to sound A4, which the banjo's own five-string
    // part would not offer.
    QVERIFY(plainA.contains(QVector<int>{2, -1, -1, 2, 2}));
    QVERIFY(plain.chords(3, "G-F-A-B-D").isEmpty()); // no fallback there

    // Six notes: the five-note windows, each searched directly.
    BanjoChordsAdviser5 part;
    part.applyTuning("G4-D3-G3-B3-D4");
    QList<QVector<int>> windows;
    // Each window starts one note later and wraps round the chord's end, and the results are
    // joined in that order. searchFingerings() is used because chords() could add a fallback of
    // its own.
    for (const char* window : {"C-A-A#-D-E", "A-A#-D-E-G", "A#-D-E-G-C", "D-E-G-C-A", "E-G-C-A-A#", "G-C-A-A#-D"})
        windows += part.searchFingerings(1, window);
    // Without this, two empty texts would also count as equal below.
    QVERIFY(!windows.isEmpty());
    QCOMPARE(fingeringsText(banjo.chords(1, "C-A-A#-D-E-G")), fingeringsText(windows));
}

void TestCompositeChordsAdvisers::banjoShortStringIsNeverFretted()
{
    BanjoChordsAdviser banjo;
    QCOMPARE(banjo.noteList({0, 2, 2, 2, 0}), QStringList({"G4", "E3", "A3", "C#4", "D4"}));
    // Even when a fret is asked for, the short string gives its open note.
    QCOMPARE(banjo.noteList({7, 0, 0, 0, 0}).first(), QString("G4"));
    for (int position = 1; position <= 12; ++position)
        for (const char* chord : {"G-B-D", "C-E-G", "D-F#-A", "E-G-B-D", "A-C#-E-G"})
            for (const QVector<int>& f : banjo.chords(position, chord)) {
                QVERIFY(f[0] == -1 || f[0] == 0);
                if (f[0] == 0)
                    QCOMPARE(banjo.noteList(f).first(), QString("G4"));
            }
    QVERIFY(banjo.chords(0, "G-B-D").isEmpty());
}

void TestCompositeChordsAdvisers::banjoFourStrings()
{
    BanjoChordsAdviser banjo;
    QVERIFY(banjo.applyTuning(BanjoChordsAdviser::tunings().value("Plectrum (4 String)")));
    QCOMPARE(banjo.stringsCount(), 4);
    // With four strings the first one is an ordinary string: fret 2 raises it to D3, and two of
    // the fingerings below stop it there.
    QCOMPARE(banjo.noteList({2, 2, 2, 2}), QStringList({"D3", "A3", "C#4", "E4"}));
    QCOMPARE(fingeringsText(banjo.chords(2, "D-F#-A")), QString("(-1, 2, 3, 4), (2, 2, -1, 4), (2, 2, 3, 4)"));
}

BC_TEST_CORE_MAIN(TestCompositeChordsAdvisers)
#include "tst_compositechordsadvisers.moc"
