#include "QZMultiMedia/player/SampleStage.h"

#include "QZMultiMedia/Logging.h"
#include "QZMultiMedia/player/PlatformMediaPlayer.h"
#include "QZMultiMedia/player/SampleMixer.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMetaObject>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sched.h>
#endif

#include <atomic>
#include <functional>
#include <memory>

namespace QZMultiMedia {

namespace {

// A prepared sample played as one voice of the stage's mixer, behind the
// same seam as the platform player, with the states and reports it gives.
class SampleVoicePlayer final : public PlatformMediaPlayer
{
public:
    SampleVoicePlayer(SampleStage* stage, QObject* parent)
        : PlatformMediaPlayer(parent)
        , m_stage(stage)
        , m_mixer(stage->mixer())
        , m_progress(new QTimer(this))
    {
        // As often as the platform player reports it.
        m_progress->setInterval(1000);
        connect(m_progress, &QTimer::timeout, this, [this] { emit positionChanged(position()); });
        connect(m_mixer, &SampleMixer::voiceStarted, this, [this](quint64 id) {
            if (m_voice && id == m_voice->id() && m_state == QMediaPlayer::PlayingState)
                setStatus(QMediaPlayer::BufferedMedia);
        });
        connect(m_mixer, &SampleMixer::voiceEnded, this, [this](quint64 id) {
            if (!m_voice || id != m_voice->id() || m_state != QMediaPlayer::PlayingState)
                return;
            setState(QMediaPlayer::StoppedState);
            emit positionChanged(position());
            setStatus(QMediaPlayer::EndOfMedia);
        });
        connect(m_mixer, &SampleMixer::voiceFailed, this, [this](quint64 id) {
            if (!m_voice || id != m_voice->id())
                return;
            setState(QMediaPlayer::StoppedState);
            emit failed(QStringLiteral("The audio output stopped"));
        });
    }

    ~SampleVoicePlayer() override { leaveMixer(); }

    void setMedia(const QUrl& url) override
    {
        leaveMixer();
        setState(QMediaPlayer::StoppedState);
        m_url = url;
        const int volume = m_voice ? m_voice->volume() : 50;
        const QByteArray pcm = m_stage ? m_stage->sample(url.toLocalFile()) : QByteArray();
        m_voice.reset(pcm.isEmpty() ? nullptr : new SampleVoice(pcm));
        m_volume = volume;
        if (m_voice)
            m_voice->setVolume(volume);
        setStatus(m_voice ? QMediaPlayer::LoadedMedia : QMediaPlayer::NoMedia);
        // Reported later, as the platform player does.
        const qint64 length = duration();
        QMetaObject::invokeMethod(
            this, [this, length] { emit durationChanged(length); }, Qt::QueuedConnection);
    }
    QUrl media() const override { return m_url; }

