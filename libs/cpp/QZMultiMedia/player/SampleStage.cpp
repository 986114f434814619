#include "QZMultiMedia/player/SampleStage.h"

#include "QZMultiMedia/Logging.h"
#include "QZMultiMedia/player/PlatformMediaPlayer.h"
#include "QZMultiMedia/player/PulseOutputStream.h"
#include "QZMultiMedia/player/SampleMixer.h"
#include "QZMultiMedia/player/UnderrunWatch.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QElapsedTimer>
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

// The output stream on a thread of its own: the stream and the timer that
// tops it up live there, away from the pictures, layouts and pages of the
// GUI thread. Everything else talks to it through call(), which waits a
// bounded time: a thread that does not answer is left to the process
// rather than waited for.
class StreamFeeder : public QThread
{
public:
    // The longest wait for the thread to answer: the stream's own waits on
    // the server, and some room for a loaded machine.
    static constexpr int CallTimeoutMs = 2 * PulseOutputStream::ConnectTimeoutMs;

    // `brokeDown` runs on this thread when the stream breaks down.
    StreamFeeder(SampleMixer* mixer, std::function<void(const QString&)> brokeDown)
        : m_mixer(mixer)
        , m_brokeDown(std::move(brokeDown))
    {
        setObjectName(QStringLiteral("sound output"));
        start();
        m_ready.acquire();
    }

    // Closes the stream and ends the thread; one that does not end within
    // the bound is left running (and leaked) rather than waited for.
    static void release(StreamFeeder* feeder)
    {
        if (!feeder)
            return;
        const bool answered = feeder->call([feeder] {
            feeder->m_timer->stop();
            feeder->m_stream.close();
        });
        feeder->quit();
        if (answered && feeder->wait(CallTimeoutMs))
            delete feeder;
        else
            qCWarning(lcMedia) << "The sound output's thread did not end; it is left behind";
    }

