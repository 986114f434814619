#pragma once

#include <QString>

namespace QZMusic {

// What microphone capture reports to a tuner display, once per analysed
// block: nothing loud enough to analyse, or the nearest note.
class ChromaticTunerView
{
public:
    virtual ~ChromaticTunerView() = default;

    virtual void noSignal() = 0;
    // note without octave ("C#"); deviation in tenths of the gap between
    // the two notes around the frequency, divided by 1.3.
    virtual void setNote(QString note, int octave, float frequency, float deviation) = 0;
    // The lowest frequency the display names a note at; 0 for any.
    virtual double lowestShown() const { return 0; }
    // The MIDI note of the lowest open string the display tunes, -1 for
    // none: it shows no note more than an octave under that string.
    virtual int lowestString() const { return -1; }
};

} // namespace QZMusic
