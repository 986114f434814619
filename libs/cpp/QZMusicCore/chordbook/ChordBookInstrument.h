#pragma once

#include "QZMusicCore/notes/Note.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace QZMusic {

// One instrument of the chord book: its strings (or the piano's keys), its
// sample set and its 132 fingerings, indexed by ChordBookIndex. The pages,
// their sounds and the chord pictures are all made from this record.
//
// A string instrument's fingering has one value per string in string order:
// -1 the string is not played, 0 open, n fret n; a value from 0 to
// highestSampledValue sounds the open note plus that many semitones, any
// other value is silent. The piano's has 24 key flags from C3 to B4: 0 the
// key sounds, any other value silent.
class ChordBookInstrument
{
public:
    enum Id { Guitar, Ukulele, Piano, Mandolin, Bass, Bass2, Banjo, Balalaika };
    static constexpr int PianoKeyCount = 24;

    Id id = Guitar;
    // "guitar" ... "bass2": the drawing rules, picture names and MIDI program.
    QString name;
    // The sample set's word: "bass" for both bass pages.
    QString samplePrefix;
    // Open notes in string order; empty for the piano.
    QVector<Note> openNotes;
    int highestSampledValue = 0;
    // The sample set holds every semitone from the lowest to the highest.
    Note lowestSample;
    Note highestSample;

    bool isPiano() const { return id == Piano; }
    // Strings, or the piano's 24 keys.
    int valueCount() const;
    // The piano's key `key` (0 is C3).
    static Note pianoKey(int key);

    // The fingering of chord `index`; empty outside 0 to 131.
    QVector<int> fingering(int index) const;
    // What string (or key) `position` sounds with `value`; invalid if silent.
    Note soundingNote(int position, int value) const;
    // One sample file name per value ("guitar_440_Cd4.mp3"), "" where silent.
    QStringList sampleFiles(const QVector<int>& values) const;
    // The same in the resources folder.
    QStringList samplePaths(const QVector<int>& values) const;
    // Every file of the sample set, lowest note first.
    QStringList sampleSet() const;

    static const ChordBookInstrument& get(Id id);
    // By name ("bass2"); null when unknown.
    static const ChordBookInstrument* find(const QString& name);
    static const QVector<const ChordBookInstrument*>& all();
};

} // namespace QZMusic
