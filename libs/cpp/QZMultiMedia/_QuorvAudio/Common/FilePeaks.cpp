// The peak data of a file input: from a levl chunk in the file, from the
// envelope cache in the user's cache folder, or from a scan of the samples.

#include "QZMultiMedia/Logging.h"
#include "QZMultiMedia/_QuorvAudio/Common/FileInput.h"
#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QZMultiMedia {

namespace {

// Opens a file for reading only when it is a regular file of this user,
// reached without following a link.
std::FILE* openOwnRegularFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
}

// The object a handle holds (the handle throws when it holds none).
template<typename T>
T& held(const ZTools::Handle<T>& handle)
{
    return *handle.operator->();
}

qint64 fileSize(std::FILE* file)
{
    struct stat status;
    return ::fstat(fileno(file), &status) == 0 ? qint64(status.st_size) : -1;
}

} // namespace

QString FileInput::envelopePath()
{
    const QString path = m_path;
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QFile::encodeName(info.absoluteFilePath()));
    hash.addData(QByteArray(1, '\0'));
    hash.addData(QByteArray::number(info.size()));
    hash.addData(QByteArray(1, '\0'));
    const QDateTime modified = info.lastModified();
    hash.addData(QByteArray::number(modified.isValid() ? modified.toMSecsSinceEpoch() : 0));
    return tempDirectory() + QLatin1Char('/') + m_envelopeFolder + QLatin1Char('/')
           + QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".bef");
}

qint64 FileInput::expectedPeakFrames() const
{
    const int channelCount = constSettings().channels();
    if (channelCount <= 0)
        return 0;
    const qint64 frames = m_fileInfo.samples() / channelCount;
    return (frames + m_peakBlockSize - 1) / m_peakBlockSize;
}

// A stored envelope is used only when it describes this file the way the
// peak lookups read it: 256 frames per pair, two values, every channel,
// and peak data that fit the bytes there are.
bool FileInput::usableEnvelope(const EBUEnvelope& envelope, qint64 available) const
{
    if (!EBUEnvelope::isValidFormat(envelope.format()) || envelope.pointsPerValue() != 2
        || envelope.blockSize() != m_peakBlockSize || envelope.peakChannels() != constSettings().channels()
        || envelope.numPeakFrames() < 0 || envelope.offsetToPeaks() < 128)
        return false;
    const qint64 bytes = qint64(2) * envelope.peakChannels() * envelope.numPeakFrames() * envelope.format();
    return envelope.offsetToPeaks() - 8 + bytes <= available;
}

void FileInput::buildPeaks()
{
    if (!m_stream)
        return;
    if (m_levlChunkStart >= 0 && !m_envelope.isNull() && usableEnvelope(held(m_envelope), m_envelope->chunkSize())) {
        // The levl chunk of the file itself, wherever it stands; peaks that
        // do not describe this file in blocks of 256 are computed instead.
        buildPeakVector(m_stream, m_levlChunkStart + m_envelope->offsetToPeaks());
        seek(0);
        if (m_peakVector->channels() > 0)
            return;
    }
    m_envelope = ZTools::Handle<EBUEnvelope>(new EBUEnvelope);
    const QString path = envelopePath();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        if (std::FILE* cache = openOwnRegularFile(path)) {
            const bool loaded = loadEnvelopeStream(cache);
            std::fclose(cache);
            if (loaded)
                return;
        }
        // A cache that does not fit this file is made again.
        m_envelope = ZTools::Handle<EBUEnvelope>(new EBUEnvelope);
    }
    computePeaks();
    seek(0);
    if (!path.isEmpty())
        writeEnvelopeCache(path);
}

// Replaced whole, so a reader never sees half a file; a link in its place
// is replaced, not followed.
bool FileInput::writeEnvelopeCache(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto write = [this](std::FILE* file) { return m_envelope->save(file, held(m_peakVector), EBUEnvelope::Bytes8); };
    return ZTools::writeFileThroughStream(path, write, nullptr, ZTools::FileReplacement::ReplaceLinks);
}

int FileInput::saveEnvelope(const char* path, int format)
{
    if (m_peakVector->size() == 0)
        buildPeaks();
    return m_envelope->save(path, held(m_peakVector), format) ? 1 : 0;
}

