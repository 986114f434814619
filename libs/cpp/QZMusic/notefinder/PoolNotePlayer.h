#pragma once

#include "QZMusicCore/notefinder/NotePlayer.h"

namespace QZMusic {

// The program's sample player: the shared pool of overlapping sounds, at a
// page's own volume setting, read at each sound.
class PoolNotePlayer : public NotePlayer
{
public:
    using Volume = int (*)();

    // Plays at the volume `volume` answers (the note finders' by default).
    explicit PoolNotePlayer(Volume volume = nullptr);

    // The one every note finder uses unless it is handed another.
    static PoolNotePlayer* shared();
    // The chord book's and chord finder's, at the chords' volume.
    static PoolNotePlayer* chords();
    // The tuners', at the tuners' volume.
    static PoolNotePlayer* tuners();

    void play(const QString& path) override;
    void warmUp(const QString& testSound, const QStringList& samples) override;

private:
    Volume m_volume;
};

} // namespace QZMusic