    void play() override
    {
        if (!m_voice || !m_mixer || !m_stage || !m_stage->isRunning()) {
            QMetaObject::invokeMethod(
                this, [this] { emit failed(QStringLiteral("No media")); }, Qt::QueuedConnection);
            return;
        }
        if (m_state == QMediaPlayer::PlayingState)
            return;
        if (m_status == QMediaPlayer::EndOfMedia)
            m_voice->setFrame(0);
        m_mixer->add(m_voice.get());
        m_progress->start();
        setState(QMediaPlayer::PlayingState);
        setStatus(QMediaPlayer::BufferingMedia);
    }
    void pause() override
    {
        if (m_state != QMediaPlayer::PlayingState)
            return;
        leaveMixer();
        setState(QMediaPlayer::PausedState);
    }
    void stop() override
    {
        if (m_state == QMediaPlayer::StoppedState)
            return;
        leaveMixer();
        if (m_voice)
            m_voice->setFrame(0);
        setState(QMediaPlayer::StoppedState);
        setStatus(QMediaPlayer::LoadedMedia);
    }
    void setVolume(int volume) override
    {
        m_volume = qBound(0, volume, 100);
        if (m_voice)
            m_voice->setVolume(m_volume);
    }
    int volume() const override { return m_volume; }
    void setPosition(qint64 ms) override
    {
        if (!m_voice)
            return;
        m_voice->setFrame(qBound(qint64(0), ms * rate() / 1000, frames()));
        emit positionChanged(position());
    }
    qint64 position() const override { return m_voice ? m_voice->frame() * 1000 / rate() : 0; }
    qint64 duration() const override { return m_voice ? frames() * 1000 / rate() : 0; }
    QMediaPlayer::State state() const override { return m_state; }
    QMediaPlayer::MediaStatus mediaStatus() const override { return m_status; }

private:
    qint64 rate() const { return m_mixer ? qMax(1, m_mixer->format().sampleRate()) : 1; }
    qint64 frames() const
    {
        const int bytesPerFrame = m_mixer ? qMax(1, m_mixer->format().bytesPerFrame()) : 1;
        return m_voice ? m_voice->pcm().size() / bytesPerFrame : 0;
    }
    void leaveMixer()
    {
        m_progress->stop();
        if (m_mixer && m_voice)
            m_mixer->remove(m_voice.get());
    }
    void setState(QMediaPlayer::State state)
    {
        if (state != QMediaPlayer::PlayingState)
            m_progress->stop();
        if (state == m_state)
            return;
        m_state = state;
        emit stateChanged(state);
    }
    void setStatus(QMediaPlayer::MediaStatus status)
    {
        if (status == m_status)
            return;
        m_status = status;
        emit mediaStatusChanged(status);
    }

    QPointer<SampleStage> m_stage;
    QPointer<SampleMixer> m_mixer;
    QUrl m_url;
    std::unique_ptr<SampleVoice> m_voice;
    int m_volume = 50;
    QTimer* m_progress;
    QMediaPlayer::State m_state = QMediaPlayer::StoppedState;
    QMediaPlayer::MediaStatus m_status = QMediaPlayer::NoMedia;
};

// 44.1 kHz 16-bit, the samples' own rate; mono where the device takes it.
QAudioFormat mixFormat(int channels)
{
    return SampleMixer::pcmFormat(44100, channels);
}

} // namespace

// The output stream on a thread of its own: the output, its device and the
// timer that tops it up live there, away from the pictures, layouts and
// pages of the GUI thread. Everything else talks to it through call().
class StreamFeeder : public QThread
{
public:
    // `brokeDown` runs on this thread when the output stops with an error.
    StreamFeeder(SampleMixer* mixer, std::function<void(QAudio::Error)> brokeDown)
        : m_mixer(mixer)
        , m_brokeDown(std::move(brokeDown))
    {
        setObjectName(QStringLiteral("sound output"));
        start();
        m_ready.acquire();
    }
    ~StreamFeeder() override
    {
        call([this] { stopOutput(); });
        quit();
        wait();
    }

