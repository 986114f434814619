/*
 * Holds the fingering tables of the chord book against independent sources: the sample file names,
 * the open strings, the tuning tables, the music core's chord speller and a set of chords written
 * out by hand. The checks build on one another. First the speller is compared with a plain
 * interval table, and the open strings with the standard tunings; only then do these two serve to
 * judge the notes of every cell. A fingering holds one value for each string, or one flag for each
 * of 24 keys on the piano page.
 */
#include "QZMusicCore/chordbook/ChordBookIndex.h"
#include "QZMusicCore/chordbook/ChordBookInstrument.h"
#include "QZMusicCore/chords/ChordsExpert.h"
#include "QZMusicCore/chords/FrettedChordsAdviser.h"
#include "QZMusicCore/chords/TuningTables.h"
#include "QZMusicCore/notes/Note.h"

#include "TestEnvironment.h"

#include <QSet>
#include <QTest>

using QZMusic::ChordBookIndex;
using QZMusic::ChordBookInstrument;
using QZMusic::ChordsExpert;
using QZMusic::FrettedChordsAdviser;
using QZMusic::InstrumentId;
using QZMusic::Note;
using QZMusic::TuningTables;

namespace {

// A chord book page by its name ("bass2").
const ChordBookInstrument& page(const QString& name)
{
    // An unknown name gives a null pointer, and the guitar steps in so that the reference stays
    // valid. Tests therefore check find() themselves first, or a misspelt name would quietly test
    // the guitar.
    const ChordBookInstrument* found = ChordBookInstrument::find(name);
    return found ? *found : ChordBookInstrument::get(InstrumentId::Guitar);
}

// The notes a fingering sounds, as the files' keys ("Cd4"), "-" where silent.
QStringList soundingKeys(const ChordBookInstrument& instrument, int index)
{
    // A file name such as "guitar_440_Cd4.mp3" has its key after the second underscore: section()
    // returns "Cd4.mp3", and chopping four characters removes the extension. The order of the
    // values is kept, so the first key belongs to the first string.
    QStringList keys;
    for (const QString& file : instrument.sampleFiles(instrument.fingering(index)))
        keys << (file.isEmpty() ? QStringLiteral("-") : file.section('_', 2).chopped(4));
    return keys;
}

// The chord types' notes as semitones above the root, written out apart
// from the speller (the diminished chord holds its diminished seventh).
const QVector<QSet<int>> ChordTones
    = {{0, 4, 7},     {0, 3, 7},     {0, 4, 8},     {0, 3, 6, 9},     {0, 4, 7, 9}, {0, 3, 7, 9},
       {0, 4, 7, 10}, {0, 4, 7, 11}, {0, 3, 7, 10}, {0, 4, 7, 10, 2}, {0, 5, 7}};

// The chord book's types in the speller's numbering (family * 8 + variant):
// major, m, aug, dim (the speller's "Dim" is the diminished seventh chord),
// 6, m6, 7, maj7, m7, 9, sus4.
const int SpellerTypes[ChordBookIndex::TypeCount] = {0, 8, 24, 16, 1, 9, 2, 6, 10, 3, 40};

// The pitch classes of a notes text ("A#-D-F-G#").
QSet<int> pitchClassesOf(const QString& notes)
{
    // The names come without an octave, so a 4 is added to make each one a full note name: "A#"
    // becomes "A#4", pitch class 10. Any octave would do, as the pitch class drops it again. A set
    // is returned because only membership counts, not order or doubling.
    QSet<int> classes;
    for (const QString& name : notes.split('-'))
        classes.insert(Note::fromMidiName(name + '4').pitchClass());
    return classes;
}

// The chord a chord book index names, as the music core's speller spells it.
QSet<int> spelledChord(const ChordsExpert& speller, int index)
{
    // Dividing by the type count gives the root number, the remainder gives the type. Index 19
    // splits into root number 1 and type 8: A b has pitch class 8, so the speller's root is (8 +
    // 4) % 12 = 0, its G#, and type 8 maps to 10, the minor family's variant 2.
    const int root = ChordBookIndex::rootPitchClass(index / ChordBookIndex::TypeCount);
    // The speller numbers its roots from G#: root r lies (r - 4) mod 12 above C.
    return pitchClassesOf(speller.chordNotes((root + 4) % 12, SpellerTypes[index % ChordBookIndex::TypeCount]));
}

} // namespace

