#pragma once

#include <QMap>
#include <QString>

namespace QZMusic {

// The named tunings of every chord adviser: tuning name -> open notes with
// octave joined by "-", one per string in setTuning() order. Stored settings
// hold these names, so names and values stay exactly as they are.
class TuningTables
{
public:
    enum Instrument { Guitar, Ukulele, Mandolin, Balalaika, Bass, Banjo, Piano };

    // A new map at every call.
    static QMap<QString, QString> tunings(Instrument instrument);
    static QString defaultTuningName(Instrument instrument);
};

} // namespace QZMusic
