/*
 * Turns a chord index into a fingering, and a fingering into notes and sample files, for each page
 * of the chord book. One fixed list of records holds the pages; the lookups hand out references
 * and pointers into it. A record reads its table through a function pointer, which lets tables of
 * different widths and the piano's key names come out as the same kind of value list. Both sample
 * lists rely on soundingNote() to decide what is heard.
 */
#include "QZMusicCore/chordbook/ChordBookInstrument.h"

#include "QZMusicCore/chordbook/ChordBookIndex.h"
#include "QZMusicCore/chordbook/ChordBookTables.h"
#include "QZMusicCore/notes/SampleFile.h"

namespace QZMusic {

namespace {

// The string count is deduced from the table's second dimension, so one body serves tables of
// three to six strings. The index is not checked here; fingering() does that before calling.
template<int Strings>
QVector<int> rowOf(const qint8 (&table)[ChordBookTables::ChordCount][Strings], int index)
{
    QVector<int> values;
    values.reserve(Strings);
    for (qint8 value : table[index])
        values.append(value);
    return values;
}

// Taking the table as a template argument makes each instantiation a plain function of the index,
// which fits the fingeringRow pointer.
template<const auto& Table>
QVector<int> tableRow(int index)
{
    return rowOf(Table, index);
}

// Starts with all 24 keys silent and sets a 0 for each key named in the row. "A3 C#4 E4" gives
// MIDI 57, 61 and 64, which less 48 set flags 9, 13 and 16.
QVector<int> pianoKeyRow(int index)
{
    QVector<int> flags(ChordBookInstrument::PianoKeyCount, -1);
    const int lowest = ChordBookInstrument::pianoKey(0).midi();
    for (const QString& key : QString::fromLatin1(ChordBookTables::piano[index]).split(QLatin1Char(' '))) {
        const int at = Note::fromMidiName(key).midi() - lowest;
        // A key outside the two octaves is dropped, as it would otherwise write past the flags.
        if (at >= 0 && at < flags.size())
            flags[at] = 0;
    }
    return flags;
}

// Names must be separated by exactly one blank, since split() keeps empty parts.
QVector<Note> notesOf(const char* names)
{
    QVector<Note> notes;
    for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(' ')))
        notes.append(Note::fromMidiName(name));
    return notes;
}

ChordBookInstrument make(InstrumentId id, int voicingSet, const char* name, QVector<int> (*fingeringRow)(int),
                         const char* strings, int highestValue, const char* lowest, const char* highest,
                         int midiProgram)
{
    ChordBookInstrument i;
    i.id = id;
    i.voicingSet = voicingSet;
    i.fingeringRow = fingeringRow;
    i.name = QString::fromLatin1(name);
    i.midiProgram = midiProgram;
    // The sample set is the instrument's: "bass" for both bass pages.
    i.samplePrefix = InstrumentKind::get(id).key;
    // Splitting an empty text still yields one part, so the piano skips this to keep openNotes
    // empty.
    if (*strings)
        i.openNotes = notesOf(strings);
    i.highestSampledValue = highestValue;
    i.lowestSample = Note::fromMidiName(QString::fromLatin1(lowest));
    i.highestSample = Note::fromMidiName(QString::fromLatin1(highest));
    return i;
}

// Built once and never changed, so pointers into it stay valid while the program runs. The guitar
// must stay first because get() falls back to the first record.
const QVector<ChordBookInstrument>& records()
{
    using I = InstrumentId;
    namespace T = ChordBookTables;
    // In the order the chord book lists its pages.
    static const QVector<ChordBookInstrument> all = {
        make(I::Guitar, 0, "guitar", tableRow<T::guitar>, "E2 A2 D3 G3 B3 E4", 8, "E2", "B5", 25),
        make(I::Ukulele, 0, "ukulele", tableRow<T::ukulele>, "G4 C4 E4 A4", 8, "C4", "D6", 25),
        make(I::Piano, 0, "piano", pianoKeyRow, "", 0, "C3", "B4", 1),
        make(I::Mandolin, 0, "mandolin", tableRow<T::mandolin>, "G3 D4 A4 E5", 8, "G3", "F6", 45),
        make(I::BassGuitar, 0, "bass", tableRow<T::bass>, "E1 A1 D2 G2", 8, "B0", "D#4", 37),
        make(I::BassGuitar, 1, "bass2", tableRow<T::bassHigh>, "E1 A1 D2 G2", 13, "B0", "D#4", 37),
        make(I::Banjo, 0, "banjo", tableRow<T::banjo>, "G4 D3 G3 B3 D4", 11, "C#3", "C#6", 106),
        make(I::Balalaika, 0, "balalaika", tableRow<T::balalaika>, "E4 E4 A4", 9, "E4", "F#5", 45),
    };
    return all;
}

} // namespace