// The eight chord book tables: complete, sounding what the tunings and the
// sample sets say, musically what their names say, and playable.
class TestChordBookInstrument : public QObject
{
    Q_OBJECT
private slots:
    // Walks all cells of all pages and makes sure each has as many values as its page announces,
    // since later tests index positions by that length.
    void tablesAreComplete()
    {
        int cells = 0;
        for (const ChordBookInstrument* instrument : ChordBookInstrument::all()) {
            for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
                const QVector<int> values = instrument->fingering(index);
                QCOMPARE(values.size(), instrument->valueCount());
                ++cells;
                if (instrument->isPiano()) {
                    // On the piano page 0 marks a sounding key and -1 a silent one. Three to five
                    // keys cover everything from a triad to a ninth chord, and since both counts
                    // must add up to 24, no other flag can hide in the table.
                    QVERIFY(values.count(0) >= 3 && values.count(0) <= 5);
                    QCOMPARE(values.count(0) + values.count(-1), 24);
                }
            }
            // The indexes just outside 0 to 131 give an empty list, which a caller can test for
            // before reading a position.
            QVERIFY(instrument->fingering(-1).isEmpty());
            QVERIFY(instrument->fingering(132).isEmpty());
        }
        // Eight pages of 132 chords make 1056. The count also keeps the test from passing if the
        // list of pages were empty.
        QCOMPARE(cells, 1056);
    }

    // Compares the size of each page's sample set and then the number of different files among
    // them all.
    void sampleSetsHold223Notes()
    {
        QSet<QString> names;
        const QList<QPair<QString, int>> sizes = {{"guitar", 44}, {"ukulele", 27}, {"piano", 24}, {"mandolin", 35},
                                                  {"bass", 41},   {"bass2", 41},   {"banjo", 37}, {"balalaika", 15}};
        for (const auto& size : sizes) {
            // Must come before page(), whose fallback would otherwise count the guitar's files
            // under another name.
            QVERIFY(ChordBookInstrument::find(size.first));
            const QStringList set = page(size.first).sampleSet();
            QCOMPARE(set.size(), size.second);
            for (const QString& name : set)
                names.insert(name);
        }
        // The sizes above add up to 264, which is 41 more than 223: the two bass pages play from
        // the same 41 files, and the set counts those once.
        QCOMPARE(names.size(), 223);
        QVERIFY(names.contains("bass_440_B0.mp3") && names.contains("banjo_440_Cd6.mp3"));
    }

    // Every sounding note is the open string's note plus the value, and a
    // file of the instrument's sample set.
    void soundsFollowTuningAndSamples()
    {
        for (const ChordBookInstrument* instrument : ChordBookInstrument::all()) {
            const QStringList files = instrument->sampleSet();
            // A set makes the lookup for each sounding position cheap; the list it is built from
            // must be a named variable, because begin() and end() have to belong to the same
            // object.
            const QSet<QString> set(files.begin(), files.end());
            for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
                const QVector<int> values = instrument->fingering(index);
                const QStringList sounding = instrument->sampleFiles(values);
                QCOMPARE(sounding.size(), values.size());
                for (int position = 0; position < values.size(); ++position) {
                    const QString& file = sounding.at(position);
                    // The meaning of a value depends on the page. On strings 0 is the open string
                    // and higher numbers are frets, so everything from 0 up sounds; on the piano
                    // only 0 does.
                    const bool sounds = instrument->isPiano() ? values.at(position) == 0 : values.at(position) >= 0;
                    QCOMPARE(!file.isEmpty(), sounds);
                    if (file.isEmpty())
                        continue;
                    QVERIFY2(set.contains(file), qPrintable(file));
                    // The piano's first key is C3, MIDI note 48, and there the position is added,
                    // not the value. On strings the value is added to the open note: the guitar's
                    // A chord has 2 on its B3 string, 59 + 2 = 61, which is the "Cd4" in the file
                    // name.
                    const int open = instrument->isPiano() ? 48 : instrument->openNotes.at(position).midi();
                    const int played = instrument->isPiano() ? position : values.at(position);
                    QCOMPARE(Note::fromImageKey(file.section('_', 2).chopped(4)).midi(), open + played);
                }
            }
        }
    }

    // The speller, which judges the cells below, spells the chord book's
    // 132 chords as the interval table written out here does, and a few
    // chords as a musician reads them off.
    void spellerSpellsTheBooksChords()
    {
        const ChordsExpert speller;
        // Runs over all 132 chords and compares whole sets, so both a missing and an extra note in
        // the speller's answer fail.
        for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
            const int root = ChordBookIndex::rootPitchClass(index / ChordBookIndex::TypeCount);
            QSet<int> expected;
            // Notes above the octave wrap round: for A, pitch class 9, the intervals 0, 4 and 7
            // give 9, 13 % 12 = 1 and 16 % 12 = 4, that is A, C# and E.
            for (int interval : ChordTones.at(index % ChordBookIndex::TypeCount))
                expected.insert((root + interval) % 12);
            QVERIFY2(spelledChord(speller, index) == expected, qPrintable(ChordBookIndex::chordName(index)));
        }
        // One spelling for each type except plain major, which has the first. Notes are written
        // with sharps even where the chord name has a flat, which doesn't matter once they are
        // pitch classes. "Edim" has four notes because the book's dim is the diminished seventh
        // chord.
        const QList<QPair<QString, QString>> spellings
            = {{"A b", "G#-C-D#"},       {"B bm", "A#-C#-F"},  {"A baug", "G#-C-E"},  {"Edim", "E-G-A#-C#"},
               {"C6", "C-E-G-A"},        {"Bm6", "B-D-F#-G#"}, {"B b7", "A#-D-F-G#"}, {"D bmaj7", "C#-F-G#-C"},
               {"E bm7", "D#-F#-A#-C#"}, {"G9", "G-B-D-F-A"},  {"Fsus4", "F-A#-C"},   {"G bsus4", "F#-B-C#"}};
        for (const auto& spelling : spellings) {
            // Without this check a name that can't be read would get index 131 and be judged as "G
            // bsus4".
            QVERIFY2(ChordBookIndex::isChordName(spelling.first), qPrintable(spelling.first));
            QVERIFY2(spelledChord(speller, ChordBookIndex::chordIndex(spelling.first))
                         == pitchClassesOf(spelling.second),
                     qPrintable(spelling.first));
        }
    }

    // Each page plays its instrument in the tuning the chord finder starts
    // in; the pages judged below are heard through these strings.
    void pagesPlayInTheStandardTunings()
    {
        for (const ChordBookInstrument* instrument : ChordBookInstrument::all()) {
            if (instrument->isPiano())
                continue;
            // The open notes are joined in string order with hyphens, the form the tuning table
            // stores, so a swapped pair of strings fails just like a wrong note. The piano has no
            // strings and is skipped above.
            QStringList open;
            for (const Note& note : instrument->openNotes)
                open << note.midiName();
            const QString standard
                = TuningTables::tunings(instrument->id).value(TuningTables::defaultTuningName(instrument->id));
            QCOMPARE(open.join('-'), standard);
        }
    }

    // Every cell of every page, played as the page plays it, sounds only
    // notes of the chord it names (a voicing may leave some out).
    void everyCellSoundsOnlyItsChord()
    {
        const ChordsExpert speller;
        // Wrong notes are collected and reported together after the loops, so that one run lists
        // every bad cell instead of stopping at the first.
        QStringList outside;
        int sounded = 0;
        for (const ChordBookInstrument* instrument : ChordBookInstrument::all()) {
            for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
                const QSet<int> chord = spelledChord(speller, index);
                const QVector<int> values = instrument->fingering(index);
                QSet<int> heard;
                for (int position = 0; position < values.size(); ++position) {
                    // A muted string or silent key gives an invalid note, which must be skipped
                    // before its pitch class is read.
                    const Note note = instrument->soundingNote(position, values.at(position));
                    if (!note.isValid())
                        continue;
                    heard.insert(note.pitchClass());
                    if (!chord.contains(note.pitchClass()))
                        outside << QString("%1 %2 %3: %4")
                                       .arg(instrument->name)
                                       .arg(index)
                                       .arg(ChordBookIndex::chordName(index), note.midiName());
                }
                // Two of the chord's notes at least, or it names nothing.
                QVERIFY2(heard.size() >= 2, qPrintable(instrument->name + ' ' + ChordBookIndex::chordName(index)));
                ++sounded;
            }
        }
        // Proves that the loops really visited every cell; an empty list of wrong notes would mean
        // nothing if no cell had been played.
        QCOMPARE(sounded, 8 * ChordBookIndex::ChordCount);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join("; ")));
    }

    // A hand holds every fingering: at most four fretting fingers within
    // five frets, drawn where the page's diagram draws frets (frets 1 to 6,
    // 5 to 12 for the high bass; the banjo's short string open or muted).
    void fingeringsAreHeldAndDrawn()
    {
        for (const ChordBookInstrument* instrument : ChordBookInstrument::all()) {
            if (instrument->isPiano())
                continue;
            const bool high = instrument->isSecondVoicingSet();
            for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
                const QVector<int> values = instrument->fingering(index);
                const QString cell = instrument->name + ' ' + ChordBookIndex::chordName(index);
                // Fingers are not the same as stopped strings. The guitar's "D bsus4" is 4 4 6 6 7
                // 4, six stopped strings, and passes only because the adviser lets one finger hold
                // several of them.
                QVERIFY2(FrettedChordsAdviser::fingersNeeded(values) <= 4, qPrintable(cell));
                // Start values that any real fret replaces. Open and muted strings, 0 and -1, take
                // no finger and are left out, so the banjo's 0 6 5 4 5 spans frets 4 to 6.
                int lowest = 99;
                int highest = 0;
                for (int value : values) {
                    if (value > 0) {
                        lowest = qMin(lowest, value);
                        highest = qMax(highest, value);
                    }
                }
                // A difference of 4 means five frets under the hand. If nothing is fretted,
                // highest is still 0 and lowest 99, so that case is let through before the
                // subtraction counts.
                QVERIFY2(highest == 0 || highest - lowest <= 4, qPrintable(cell));
                // The guitar's D b sus4 reaches fret 7, drawn past the grid.
                const int top = high ? 12 : cell == "guitar D bsus4" ? 7 : 6;
                // The lower limit applies to the high bass page alone, and there only to fretted
                // strings: its C chord 8 7 10 0 has an open string but a lowest fret of 7.
                QVERIFY2(highest <= top && (!high || highest == 0 || lowest >= 5), qPrintable(cell));
                // The banjo's first value belongs to the short string, which no fingering may stop
                // with a finger.
                if (instrument->id == InstrumentId::Banjo)
                    QVERIFY2(values.first() <= 0, qPrintable(cell));
            }
        }
    }

    // Samples from every string page, written out by hand: the values in string order, then the
    // notes they must sound, with "-" for a muted string. The row labels are for reading only; the
    // lookup goes by page name and index, so C is 44 = 4 * 11 + 0 on each page.
    void namedChords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("sounds");
        QTest::newRow("guitar A") << QString("guitar") << 0 << "0 0 2 2 2 0"
                                  << "E2 A2 E3 A3 Cd4 E4";
        QTest::newRow("guitar A aug") << QString("guitar") << 2 << "-1 0 3 2 2 1"
                                      << "- A2 F3 A3 Cd4 F4";
        QTest::newRow("guitar A b aug") << QString("guitar") << 13 << "-1 -1 2 1 1 0"
                                        << "- - E3 Gd3 C4 E4";
        QTest::newRow("guitar C") << QString("guitar") << 44 << "3 3 2 0 1 0"
                                  << "G2 C3 E3 G3 C4 E4";
        QTest::newRow("guitar D b sus4") << QString("guitar") << 76 << "4 4 6 6 7 4"
                                         << "Gd2 Cd3 Gd3 Cd4 Fd4 Gd4";
        QTest::newRow("ukulele A") << QString("ukulele") << 0 << "2 1 0 0"
                                   << "A4 Cd4 E4 A4";
        // The ukulele's first string is tuned above its second, so the notes don't rise from left
        // to right; they have to stay in string order, not in order of pitch.
        QTest::newRow("ukulele C") << QString("ukulele") << 44 << "0 0 0 3"
                                   << "G4 C4 E4 C5";
        QTest::newRow("ukulele G") << QString("ukulele") << 110 << "0 2 3 2"
                                   << "G4 D4 G4 B4";
        QTest::newRow("ukulele B b aug") << QString("ukulele") << 35 << "3 2 2 5"
                                         << "Ad4 D4 Fd4 D5";
        QTest::newRow("mandolin A") << QString("mandolin") << 0 << "2 2 4 0"
                                    << "A3 E4 Cd5 E5";
        QTest::newRow("mandolin B") << QString("mandolin") << 22 << "-1 1 2 2"
                                    << "- Dd4 B4 Fd5";
        QTest::newRow("mandolin E b maj7") << QString("mandolin") << 95 << "-1 0 6 3"
                                           << "- D4 Dd5 G5";
        QTest::newRow("bass A") << QString("bass") << 0 << "0 4 2 2"
                                << "E1 Cd2 E2 A2";
        QTest::newRow("bass B") << QString("bass") << 22 << "2 2 1 -1"
                                << "Fd1 B1 Dd2 -";
        QTest::newRow("bass B b m") << QString("bass") << 34 << "-1 4 3 3"
                                    << "- Cd2 F2 Ad2";
        QTest::newRow("bass E b maj7") << QString("bass") << 95 << "3 6 0 -1"
                                       << "G1 Dd2 D2 -";
        QTest::newRow("bass2 A") << QString("bass2") << 0 << "9 7 7 6"
                                 << "Cd2 E2 A2 Cd3";
        QTest::newRow("bass2 D 9") << QString("bass2") << 64 << "10 12 10 11"
                                   << "D2 A2 C3 Fd3";
        QTest::newRow("bass2 F m") << QString("bass2") << 100 << "8 8 6 -1"
                                   << "C2 F2 Gd2 -";
        // The open last string sounds G2, below the C3 on the string before it.
        QTest::newRow("bass2 C") << QString("bass2") << 44 << "8 7 10 0"
                                 << "C2 E2 C3 G2";
        QTest::newRow("banjo A") << QString("banjo") << 0 << "-1 2 2 2 2"
                                 << "- E3 A3 Cd4 E4";
        QTest::newRow("banjo G") << QString("banjo") << 110 << "0 0 0 0 0"
                                 << "G4 D3 G3 B3 D4";
        QTest::newRow("banjo D b maj7") << QString("banjo") << 73 << "-1 -1 1 1 3"
                                        << "- - Gd3 C4 F4";
        QTest::newRow("banjo A b maj7") << QString("banjo") << 18 << "0 6 5 4 5"
                                        << "G4 Gd3 C4 Dd4 G4";
        // The first two strings are both E4 and the third is A4: 5 0 4 gives A4, E4 and Cd5.
        QTest::newRow("balalaika A") << QString("balalaika") << 0 << "5 0 4"
                                     << "A4 E4 Cd5";
        QTest::newRow("balalaika C") << QString("balalaika") << 44 << "3 0 3"
                                     << "G4 E4 C5";
        QTest::newRow("balalaika E") << QString("balalaika") << 77 << "4 0 2"
                                     << "Gd4 E4 B4";
        QTest::newRow("balalaika F") << QString("balalaika") << 99 << "1 5 3"
                                     << "F4 A4 C5";
        QTest::newRow("balalaika G") << QString("balalaika") << 110 << "3 3 5"
                                     << "G4 G4 D5";
        QTest::newRow("balalaika A b maj7") << QString("balalaika") << 18 << "3 4 6"
                                            << "G4 Gd4 Dd5";
    }
    void namedChords()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, values);
        QFETCH(QString, sounds);
        QVERIFY(ChordBookInstrument::find(name));
        const ChordBookInstrument& instrument = page(name);
        QStringList fingering;
        for (int value : instrument.fingering(index))
            fingering << QString::number(value);
        // Compared as joined texts, so that a failure prints the whole fingering. The values are
        // checked before the notes, which tells a wrong table entry from a wrong sound.
        QCOMPARE(fingering.join(' '), values);
        QCOMPARE(soundingKeys(instrument, index).join(' '), sounds);
    }

    void pianoChordZero()
    {
        const ChordBookInstrument& piano = ChordBookInstrument::get(InstrumentId::Piano);
        const QVector<int> flags = piano.fingering(0);
        QVector<int> expected(24, -1);
        // Keys count semitones from C3: 9 is A3, 13 is Cd4 and 16 is E4, the A major chord in root
        // position.
        expected[9] = expected[13] = expected[16] = 0;
        QCOMPARE(flags, expected);
        const QStringList files = piano.sampleFiles(flags);
        // Silent keys keep their place as empty names, 24 - 3 = 21 of them, so a position in this
        // list is still the number of the key.
        QCOMPARE(files.count(QString()), 21);
        QCOMPARE(files.at(9), QString("piano_440_A3.mp3"));
        QCOMPARE(files.at(13), QString("piano_440_Cd4.mp3"));
        QCOMPARE(files.at(16), QString("piano_440_E4.mp3"));
        // Any flag but 0 is silent.
        QCOMPARE(piano.sampleFiles({1, 0}), QStringList({QString(), "piano_440_Cd3.mp3"}));
    }

    // Pairs the last fret that has a file with the first that has none. On the guitar's last
    // string, E4, fret 8 is 64 + 8 = 72, C5, and fret 9 gives an empty name. The two bass pages
    // share G2 as last string but not the limit: one is silent from fret 9, the other still sounds
    // at 13.
    void valuesAtTheEdgeOfTheSamples_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("file");
        QTest::newRow("guitar 8") << QString("guitar") << 5 << 8 << "guitar_440_C5.mp3";
        QTest::newRow("guitar 9") << QString("guitar") << 5 << 9 << "";
        // Values below -1 don't occur in the tables, yet they have to be silent too and must not
        // reach a note under the open string.
        QTest::newRow("guitar -2") << QString("guitar") << 0 << -2 << "";
        QTest::newRow("ukulele 8") << QString("ukulele") << 3 << 8 << "ukulele_440_F5.mp3";
        QTest::newRow("bass 8") << QString("bass") << 3 << 8 << "bass_440_Dd3.mp3";
        QTest::newRow("bass 9") << QString("bass") << 3 << 9 << "";
        QTest::newRow("bass2 13") << QString("bass2") << 3 << 13 << "bass_440_Gd3.mp3";
        QTest::newRow("bass2 14") << QString("bass2") << 3 << 14 << "";
        QTest::newRow("banjo 11") << QString("banjo") << 0 << 11 << "banjo_440_Fd5.mp3";
        QTest::newRow("banjo 12") << QString("banjo") << 0 << 12 << "";
        QTest::newRow("balalaika 9") << QString("balalaika") << 2 << 9 << "balalaika_440_Fd5.mp3";
        QTest::newRow("balalaika 10") << QString("balalaika") << 2 << 10 << "";
        QTest::newRow("mandolin 8") << QString("mandolin") << 3 << 8 << "mandolin_440_C6.mp3";
    }
    void valuesAtTheEdgeOfTheSamples()
    {
        QFETCH(QString, name);
        QFETCH(int, position);
        QFETCH(int, value);
        QFETCH(QString, file);
        QVERIFY(ChordBookInstrument::find(name));
        const ChordBookInstrument& instrument = page(name);
        // All other strings are muted, so the one value under test stands alone in a list of the
        // page's full length.
        QVector<int> values(instrument.valueCount(), -1);
        values[position] = value;
        QCOMPARE(instrument.sampleFiles(values).at(position), file);
    }
};

BC_TEST_CORE_MAIN(TestChordBookInstrument)
#include "tst_chordbookinstrument.moc"
