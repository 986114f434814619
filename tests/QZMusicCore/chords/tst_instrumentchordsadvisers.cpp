/*
 * Checks the stored tuning tables of six fretted instruments and the piano, and that the advisers
 * can work with what the tables hold. instruments() puts a factory, the table and the default name
 * of a fretted instrument under one key, and tests look up one entry or loop over the whole map.
 * Notes go from a table through applyTuning() into an adviser and come back as open strings from
 * noteList() or as chords() results. The piano is tested apart, since applyTuning() refuses its
 * table value.
 */
#include "QZMusicCore/chords/BalalaikaChordsAdviser.h"
#include "QZMusicCore/chords/BanjoChordsAdviser.h"
#include "QZMusicCore/chords/BassChordsAdviser.h"
#include "QZMusicCore/chords/ChordsExpert.h"
#include "QZMusicCore/chords/GuitarChordsAdviser.h"
#include "QZMusicCore/chords/MandolinChordsAdviser.h"
#include "QZMusicCore/chords/PianoChordsAdviser.h"
#include "QZMusicCore/chords/UkuleleChordsAdviser.h"

#include "FingeringText.h"
#include "TestEnvironment.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

using namespace QZMusic;

namespace {

struct Instrument
{
    // Makes a new adviser on each call and hands over ownership, so callers put the result in a
    // unique_ptr at once.
    std::function<BaseChordsAdviser*()> make;
    // Tuning name to notes joined by "-". QMap keeps its keys sorted, which is what makes
    // firstKey() and lastKey() in tables() predictable.
    QMap<QString, QString> tunings;
    QString defaultName;
};

// The keys must match the "instrument" column of tables_data(): value() on an unknown key gives an
// empty Instrument, whose make would throw when called.
QMap<QString, Instrument> instruments()
{
    return {
        {"guitar",
         {[] { return new GuitarChordsAdviser; }, GuitarChordsAdviser::tunings(),
          GuitarChordsAdviser::defaultTuningName()}},
        {"ukulele",
         {[] { return new UkuleleChordsAdviser; }, UkuleleChordsAdviser::tunings(),
          UkuleleChordsAdviser::defaultTuningName()}},
        {"mandolin",
         {[] { return new MandolinChordsAdviser; }, MandolinChordsAdviser::tunings(),
          MandolinChordsAdviser::defaultTuningName()}},
        {"balalaika",
         {[] { return new BalalaikaChordsAdviser; }, BalalaikaChordsAdviser::tunings(),
          BalalaikaChordsAdviser::defaultTuningName()}},
        {"bass",
         {[] { return new BassChordsAdviser; }, BassChordsAdviser::tunings(), BassChordsAdviser::defaultTuningName()}},
        {"banjo",
         {[] { return new BanjoChordsAdviser; }, BanjoChordsAdviser::tunings(),
          BanjoChordsAdviser::defaultTuningName()}},
    };
}

} // namespace

class TestInstrumentChordsAdvisers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tables_data();
    void tables();
    void keyOrder();
    void everyValueIsUsable();
    void freshAdviserIsOnItsDefault();
    void tablesAreIndependentCopies();
    void tuningsAreUsedAsStored();
    void unknownTuningNameChangesNothing();
    void pianoTable();
};

void TestInstrumentChordsAdvisers::initTestCase()
{
    // The searches log the fingerings they find, and the loops below would flood the test output.
    QLoggingCategory::setFilterRules("qzmusic.core.debug=false");
}

void TestInstrumentChordsAdvisers::tables_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<QString>("defaultNotes");
    // Counts the strings of the default tuning, not of the whole table: bass has 4 here although
    // its first key is a 6 string tuning.
    QTest::addColumn<int>("strings");

    QTest::newRow("guitar") << "guitar" << 24 << "All Fourth"
                            << "Whole tone sharp"
                            << "Standard"
                            << "E2-A2-D3-G3-B3-E4" << 6;
    QTest::newRow("ukulele") << "ukulele" << 15 << "Baritone Canadian"
                             << "Tenor New"
                             << "Soprano Standard"
                             << "G4-C4-E4-A4" << 4;
    QTest::newRow("mandolin") << "mandolin" << 3 << "Mandocello Standard"
                              << "Mandolin Standard"
                              << "Mandolin Standard"
                              << "G3-D4-A4-E5" << 4;
    QTest::newRow("balalaika") << "balalaika" << 2 << "Academic"
                               << "Traditional"
                               << "Academic"
                               << "E4-E4-A4" << 3;
    QTest::newRow("bass") << "bass" << 5 << "Alternative (6 String)"
                          << "Tenor (5 String)"
                          << "Standard (4 String)"
                          << "E1-A1-D2-G2" << 4;
    QTest::newRow("banjo") << "banjo" << 16 << "Chicago (4 String)"
                           << "Tenor (4 String)"
                           << "Open G (5 String)"
                           << "G4-D3-G3-B3-D4" << 5;
}

