/*
 * Checks the tuner's instrument table, its concert pitch menu and the settings kept in the
 * application's store. A data-driven test looks up each record by key and compares its strings,
 * sample pattern and frequency limits with values written out by hand, so a change to a record
 * must be repeated here. The settings tests work on the one store behind AppContext, partly
 * through TunerSettings and partly by raw key, and they count on it being empty when they start.
 */
#include "QZContext/AppContext.h"
#include "QZMusicCore/notes/SampleFile.h"
#include "QZMusicCore/tuner/TunerInstrument.h"

#include "ContextTestMain.h"

#include <QTest>

using QZContext::AppContext;
using QZMusic::ConcertPitch;
using QZMusic::InstrumentId;
using QZMusic::Note;
using QZMusic::TunerInstrument;
using QZMusic::TunerSettings;

// The tuners' instrument records, their concert pitches and stored choices.
class TestTunerInstrument : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row, so a value stored by one
    // row cannot reach the next.
    void cleanup() { AppContext::settings()->clear(); }

    // The limits lie some hertz outside the outer strings, taken at A4 = 440 Hz. For the violin,
    // G3 at 195.998 less 40 gives 155.998 and E5 at 659.255 plus 40 gives 699.255. For the cello
    // the margin is 20: C2 at 65.4064 gives 45.4064.
    void records_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("strings");
        QTest::addColumn<QString>("volumePattern");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::newRow("violin") << "violin"
                                << "G3 D4 A4 E5"
                                << "violine_%1_G3.mp3" << 155.998 << 699.255;
        QTest::newRow("viola shares the violin's set") << "Viola"
                                                       << "C3 G3 D4 A4"
                                                       << "violine_%1_A4.mp3" << 90.813 << 480.0;
        QTest::newRow("cello") << "cello"
                               << "C2 G2 D3 A3"
                               << "cello_%1_C2.mp3" << 45.4064 << 240.0;
        QTest::newRow("double bass") << "DoubleBass"
                                     << "E1 A1 D2 G2"
                                     << "doublebass_%1_E1.mp3" << 31.2035 << 117.9989;
        QTest::newRow("guitar") << "guitar"
                                << "E2 A2 D3 G3 B3 E4"
                                << "guitar_%1_E4.mp3" << 62.4069 << 369.628;
        QTest::newRow("bass guitar") << "Bass"
                                     << "B0 E1 A1 D2 G2"
                                     << "bassguitar_%1_G2.mp3" << 23.8677 << 117.9989;
        QTest::newRow("ukulele, re-entrant") << "ukulele"
                                             << "G4 C4 E4 A4"
                                             << "ukulele_%1_G4.mp3" << 221.626 << 506.164;
        // The limits follow pitch, not the order of the strings: D3, the second string, gives
        // 146.832 - 40 = 106.832, and G4, the first, gives 391.995 + 40 = 431.995.
        QTest::newRow("banjo, short string first") << "Banjo"
                                                   << "G4 D3 G3 B3 D4"
                                                   << "banjo_%1_D4.mp3" << 106.832 << 431.995;
        QTest::newRow("balalaika, two E4") << "balalaika"
                                           << "E4 E4 A4"
                                           << "balalaika_%1_E4.mp3" << 289.628 << 480.0;
        QTest::newRow("mandolin") << "mandolin"
                                  << "G3 D4 A4 E5"
                                  << "mandolin_%1_D4.mp3" << 155.998 << 699.255;
        QTest::newRow("dombra") << "dombra"
                                << "D3 G3"
                                << "dombra_%1_G3.mp3" << 116.832 << 225.998;
    }
    void records()
    {
        QFETCH(QString, key);
        QFETCH(QString, strings);
        QFETCH(QString, volumePattern);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        const TunerInstrument* record = TunerInstrument::find(key);
        // A failed check leaves the function here, before the null pointer would be used.
        QVERIFY(record);
        QStringList names;
        for (const Note& note : record->strings)
            names << note.midiName();
        QCOMPARE(names.join(' '), strings);
        QCOMPARE(record->volumeNotePattern(), volumePattern);
        QCOMPARE(record->minFrequency, minimum);
        QCOMPARE(record->maxFrequency, maximum);
        // Compares addresses, not contents: both lookups must lead to the same record object.
        QCOMPARE(&TunerInstrument::get(record->id), record);
        QCOMPARE(record->hasFiveStringMode, key == "Bass");
    }

    void lookupAndNames()
    {
        QCOMPARE(TunerInstrument::all().size(), 11);
        QVERIFY(!TunerInstrument::find("piano"));
        QVERIFY(!TunerInstrument::find(""));
        const TunerInstrument& bass = TunerInstrument::get(InstrumentId::BassGuitar);
        QCOMPARE(bass.picture(), QString(":/BassGuitar.jpg"));
        QCOMPARE(bass.picture2x(), QString(":/BassGuitar_2x.jpg"));
        QCOMPARE(bass.chooserButtonName(), QString("BassGuitarButton"));
        // The name is filled in two steps: samplePattern() puts in the note and leaves %1 open,
        // then fromPattern() replaces %1 with the concert pitch, here 415.
        QCOMPARE(QZMusic::SampleFile::fromPattern(
                     TunerInstrument::get(InstrumentId::Viola).samplePattern(Note::fromName("C3")), 415),
                 QString("violine_415_C3.mp3"));
        // The balalaika's doubled string is one sample.
        QCOMPARE(TunerInstrument::get(InstrumentId::Balalaika).distinctNotes().size(), 2);
        // Every chooser cell once.
        QSet<int> cells;
        // Row 2, column 3 becomes 23, a number no other cell has as long as columns stay below 10.
        // The set drops duplicates, so 11 entries from 11 records mean that no two share a cell.
        for (const TunerInstrument* record : TunerInstrument::all())
            cells.insert(record->chooserRow * 10 + record->chooserColumn);
        QCOMPARE(cells.size(), 11);
    }

    void concertPitches()
    {
        QList<int> hz;
        for (const ConcertPitch& pitch : ConcertPitch::all()) {
            hz << pitch.hz;
            QVERIFY(QString(pitch.label).startsWith(QString("A4:%1Hz (").arg(pitch.hz)));
            QVERIFY(TunerSettings::isPlausiblePitch(pitch.hz));
        }
        // The order counts as well as the values. The extra parentheses keep the macro from taking
        // the commas in the braces as argument separators.
        QCOMPARE(hz, (QList<int>{415, 430, 435, 439, 440, 442, 443, 444, 445, 452, 460}));
    }

    // Whatever the store holds, the pitch is one a note table can use.
    void storedPitch_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("pitch");
        QTest::newRow("never stored") << QVariant() << 440;
        QTest::newRow("from the menu") << QVariant(415) << 415;
        // A pitch only has to be plausible to be kept; it need not be one the menu offers.
        QTest::newRow("not in the menu") << QVariant(441) << 441;
        QTest::newRow("as text") << QVariant("452") << 452;
        QTest::newRow("no number") << QVariant("loud") << 440;
        QTest::newRow("zero") << QVariant(0) << 440;
        QTest::newRow("negative") << QVariant(-440) << 440;
        QTest::newRow("absurd") << QVariant(44000) << 440;
    }
    void storedPitch()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, pitch);
        // An invalid QVariant marks the row in which nothing is written, so that the default is
        // read.
        if (stored.isValid())
            AppContext::setValue("Pitch", stored);
        QCOMPARE(TunerSettings::pitch(), pitch);
    }

    void storedChoices()
    {
        // With an empty store the two volumes differ, 60 and 40; after one setVolume() both read
        // 75.
        QCOMPARE(TunerSettings::repeat(), false);
        QCOMPARE(TunerSettings::tunerVolume(), 60);
        QCOMPARE(TunerSettings::metronomeVolume(), 40);
        TunerSettings::setRepeat(true);
        TunerSettings::setVolume(75);
        TunerSettings::setPitch(442);
        QCOMPARE(AppContext::value("Repeat").toBool(), true);
        QCOMPARE(TunerSettings::tunerVolume(), 75);
        QCOMPARE(TunerSettings::metronomeVolume(), 75);
        QCOMPARE(TunerSettings::pitch(), 442);
        // Text that is no number reads as volume 0, not as the default 60, whereas an unreadable
        // pitch falls back to 440.
        AppContext::setValue("KeyVolume", "loud");
        QCOMPARE(TunerSettings::tunerVolume(), 0);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after the class, for its meta-object code to be compiled.
BC_CONTEXT_TEST_MAIN(TestTunerInstrument)
#include "tst_tunerinstrument.moc"
