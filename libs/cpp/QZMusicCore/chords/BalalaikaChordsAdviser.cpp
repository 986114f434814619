/*
 * Takes the balalaika's tunings from TuningTables and applies the default one on construction; the
 * base class does the rest.
 */
#include "QZMusicCore/chords/BalalaikaChordsAdviser.h"

#include "QZMusicCore/chords/TuningTables.h"

namespace QZMusic {

BalalaikaChordsAdviser::BalalaikaChordsAdviser(QObject* parent)
    : ThreeStringsChordsAdviser(parent)
{
    // An unknown name would give an empty text, which applyTuning() ignores.
    applyTuning(tunings().value(defaultTuningName()));
}

QString BalalaikaChordsAdviser::defaultTuningName()
{
    return TuningTables::defaultTuningName(InstrumentId::Balalaika);
}

QMap<QString, QString> BalalaikaChordsAdviser::tunings()
{
    return TuningTables::tunings(InstrumentId::Balalaika);
}

} // namespace QZMusic
