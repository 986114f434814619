#include "QZMultiMedia/player/AudioPoolPlayer.h"

#include "QZMultiMedia/player/SoundBackend.h"
#include "QZMultiMedia/player/SoundModule.h"

#include <QCoreApplication>

namespace QZMultiMedia {

AudioPoolPlayer::AudioPoolPlayer()
    : QObject(nullptr)
{
}

AudioPoolPlayer* AudioPoolPlayer::instance()
{
    static AudioPoolPlayer* const player = [] {
        // Before the sound system's own clean-up at exit: an output thread
        // still writing then would play into a torn-down sound system.
        qAddPostRoutine([] {
            if (player->m_backend)
                player->m_backend->shutDown();
        });
        return new AudioPoolPlayer();
    }();
    return player;
}

SoundBackend* AudioPoolPlayer::backend()
{
    if (!m_backend && !m_loadTried) {
        m_loadTried = true;
        m_backend = SoundModule::load(m_modulePath.isEmpty() ? SoundModule::defaultPath() : m_modulePath);
        if (m_backend)
            m_backend->setVolume(m_volume);
    }
    return m_backend;
}

void AudioPoolPlayer::setBackend(SoundBackend* backend)
{
    m_backend = backend;
    if (m_backend)
        m_backend->setVolume(m_volume);
}

void AudioPoolPlayer::setModulePath(const QString& path)
{
    m_modulePath = path;
    if (!m_backend)
        m_loadTried = false;
}

void AudioPoolPlayer::setVolume(int volume)
{
    m_volume = volume;
    if (m_backend)
        m_backend->setVolume(volume);
}

void AudioPoolPlayer::play(const QString& path)
{
    if (SoundBackend* sound = backend())
        sound->play(path);
}

void AudioPoolPlayer::warmUp(const QString& path)
{
    if (SoundBackend* sound = backend())
        sound->warmUp(path);
}

void AudioPoolPlayer::prepare(const QStringList& paths)
{
    prepare(QString(), paths);
}

void AudioPoolPlayer::prepare(const QString& set, const QStringList& paths)
{
    if (paths.isEmpty())
        m_sets.remove(set);
    else
        m_sets.insert(set, paths);
    // The set asked for last is decoded first.
    QStringList all = paths;
    for (auto it = m_sets.cbegin(); it != m_sets.cend(); ++it) {
        for (const QString& path : it.value()) {
            if (!all.contains(path))
                all.append(path);
        }
    }
    if (SoundBackend* sound = backend())
        sound->prepare(all);
}

bool AudioPoolPlayer::hasOutput()
{
    SoundBackend* sound = backend();
    return sound && sound->hasOutput();
}

bool AudioPoolPlayer::outputLost() const
{
    return m_backend && m_backend->outputLost();
}

bool AudioPoolPlayer::beatClock(SoundBackend::StreamClock& clock)
{
    SoundBackend* sound = backend();
    return sound && sound->beatClock(clock);
}

bool AudioPoolPlayer::playBeats(const SoundBackend::BeatRun& run)
{
    SoundBackend* sound = backend();
    return sound && sound->playBeats(run);
}

bool AudioPoolPlayer::changeBeats(SoundBackend::BeatRun& run)
{
    SoundBackend* sound = backend();
    return sound && sound->changeBeats(run);
}

void AudioPoolPlayer::stopBeats()
{
    // Nothing runs where no sound system was loaded.
    if (m_backend)
        m_backend->stopBeats();
}

} // namespace QZMultiMedia

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_AudioPoolPlayer.cpp"
