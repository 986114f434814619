#pragma once

#include "QZMusicCore/notes/Note.h"

#include <QString>
#include <QVector>

namespace QZMusic {

// The notes the chord finder's pages can sound, so that their samples are
// made: every open string of every tuning up to the highest fret a
// fingering reaches, and the piano's keyboard.
class ChordFinderSamples
{
public:
    // The position bar offers positions 1 to 17; a fingering reaches three
    // frets above its position.
    static constexpr int HighestFret = 20;

    struct Range
    {
        QString prefix; // the sample set, "guitar"
        Note lowest;
        Note highest;
    };
    static QVector<Range> ranges();
};

} // namespace QZMusic
