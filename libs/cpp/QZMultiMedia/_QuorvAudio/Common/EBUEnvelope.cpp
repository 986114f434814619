/*
 * Writes "levl" chunks and reads their headers back. The save() overloads differ only in where the
 * levels come from and where the bytes go; they end in write(), which checks the format and size,
 * fills the header members, then sends header and values to the stream. load() checks the tag,
 * takes the size and leaves the rest to readHeader(); the peak values themselves are not read. The
 * header members are shared by both directions, so a save overwrites most of what a load put
 * there.
 */
#include "QZMultiMedia/_QuorvAudio/Common/EBUEnvelope.h"

#include "QZMultiMedia/Logging.h"
#include "QZMultiMedia/_QuorvAudio/Common/ChunkText.h"
#include "QZMultiMedia/_QuorvAudio/Common/PeakVector.h"
#include "QZMultiMedia/_QuorvAudio/Common/SampleConversion.h"
#include "QZMultiMedia/_QuorvAudio/Common/StreamWords.h"
#include "ZTools/FileNames.h"
#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"
#include "ZTools/FrameCount.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QZMultiMedia {

namespace {

// Must be even: write() adds values in pairs and tests for a full buffer only after the second, so
// an odd size would be stepped over.
const int kStaging = 2048;

} // namespace

EBUEnvelope::EBUEnvelope()
    : m_timeStamp(TimeStampWidth, QLatin1Char(' '))
{
}

EBUEnvelope::~EBUEnvelope() = default;

void EBUEnvelope::setTimeStamp(const QString& text)
{
    m_timeStamp = ChunkText::padded(text.left(TimeStampWidth), TimeStampWidth, QLatin1Char(' '));
}

qint64 EBUEnvelope::chunkSizeFor(int channels, int frames, int format)
{
    // Computed in 64 bits so that write() can detect a chunk that is too large. Two channels of
    // 100 frames in format 2 give 120 + 2 * 2 * 100 * 2 = 920 bytes.
    return HeaderSize + qint64(2) * channels * frames * (format == Bytes16 ? 2 : 1);
}

quint16 EBUEnvelope::level(float value)
{
    // The sign is dropped, so a minimum of -0.5 and a maximum of 0.5 both give 32767 (32767.5 cut
    // down).
    const float magnitude = std::fabs(value);
    const float y = magnitude < 1.0f ? magnitude * 65535.0f : 65535.0f;
    return y == y ? quint16(y) : 0;
}

bool EBUEnvelope::save(std::FILE* stream, const PeakVector& peaks, int format)
{
    return write(stream, peaks.channels(), peaks.size(), format, [&peaks](int frame, int channel, quint16* pair) {
        const PeakVector::Pair peak = peaks.peakOrZero(frame, channel);
        pair[0] = level(peak.first);
        pair[1] = level(peak.second);
    });
}

bool EBUEnvelope::save(std::FILE* stream, const std::deque<quint16>& levels, int channels, int format)
{
    // Only complete frames are written: 11 levels on 2 channels make 5 pairs, so 2 frames, and the
    // last 3 levels are ignored. This also keeps the iterator below within the deque.
    const qint64 pairs = qint64(levels.size() / 2);
    const int frames = channels > 0 ? int(std::min<qint64>(pairs / channels, 0x7FFFFFFF)) : 0;
    auto at = levels.begin();
    // Called in order, frame by frame and channel by channel.
    return write(stream, channels, frames, format, [&at](int, int, quint16* pair) {
        pair[0] = *at++;
        pair[1] = *at++;
    });
}

template<typename PairAt>
bool EBUEnvelope::write(std::FILE* stream, int channels, int frames, int format, PairAt pairAt)
{
    if (!isValidFormat(format)) {
        // A header announcing values that never follow would corrupt the
        // file behind it: write nothing.
        qCWarning(lcMedia).noquote() << "Unknown envelopes creation format" << format;
        return false;
    }
    const qint64 size = chunkSizeFor(channels, frames, format);
    if (size > 0x7FFFFFFF) {
        qCWarning(lcMedia).noquote() << "EBUEnvelope::save: the peak data do not fit a chunk";
        return false;
    }
    // The block size and the position of the peak of peaks are not set here. They are written as
    // they stand, so callers set them before saving.
    m_version = 0;
    m_numPeakFrames = frames;
    m_peakChannels = channels;
    m_pointsPerValue = 2;
    m_offsetToPeaks = PeakOffset;
    m_format = format;
    m_chunkSize = int(size);

    // The chunk gets the current time, not m_timeStamp, which stays unchanged. Latin-1 gives one
    // byte per character, so 28 characters fill the field exactly.
    const QByteArray stamp = ChunkText::padded(ZTools::currentTimestampText(), TimeStampWidth, QLatin1Char(' '))
                                 .left(TimeStampWidth)
                                 .toLatin1();
    bool ok = std::fwrite("levl", 1, 4, stream) == 4;
    // The order of this list is the layout in the file, and readHeader() expects the same order
    // after the size. Tag, nine words, time stamp and reserved bytes add up to 4 + 36 + 28 + 60 =
    // 128, the value of PeakOffset.
    for (int value : {m_chunkSize, m_version, m_format, m_pointsPerValue, m_blockSize, m_peakChannels, m_numPeakFrames,
                      m_posPeakOfPeaks, m_offsetToPeaks})
        ok = ok && writeWord32(quint32(value), stream, false) == 1;
    ok = ok && std::fwrite(stamp.constData(), 1, TimeStampWidth, stream) == size_t(TimeStampWidth);
    ok = ok && std::fwrite(m_reserved, 1, ReservedSize, stream) == size_t(ReservedSize);
    if (!ok) {
        qCWarning(lcMedia).noquote() << "EBUEnvelope::save: header writing error";
        return false;
    }

    const bool wide = format == Bytes16;
    int values[kStaging];
    unsigned char bytes[kStaging * 2];
    int staged = 0;
    // Packs the staged values to one or two bytes each and writes them in one call. The count is
    // reset before the write, so even after a failure the loop can go on filling the array from
    // its start.
    auto flush = [&]() {
        if (staged == 0)
            return true;
        if (wide)
            packBytes16(values, bytes, staged * 2, true);
        else
            packBytes8(values, bytes, staged);
        const size_t length = size_t(staged) * (wide ? 2 : 1);
        staged = 0;
        if (std::fwrite(bytes, 1, length, stream) != length) {
            qCWarning(lcMedia).noquote() << "EBUEnvelope::save: error while writing the peak data";
            return false;
        }
        return true;
    };
    for (int i = 0; i < frames; ++i) {
        for (int k = 0; k < channels; ++k) {
            quint16 pair[2];
            pairAt(i, k, pair);
            values[staged++] = wide ? pair[0] : pair[0] / 257;
            values[staged++] = wide ? pair[1] : pair[1] / 257;
            // A failed write does not end the loop; the failure is remembered in ok and later
            // batches are still attempted.
            if (staged == kStaging && !flush())
                ok = false;
        }
    }
    // Writes the last, partly filled batch; with nothing staged it succeeds without writing.
    if (!flush())
        ok = false;
    return ok;
}

