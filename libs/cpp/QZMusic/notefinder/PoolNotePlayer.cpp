#include "QZMusic/notefinder/PoolNotePlayer.h"

#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"

#include <QFileInfo>

namespace QZMusic {

PoolNotePlayer* PoolNotePlayer::shared()
{
    static PoolNotePlayer player;
    return &player;
}

void PoolNotePlayer::play(const QString& path)
{
    QZMultiMedia::AudioPoolPlayer* pool = QZMultiMedia::AudioPoolPlayer::instance();
    pool->setVolume(NoteFinderSettings::volume());
    pool->play(path);
}

void PoolNotePlayer::warmUp(const QString& testSound, const QStringList& samples)
{
    QZMultiMedia::AudioPoolPlayer* pool = QZMultiMedia::AudioPoolPlayer::instance();
    // Only the first call plays anything.
    if (QFileInfo(testSound).isFile())
        pool->warmUp(testSound);
    pool->prepare(samples);
}

} // namespace QZMusic
