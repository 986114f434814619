#include "QZMultiMedia/player/AudioPoolPlayer.h"

#include "QZMultiMedia/player/AudioPlayersPool.h"

namespace QZMultiMedia {

AudioPoolPlayer::AudioPoolPlayer()
    : QObject(nullptr)
    , m_pool(new AudioPlayersPool(-1, nullptr))
{
}

AudioPoolPlayer* AudioPoolPlayer::instance()
{
    static AudioPoolPlayer* const player = new AudioPoolPlayer();
    return player;
}

void AudioPoolPlayer::setVolume(int volume)
{
    m_pool->setVolume(volume);
}

void AudioPoolPlayer::play(const QString& path)
{
    m_pool->play(path);
}

void AudioPoolPlayer::warmUp(const QString& path)
{
    if (m_warmed)
        return;
    m_warmed = true;
    const int volume = m_pool->volume();
    m_pool->setVolume(0);
    m_pool->play(path);
    m_pool->setVolume(volume);
}

} // namespace QZMultiMedia
