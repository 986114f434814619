#pragma once

#include "QZMultiMedia/_QuorvAudio/Common/AudioIO.h"
#include "ZTools/Handle.h"

#include <algorithm>
#include <cstring>

namespace QZMultiMedia {

// Raw bytes of a stream. A copy gets the bytes but the default stream
// settings; assignment keeps the target's settings.
template<typename T>
class Buffer : public AudioIO
{
public:
    explicit Buffer(int size)
        : m_size(std::max(size, 0))
        , m_data(new T[size_t(m_size)])
    {
    }

    Buffer(const Buffer& other)
        : AudioIO()
        , m_size(other.m_size)
        , m_data(new T[size_t(m_size)])
    {
        std::copy(other.m_data, other.m_data + m_size, m_data);
    }

    Buffer& operator=(const Buffer& other)
    {
        if (this == &other)
            return *this;
        if (m_size != other.m_size) {
            T* fresh = new T[size_t(other.m_size)];
            delete[] m_data;
            m_data = fresh;
            m_size = other.m_size;
        }
        std::copy(other.m_data, other.m_data + m_size, m_data);
        return *this;
    }

    ~Buffer() override { delete[] m_data; }

    int size() const { return m_size; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }

private:
    int m_size;
    T* m_data;
};

class RawBuffer : public Buffer<char>
{
public:
    explicit RawBuffer(int size)
        : Buffer<char>(size)
    {
    }
};

// Interleaved float frames in the nominal range -1.0 to +1.0.
class AudioFloatBuffer
{
public:
    // With frames or channels 0 or less the buffer has no samples.
    AudioFloatBuffer(int frames, int channels);
    AudioFloatBuffer(const AudioFloatBuffer& other);
    AudioFloatBuffer& operator=(const AudioFloatBuffer& other) = delete;
    virtual ~AudioFloatBuffer();

    int frameSize() const { return m_channels; }
    int frames() const { return m_frames; }
    int size() const { return m_size; }
    float* data() { return m_data; }
    const float* data() const { return m_data; }

    // Keeps the first samples, fills new ones with 0.0.
    void resize(int frames);
    void reverse();
    // n > 0 moves the content n frames earlier, n < 0 later; the frames
    // left behind become silence.
    void shift(int n);
    // Copies frames with the channel mapping of toInt32; the caller keeps
    // both ranges inside the buffers.
    void copyFrames(const ZTools::Handle<AudioFloatBuffer>& source, int sourceFrame, int destinationFrame, int count);

    // Floats to integers carrying a 16-bit value in their upper half, and
    // back. Extra output channels get zero; extra input channels are
    // dropped.
    static void toInt32(const float* in, int* out, int frames, int inChannels, int outChannels);
    static ZTools::Handle<AudioFloatBuffer> fromInt32(const int* in, int frames, int inChannels, int outChannels);

private:
    int m_channels;
    int m_frames;
    int m_size = 0;
    float* m_data = nullptr;
};

} // namespace QZMultiMedia
