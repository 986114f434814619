/*
 * Works out, per instrument, the span from the lowest to the highest note a sample set must cover.
 * Fretted instruments take theirs from the open notes in the tuning tables, and the piano gets one
 * fixed span, which comes last in the result.
 */
#include "QZMusicCore/chordfinder/ChordFinderSamples.h"

#include "QZMusicCore/chords/PianoChordsAdviser.h"
#include "QZMusicCore/chords/TuningTables.h"

#include <climits>

namespace QZMusic {

QVector<ChordFinderSamples::Range> ChordFinderSamples::ranges()
{
    // Every fretted instrument with tunings; its sample set is named by its
    // key ("bass"). The piano's keyboard follows.
    QVector<Range> result;
    for (InstrumentId instrument : TuningTables::instruments()) {
        if (instrument == InstrumentId::Piano)
            continue;
        int lowest = INT_MAX;
        int highest = INT_MIN;
        for (const QString& openNotes : TuningTables::tunings(instrument)) {
            for (const QString& name : openNotes.split(QLatin1Char('-'))) {
                const int midi = Note::fromMidiName(name).midi();
                if (midi < 0)
                    continue;
                lowest = qMin(lowest, midi);
                // An open string at MIDI 40 raises the top to at least 60.
                highest = qMax(highest, midi + HighestFret);
            }
        }
        // An instrument without one readable open note still has INT_MAX above INT_MIN and gets no
        // range.
        if (lowest <= highest)
            result.append({InstrumentKind::get(instrument).key, Note::fromMidi(lowest), Note::fromMidi(highest)});
    }
    const Note firstKey = Note::fromMidiName(QStringLiteral("C4"));
    result.append({InstrumentKind::get(InstrumentId::Piano).key, firstKey,
                   Note::fromMidi(firstKey.midi() + PianoChordsAdviser::KeyCount - 1)});
    return result;
}

} // namespace QZMusic
