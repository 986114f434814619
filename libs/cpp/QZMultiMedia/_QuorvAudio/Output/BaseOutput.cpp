/*
 * Turns writes of whole buffers, as float frames or raw bytes, into calls on the pure virtual
 * writers that a concrete output supplies, and stores a chosen output index.
 */
#include "QZMultiMedia/_QuorvAudio/Output/BaseOutput.h"

#include "QZMultiMedia/Logging.h"

#include <QDebug>

namespace QZMultiMedia {

BaseOutput::BaseOutput() = default;

BaseOutput::~BaseOutput() = default;

int BaseOutput::writeBuffer(const ZTools::Handle<AudioFloatBuffer>& buffer, int n)
{
    Q_ASSERT(qint64(n) * buffer->frameSize() <= buffer->size());
    // write() counts floats, not frames: 100 frames with a frameSize() of 2 are passed on as 200.
    return write(buffer->data(), n * buffer->frameSize());
}

bool BaseOutput::writeRaw(const ZTools::Handle<RawBuffer>& buffer, int n)
{
    Q_ASSERT(n <= buffer->size());
    return writeBytes(buffer->data(), unsigned(n));
}

bool BaseOutput::setOutputIndex(int index)
{
    m_outputIndex = index;
    return true;
}

int BaseOutput::outputIndex() const
{
    return m_outputIndex;
}

bool BaseOutput::test()
{
    qCDebug(lcMedia).noquote() << "Test";
    return true;
}

} // namespace QZMultiMedia
