#pragma once

#include "QZMusicCore/notefinder/NotePlayer.h"

namespace QZMusic {

// The program's sample player: the shared pool of overlapping sounds, at a
// page's own volume setting, read at each sound.
class PoolNotePlayer : public NotePlayer
{
public:
    using Volume = int (*)();

    // Plays at the volume `volume` answers (the note finders' by default);
    // its samples are decoded ahead as the pool's set `set`, beside the
    // other players' sets.
    explicit PoolNotePlayer(Volume volume = nullptr, const QString& set = QString());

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
    QString m_set;
};

} // namespace QZMusic
