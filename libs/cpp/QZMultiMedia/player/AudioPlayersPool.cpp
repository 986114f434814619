#include "QZMultiMedia/player/AudioPlayersPool.h"

#include "QZMultiMedia/player/NativeAudioPlayer.h"
#include "QZMultiMedia/player/SampleStage.h"

#include <QTimer>

namespace QZMultiMedia {

AudioPlayersPool::AudioPlayersPool(int maximum, QObject* parent)
    : QObject(parent)
    , m_maximum(maximum)
{
}

AudioPlayersPool::~AudioPlayersPool()
{
    // The players have no parent: sounds still ringing end with the pool.
    qDeleteAll(m_players);
}

void AudioPlayersPool::setVolume(int volume)
{
    m_volume = volume;
}

NativeAudioPlayer* AudioPlayersPool::createPlayer(PlatformMediaPlayer* platform)
{
    auto* player = new NativeAudioPlayer(platform, nullptr);
    player->setVolume(double(m_volume));
    m_players.append(player);
    return player;
}

void AudioPlayersPool::setStage(SampleStage* stage)
{
    m_stage = stage;
}

SampleStage* AudioPlayersPool::stage() const
{
    return m_stage;
}

void AudioPlayersPool::play(const QString& path)
{
    if (m_maximum > 0) {
        if (NativeAudioPlayer* player = takePlayer())
            player->play(path);
        return;
    }

    NativeAudioPlayer* player = createPlayer(m_stage ? m_stage->createPlayer(path, nullptr) : nullptr);
    // A missing or broken file never reaches its end: let the player go as
    // soon as it says so, and watch it in case it says nothing at all.
    connect(player, &NativeAudioPlayer::failed, this, &AudioPlayersPool::soundFailed);
    connect(player, &NativeAudioPlayer::failed, this, &AudioPlayersPool::slotPlayerFinished);
    watch(player);
    player->play(path);
    connect(player, &NativeAudioPlayer::finished, this, &AudioPlayersPool::soundEnded);
    connect(player, &NativeAudioPlayer::finished, this, &AudioPlayersPool::slotPlayerFinished);
}

NativeAudioPlayer* AudioPlayersPool::takePlayer()
{
    if (m_players.size() < m_maximum)
        return createPlayer();
    NativeAudioPlayer* free = nullptr;
    for (NativeAudioPlayer* player : qAsConst(m_players)) {
        if (!player->isPlaying())
            free = player;
    }
    return free;
}

void AudioPlayersPool::slotPlayerFinished()
{
    auto* player = qobject_cast<NativeAudioPlayer*>(sender());
    if (player)
        release(player);
}

void AudioPlayersPool::release(NativeAudioPlayer* player)
{
    const int index = m_players.indexOf(player);
    if (index < 0)
        return;
    m_players.removeAt(index);
    // Usually called from inside the player's own signal.
    player->deleteLater();
}

void AudioPlayersPool::watch(NativeAudioPlayer* player)
{
    // The timer is the player's child, so it goes when the player goes.
    auto* timer = new QTimer(player);
    timer->setInterval(m_watchdogIntervalMs);
    connect(timer, &QTimer::timeout, this, [this, player, lastPosition = qint64(-1)]() mutable {
        const qint64 position = player->position();
        if (player->isPlaying() && position != lastPosition) {
            lastPosition = position;
            return;
        }
        release(player);
    });
    timer->start();
}

} // namespace QZMultiMedia

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_AudioPlayersPool.cpp"
