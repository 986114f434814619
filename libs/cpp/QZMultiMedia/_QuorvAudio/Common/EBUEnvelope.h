#pragma once

#include <QString>

#include <cstdio>
#include <deque>

namespace QZMultiMedia {

class PeakVector;

// The peak envelope chunk "levl" (EBU Tech 3285 supplement 3): a header
// describing a waveform overview and the peak values behind it.
class EBUEnvelope
{
public:
    enum { HeaderSize = 120, PeakOffset = 128, TimeStampWidth = 28, ReservedSize = 60 };
    enum ValueFormat { Bytes8 = 1, Bytes16 = 2 };

    EBUEnvelope();
    EBUEnvelope(const EBUEnvelope& other) = default;
    EBUEnvelope& operator=(const EBUEnvelope& other) = default;
    virtual ~EBUEnvelope();

    static bool isValidFormat(int format) { return format == Bytes8 || format == Bytes16; }

    void setVersion(int value) { m_version = value; }
    void setFormat(int value) { m_format = value; }
    void setPointsPerValue(int value) { m_pointsPerValue = value; }
    void setBlockSize(int value) { m_blockSize = value; }
    void setPeakChannels(int value) { m_peakChannels = value; }
    void setNumPeakFrames(int value) { m_numPeakFrames = value; }
    void setPosPeakOfPeaks(int value) { m_posPeakOfPeaks = value; }
    void setOffsetToPeaks(int value) { m_offsetToPeaks = value; }
    void setChunkSize(int value) { m_chunkSize = value; }
    int version() const { return m_version; }
    int format() const { return m_format; }
    int pointsPerValue() const { return m_pointsPerValue; }
    int blockSize() const { return m_blockSize; }
    int peakChannels() const { return m_peakChannels; }
    int numPeakFrames() const { return m_numPeakFrames; }
    int posPeakOfPeaks() const { return m_posPeakOfPeaks; }
    int offsetToPeaks() const { return m_offsetToPeaks; }
    int chunkSize() const { return m_chunkSize; }

    // Cut or padded with blanks to 28 characters.
    void setTimeStamp(const QString& text);
    QString timeStamp() const { return m_timeStamp; }

    // The size field of the chunk that save() would write for these peaks.
    static qint64 chunkSizeFor(int channels, int frames, int format);

    // A peak's magnitude as a 16-bit value (format 2); format 1 stores this
    // divided by 257, which equals the magnitude scaled to 255 directly.
    // Above full scale is held at full scale, NaN gives 0.
    static quint16 level(float value);

    // Fills the header from the peaks and writes the whole chunk at the
    // stream's position. Only formats 1 and 2 are written; false on any
    // failed write or an unknown format (then nothing is written).
    bool save(std::FILE* stream, const PeakVector& peaks, int format);
    // Into a file of its own, replaced whole or not at all; `error` (when
    // given) gets the file and the reason of a failure.
    bool save(const char* path, const PeakVector& peaks, int format, QString* error = nullptr);
    // The same from levels already made: for every block, channel by
    // channel, the level of its maximum and of its minimum.
    bool save(std::FILE* stream, const std::deque<quint16>& levels, int channels, int format);
    bool save(const char* path, const std::deque<quint16>& levels, int channels, int format, QString* error = nullptr);
    // The 120 header bytes, the stream just after tag and size. False when
    // the stream ended early; undelivered fields are then 0.
    bool readHeader(std::FILE* stream);
    // A levl chunk from the start of a regular file of at most MaxFileSize.
    bool load(const char* path);
    void dump() const;

    static constexpr qint64 MaxFileSize = 0x7FFFFFFF;

private:
    // The header, then numPeakFrames x peakChannels pairs from pairAt(frame,
    // channel, levels) in the format's width.
    template<typename PairAt>
    bool write(std::FILE* stream, int channels, int frames, int format, PairAt pairAt);

    int m_version = 0;
    int m_format = 0;
    int m_pointsPerValue = 0;
    int m_blockSize = 0;
    int m_peakChannels = 0;
    int m_numPeakFrames = 0;
    int m_posPeakOfPeaks = 0;
    int m_offsetToPeaks = 0;
    int m_chunkSize = 0;
    QString m_timeStamp;
    unsigned char m_reserved[ReservedSize] = {};
};

} // namespace QZMultiMedia
