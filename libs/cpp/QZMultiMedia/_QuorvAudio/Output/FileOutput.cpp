#include "QZMultiMedia/_QuorvAudio/Output/FileOutput.h"

#include "QZMultiMedia/Logging.h"

#include <QDebug>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace QZMultiMedia {

FileOutput::FileOutput(const char* path, const Settings& settings, const QString& comment,
                       const ZTools::Handle<EBUInfo>& ebuInfo)
    : m_ebuInfo(ebuInfo)
    , m_envelope(new EBUEnvelope)
{
    m_envelope->setBlockSize(m_blockSize);
    setSettings(settings);
    m_fileInfo.setComment(comment);
    m_fileInfo.setUri(QUrl::fromLocalFile(QString::fromLocal8Bit(path)));
    m_accumulators.resize(size_t(std::max<int>(settings.channels(), 0)));
}

FileOutput::~FileOutput() = default;

ZTools::Handle<EBUInfo> FileOutput::ebuInfo() const
{
    return m_ebuInfo;
}

void FileOutput::fail(const QString& why)
{
    m_error = why;
    qCWarning(lcMedia).noquote() << why;
}

void FileOutput::gatherPeaks(const float* samples, int count)
{
    const int channels = int(m_accumulators.size());
    if (channels <= 0)
        return;
    const int frames = count / channels;
    for (int c = 0; c < channels; ++c) {
        PeakAccumulator& a = m_accumulators[size_t(c)];
        const float* x = samples + c;
        int j = 0;
        while (j < frames) {
            // One stretch up to the end of the current block.
            const int length = std::min(m_blockSize - a.blockCount, frames - j);
            const float* at = x + size_t(j) * size_t(channels);
            float low = a.minimum, high = a.maximum, loudest = 0.0f;
            for (int k = 0; k < length; ++k) {
                const float v = at[size_t(k) * size_t(channels)];
                low = v < low ? v : low;
                high = v > high ? v : high;
                const float m = std::fabs(v);
                loudest = m > loudest ? m : loudest;
            }
            a.minimum = low;
            a.maximum = high;
            if (loudest > m_peakOfPeaks) {
                // The first sample at that level is where a sample-by-sample
                // scan would have moved the position last.
                int k = 0;
                while (std::fabs(at[size_t(k) * size_t(channels)]) != loudest)
                    ++k;
                m_peakOfPeaks = loudest;
                m_envelope->setPosPeakOfPeaks(a.frameCount + k);
            }
            a.frameCount += length;
            a.blockCount += length;
            j += length;
            if (a.blockCount == m_blockSize) {
                m_peaks.append(a.maximum, a.minimum, c);
                a = PeakAccumulator{0.0f, 0.0f, 0, a.frameCount};
            }
        }
    }
}

void FileOutput::flushPeaks()
{
    for (size_t c = 0; c < m_accumulators.size(); ++c) {
        PeakAccumulator& a = m_accumulators[c];
        m_peaks.append(a.maximum, a.minimum, int(c));
        a = PeakAccumulator{0.0f, 0.0f, 0, a.frameCount};
    }
}

} // namespace QZMultiMedia
