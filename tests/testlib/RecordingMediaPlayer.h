#pragma once

#include "QZMultiMedia/player/PlatformMediaPlayer.h"

namespace BcTest {

// A platform media player that makes no sound: it keeps its state like a
// real one and reaches its end (or fails) only when a test says so.
class RecordingMediaPlayer : public QZMultiMedia::PlatformMediaPlayer
{
    Q_OBJECT
public:
    // reportedDuration: what the player reports, through the event loop,
    // after each setMedia; -1 reports nothing.
    explicit RecordingMediaPlayer(qint64 reportedDuration, QObject* parent = nullptr);

    void setMedia(const QUrl& url) override;
    QUrl media() const override { return m_media; }
    void play() override;
    void pause() override;
    void stop() override;
    void setVolume(int volume) override;
    int volume() const override { return m_volume; }
    void setPosition(qint64 ms) override;
    qint64 position() const override { return m_position; }
    qint64 duration() const override { return m_duration; }
    QMediaPlayer::State state() const override { return m_state; }
    QMediaPlayer::MediaStatus mediaStatus() const override { return m_status; }

    // Reports the end of the media now, if it is playing.
    void finishNow();
    // Reports the media as unplayable now.
    void failNow(const QString& reason = QStringLiteral("Resource not found."));
    // Serial the recorder gave the sound this player is on, -1 none.
    int soundSerial() const { return m_soundSerial; }
    void setSoundSerial(int serial) { m_soundSerial = serial; }

signals:
    // A sound started from the stopped state (not a resume).
    void started();

private:
    void setState(QMediaPlayer::State state);
    void setStatus(QMediaPlayer::MediaStatus status);

    QUrl m_media;
    qint64 m_reportedDuration;
    qint64 m_duration = 0;
    qint64 m_position = 0;
    int m_volume = 100;
    int m_soundSerial = -1;
    QMediaPlayer::State m_state = QMediaPlayer::StoppedState;
    QMediaPlayer::MediaStatus m_status = QMediaPlayer::NoMedia;
};

} // namespace BcTest
