#pragma once

#include "QZMultiMedia/player/SampleMixer.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class QAudioDecoder;
class QTimer;

namespace QZMultiMedia {

class PlatformMediaPlayer;
class StreamFeeder;

// Samples decoded ahead, while the program is idle, and played through one
// output stream that stays open: a sound starts with the next block the
// output reads instead of building a media pipeline of its own. The stream
// is fed from a thread of its own, so work on the GUI thread never leaves
// it dry (which would move every sound placed on its clock). Without an
// output device nothing is decoded and no player is made, so every sound
// takes the platform player's road as before.
class SampleStage : public QObject
{
    Q_OBJECT
public:
    // Decoded PCM held at most (the bass set takes about 10 MiB).
    static constexpr qint64 DefaultBudgetBytes = qint64(32) << 20;
    // A longer file is not a note sample; it is left to the platform player.
    static constexpr int MaxSampleMs = 20000;
    // A decode that neither ends nor fails in this time is given up.
    static constexpr int DecodeTimeoutMs = 10000;
    // What the output keeps queued ahead of the speaker: enough to ride
    // out a busy machine where neither this process's threads nor the
    // sound server's run realtime (40 ms ran dry there, with every core
    // loaded), short enough that a click still sounds at once.
    static constexpr int OutputBufferMs = 60;
    // What a stream of beats keeps queued (setOutputBufferMs): its beats
    // are known ahead, so it can ride out a machine that stops this process
    // or the sound server for a while (stalls of up to 200 ms seen under
    // load), where a note's stream must start its click at once. What is
    // queued when it runs dry all the same plays late until the gap is
    // measured (UnderrunWatch::MeasureMs); both together stay below the
    // shortest beat (288 ms at 208 bpm), so one beat at most comes late,
    // and a change waits for one beat at most.
    static constexpr int BeatsBufferMs = 200;
    // How often the output's thread tops the output up while it is open.
    // Not a divisor of the sound server's usual 10 or 20 ms: looks at every
    // phase of its steps tell what it played most closely (UnderrunWatch).
    static constexpr int FeedIntervalMs = 3;
    // Silence this long closes the stream (no wake-ups while nothing
    // sounds); the next sound opens it again.
    static constexpr int DefaultCloseAfterSilenceMs = 30000;

    explicit SampleStage(QObject* parent = nullptr);
    ~SampleStage() override;

    // What the next startOutput() queues ahead (OutputBufferMs unless set).
    void setOutputBufferMs(int ms) { m_bufferMs = ms; }
    // Opens the stream on the device; false without a usable one.
    bool startOutput(const QAudioDeviceInfo& device);
    // Runs the mixer without a device: the caller reads it (tests, benches).
    bool startWithoutOutput(const QAudioFormat& format);
    // Started, and the output (if any) has not broken down.
    bool isRunning() const;
    // The output stream stopped on its own (the sound server went away):
    // the device is gone for this run.
    bool hasBrokenDown() const;
    // Closes the output stream and ends its thread, for good; before the
    // application goes, so that nothing plays into a sound system being
    // torn down. Waits a bounded time.
    void closeOutput();
    SampleMixer* mixer() const { return m_mixer; }
    // What the output buffers ahead, in ms (0 without one).
    int outputBufferMs() const;
    // The frames the output holds since its last top-up (0 without one).
    int queuedFrames() const;
    // Times the output stream ran dry while open (a starved machine).
    int underruns() const;

    void setCloseAfterSilence(int ms);
    // The output stream is closed for silence.
    bool isClosedForSilence() const;

    void setBudget(qint64 bytes) { m_budget = bytes; }
    qint64 budget() const { return m_budget; }

    // Makes these the prepared samples: what is not among them is freed at
    // once (a sound still ringing keeps its own copy to its end), the rest
    // is decoded one file at a time. Regular files only; a file that cannot
    // be decoded, is too long or does not fit the budget is skipped.
    void prepare(const QStringList& paths);
    bool isPreparing() const { return !m_decoding.isEmpty() || !m_queue.isEmpty(); }
    bool isPrepared(const QString& path) const { return m_samples.contains(path); }
    int preparedCount() const { return m_samples.size(); }
    qint64 preparedBytes() const;
    // The decoded PCM of a prepared sample (shared, not copied); empty if none.
    QByteArray sample(const QString& path) const;
    // The samples of these paths, in order, an empty path an empty sample;
    // false if one is not prepared.
    bool samples(const QStringList& paths, QVector<QByteArray>& into) const;

    // A player for a prepared sample, or null (not prepared, not running).
    PlatformMediaPlayer* createPlayer(const QString& path, QObject* parent);
    // The mixer places a run of beats itself (see SampleMixer::Beats).
    // False, and nothing runs, when the stage is not running or the run
    // has no bar or no spacing.
    bool playBeats(const SampleMixer::Beats& beats);
    // SampleMixer::changeBeats; false also when the stage is not running.
    bool changeBeats(SampleMixer::Beats& beats);
    void stopBeats();

signals:
    // The last prepare() has done what it could (also when not running).
    void prepared();

private:
    bool startMixer(const QAudioFormat& format);
    QAudioDecoder* decoder();
    void decodeNext();
    void finishDecode(bool keep);
    void outputBrokeDown(const QString& why);
    bool openStream();
    // Something sounds: a stream closed for silence opens again.
    void wake();

    SampleMixer* m_mixer;
    // The output stream and its thread; null without a device.
    StreamFeeder* m_feeder = nullptr;
    bool m_outputFailed = false;
    bool m_closedForSilence = false;
    int m_bufferMs = OutputBufferMs;
    qint64 m_budget = DefaultBudgetBytes;

    QHash<QString, QByteArray> m_samples;
    QStringList m_queue;
    QAudioDecoder* m_decoder = nullptr;
    QTimer* m_decodeTimeout;
    QTimer* m_idle;
    QString m_decoding;
    QByteArray m_decoded;
};

} // namespace QZMultiMedia
