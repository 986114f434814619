#include "QZMusicCore/chordbook/ChordDrag.h"

#include "QZMusicCore/chordbook/ChordBookInstrument.h"

namespace QZMusic {

int ChordDrag::contentFromSetting(const QVariant& stored)
{
    bool ok = false;
    const int value = stored.toInt(&ok);
    return ok && value == Midi ? Midi : Image;
}

int ChordDrag::midiProgram(const QString& instrument)
{
    // By the leading letters: "bass2" (and any longer word) is the bass's.
    for (const ChordBookInstrument* page : ChordBookInstrument::all()) {
        if (instrument.startsWith(page->name))
            return page->midiProgram;
    }
    return 1;
}

} // namespace QZMusic
