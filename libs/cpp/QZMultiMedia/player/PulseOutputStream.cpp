/*
 * Feeds PCM to a PulseAudio server through a threaded main loop: callers take the loop's lock,
 * while the callbacks run on the loop's thread with that lock already held. open() sets up loop,
 * connection and stream in that order, reusing a running loop and a ready connection. The waits
 * for connection and stream both go through waitFor(), which the state callbacks wake. Teardown
 * runs the other way round, stream before connection before loop.
 */
#include "QZMultiMedia/player/PulseOutputStream.h"

#include "QZMultiMedia/Logging.h"

#include <QCoreApplication>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/proplist.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

namespace QZMultiMedia {

namespace {

// The loop's lock for one scope.
class LoopLock
{
public:
    // Must not be used in the callbacks: they run on the loop's own thread, where PulseAudio
    // forbids taking this lock.
    explicit LoopLock(pa_threaded_mainloop* loop)
        : m_loop(loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

// What waitFor() asks of a connection or a stream: 1 once it is ready, -1
// once it failed or ended, 0 while it is on its way.
template<typename State>
int progress(State state, State ready, State failed, State ended)
{
    // States between the start and the end, such as a context that is still authorizing, match
    // none of the three and give 0, so the wait goes on.
    if (state == ready)
        return 1;
    return state == failed || state == ended ? -1 : 0;
}

QByteArray clientName()
{
    const QString name = QCoreApplication::applicationName();
    return (name.isEmpty() ? QStringLiteral("sounds") : name).toUtf8();
}

} // namespace

PulseOutputStream::PulseOutputStream() = default;

PulseOutputStream::~PulseOutputStream()
{
    if (!m_loop)
        return;
    {
        // The inner scope gives the lock back before the loop is stopped: stopping joins the
        // loop's thread, which needs the lock to finish.
        LoopLock lock(m_loop);
        dropStream();
        dropContext();
    }
    // The loop thread only ever waits on its poll, so it ends at once.
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void PulseOutputStream::onContextState(pa_context*, void* self)
{
    // Only wakes the thread in waitFor(), which reads the new state itself.
    pa_threaded_mainloop_signal(static_cast<PulseOutputStream*>(self)->m_loop, 0);
}

void PulseOutputStream::onStreamState(pa_stream*, void* self)
{
    pa_threaded_mainloop_signal(static_cast<PulseOutputStream*>(self)->m_loop, 0);
}

void PulseOutputStream::onUnderflow(pa_stream*, void* self)
{
    // Counted on the loop's thread while underruns() reads without the lock, hence the atomic.
    // open() does not reset it, so it covers all streams of this object.
    ++static_cast<PulseOutputStream*>(self)->m_underruns;
}

// Sleeping in pa_threaded_mainloop_wait() gives the lock up and waking takes it back, so no state
// change can slip in between the check and the wait. The timer is one more waker: after 5000 ms,
// that is 5,000,000 microseconds, it sets m_timedOut and signals.
template<typename Ready>
bool PulseOutputStream::waitFor(Ready ready)
{
    m_timedOut = false;
    pa_time_event* timeout = pa_context_rttime_new(
        m_context, pa_rtclock_now() + pa_usec_t(ConnectTimeoutMs) * 1000,
        [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
            auto* stream = static_cast<PulseOutputStream*>(self);
            stream->m_timedOut = true;
            pa_threaded_mainloop_signal(stream->m_loop, 0);
        },
        this);
    int state = 0;
    // Intermediate states signal too, so a wake-up alone proves nothing and both conditions are
    // asked again. ready() comes first, so an answer that arrives together with the timeout still
    // counts.
    while ((state = ready()) == 0 && !m_timedOut)
        pa_threaded_mainloop_wait(m_loop);
    // Left alive, the timer would fire during a later wait and end it early, or reach this object
    // after its destruction.
    if (timeout)
        pa_threaded_mainloop_get_api(m_loop)->time_free(timeout);
    if (state == 0)
        m_error = QStringLiteral("the sound server did not answer within %1 ms").arg(ConnectTimeoutMs);
    return state > 0;
}

QString PulseOutputStream::contextError() const
{
    return QString::fromUtf8(pa_strerror(m_context ? pa_context_errno(m_context) : PA_ERR_UNKNOWN));
}

bool PulseOutputStream::connectContext()
{
    // Runs with the loop's lock held. Only a ready connection is reused; one in any other state is
    // dropped and made anew.
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        return true;
    dropContext();
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, clientName().constData());
    m_context
        = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), clientName().constData(), properties);
    pa_proplist_free(properties);
    if (!m_context) {
        m_error = QStringLiteral("no connection to the sound server could be made");
        return false;
    }
    pa_context_set_state_callback(m_context, &PulseOutputStream::onContextState, this);
    // The server the user's settings name, as every other client finds it.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
        m_error = contextError();
        dropContext();
        return false;
    }
    const bool ready = waitFor([this] {
        return progress(pa_context_get_state(m_context), PA_CONTEXT_READY, PA_CONTEXT_FAILED, PA_CONTEXT_TERMINATED);
    });
    if (!ready) {
        if (pa_context_get_state(m_context) != PA_CONTEXT_CONNECTING)
            m_error = contextError();
        dropContext();
    }
    return ready;
}

