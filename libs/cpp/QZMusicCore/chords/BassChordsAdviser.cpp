/*
 * Covers four-, five- and six-string basses with one plain adviser each and switches among them
 * through the composite base.
 */
#include "QZMusicCore/chords/BassChordsAdviser.h"

#include "QZMusicCore/chords/TuningTables.h"

namespace QZMusic {

BassChordsAdviser::BassChordsAdviser(QObject* parent)
    : CompositeChordsAdviser(parent)
{
    // Comes first because the default tuning below is handed straight on to one of these parts.
    setParts(new BassChordsAdviser4(this), new BassChordsAdviser5(this), new BassChordsAdviser6(this));
    applyTuning(tunings().value(defaultTuningName()));
}

QString BassChordsAdviser::defaultTuningName()
{
    return TuningTables::defaultTuningName(InstrumentId::BassGuitar);
}

QMap<QString, QString> BassChordsAdviser::tunings()
{
    return TuningTables::tunings(InstrumentId::BassGuitar);
}

} // namespace QZMusic
