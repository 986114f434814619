/*
 * Checks that each instrument id leads to one record in the general list and to at most one
 * default record in the note finder, chord book and tuner. A table row names the features an
 * instrument has, and the test asks every lookup by id and by key and compares the answers with
 * it. The lookups are compared by address, so find and get must hand out the same object, not
 * equal copies. A second test walks the full lists for duplicates, and a third tries names that
 * must not be found.
 */
#include "QZMusicCore/chordbook/ChordBookInstrument.h"
#include "QZMusicCore/chords/TuningTables.h"
#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/instruments/InstrumentKind.h"
#include "QZMusicCore/tuner/TunerInstrument.h"

#include "TestEnvironment.h"

#include <QSet>
#include <QTest>

using namespace QZMusic;

// Lets the id travel through the test table as its own type with addColumn and QFETCH. The macro
// stands at global scope and names the type in full, as Qt requires.
Q_DECLARE_METATYPE(QZMusic::InstrumentId)

// One identity per instrument: keys and names round-trip, and every
// feature's record of an instrument is found by that identity, once.
class TestInstrumentKinds : public QObject
{
    Q_OBJECT
private slots:
    // The features are words parted by single spaces and must be spelled as the checks in
    // identities() spell them; a mistyped word would read as a feature the instrument lacks.
    void identities_data()
    {
        QTest::addColumn<InstrumentId>("id");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("displayName");
        // Which features have the instrument: note finder, chord book,
        // chord tunings, tuner.
        QTest::addColumn<QString>("features");
        using I = InstrumentId;
        QTest::newRow("bass guitar") << I::BassGuitar << "bass"
                                     << "Bass Guitar"
                                     << "finder book tunings tuner";
        QTest::newRow("guitar") << I::Guitar << "guitar"
                                << "Guitar"
                                << "finder book tunings tuner";
        QTest::newRow("ukulele") << I::Ukulele << "ukulele"
                                 << "Ukulele"
                                 << "finder book tunings tuner";
        QTest::newRow("violin") << I::Violin << "violin"
                                << "Violin"
                                << "finder tuner";
        QTest::newRow("viola") << I::Viola << "viola"
                               << "Viola"
                               << "finder tuner";
        // With the tuner alone, this row expects null from the note finder and chord book lookups
        // and an empty list of tunings.
        QTest::newRow("cello") << I::Cello << "cello"
                               << "Cello"
                               << "tuner";
        QTest::newRow("double bass") << I::DoubleBass << "doublebass"
                                     << "Double Bass"
                                     << "tuner";
        QTest::newRow("mandolin") << I::Mandolin << "mandolin"
                                  << "Mandolin"
                                  << "finder book tunings tuner";
        QTest::newRow("banjo") << I::Banjo << "banjo"
                               << "Banjo"
                               << "finder book tunings tuner";
        QTest::newRow("balalaika") << I::Balalaika << "balalaika"
                                   << "Balalaika"
                                   << "finder book tunings tuner";
        QTest::newRow("dombra") << I::Dombra << "dombra"
                                << "Dombra"
                                << "tuner";
        QTest::newRow("piano") << I::Piano << "piano"
                               << "Piano"
                               << "finder book tunings";
    }
    void identities()
    {
        QFETCH(InstrumentId, id);
        QFETCH(QString, key);
        QFETCH(QString, displayName);
        QFETCH(QString, features);
        const QStringList has = features.split(' ');

        const InstrumentKind& kind = InstrumentKind::get(id);
        QCOMPARE(kind.id, id);
        QCOMPARE(kind.key, key);
        QCOMPARE(kind.displayName, displayName);
        QCOMPARE(InstrumentKind::find(key), &kind);
        // Keys are found in upper case too, so two kinds must not differ by letter case alone.
        QCOMPARE(InstrumentKind::find(key.toUpper()), &kind);

        // Each facet answers for the identity, or plainly has none.
        const Instrument* finder = Instrument::find(id);
        // The check works both ways: a record that the row does not list fails just as one that is
        // listed but not found. The get call stays inside the if, where a record is known to
        // exist.
        QCOMPARE(bool(finder), has.contains("finder"));
        if (finder) {
            QCOMPARE(finder->key, key);
            QCOMPARE(Instrument::find(key), finder);
            QCOMPARE(&Instrument::get(id), finder);
        }
        const ChordBookInstrument* book = ChordBookInstrument::find(id);
        QCOMPARE(bool(book), has.contains("book"));
        if (book) {
            // A lookup by id alone must give the first voicing set, even for the bass, which has
            // two pages.
            QCOMPARE(book->voicingSet, 0);
            QCOMPARE(book->name, key);
            QCOMPARE(book->samplePrefix, key);
            QCOMPARE(ChordBookInstrument::find(key), book);
        }
        QCOMPARE(!TuningTables::tunings(id).isEmpty(), has.contains("tunings"));
        // The default tuning must be one of the listed ones. For an instrument without tunings the
        // list is empty, so contains is false whatever the default name is.
        QCOMPARE(TuningTables::tunings(id).contains(TuningTables::defaultTuningName(id)), has.contains("tunings"));
        QCOMPARE(TuningTables::instruments().contains(id), has.contains("tunings"));
        const TunerInstrument* tuner = TunerInstrument::forInstrument(id);
        QCOMPARE(bool(tuner), has.contains("tuner"));
        if (tuner) {
            QCOMPARE(tuner->key, key);
            QCOMPARE(TunerInstrument::find(key), tuner);
            QCOMPARE(&TunerInstrument::get(id), tuner);
        }
    }

