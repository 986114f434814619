/*
 * Checks the note finder settings from both sides of the store: some values go in through the
 * setters and are read back by raw key, others are written past the setters and read through the
 * getters. That pins the key names and the limits as well as the defaults. The slots share one
 * QSettings object, so each relies on init() having emptied it.
 */
#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"

#include "ContextTestMain.h"

#include <QSettings>
#include <QTest>

#include <climits>

using QZMusic::Instrument;
using QZMusic::InstrumentId;
using QZMusic::NoteFinderSettings;

// The stored settings of the note finders, read anew at every call.
class TestNoteFinderSettings : public QObject
{
    Q_OBJECT
private:
    static void clearStore() { QZContext::AppContext::settings()->clear(); }

private slots:
    // Qt Test calls this before each slot. Without it the volume of 65 left by one slot would
    // break the default of 40 expected by another.
    void init() { clearStore(); }

    void defaultsOfAnEmptyStore()
    {
        QCOMPARE(NoteFinderSettings::volume(), 40);
        QVERIFY(NoteFinderSettings::isClef8());
        QVERIFY(!NoteFinderSettings::isLeftHand());
        for (const char* instrument : {"Guitar", "Ukulele", "Bass", "Mandolin", "Banjo", "Balalaika"}) {
            QCOMPARE(NoteFinderSettings::minRange(instrument), 0);
            QCOMPARE(NoteFinderSettings::maxRange(instrument), 11);
        }
        QCOMPARE(NoteFinderSettings::maxRange("Violin"), 6);
        QCOMPARE(NoteFinderSettings::maxRange("Viola"), 7);
        QVERIFY(!NoteFinderSettings::hasRange("piano"));
        // An instrument without a range answers 0 rather than the fretted default of 11.
        QCOMPARE(NoteFinderSettings::maxRange("piano"), 0);
    }

    void keysAsStored()
    {
        // The key takes the spelling of the instrument's record, not the caller's: "bass" still
        // gives "Bass" inside it.
        QCOMPARE(NoteFinderSettings::minRangeKey("bass"), QString("keyMinBassRange"));
        QCOMPARE(NoteFinderSettings::maxRangeKey("Balalaika"), QString("keyMaxBalalaikaRange"));
        QCOMPARE(NoteFinderSettings::minRangeKey("piano"), QString());

        NoteFinderSettings::setVolume(65);
        NoteFinderSettings::setClef8(false);
        NoteFinderSettings::setLeftHand(true);
        QSettings* store = QZContext::AppContext::settings();
        // The raw store needs the group in front of the key, while AppContext::setValue() further
        // down takes the bare key.
        QCOMPARE(store->value("BassClefora/KeyVolume").toInt(), 65);
        QCOMPARE(store->value("BassClefora/KeyClef8").toBool(), false);
        QCOMPARE(store->value("BassClefora/KeyLeftHand").toBool(), true);
    }

    void rangeOfOneInstrumentOnly()
    {
        NoteFinderSettings::setRange("Bass", 3, 9);
        QCOMPARE(NoteFinderSettings::minRange("Bass"), 3);
        QCOMPARE(NoteFinderSettings::maxRange("Bass"), 9);
        QCOMPARE(NoteFinderSettings::minRange("Guitar"), 0);
        QCOMPARE(NoteFinderSettings::maxRange("Guitar"), 11);
        QCOMPARE(NoteFinderSettings::maxRange("Violin"), 6);
        NoteFinderSettings::setRange("piano", 1, 2);
        // Setting a range for an instrument that has none must leave no key behind.
        QVERIFY(!QZContext::AppContext::settings()->allKeys().join(",").contains("Piano"));
    }

    void everyReadSeesTheStore()
    {
        using QZContext::AppContext;
        QCOMPARE(NoteFinderSettings::volume(), 40);
        AppContext::setValue("KeyVolume", 12);
        QCOMPARE(NoteFinderSettings::volume(), 12);
        AppContext::setValue("keyMaxBassRange", 19);
        QCOMPARE(NoteFinderSettings::maxRange("bass"), 19);
        // What no board has is kept to the board: 20 frets, one past.
        AppContext::setValue("keyMaxBassRange", INT_MAX);
        AppContext::setValue("keyMinBassRange", INT_MIN);
        // The upper limit is 20 - 1 + 1 = 20 and the lower one 0. The limits act on reading, since
        // these values went into the store unchecked.
        QCOMPARE(NoteFinderSettings::maxRange("bass"), 20);
        QCOMPARE(NoteFinderSettings::minRange("bass"), 0);
        AppContext::setValue("keyMaxViolinRange", 1000);
        QCOMPARE(NoteFinderSettings::maxRange("violin"),
                 Instrument::get(InstrumentId::Violin).frets - 1
                     + Instrument::get(InstrumentId::Violin).drawReachesPastMax);
        // A value of another type converts as a QVariant does.
        AppContext::setValue("KeyVolume", "loud");
        // Text that is no number reads as 0, not as the default of 40, which is for a missing key
        // only.
        QCOMPARE(NoteFinderSettings::volume(), 0);
    }
};

BC_CONTEXT_TEST_MAIN(TestNoteFinderSettings)
#include "tst_notefindersettings.moc"
