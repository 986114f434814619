#include "QZMusicCore/chordfinder/ChordFinderSamples.h"

#include "QZMusicCore/chords/PianoChordsAdviser.h"
#include "QZMusicCore/chords/TuningTables.h"

#include <climits>

namespace QZMusic {

QVector<ChordFinderSamples::Range> ChordFinderSamples::ranges()
{
    static const struct
    {
        TuningTables::Instrument instrument;
        const char* prefix;
    } strings[] = {{TuningTables::Guitar, "guitar"},       {TuningTables::Ukulele, "ukulele"},
                   {TuningTables::Mandolin, "mandolin"},   {TuningTables::Bass, "bass"},
                   {TuningTables::Balalaika, "balalaika"}, {TuningTables::Banjo, "banjo"}};
    QVector<Range> result;
    for (const auto& entry : strings) {
        int lowest = INT_MAX;
        int highest = INT_MIN;
        for (const QString& openNotes : TuningTables::tunings(entry.instrument)) {
            for (const QString& name : openNotes.split(QLatin1Char('-'))) {
                const int midi = Note::fromMidiName(name).midi();
                if (midi < 0)
                    continue;
                lowest = qMin(lowest, midi);
                highest = qMax(highest, midi + HighestFret);
            }
        }
        if (lowest <= highest)
            result.append({QString::fromLatin1(entry.prefix), Note::fromMidi(lowest), Note::fromMidi(highest)});
    }
    const Note firstKey = Note::fromMidiName(QStringLiteral("C4"));
    result.append(
        {QStringLiteral("piano"), firstKey, Note::fromMidi(firstKey.midi() + PianoChordsAdviser::KeyCount - 1)});
    return result;
}

} // namespace QZMusic
