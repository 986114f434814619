#include "QZMusicCore/chords/BalalaikaChordsAdviser.h"
#include "QZMusicCore/chords/BanjoChordsAdviser.h"
#include "QZMusicCore/chords/BassChordsAdviser.h"
#include "QZMusicCore/chords/ChordsExpert.h"
#include "QZMusicCore/chords/GuitarChordsAdviser.h"
#include "QZMusicCore/chords/MandolinChordsAdviser.h"
#include "QZMusicCore/chords/UkuleleChordsAdviser.h"

#include "FingeringText.h"
#include "TestEnvironment.h"

#include <QLoggingCategory>
#include <QTest>

#include <functional>
#include <memory>

using namespace QZMusic;

namespace {

using Factory = std::function<BaseChordsAdviser*()>;

} // namespace

Q_DECLARE_METATYPE(Factory)

namespace {

// Whether four fingers can hold the stopped strings, found by trying every
// way: the first string not yet held is stopped by a finger on its fret,
// alone or barred on to neighbours above it that are stopped there or
// higher; the strings stopped exactly there are then held.
bool fourFingersHold(const QVector<int>& frets, quint32 held = 0, int fingersLeft = 4)
{
    int first = 0;
    while (first < frets.size() && (frets.at(first) <= 0 || (held & (1u << first))))
        ++first;
    if (first == frets.size())
        return true;
    if (fingersLeft == 0)
        return false;
    const int fret = frets.at(first);
    quint32 bar = held;
    for (int s = first; s < frets.size() && frets.at(s) >= fret; ++s) {
        if (frets.at(s) == fret)
            bar |= 1u << s;
        if (fourFingersHold(frets, bar, fingersLeft - 1))
            return true;
    }
    return false;
}

// The fingering search spelled out the slow way: every combination of the
// candidate frets, string 1 slowest, kept when a string is on the position,
// the six-string muting rules allow it, its notes string matches and four
// fingers hold it.
QList<QVector<int>> bruteForce(BaseChordsAdviser& adviser, int position, const QString& chord, bool shortFirstString)
{
    const int strings = adviser.stringsCount();
    const int candidates[6] = {-1, 0, position, position + 1, position + 2, position + 3};
    QList<QVector<int>> found;
    QVector<int> pick(strings, 0);
    for (;;) {
        int f[7] = {-1, -1, -1, -1, -1, -1, -1};
        bool onPosition = false;
        bool skip = false;
        for (int s = 0; s < strings; ++s) {
            f[s] = candidates[pick[s]];
            onPosition = onPosition || f[s] == position;
            skip = skip || (s == 0 && shortFirstString && pick[s] > 1);
        }
        auto mutes = [&](int s) { return f[s - 1] < 0; };
        if (strings == 6)
            skip = skip || (mutes(2) && !mutes(1)) || (mutes(3) && (!mutes(1) || !mutes(2)))
                   || (!mutes(6) && (mutes(4) || mutes(5))) || (mutes(6) && !mutes(5) && mutes(4));
        if (onPosition && !skip
            && BaseChordsAdviser::matchesChord(adviser.notesString(f[0], f[1], f[2], f[3], f[4], f[5], f[6]), chord)
            && fourFingersHold(QVector<int>(f, f + strings)))
            found << QVector<int>(f, f + strings);

        int s = strings - 1;
        while (s >= 0 && ++pick[s] == 6)
            pick[s--] = 0;
        if (s < 0)
            return found;
    }
}

} // namespace

class TestChordsAdviserSweep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFingeringSoundsOnlyChordNotes_data();
    void everyFingeringSoundsOnlyChordNotes();
    void searchMatchesBruteForce_data();
    void searchMatchesBruteForce();
    void everyListedFingeringFitsTheHand_data();
    void everyListedFingeringFitsTheHand();

private:
    ChordsExpert expert;
};

void TestChordsAdviserSweep::initTestCase()
{
    QLoggingCategory::setFilterRules("qzmusic.core.debug=false");
}

void TestChordsAdviserSweep::everyFingeringSoundsOnlyChordNotes_data()
{
    QTest::addColumn<Factory>("make");
    // The banjo falls back to windows for a full chord without fingering.
    QTest::addColumn<bool>("fullChordsMayBeCut");
    QTest::newRow("guitar") << Factory([] { return new GuitarChordsAdviser; }) << false;
    QTest::newRow("ukulele") << Factory([] { return new UkuleleChordsAdviser; }) << false;
    QTest::newRow("mandolin") << Factory([] { return new MandolinChordsAdviser; }) << false;
    QTest::newRow("balalaika") << Factory([] { return new BalalaikaChordsAdviser; }) << false;
    QTest::newRow("bass") << Factory([] { return new BassChordsAdviser; }) << false;
    QTest::newRow("banjo") << Factory([] { return new BanjoChordsAdviser; }) << true;
}

