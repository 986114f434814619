#include "QZMultiMedia/_QuorvAudio/Output/FileOutput.h"

#include "QZMultiMedia/Logging.h"
#include "ZTools/FileNames.h"

#include <QDebug>
#include <QUrl>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace QZMultiMedia {

FileOutput::FileOutput(const char* path, const Settings& settings, const QString& comment,
                       const ZTools::Handle<EBUInfo>& ebuInfo)
    : m_ebuInfo(ebuInfo)
    , m_envelope(new EBUEnvelope)
{
    m_envelope->setBlockSize(m_blockSize);
    setSettings(settings);
    m_fileInfo.setComment(comment);
    m_fileInfo.setUri(QUrl::fromLocalFile(ZTools::fileNameFromBytes(path)));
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

void FileOutput::scanFrames(const float* samples, int frames)
{
    const int channels = int(m_accumulators.size());
    if (8 % channels != 0) {
        for (int c = 0; c < channels; ++c) {
            PeakAccumulator& a = m_accumulators[size_t(c)];
            float low = a.minimum, high = a.maximum;
            for (int k = 0; k < frames; ++k) {
                const float v = samples[size_t(k) * size_t(channels) + size_t(c)];
                low = v < low ? v : low;
                high = v > high ? v : high;
            }
            a.minimum = low;
            a.maximum = high;
        }
        return;
    }
    // One flat run over the interleaved samples in eight lanes, lane l
    // holding channel l % channels: no stride, and the loop vectorises.
    float low[8], high[8];
    for (int l = 0; l < 8; ++l) {
        low[l] = m_accumulators[size_t(l % channels)].minimum;
        high[l] = m_accumulators[size_t(l % channels)].maximum;
    }
    const size_t n = size_t(frames) * size_t(channels);
    size_t i = 0;
#if defined(__SSE2__)
    // minps and maxps keep their second operand unless the first is
    // smaller or larger: NaN is passed over, as in the loop below.
    __m128 low0 = _mm_loadu_ps(low), low1 = _mm_loadu_ps(low + 4);
    __m128 high0 = _mm_loadu_ps(high), high1 = _mm_loadu_ps(high + 4);
    for (; i + 8 <= n; i += 8) {
        const __m128 a = _mm_loadu_ps(samples + i), b = _mm_loadu_ps(samples + i + 4);
        low0 = _mm_min_ps(a, low0);
        low1 = _mm_min_ps(b, low1);
        high0 = _mm_max_ps(a, high0);
        high1 = _mm_max_ps(b, high1);
    }
    _mm_storeu_ps(low, low0);
    _mm_storeu_ps(low + 4, low1);
    _mm_storeu_ps(high, high0);
    _mm_storeu_ps(high + 4, high1);
#endif
    for (; i < n; ++i) {
        const float v = samples[i];
        float& lo = low[i % 8];
        float& hi = high[i % 8];
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    for (int l = 0; l < 8; ++l) {
        PeakAccumulator& a = m_accumulators[size_t(l % channels)];
        a.minimum = low[l] < a.minimum ? low[l] : a.minimum;
        a.maximum = high[l] > a.maximum ? high[l] : a.maximum;
    }
}

void FileOutput::gatherPeaks(const float* samples, int count)
{
    const int channels = int(m_accumulators.size());
    if (channels <= 0)
        return;
    const int frames = count / channels;
    // Every channel has seen the same frames, so their blocks end together.
    const int start = m_accumulators[0].frameCount;
    float loudest = m_peakOfPeaks;
    for (int j = 0; j < frames;) {
        // One stretch up to the end of the current block.
        const int length = std::min(m_blockSize - m_accumulators[0].blockCount, frames - j);
        scanFrames(samples + size_t(j) * size_t(channels), length);
        for (PeakAccumulator& a : m_accumulators) {
            // The block's extremes before this write were already weighed.
            loudest = a.maximum > loudest ? a.maximum : loudest;
            loudest = -a.minimum > loudest ? -a.minimum : loudest;
            a.frameCount += length;
            a.blockCount += length;
        }
        j += length;
        if (m_accumulators[0].blockCount == m_blockSize)
            flushPeaks();
    }
    if (loudest > m_peakOfPeaks) {
        // Where a sample-by-sample scan, channel after channel, would have
        // moved the position last: the first sample at that level.
        for (int c = 0; c < channels; ++c)
            for (int k = 0; k < frames; ++k)
                if (std::fabs(samples[size_t(k) * size_t(channels) + size_t(c)]) == loudest) {
                    m_envelope->setPosPeakOfPeaks(start + k);
                    c = channels;
                    break;
                }
        m_peakOfPeaks = loudest;
    }
}

void FileOutput::flushPeaks()
{
    for (PeakAccumulator& a : m_accumulators) {
        m_levels.push_back(EBUEnvelope::level(a.maximum));
        m_levels.push_back(EBUEnvelope::level(a.minimum));
        a = PeakAccumulator{0.0f, 0.0f, 0, a.frameCount};
    }
}

} // namespace QZMultiMedia
