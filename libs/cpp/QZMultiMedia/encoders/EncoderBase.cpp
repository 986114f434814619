/*
 * Holds the default behaviour of an encoder: settings, texts and a flag are copied into protected
 * members, while run() is empty and createEncoder() returns null until a derived class overrides
 * them. The encoder type is one value for the whole process, shared by all factories.
 */
#include "QZMultiMedia/encoders/EncoderBase.h"

#include "QZMultiMedia/Logging.h"

namespace QZMultiMedia {

namespace {
int s_encoderType = 0;
} // namespace

EncoderFactory::~EncoderFactory() = default;

EncoderBase* EncoderFactory::createEncoder(int)
{
    return nullptr;
}

void EncoderFactory::setEncoderType(int type)
{
    s_encoderType = type;
}

int EncoderFactory::encoderType()
{
    return s_encoderType;
}

EncoderBase::EncoderBase(QObject* parent)
    : QObject(parent)
{
}

EncoderBase::~EncoderBase() = default;

int EncoderBase::errorStatus() const
{
    return m_nErrorStatus;
}

void EncoderBase::setText2(const QString& text)
{
    m_strText2 = text;
}

void EncoderBase::setText1(const QString& text)
{
    m_strText1 = text;
}

void EncoderBase::setSettings(const EncoderSettings& settings)
{
    m_strCodec = settings.codec;
    m_nSampleRate = settings.sampleRate;
    m_nChannels = settings.channels;
    m_nBits = settings.bits;
    m_nBitRate = settings.bitRate;
    m_nOption = settings.option;
}

void EncoderBase::setFlag(bool flag)
{
    m_bFlag = flag;
}

// Only the stored status decides: zero and positive values print nothing, whatever arguments are
// passed.
void EncoderBase::reportErrorStatus(const QString&, int, const QString&)
{
    if (m_nErrorStatus < 0)
        qCDebug(lcMedia) << "Error Status:" << m_nErrorStatus;
}

void EncoderBase::run() {}

} // namespace QZMultiMedia
