/*
 * Binds the six-string fingering search to the guitar's tuning tables; the two lookups are static,
 * so the constructor uses them to apply the default tuning.
 */
#include "QZMusicCore/chords/GuitarChordsAdviser.h"

#include "QZMusicCore/chords/TuningTables.h"

namespace QZMusic {

GuitarChordsAdviser::GuitarChordsAdviser(QObject* parent)
    : SixStringsChordsAdviser(parent)
{
    applyTuning(tunings().value(defaultTuningName()));
}

QString GuitarChordsAdviser::defaultTuningName()
{
    return TuningTables::defaultTuningName(InstrumentId::Guitar);
}

QMap<QString, QString> GuitarChordsAdviser::tunings()
{
    return TuningTables::tunings(InstrumentId::Guitar);
}

} // namespace QZMusic
