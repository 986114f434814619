#pragma once

#include "QZMultiMedia/_QuorvAudio/Common/AudioIO.h"
#include "QZMultiMedia/_QuorvAudio/Common/Buffers.h"
#include "ZTools/Handle.h"

namespace QZMultiMedia {

// Any output stream of float audio.
class BaseOutput : public AudioIO
{
public:
    BaseOutput();
    ~BaseOutput() override;

    virtual bool writeBytes(const void* data, unsigned length) = 0;
    // count floats, all channels interleaved; the number written, or -1
    // when nothing could be written.
    virtual int write(const float* samples, int count) = 0;
    // The first n frames of the buffer.
    virtual int writeBuffer(const ZTools::Handle<AudioFloatBuffer>& buffer, int n);
    virtual bool writeRaw(const ZTools::Handle<RawBuffer>& buffer, int n);
    virtual bool setOutputIndex(int index);
    virtual int outputIndex() const;
    virtual bool test();

private:
    int m_outputIndex = -1;
};

} // namespace QZMultiMedia
