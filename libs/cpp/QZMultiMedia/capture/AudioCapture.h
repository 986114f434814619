#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QAudioInput;
class QIODevice;
class QTimer;

namespace QZMultiMedia {

// Where live audio comes from: the default input device (microphone)
// through Qt's audio input, or a WAV file replayed at its own pace (the
// viewer, tests and benchmarks). Either way the PCM is written into a sink
// device in push mode, on this thread, as the audio input does. The one
// place the program touches the system's audio input.
class AudioCapture : public QObject
{
    Q_OBJECT
public:
    explicit AudioCapture(QObject* parent = nullptr);
    ~AudioCapture() override;

    // The default input device's name; empty without one.
    static QString defaultInputName();
    static QStringList inputNames();
    // `wanted` when the default input takes it, else the nearest format it
    // offers (with `*nearest` set); invalid without an input device.
    static QAudioFormat inputFormat(const QAudioFormat& wanted, bool* nearest = nullptr);

    // Starts the default input in `format`, writing into `sink` (opened
    // write-only by the caller) at full input volume. False without an
    // input device; a device that fails later simply delivers nothing.
    bool startMicrophone(QIODevice* sink, const QAudioFormat& format);

    // Reads a PCM WAV file (8, 16, 24 or 32 bits, any rate and channels)
    // into its format and sample bytes. False, with a reason, for anything
    // else: no file, no RIFF/WAVE, compressed data, a broken chunk.
    static bool readWav(const QString& path, QAudioFormat* format, QByteArray* pcm, QString* error);
    // Replays the file's samples into `sink` in blocks of `blockMs`, one
    // block per `blockMs` of time, from the start again when it ends.
    bool startWavFile(const QString& path, QIODevice* sink, QString* error, int blockMs = 20);

    QAudioFormat format() const { return m_format; }
    bool isRunning() const { return m_input || m_feedTimer; }
    void stop();

private:
    void feedBlock();

    QAudioFormat m_format;
    QAudioInput* m_input = nullptr;
    QTimer* m_feedTimer = nullptr;
    QPointer<QIODevice> m_sink;
    QByteArray m_pcm;
    int m_position = 0;
    int m_blockBytes = 0;
};

} // namespace QZMultiMedia
