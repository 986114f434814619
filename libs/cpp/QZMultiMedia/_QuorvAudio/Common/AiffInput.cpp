/*
 * Reads the header of an uncompressed AIFF file and leaves the stream ready for its samples.
 * open() opens the stream, then walk() goes from chunk to chunk, taking the format from COMM, the
 * place of the samples from SSND and an optional text from COMT. Both COMM and SSND must be found,
 * or the open fails with a message. The sample count is settled and the stream rewound only after
 * the walk.
 */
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

// Chooses the sample format from bits(), so the bit depth must be set before this is called. Any
// other depth, 32 included, gives 0.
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
    // Clears the offset before anything can fail, so a failed open does not keep the data position
    // of an earlier file.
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
    // The FORM size only ends the walk once COMM and SSND are found, as
    // libsndfile reads it: a streamed file leaves it at 0, a cut one has
    // less than it announces.
    const qint64 formEnd = 8 + evenSize(littleWord32(header + 4));
    // The first chunk follows the 8-byte FORM header and the 4-byte form type.
    qint64 chunkStart = 12;
    bool commSeen = false;
    bool dataSeen = false;
    while (chunkStart + 8 <= m_fileBytes && !(commSeen && dataSeen && chunkStart + 8 >= formEnd)) {
        if (readChunkHeader(header, true) != 1) {
            fail(QStringLiteral("cannot read the chunk header at byte %1").arg(chunkStart));
            return false;
        }
        const quint32 size = littleWord32(header + 4);
        // AIFF pads chunks to an even length, and the pad byte is not part of the size. A COMM
        // chunk of 18 bytes at 12 puts the next one at 12 + 8 + 18 = 38; a chunk of 25 bytes takes
        // up 26 after its header.
        const qint64 next = chunkStart + 8 + evenSize(size);
        const bool isData = std::memcmp(header, "SSND", 4) == 0;
        // Only the sample data may be cut short; a chunk cut short behind
        // them leaves them whole.
        if (!isData && chunkStart + 8 + qint64(size) > m_fileBytes) {
            if (commSeen && dataSeen)
                break;
            fail(QStringLiteral("the %1 chunk is longer than the file").arg(ChunkText::name(header)));
            return false;
        }
        if (std::memcmp(header, "COMM", 4) == 0) {
            // The fields read below take 2 + 4 + 2 + 10 = 18 bytes; a longer chunk is accepted and
            // its rest skipped by the seek at the end of the loop.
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
            // The converter gives infinity for every number with the top
            // exponent; one with fraction bits is no number at all.
            const bool notANumber
                = (rate[0] & 0x7F) == 0x7F && rate[1] == 0xFF
                  && ((rate[2] & 0x7F) | rate[3] | rate[4] | rate[5] | rate[6] | rate[7] | rate[8] | rate[9]) != 0;
            // The rate is an 80-bit extended number, big end first. For 40 0E AC 44 and six zero
            // bytes the exponent is 0x400E - 16383 = 15, and the leading mantissa word 0xAC44
            // gives 44100 Hz.
            const double hertz = notANumber ? std::nan("") : extendedToDouble(rate);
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
            // Must come before setFormat(), because formatCode() picks by the depth. AIFF stores
            // samples in whole bytes, so 12-bit samples are handled by the size of their
            // container.
            settings()->setBits(containerBits(bitsPerSample));
            settings()->setFormat(formatCode());
            // Drops a fraction of a hertz: 11025.5 becomes 11025. The rate was checked above,
            // before this conversion.
            settings()->setSampleRate(int(hertz));
            // Counts the samples of all channels together, so 1000 stereo frames give 2000. The
            // product is made in 64 bits because a 32-bit frame count times the channels can
            // exceed 32 bits.
            m_fileInfo.setSamples(qint64(frames) * channelCount);
            commSeen = true;
        } else if (isData) {
            if (m_fileBytes - (chunkStart + 8) < 8) {
                fail(QStringLiteral("the file ends inside the SSND chunk's header"));
                return false;
            }
            const quint32 offset = readWord32(m_stream, true);
            readWord32(m_stream, true); // block size
            // A size below its own 8 bytes gives none: a streaming writer
            // leaves it 0, and the samples run to the end of the file.
            const bool toTheEnd = size < 8;
            // The subtraction is unsigned and would wrap for a size below 8; toTheEnd rules that
            // out first. An offset equal to size - 8 passes and gives no sample bytes.
            if (!toTheEnd && offset > size - 8) {
                fail(QStringLiteral("the SSND offset points past its chunk"));
                return false;
            }
            // Skips the 8-byte chunk header, the two 4-byte fields and the offset. For a chunk at
            // 38 with offset 0 the samples start at 54.
            const qint64 first = chunkStart + 16 + qint64(offset);
            if (first > m_fileBytes) {
                fail(QStringLiteral("the SSND chunk's samples would start %1 bytes past the end of the file")
                         .arg(first - m_fileBytes));
                return false;
            }
            // With a size of 1008 and offset 0 the length is 1000 bytes. It is the announced
            // length, even when the file ends sooner.
            setSampleData(first, toTheEnd ? m_fileBytes - first : qint64(size) - 8 - offset);
            dataSeen = true;
            // Nothing can follow samples that run to or past the end of the file, so COMM must
            // have come before them.
            if (toTheEnd || next > m_fileBytes)
                break;
        } else if (std::memcmp(header, "COMT", 4) == 0 && size >= 2) {
            const quint16 comments = readWord16(m_stream, true);
            // The first comment's text starts 10 bytes into the chunk: 2 for the number of
            // comments, 4 for the time, 2 for the marker and 2 for the length. Requiring that size
            // also keeps size - 10 below from wrapping. Further comments in the chunk are not
            // read.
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
        // Seeks to an absolute position because the branches above read different amounts of a
        // chunk, and an unknown chunk is not read at all.
        if (fseeko(m_stream, off_t(next), SEEK_SET) != 0) {
            fail(QStringLiteral("cannot move to the chunk after %1").arg(ChunkText::name(header)));
            return false;
        }
        chunkStart = next;
    }
    if (!commSeen) {
        fail(QStringLiteral("no COMM chunk"));
        return false;
    }
    if (!dataSeen) {
        fail(QStringLiteral("no SSND chunk"));
        return false;
    }
    // Runs after the walk because COMM and SSND may come in either order, and both the format and
    // the data range are known only now.
    countSamples();
    return rewind() == 0;
}

} // namespace QZMultiMedia
