#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QMutex>
#include <QVector>

#include <atomic>

namespace QZMultiMedia {

// One sound in a SampleMixer: decoded PCM in the mixer's format, where it
// stands and how loud it is. Owned by whoever plays it; the mixer only
// points at it while it sounds. Its place and volume may change while the
// output's thread mixes it.
class SampleVoice
{
public:
    explicit SampleVoice(const QByteArray& pcm = QByteArray());
    SampleVoice(const SampleVoice&) = delete;
    SampleVoice& operator=(const SampleVoice&) = delete;

    // Unique in the process, so a late report never reaches a newer voice.
    quint64 id() const { return m_id; }
    const QByteArray& pcm() const { return m_pcm; }
    // Frames handed to the output so far.
    qint64 frame() const { return m_frame; }
    void setFrame(qint64 frame) { m_frame = frame; }
    // 0 to 100, linear like the platform player's volume.
    int volume() const { return m_volume; }
    void setVolume(int volume) { m_volume = qBound(0, volume, 100); }
    // The frame of the mixer's stream (SampleMixer::streamFrame) where the
    // voice begins; -1: with the next block read. One already read begins
    // with the next block. Cleared once it has begun.
    qint64 startFrame() const { return m_startFrame; }
    void setStartFrame(qint64 frame) { m_startFrame = frame; }

private:
    quint64 m_id;
    QByteArray m_pcm;
    std::atomic<qint64> m_frame{0};
    std::atomic<qint64> m_startFrame{-1};
    std::atomic<int> m_volume{50};
};

// Mixes the voices that sound into one stream of signed 16-bit PCM, read by
// the audio output whenever it wants more (silence while nothing sounds), so
// a new sound joins at the next block instead of opening a stream of its own.
// The voices are added, removed and reported on the thread the mixer lives
// in; mix() may run on another (the output's own), so that a busy moment
// of the first never leaves the stream without its next block.
class SampleMixer : public QIODevice
{
    Q_OBJECT
public:
    explicit SampleMixer(QObject* parent = nullptr);
    ~SampleMixer() override;

    // Signed 16-bit little-endian PCM at this rate and channel count.
    static QAudioFormat pcmFormat(int sampleRate, int channels);
    // Signed 16-bit little-endian, one or two channels; false otherwise.
    static bool canMix(const QAudioFormat& format);
    // Opens the mixer for reading in this format; drops every voice.
    bool start(const QAudioFormat& format);
    const QAudioFormat& format() const { return m_format; }

    // The voice sounds from its frame on, from the next block read or from
    // its start frame.
    void add(SampleVoice* voice);
    // Silent at once; nothing is reported for it.
    void remove(SampleVoice* voice);
    bool contains(SampleVoice* voice) const;
    int voiceCount() const;
    // The stream's clock: frames read since start(), so the index of the
    // next frame the output gets. Sounds placed on it keep their spacing to
    // the sample, however late each was added.
    qint64 streamFrame() const { return m_streamFrame; }
    // The next `frames` frames of the stream into `data`; what read() does,
    // callable from any one thread at a time.
    void mix(qint16* data, qint64 frames);

    // Every voice leaves at once and is reported failed (the output broke
    // down).
    void failAll();

    // A run of beats the mixer places itself, so that no beat waits for the
    // thread that asked for it: beat n (n from `first` on) sounds at stream
    // frame start + (n - first) * framesPerBeat (rounded), `lead[n - first]`
    // for the first beats, then `bar` over and over. An empty sample is a
    // silent beat; the beats keep their numbers from run to run.
    struct Beats
    {
        QVector<QByteArray> lead;
        QVector<QByteArray> bar;
        qint64 first = 0;
        double start = 0;
        double framesPerBeat = 0;
    };
    // Replaces the run (beats of the old one ring to their end). Beats
    // whose frame was mixed already are dropped, not played late.
    void setBeats(const Beats& beats);
    // Takes the run over from beat `beats.first` on, but only while that is
    // the next beat to place (false, and nothing changes, once it is placed
    // or without a run): the beats placed stay as they were. A first beat
    // whose frame was mixed already comes with the next frame mixed instead,
    // never later (`beats.start` then says where).
    bool changeBeats(Beats& beats);
    void stopBeats();
    bool hasBeats() const;
    // The number of the next beat the run places; -1 without a run.
    qint64 nextBeat() const;
    void setBeatsVolume(int volume) { m_beatsVolume = qBound(0, volume, 100); }
    // Beat sounds begun and played to their end since start().
    int beatsStarted() const { return m_beatsStarted; }
    int beatsEnded() const { return m_beatsEnded; }
    // The stream lost `frames` (the output ran dry and the speaker played
    // silence meanwhile): the clock moves on without them, so sounds placed
    // on it keep their time and the beats in the gap are dropped. What
    // rings already goes on where it stopped.
    void skip(qint64 frames);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

signals:
    // Right away, from add().
    void voiceAdded();
    // By voice id, queued from the read, so handlers may add, remove or
    // delete voices.
    // The first block holding the voice went to the output.
    void voiceStarted(quint64 voice);
    // The voice's last frame went to the output; it has left the mixer.
    void voiceEnded(quint64 voice);
    void voiceFailed(quint64 voice);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QAudioFormat m_format;
    // Guards the lists and the sum against the thread that mixes.
    mutable QMutex m_lock;
    QList<SampleVoice*> m_voices;
    QList<SampleVoice*> m_starting;
    QVector<qint32> m_sum;
    std::atomic<qint64> m_streamFrame{0};

    // A beat sound still ringing: its sample and the stream frame it began at.
    struct Ringing
    {
        QByteArray pcm;
        qint64 at;
    };
    Beats m_beats;
    bool m_beatsOn = false;
    // The next beat of the run to place.
    qint64 m_nextBeat = 0;
    QVector<Ringing> m_ringing;
    std::atomic<int> m_beatsVolume{50};
    std::atomic<int> m_beatsStarted{0};
    std::atomic<int> m_beatsEnded{0};
};

} // namespace QZMultiMedia
