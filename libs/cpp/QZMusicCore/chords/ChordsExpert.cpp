/*
 * Builds chord names and note texts from a root index and a type index. The vocabulary lists each
 * chord on C; the constructor expands it into a map, and chordNotes() looks a row up there and
 * moves it to the root name by name. Separate text helpers drop octaves and respell sharps as
 * flats.
 */
#include "QZMusicCore/chords/ChordsExpert.h"

#include <QRegularExpression>

namespace QZMusic {

namespace {

const char* const kSharpNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Root index -> root text.
const char* const kRootNames[12] = {"G#", "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G"};

const int kOutOfRangeRoot = 3; // "B"

// One row of the vocabulary; its place in the table is the chord type index.
struct ChordType
{
    const char* suffix;
    const char* notesOnC; // nullptr: derived from the major row by flattening the third
};

// The chord vocabulary. Stored favourites and the finder pages rely on these
// names and note orders, so they stay as they are (never sorted or deduplicated).
const ChordType kChordTypes[56] = {
    {" Maj", "C-E-G"},
    {" Maj 6", "C-A-E-G"},
    {" Maj 7", "C-A#-E-G"},
    {" Maj 9", "C-A#-D-E-G"},
    {" Maj 11", "C-A#-D-E-F-G"},
    {" Maj 13", "C-A-A#-D-E-G"},
    {" Maj Maj7", "C-B-E-G"},
    {" Maj Add9", "C-D-E-G"},
    {" Min", nullptr},
    {" Min 6", nullptr},
    {" Min 7", nullptr},
    {" Min 9", nullptr},
    {" Min 11", nullptr},
    {" Min 13", nullptr},
    {" Min Maj7", nullptr},
    {" Min Add9", nullptr},
    {" Dim", "C-A-D#-F#"},
    {" Dim 6", "C-A-D#-F#-G#"},
    {" Dim 7", "C-A#-D#-F#"},
    {" Dim 9", "C-A#-D-D#-F#"},
    {" Dim 11", "C-A#-D#-F-F#"},
    {" Dim 13", "C-A-A#-D#-F#"},
    {" Dim Maj7", "C-A-D#-F#"},
    {" Dim Add9", "C-D-D#-F#"},
    {" Aug", "C-E-G#"},
    {" Aug 6", "C-E-G#"},
    {" Aug 7", "C-A#-E-G#"},
    {" Aug 9", "C-E-A#-D-G#"},
    {" Aug 11", "C-E-F-G#"},
    {" Aug 13", "C-A-E-G#"},
    {" Aug Maj7", "C-B-E-G#"},
    {" Aug Add9", "C-D-E-G#"},
    {" Sus2", "C-D-G"},
    {" Sus2 6", "C-A-D-G"},
    {" Sus2 7", "C-A#-D-G"},
    {" Sus2 9", "C-A#-D-G"},
    {" Sus2 11", "C-D-F-G"},
    {" Sus2 13", "C-A-D-G"},
    {" Sus2 Maj7", "C-B-D-G"},
    {" Sus2 Add9", "C-D-G"},
    {" Sus4", "C-F-G"},
    {" Sus4 6", "C-A-F-G"},
    {" Sus4 7", "C-A#-F-G"},
    {" Sus4 9", "C-A#-D-F-G"},
    {" Sus4 11", "C-A#-F-G"},
    {" Sus4 13", "C-A-A#-F-G"},
    {" Sus4 Maj7", "C-B-F-G"},
    {" Sus4 Add9", "C-D-F-G"},
    {" 5", "C-G"},
    {" 5 6", "C-A-G"},
    {" 5 7", "C-A#-G"},
    {" 5 9", "C-A#-D-G"},
    {" 5 11", "C-F-G"},
    {" 5 13", "C-A-G"},
    {" 5 Maj7", "C-B-G"},
    {" 5 Add9", "C-D-G"},
};

int validRoot(int root)
{
    return (root >= 0 && root < 12) ? root : kOutOfRangeRoot;
}

} // namespace

ChordsExpert::ChordsExpert(QObject* parent)
    : QObject(parent)
{
    // Two copies in a row let a shift run past "B" without wrapping the index.
    noteNames.reserve(24);
    for (int copy = 0; copy < 2; ++copy)
        for (const char* name : kSharpNames)
            noteNames << QString::fromLatin1(name);

    for (int type = 0; type < 56; ++type) {
        if (kChordTypes[type].notesOnC) {
            chordTypes.insert(type, QString::fromLatin1(kChordTypes[type].notesOnC));
        } else {
            // Minor rows: the major row with its third lowered.
            QString notes = QString::fromLatin1(kChordTypes[type - 8].notesOnC);
            // The derived rows are 8 to 15, each eight after its major partner: row 10, " Min 7",
            // takes "C-A#-E-G" from row 2 and becomes "C-A#-D#-G". Each of those major rows holds
            // a single "E", so the replacement touches nothing else.
            chordTypes.insert(type, notes.replace(QLatin1String("E"), QLatin1String("D#")));
        }
    }
}

QString ChordsExpert::chordName(int root, int type) const
{
    // A type outside the table still gives a name, such as "C Unknown" for root 4.
    const QString suffix
        = (type >= 0 && type < 56) ? QString::fromLatin1(kChordTypes[type].suffix) : QStringLiteral(" Unknown");
    return QString::fromLatin1(kRootNames[validRoot(root)]) + suffix;
}

QString ChordsExpert::chordNotes(int root, int type) const
{
    const QString notesOnC = chordTypes.value(type);
    const int r = validRoot(root);
    if (r == 4)
        return notesOnC;
    // Roots count from "G#" but the rows are written on C, which is root 4. Root 1, "A", gives a
    // shift of 9 and root 11, "G", one of 7. Adding 8 instead of subtracting 4 keeps the value
    // from going negative for roots 0 to 3.
    return transposeNotes(notesOnC, (r + 8) % 12); // (r - 4) mod 12
}

QString ChordsExpert::transposeNote(const QString& note, int semitones) const
{
    if (semitones < 0 || semitones > 11)
        return QString();
    int i = 0;
    while (i < 12 && noteNames.at(i) != note)
        ++i;
    if (i == 12)
        i = 0; // not a sharp name: moves as "C"
    // i is at most 11 here and the shift at most 11, so the index stays within the 24 names. "A#"
    // moved by 3 reads entry 13, "C#".
    return noteNames.at(i + semitones);
}

QString ChordsExpert::transposeNotes(const QString& notes, int semitones) const
{
    // Checked before splitting, because empty parts joined again would leave a text of bare dashes
    // instead of an empty one.
    if (semitones < 0 || semitones > 11)
        return QString();
    QStringList moved;
    for (const QString& part : notes.split(QLatin1Char('-')))
        moved << transposeNote(part, semitones);
    return moved.join(QLatin1Char('-'));
}

QString ChordsExpert::withoutOctave(const QString& note) const
{
    static const QRegularExpression digits(QStringLiteral("[0-9]"));
    // remove() changes the text in place, so it works on a copy.
    QString text = note;
    return text.remove(digits);
}

QString ChordsExpert::toFlats(const QString& notes)
{
    static const QString letters = QStringLiteral("CDEFGABCDEFGAB");
    QStringList parts = notes.split(QLatin1Char('-'));
    for (QString& part : parts) {
        // Naturals pass unchanged, and an empty part stops here before at(0) could read it.
        if (!part.endsWith(QLatin1Char('#')))
            continue;
        const int at = letters.indexOf(part.at(0));
        if (at < 0)
            continue; // not a note letter: left as it is
        // The flat is named after the next letter: in "G#" the G stands at 4, the letter at 5 is
        // A, and the part becomes "Ab".
        part = letters.at(at + 1) + QStringLiteral("b");
    }
    return parts.join(QLatin1Char('-'));
}

} // namespace QZMusic
