/*
 * Converts interleaved floats to PCM and streams them, with the RIFF chunks around them, into a
 * replacement file. Opening writes the header with zeros for the RIFF and data sizes, writing
 * appends samples and counts their bytes, and closing adds the peak envelope, patches the sizes
 * and puts the file in place. m_stream is borrowed from m_file and tells whether a file is open;
 * m_writeFailed remembers a failed write so that close() gives up the replacement. The timecode
 * functions turn sample counts into text from the same settings and EBUInfo.
 */
#include "QZMultiMedia/_QuorvAudio/Output/WaveOutput.h"

#include "QZMultiMedia/Logging.h"
#include "QZMultiMedia/_QuorvAudio/Common/ChunkText.h"
#include "QZMultiMedia/_QuorvAudio/Common/ProductionParameters.h"
#include "QZMultiMedia/_QuorvAudio/Common/SampleConversion.h"
#include "QZMultiMedia/_QuorvAudio/Common/StreamWords.h"
#include "ZTools/FileNames.h"
#include "ZTools/FileWriting.h"
#include "ZTools/FrameCount.h"

#include <QDebug>

namespace QZMultiMedia {

namespace {

// Samples converted per pass: the scratch arrays stay in the cache.
const int kChunk = 8192;
const qint64 kMaxRiffSize = 0xFFFFFFFFLL;

} // namespace

WaveOutput::WaveOutput(const char* path, const Settings& settings, const QString& comment,
                       const ZTools::Handle<EBUInfo>& ebuInfo, bool makeBext)
    : FileOutput(path, settings, comment, ebuInfo)
{
    QString why;
    if (!isSupported(settings, &why)) {
        fail(QStringLiteral("WaveOutput: ") + why);
        qCDebug(lcMedia).noquote() << "Can not create the ouput file: " << path;
        return;
    }
    // Without makeBext nothing is prepared here, yet an EBUInfo passed in is still written, since
    // writeHeader() looks only at whether the handle is null.
    if (makeBext) {
        if (m_ebuInfo.isNull())
            m_ebuInfo = ZTools::Handle<EBUInfo>(new EBUInfo);
        m_ebuInfo->prepareForWriting(m_fileInfo.uri().toLocalFile(), settings.sampleRate(), settings.bits(),
                                     settings.channels());
    }
    const short bits = settings.bits();
    // The parameter hides the member function, hence this->. The format must be set before any
    // write(), which picks its conversion by it; 16 and 32 bits share SignedLittle and are told
    // apart by the bit count.
    this->settings()->setFormat(bits == 24  ? Settings::Signed24Normal
                                : bits == 8 ? Settings::Unsigned8
                                            : Settings::SignedLittle);
    m_bytesPerSample = bits / 8;
    // Scratch only as large as this width needs: fresh pages cost more than
    // the conversion of a short recording.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    if (bits == 24)
        m_values.resize(kChunk);
#else
    if (bits > 8)
        m_values.resize(kChunk);
#endif
    m_bytes.resize(size_t(kChunk) * size_t(m_bytesPerSample));
    if (!open(path))
        qCDebug(lcMedia).noquote() << "Can not create the ouput file: " << path;
}

WaveOutput::~WaveOutput()
{
    // Finishes a recording that was never closed. A virtual call in a destructor stops at this
    // class, so an override of close() in a derived class is not reached.
    if (m_stream)
        close();
}

bool WaveOutput::isSupported(const Settings& settings, QString* why)
{
    auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    const int channels = settings.channels();
    const int bits = settings.bits();
    if (channels < 1)
        return refuse(QStringLiteral("a WAV file needs at least one channel (%1 asked for)").arg(channels));
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return refuse(QStringLiteral("%1 bits per sample cannot be written (8, 16, 24 or 32)").arg(bits));
    if (settings.sampleRate() <= 0)
        return refuse(QStringLiteral("the sample rate %1 Hz is not possible").arg(settings.sampleRate()));
    // Block alignment has 16 bits in the header and the byte rate 32. At 32 bits per sample, 16383
    // channels give 65532 and pass the first test; 16384 give 65536 and are refused.
    const qint64 blockAlign = qint64(channels) * (bits / 8);
    if (blockAlign > 0xFFFF || blockAlign * settings.sampleRate() > kMaxRiffSize)
        return refuse(QStringLiteral("%1 channels of %2 bits at %3 Hz do not fit a WAV header")
                          .arg(channels)
                          .arg(bits)
                          .arg(settings.sampleRate()));
    return true;
}

const char* WaveOutput::name() const
{
    return "WaveOutput";
}

int WaveOutput::waveVersion() const
{
    return 0;
}

bool WaveOutput::setLevlFormat(int format)
{
    if (!EBUEnvelope::isValidFormat(format)) {
        fail(QStringLiteral("WaveOutput: peak value format %1 is not defined (1 or 2)").arg(format));
        return false;
    }
    // Takes effect only when an envelope is saved, so it can still change until close(); fits()
    // reserves room for the wider format whichever is chosen.
    m_levlFormat = format;
    return true;
}

bool WaveOutput::saveEnvelope(const char* path)
{
    // Before close() this covers finished blocks only; the partial one joins m_levels when
    // finish() flushes it.
    return m_envelope->save(path, m_levels, int(m_accumulators.size()), m_levlFormat);
}

bool WaveOutput::open(const char* path)
{
    m_fileInfo.setDataSize(0);
    m_writeFailed = false;
    m_openError.clear();
    QString why;
    if (!isSupported(constSettings(), &why)) {
        fail(QStringLiteral("WaveOutput: ") + why);
        return false;
    }
    // The old file stays until close() has the new one complete; the
    // replacement gathers the samples into large blocks.
    m_file.reset(new ZTools::FileReplacement(ZTools::fileNameFromBytes(path)));
    m_stream = m_file->open() ? m_file->stream() : nullptr;
    if (!m_stream) {
        m_openError = QStringLiteral("WaveOutput: ") + m_file->failureText();
        fail(m_openError);
        m_file.reset();
        return false;
    }
    if (std::fwrite("RIFF", 1, 4, m_stream) != 4) {
        fail(QStringLiteral("WaveOutput: write error of the ") + ZTools::fileNameFromBytes(path) + QStringLiteral(": ")
             + m_file->errorString());
        dropFile();
        return false;
    }
    if (!writeHeader()) {
        fail(QStringLiteral("WaveOutput: write error of the header of ") + ZTools::fileNameFromBytes(path)
             + QStringLiteral(": ") + m_file->errorString());
        dropFile();
        return false;
    }
    return true;
}

void WaveOutput::failNotOpen()
{
    // Why the file could not be opened says more than that it is not open,
    // and was said once already.
    if (m_openError.isEmpty())
        fail(QStringLiteral("WaveOutput: the file is not open"));
    else
        m_error = m_openError;
}

bool WaveOutput::writeHeader()
{
    std::FILE* f = m_stream;
    m_fileInfo.setSizeOffset(std::ftell(f));
    if (writeWord32(0, f, false) != 1 || std::fwrite("WAVE", 1, 4, f) != 4)
        return false;
    // Counts what follows the RIFF size field, so it starts with the 4 bytes of WAVE and leaves
    // out the first 8 bytes of the file. With neither bext nor comment it ends at 4 + 24 + 8 = 36.
    qint64 fileSize = 4;

    if (!m_ebuInfo.isNull()) {
        if (!m_ebuInfo->writeChunk(f))
            return false;
        const int size = m_ebuInfo->chunkSize();
        fileSize += 8 + size + (size & 1);
    }

    const QByteArray comment = ChunkText::encode(m_fileInfo.comment());
    if (!comment.isEmpty()) {
        const qint64 n = comment.size();
        // INFO, ICMT and the inner size take 12 bytes, the terminating zero one more, and a pad
        // keeps the total even. A 5-byte comment gives 4 + 14 = 18 without a pad, a 4-byte one
        // also gives 18, with a pad. The inner size n + 1 counts the zero but not the pad.
        const qint64 listSize = (n & ~qint64(1)) + 14;
        const bool ok = std::fwrite("LIST", 1, 4, f) == 4 && writeWord32(quint32(listSize), f, false) == 1
                        && std::fwrite("INFOICMT", 1, 8, f) == 8 && writeWord32(quint32(n + 1), f, false) == 1
                        && std::fwrite(comment.constData(), 1, size_t(n), f) == size_t(n) && writeByte(0, f) == 1
                        && (n % 2 == 1 || writeByte(0, f) == 1);
        if (!ok)
            return false;
        fileSize += listSize + 8;
    }

    const Settings& s = constSettings();
    const unsigned blockAlign = unsigned(s.channels()) * unsigned(s.bits() / 8);
    const bool ok
        = std::fwrite("fmt ", 1, 4, f) == 4 && writeWord32(16, f, false) == 1 && writeWord16(1, f, false) == 1
          && writeWord16(unsigned(s.channels()), f, false) == 1 && writeWord32(quint32(s.sampleRate()), f, false) == 1
          && writeWord32(quint32(s.sampleRate()) * blockAlign, f, false) == 1 && writeWord16(blockAlign, f, false) == 1
          && writeWord16(unsigned(s.bits()), f, false) == 1 && std::fwrite("data", 1, 4, f) == 4;
    if (!ok)
        return false;
    fileSize += 24;
    // This is the offset of the data chunk's size field, not of the first sample, which lies 4
    // bytes further on.
    m_fileInfo.setDataOffset(std::ftell(f));
    if (writeWord32(0, f, false) != 1)
        return false;
    fileSize += 8;
    m_fileInfo.setFileSize(fileSize);
    return fileSize <= kMaxRiffSize;
}

bool WaveOutput::fits(qint64 moreBytes) const
{
    const qint64 data = m_fileInfo.dataSize() + moreBytes;
    const int channels = constSettings().channels();
    // With 256-frame blocks, 1000 frames reserve 1000 / 256 + 1 = 4 blocks. 512 frames reserve 3,
    // because flushPeaks() in finish() appends a block even when it is empty.
    const qint64 frames = m_bytesPerSample > 0 ? data / m_bytesPerSample / channels : 0;
    // Room for the envelope close() appends: one pair per channel for every
    // block, one more for the last, at the widest value format.
    const qint64 levl = 8 + EBUEnvelope::chunkSizeFor(channels, int(frames / m_blockSize + 1), 2);
    return m_fileInfo.fileSize() + data + (data & 1) + levl <= kMaxRiffSize;
}

// Takes bytes as they are, already in the file's sample format, and gathers no peaks from them;
// the envelope covers only what came through write().
bool WaveOutput::writeBytes(const void* data, unsigned length)
{
    if (!m_stream) {
        failNotOpen();
        return false;
    }
    if (!fits(length)) {
        fail(QStringLiteral("WaveOutput: the data would pass the 4 GiB size limit of a WAV file"));
        return false;
    }
    // Only what reached the file is counted: the header must not claim more.
    if (!m_file->write(data, length)) {
        m_writeFailed = true;
        fail(QStringLiteral("WaveOutput: error writing: ") + m_file->failureText());
        return false;
    }
    m_fileInfo.setDataSize(m_fileInfo.dataSize() + qint64(length));
    return true;
}

int WaveOutput::write(const float* samples, int count)
{
    if (!m_stream) {
        failNotOpen();
        return -1;
    }
    if (count <= 0)
        return 0;
    const short code = constSettings().format();
    const short bits = constSettings().bits();
    const bool supported = code == Settings::Unsigned8 || code == Settings::Signed24Normal
                           || (code == Settings::SignedLittle && (bits == 16 || bits == 32));
    if (!supported) {
        fail(QStringLiteral("WaveOutput::write() Error: the following settings are not supported;"));
        constSettings().printInfo();
        return -1;
    }
    // The whole request is tested before gatherPeaks(), so one that does not fit leaves the peaks
    // and the file untouched. writeBytes() tests each pass again.
    if (!fits(qint64(count) * m_bytesPerSample)) {
        fail(QStringLiteral("WaveOutput: the data would pass the 4 GiB size limit of a WAV file"));
        return -1;
    }

    gatherPeaks(samples, count);

    int* values = m_values.data();
    unsigned char* bytes = m_bytes.data();
    // 20000 samples go out in passes of 8192, 8192 and 3616. A failure in a later pass returns -1
    // although the earlier passes are already written and counted in the data size.
    for (int done = 0; done < count; done += kChunk) {
        const int n = std::min(kChunk, count - done);
        const float* in = samples + done;
        int length = 0;
        if (code == Settings::Unsigned8) {
            floatToByte8(in, bytes, n);
            length = n;
        } else if (code == Settings::Signed24Normal) {
            floatToSigned24(in, values, n);
            packBytes24(values, bytes, n * 3);
            length = n * 3;
        } else if (bits == 16) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            // The same values as floatToSigned16 and packBytes16, in one pass.
            floatToShort16(in, reinterpret_cast<short*>(bytes), n);
#else
            floatToSigned16(in, values, n);
            packBytes16(values, bytes, n * 2, true);
#endif
            length = n * 2;
        } else {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            // Little-endian words are the values as they lie in memory.
            floatToSigned32(in, reinterpret_cast<int*>(bytes), n);
#else
            floatToSigned32(in, values, n);
            packBytes32(values, bytes, n * 4, true);
#endif
            length = n * 4;
        }
        if (!writeBytes(bytes, unsigned(length)))
            return -1;
    }
    return count;
}