void FileInput::loadEnvelope(const char* path)
{
    m_envelope = ZTools::Handle<EBUEnvelope>(new EBUEnvelope);
    QString error;
    std::FILE* file = ZTools::openStreamForReading(QFile::decodeName(path), EBUEnvelope::MaxFileSize, &error);
    if (!file) {
        qCWarning(lcMedia).noquote() << "FileInput::loadEnvelope:" << error;
        return;
    }
    loadEnvelopeStream(file);
    std::fclose(file);
}

// A bare levl chunk from the start of the stream, checked against this file.
bool FileInput::loadEnvelopeStream(std::FILE* stream)
{
    char header[8];
    if (std::fread(header, 1, 8, stream) != 8)
        return false;
    if (std::memcmp(header, "levl", 4) != 0) {
        qCDebug(lcMedia).noquote() << "It is not a valid EBUEnvelope file";
        return false;
    }
    const quint32 size
        = quint32(static_cast<unsigned char>(header[4])) | quint32(static_cast<unsigned char>(header[5])) << 8
          | quint32(static_cast<unsigned char>(header[6])) << 16 | quint32(static_cast<unsigned char>(header[7])) << 24;
    m_envelope->setChunkSize(int(std::min<quint32>(size + (size & 1), 0x7FFFFFFE)));
    if (!m_envelope->readHeader(stream) || !usableEnvelope(held(m_envelope), fileSize(stream) - 8)
        || m_envelope->numPeakFrames() != expectedPeakFrames())
        return false;
    buildPeakVector(stream, m_envelope->offsetToPeaks());
    return m_peakVector->channels() == m_envelope->peakChannels();
}

void FileInput::buildPeakVector(std::FILE* stream, qint64 start)
{
    const int channelCount = m_envelope->peakChannels();
    const int frames = m_envelope->numPeakFrames();
    const int format = m_envelope->format();
    if (!EBUEnvelope::isValidFormat(format)) {
        qCWarning(lcMedia).noquote() << "FileInput::buildPeakVector() Error: Unknown EBU Envelope format";
        return;
    }
    if (channelCount <= 0 || frames < 0 || fseeko(stream, off_t(start), SEEK_SET) != 0)
        return;
    const qint64 values = qint64(channelCount) * frames * 2;
    const qint64 available = fileSize(stream) - start;
    if (values * format > available)
        return;
    std::vector<unsigned char> bytes(size_t(values * format));
    if (std::fread(bytes.data(), 1, bytes.size(), stream) != bytes.size())
        return;

    PeakVector peaks(channelCount);
    for (int c = 0; c < channelCount; ++c)
        peaks.channel(c).reserve(size_t(frames));
    const float scale = format == EBUEnvelope::Bytes16 ? 1.0f / 65535.0f : 1.0f / 255.0f;
    auto value = [&](qint64 i) {
        return format == EBUEnvelope::Bytes16 ? float(bytes[size_t(2 * i)] | bytes[size_t(2 * i + 1)] << 8) * scale
                                              : float(bytes[size_t(i)]) * scale;
    };
    qint64 i = 0;
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channelCount; ++c, i += 2)
            peaks.channel(c).emplace_back(value(i), -value(i + 1));
    }
    held(m_peakVector) = peaks;
}

