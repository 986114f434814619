#pragma once

#include <QString>
#include <QtGlobal>

#include <limits>

namespace ZTools {

// A position counted in video frames at a frame rate, and its SMPTE
// timecode: non-drop rates, the drop-frame rates 29.97 and 23.98, and 2:3
// pulldown between 24-frame film counts and 30-frame video timecode.
class FrameCount
{
public:
    // Marks a count that is not known.
    static constexpr qint64 Unknown = std::numeric_limits<qint64>::min();

    FrameCount();
    FrameCount(qint64 count, float fps);
    FrameCount(int hours, int minutes, int seconds, int frames, float fps, bool pulldown = false, int pulldownPhase = 1,
               int* parity = nullptr);
    // From a packed BCD time address as LTC or VITC carry it (bit 6 is the
    // drop-frame flag).
    FrameCount(quint32 word, float fps, bool pulldown, int pulldownPhase, int* parity = nullptr);
    FrameCount(float fps, quint32 word, bool pulldown, int pulldownPhase, int* parity = nullptr);
    FrameCount(const FrameCount& other);
    FrameCount& operator=(const FrameCount& other);

    bool operator==(const FrameCount& other) const;
    bool operator!=(const FrameCount& other) const { return !(*this == other); }
    bool operator>(const FrameCount& other) const;
    bool operator<(const FrameCount& other) const;

    qint64 frameCount() const;
    void setFrameCount(qint64 count);
    void reset();
    float frameRate() const { return m_fps; }
    bool isValid() const { return m_valid; }
    qint64 frameCountAtRate(float fps);
    void setFrameRate(float fps);
    void printInfo() const;

    void timecodeFromFrameCount(int& hours, int& minutes, int& seconds, int& frames, bool keepFullDay = false,
                                int frameOffset = 0, bool pulldown = false, int pulldownPhase = 1) const;
    qint64 frameCountFromTimecode(int hours, int minutes, int seconds, int frames, bool pulldown = false,
                                  int pulldownPhase = 1, int* parity = nullptr) const;
    // An 11-character text such as 01:00:00:00 (or 01;00;00;00).
    qint64 frameCountFromText(const QString& text, bool pulldown = false, int pulldownPhase = 1) const;

    // "hh:mm:ss:ff", with ';' separators for drop frame.
    static QString formatTimecode(int hours, int minutes, int seconds, int frames, bool dropFrame);
    QString timecodeText(int hours, int minutes, int seconds, int frames, bool dropFrame) const;
    QString timecodeText(bool keepFullDay = false, bool pulldown = false, int pulldownPhase = 1) const;
    // The packed BCD word of the count; always in step with the count.
    quint32 smpteTimecode();

    static bool isDropFrameRate(float fps);

private:
    qint64 m_count = Unknown;
    bool m_valid = true;
    float m_fps = 30.0f;
    quint32 m_smpteWord = 0;
    bool m_smpteWordValid = false;
};

// Position conversions between samples and frames. Units: 2 video frames,
// 3 samples at unitRate; any other unit passes the value through. Results
// are truncated toward zero; one outside the 64-bit range is Unknown.
qint64 toSamples(qint64 value, int unit, float fps, int unitRate, int sampleRate);
qint64 fromSamples(qint64 value, int unit, float fps, int unitRate, int sampleRate);
qint64 resampledSamplesToFrames(qint64 samples, float fps, int samplesRate, int streamRate);
qint64 framesToResampledSamples(qint64 frames, float fps, int targetRate, int streamRate);
qint64 samplesToFrames(qint64 samples, float fps, unsigned rate);
qint64 framesToSamples(qint64 frames, float fps, unsigned rate);

// The local date and time as "yyyy-MM-dd_hh:mm:ss:zzz" (23 characters).
QString currentTimestampText();

} // namespace ZTools
