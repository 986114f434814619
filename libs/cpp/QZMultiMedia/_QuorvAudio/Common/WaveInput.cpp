/*
 * Opens RIFF/WAVE files by walking their chunks and collecting the sample format, the position of
 * the samples, a comment, broadcast information and an envelope header. open() resets the state
 * and starts walk(), which hands each known chunk to its own reader and then seeks to the next
 * one. Until the walk ends, the format in the settings is the raw tag from the file, with 0
 * meaning that no fmt chunk has been read; only then does formatCode() replace it with a Settings
 * code. A step that fails records its message through fail() and returns false, which ends the
 * walk.
 */
#include "QZMultiMedia/_QuorvAudio/Common/AudioFileReaders.h"
#include "QZMultiMedia/_QuorvAudio/Common/ChunkText.h"
#include "QZMultiMedia/_QuorvAudio/Common/StreamWords.h"

#include <cstring>

namespace QZMultiMedia {

WaveInput::WaveInput() = default;

WaveInput::~WaveInput() = default;

const char* WaveInput::name() const
{
    return "WaveInput";
}

const char* WaveInput::extensions() const
{
    return "wav wave bwf";
}

// Expects the raw WAV tag in the settings, so it must run just once per file: given its own
// result, such as Unsigned8, it would return 0. 0 also stands for a tag or width without a
// matching code.
short WaveInput::formatCode()
{
    const int tag = constSettings().format();
    switch (tag) {
    case 1:
        switch (bits()) {
        case 8: return Settings::Unsigned8;
        case 16:
        case 32: return Settings::SignedLittle;
        case 24: return Settings::Signed24Normal;
        default: return 0;
        }
    case 0x101: return Settings::MuLaw;
    case 0x102: return Settings::ALaw;
    case 0x103: return Settings::ImaAdpcm;
    default: return 0;
    }
}

bool WaveInput::open(const char* path)
{
    m_fileInfo.setComment(QString());
    m_fileInfo.setDataOffset(0);
    // walk() takes 0 as "no fmt chunk yet"; a value left from an earlier file would make it skip
    // the new fmt chunk.
    settings()->setFormat(0);
    return openStream(path) && parsed(walk());
}

// Every chunk is visited from its header and left at the next even
// boundary, computed in 64 bits; nothing is read past the file's end. The
// RIFF size only ends the walk once the samples are found, as libsndfile
// reads it: a streamed file leaves it at 0xFFFFFFFF (or 0), and a file cut
// short has less than it announces.
bool WaveInput::walk()
{
    if (readChunkHeader(m_chunkHeader, false) != 1 || std::memcmp(m_chunkHeader, "RIFF", 4) != 0
        || readWord(m_formType) != 1 || std::memcmp(m_formType, "WAVE", 4) != 0) {
        fail(QStringLiteral("not a RIFF/WAVE file"));
        return false;
    }
    const quint32 riffSize = littleWord32(m_chunkHeader + 4);
    // The announced size is held to what is on disk: a 1000-byte file announcing 0xFFFFFFFF gets
    // 992.
    m_fileInfo.setFileSize(qint64(riffSize) > m_fileBytes - 8 ? m_fileBytes - 8 : evenSize(riffSize));
    const qint64 riffEnd = 8 + evenSize(riffSize);
    // The first chunk follows the 8-byte RIFF header and the 4-byte form type.
    qint64 chunkStart = 12;
    bool dataSeen = false;
    while (chunkStart + 8 <= m_fileBytes && !(dataSeen && chunkStart + 8 > riffEnd)) {
        if (readChunkHeader(m_chunkHeader, false) != 1) {
            fail(QStringLiteral("cannot read the chunk header at byte %1").arg(chunkStart));
            return false;
        }
        const quint32 size = littleWord32(m_chunkHeader + 4);
        // A chunk at byte 12 with 17 bytes of content takes a pad byte, so the next one starts at
        // 12 + 8 + 18 = 38.
        const qint64 next = chunkStart + 8 + evenSize(size);
        const bool isData = std::memcmp(m_chunkHeader, "data", 4) == 0;
        // Only the sample data may be cut short (a recording that stopped);
        // a chunk cut short behind them leaves them whole.
        if (!isData && chunkStart + 8 + qint64(size) > m_fileBytes) {
            if (dataSeen)
                break;
            fail(QStringLiteral("the %1 chunk is longer than the file").arg(ChunkText::name(m_chunkHeader)));
            return false;
        }
        if (std::memcmp(m_chunkHeader, "LIST", 4) == 0) {
            if (!readList(size))
                return false;
        } else if (std::memcmp(m_chunkHeader, "fmt ", 4) == 0 && constSettings().format() == 0) {
            // readFormat() stores a nonzero tag, so only the first fmt chunk counts.
            if (!readFormat(size))
                return false;
        } else if (isData && !dataSeen) {
            if (constSettings().format() == 0) {
                fail(QStringLiteral("the data chunk comes before the fmt chunk"));
                return false;
            }
            dataSeen = true;
            setSampleData(chunkStart + 8, size);
            // next includes the pad byte, so odd-sized data that end the file without one stop the
            // walk here too.
            if (next > m_fileBytes) {
                // Cut short: the sample data end the file.
                break;
            }
        } else if (std::memcmp(m_chunkHeader, "bext", 4) == 0) {
            if (!readBroadcastInfo(size))
                return false;
        } else if (std::memcmp(m_chunkHeader, "levl", 4) == 0) {
            if (!readEnvelope(size, chunkStart))
                return false;
        }
        // The seek is absolute, so a chunk reader may leave part of its chunk unread, as
        // readFormat() does with anything after 16 bytes.
        if (fseeko(m_stream, off_t(next), SEEK_SET) != 0) {
            fail(QStringLiteral("cannot move to the chunk after %1").arg(ChunkText::name(m_chunkHeader)));
            return false;
        }
        chunkStart = next;
    }
    if (!dataSeen) {
        fail(QStringLiteral("no data chunk"));
        return false;
    }
    if (constSettings().format() == 0) {
        fail(QStringLiteral("no fmt chunk"));
        return false;
    }
    countSamples();
    // Only now may the raw tag go, as the loop and the check above still test it.
    settings()->setFormat(formatCode());
    return rewind() == 0;
}

// The fields are read in file order, and the settings change only after every check has passed, so
// a rejected chunk leaves them as they were.
bool WaveInput::readFormat(quint32 size)
{
    if (size < 16) {
        fail(QStringLiteral("the fmt chunk is shorter than 16 bytes"));
        return false;
    }
    const quint16 tag = readWord16(m_stream, false);
    const quint16 channelCount = readWord16(m_stream, false);
    const quint32 rate = readWord32(m_stream, false);
    // Not used, but this and the next read move the stream on to the bit depth.
    readWord32(m_stream, false); // byte rate
    readWord16(m_stream, false); // block align
    const quint16 bitsPerSample = readWord16(m_stream, false);
    if (tag != 1) {
        fail(tag == 3        ? QStringLiteral("floating-point WAV files are not supported")
             : tag == 0xFFFE ? QStringLiteral("extensible WAV files (WAVE_FORMAT_EXTENSIBLE) are not supported")
                             : QStringLiteral("compressed WAV files (format %1) are not supported").arg(tag));
        return false;
    }
    if (channelCount == 0) {
        fail(QStringLiteral("the fmt chunk gives no channels"));
        return false;
    }
    if (channelCount > MaxChannels) {
        fail(QStringLiteral("the fmt chunk gives %1 channels, more than the %2 that can be read")
                 .arg(channelCount)
                 .arg(MaxChannels));
        return false;
    }
    if (bitsPerSample < 8 || bitsPerSample > 32) {
        fail(QStringLiteral("%1 bits per sample cannot be read").arg(bitsPerSample));
        return false;
    }
    const QString rateError = sampleRateError(double(rate));
    if (!rateError.isEmpty()) {
        fail(rateError);
        return false;
    }
    settings()->setFormat(short(tag));
    settings()->setChannels(short(channelCount));
    settings()->setSampleRate(int(rate));
    settings()->setBits(containerBits(bitsPerSample));
    return true;
}

// Goes through the entries of an INFO list and keeps the ICMT text as the comment; a later ICMT
// replaces an earlier one. Lists of another type are accepted and left for walk() to skip.
bool WaveInput::readList(quint32 size)
{
    if (size < 4 || readWord(m_formType) != 1) {
        fail(QStringLiteral("a LIST chunk without its type"));
        return false;
    }
    if (std::memcmp(m_formType, "INFO", 4) != 0)
        return true;
    // Bytes left in the list; its size includes the 4-byte type just read.
    qint64 count = qint64(size) - 4;
    char header[8];
    while (count >= 8) {
        if (readChunkHeader(header, false) != 1) {
            fail(QStringLiteral("the LIST chunk is cut short"));
            return false;
        }
        const quint32 subSize = littleWord32(header + 4);
        if (qint64(subSize) > count - 8) {
            fail(QStringLiteral("the %1 entry is longer than its LIST chunk").arg(ChunkText::name(header)));
            return false;
        }
        const qint64 start = ftello(m_stream);
        if (std::memcmp(header, "ICMT", 4) == 0) {
            QByteArray text(int(subSize), '\0');
            if (std::fread(text.data(), 1, subSize, m_stream) != subSize) {
                fail(QStringLiteral("the comment is cut short"));
                return false;
            }
            // The text ends at its first NUL, or takes up the whole entry if there is none.
            const int end = text.indexOf('\0');
            m_fileInfo.setComment(ChunkText::decode(end < 0 ? text : text.left(end)));
        }
        // The last entry's pad byte may be missing from the list size.
        const qint64 used = std::min(evenSize(subSize), count - 8);
        // Counted from the start of the entry's content, so it works whether or not the text was
        // read. With 13 bytes left and a 5-byte entry, used is 5 instead of 6 and count drops to
        // exactly 0.
        fseeko(m_stream, off_t(start + used), SEEK_SET);
        count -= 8 + used;
    }
    return true;
}

bool WaveInput::readBroadcastInfo(quint32 size)
{
    if (size < quint32(EBUInfo::FixedSize)) {
        fail(QStringLiteral("the bext chunk is shorter than its %1 fixed bytes").arg(int(EBUInfo::FixedSize)));
        return false;
    }
    if (size > quint32(EBUInfo::FixedSize + EBUInfo::MaxCodingHistory)) {
        fail(QStringLiteral("the bext chunk's coding history is implausibly long"));
        return false;
    }
    ZTools::Handle<EBUInfo> info(new EBUInfo);
    info->setChunkSize(int(size));
    if (!info->readChunk(m_stream)) {
        fail(QStringLiteral("the bext chunk is cut short"));
        return false;
    }
    // Stored only once the chunk has been read in full; a failure keeps the previous value, and a
    // second bext chunk replaces the first.
    m_broadcastInfo = info;
    return true;
}

bool WaveInput::readEnvelope(quint32 size, qint64 chunkStart)
{
    if (size < quint32(EBUEnvelope::HeaderSize)) {
        fail(QStringLiteral("the levl chunk is shorter than its header"));
        return false;
    }
    ZTools::Handle<EBUEnvelope> envelope(new EBUEnvelope);
    // An even size can reach 2^32, which does not fit an int, so it is held at 0x7FFFFFFE, the
    // largest even int.
    envelope->setChunkSize(int(std::min<qint64>(evenSize(size), 0x7FFFFFFE)));
    if (!envelope->readHeader(m_stream)) {
        fail(QStringLiteral("the levl chunk is cut short"));
        return false;
    }
    m_envelope = envelope;
    // This is the position of the chunk's own 8-byte header, not of its content.
    setLevlChunk(chunkStart);
    return true;
}

} // namespace QZMultiMedia
