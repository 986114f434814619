#pragma once

#include <QMediaPlayer>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace QZMultiMedia {

// The platform media player under NativeAudioPlayer: the one place where the
// program touches the system's audio stack. By default it is Qt's
// QMediaPlayer; tests install a factory that returns a stand-in instead.
class PlatformMediaPlayer : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<PlatformMediaPlayer*(QObject* parent)>;

    // A new player from the installed factory, or the QMediaPlayer one.
    static PlatformMediaPlayer* create(QObject* parent);
    // Always the QMediaPlayer one (for decorating factories and benchmarks).
    static PlatformMediaPlayer* createDefault(QObject* parent);
    // Installs a factory for every player created from now on and returns the
    // previous one; an empty factory brings the QMediaPlayer back.
    static Factory setFactory(Factory factory);

    explicit PlatformMediaPlayer(QObject* parent = nullptr);
    ~PlatformMediaPlayer() override;

    virtual void setMedia(const QUrl& url) = 0;
    virtual QUrl media() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // 0 to 100; the player clamps what lies outside.
    virtual void setVolume(int volume) = 0;
    virtual int volume() const = 0;
    virtual void setPosition(qint64 ms) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual QMediaPlayer::State state() const = 0;
    virtual QMediaPlayer::MediaStatus mediaStatus() const = 0;

signals:
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms);
    void stateChanged(QMediaPlayer::State state);
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    // The media cannot be played: missing, unreadable, not audio, no media.
    void failed(const QString& reason);
};

} // namespace QZMultiMedia