// For strings this follows openNotes, so its length must match the width of the fingering table.
int ChordBookInstrument::valueCount() const
{
    return isPiano() ? PianoKeyCount : openNotes.size();
}

Note ChordBookInstrument::pianoKey(int key)
{
    return Note::fromMidi(48 + key); // C3
}

QVector<int> ChordBookInstrument::fingering(int index) const
{
    // The bounds protect the table access, and the pointer is null in a record that was only
    // default-constructed.
    if (index < 0 || index >= ChordBookIndex::ChordCount || !fingeringRow)
        return QVector<int>();
    return fingeringRow(index);
}

Note ChordBookInstrument::soundingNote(int position, int value) const
{
    if (position < 0 || position >= valueCount())
        return Note();
    // The key's position alone fixes its pitch; the value only says whether it sounds.
    if (isPiano())
        return value == 0 ? pianoKey(position) : Note();
    // The upper limit keeps the note inside the sample set: the balalaika's A4 (69) plus 9 is 78,
    // its highest sample F#5.
    if (value < 0 || value > highestSampledValue)
        return Note();
    // Guitar string 1 is A2 (45), so fret 3 gives 48, C3.
    return Note::fromMidi(openNotes.at(position).midi() + value);
}

QStringList ChordBookInstrument::sampleFiles(const QVector<int>& values) const
{
    QStringList files;
    for (int position = 0; position < values.size(); ++position) {
        const Note note = soundingNote(position, values.at(position));
        // A silent position still adds an empty entry, so entry n always belongs to string or key
        // n.
        files.append(note.isValid() ? SampleFile::fileName(samplePrefix, note) : QString());
    }
    return files;
}

QStringList ChordBookInstrument::samplePaths(const QVector<int>& values) const
{
    QStringList paths;
    for (int position = 0; position < values.size(); ++position) {
        const Note note = soundingNote(position, values.at(position));
        paths.append(note.isValid() ? SampleFile::path(samplePrefix, note) : QString());
    }
    return paths;
}

QStringList ChordBookInstrument::sampleSet() const
{
    QStringList files;
    // Both ends are included: the piano's C3 (48) to B4 (71) makes 24 files.
    for (int midi = lowestSample.midi(); midi <= highestSample.midi(); ++midi)
        files.append(SampleFile::fileName(samplePrefix, Note::fromMidi(midi)));
    return files;
}

const ChordBookInstrument& ChordBookInstrument::get(InstrumentId id, int voicingSet)
{
    const ChordBookInstrument* instrument = find(id, voicingSet);
    // Stops only builds with Qt's assertions enabled; others go on to the fallback.
    Q_ASSERT_X(instrument, "ChordBookInstrument::get", "the chord book has no such page");
    // A caller asking for a page the book lacks gets the guitar's, never a crash.
    return instrument ? *instrument : records().constFirst();
}

const ChordBookInstrument* ChordBookInstrument::find(InstrumentId id, int voicingSet)
{
    for (const ChordBookInstrument& instrument : records()) {
        if (instrument.id == id && instrument.voicingSet == voicingSet)
            return &instrument;
    }
    return nullptr;
}

const ChordBookInstrument* ChordBookInstrument::find(const QString& name)
{
    for (const ChordBookInstrument& instrument : records()) {
        // The whole name must match, so "bass2" never finds the "bass" page.
        if (instrument.name == name)
            return &instrument;
    }
    return nullptr;
}

const QVector<const ChordBookInstrument*>& ChordBookInstrument::all()
{
    // Holds addresses of the records, not copies, in page order.
    static const QVector<const ChordBookInstrument*> list = [] {
        QVector<const ChordBookInstrument*> l;
        for (const ChordBookInstrument& instrument : records())
            l.append(&instrument);
        return l;
    }();
    return list;
}

} // namespace QZMusic
