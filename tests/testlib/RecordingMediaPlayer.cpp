/*
 * Keeps a player's state, status, position and duration as plain fields that move only when a
 * method is called, and announces changes by signals. State and status go through setState() and
 * setStatus(), which stay silent when the value is the same. The duration report and the failure
 * of a play() without media are queued, so they arrive only once the event loop runs; the other
 * signals are emitted inside the call.
 */
#include "RecordingMediaPlayer.h"

#include <QMetaObject>

namespace BcTest {

RecordingMediaPlayer::RecordingMediaPlayer(qint64 reportedDuration, QObject* parent)
    : PlatformMediaPlayer(parent)
    , m_reportedDuration(reportedDuration)
{
}

void RecordingMediaPlayer::setState(QMediaPlayer::State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void RecordingMediaPlayer::setStatus(QMediaPlayer::MediaStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit mediaStatusChanged(status);
}

void RecordingMediaPlayer::setMedia(const QUrl& url)
{
    // Like QMediaPlayer: new media stops the old and resets the position.
    m_media = url;
    // Position and duration are reset without a signal, before handlers of the state and status
    // changes run.
    m_position = 0;
    m_duration = 0;
    setState(QMediaPlayer::StoppedState);
    setStatus(url.isEmpty() ? QMediaPlayer::NoMedia : QMediaPlayer::LoadedMedia);
    if (!url.isEmpty() && m_reportedDuration >= 0) {
        const QUrl forMedia = url;
        QMetaObject::invokeMethod(
            this,
            [this, forMedia] {
                // Two different URLs set before the loop runs queue two reports; the first finds
                // the second URL here and is dropped.
                if (m_media != forMedia)
                    return;
                m_duration = m_reportedDuration;
                emit durationChanged(m_duration);
            },
            Qt::QueuedConnection);
    }
}

void RecordingMediaPlayer::play()
{
    if (m_media.isEmpty()) {
        QMetaObject::invokeMethod(
            this, [this] { failNow(QStringLiteral("No media")); }, Qt::QueuedConnection);
        return;
    }
    if (m_state == QMediaPlayer::PlayingState)
        return;
    // Read before setState() overwrites it, since a resume must not emit started().
    const bool resume = m_state == QMediaPlayer::PausedState;
    // After an end at 3000 ms the position is still 3000, so a replay rewinds.
    if (m_status == QMediaPlayer::EndOfMedia)
        m_position = 0;
    setStatus(QMediaPlayer::BufferedMedia);
    setState(QMediaPlayer::PlayingState);
    if (!resume)
        emit started();
}

void RecordingMediaPlayer::pause()
{
    if (m_state == QMediaPlayer::PlayingState)
        setState(QMediaPlayer::PausedState);
}

void RecordingMediaPlayer::stop()
{
    m_position = 0;
    setState(QMediaPlayer::StoppedState);
    // Unplayable media stays InvalidMedia through a stop, and an empty player stays NoMedia.
    if (!m_media.isEmpty() && m_status != QMediaPlayer::InvalidMedia)
        setStatus(QMediaPlayer::LoadedMedia);
}

void RecordingMediaPlayer::setVolume(int volume)
{
    m_volume = qBound(0, volume, 100);
}

void RecordingMediaPlayer::setPosition(qint64 ms)
{
    m_position = qMax<qint64>(0, ms);
    emit positionChanged(m_position);
}

void RecordingMediaPlayer::finishNow()
{
    // Only a running sound reaches its end.
    if (m_state != QMediaPlayer::PlayingState)
        return;
    // With no duration reported yet, the position stays where it was.
    if (m_duration > 0)
        m_position = m_duration;
    // QMediaPlayer's order: the status is reported first, but the player has
    // already stopped by then, so a handler may start the next media at
    // once; the stop is reported only if nothing started again.
    m_state = QMediaPlayer::StoppedState;
    setStatus(QMediaPlayer::EndOfMedia);
    if (m_state == QMediaPlayer::StoppedState)
        emit stateChanged(m_state);
}

void RecordingMediaPlayer::failNow(const QString& reason)
{
    setStatus(QMediaPlayer::InvalidMedia);
    setState(QMediaPlayer::StoppedState);
    emit failed(reason);
}

} // namespace BcTest
