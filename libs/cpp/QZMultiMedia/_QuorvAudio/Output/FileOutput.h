#pragma once

#include "QZMultiMedia/_QuorvAudio/Common/EBUEnvelope.h"
#include "QZMultiMedia/_QuorvAudio/Common/EBUInfo.h"
#include "QZMultiMedia/_QuorvAudio/Common/FileInfo.h"
#include "QZMultiMedia/_QuorvAudio/Output/BaseOutput.h"
#include "ZTools/FileWriting.h"

#include <QString>

#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

namespace QZMultiMedia {

// An output into a file: the bookkeeping that file formats share (the
// description and envelope records, block peaks, sizes and offsets).
class FileOutput : public BaseOutput
{
public:
    FileOutput(const char* path, const Settings& settings, const QString& comment,
               const ZTools::Handle<EBUInfo>& ebuInfo);
    ~FileOutput() override;

    virtual ZTools::Handle<EBUInfo> ebuInfo() const;

    const FileInfo& fileInfo() const { return m_fileInfo; }
    // The block peaks gathered so far as the envelope stores them: for every
    // block, channel by channel, the levels of its maximum and minimum
    // (EBUEnvelope::level). Held at 16 bits, not as float pairs: an hour of
    // 48 kHz stereo keeps 5.4 MB.
    const std::deque<quint16>& peakLevels() const { return m_levels; }
    ZTools::Handle<EBUEnvelope> envelope() const { return m_envelope; }
    // Why the last failed call failed; empty while all went well.
    QString errorString() const { return m_error; }

    // The maximum and minimum of each channel's current block of samples.
    struct PeakAccumulator
    {
        float maximum = 0.0f;
        float minimum = 0.0f;
        int blockCount = 0;
        int frameCount = 0;
    };

protected:
    // Updates the block peaks and the peak of peaks from count interleaved
    // floats (whole frames only).
    void gatherPeaks(const float* samples, int count);
    // Appends every channel's current block, also an empty one.
    void flushPeaks();
    // Every channel's minimum and maximum over `frames` whole frames.
    void scanFrames(const float* samples, int frames);
    void fail(const QString& why);

    ZTools::Handle<EBUInfo> m_ebuInfo;
    ZTools::Handle<EBUEnvelope> m_envelope;
    std::deque<quint16> m_levels;
    FileInfo m_fileInfo;
    // The replacement being written and the C stream onto it.
    std::unique_ptr<ZTools::FileReplacement> m_file;
    std::FILE* m_stream = nullptr;
    int m_blockSize = 256;
    float m_peakOfPeaks = 0.0f;
    std::vector<PeakAccumulator> m_accumulators;
    QString m_error;
};

} // namespace QZMultiMedia
