// Prints, for every note finder instrument, its sample prefix and the
// lowest and highest note it can sound as image keys ("bass Cd1 F4"), so
// that the sample generator makes exactly what the program can ask for.

#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/notes/Note.h"

#include <cstdio>

int main()
{
    using QZMusic::Instrument;
    using QZMusic::Note;
    for (const Instrument* instrument : Instrument::all()) {
        const QPair<int, int> range = instrument->soundingRange();
        if (range.first < 0)
            continue;
        std::printf("%s\t%s\t%s\n", qPrintable(instrument->samplePrefix),
                    qPrintable(Note::fromMidi(range.first).imageKey()),
                    qPrintable(Note::fromMidi(range.second).imageKey()));
    }
    return 0;
}