    // Makes the output on this thread; false (and none kept) on failure.
    bool open(const QAudioDeviceInfo& device, const QAudioFormat& format)
    {
        bool opened = false;
        call([&] {
            m_output.reset(new QAudioOutput(device, format));
            m_output->setBufferSize(format.bytesForDuration(SampleStage::OutputBufferMs * 1000));
            // The low-latency category: the output asks for blocks twice as often.
            m_output->setCategory(QStringLiteral("game"));
            QObject::connect(m_output.get(), &QAudioOutput::stateChanged, [this](QAudio::State state) {
                // A pushed stream turns idle only when the speaker caught up
                // with it; the first idle, before anything is written, is none.
                if (state == QAudio::ActiveState)
                    m_wasActive = true;
                else if (state == QAudio::IdleState && m_wasActive && m_sink) {
                    m_wasActive = false;
                    ++m_underruns;
                }
                if (state != QAudio::StoppedState || !m_output || m_output->error() == QAudio::NoError || !m_sink)
                    return;
                const QAudio::Error error = m_output->error();
                m_timer->stop();
                m_sink = nullptr;
                m_brokeDown(error);
            });
            opened = startStream();
            m_bufferMs = int(format.durationForBytes(m_output->bufferSize()) / 1000);
            if (!opened) {
                qCDebug(lcMedia) << "no output stream:" << m_output->error();
                m_output.reset();
            }
        });
        return opened;
    }
    // What the output buffers ahead, as it opened.
    int bufferMs() const { return m_bufferMs; }
    // Times the stream ran dry while open.
    int underruns() const { return m_underruns; }
    // Opens the stream again after stop(); false if it cannot.
    bool restart()
    {
        bool opened = false;
        call([&] { opened = m_output && startStream(); });
        return opened;
    }
    // Closes the stream; the output is kept for restart().
    void stop()
    {
        call([this] {
            m_timer->stop();
            m_sink = nullptr;
            if (m_output)
                m_output->stop();
        });
    }

protected:
    void run() override
    {
#ifdef Q_OS_LINUX
        // The class audio threads take where the system grants it, so that
        // busy processes beside this one do not leave the output dry;
        // refused without the right, and the thread runs as before.
        sched_param realtime{};
        realtime.sched_priority = sched_get_priority_min(SCHED_RR);
        pthread_setschedparam(pthread_self(), SCHED_RR, &realtime);
#endif
        QObject context;
        QTimer timer;
        // Written rather than read by the output: the output's own pull
        // takes one small block per coarse timer tick, which falls behind
        // the speaker, so the stream keeps running dry and every sound after
        // a gap comes late. A precise timer fills all the room there is.
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(SampleStage::FeedIntervalMs);
        QObject::connect(&timer, &QTimer::timeout, [this] { feed(); });
        m_context = &context;
        m_timer = &timer;
        m_ready.release();
        exec();
        m_output.reset();
        m_timer = nullptr;
        m_context = nullptr;
    }

private:
    void call(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
    }
    void stopOutput()
    {
        m_timer->stop();
        m_sink = nullptr;
        if (m_output)
            m_output->stop();
        m_output.reset();
    }
    bool startStream()
    {
        m_wasActive = false;
        m_sink = m_output->start();
        if (!m_sink || m_output->error() != QAudio::NoError || m_output->state() == QAudio::StoppedState) {
            m_sink = nullptr;
            return false;
        }
        feed();
        m_timer->start();
        return true;
    }
    void feed()
    {
        if (!m_output || !m_sink)
            return;
        const int bytesPerFrame = qMax(1, m_mixer->format().bytesPerFrame());
        const int period = qMax(m_output->periodSize() / bytesPerFrame, 1) * bytesPerFrame;
        if (m_block.size() != period)
            m_block.resize(period);
        // All the room there is: a late wake-up catches up at once. Whole
        // blocks only, so every frame mixed reaches the output and the
        // mixer's clock stays the speaker's.
        for (qint64 room = m_output->bytesFree(); room >= period; room -= period) {
            m_mixer->mix(reinterpret_cast<qint16*>(m_block.data()), period / bytesPerFrame);
            if (m_sink->write(m_block.constData(), period) != period)
                break;
        }
    }

