#pragma once

#include "QZMusicCore/notes/Note.h"

#include <QString>

namespace QZMusic {

// Names of the recorded notes in the resources folder beside the program:
// "<prefix>_<pitch>_<note>.mp3", the prefix naming the instrument's sample
// set ("bass"), the pitch the A4 it was tuned to in Hz, the note its image
// key ("Cd3") or, for the tuners' open strings, its name ("G3").
class SampleFile
{
public:
    static constexpr int StandardPitch = 440;

    static QString fileName(const QString& prefix, const QString& noteKey, int pitch = StandardPitch);
    static QString fileName(const QString& prefix, const Note& note, int pitch = StandardPitch);
    // The file in the resources folder.
    static QString path(const QString& prefix, const QString& noteKey, int pitch = StandardPitch);
    static QString path(const QString& prefix, const Note& note, int pitch = StandardPitch);

    // A name whose pitch is filled in when it is played: "violine_%1_G3.mp3".
    static QString pattern(const QString& prefix, const QString& noteKey);
    static QString fromPattern(const QString& pattern, int pitch);
};

} // namespace QZMusic
