#pragma once

#include <QObject>
#include <QString>

class QTimer;

namespace QZMultiMedia {

class NativeAudioPlayer;

// The process-wide player for one sound at a time: a new request replaces
// the sound that plays, a looped sound restarts every time its duration has
// passed, and the volume and mute state are kept in the settings store
// ("/SoundVolume", "/SoundMute").
class AudioPlayer : public QObject
{
    Q_OBJECT
public:
    // Created on first use with the stored volume and mute state; never
    // deleted.
    static AudioPlayer* instance();

    // The program uses instance(); a player made here starts at the native
    // player's defaults and saves its state when it is destroyed.
    explicit AudioPlayer(QObject* parent = nullptr);
    ~AudioPlayer() override;

    // Sets the media; looped restarts it after each duration until stopped.
    void play(const QString& path, bool looped);
    // Starts or resumes the current media.
    void play();
    void setFile(const QString& path);
    QString file() const;
    // Ends playback and the loop.
    void stop();
    // Pauses; a running loop restarts the media at its next pass.
    void pause();

    bool isMuted() const;
    double volume() const;
    // Milliseconds; waits until the platform player reports it (-1 when it
    // never does).
    qint64 duration();
    qint64 position() const;
    void setPosition(qint64 ms);
    qint64 remainingTime();
    bool isPlaying() const;
    bool isStopped() const;
    bool isPaused() const;

signals:
    // A playing or paused sound was ended by stop().
    void stopped();
    // The current media has played to its end.
    void finished();
    void positionChanged(qlonglong ms);

public slots:
    void setMuted(bool muted);
    // 0 to 100, truncated, at most 100.
    void setVolume(double volume);
    void slotStop();

private slots:
    void loopedPlay();
    // Saves volume and mute state, then stops.
    void slotSetAboutToQuit();

private:
    void loadSettings();
    void startLoopPass();
    void stopPlayback();

    NativeAudioPlayer* nativePlayer;
    QTimer* loopTimer;
    bool m_stopped = false;
    // Counts loop passes, so a pass that waited for its duration while a
    // newer one started gives way to it.
    quint64 m_pass = 0;
};

} // namespace QZMultiMedia
