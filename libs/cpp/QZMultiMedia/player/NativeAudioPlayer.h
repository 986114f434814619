#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace QZMultiMedia {

class NativeAudioPlayerInternal;
class PlatformMediaPlayer;

// Plays one audio file by local path through the platform media player and
// reports when it has played to its end. Volumes are percent (0 to 100) of
// the platform player's linear volume; times are milliseconds.
class NativeAudioPlayer : public QObject
{
    Q_OBJECT
public:
    // How long duration() waits at most for a duration that never comes.
    static constexpr int DurationWaitLimitMs = 5000;

    explicit NativeAudioPlayer(QObject* parent = nullptr);
    // Plays through the given platform player, which it takes over.
    NativeAudioPlayer(PlatformMediaPlayer* platform, QObject* parent);
    ~NativeAudioPlayer() override;

    // Sets the media to path and starts it; file() is left as it was.
    void play(const QString& path);
    // Starts or resumes the current media.
    void play();
    // Sets the media without starting it.
    void setFile(const QString& path);
    QString file() const { return filePath; }

    // Truncated toward zero, capped at 100.
    void setVolume(double volume);
    double volume() const;
    bool isMuted() const;
    void setMuted(bool muted);

    void setPosition(qint64 ms);
    qint64 position() const;
    void stop();
    void pause();
    bool isPlaying() const;
    bool isPaused() const;
    bool isStopped() const;

    // Waits (running the event loop in 100 ms steps) until the duration is
    // known. Gives -1 when the media failed, there is none, or nothing was
    // reported within DurationWaitLimitMs.
    qint64 duration();

    // One step of duration()'s wait: runs the event loop for about `ms` and
    // gives the milliseconds it took; the wait ends when they add up to the
    // limit. A test puts in its own to count the steps and to stand in for
    // the clock. Returns the step it replaces; an empty one restores the
    // default.
    using WaitStep = std::function<qint64(int ms)>;
    static WaitStep setDurationWaitStep(WaitStep step);

signals:
    // The current media has played to its end (not for stop() or errors).
    void finished();
    void positionChanged(qlonglong ms);
    // The current media cannot be played (missing file, not audio, ...).
    void failed();

private:
    void applyVolume(double volume);

    NativeAudioPlayerInternal* internal;
    QString filePath;
    // -1: never muted, so unmuting has nothing to bring back.
    double savedVolume = -1;
};

} // namespace QZMultiMedia
