#include "QZMultiMedia/player/AudioPoolPlayer.h"

#include "QZMultiMedia/player/AudioPlayersPool.h"
#include "QZMultiMedia/player/SampleStage.h"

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

void AudioPoolPlayer::prepare(const QStringList& paths)
{
    if (!m_stage) {
        m_stage = new SampleStage(this);
        // Asked once: without a device now, sounds keep the platform road.
        if (m_stage->startOutput(QAudioDeviceInfo::defaultOutputDevice()))
            m_pool->setStage(m_stage);
    }
    m_stage->prepare(paths);
}

} // namespace QZMultiMedia
