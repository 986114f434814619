/*
 * Finds fingerings by walking the strings in order and trying muted, open and four neighbouring
 * frets on each. setTuning() fills parallel tables of full notes, bare names and pitch classes by
 * string and fret, and the searches read them. chords() turns a notes text into one or more
 * searches as the layout asks; searchFingerings() prepares each one, and visit() recurses through
 * the strings, keeping what matches the chord and needs few enough fingers. A search's own state
 * lives in its Search object, so nothing carries over to the next.
 */
#include "QZMusicCore/chords/FrettedChordsAdviser.h"

#include "QZMusicCore/Logging.h"

namespace QZMusic {

namespace {

// Pitch class of a sharp name without octave ("C#" -> 1), -1 for anything else.
int pitchClass(const QString& name)
{
    static const QStringList names
        = {QStringLiteral("C"),  QStringLiteral("C#"), QStringLiteral("D"),  QStringLiteral("D#"),
           QStringLiteral("E"),  QStringLiteral("F"),  QStringLiteral("F#"), QStringLiteral("G"),
           QStringLiteral("G#"), QStringLiteral("A"),  QStringLiteral("A#"), QStringLiteral("B")};
    return names.indexOf(name);
}

QString nameWithoutOctave(const QString& note)
{
    if (note.isEmpty())
        return QString();
    QString name(note.at(0));
    if (note.size() > 1 && note.at(1) == QLatin1Char('#'))
        name += QLatin1Char('#');
    return name;
}

int bitCount(quint16 bits)
{
    int count = 0;
    // Each pass clears the lowest set bit, so 1011 goes to 1010, 1000 and 0 in three passes.
    for (; bits; bits &= bits - 1)
        ++count;
    return count;
}

} // namespace

// By default chords longer than the string count are split into windows of that size.
// mutedRunToLastBegin at the string count means that no string falls into the last run, so its
// muting rule is off.
FrettedChordsAdviser::Layout::Layout(int stringCount)
    : strings(stringCount)
    , window(stringCount)
    , mutedRunToLastBegin(stringCount)
    , columnWidth(qMax(4, stringCount))
{
}

// State of one search. A chord of distinct sharp names is matched on pitch
// class bits, which lets whole branches be cut; any other chord text goes
// through notesString() and matchesChord() literally, candidate by candidate.
struct FrettedChordsAdviser::Search
{
    int position = 0;
    QString chord;
    bool literal = false;
    // Bit n stands for pitch class n: "C-E-G" sets bits 0, 4 and 7, which is 0x91.
    quint16 chordBits = 0;
    // The path chosen so far. visit() writes its own string's slot and sets it back to muted on
    // the way out; slots past the last string stay -1.
    int frets[7] = {-1, -1, -1, -1, -1, -1, -1};
    QList<QVector<int>> found;
};

FrettedChordsAdviser::FrettedChordsAdviser(QObject* parent, const Layout& layout)
    : BaseChordsAdviser(parent)
    , stringNotes(layout.strings, QVector<QString>(TableFrets))
    , stringNames(layout.strings, QVector<QString>(TableFrets))
    , layout(layout)
    , pitchClasses(layout.strings, QVector<qint8>(TableFrets, -1))
{
    // These are pointers into stringNotes, so that vector must not be resized or replaced
    // afterwards; setTuning() only overwrites the texts inside its tables.
    for (QVector<QString>& table : stringNotes)
        stringTables << &table;
}

QString FrettedChordsAdviser::notesString(int f1, int f2, int f3, int f4, int f5, int f6, int f7)
{
    const int frets[7] = {f1, f2, f3, f4, f5, f6, f7};
    // One fret above MaxFret voids the whole text, while a muted string is merely left out.
    for (int s = 0; s < layout.strings; ++s)
        if (frets[s] > MaxFret)
            return QString();
    QString text;
    for (int s = 0; s < layout.strings; ++s)
        if (frets[s] >= 0)
            text += stringNames[s][frets[s]] + QLatin1Char('-');
    return text;
}

void FrettedChordsAdviser::setTuning(const QString& s1, const QString& s2, const QString& s3, const QString& s4,
                                     const QString& s5, const QString& s6, const QString& s7)
{
    const QString open[7] = {s1, s2, s3, s4, s5, s6, s7};
    // The highest table entry from which a string can still run through TableFrets semitones.
    const int lastStart = noteTable.size() - TableFrets;
    int start[7] = {0, 0, 0, 0, 0, 0, 0};
    // Every start is checked before a table is touched, so a tuning that reaches too high leaves
    // the previous one whole.
    for (int s = 0; s < layout.strings; ++s) {
        // A note missing from the table has index -1, which becomes 0, so that string is tuned to
        // C0.
        start[s] = qMax(0, noteTable.indexOf(open[s]));
        const bool fretted = !(s == 0 && layout.unfrettedFirstString);
        if (fretted && start[s] > lastStart)
            return;
    }
    for (int s = 0; s < layout.strings; ++s) {
        const bool fretted = !(s == 0 && layout.unfrettedFirstString);
        for (int fret = 0; fret < TableFrets; ++fret) {
            // An unfretted string repeats its open note at every fret, which is why the limit
            // above does not apply to it.
            const QString& note = noteTable.at(start[s] + (fretted ? fret : 0));
            stringNotes[s][fret] = note;
            stringNames[s][fret] = nameWithoutOctave(note);
            pitchClasses[s][fret] = qint8(pitchClass(stringNames[s][fret]));
        }
    }
}

QStringList FrettedChordsAdviser::noteList(const QVector<int>& fingering)
{
    // A longer fingering is accepted, and its extra entries are ignored.
    if (fingering.size() < layout.strings)
        return QStringList();
    QStringList notes;
    for (int s = 0; s < layout.strings; ++s) {
        const int fret = fingering.at(s);
        if (fret > MaxFret)
            return QStringList();
        if (fret >= 0)
            notes << stringNotes[s][fret];
    }
    return notes;
}

QList<QVector<int>> FrettedChordsAdviser::searchFingerings(int position, const QString& notes)
{
    // No string can be stopped on a position past the last fret; what lies
    // outside the frets finds nothing, and position + 3 cannot overflow.
    if (position < 1 || position > MaxFret)
        return {};

    Search search;
    search.position = position;
    search.chord = notes;
    for (const QString& note : notes.split(QLatin1Char('-'))) {
        const int pc = pitchClass(note);
        // A single name outside the twelve sharps, such as "Db", switches the whole chord to text
        // comparison; the bits gathered before it are then not used.
        if (pc < 0) {
            search.literal = true;
            break;
        }
        const quint16 bit = quint16(1u << pc);
        if (search.chordBits & bit)
            return {}; // a repeated chord note can never be matched
        search.chordBits |= bit;
    }
    visit(search, 0, 0, false, false, false);
    return search.found;
}

// Picks a fret for one string and recurses to the next. The sounding bits and the three flags are
// passed by value, so trying the next candidate needs no undoing. onPosition tells that some
// string is stopped at the search position, firstRunBroken that a string of the first run sounds,
// and lastRunStarted that one of the last run is muted.
void FrettedChordsAdviser::visit(Search& search, int string, quint16 sounding, bool onPosition, bool firstRunBroken,
                                 bool lastRunStarted)
{
    int* frets = search.frets;
    if (string == layout.strings) {
        // Without this, a fingering on frets 6 and 7 would be found at positions 5 and 6 alike.
        if (!onPosition)
            return;
        if (search.literal) {
            const QString text = notesString(frets[0], frets[1], frets[2], frets[3], frets[4], frets[5], -1);
            if (!matchesChord(text, search.chord))
                return;
        } else if (sounding != search.chordBits) {
            // Notes foreign to the chord were skipped when the frets were chosen, so a difference
            // here means that a chord note is missing.
            return;
        }
        const QVector<int> fingering(frets, frets + layout.strings);
        if (fingersNeeded(fingering) > MaxFingers)
            return;
        if (lcMusicCore().isDebugEnabled())
            logFingering(fingering, notesString(frets[0], frets[1], frets[2], frets[3], frets[4], frets[5], -1));
        search.found << fingering;
        return;
    }

    // Not enough strings left to sound the chord notes still missing.
    if (!search.literal && bitCount(search.chordBits & ~sounding) > layout.strings - string)
        return;

    // In the first run, muted strings may only come before the first sounding one; in the last
    // run, once a string is muted the rest must be too. With a last run from string 4 of 6, muting
    // string 4 rules out sounding string 5.
    const bool inFirstRun = string < layout.mutedRunFromFirstEnd;
    const bool inLastRun = string >= layout.mutedRunToLastBegin;
    const int p = search.position;
    const bool unfretted = string == 0 && layout.unfrettedFirstString;
    // The order here is the order of the results: at position 5 each string tries -1, 0, 5, 6, 7
    // and 8.
    const int candidates[6] = {-1, 0, p, p + 1, p + 2, p + 3};
    const int count = unfretted ? 2 : 6;

    for (int c = 0; c < count; ++c) {
        const int fret = candidates[c];
        if (fret < 0) {
            if (inFirstRun && firstRunBroken)
                continue;
            frets[string] = -1;
            visit(search, string + 1, sounding, onPosition, firstRunBroken, lastRunStarted || inLastRun);
            continue;
        }
        if (inLastRun && lastRunStarted)
            continue;
        if (fret > MaxFret)
            continue; // notesString() gives "", which matches nothing
        quint16 bits = sounding;
        if (!search.literal) {
            const int pc = pitchClasses[string][fret];
            // The tables hold -1 until a tuning is set, and a negative shift below would be
            // undefined.
            if (pc < 0)
                continue;
            const quint16 bit = quint16(1u << pc);
            if (!(search.chordBits & bit))
                continue;
            bits |= bit;
        }
        frets[string] = fret;
        // An open string does not count as on position, because p is at least 1.
        visit(search, string + 1, bits, onPosition || fret == p, firstRunBroken || inFirstRun, lastRunStarted);
    }
    frets[string] = -1;
}

int FrettedChordsAdviser::fingersNeeded(const QVector<int>& frets)
{
    // Each fret is held apart from the others: a finger on fret f covers one
    // run of neighbouring strings stopped at f or higher, so fret f needs
    // one finger per such run that holds a string stopped exactly at f.
    int fingers = 0;
    // Frets 1, 3, 3, 1 need two fingers: the second 3 finds the first beside it, and the last 1
    // looks back across the higher threes to the first 1. Frets 1, 0, 1 also need two, since the
    // open string ends the look back.
    for (int s = 0; s < frets.size(); ++s) {
        const int fret = frets.at(s);
        if (fret <= 0)
            continue;
        bool heldBefore = false;
        for (int t = s - 1; t >= 0 && frets.at(t) >= fret; --t)
            heldBefore = heldBefore || frets.at(t) == fret;
        if (!heldBefore)
            ++fingers;
    }
    return fingers;
}

QList<QVector<int>> FrettedChordsAdviser::chords(int position, const QString& notes)
{
    if (position < 1 || position > MaxFret)
        return {};
    const QStringList parts = notes.split(QLatin1Char('-'));
    const int size = layout.window;
    // A window of 0 turns the splitting off; a chord with fewer notes than the window is searched
    // whole.
    if (size == 0 || parts.size() < size)
        return searchFingerings(position, notes);
    if (parts.size() == size) {
        QList<QVector<int>> found = searchFingerings(position, notes);
        if (found.isEmpty() && layout.shortWindowFallback)
            found = searchWindows(position, parts, size - 1);
        return found;
    }
    return searchWindows(position, parts, size);
}

// One search per window of `size` consecutive notes, wrapping round the chord.
QList<QVector<int>> FrettedChordsAdviser::searchWindows(int position, const QStringList& notes, int size)
{
    // Doubling the list turns the wrap into a plain slice: five notes in windows of four give 0 1
    // 2 3, 1 2 3 4, 2 3 4 0 and so on, one per starting note. Callers pass a size no larger than
    // the note count, so no slice runs short.
    const QStringList doubled = notes + notes;
    QList<QVector<int>> found;
    for (int i = 0; i < notes.size(); ++i)
        found += searchFingerings(position, doubled.mid(i, size).join(QLatin1Char('-')));
    return found;
}

int FrettedChordsAdviser::stringsCount()
{
    return layout.strings;
}

QString FrettedChordsAdviser::fretboardString() const
{
    // One line per fret from the open strings up, one column per string. leftJustified() pads but
    // does not cut, so "F#3" in a width of 4 is followed by one space.
    QString text;
    for (int fret = 0; fret < TableFrets; ++fret) {
        for (int s = 0; s < layout.strings; ++s)
            text += stringNotes[s][fret].leftJustified(layout.columnWidth, QLatin1Char(' '));
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace QZMusic