void TestInstrumentChordsAdvisers::tables()
{
    QFETCH(QString, instrument);
    QFETCH(int, rows);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, defaultName);
    QFETCH(QString, defaultNotes);
    QFETCH(int, strings);

    const Instrument it = instruments().value(instrument);
    // The size comes first because firstKey() must not be called on an empty map, and a failed
    // QCOMPARE leaves the function.
    QCOMPARE(it.tunings.size(), rows);
    QCOMPARE(it.tunings.firstKey(), first);
    QCOMPARE(it.tunings.lastKey(), last);
    QCOMPARE(it.defaultName, defaultName);
    QCOMPARE(it.tunings.value(defaultName), defaultNotes);

    std::unique_ptr<BaseChordsAdviser> adviser(it.make());
    QCOMPARE(adviser->stringsCount(), strings);
    // Fret 0 on all strings sounds the open notes, so a new adviser must give back its default
    // tuning, for example E2, A2, D3, G3, B3, E4 for the guitar.
    QCOMPARE(adviser->noteList(QVector<int>(strings, 0)), defaultNotes.split('-'));
}

void TestInstrumentChordsAdvisers::keyOrder()
{
    const QStringList guitar = GuitarChordsAdviser::tunings().keys();
    // Keys compare character by character, and a key goes before a longer one that starts with it.
    // So "Drop C" precedes "Drop C#", and both precede "Drop D" because C is less than D.
    QVERIFY(guitar.indexOf("Drop C") < guitar.indexOf("Drop C#"));
    QVERIFY(guitar.indexOf("Drop C#") < guitar.indexOf("Drop D"));
    QVERIFY(guitar.indexOf("Standard") < guitar.indexOf("Standard C"));
    const QStringList ukulele = UkuleleChordsAdviser::tunings().keys();
    QVERIFY(ukulele.indexOf("Sopranino New") < ukulele.indexOf("Sopranino Standard"));
    QVERIFY(ukulele.indexOf("Sopranino Standard") < ukulele.indexOf("Soprano C"));
    // 13 and 3 add up to the 16 banjo rows expected in tables_data(), so a name without its string
    // count would show up here.
    QCOMPARE(BanjoChordsAdviser::tunings().keys().filter("(5 String)").size(), 13);
    QCOMPARE(BanjoChordsAdviser::tunings().keys().filter("(4 String)").size(), 3);
}

// Every row is applied by splitting at "-" and is made of note table names,
// as many as the adviser has strings ("(n String)" for bass and banjo).
void TestInstrumentChordsAdvisers::everyValueIsUsable()
{
    // One letter, an optional sharp and a single octave digit: a flat such as Bb3 fails.
    const QRegularExpression note("^[A-G]#?[0-8]$");
    const QRegularExpression stringsInName("\\((\\d) String\\)");
    const auto all = instruments();
    for (auto it = all.begin(); it != all.end(); ++it) {
        for (auto row = it->tunings.begin(); row != it->tunings.end(); ++row) {
            const QStringList notes = row.value().split('-');
            for (const QString& n : notes)
                QVERIFY2(note.match(n).hasMatch(), qPrintable(row.key() + ": " + n));
            std::unique_ptr<BaseChordsAdviser> adviser(it->make());
            QVERIFY(adviser->applyTuning(row.value()));
            const auto named = stringsInName.match(row.key());
            // Read after applyTuning(), because the count can change with the tuning: "Chicago (4
            // String)" must bring a banjo adviser from 5 strings to 4.
            const int strings = named.hasMatch() ? named.captured(1).toInt() : adviser->stringsCount();
            QCOMPARE(notes.size(), strings);
            QCOMPARE(adviser->stringsCount(), strings);
            QCOMPARE(adviser->noteList(QVector<int>(strings, 0)), notes);
        }
    }
}

