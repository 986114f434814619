#pragma once

#include "QZMusicCore/tuner/MainsHum.h"
#include "QZMusicCore/tuner/PitchTracker.h"

#include <QAudioFormat>
#include <QIODevice>
#include <QPointer>
#include <QVector>

#include <memory>

namespace QZMusic {

class ChromaticTuner;
class ChromaticTunerView;

// The device the audio input writes into: it keeps the last 8192 samples
// and, every HopSize samples, runs the pitch detector on the newest window
// of them and reports the result to the last registered display that is
// showing. Sliding the window rather than waiting for a fresh block shows a
// note about as soon as the window has heard a few of its periods.
//
// Any PCM format is read (8 to 32 bits, integer or float, either byte
// order), one value per frame: the mean of its first two channels. The
// detector works at the stream's own rate. A format it cannot read, or one
// whose rate would need a longer window than a block holds, is refused:
// its data is taken and dropped.
class AudioInfo : public QIODevice
{
    Q_OBJECT
public:
    // The samples kept; the detector's window must fit in.
    static constexpr int BlockSize = 8192;
    // Samples between two analyses: about 23 ms at 44.1 kHz.
    static constexpr int HopSize = 1024;
    // A window with no sample louder than this is silence.
    static constexpr int SignalThreshold = 20;

    AudioInfo(const QAudioFormat& format, QObject* parent = nullptr);
    ~AudioInfo() override;

    static bool isReadable(const QAudioFormat& format);
    // Takes a new format (a WAV file instead of the microphone); the block
    // starts again.
    void setFormat(const QAudioFormat& format);
    QAudioFormat format() const { return m_format; }

    void start();
    void stop();
    void setA4(double hz);

    // Views are called while their widget is visible (a view that is no
    // widget always); a view that is a QObject leaves the list when it is
    // destroyed, any other must be removed before it goes.
    void addView(ChromaticTunerView* view);
    void removeView(ChromaticTunerView* view);
    int viewCount() const { return m_views.size(); }

    ChromaticTuner* tuner() const { return m_tuner.get(); }
    // Samples collected since the last analysis.
    int fillCount() const { return m_fill; }

signals:
    // Declared for listeners of the old interface; results reach the views.
    void update();
    void newdata(QString nearestNote, int nOctaveNumber, float fCents, float fFrequency);

protected:
    qint64 readData(char* data, qint64 maxlen) override;
    qint64 writeData(const char* data, qint64 len) override;

private:
    struct View
    {
        ChromaticTunerView* view;
        QPointer<QObject> object; // set for a view that is a QObject
        bool isObject;
    };

    int sampleAt(const char* at) const;
    void analyse();
    ChromaticTunerView* currentView();

    QAudioFormat m_format;
    bool m_readable = false;
    // The format's layout, read once: a capture delivers thousands of
    // samples a second, and QAudioFormat's getters are calls.
    int m_bytesPerSample = 2;
    int m_channels = 1;
    bool m_little = true;
    bool m_unsigned = false;
    bool m_float = false;
    std::unique_ptr<ChromaticTuner> m_tuner;
    PitchTracker m_tracker;
    MainsHum m_hum;
    // Samples heard since the format was set: the hum's clock.
    qint64 m_position = 0;
    QVector<View> m_views;
    // The newest samples, a ring written at m_next.
    int m_samples[BlockSize] = {};
    double m_analysis[BlockSize] = {};
    int m_next = 0;
    int m_fill = 0;
};

// The same conversion as a block's: out[i] = in[i] / 32768.
int samplesToDoubles(const int* in, double* out, int count);

} // namespace QZMusic
