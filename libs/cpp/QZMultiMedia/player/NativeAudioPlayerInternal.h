#pragma once

#include <QMediaPlayer>
#include <QObject>
#include <QUrl>

namespace QZMultiMedia {

class PlatformMediaPlayer;

// Holds the platform player of a NativeAudioPlayer, listens to it, caches
// the duration and turns the end of the media into finished().
class NativeAudioPlayerInternal : public QObject
{
    Q_OBJECT
public:
    // Takes platform, or makes one through PlatformMediaPlayer::create.
    explicit NativeAudioPlayerInternal(QObject* parent = nullptr, PlatformMediaPlayer* platform = nullptr);

    PlatformMediaPlayer* player() const { return m_player; }

    // Sets the media and marks the duration unknown, in that order, so a
    // duration reported while the media is being set does not count.
    void setMedia(const QUrl& url);

    // Milliseconds, -1 while unknown.
    qint64 duration() const { return m_duration; }
    // The current media was reported unplayable.
    bool hasFailed() const { return m_failed; }

public slots:
    void setDuration(qlonglong n);
    void setPosition(qlonglong n);
    void setVolume(int n);

signals:
    void finished();
    void positionChanged(qlonglong ms);
    // Once per media that turns out missing, unreadable or not audio.
    void failed();

private slots:
    void slotMediaStatusChanged(QMediaPlayer::MediaStatus mst);
    void slotFailed();

private:
    PlatformMediaPlayer* m_player;
    qint64 m_duration = -1;
    bool m_failed = false;
};

} // namespace QZMultiMedia