bool WaveOutput::close()
{
    if (!m_stream) {
        failNotOpen();
        return false;
    }
    bool ok = finish();
    // finish() can succeed while m_writeFailed is set, by an earlier lost write or by its own pad
    // byte, and such a file must not replace the old one.
    if (ok && m_writeFailed) {
        fail(QStringLiteral("WaveOutput: samples were lost to an earlier write error"));
        ok = false;
    }
    // Only a whole file takes the old one's place.
    if (ok && !m_file->commit()) {
        fail(QStringLiteral("WaveOutput: error closing: ") + m_file->failureText());
        ok = false;
    }
    // Runs after a successful commit() too, so cancel() must leave a committed file alone.
    dropFile();
    return ok;
}

void WaveOutput::dropFile()
{
    m_stream = nullptr;
    if (m_file)
        m_file->cancel();
    m_file.reset();
}

// Everything close() does before the new file takes the old one's place.
bool WaveOutput::finish()
{
    std::FILE* f = m_stream;
    const qint64 dataSize = m_fileInfo.dataSize();
    // An odd byte count, such as three 8-bit mono samples, needs a pad byte so that the next chunk
    // starts at an even offset; the data size itself stays unpadded. A failure here does not
    // return: the flag makes close() refuse the file.
    if ((dataSize & 1) && writeByte(0, f) != 1) {
        m_writeFailed = true;
        fail(QStringLiteral("WaveOutput: error writing the pad byte"));
    }

    // Order matters from here: the last block joins m_levels before the save, and the envelope
    // goes out right behind the data, before any seek moves the stream.
    flushPeaks();
    if (!m_envelope->save(f, m_levels, int(m_accumulators.size()), m_levlFormat)) {
        fail(QStringLiteral("WaveOutput: error writing the peak envelope: ") + m_file->failureText());
        return false;
    }
    const qint64 levlSize = 8 + m_envelope->chunkSize();

    const qint64 riffSize = m_fileInfo.fileSize() + dataSize + (dataSize & 1) + levlSize;
    if (riffSize > kMaxRiffSize) {
        fail(QStringLiteral("WaveOutput: the file passed the 4 GiB size limit of a WAV file"));
        return false;
    }
    if (std::fseek(f, long(m_fileInfo.sizeOffset()), SEEK_SET) != 0 || writeWord32(quint32(riffSize), f, false) != 1
        || std::fseek(f, long(m_fileInfo.dataOffset()), SEEK_SET) != 0 || writeWord32(quint32(dataSize), f, false) != 1
        || std::fflush(f) != 0) {
        fail(QStringLiteral("WaveOutput: error patching the sizes in the header: ") + m_file->failureText());
        return false;
    }
    return true;
}

