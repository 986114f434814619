#include "QZMultiMedia/_QuorvAudio/Common/AudioFileReaders.h"
#include "QZMultiMedia/_QuorvAudio/Common/ChunkText.h"
#include "QZMultiMedia/_QuorvAudio/Common/SampleConversion.h"
#include "QZMultiMedia/_QuorvAudio/Common/StreamWords.h"

#include <cmath>
#include <cstring>

namespace QZMultiMedia {

AiffInput::AiffInput() = default;

AiffInput::~AiffInput() = default;

const char* AiffInput::name() const
{
    return "AiffInput";
}

const char* AiffInput::extensions() const
{
    return "aif aiff";
}

short AiffInput::formatCode()
{
    switch (bits()) {
    case 8: return Settings::Signed8;
    case 16: return Settings::SignedBig;
    case 24: return Settings::Signed24Swapped;
    default: return 0;
    }
}

bool AiffInput::open(const char* path)
{
    m_fileInfo.setDataOffset(0);
    return openStream(path) && parsed(walk());
}

bool AiffInput::walk()
{
    char header[8];
    char form[4];
    if (readChunkHeader(header, true) != 1 || std::memcmp(header, "FORM", 4) != 0 || readWord(form) != 1) {
        fail(QStringLiteral("not an AIFF file"));
        return false;
    }
    if (std::memcmp(form, "AIFC", 4) == 0) {
        fail(QStringLiteral("AIFF-C files are not supported"));
        return false;
    }
    if (std::memcmp(form, "AIFF", 4) != 0) {
        fail(QStringLiteral("not an AIFF file"));
        return false;
    }
    qint64 remaining = evenSize(littleWord32(header + 4)) - 4;
    bool commSeen = false;
    bool dataSeen = false;
    while (remaining > 8) {
        const qint64 chunkStart = ftello(m_stream);
        if (readChunkHeader(header, true) != 1)
            break; // the FORM size may overstate the file: its end ends the walk
        const quint32 size = littleWord32(header + 4);
        const qint64 next = chunkStart + 8 + evenSize(size);
        remaining -= 8 + evenSize(size);
        const bool isData = std::memcmp(header, "SSND", 4) == 0;
        if (!isData && chunkStart + 8 + qint64(size) > m_fileBytes) {
            fail(QStringLiteral("a chunk is longer than the file"));
            return false;
        }
        if (std::memcmp(header, "COMM", 4) == 0) {
            if (size < 18) {
                fail(QStringLiteral("the COMM chunk is shorter than 18 bytes"));
                return false;
            }
            const quint16 channelCount = readWord16(m_stream, true);
            const quint32 frames = readWord32(m_stream, true);
            const quint16 bitsPerSample = readWord16(m_stream, true);
            unsigned char rate[10];
            if (std::fread(rate, 1, 10, m_stream) != 10) {
                fail(QStringLiteral("the COMM chunk is cut short"));
                return false;
            }
            const double hertz = extendedToDouble(rate);
            if (channelCount == 0 || channelCount > MaxChannels) {
                fail(QStringLiteral("the COMM chunk gives %1 channels").arg(channelCount));
                return false;
            }
            if (bitsPerSample < 8 || bitsPerSample > 32) {
                fail(QStringLiteral("%1 bits per sample cannot be read").arg(bitsPerSample));
                return false;
            }
            const QString rateError = sampleRateError(hertz);
            if (!rateError.isEmpty()) {
                fail(rateError);
                return false;
            }
            settings()->setChannels(short(channelCount));
            settings()->setBits(containerBits(bitsPerSample));
            settings()->setFormat(formatCode());
            settings()->setSampleRate(int(hertz));
            m_fileInfo.setSamples(qint64(frames) * channelCount);
            commSeen = true;
        } else if (isData) {
            if (size < 8) {
                fail(QStringLiteral("the SSND chunk is shorter than 8 bytes"));
                return false;
            }
            const quint32 offset = readWord32(m_stream, true);
            readWord32(m_stream, true); // block size
            if (offset > size - 8) {
                fail(QStringLiteral("the SSND offset points past its chunk"));
                return false;
            }
            const qint64 first = chunkStart + 16 + offset;
            m_fileInfo.setDataOffset(first - 4);
            m_fileInfo.setDataSize(std::min<qint64>(qint64(size) - 8 - offset, m_fileBytes - first));
            dataSeen = true;
        } else if (std::memcmp(header, "COMT", 4) == 0 && size >= 2) {
            const quint16 comments = readWord16(m_stream, true);
            if (comments > 0 && size >= 10) {
                readWord32(m_stream, true); // time stamp
                readWord16(m_stream, true); // marker
                const quint16 count = readWord16(m_stream, true);
                if (count > size - 10) {
                    fail(QStringLiteral("the comment is longer than its chunk"));
                    return false;
                }
                if (count > 0) {
                    QByteArray text(count, '\0');
                    if (std::fread(text.data(), 1, count, m_stream) != count) {
                        fail(QStringLiteral("the comment is cut short"));
                        return false;
                    }
                    m_fileInfo.setComment(ChunkText::decode(text));
                }
            }
        }
        if (next >= m_fileBytes)
            break;
        if (fseeko(m_stream, off_t(next), SEEK_SET) != 0) {
            fail(QStringLiteral("cannot move to the next chunk"));
            return false;
        }
    }
    if (!commSeen) {
        fail(QStringLiteral("no COMM chunk"));
        return false;
    }
    if (!dataSeen) {
        fail(QStringLiteral("no SSND chunk"));
        return false;
    }
    m_fileInfo.setSamples(m_fileInfo.dataSize() / (bits() / 8));
    return rewind() == 0;
}

} // namespace QZMultiMedia
