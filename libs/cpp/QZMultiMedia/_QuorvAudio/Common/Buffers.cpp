/*
 * Holds interleaved float audio and converts it to and from integers. Conversions and frame copies
 * go through mapFrames(), which is handed the per-sample function, so one rule decides what
 * happens to surplus channels. The constructors and resize() keep m_size at zero exactly when
 * m_data is null, and the methods that move samples test for that.
 */
#include "QZMultiMedia/_QuorvAudio/Common/Buffers.h"

#include <limits>
#include <new>

namespace QZMultiMedia {

namespace {

// frames × channels, refused (as an allocation failure) when it does not
// fit an int.
int sampleCount(int frames, int channels)
{
    // Widened before multiplying: 2000000000 frames of 2 channels would overflow an int before the
    // check could see it.
    const long long count = static_cast<long long>(frames) * channels;
    if (count > std::numeric_limits<int>::max())
        throw std::bad_alloc();
    return int(count);
}

// One frame of `in` into one frame of `out` with the channel mapping.
template<typename In, typename Out, typename Convert>
void mapFrames(const In* in, Out* out, int frames, int inChannels, int outChannels, Convert convert)
{
    const int common = std::min(inChannels, outChannels);
    for (int f = 0; f < frames; ++f) {
        const In* source = in + size_t(f) * size_t(inChannels);
        Out* target = out + size_t(f) * size_t(outChannels);
        for (int c = 0; c < common; ++c)
            target[c] = convert(source[c]);
        for (int c = common; c < outChannels; ++c)
            target[c] = Out(0);
    }
}

// Limits to ±32767 before the cast, so 1.0 gives 32767, not 32768, which would overflow once
// multiplied by 65536. 0.5 becomes 16384 and is returned as 1073741824; fractions are cut towards
// zero.
int floatToHigh16(float x)
{
    float y = x * 32768.0f;
    y = y < 32767.0f ? y : 32767.0f;
    y = y > -32767.0f ? y : -32767.0f;
    return int(y) * 65536;
}

float high16ToFloat(int value)
{
    // The cast to short restores the sign after the unsigned shift: 0xC0000000 gives 0xC000, which
    // is -16384, hence -0.5. The lower 16 bits are dropped.
    return float(static_cast<short>(static_cast<unsigned>(value) >> 16)) * (1.0f / 32768.0f);
}

} // namespace

AudioFloatBuffer::AudioFloatBuffer(int frames, int channels)
    : m_channels(channels)
    , m_frames(frames)
{
    if (frames <= 0 || channels <= 0)
        return;
    m_size = sampleCount(frames, channels);
    // The samples are left uninitialised, so the creator must fill them before they are read.
    m_data = new float[size_t(m_size)];
}

AudioFloatBuffer::AudioFloatBuffer(const AudioFloatBuffer& other)
    : m_channels(other.m_channels)
    , m_frames(other.m_frames)
    , m_size(other.m_size)
{
    if (m_size > 0) {
        m_data = new float[size_t(m_size)];
        std::memcpy(m_data, other.m_data, sizeof(float) * size_t(m_size));
    }
}

AudioFloatBuffer::~AudioFloatBuffer()
{
    delete[] m_data;
}

void AudioFloatBuffer::resize(int frames)
{
    if (frames == m_frames)
        return;
    const int size = frames > 0 && m_channels > 0 ? sampleCount(frames, m_channels) : 0;
    // The new block is allocated before any member changes, so a failed allocation leaves the
    // buffer as it was.
    float* fresh = size > 0 ? new float[size_t(size)] : nullptr;
    const int kept = std::min(size, m_size);
    if (kept > 0)
        std::memcpy(fresh, m_data, sizeof(float) * size_t(kept));
    if (size > kept)
        std::memset(fresh + kept, 0, sizeof(float) * size_t(size - kept));
    delete[] m_data;
    m_data = fresh;
    m_size = size;
    m_frames = frames;
}

void AudioFloatBuffer::reverse()
{
    if (m_frames < 2 || !m_data)
        return;
    // Whole frames are swapped, which keeps the channel order inside each one. With an odd count
    // the middle frame stays in place.
    for (int i = 0; i < m_frames / 2; ++i) {
        float* a = m_data + size_t(i) * size_t(m_channels);
        float* b = m_data + size_t(m_frames - 1 - i) * size_t(m_channels);
        std::swap_ranges(a, a + m_channels, b);
    }
}

void AudioFloatBuffer::shift(int n)
{
    if (n == 0 || !m_data)
        return;
    const size_t frame = size_t(m_channels);
    // Negated as long long because the lowest int has no positive counterpart. Past this test the
    // shift is shorter than the buffer, so the sizes below cannot go negative.
    if (n >= m_frames || -static_cast<long long>(n) >= m_frames) {
        std::memset(m_data, 0, sizeof(float) * size_t(m_size));
    } else if (n > 0) {
        const size_t moved = size_t(m_frames - n) * frame;
        // The ranges may overlap, hence memmove. With 10 frames and n = 3, frames 3 to 9 move to 0
        // to 6, and 7 to 9 are cleared.
        std::memmove(m_data, m_data + size_t(n) * frame, sizeof(float) * moved);
        std::memset(m_data + moved, 0, sizeof(float) * size_t(n) * frame);
    } else {
        const size_t gap = size_t(-n) * frame;
        std::memmove(m_data + gap, m_data, sizeof(float) * (size_t(m_size) - gap));
        std::memset(m_data, 0, sizeof(float) * gap);
    }
}

void AudioFloatBuffer::copyFrames(const ZTools::Handle<AudioFloatBuffer>& source, int sourceFrame, int destinationFrame,
                                  int count)
{
    const int inChannels = source->frameSize();
    mapFrames(source->data() + size_t(sourceFrame) * size_t(inChannels),
              m_data + size_t(destinationFrame) * size_t(m_channels), count, inChannels, m_channels,
              [](float x) { return x; });
}

void AudioFloatBuffer::toInt32(const float* in, int* out, int frames, int inChannels, int outChannels)
{
    mapFrames(in, out, frames, inChannels, outChannels, floatToHigh16);
}

ZTools::Handle<AudioFloatBuffer> AudioFloatBuffer::fromInt32(const int* in, int frames, int inChannels, int outChannels)
{
    ZTools::Handle<AudioFloatBuffer> buffer(new AudioFloatBuffer(frames, outChannels));
    if (buffer->size() > 0)
        mapFrames(in, buffer->data(), frames, inChannels, outChannels, high16ToFloat);
    return buffer;
}

} // namespace QZMultiMedia
