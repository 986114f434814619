#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace QZMultiMedia {

class FileInput;

// One decoded linear timecode frame.
class LTCData
{
public:
    // Decodes an 80-bit word given as "0"/"1" characters in transmission
    // order; valid only for exactly 80 characters and an audio frame above 0.
    LTCData(qint64 audioFrame, const QString& bits, float fps);
    LTCData(bool valid, qint64 audioFrame, int hours, int minutes, int seconds, int frames, bool dropFrame, quint8 u1,
            quint8 u2, quint8 u3, quint8 u4);
    LTCData(const LTCData& other) = default;
    LTCData& operator=(const LTCData& other) = default;
    virtual ~LTCData();

    qint64 audioFrame() const { return m_audioFrame; }
    int hours() const { return m_hours; }
    int minutes() const { return m_minutes; }
    int seconds() const { return m_seconds; }
    int frames() const { return m_frames; }
    bool dropFrame() const { return m_dropFrame; }
    bool isValid() const { return m_valid; }
    // u1 to u4 for 0 to 3, -1 otherwise.
    int userByte(int index) const;
    // "hh:mm:ss:ff" (';' with drop frame), or the user bytes; empty when
    // not valid.
    QString timecodeText(float fps, bool userBits) const;
    void dump() const;

private:
    bool m_valid = false;
    qint64 m_audioFrame = -1;
    qint8 m_hours = 0;
    qint8 m_minutes = 0;
    qint8 m_seconds = 0;
    qint8 m_frames = 0;
    bool m_dropFrame = false;
    quint8 m_u1 = 0, m_u2 = 0, m_u3 = 0, m_u4 = 0;
};

// Finds the channel of a file input that carries linear timecode (SMPTE
// 12M, biphase mark) and decodes it into frames.
//
// Framing: runs between transitions of the squared signal are full bits
// ("0") or half bits, two halves making a "1"; a run that is neither breaks
// the bit stream. A word is the 80 bits that end with the sync word
// 0011111111111101 and span 80 bit lengths of audio. Each frame records the
// audio frame at the end of its word, so a position maps to the word being
// sent there. The signal's polarity does not matter. A stretch of silence
// ends the word before it and starts the next one afresh, so the words on
// both sides of a dropout (and the very first word) are kept.
//
// Every decoded frame is kept in memory for the decoder's life, about 56
// bytes each: some 5 MB for an hour of timecode at 25 frames a second.
class LTCDecoder
{
public:
    explicit LTCDecoder(FileInput* input);
    virtual ~LTCDecoder();

    int ltcChannel() const { return m_ltcChannel; }
    bool hasFrames() const { return !m_frames.isEmpty(); }
    const QList<LTCData>& frameList() const { return m_frames; }
    // The frame sent at an audio position: the first whose recorded end is
    // after it; the no-frame record outside the decoded range.
    const LTCData& getLTC(const int& position);
    qint64 findAudioFrame(int hours, int minutes, int seconds, int frames) const;
    float frameRate();

    // Decodes one channel of the whole input into frames (appended).
    void decode(const int& channel);
    void calibrate(float* window);
    // Whether the window carries timecode: it calibrates to a bit length
    // of an LTC rate and holds two sync words one word apart.
    bool probeWindow(float* window);
    float computeThreshold(const float* window) const;
    void squareSamples(float* block, int count);
    float squareSample(float x);

    // Replaces the file whole or not at all, then reads it back; `error`
    // (when given) gets the file and the reason of a failed write.
    bool save(const char* path, QString* error = nullptr);
    // Only a regular file of at most MaxFileSize is read.
    bool load(const char* path);

    // 14 bytes a frame: more than two days of timecode at 30 frames.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
    void dump() const;

private:
    void resetStream();
    void runEnded(qint64 position, qint64 run);
    void breakStream();
    void pushBit(char bit, qint64 start, qint64 end);

    int m_samplesPerBit = 0;
    float m_lastLevel = 0.0f;
    QString m_bits;
    float m_level = 0.0f;
    FileInput* m_input;
    QList<LTCData> m_frames;
    LTCData m_noFrame;
    float m_threshold = 0.1f;
    float m_frameRateCache = 0.0f;
    int m_windowLength = 0;
    int m_ltcChannel = -1;
    float m_fps = 30.0f;

    // Decoding state: the tracked bit length, the start of the current
    // bit cell, a pending half bit and the start of each bit not yet framed.
    double m_bitLength = 0.0;
    qint64 m_cellStart = -1;
    bool m_halfPending = false;
    std::vector<qint64> m_bitStarts;
    bool m_collect = true;
};

} // namespace QZMultiMedia
