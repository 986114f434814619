/*
 * Reads the instrument records back through their own lookups and compares them with fixed values
 * or with each other. The sweeps over Instrument::all() hold one rule for each record, while the
 * other slots pin literal names and numbers of single instruments. Two sweeps join data that is
 * kept apart: the hit names of a board against the names in the staff row, and the training range
 * against the number of positions on a string. The slots share no variables, so their order does
 * not matter.
 */
#include "QZMusicCore/instruments/FretboardTable.h"
#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/notes/SampleFile.h"

#include "TestEnvironment.h"

#include <QTest>

using QZMusic::FretboardTable;
using QZMusic::Instrument;
using QZMusic::InstrumentId;
using QZMusic::Note;

// The instrument records: found by every name they go by, and consistent
// with their staff rows and boards.
class TestInstruments : public QObject
{
    Q_OBJECT
private slots:
    void foundByNameAndKey()
    {
        // The count is pinned, so adding or dropping a record fails here until the number is
        // changed too.
        QCOMPARE(Instrument::all().size(), 9);
        for (const Instrument* instrument : Instrument::all()) {
            // The addresses are compared, not the contents: get() and find() must return the very
            // record listed in all(), never a copy.
            QCOMPARE(&Instrument::get(instrument->id), instrument);
            QCOMPARE(Instrument::find(instrument->name), instrument);
            // An upper-cased key must still match, so the lookup cannot depend on case.
            QCOMPARE(Instrument::find(instrument->key.toUpper()), instrument);
            QCOMPARE(instrument->key, instrument->name.toLower());
        }
        // An unknown name gives a null pointer, not some default record.
        QCOMPARE(Instrument::find("Cello"), nullptr);
        QCOMPARE(Instrument::find(""), nullptr);
    }

    void namesTheStyleSheetAndPagesUse()
    {
        const Instrument& viola = Instrument::get(InstrumentId::Viola);
        QCOMPARE(viola.staffObjectName(), QString("DecoratedNotesWidgetViola"));
        QCOMPARE(viola.leftLabelObjectName(), QString("ViolaLeftLabel"));
        QCOMPARE(viola.rightLabelObjectName(), QString("ViolaRightLabel"));
        QCOMPARE(viola.pageObjectName(), QString("ViolaCleforaMainPage"));
        QCOMPARE(viola.leftPicture, QString(":/Violaleft.jpg"));
        // The picture name shortens the instrument's name, so it cannot be built from that name as
        // the object names above can.
        QCOMPARE(Instrument::get(InstrumentId::Ukulele).rightPicture, QString(":/ukuright.jpg"));
    }

    void testSounds_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("file");
        // The id travels as an int, which lets the enum go through a test column without being
        // registered as a meta-type.
        QTest::newRow("bass") << int(InstrumentId::BassGuitar) << "bass_440_C4.mp3";
        QTest::newRow("viola") << int(InstrumentId::Viola) << "viola_440_C5.mp3";
        QTest::newRow("balalaika") << int(InstrumentId::Balalaika) << "balalaika_440_B4.mp3";
        QTest::newRow("piano") << int(InstrumentId::Piano) << "piano_440_C4.mp3";
    }
    void testSounds()
    {
        QFETCH(int, id);
        QFETCH(QString, file);
        const Instrument& instrument = Instrument::get(InstrumentId(id));
        QCOMPARE(QZMusic::SampleFile::fileName(instrument.samplePrefix, instrument.testNote), file);
        // Only the end of the path is compared, because the folder before it depends on where the
        // test runs.
        QVERIFY(instrument.testSoundPath().endsWith("/" + file));
    }

    // Both ends are MIDI numbers. For the bass, D1 is 26 and its flat 25, while E4 is 64 and its
    // sharp 65; the board's own 28 to 63 lies inside. For the piano, A0 is 21 and C8 is 108, which
    // gives 20 and 109.
    void soundingRange()
    {
        // The bass board's E1..D#4, the octave-down staff's D1 flat and its
        // E4 sharp.
        QCOMPARE(Instrument::get(InstrumentId::BassGuitar).soundingRange(), qMakePair(25, 65));
        // A0..C8 with a semitone beyond each end.
        QCOMPARE(Instrument::get(InstrumentId::Piano).soundingRange(), qMakePair(20, 109));
    }

    void clefs()
    {
        for (const Instrument* instrument : Instrument::all()) {
            const bool choice = instrument->id == InstrumentId::BassGuitar || instrument->id == InstrumentId::Guitar;
            QCOMPARE(instrument->hasClefChoice, choice);
            QCOMPARE(bool(instrument->clefLabel), choice);
            QVERIFY(!instrument->clef(false).lines.octaveDownClef);
            // Asking for the octave-down clef where there is no choice must still give a clef that
            // is not octave-down.
            QCOMPARE(instrument->clef(true).lines.octaveDownClef, choice);
            QVERIFY(!instrument->clef(false).row.isEmpty());
        }
    }

    // A note the board shows must have a place on the staff in every clef
    // the instrument offers (its natural name; the sign travels beside it).
    void boardNotesHaveStaffPlaces()
    {
        for (const Instrument* instrument : Instrument::all()) {
            const FretboardTable* board = instrument->fretboard;
            if (!board)
                continue;
            for (bool octaveDown : {false, true}) {
                QStringList placed;
                for (const auto& entry : instrument->clef(octaveDown).row)
                    placed << entry.first;
                for (int string = 0; string < board->stringCount(); ++string) {
                    for (int position = 0; position < board->positionCount(string); ++position) {
                        // A hit name such as "F1#" splits into the name F1 and a sharp, so F1 is
                        // what must be in the row.
                        const Note note = Note::fromHitName(board->hitNameAt(string, position));
                        QVERIFY2(placed.contains(note.name()), qPrintable(instrument->name + " " + note.name()));
                    }
                }
            }
        }
    }

    // The highest fret the settings dialog lets the user pick, plus what
    // the draw adds, stays on every string of the board.
    void trainingRangeFitsTheBoard()
    {
        for (const Instrument* instrument : Instrument::all()) {
            if (!instrument->fretboard)
                continue;
            QVERIFY(instrument->hasRange());
            // With 20 frets and one past the maximum this is 20 - 1 + 1 = 20, so each string needs
            // at least 21 positions, counted from 0.
            const int highest = instrument->frets - 1 + instrument->drawReachesPastMax;
            for (int string = 0; string < instrument->fretboard->stringCount(); ++string)
                QVERIFY(highest < instrument->fretboard->positionCount(string));
        }
        QVERIFY(!Instrument::get(InstrumentId::Piano).hasRange());
        QCOMPARE(Instrument::get(InstrumentId::Piano).minRangeKey(), QString());
    }
};

BC_TEST_CORE_MAIN(TestInstruments)
#include "tst_instruments.moc"
