#pragma once

#include "QZMusicCore/notefinder/NotePlayer.h"

namespace QZMusic {

// The program's note player: the shared pool of overlapping sounds, at the
// volume of NoteFinderSettings read at each sound.
class PoolNotePlayer : public NotePlayer
{
public:
    // The one every note finder uses unless it is handed another.
    static PoolNotePlayer* shared();

    void play(const QString& path) override;
    void warmUp(const QString& testSound, const QStringList& samples) override;
};

} // namespace QZMusic
