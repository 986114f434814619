/*
 * Builds one adviser per banjo size and lets the composite base pick among them by the tuning
 * applied.
 */
#include "QZMusicCore/chords/BanjoChordsAdviser.h"

#include "QZMusicCore/chords/TuningTables.h"

namespace QZMusic {

BanjoChordsAdviser::BanjoChordsAdviser(QObject* parent)
    : CompositeChordsAdviser(parent)
{
    // The parts must be in place before applyTuning(), which ends in the part it selects.
    setParts(new BanjoChordsAdviser4(this), new BanjoChordsAdviser5(this), new BanjoChordsAdviser6(this));
    applyTuning(tunings().value(defaultTuningName()));
}

QString BanjoChordsAdviser::defaultTuningName()
{
    return TuningTables::defaultTuningName(InstrumentId::Banjo);
}

QMap<QString, QString> BanjoChordsAdviser::tunings()
{
    return TuningTables::tunings(InstrumentId::Banjo);
}

} // namespace QZMusic
