/*
 * Binds the four-string fingering search to the mandolin family's tunings; the constructor applies
 * the entry stored under the default name, G3-D4-A4-E5, as the first tuning.
 */
#include "QZMusicCore/chords/MandolinChordsAdviser.h"

#include "QZMusicCore/chords/TuningTables.h"

namespace QZMusic {

MandolinChordsAdviser::MandolinChordsAdviser(QObject* parent)
    : FourStringsChordsAdviser(parent)
{
    applyTuning(tunings().value(defaultTuningName()));
}

QString MandolinChordsAdviser::defaultTuningName()
{
    return TuningTables::defaultTuningName(InstrumentId::Mandolin);
}

QMap<QString, QString> MandolinChordsAdviser::tunings()
{
    return TuningTables::tunings(InstrumentId::Mandolin);
}

} // namespace QZMusic
