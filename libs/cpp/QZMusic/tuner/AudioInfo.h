#pragma once

#include <QAudioFormat>
#include <QIODevice>
#include <QPointer>
#include <QVector>

#include <memory>

namespace QZMusic {

class ChromaticTuner;
class ChromaticTunerView;

// The device the audio input writes into: it collects the samples into
// blocks of 8192, runs the pitch detector on each full block and reports
// the result to the last registered display that is showing.
//
// Any PCM format is read (8 to 32 bits, integer or float, either byte
// order), one value per frame on average: of a two-channel stream both
// channels of every second frame, of a one-channel stream every frame. The
// detector works at the stream's own rate. A format it cannot read, or one
// whose rate would need a longer window than a block holds, is refused:
// its data is taken and dropped.
class AudioInfo : public QIODevice
{
    Q_OBJECT
public:
    static constexpr int BlockSize = 8192;
    // A block with no sample louder than this is silence.
    static constexpr int SignalThreshold = 20;

    AudioInfo(const QAudioFormat& format, QObject* parent = nullptr);
    ~AudioInfo() override;

    static bool isReadable(const QAudioFormat& format);
    // Takes a new format (a WAV file instead of the microphone); the block
    // starts again.
    void setFormat(const QAudioFormat& format);
    QAudioFormat format() const { return m_format; }
    bool isFormatReadable() const { return m_readable; }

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
    std::unique_ptr<ChromaticTuner> m_tuner;
    QVector<View> m_views;
    int m_samples[BlockSize] = {};
    double m_analysis[BlockSize] = {};
    int m_fill = 0;
    int m_peak = 0;
};

// The same conversion as a block's: out[i] = in[i] / 32768.
int samplesToDoubles(const int* in, double* out, int count);

} // namespace QZMusic
