#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QPointer>

class QIODevice;

namespace QZMultiMedia {
class AudioCapture;
}

namespace QZMusic {

class AudioInfo;
class ChromaticTunerView;

// The process-wide owner of the tuners' audio input: made by the first
// tuner page, it captures the default microphone for the rest of the run
// and feeds every block to the pitch detector and the showing display.
class ChromaticTunerManager : public QObject
{
    Q_OBJECT
public:
    // Made on the first call, a child of the application object.
    static ChromaticTunerManager* instance();
    // The manager if one was made, else null.
    static ChromaticTunerManager* existingInstance();

    void addView(ChromaticTunerView* view);
    void removeView(ChromaticTunerView* view);
    void setA4(double hz);

    // Replays a WAV file instead of the microphone (the viewer, tests);
    // false, with a reason, for a file that cannot be read.
    bool feedWavFile(const QString& path, QString* error);

    AudioInfo* audioInfo() const { return m_audioInfo; }
    // Whether sound comes in: a microphone captured, or a file replayed.
    bool hearsInput() const { return m_hearing; }
    QAudioFormat format() const { return m_format; }
    // The format the tuners ask the input for: 44.1 kHz, two channels,
    // 16-bit signed little-endian PCM.
    static QAudioFormat requestedFormat();

private slots:
    void readMore();

private:
    explicit ChromaticTunerManager(QObject* parent);
    void configureCapture();
    void startCapture();

    QAudioFormat m_format;
    AudioInfo* m_audioInfo = nullptr;
    QZMultiMedia::AudioCapture* m_capture = nullptr;
    // Source of the pull-mode slot readMore(); nothing sets it, the input
    // runs in push mode.
    QPointer<QIODevice> m_pullSource;
    QByteArray m_buffer;
    bool m_hearing = false;
};

} // namespace QZMusic