namespace {

// Writes a file of its own with `save`; false when it could not be made,
// written or closed.
template<typename Save>
bool saveToFile(const char* path, Save save, QString* error)
{
    QString reason;
    if (ZTools::writeFileThroughStream(ZTools::fileNameFromBytes(path), save, &reason))
        return true;
    qCWarning(lcMedia).noquote() << "EBUEnvelope::save:" << reason;
    // Set on failure only, so on success the caller's string keeps its earlier content.
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool EBUEnvelope::save(const char* path, const PeakVector& peaks, int format, QString* error)
{
    return saveToFile(
        path, [&](std::FILE* file) { return save(file, peaks, format); }, error);
}

bool EBUEnvelope::save(const char* path, const std::deque<quint16>& levels, int channels, int format, QString* error)
{
    return saveToFile(
        path, [&](std::FILE* file) { return save(file, levels, channels, format); }, error);
}

bool EBUEnvelope::readHeader(std::FILE* stream)
{
    // Zeroed first so that a short read leaves the missing fields at 0. The members are assigned
    // even then, so the caller must check the result before using them.
    unsigned char header[HeaderSize] = {};
    const bool complete = std::fread(header, 1, HeaderSize, stream) == size_t(HeaderSize);
    auto word = [&header](int index) {
        const unsigned char* b = header + 4 * index;
        // Assembled byte by byte as little-endian, which gives the same result on any host. The
        // bytes are widened to unsigned first, because shifting the top one by 24 could overflow
        // an int.
        return int(quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24);
    };
    m_version = word(0);
    m_format = word(1);
    m_pointsPerValue = word(2);
    m_blockSize = word(3);
    m_peakChannels = word(4);
    m_numPeakFrames = word(5);
    m_posPeakOfPeaks = word(6);
    m_offsetToPeaks = word(7);
    // The eight words take 32 bytes, so the time stamp starts there. The reserved bytes after it
    // are consumed but not stored.
    setTimeStamp(ChunkText::decode(reinterpret_cast<const char*>(header + 32), TimeStampWidth));
    return complete;
}

bool EBUEnvelope::load(const char* path)
{
    QString error;
    std::FILE* file = ZTools::openStreamForReading(ZTools::fileNameFromBytes(path), MaxFileSize, &error);
    if (!file) {
        qCWarning(lcMedia).noquote() << "EBUEnvelope::load:" << error;
        return false;
    }
    char tag[4];
    bool ok = std::fread(tag, 1, 4, file) == 4 && std::memcmp(tag, "levl", 4) == 0;
    if (!ok)
        qCWarning(lcMedia).noquote() << "EBUEnvelope::load:" << path << "holds no levl chunk";
    const quint32 size = readWord32(file, false);
    if (ok) {
        // An odd size is rounded up to include the pad byte, so 121 becomes 122. The limit is the
        // largest even value an int can hold.
        setChunkSize(int(std::min<quint32>(size + (size & 1), 0x7FFFFFFE)));
        ok = readHeader(file);
    }
    std::fclose(file);
    return ok;
}

void EBUEnvelope::dump() const
{
    auto line = [](const char* label, const QString& value) { qCDebug(lcMedia).noquote() << label + value; };
    qCDebug(lcMedia).noquote() << "----- EBU Envelope Begin ------";
    line("Version = ", QString::number(m_version));
    line("Format = ", QString::number(m_format));
    line("PointsPerValue = ", QString::number(m_pointsPerValue));
    line("BlockSize = ", QString::number(m_blockSize));
    line("PeakChannels = ", QString::number(m_peakChannels));
    line("NumPeakFrames = ", QString::number(m_numPeakFrames));
    line("PosPeakOfPeaks = ", QString::number(m_posPeakOfPeaks));
    line("OffsetToPeaks = ", QString::number(m_offsetToPeaks));
    line("ChunkSize = ", QString::number(m_chunkSize));
    line("TimeStamp = ", m_timeStamp);
    qCDebug(lcMedia).noquote() << "----- EBU Envelope End ------";
}

} // namespace QZMultiMedia
