/*
 * Takes notes through their written and numeric forms and back. The name and the accidental keep
 * the spelling, while the MIDI number, hit name and image key carry only the pitch, so D1 flat
 * comes back from them as C1 sharp. Slots with a _data partner run once for each of its rows. The
 * last slots cover the place on the staff, which follows the spelling, and the sample file names
 * built from notes.
 */
#include "QZMusicCore/notes/Note.h"
#include "QZMusicCore/notes/SampleFile.h"

#include "TestEnvironment.h"

#include <QTest>

#include <climits>

using QZMusic::Note;
using QZMusic::SampleFile;

// The one place where notes change form: names with accidental codes, hit
// names, image keys, MIDI numbers and staff steps.
class TestNote : public QObject
{
    Q_OBJECT
private slots:
    void spellings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("accidental");
        QTest::addColumn<int>("midi");
        QTest::addColumn<QString>("hitName");
        QTest::addColumn<QString>("imageKey");

        // The MIDI number is 12 * (octave + 1) plus the semitones above C: for E1 that is 24 + 4 =
        // 28.
        QTest::newRow("natural") << "E1" << 0 << 28 << "E1"
                                 << "E1";
        QTest::newRow("sharp") << "F1" << 1 << 30 << "F1#"
                               << "Fd1";
        // D1 is 26, so its flat is 25, written with the sharp below. The hit name puts the sign
        // last, and the image key puts a "d" before the octave.
        QTest::newRow("flat is the sharp below") << "D1" << -1 << 25 << "C1#"
                                                 << "Cd1";
        QTest::newRow("E sharp is F") << "E2" << 1 << 41 << "F2"
                                      << "F2";
        QTest::newRow("F flat is E") << "F2" << -1 << 40 << "E2"
                                     << "E2";
        // B3 is 59, and one more is 60, which is C4: the octave has to come from the shifted
        // pitch, not from the written name.
        QTest::newRow("B sharp crosses the octave") << "B3" << 1 << 60 << "C4"
                                                    << "C4";
        QTest::newRow("C flat crosses the octave") << "C4" << -1 << 59 << "B3"
                                                   << "B3";
        QTest::newRow("A4") << "A4" << 0 << 69 << "A4"
                            << "A4";
        // 12 * 11 = 132 lies above the MIDI limit of 127 but is still a valid note here.
        QTest::newRow("two-digit octave") << "C10" << 0 << 132 << "C10"
                                          << "C10";
    }
    void spellings()
    {
        QFETCH(QString, name);
        QFETCH(int, accidental);
        QFETCH(int, midi);
        QFETCH(QString, hitName);
        QFETCH(QString, imageKey);

        const Note note = Note::fromName(name, accidental);
        QVERIFY(note.isValid());
        QCOMPARE(note.name(), name);
        QCOMPARE(note.midi(), midi);
        QCOMPARE(note.pitchClass(), midi % 12);
        QCOMPARE(note.hitName(), hitName);
        QCOMPARE(note.imageKey(), imageKey);
        // The MIDI and tuner form: the hit name with the octave last.
        QCOMPARE(note.midiName(), QString(hitName).remove('#').insert(1, hitName.contains('#') ? "#" : ""));
        // Every form leads back to the same pitch.
        QCOMPARE(Note::fromMidi(midi).midi(), midi);
        // Only the pitch is compared, because a flat comes back spelled as a sharp.
        QCOMPARE(Note::fromHitName(hitName).midi(), midi);
        QCOMPARE(Note::fromImageKey(imageKey).midi(), midi);
        QCOMPARE(note.sharpSpelling(), Note::fromMidi(midi));
    }

    void everyMidiNoteRoundTrips()
    {
        for (int midi = 0; midi < 128; ++midi) {
            const Note note = Note::fromMidi(midi);
            QVERIFY(note.isValid());
            QVERIFY(note.accidental() >= 0);
            // Whole notes can be compared here, spelling included, because fromMidi() never gives
            // a flat.
            QCOMPARE(Note::fromHitName(note.hitName()), note);
            QCOMPARE(Note::fromImageKey(note.imageKey()), note);
            QCOMPARE(Note::fromMidiName(note.midiName()), note);
        }
    }

    // The chord pages' form: "C#4", flats too, octaves from -1.
    void midiNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("midi");
        QTest::addColumn<QString>("sharpName");
        QTest::newRow("sharp") << "C#4" << 61 << "C#4";
        // B2 is 47, its flat 46, and the way back names it by the sharp, A#2.
        QTest::newRow("flat") << "Bb2" << 46 << "A#2";
        QTest::newRow("natural") << "E1" << 28 << "E1";
        // The minus belongs to the octave: 12 * (-1 + 1) + 0 = 0.
        QTest::newRow("lowest") << "C-1" << 0 << "C-1";
        QTest::newRow("highest") << "G9" << 127 << "G9";
        // The image key's "d" is not accepted as a sharp in this form.
        QTest::newRow("no note") << "Cd4" << -1 << "";
    }
    void midiNames()
    {
        QFETCH(QString, name);
        QFETCH(int, midi);
        QFETCH(QString, sharpName);
        const Note note = Note::fromMidiName(name);
        QCOMPARE(note.midi(), midi);
        QCOMPARE(note.midiName(), sharpName);
    }

    void whatIsNoNote_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("no octave") << "C";
        QTest::newRow("not a letter") << "H2";
        QTest::newRow("lower case") << "c4";
        QTest::newRow("trailing text") << "E1x";
        // This is a valid hit name, but fromName() takes the accidental as a separate argument.
        QTest::newRow("sign in the name") << "E1#";
    }
    void whatIsNoNote()
    {
        QFETCH(QString, name);
        const Note note = Note::fromName(name);
        QVERIFY(!note.isValid());
        QCOMPARE(note.midi(), -1);
        QCOMPARE(note.pitchClass(), -1);
        QCOMPARE(note.name(), QString());
        QCOMPARE(note.hitName(), QString());
        QCOMPARE(note.imageKey(), QString());
        // Small negative steps are real places on the staff, so -1 could not mark a missing one.
        QCOMPARE(note.staffStep(0), INT_MIN);
        QVERIFY(!Note::fromMidi(-1).isValid());
    }

    void accidentalCodesBeyondOneCountBySign()
    {
        // A code of 5 acts as one sharp, and -3 as one flat: A2 flat is G2 sharp, hence "Gd2".
        QCOMPARE(Note::fromName("A2", 5).imageKey(), QString("Ad2"));
        QCOMPARE(Note::fromName("A2", -3).imageKey(), QString("Gd2"));
        QCOMPARE(Note::fromName("A2", -3).accidentalSign(), QString(QChar(0x266D)));
        QCOMPARE(Note::fromName("A2", 1).accidentalSign(), QString("#"));
        QCOMPARE(Note::fromName("A2", 0).accidentalSign(), QString());
    }

    void staffSteps()
    {
        // Line 15 is middle C under the plain clef, C3 under the octave-down one.
        QCOMPARE(Note::fromName("C4").staffStep(0), 30);
        // The shift of 7 steps is one octave of letter names, so C3 lands where C4 does without
        // it.
        QCOMPARE(Note::fromName("C3").staffStep(7), 30);
        // The accidental does not move the head.
        QCOMPARE(Note::fromName("F1", 1).staffStep(0), Note::fromName("F1").staffStep(0));
        // These bounds are the widest that work for both shifts: -4 is B8 unshifted, and 51 + 7 =
        // 58 is C0 shifted.
        for (int step = -4; step <= 51; ++step) {
            for (int shift : {0, 7}) {
                const Note named = Note::fromStaffStep(step, shift);
                QVERIFY(named.isValid());
                QCOMPARE(named.staffStep(shift), step);
            }
        }
        // Step 58 is C0, so 59 would lie below the lowest note.
        QVERIFY(!Note::fromStaffStep(59, 0).isValid());
    }

    void sampleFiles()
    {
        // A Note goes into the file name by its image key, while the overload below takes the text
        // as it stands.
        QCOMPARE(SampleFile::fileName("bass", Note::fromName("F1", 1)), QString("bass_440_Fd1.mp3"));
        QCOMPARE(SampleFile::fileName("guitar", QString("Cd3")), QString("guitar_440_Cd3.mp3"));
        // The pattern leaves %1 open for the number, so one pattern serves several of them.
        QCOMPARE(SampleFile::pattern("violine", "G3"), QString("violine_%1_G3.mp3"));
        QCOMPARE(SampleFile::fromPattern(SampleFile::pattern("violine", "G3"), 415), QString("violine_415_G3.mp3"));
        QCOMPARE(SampleFile::fileName("cello", QString("C2"), 442), QString("cello_442_C2.mp3"));
        QVERIFY(SampleFile::path("bass", QString("E1")).endsWith("/Resources/bass_440_E1.mp3"));
    }
};

BC_TEST_CORE_MAIN(TestNote)
#include "tst_note.moc"