    // Opens the stream on this thread, `bufferMs` deep; false (and none
    // kept) on failure.
    bool open(const QAudioFormat& format, int bufferMs)
    {
        m_format = format;
        m_wantedBufferMs = bufferMs;
        return restart();
    }
    // What the output buffers ahead, as it opened.
    int bufferMs() const { return m_bufferMs; }
    // Times the stream ran dry while open.
    int underruns() const { return m_stream.underruns(); }
    // The frames the output holds since the last top-up.
    int queuedFrames() const { return m_queuedFrames; }
    // Opens the stream again after stop(); false if it cannot.
    bool restart()
    {
        const auto opened = std::make_shared<std::atomic<bool>>(false);
        const bool answered = call([this, opened] {
            const QAudioFormat& format = m_format;
            if (!m_stream.open(format, format.bytesForDuration(qint64(m_wantedBufferMs) * 1000))) {
                qCDebug(lcMedia) << "no output stream:" << m_stream.errorString();
                return;
            }
            m_bufferMs = int(format.durationForBytes(m_stream.bufferBytes()) / 1000);
            *opened = true;
            m_underrunsSeen = m_stream.underruns();
            m_watch.reset(format.sampleRate());
            feed();
            m_timer->start();
        });
        return answered && *opened;
    }
    // Closes the stream; the connection is kept for restart().
    void stop()
    {
        call([this] {
            m_timer->stop();
            m_stream.close();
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
        m_clock.start();
        // Written rather than read by the server as it asks: a precise
        // timer fills all the room there is, so a late wake-up catches up
        // at once and every sound keeps its place on the stream's clock.
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(SampleStage::FeedIntervalMs);
        QObject::connect(&timer, &QTimer::timeout, [this] { feed(); });
        m_context = &context;
        m_timer = &timer;
        m_ready.release();
        exec();
        m_stream.close();
        m_timer = nullptr;
        m_context = nullptr;
    }

private:
    // Runs `work` on this thread and waits for it at most CallTimeoutMs;
    // false if it did not run in that time. The work must not refer to
    // the caller's stack: it may still run after the caller gave up.
    bool call(std::function<void()> work)
    {
        const auto done = std::make_shared<QSemaphore>();
        QMetaObject::invokeMethod(
            m_context,
            [work = std::move(work), done] {
                work();
                done->release();
            },
            Qt::QueuedConnection);
        return done->tryAcquire(1, CallTimeoutMs);
    }
    void feed()
    {
        if (!m_stream.isOpen())
            return;
        const int bytesPerFrame = qMax(1, m_mixer->format().bytesPerFrame());
        const int period = qMax(m_stream.periodBytes() / bytesPerFrame, 1) * bytesPerFrame;
        if (m_block.size() != period)
            m_block.resize(period);
        // Bytes the server takes now; -1 once the stream broke down.
        qint64 room = m_stream.writable();
        const int size = m_stream.bufferBytes();
        if (room >= 0) {
            const int queued = int(qMax(qint64(0), size - room) / bytesPerFrame);
            // Where the stream ran dry the speaker played silence meanwhile:
            // the mixer's clock skips that much, so that what is placed on it
            // comes on time again.
            const int underruns = m_stream.underruns();
            const bool ranDry = underruns != m_underrunsSeen || (queued == 0 && m_mixer->streamFrame() > 0);
            m_underrunsSeen = underruns;
            const qint64 gap = m_watch.look(m_clock.nsecsElapsed(), m_mixer->streamFrame(), queued, ranDry);
            if (gap > 0) {
                qCDebug(lcMedia) << "the output ran dry for" << gap << "frames";
                m_mixer->skip(gap);
            }
            // What is queued while the gap is measured plays late: it is
            // told sooner by looks every millisecond.
            const int interval = m_watch.isMeasuring() ? 1 : SampleStage::FeedIntervalMs;
            if (m_timer->interval() != interval)
                m_timer->setInterval(interval);
        }
        // All the room there is: a late wake-up catches up at once. Whole
        // blocks only, so every frame mixed reaches the output and the
        // mixer's clock stays the speaker's.
        for (; room >= period; room -= period) {
            m_mixer->mix(reinterpret_cast<qint16*>(m_block.data()), period / bytesPerFrame);
            if (!m_stream.write(m_block.constData(), period)) {
                room = -1;
                break;
            }
        }
        if (room < 0) {
            // The server went away: nothing more is written to it.
            const QString why = m_stream.errorString();
            m_timer->stop();
            m_stream.close();
            m_brokeDown(why);
            return;
        }
        m_queuedFrames = int((size - room) / bytesPerFrame);
    }

    SampleMixer* m_mixer;
    std::function<void(const QString&)> m_brokeDown;
    QSemaphore m_ready;
    // Owned by run(), on this thread.
    QObject* m_context = nullptr;
    QTimer* m_timer = nullptr;
    PulseOutputStream m_stream;
    QAudioFormat m_format;
    int m_wantedBufferMs = SampleStage::OutputBufferMs;
    QByteArray m_block;
    std::atomic<int> m_bufferMs{0};
    int m_underrunsSeen = 0;
    std::atomic<int> m_queuedFrames{0};
    QElapsedTimer m_clock;
    UnderrunWatch m_watch;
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
    StreamFeeder::release(m_feeder);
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

    StreamFeeder::release(m_feeder);
    // Told on the stage's thread; the stage outlives the feeder's thread.
    m_feeder = new StreamFeeder(m_mixer, [this](const QString& why) {
        QMetaObject::invokeMethod(
            this, [this, why] { outputBrokeDown(why); }, Qt::QueuedConnection);
    });
    if (!m_feeder->open(format, m_bufferMs)) {
        StreamFeeder::release(m_feeder);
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
            outputBrokeDown(QStringLiteral("the stream did not open again"));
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

void SampleStage::outputBrokeDown(const QString& why)
{
    if (m_outputFailed)
        return;
    qCWarning(lcMedia) << "The sound output stopped:" << why;
    m_outputFailed = true;
    m_mixer->failAll();
}

void SampleStage::closeOutput()
{
    StreamFeeder::release(m_feeder);
    m_feeder = nullptr;
    m_outputFailed = true;
}

bool SampleStage::hasBrokenDown() const
{
    return m_outputFailed && m_feeder;
}

bool SampleStage::isRunning() const
{
    return m_mixer->isOpen() && !m_outputFailed;
}

int SampleStage::outputBufferMs() const
{
    return m_feeder ? m_feeder->bufferMs() : 0;
}

int SampleStage::queuedFrames() const
{
    return m_feeder ? m_feeder->queuedFrames() : 0;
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

bool SampleStage::samples(const QStringList& paths, QVector<QByteArray>& into) const
{
    for (const QString& path : paths) {
        into.append(path.isEmpty() ? QByteArray() : m_samples.value(path));
        if (!path.isEmpty() && into.last().isEmpty())
            return false;
    }
    return true;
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

bool SampleStage::playBeats(const SampleMixer::Beats& beats)
{
    if (!isRunning() || beats.bar.isEmpty() || beats.framesPerBeat <= 0)
        return false;
    m_mixer->setBeats(beats);
    wake();
    return isRunning();
}

bool SampleStage::changeBeats(SampleMixer::Beats& beats)
{
    return isRunning() && m_mixer->changeBeats(beats);
}

void SampleStage::stopBeats()
{
    m_mixer->stopBeats();
}

} // namespace QZMultiMedia

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_SampleStage.cpp"
