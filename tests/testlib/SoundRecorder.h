#pragma once

#include "QZMultiMedia/player/PlatformMediaPlayer.h"
#include "QZMultiMedia/player/SoundOutput.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace BcTest {

class RecordingMediaPlayer;

// One sound started through the platform player.
struct RecordedSound
{
    QString path; // local file path of the media
    int volume;   // platform volume (0 to 100) when it started
};

bool operator==(const RecordedSound& a, const RecordedSound& b);
char* toString(const RecordedSound& sound);

// While alive, every platform media player the program creates is a silent
// stand-in that records each sound started on it, and the machine counts as
// having a sound device. Sounds ring until the test
// ends them (finishAll, finish) or makes them fail (fail); both are reported
// through the event loop, as a real player would, so wait with QTRY_*.
//
//     BcTest::SoundRecorder recorder;
//     QZMultiMedia::AudioPoolPlayer::instance()->setVolume(40);
//     QZMultiMedia::AudioPoolPlayer::instance()->play(path);
//     QCOMPARE(recorder.sounds(), (QVector<BcTest::RecordedSound>{{path, 40}}));
class SoundRecorder : public QObject
{
    Q_OBJECT
public:
    SoundRecorder();
    // Puts back the factory that was installed before.
    ~SoundRecorder() override;

    // Every sound started since construction or the last clear(), in order.
    QVector<RecordedSound> sounds() const;
    QStringList paths() const;
    void clear();

    // Reports the end of every sound that still rings.
    void finishAll();
    // Reports the end of sound `index` of sounds(), if it still rings.
    void finish(int index);
    // Reports sound `index` as unplayable (missing or broken file).
    void fail(int index);

    // Sounds whose player is playing now.
    int ringing() const;
    // Stand-in players created and not yet deleted.
    int livePlayers() const;
    // The stand-in that played sound `index`, null once deleted.
    RecordingMediaPlayer* player(int index) const;

    // Duration the stand-ins created from now on report after their media is
    // set (default 1000 ms); -1 makes them never report one.
    void setReportedDuration(qint64 ms) { m_reportedDuration = ms; }

private:
    QZMultiMedia::PlatformMediaPlayer* createPlayer(QObject* parent);
    // Runs `end` on the player of sound `index` from the event loop, if that
    // player is still on this sound by then.
    void endSound(int index, const std::function<void(RecordingMediaPlayer*)>& end);

    struct Entry
    {
        RecordedSound sound;
        QPointer<RecordingMediaPlayer> player;
        int serial;
    };

    QZMultiMedia::PlatformMediaPlayer::Factory m_previousFactory;
    QZMultiMedia::SoundOutput::Probe m_previousProbe;
    QVector<Entry> m_entries;
    QVector<QPointer<RecordingMediaPlayer>> m_players;
    qint64 m_reportedDuration = 1000;
    int m_serial = 0;
};

// While alive, the machine counts as having no sound device, whatever it
// has; pages that sound are to say so.
class NoSoundDevice
{
public:
    NoSoundDevice();
    ~NoSoundDevice();
    NoSoundDevice(const NoSoundDevice&) = delete;
    NoSoundDevice& operator=(const NoSoundDevice&) = delete;

private:
    QZMultiMedia::SoundOutput::Probe m_previous;
};

} // namespace BcTest
