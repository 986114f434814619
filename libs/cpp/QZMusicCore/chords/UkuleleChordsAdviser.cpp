/*
 * Binds the four-string fingering search to the ukulele's tunings; the constructor applies the
 * default entry, G4-C4-E4-A4, whose first string sounds above the second.
 */
#include "QZMusicCore/chords/UkuleleChordsAdviser.h"

#include "QZMusicCore/chords/TuningTables.h"

namespace QZMusic {

UkuleleChordsAdviser::UkuleleChordsAdviser(QObject* parent)
    : FourStringsChordsAdviser(parent)
{
    applyTuning(tunings().value(defaultTuningName()));
}

QString UkuleleChordsAdviser::defaultTuningName()
{
    return TuningTables::defaultTuningName(InstrumentId::Ukulele);
}

QMap<QString, QString> UkuleleChordsAdviser::tunings()
{
    return TuningTables::tunings(InstrumentId::Ukulele);
}

} // namespace QZMusic