// One pass over the file for all channels: (maximum, minimum) of every
// block of 256 frames, and the first frame of the loudest sample (the
// earlier channel winning a tie).
void FileInput::computePeaks()
{
    m_peakVector->clear();
    // Called straight after opening a file that has no levl chunk, there
    // is no envelope yet to note the block size and the loudest frame in.
    if (m_envelope.isNull())
        m_envelope = ZTools::Handle<EBUEnvelope>(new EBUEnvelope);
    m_envelope->setBlockSize(m_peakBlockSize);
    const int channelCount = channels();
    if (channelCount <= 0 || !m_stream)
        return;
    PeakVector peaks(channelCount);
    const qint64 totalFrames = m_fileInfo.samples() / channelCount;
    // The header's counts are only claims: reserve and read in amounts a
    // bad header cannot blow up (a file may claim 65535 channels).
    const size_t blocks = size_t((totalFrames + m_peakBlockSize - 1) / m_peakBlockSize);
    if (blocks * size_t(channelCount) <= (size_t(1) << 22)) {
        for (int c = 0; c < channelCount; ++c)
            peaks.channel(c).reserve(blocks);
    }

    std::vector<float> loudest(size_t(channelCount), 0.0f);
    std::vector<qint64> loudestAt(size_t(channelCount), 0);
    const size_t blockFloats = size_t(m_peakBlockSize) * size_t(channelCount);
    const int blocksPerPass = int(std::clamp<size_t>((size_t(1) << 20) / blockFloats, 1, 64));
    std::vector<float> samples(size_t(blocksPerPass) * m_peakBlockSize * size_t(channelCount));
    seek(0);
    qint64 frame = 0;
    for (;;) {
        const int got = readFrames(samples.data(), blocksPerPass * m_peakBlockSize, channelCount);
        if (got <= 0)
            break;
        for (int start = 0; start < got; start += m_peakBlockSize) {
            const int length = std::min(m_peakBlockSize, got - start);
            for (int c = 0; c < channelCount; ++c) {
                const float* x = samples.data() + size_t(start) * size_t(channelCount) + size_t(c);
                float high = 0.0f, low = 0.0f, top = 0.0f;
                for (int k = 0; k < length; ++k) {
                    const float v = x[size_t(k) * size_t(channelCount)];
                    high = v > high ? v : high;
                    low = v < low ? v : low;
                    const float m = std::fabs(v);
                    top = m > top ? m : top;
                }
                peaks.channel(c).emplace_back(high, low);
                if (top > loudest[size_t(c)]) {
                    int k = 0;
                    while (std::fabs(x[size_t(k) * size_t(channelCount)]) != top)
                        ++k;
                    loudest[size_t(c)] = top;
                    loudestAt[size_t(c)] = frame + start + k;
                }
            }
        }
        frame += got;
        if (got < blocksPerPass * m_peakBlockSize)
            break;
    }
    int best = 0;
    for (int c = 1; c < channelCount; ++c) {
        if (loudest[size_t(c)] > loudest[size_t(best)])
            best = c;
    }
    m_envelope->setPosPeakOfPeaks(int(std::min<qint64>(loudestAt[size_t(best)], 0x7FFFFFFF)));
    held(m_peakVector) = peaks;
}

const float* FileInput::peakAt(int position, int channel, float samplesPerPoint)
{
    if (m_peakVector->channels() == 0)
        buildPeaks();
    const float s = samplesPerPoint;
    const int block = m_peakBlockSize;
    position = std::max(position, 0);
    auto stored = [this, channel](qint64 index) {
        const PeakVector& peaks = held(m_peakVector);
        if (channel < 0 || channel >= peaks.channels() || peaks.channel(channel).empty()) {
            m_last[0] = m_last[1] = 0.0f;
        } else {
            const PeakVector::Channel& pairs = peaks.channel(channel);
            const PeakVector::Pair& pair = pairs[size_t(std::min<qint64>(index, qint64(pairs.size()) - 1))];
            m_last[0] = pair.first;
            m_last[1] = pair.second;
        }
        return m_last;
    };
    auto single = [this, channel](qint64 frame) {
        float value = 0.0f;
        seekFrame(frame, channels());
        m_last[0] = readChannel(&value, 1, channel) == 1 ? value : 0.0f;
        m_last[1] = 0.0f;
        return m_last;
    };

    if (s > block)
        return stored(qint64(double(position) * (double(s) / block)));
    if (s == block)
        return stored(position);
    if (s == 1.0f)
        return single(position);
    if (s < 1.0f)
        return single(qint64(double(s) * position));
    if (s > 1.0f && s < block) {
        if (const PeakVector::Pair* hit = m_peakCache.find(position, channel, s)) {
            m_last[0] = hit->first;
            m_last[1] = hit->second;
            return m_last;
        }
        const int n = int(s);
        std::vector<float> values(static_cast<size_t>(n));
        seekFrame(qint64(double(position) * s), channels());
        const int got = readChannel(values.data(), n, channel);
        float low = 0.0f, high = 0.0f;
        for (int i = 0; i < got; ++i) {
            low = std::min(low, values[size_t(i)]);
            high = std::max(high, values[size_t(i)]);
        }
        m_last[0] = low;
        m_last[1] = high;
        m_peakCache.insert(position, channel, s, PeakVector::Pair(low, high));
    }
    return m_last;
}

} // namespace QZMultiMedia
