/*
 * Stands between one platform player and whoever listens to it: requests go down to the player,
 * and its signals come back as a position, a cached duration, finished() and failed(). Both error
 * routes, the player's failed signal and the InvalidMedia status, meet in slotFailed(), whose flag
 * setMedia() clears.
 */
#include "QZMultiMedia/player/NativeAudioPlayerInternal.h"

#include "QZMultiMedia/player/PlatformMediaPlayer.h"

namespace QZMultiMedia {

NativeAudioPlayerInternal::NativeAudioPlayerInternal(QObject* parent, PlatformMediaPlayer* platform)
    : QObject(parent)
    , m_player(platform ? platform : PlatformMediaPlayer::create(this))
{
    // A player handed in by the caller is reparented as well, so either kind is deleted with this
    // object.
    m_player->setParent(this);
    connect(m_player, &PlatformMediaPlayer::positionChanged, this, &NativeAudioPlayerInternal::positionChanged);
    connect(m_player, &PlatformMediaPlayer::durationChanged, this, &NativeAudioPlayerInternal::setDuration);
    connect(m_player, &PlatformMediaPlayer::mediaStatusChanged, this,
            &NativeAudioPlayerInternal::slotMediaStatusChanged);
    connect(m_player, &PlatformMediaPlayer::failed, this, &NativeAudioPlayerInternal::slotFailed);
}

void NativeAudioPlayerInternal::setMedia(const QUrl& url)
{
    // Cleared before the media is handed over, so a failure reported from inside that call counts
    // for the new media.
    m_failed = false;
    m_player->setMedia(url);
    m_duration = -1;
}

void NativeAudioPlayerInternal::setDuration(qlonglong n)
{
    m_duration = n;
}

void NativeAudioPlayerInternal::setPosition(qlonglong n)
{
    m_player->setPosition(n);
}

void NativeAudioPlayerInternal::setVolume(int n)
{
    m_player->setVolume(qMin(n, 100));
}

void NativeAudioPlayerInternal::slotMediaStatusChanged(QMediaPlayer::MediaStatus mst)
{
    if (mst == QMediaPlayer::EndOfMedia)
        emit finished();
    else if (mst == QMediaPlayer::InvalidMedia)
        slotFailed();
}

void NativeAudioPlayerInternal::slotFailed()
{
    if (m_failed)
        return;
    m_failed = true;
    emit failed();
}

} // namespace QZMultiMedia

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_NativeAudioPlayerInternal.cpp"
