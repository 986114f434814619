#pragma once

#include <QAudioFormat>
#include <QString>

#include <atomic>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace QZMultiMedia {

// One playback stream on the PulseAudio server, pushed from the caller's
// thread, its events handled on a PulseAudio loop thread of its own.
//
// Qt's own PulseAudio output cannot take its place: a block written just as
// the server goes away leaves Qt's PulseAudio loop locked for good, so the
// next one to take that lock (Qt's clean-up when the connection fails, or
// at quit) waits for ever; and a stream that fails while it opens is waited
// for without end. Here every call takes the loop's lock and gives it back,
// asks the stream's state before it writes, and every wait has a bound: a
// server that is gone is an error, never a wait.
class PulseOutputStream
{
public:
    // The longest wait for the server to answer a connection or a stream.
    static constexpr int ConnectTimeoutMs = 5000;

    PulseOutputStream();
    ~PulseOutputStream();
    PulseOutputStream(const PulseOutputStream&) = delete;
    PulseOutputStream& operator=(const PulseOutputStream&) = delete;

    // Opens a stream of `format` (16-bit signed samples) on the default
    // sink, asking the server to keep `bufferBytes` queued, named as the
    // application; connects first where no connection stands. False, with
    // errorString(), when the server is not there or refuses.
    bool open(const QAudioFormat& format, int bufferBytes);
    // Closes the stream; the connection is kept for the next open().
    void close();
    bool isOpen() const { return m_stream != nullptr; }

    // Bytes the stream takes now; -1 once it broke down (the server went
    // away) or when it is not open.
    qint64 writable();
    // Writes all of `data`; false when the stream broke down.
    bool write(const char* data, qint64 bytes);
    // The bytes the server keeps queued, as it granted them.
    int bufferBytes() const { return m_bufferBytes; }
    // The block the stream is best fed in (10 ms).
    int periodBytes() const { return m_periodBytes; }
    // Times the server found the stream empty while it played.
    int underruns() const { return m_underruns; }
    QString errorString() const { return m_error; }

private:
    bool connectContext();
    void dropContext();
    void dropStream();
    // Waits on the loop (its lock held) until `ready` says 1 (true) or -1
    // (false), or ConnectTimeoutMs passed (false).
    template<typename Ready>
    bool waitFor(Ready ready);
    QString contextError() const;

    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onUnderflow(pa_stream* stream, void* self);

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    int m_bufferBytes = 0;
    int m_periodBytes = 0;
    std::atomic<int> m_underruns{0};
    bool m_timedOut = false;
    QString m_error;
};

} // namespace QZMultiMedia