    void everyIdentityOnceInEveryFacet()
    {
        QSet<QString> keys;
        for (const InstrumentKind* kind : InstrumentKind::all()) {
            QCOMPARE(&InstrumentKind::get(kind->id), kind);
            keys.insert(kind->key);
        }
        QCOMPARE(keys.size(), InstrumentKind::all().size());
        // Matches the 12 rows of identities_data(), which is not compared with the list itself. A
        // new instrument needs a row there and a new count here.
        QCOMPARE(keys.size(), 12);

        QSet<int> finders;
        for (const Instrument* instrument : Instrument::all())
            finders.insert(int(instrument->id));
        // Equal sizes mean no id occurs twice, since a repeat would leave the set smaller than the
        // list. The tuner check works the same way.
        QCOMPARE(finders.size(), Instrument::all().size());

        QSet<int> tuners;
        for (const TunerInstrument* instrument : TunerInstrument::all())
            tuners.insert(int(instrument->id));
        QCOMPARE(tuners.size(), TunerInstrument::all().size());

        // The chord book's second bass page is the bass, in its second
        // voicing set, not an instrument of its own.
        QSet<QPair<int, int>> pages;
        for (const ChordBookInstrument* page : ChordBookInstrument::all()) {
            // The pair is the page's identity, as the id alone would repeat: the bass stands here
            // with voicing set 0 and again with its second set.
            pages.insert(qMakePair(int(page->id), page->voicingSet));
            QCOMPARE(ChordBookInstrument::find(page->id, page->voicingSet), page);
            QCOMPARE(ChordBookInstrument::find(page->name), page);
        }
        QCOMPARE(pages.size(), ChordBookInstrument::all().size());
        const ChordBookInstrument* bass2 = ChordBookInstrument::find("bass2");
        // Stops the test on null, before the lines below read through the pointer.
        QVERIFY(bass2);
        QCOMPARE(bass2->id, InstrumentId::BassGuitar);
        QVERIFY(bass2->isSecondVoicingSet());
        // The second page has its own name, bass2, but shares the samples prefix of the first, so
        // name and prefix are not interchangeable.
        QCOMPARE(bass2->samplePrefix, QString("bass"));
        // Asking for a voicing set the instrument lacks gives null, not a fallback to set 0.
        QCOMPARE(ChordBookInstrument::find(InstrumentId::Guitar, 1), nullptr);
    }

    void unknownNamesFindNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("unknown") << "theremin";
        QTest::newRow("display name") << "Bass Guitar";
        // A valid page name for ChordBookInstrument::find, but not an instrument key, so the
        // general lookup must not accept it.
        QTest::newRow("chord book page") << "bass2";
    }
    void unknownNamesFindNothing()
    {
        QFETCH(QString, name);
        QCOMPARE(InstrumentKind::find(name), nullptr);
    }
};

BC_TEST_CORE_MAIN(TestInstrumentKinds)
#include "tst_instrumentkinds.moc"
