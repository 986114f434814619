#include "QZMultiMedia/player/PoolSoundBackend.h"

#include "QZMultiMedia/player/AudioPlayersPool.h"
#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMultiMedia/player/SampleMixer.h"
#include "QZMultiMedia/player/SampleStage.h"

#include <QAudioDeviceInfo>

namespace QZMultiMedia {

PoolSoundBackend::PoolSoundBackend()
    : m_pool(new AudioPlayersPool(-1, nullptr))
{
    QObject::connect(m_pool, &AudioPlayersPool::soundEnded, [this] { ++m_tally.ended; });
    QObject::connect(m_pool, &AudioPlayersPool::soundFailed, [this] { ++m_tally.failed; });
}

PoolSoundBackend::~PoolSoundBackend()
{
    delete m_stage;
    delete m_pool;
}

PoolSoundBackend* PoolSoundBackend::installInProcess()
{
    static PoolSoundBackend* const backend = [] {
        auto* made = new PoolSoundBackend;
        AudioPoolPlayer::instance()->setBackend(made);
        return made;
    }();
    return backend;
}

void PoolSoundBackend::setVolume(int volume)
{
    m_volume = volume;
    m_pool->setVolume(volume);
}

void PoolSoundBackend::play(const QString& path)
{
    ++m_tally.started;
    m_pool->play(path);
}

void PoolSoundBackend::warmUp(const QString& path)
{
    if (m_warmed)
        return;
    m_warmed = true;
    const int volume = m_pool->volume();
    m_pool->setVolume(0);
    m_pool->play(path);
    m_pool->setVolume(volume);
}

void PoolSoundBackend::prepare(const QStringList& paths)
{
    if (!m_stage) {
        m_stage = new SampleStage;
        QObject::connect(m_stage, &SampleStage::prepared, [this] { m_prepared = true; });
        QObject::connect(m_stage, &SampleStage::placedSoundEnded, [this] { ++m_tally.ended; });
        QObject::connect(m_stage, &SampleStage::placedSoundFailed, [this] { ++m_tally.failed; });
        // Asked once: without a device now, sounds keep the platform road.
        if (m_stage->startOutput(QAudioDeviceInfo::defaultOutputDevice()))
            m_pool->setStage(m_stage);
    }
    m_prepared = false;
    m_stage->prepare(paths);
}

bool PoolSoundBackend::isPrepared() const
{
    return m_prepared;
}

bool PoolSoundBackend::hasOutput() const
{
    return !QAudioDeviceInfo::defaultOutputDevice().isNull();
}

bool PoolSoundBackend::streamClock(qint64& frame, int& rate) const
{
    if (!m_stage || !m_stage->isRunning() || m_pool->stage() != m_stage)
        return false;
    frame = m_stage->mixer()->streamFrame();
    rate = m_stage->mixer()->format().sampleRate();
    return true;
}

void PoolSoundBackend::playAt(const QString& path, qint64 frame)
{
    if (!m_stage || m_pool->stage() != m_stage || !m_stage->playAt(path, frame, m_volume)) {
        play(path);
        return;
    }
    ++m_tally.started;
}

} // namespace QZMultiMedia
