#pragma once

#include "QZMusicCore/instruments/InstrumentKind.h"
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
//
// It is the chord book's facet of an InstrumentId; the bass has two pages,
// the second (voicing set 1, "bass2") with fingerings higher up the neck.
class ChordBookInstrument
{
public:
    static constexpr int PianoKeyCount = 24;

    InstrumentId id = InstrumentId::Guitar;
    // 0, or 1 for the bass's second page.
    int voicingSet = 0;
    // "guitar" ... "bass2": the drawing rules, picture names and MIDI program.
    QString name;
    // The General MIDI program (counted from 1) a dragged chord is written
    // with.
    int midiProgram = 1;
    // The sample set's word: "bass" for both bass pages.
    QString samplePrefix;
    // Open notes in string order; empty for the piano.
    QVector<Note> openNotes;
    int highestSampledValue = 0;
    // The sample set holds every semitone from the lowest to the highest.
    Note lowestSample;
    Note highestSample;

    bool isPiano() const { return id == InstrumentId::Piano; }
    bool isSecondVoicingSet() const { return voicingSet == 1; }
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

    // One of the chord book's pages (no cello, violin, viola, double bass
    // or dombra).
    static const ChordBookInstrument& get(InstrumentId id, int voicingSet = 0);
    // The page of an instrument and voicing set; null where the chord book
    // has none.
    static const ChordBookInstrument* find(InstrumentId id, int voicingSet = 0);
    // By name ("bass2"); null when unknown.
    static const ChordBookInstrument* find(const QString& name);
    static const QVector<const ChordBookInstrument*>& all();

    // Its fingering table: the row of a chord index from 0 to 131; read
    // through fingering().
    QVector<int> (*fingeringRow)(int index) = nullptr;
};

} // namespace QZMusic