void PulseOutputStream::dropContext()
{
    if (!m_context)
        return;
    // The callback goes first, because disconnecting changes the state and would call it again.
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

void PulseOutputStream::dropStream()
{
    if (!m_stream)
        return;
    // Needs the loop's lock, and has to run before dropContext() because the stream belongs to
    // that connection.
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
    // What is still queued is dropped with the stream: nobody waits for it.
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
}

bool PulseOutputStream::open(const QAudioFormat& format, int bufferBytes)
{
    // Closing comes before the format check, so a refused format also leaves no stream open.
    close();
    m_error.clear();
    if (format.sampleSize() != 16 || format.sampleType() != QAudioFormat::SignedInt
        || format.byteOrder() != QAudioFormat::LittleEndian || format.sampleRate() <= 0 || format.channelCount() < 1
        || format.channelCount() > 2) {
        m_error = QStringLiteral("the sound output plays 16-bit mono or stereo only");
        return false;
    }
    // The loop is made by the first open() and kept until the destructor. When it cannot be
    // started, m_loop goes back to null, since the other methods take a set m_loop for a running
    // one.
    if (!m_loop) {
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop || pa_threaded_mainloop_start(m_loop) < 0) {
            if (m_loop)
                pa_threaded_mainloop_free(m_loop);
            m_loop = nullptr;
            m_error = QStringLiteral("no loop for the sound server's events");
            return false;
        }
    }
    LoopLock lock(m_loop);
    if (!connectContext())
        return false;

    pa_sample_spec samples;
    samples.format = PA_SAMPLE_S16LE;
    samples.rate = uint32_t(format.sampleRate());
    samples.channels = uint8_t(format.channelCount());
    pa_proplist* properties = pa_proplist_new();
    // Short sounds that must start at once, as a game's.
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    m_stream = pa_stream_new_with_proplist(m_context, clientName().constData(), &samples, nullptr, properties);
    pa_proplist_free(properties);
    if (!m_stream) {
        m_error = contextError();
        return false;
    }
    pa_stream_set_state_callback(m_stream, &PulseOutputStream::onStreamState, this);
    pa_stream_set_underflow_callback(m_stream, &PulseOutputStream::onUnderflow, this);
    pa_buffer_attr wanted;
    // A value of uint32_t(-1) leaves the choice to the server; only tlength, the amount to keep
    // queued, is asked for.
    wanted.maxlength = uint32_t(-1);
    wanted.tlength = uint32_t(bufferBytes);
    wanted.prebuf = uint32_t(-1);
    wanted.minreq = uint32_t(-1);
    wanted.fragsize = uint32_t(-1);
    if (pa_stream_connect_playback(m_stream, nullptr, &wanted, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0) {
        m_error = contextError();
        dropStream();
        return false;
    }
    const bool ready = waitFor([this] {
        return progress(pa_stream_get_state(m_stream), PA_STREAM_READY, PA_STREAM_FAILED, PA_STREAM_TERMINATED);
    });
    if (!ready) {
        // A stream still being created means the time ran out, and the text from waitFor() is
        // kept; otherwise the context's error gives the reason.
        if (pa_stream_get_state(m_stream) != PA_STREAM_CREATING)
            m_error = contextError();
        dropStream();
        return false;
    }
    // The server may grant another length than the one asked for, so its answer is what
    // bufferBytes() reports.
    const pa_buffer_attr* granted = pa_stream_get_buffer_attr(m_stream);
    m_bufferBytes = granted ? int(granted->tlength) : bufferBytes;
    // At 44100 Hz in stereo, 10000 microseconds are 441 frames of 4 bytes, so 1764 bytes.
    m_periodBytes = int(pa_usec_to_bytes(10000, &samples));
    return true;
}

void PulseOutputStream::close()
{
    if (!m_loop)
        return;
    LoopLock lock(m_loop);
    dropStream();
}

qint64 PulseOutputStream::writable()
{
    if (!m_loop)
        return -1;
    LoopLock lock(m_loop);
    if (!m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return -1;
    const size_t room = pa_stream_writable_size(m_stream);
    // The error value is mapped by hand: where size_t has 32 bits, a plain cast would turn it into
    // 4294967295 bytes of room.
    return room == size_t(-1) ? -1 : qint64(room);
}

bool PulseOutputStream::write(const char* data, qint64 bytes)
{
    if (!m_loop)
        return false;
    LoopLock lock(m_loop);
    // Asked under the same lock as the write: the server's going away is
    // handled on the loop's thread, which needs that lock too.
    if (!m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return false;
    // Without a free callback PulseAudio copies the data, so the caller may reuse its buffer at
    // once. Offset 0 with PA_SEEK_RELATIVE appends to what is queued.
    if (pa_stream_write(m_stream, data, size_t(bytes), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
        m_error = contextError();
        return false;
    }
    return true;
}

} // namespace QZMultiMedia
