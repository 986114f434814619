#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace QZMultiMedia {

class NativeAudioPlayer;
class PlatformMediaPlayer;
class SampleStage;

// The players behind AudioPoolPlayer. With a maximum of 0 or less every
// sound gets its own player, which is deleted when the sound is over; with a
// positive maximum up to that many players are made and reused.
class AudioPlayersPool : public QObject
{
    Q_OBJECT
public:
    // How often a ringing player of the unlimited policy must show progress.
    static constexpr int DefaultWatchdogIntervalMs = 30000;

    explicit AudioPlayersPool(int maximum, QObject* parent = nullptr);
    // Forgets the players; players still ringing go on and are not deleted.
    ~AudioPlayersPool() override;

    // For players created from now on; no range check here, the player caps.
    void setVolume(int volume);
    int volume() const { return m_volume; }
    int maximum() const { return m_maximum; }

    void play(const QString& path);
    // Limited policy: a new player while fewer than maximum exist, else the
    // free (not playing) player nearest the end of the list, else null.
    NativeAudioPlayer* takePlayer();

    // The players the pool made and still holds, in creation order.
    const QList<NativeAudioPlayer*>& players() const { return m_players; }

    // A player of the unlimited policy that fails is let go at once; one that
    // neither ends nor fails is let go when, at one of these checks, it is not
    // playing or its position has not moved since the last check.
    void setWatchdogInterval(int ms) { m_watchdogIntervalMs = ms; }

    // Unlimited policy: a sample the stage has prepared plays through it;
    // every other sound takes the platform player. Not owned; null: none.
    void setStage(SampleStage* stage);
    SampleStage* stage() const;

signals:
    // A sound of the unlimited policy played to its end, or could not play.
    void soundEnded();
    void soundFailed();

private slots:
    void slotPlayerFinished();

private:
    NativeAudioPlayer* createPlayer(PlatformMediaPlayer* platform = nullptr);
    void watch(NativeAudioPlayer* player);
    void release(NativeAudioPlayer* player);

    QList<NativeAudioPlayer*> m_players;
    int m_maximum;
    int m_volume = 1;
    int m_watchdogIntervalMs = DefaultWatchdogIntervalMs;
    QPointer<SampleStage> m_stage;
};

} // namespace QZMultiMedia