void TestInstrumentChordsAdvisers::freshAdviserIsOnItsDefault()
{
    ChordsExpert expert;
    const auto all = instruments();
    for (auto it = all.begin(); it != all.end(); ++it) {
        std::unique_ptr<BaseChordsAdviser> fresh(it->make());
        std::unique_ptr<BaseChordsAdviser> applied(it->make());
        // Leaves the default and returns to it, so whatever the first tuning changed must be
        // undone by the second. The bass goes from 6 strings back to 4 this way. The balalaika's
        // first key is its default, so there the same tuning is applied twice.
        applied->applyTuning(it->tunings.value(it->tunings.firstKey()));
        applied->applyTuning(it->tunings.value(it->defaultName));
        for (int type : {0, 10, 27, 43})
            for (int position : {1, 5})
                QCOMPARE(fingeringsText(applied->chords(position, expert.chordNotes(6, type))),
                         fingeringsText(fresh->chords(position, expert.chordNotes(6, type))));
    }
}

void TestInstrumentChordsAdvisers::tablesAreIndependentCopies()
{
    QMap<QString, QString> changed = GuitarChordsAdviser::tunings();
    changed["Standard"] = "C2-C2-C2-C2-C2-C2";
    changed.remove("Drop D");
    QCOMPARE(GuitarChordsAdviser::tunings().value("Standard"), QString("E2-A2-D3-G3-B3-E4"));
    QVERIFY(GuitarChordsAdviser::tunings().contains("Drop D"));
}

void TestInstrumentChordsAdvisers::tuningsAreUsedAsStored()
{
    BalalaikaChordsAdviser balalaika;
    // Academic has E4 on strings 1 and 2, so their note tables must be equal. Equal strings are
    // not merged: the same chord is listed as (0, 3, 3) and, mirrored, as (3, 0, 3).
    QCOMPARE(*balalaika.tables().at(0), *balalaika.tables().at(1));
    QCOMPARE(fingeringsText(balalaika.chords(3, "C-E-G")), QString("(0, 3, 3), (3, 0, 3)"));

    UkuleleChordsAdviser ukulele;
    QVERIFY(ukulele.applyTuning(UkuleleChordsAdviser::tunings().value("Tenor New")));
    // Notes stay in stored order and are not sorted by pitch: D4 comes before the lower C3.
    QCOMPARE(ukulele.noteList({0, 0, 0, 0}), QStringList({"D4", "C3", "B3", "E4"}));

    GuitarChordsAdviser guitar;
    QVERIFY(guitar.applyTuning(GuitarChordsAdviser::tunings().value("Drop B")));
    QCOMPARE(guitar.noteList({0, 0, 0, 0, 0, 0}), QStringList({"B2", "F#2", "B3", "E3", "G#3", "C#4"}));
}

void TestInstrumentChordsAdvisers::unknownTuningNameChangesNothing()
{
    MandolinChordsAdviser mandolin;
    // value() returns an empty string for a missing name. "Banjolin" can't be in the table,
    // because it would sort before "Mandocello Standard", the first key that tables() expects.
    QVERIFY(!mandolin.applyTuning(MandolinChordsAdviser::tunings().value("Banjolin")));
    QCOMPARE(mandolin.noteList({0, 0, 0, 0}), QStringList({"G3", "D4", "A4", "E5"}));
}

void TestInstrumentChordsAdvisers::pianoTable()
{
    const QMap<QString, QString> table = PianoChordsAdviser::tunings();
    QCOMPARE(table.keys(), QStringList({"Standard"}));
    QCOMPARE(PianoChordsAdviser::defaultTuningName(), QString("Standard"));
    const QString keys = table.value("Standard");
    // 34 parts mean 33 dashes, which leaves 87 characters for note names. B4C5 and B5C6 have no
    // dash inside, so split() counts each pair as one part.
    QCOMPARE(keys.size(), 120);
    QCOMPARE(keys.split('-').size(), 34);
    QVERIFY(keys.contains("B4C5") && keys.contains("B5C6") && keys.endsWith("A#6-B6"));

    PianoChordsAdviser piano;
    QVERIFY(!piano.applyTuning(keys)); // too many parts: never applied
}

BC_TEST_CORE_MAIN(TestInstrumentChordsAdvisers)
#include "tst_instrumentchordsadvisers.moc"
