#include "QZMultiMedia/player/SoundOutput.h"

#include "QZMultiMedia/Logging.h"
#include "QZMultiMedia/player/AudioPoolPlayer.h"

namespace QZMultiMedia {

namespace {

// Asked of the sound system, which the program loads at first use: the
// note pages ask at their first click, and Qt Multimedia stays out of the
// program's start.
bool platformHasOutput()
{
    return AudioPoolPlayer::instance()->hasOutput();
}

struct State
{
    SoundOutput::Probe probe;
    int answer = -1; // -1: not asked yet
};

State& state()
{
    static State kept;
    return kept;
}

} // namespace

bool SoundOutput::isAvailable()
{
    State& kept = state();
    if (kept.answer < 0) {
        kept.answer = (kept.probe ? kept.probe() : platformHasOutput()) ? 1 : 0;
        if (!kept.answer)
            qCWarning(lcMedia) << "No sound output device was found: sounds stay silent";
    }
    // A device that went away (the sound server stopped) is one no more.
    if (kept.answer == 1 && !kept.probe && AudioPoolPlayer::instance()->outputLost()) {
        kept.answer = 0;
        qCWarning(lcMedia) << "The sound output device was lost: sounds stay silent";
    }
    return kept.answer == 1;
}

SoundOutput::Probe SoundOutput::setProbe(Probe probe)
{
    State& kept = state();
    Probe previous = std::move(kept.probe);
    kept.probe = std::move(probe);
    kept.answer = -1;
    return previous;
}

} // namespace QZMultiMedia
