// Prints every sample set the program can ask for, one line each: the
// sample prefix, the pitch of A4 in Hz its notes are tuned to, and its
// lowest and highest note as image keys ("bass 440 Cd1 F4"). The sample
// generator makes every note of every line (lines of one prefix add up), so
// it makes exactly what the program's tables can play. Everything printed is
// read off the music core: the note finders' ranges, and every open string
// of every tuner at every concert pitch its Pitch menu offers.

#include "QZMusicCore/chordbook/ChordBookInstrument.h"
#include "QZMusicCore/chordfinder/ChordFinderSamples.h"
#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/notes/Note.h"
#include "QZMusicCore/notes/SampleFile.h"
#include "QZMusicCore/tuner/TunerInstrument.h"

#include <cstdio>

namespace {

void printRange(const QString& prefix, int pitch, int lowestMidi, int highestMidi)
{
    using QZMusic::Note;
    std::printf("%s\t%d\t%s\t%s\n", qPrintable(prefix), pitch, qPrintable(Note::fromMidi(lowestMidi).imageKey()),
                qPrintable(Note::fromMidi(highestMidi).imageKey()));
}

} // namespace

int main()
{
    using QZMusic::Instrument;
    // The note finders: every note of the board and the staff, at A4 = 440 Hz.
    for (const Instrument* instrument : Instrument::all()) {
        const QPair<int, int> range = instrument->soundingRange();
        if (range.first >= 0)
            printRange(instrument->samplePrefix, QZMusic::SampleFile::StandardPitch, range.first, range.second);
    }
    // The chord book: each instrument's whole sample set.
    for (const QZMusic::ChordBookInstrument* instrument : QZMusic::ChordBookInstrument::all())
        printRange(instrument->samplePrefix, QZMusic::SampleFile::StandardPitch, instrument->lowestSample.midi(),
                   instrument->highestSample.midi());
    // The chord finder: every tuning's strings up to its highest fret, the piano's keys.
    for (const QZMusic::ChordFinderSamples::Range& range : QZMusic::ChordFinderSamples::ranges())
        printRange(range.prefix, QZMusic::SampleFile::StandardPitch, range.lowest.midi(), range.highest.midi());
    // The tuners' reference tones: each open string alone.
    for (const QZMusic::ConcertPitch& pitch : QZMusic::ConcertPitch::all()) {
        for (const QZMusic::TunerInstrument* tuner : QZMusic::TunerInstrument::all()) {
            for (const QZMusic::Note& note : tuner->distinctNotes())
                printRange(tuner->samplePrefix, pitch.hz, note.midi(), note.midi());
        }
    }
    return 0;
}
