/*
 * Keeps the named tunings as constant arrays, one per instrument, and ties each array to its
 * default name and starting fret in a single record table. The lookups for one instrument go
 * through tablesOf(), while instruments() walks the records itself. Nothing is cached or modified:
 * each call builds its result from the constant rows.
 */
#include "QZMusicCore/chords/TuningTables.h"

namespace QZMusic {

namespace {

// One named tuning. Both pointers refer to string literals, which live as long as the program, so
// rows own nothing.
struct Tuning
{
    const char* name;
    const char* openNotes;
};

// One instrument's record. It points at its rows instead of copying them, so the arrays need
// static storage for the copies returned by tablesOf() to stay valid.
struct InstrumentTunings
{
    InstrumentId instrument;
    const char* defaultName;
    const Tuning* rows;
    // Needed because the bare rows pointer does not carry the array's length.
    int count;
    // Where the chord finder's fret bar starts; 0 without a fret bar.
    int startingFret;
};

// Values are used exactly as stored: octaves need not rise from string to
// string and a note may repeat.
const Tuning kGuitar[] = {
    {"All Fourth", "E2-A2-D3-G3-C4-F4"},
    {"DADADD", "D2-A2-D3-A3-D3-D4"},
    {"DADGAD", "D2-A2-D3-G3-A3-D4"},
    {"Double dropped D", "D2-A2-D3-G3-B3-D4"},
    {"Drop B", "B2-F#2-B3-E3-G#3-C#4"},
    {"Drop C", "C2-G2-C3-F3-A3-D4"},
    {"Drop C#", "C#2-G#2-C#3-F#3-A#3-D#4"},
    {"Drop D", "D2-A2-D3-G3-B3-E4"},
    {"Esus", "E2-B2-E3-A3-B3-E4"},
    {"Half tone flat", "D#2-G#2-C#3-F#3-A#3-D#4"},
    {"Half tone sharp", "F2-A#2-D#3-G#3-C4-F4"},
    {"Low C", "C2-G2-D3-G3-A3-D4"},
    {"Lute", "E2-A2-D3-F#3-B3-E4"},
    {"New standard", "C2-G2-D3-A3-E3-G4"},
    {"Open A", "E2-A2-C#3-E3-A3-E4"},
    {"Open C", "C2-G2-C3-G3-C3-E4"},
    {"Open D", "D2-A2-D3-F#3-A3-D4"},
    {"Open E", "E2-B2-E3-G#3-B3-E4"},
    {"Open G", "D2-G2-D3-G3-B3-D4"},
    {"Slide open A", "E2-A2-E3-A3-C#3-E4"},
    {"Standard", "E2-A2-D3-G3-B3-E4"},
    {"Standard C", "C2-F2-A#2-D#3-G3-C4"},
    {"Whole tone flat", "D2-G2-C3-F3-A3-D4"},
    {"Whole tone sharp", "F#2-B2-E3-A3-C#4-F#4"},
};

// Rows follow the strings, not the pitch: Soprano Standard starts on G4, above the C4 of its
// second string, so sorting the notes would change the tuning.
const Tuning kUkulele[] = {
    {"Baritone Canadian", "A3-D4-F#4-B4"},
    {"Baritone Standard", "D3-G3-B3-E4"},
    {"Open A", "E4-A4-C#4-E4"},
    {"Open B", "F#4-B4-D#4-F#4"},
    {"Open C", "G4-C4-E4-G4"},
    {"Open D", "D4-F#4-A4-D4"},
    {"Open E", "E4-G#4-B4-E4"},
    {"Open F", "F4-A4-C4-F4"},
    {"Open G", "D4-G4-B4-D4"},
    {"Sopranino New", "C5-F4-A4-D4"},
    {"Sopranino Standard", "C5-C4-E4-A4"},
    {"Soprano C", "A4-D4-F#4-B4"},
    {"Soprano Standard", "G4-C4-E4-A4"},
    {"Tenor Low G", "G3-C4-E4-A4"},
    {"Tenor New", "D4-C3-B3-E4"},
};

const Tuning kMandolin[] = {
    {"Mandocello Standard", "C2-G2-D3-A3"},
    {"Mandola Standard", "C3-G3-D4-A4"},
    {"Mandolin Standard", "G3-D4-A4-E5"},
};

// Academic has E4 on two strings, so a note alone does not identify a string here.
const Tuning kBalalaika[] = {
    {"Academic", "E4-E4-A4"},
    {"Traditional", "C4-E4-G4"},
};

// Rows differ in length, from four to six notes. The count in a name is only text; the real string
// count comes from splitting the open notes.
const Tuning kBass[] = {
    {"Alternative (6 String)", "B0-E1-A1-D2-F#2-B2"}, {"Standard (4 String)", "E1-A1-D2-G2"},
    {"Standard (5 String)", "B0-E1-A1-D2-G2"},        {"Standard (6 String)", "B0-E1-A1-D2-G2-C3"},
    {"Tenor (5 String)", "E1-A1-D2-G2-C3"},
};

// Five-string tunings list the short string first.
const Tuning kBanjo[] = {
    {"Chicago (4 String)", "D3-G3-B3-E4"},          {"Cumberland Gap (5 String)", "G4-E3-A3-D3-E4"},
    {"Double C (5 String)", "G4-C3-G3-C3-D4"},      {"G Minor (5 String)", "G4-D3-G3-A#3-D4"},
    {"Guitar (5 String)", "G4-D3-G3-B3-E4"},        {"Old-Time D (5 String)", "A4-D3-A3-D4-E4"},
    {"Open A (5 String)", "A4-E3-A3-C#4-E4"},       {"Open C (5 String)", "G4-C3-G3-C3-E4"},
    {"Open D (5 String)", "F#4-D3-F#3-A3-D4"},      {"Open G (5 String)", "G4-D3-G3-B3-D4"},
    {"Orrin Vale (5 String)", "G4-D3-G3-A3-D4"},    {"Plectrum (4 String)", "C3-G3-B3-D4"},
    {"Sawmil (5 String)", "G4-D3-G3-C3-D4"},        {"Standard C (5 String)", "G4-C3-G3-B3-D4"},
    {"Tam Rusk's D (5 String)", "F#4-D3-G3-A3-D4"}, {"Tenor (4 String)", "C3-G3-D4-A4"},
};

// The piano has one fixed keyboard; its row is shown, never applied.
const Tuning kPiano[] = {
    {"Standard", "C4-C#4-D4-D#4-E4-F4-F#4-G4-G#4-A4-A#4-B4"
                 "C5-C#5-D5-D#5-E5-F5-F#5-G5-G#5-A5-A#5-B5"
                 "C6-C#6-D6-D#6-E6-F6-F#6-G6-G#6-A6-A#6-B6"},
};

// Taking the array by reference lets the compiler deduce N, so the count follows the table when
// rows are added or removed; kMandolin gives 3.
template<int N>
InstrumentTunings instrument(InstrumentId id, const char* defaultName, const Tuning (&rows)[N], int startingFret)
{
    return {id, defaultName, rows, N, startingFret};
}

// The fretted instruments first, in the order their chord finder sample
// sets are listed; the fret bar also tries their names in this order.
using I = InstrumentId;
// Each default name must match a row's name letter for letter, because the advisers use it as a
// key into the tunings map. A mismatch would make QMap::value() return an empty string instead of
// open notes.
const InstrumentTunings kInstruments[] = {
    instrument(I::Guitar, "Standard", kGuitar, 1),
    instrument(I::Ukulele, "Soprano Standard", kUkulele, 3),
    instrument(I::Mandolin, "Mandolin Standard", kMandolin, 2),
    instrument(I::BassGuitar, "Standard (4 String)", kBass, 2),
    instrument(I::Balalaika, "Academic", kBalalaika, 3),
    instrument(I::Banjo, "Open G (5 String)", kBanjo, 2),
    instrument(I::Piano, "Standard", kPiano, 0),
};

InstrumentTunings tablesOf(InstrumentId which)
{
    for (const InstrumentTunings& tables : kInstruments) {
        if (tables.instrument == which)
            return tables;
    }
    // An instrument without a record gets an empty name and a count of 0, so the loop in tunings()
    // does not run and the null rows pointer is not read.
    return {which, "", nullptr, 0, 0};
}

} // namespace

QMap<QString, QString> TuningTables::tunings(InstrumentId which)
{
    const InstrumentTunings table = tablesOf(which);
    QMap<QString, QString> map;
    // QMap orders its entries by key, so callers iterate by name whatever the row order. Two rows
    // with the same name would collapse into one, the later replacing the earlier.
    for (int i = 0; i < table.count; ++i)
        map.insert(QString::fromUtf8(table.rows[i].name), QString::fromUtf8(table.rows[i].openNotes));
    return map;
}

QString TuningTables::defaultTuningName(InstrumentId which)
{
    return QString::fromUtf8(tablesOf(which).defaultName);
}

// The fret belongs to the instrument, not to a tuning: the ukulele starts at 3 under each of its
// tunings.
int TuningTables::startingFret(InstrumentId which)
{
    return tablesOf(which).startingFret;
}

// Built from the records themselves, so a new entry in kInstruments appears here without further
// changes, at its place in that array.
QVector<InstrumentId> TuningTables::instruments()
{
    QVector<InstrumentId> list;
    for (const InstrumentTunings& tables : kInstruments)
        list.append(tables.instrument);
    return list;
}

} // namespace QZMusic