// Every chord at a few positions: each fingering keeps to the fret window,
// has a string on the position and sounds chord notes only (all of them
// when the chord was not cut into windows).
void TestChordsAdviserSweep::everyFingeringSoundsOnlyChordNotes()
{
    QFETCH(Factory, make);
    QFETCH(bool, fullChordsMayBeCut);
    std::unique_ptr<BaseChordsAdviser> adviser(make());
    const int strings = adviser->stringsCount();
    int total = 0;
    // Under the sanitizers every third root, all the same.
    for (int root = 0; root < 12; root += BcTest::sanitizerSampleStep(3)) {
        for (int type = 0; type < 56; ++type) {
            const QString notes = expert.chordNotes(root, type);
            const QStringList names = notes.split('-');
            const QSet<QString> chord(names.begin(), names.end());
            const bool whole
                = strings == 6 || names.size() < strings || (names.size() == strings && !fullChordsMayBeCut);
            for (int position : {1, 5, 12, 19}) {
                for (const QVector<int>& f : adviser->chords(position, notes)) {
                    const QString where = notes + " at " + QString::number(position) + ": " + fingeringText(f);
                    QVERIFY2(f.size() == strings, qPrintable(where));
                    QVERIFY2(f.contains(position), qPrintable(where));
                    for (int fret : f)
                        QVERIFY2(fret <= 21 && (fret == -1 || fret == 0 || (fret >= position && fret <= position + 3)),
                                 qPrintable(where));
                    QSet<QString> sounding;
                    for (const QString& note : adviser->noteList(f))
                        sounding << expert.withoutOctave(note);
                    QVERIFY2(!sounding.isEmpty(), qPrintable(where));
                    QVERIFY2(chord.contains(sounding), qPrintable(where));
                    if (whole)
                        QVERIFY2(sounding == chord, qPrintable(where));
                    ++total;
                }
            }
        }
    }
    QVERIFY(total > 0);
}

void TestChordsAdviserSweep::searchMatchesBruteForce_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<bool>("shortFirstString");
    QTest::newRow("three strings") << Factory([] { return new BalalaikaChordsAdviser; }) << false;
    QTest::newRow("four strings") << Factory([] { return new UkuleleChordsAdviser; }) << false;
    QTest::newRow("five strings") << Factory([] {
        auto* five = new FiveStringsChordsAdviser;
        five->applyTuning("B0-E1-A1-D2-G2");
        return five;
    }) << false;
    QTest::newRow("six strings") << Factory([] { return new GuitarChordsAdviser; }) << false;
    QTest::newRow("banjo five strings") << Factory([] {
        auto* five = new BanjoChordsAdviser5;
        five->applyTuning("G4-D3-G3-B3-D4");
        return five;
    }) << true;
}

void TestChordsAdviserSweep::searchMatchesBruteForce()
{
    QFETCH(Factory, make);
    QFETCH(bool, shortFirstString);
    std::unique_ptr<BaseChordsAdviser> adviser(make());

    QStringList chords;
    // Under the sanitizers an even sample of the chord types.
    for (int type = 0; type < 56; type += BcTest::sanitizerSampleStep(4))
        chords << expert.chordNotes(7, type);
    // Texts the speller never makes go through the literal notes-string test.
    chords << ""
           << "C-C-E"
           << "Db-F-Ab"
           << "#-CE"
           << "E-G-"
           << "G";

    for (const QString& chord : chords)
        for (int position : {1, 7, 20})
            QCOMPARE(fingeringsText(adviser->searchFingerings(position, chord)),
                     fingeringsText(bruteForce(*adviser, position, chord, shortFirstString)));
}

void TestChordsAdviserSweep::everyListedFingeringFitsTheHand_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QStringList>("tunings");
    QTest::newRow("guitar") << Factory([] { return new GuitarChordsAdviser; })
                            << QStringList(GuitarChordsAdviser::tunings().values());
    QTest::newRow("ukulele") << Factory([] { return new UkuleleChordsAdviser; })
                             << QStringList(UkuleleChordsAdviser::tunings().values());
    QTest::newRow("mandolin") << Factory([] { return new MandolinChordsAdviser; })
                              << QStringList(MandolinChordsAdviser::tunings().values());
    QTest::newRow("balalaika") << Factory([] { return new BalalaikaChordsAdviser; })
                               << QStringList(BalalaikaChordsAdviser::tunings().values());
    QTest::newRow("bass") << Factory([] { return new BassChordsAdviser; })
                          << QStringList(BassChordsAdviser::tunings().values());
    QTest::newRow("banjo") << Factory([] { return new BanjoChordsAdviser; })
                           << QStringList(BanjoChordsAdviser::tunings().values());
}

// What the finder can show: every tuning, root, chord type and position of
// the position bar. No listed fingering needs a fifth finger.
void TestChordsAdviserSweep::everyListedFingeringFitsTheHand()
{
    QFETCH(Factory, make);
    QFETCH(QStringList, tunings);
    std::unique_ptr<BaseChordsAdviser> adviser(make());
    int listed = 0;
    for (const QString& tuning : tunings) {
        QVERIFY(adviser->applyTuning(tuning));
        // Under the sanitizers every sixth root, all the same.
        for (int root = 0; root < 12; root += BcTest::sanitizerSampleStep(6)) {
            for (int type = 0; type < 56; ++type) {
                const QString notes = expert.chordNotes(root, type);
                for (int position = 1; position <= 17; ++position) {
                    for (const QVector<int>& f : adviser->chords(position, notes)) {
                        if (!fourFingersHold(f))
                            QFAIL(qPrintable(tuning + ", " + notes + " at " + QString::number(position) + ": "
                                             + fingeringText(f)));
                        ++listed;
                    }
                }
            }
        }
    }
    QVERIFY(listed > 0);
}

BC_TEST_CORE_MAIN(TestChordsAdviserSweep)
#include "tst_chordsadvisersweep.moc"
