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
    if (m_stage)
        m_stage->mixer()->setBeatsVolume(volume);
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

bool PoolSoundBackend::outputLost() const
{
    return m_stage && m_pool->stage() == m_stage && m_stage->hasBrokenDown();
}

void PoolSoundBackend::shutDown()
{
    if (m_stage)
        m_stage->closeOutput();
}

bool PoolSoundBackend::streamClock(StreamClock& clock) const
{
    if (!m_stage || !m_stage->isRunning() || m_pool->stage() != m_stage)
        return false;
    clock.next = m_stage->mixer()->streamFrame();
    clock.rate = m_stage->mixer()->format().sampleRate();
    clock.queued = int(qint64(clock.rate) * m_stage->outputBufferMs() / 1000);
    return true;
}

bool PoolSoundBackend::playBeats(const BeatRun& run)
{
    if (!m_stage || m_pool->stage() != m_stage)
        return false;
    m_stage->mixer()->setBeatsVolume(m_volume);
    return m_stage->playBeats(run.lead, run.bar, run.start, run.framesPerBeat);
}

void PoolSoundBackend::stopBeats()
{
    if (m_stage)
        m_stage->stopBeats();
}

SoundBackend::Tally PoolSoundBackend::tally() const
{
    Tally tally = m_tally;
    if (m_stage) {
        tally.started += m_stage->mixer()->beatsStarted();
        tally.ended += m_stage->mixer()->beatsEnded();
        tally.underruns += m_stage->underruns();
    }
    return tally;
}

} // namespace QZMultiMedia
