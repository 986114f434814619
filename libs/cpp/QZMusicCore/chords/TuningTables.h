#pragma once

#include "QZMusicCore/instruments/InstrumentKind.h"

#include <QMap>
#include <QString>
#include <QVector>

namespace QZMusic {

// The named tunings of every chord adviser: tuning name -> open notes with
// octave joined by "-", one per string in setTuning() order. Stored settings
// hold these names, so names and values stay exactly as they are. The
// chord advisers' facet of an InstrumentId.
class TuningTables
{
public:
    // A new map at every call; empty for an instrument with no tunings.
    static QMap<QString, QString> tunings(InstrumentId instrument);
    // "" for an instrument with no tunings.
    static QString defaultTuningName(InstrumentId instrument);
    // The instruments with tunings: guitar, ukulele, mandolin, bass,
    // balalaika, banjo, piano.
    static QVector<InstrumentId> instruments();
    // The fret position the chord finder's fret bar starts at for the
    // instrument; 0 where it has no fret bar (the piano) or no tunings.
    static int startingFret(InstrumentId instrument);
};

} // namespace QZMusic
