/*
 * Supplies the destructor and an empty warmUp(), so a player with nothing to prepare need only
 * implement play().
 */
#include "QZMusicCore/notefinder/NotePlayer.h"

namespace QZMusic {

NotePlayer::~NotePlayer() = default;

void NotePlayer::warmUp(const QString& testSound, const QStringList& samples)
{
    Q_UNUSED(testSound)
    Q_UNUSED(samples)
}

} // namespace QZMusic