    SampleMixer* m_mixer;
    std::function<void(QAudio::Error)> m_brokeDown;
    QSemaphore m_ready;
    // Owned by run(), on this thread.
    QObject* m_context = nullptr;
    QTimer* m_timer = nullptr;
    std::unique_ptr<QAudioOutput> m_output;
    // The output's device in push mode.
    QIODevice* m_sink = nullptr;
    QByteArray m_block;
    std::atomic<int> m_bufferMs{0};
    bool m_wasActive = false;
    std::atomic<int> m_underruns{0};
};

SampleStage::SampleStage(QObject* parent)
    : QObject(parent)
    , m_mixer(new SampleMixer(this))
    , m_decodeTimeout(new QTimer(this))
    , m_idle(new QTimer(this))
{
    m_idle->setSingleShot(true);
    m_idle->setInterval(DefaultCloseAfterSilenceMs);
    connect(m_idle, &QTimer::timeout, this, [this] {
        if (!m_feeder || m_outputFailed || m_closedForSilence)
            return;
        if (m_mixer->voiceCount() > 0 || m_mixer->hasBeats()) {
            m_idle->start();
            return;
        }
        // Stopped rather than suspended: a suspended stream comes back
        // from an underrun in a state it can no longer be suspended from.
        m_closedForSilence = true;
        m_feeder->stop();
        qCDebug(lcMedia) << "output stream closed for silence";
    });
    connect(m_mixer, &SampleMixer::voiceAdded, this, &SampleStage::wake);
    m_decodeTimeout->setSingleShot(true);
    m_decodeTimeout->setInterval(DecodeTimeoutMs);
    connect(m_decodeTimeout, &QTimer::timeout, this, [this] {
        qCDebug(lcMedia) << "decoding took too long:" << m_decoding;
        finishDecode(false);
    });
}

SampleStage::~SampleStage()
{
    // The mixer is not read any more once the thread is gone.
    delete m_feeder;
    m_feeder = nullptr;
    if (m_decoder)
        m_decoder->stop();
}

bool SampleStage::startMixer(const QAudioFormat& format)
{
    m_outputFailed = false;
    return m_mixer->start(format);
}

bool SampleStage::startWithoutOutput(const QAudioFormat& format)
{
    return startMixer(format);
}

bool SampleStage::startOutput(const QAudioDeviceInfo& device)
{
    if (device.isNull())
        return false;
    QAudioFormat format = mixFormat(1);
    if (!device.isFormatSupported(format))
        format = mixFormat(2);
    if (!device.isFormatSupported(format))
        format = device.nearestFormat(format);
    if (!SampleMixer::canMix(format) || !startMixer(format))
        return false;

    delete m_feeder;
    // Told on the stage's thread; the stage outlives the feeder's thread.
    m_feeder = new StreamFeeder(m_mixer, [this](QAudio::Error error) {
        QMetaObject::invokeMethod(
            this, [this, error] { outputBrokeDown(error); }, Qt::QueuedConnection);
    });
    if (!m_feeder->open(device, format)) {
        delete m_feeder;
        m_feeder = nullptr;
        m_mixer->close();
        return false;
    }
    m_idle->start();
    return true;
}

void SampleStage::wake()
{
    if (m_feeder && m_closedForSilence) {
        m_closedForSilence = false;
        if (!m_mixer->isOpen())
            m_mixer->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        if (!openStream())
            outputBrokeDown(QAudio::OpenError);
    }
    m_idle->start();
}

bool SampleStage::openStream()
{
    return m_feeder && m_feeder->restart();
}

void SampleStage::setCloseAfterSilence(int ms)
{
    m_idle->setInterval(ms);
}

bool SampleStage::isClosedForSilence() const
{
    return m_closedForSilence;
}

void SampleStage::outputBrokeDown(QAudio::Error error)
{
    qCDebug(lcMedia) << "the output stream broke down:" << error;
    m_outputFailed = true;
    m_mixer->failAll();
}

bool SampleStage::isRunning() const
{
    return m_mixer->isOpen() && !m_outputFailed;
}

int SampleStage::outputBufferMs() const
{
    return m_feeder ? m_feeder->bufferMs() : 0;
}

int SampleStage::underruns() const
{
    return m_feeder ? m_feeder->underruns() : 0;
}

qint64 SampleStage::preparedBytes() const
{
    qint64 bytes = 0;
    for (const QByteArray& pcm : m_samples)
        bytes += pcm.size();
    return bytes;
}

QByteArray SampleStage::sample(const QString& path) const
{
    return m_samples.value(path);
}

void SampleStage::prepare(const QStringList& paths)
{
    const QSet<QString> wanted(paths.cbegin(), paths.cend());
    for (auto it = m_samples.begin(); it != m_samples.end();) {
        if (wanted.contains(it.key()))
            ++it;
        else
            it = m_samples.erase(it);
    }
    m_queue.clear();
    if (isRunning()) {
        for (const QString& path : paths) {
            if (!m_samples.contains(path) && !m_queue.contains(path) && path != m_decoding)
                m_queue.append(path);
        }
    }
    if (!m_decoding.isEmpty() && !wanted.contains(m_decoding))
        finishDecode(false);
    else
        // Later, so that prepared() reaches whoever connects after this call.
        QMetaObject::invokeMethod(this, &SampleStage::decodeNext, Qt::QueuedConnection);
}

QAudioDecoder* SampleStage::decoder()
{
    if (m_decoder)
        return m_decoder;
    m_decoder = new QAudioDecoder(this);
    m_decoder->setAudioFormat(m_mixer->format());
    connect(m_decoder, &QAudioDecoder::bufferReady, this, [this] {
        const QAudioBuffer buffer = m_decoder->read();
        if (m_decoding.isEmpty())
            return; // left over from a file given up
        const qint64 room
            = qMin(qint64(m_mixer->format().bytesForDuration(qint64(MaxSampleMs) * 1000)), m_budget - preparedBytes());
        if (buffer.format() != m_mixer->format() || m_decoded.size() + buffer.byteCount() > room) {
            qCDebug(lcMedia) << "not kept decoded (format, length or budget):" << m_decoding;
            finishDecode(false);
            return;
        }
        m_decoded.append(static_cast<const char*>(buffer.constData()), buffer.byteCount());
    });
    connect(m_decoder, &QAudioDecoder::finished, this, [this] {
        if (!m_decoding.isEmpty())
            finishDecode(!m_decoded.isEmpty());
    });
    connect(m_decoder, QOverload<QAudioDecoder::Error>::of(&QAudioDecoder::error), this, [this](QAudioDecoder::Error) {
        qCDebug(lcMedia) << "cannot decode" << m_decoding << m_decoder->errorString();
        if (!m_decoding.isEmpty())
            finishDecode(false);
    });
    return m_decoder;
}

void SampleStage::decodeNext()
{
    if (!m_decoding.isEmpty())
        return;
    while (!m_queue.isEmpty()) {
        const QString path = m_queue.takeFirst();
        // Not a FIFO or a device where a sample belongs: those wait for ever.
        if (!QFileInfo(path).isFile())
            continue;
        m_decoding = path;
        m_decoded.clear();
        // One decoder for the whole set: its pipeline is built once.
        decoder()->setSourceFilename(path);
        m_decodeTimeout->start();
        decoder()->start();
        return;
    }
    // Its pipeline is not needed until the next set.
    if (m_decoder) {
        m_decoder->disconnect(this);
        m_decoder->deleteLater();
        m_decoder = nullptr;
    }
    emit prepared();
}

void SampleStage::finishDecode(bool keep)
{
    if (m_decoding.isEmpty())
        return;
    m_decodeTimeout->stop();
    if (keep) {
        m_decoder->stop();
    } else {
        // After a failure the decoder starts afresh.
        QAudioDecoder* decoder = m_decoder;
        m_decoder = nullptr;
        decoder->disconnect(this);
        decoder->stop();
        decoder->deleteLater();
    }
    if (keep)
        m_samples.insert(m_decoding, m_decoded);
    m_decoding.clear();
    m_decoded = QByteArray();
    // Not from inside the decoder's own signal.
    QMetaObject::invokeMethod(this, &SampleStage::decodeNext, Qt::QueuedConnection);
}

PlatformMediaPlayer* SampleStage::createPlayer(const QString& path, QObject* parent)
{
    if (!isRunning() || !m_samples.contains(path))
        return nullptr;
    auto* player = new SampleVoicePlayer(this, parent);
    player->setMedia(QUrl::fromLocalFile(path));
    return player;
}

bool SampleStage::playBeats(const QStringList& lead, const QStringList& bar, qint64 start, double framesPerBeat)
{
    if (!isRunning() || bar.isEmpty() || framesPerBeat <= 0)
        return false;
    SampleMixer::Beats beats;
    const auto samples = [this](const QStringList& paths, QVector<QByteArray>& into) {
        for (const QString& path : paths) {
            into.append(path.isEmpty() ? QByteArray() : m_samples.value(path));
            if (!path.isEmpty() && into.last().isEmpty())
                return false;
        }
        return true;
    };
    if (!samples(lead, beats.lead) || !samples(bar, beats.bar))
        return false;
    beats.start = start;
    beats.framesPerBeat = framesPerBeat;
    m_mixer->setBeats(beats);
    wake();
    return isRunning();
}

void SampleStage::stopBeats()
{
    m_mixer->stopBeats();
}

} // namespace QZMultiMedia