float WaveOutput::timecodeRate() const
{
    // No EBUInfo counts as rate 0, so it takes the same fallback as a stored rate below 1.
    const float rate = m_ebuInfo.isNull() ? 0.0f : m_ebuInfo->fps();
    return rate < 1.0f ? ProductionParameters::currentFps() : rate;
}

// Frames at the timecode rate of `units` of the sample rate, as a 32-bit count.
QString WaveOutput::timecodeAt(double units) const
{
    const int s = constSettings().sampleRate();
    const float rate = timecodeRate();
    // The cast drops the fraction: at 48000 Hz and 25 fps, 96000 units give frame 50, while 1000
    // units, about 0.52 of a frame, give 0. The zero test keeps a missing sample rate out of the
    // division.
    const qint32 count = s == 0 ? 0 : qint32(qint64(double(rate) * units / s));
    return ZTools::FrameCount(count, rate).timecodeText(false, false, 0);
}

QString WaveOutput::durationTimecode() const
{
    const int channels = constSettings().channels();
    if (m_bytesPerSample <= 0 || channels <= 0)
        return timecodeAt(0);
    // The data size counts the bytes of all channels: 192000 bytes of 16-bit stereo are 96000
    // samples, or 48000 per channel, which is one second at 48 kHz.
    const qint64 written = m_fileInfo.dataSize() / m_bytesPerSample;
    return timecodeAt(double(qint64(float(written) / channels)));
}

QString WaveOutput::positionTimecode(int samplePosition) const
{
    return timecodeAt(samplePosition);
}

QString WaveOutput::startTimecode() const
{
    return timecodeAt(m_ebuInfo.isNull() ? 0.0 : double(m_ebuInfo->timeReference()));
}

void WaveOutput::printInfo()
{
    auto line = [](const QString& text) { qCDebug(lcMedia).noquote() << text; };
    line(QStringLiteral("==== Wave Info Begin ===="));
    AudioIO::printInfo();
    line(QStringLiteral("Name = ") + QLatin1String(name()));
    line(QStringLiteral("File Descriptor = ") + QString::number(quintptr(m_stream)));
    line(QStringLiteral("Wave Version = ") + QString::number(waveVersion()));
    constSettings().printInfo();
    m_fileInfo.printInfo();
    line(QStringLiteral("==== Wave Info End ===="));
}

} // namespace QZMultiMedia
