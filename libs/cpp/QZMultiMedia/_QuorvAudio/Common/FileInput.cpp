/*
 * Opens an audio file, keeps its stream and layout, and delivers its samples as floats. openFile
 * resets the object, opens the stream, lets open() parse the container and then sets the limit up
 * to which samples may be read. The float, frame and channel readers pass through read(), which
 * gets its bytes from readBytes, where that limit is applied. Byte positions count from the first
 * sample, which lies 4 bytes after the stored data offset. Timecode texts are worked out from the
 * broadcast record, while timecode found in the audio comes from a decoder made on first demand.
 */
#include "QZMultiMedia/_QuorvAudio/Common/FileInput.h"

#include "QZContext/AppContext.h"
#include "QZMultiMedia/Logging.h"
#include "QZMultiMedia/_QuorvAudio/Common/MediaDefaults.h"
#include "QZMultiMedia/_QuorvAudio/Common/ProductionParameters.h"
#include "QZMultiMedia/_QuorvAudio/Common/SampleConversion.h"
#include "ZTools/FileNames.h"
#include "ZTools/FileReading.h"
#include "ZTools/FrameCount.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QZMultiMedia {

namespace {

// Samples converted per pass: the scratch arrays stay small and warm.
const int kChunkSamples = 16384;

// Creates missing parent folders too, but restricts just the last one to its owner. The
// permissions are set again on a folder that already existed.
bool makePrivateFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

} // namespace

FileInput::FileInput()
    : m_peakVector(new PeakVector)
{
    // The registry holds plain pointers, so the destructor has to take this object out again.
    instances().push_back(this);
}

FileInput::~FileInput()
{
    if (m_stream)
        std::fclose(m_stream);
    instances().remove(this);
}

std::list<FileInput*>& FileInput::instances()
{
    return MediaDefaults::readerRegistry();
}

void FileInput::setTempDirectory(const QString& path)
{
    MediaDefaults::temporaryFolder() = path;
}

QString FileInput::tempDirectory()
{
    const QString set = MediaDefaults::temporaryFolder();
    // An empty setting means none was chosen, and the application's cache folder is used.
    return set.isEmpty() ? QZContext::AppContext::cacheDirectory() : set;
}

const char* FileInput::name() const
{
    return "FileInput";
}

// An empty result means the rate is accepted; otherwise the text is ready for the user.
QString FileInput::sampleRateError(double hertz)
{
    // Compared before truncation: a fraction below 1 Hz is refused too.
    if (hertz >= MinSampleRate && hertz < MaxSampleRate + 1.0)
        return QString();
    // NaN fails both comparisons above and so arrives here, where it must be caught before the
    // number is formatted.
    if (std::isnan(hertz))
        return QStringLiteral("the sample rate is not a number");
    if (std::isinf(hertz))
        return QStringLiteral("the sample rate is infinite");
    // No integer cast: an AIFF's 80-bit rate can be far beyond any integer,
    // and written out whole it would take hundreds of digits.
    const bool whole = std::floor(hertz) == hertz;
    // Whole rates are shown without decimals and others with three: 800000 stays "800000", 0.5
    // becomes "0.500", and 1e20 is written as "1e+20".
    const QString value
        = std::fabs(hertz) >= 1e15 ? QString::number(hertz, 'g', 6) : QString::number(hertz, 'f', whole ? 0 : 3);
    return QStringLiteral("the sample rate of %1 Hz is outside the rates that can be read (1 Hz to 768 kHz)")
        .arg(value);
}

void FileInput::fail(const QString& why)
{
    m_error = why;
    qCDebug(lcMedia).noquote() << name() << why;
}

// --- Opening ----------------------------------------------------------------

const char* FileInput::extensions() const
{
    return "";
}

// Compares bytes at the end of the name with the blank-separated entries, so case counts: "a.WAV"
// does not end in "wav".
bool FileInput::hasExtension(const char* path) const
{
    const QByteArray name(path);
    const QList<QByteArray> entries = QByteArray(extensions()).split(' ');
    for (const QByteArray& entry : entries) {
        if (name.endsWith(entry))
            return true;
    }
    return false;
}

// Puts the object back to its state before a file was opened, so nothing of the last file shows
// through if the next one fails early. A member that depends on the file has to be reset here as
// well.
void FileInput::forgetFile()
{
    if (m_stream)
        close();
    m_fileInfo = FileInfo();
    // Assigning a FileInfo leaves the uri alone, so it is cleared separately.
    m_fileInfo.setUri(QUrl());
    setSettings(Settings());
    m_broadcastInfo = ZTools::Handle<EBUInfo>();
    m_envelope = ZTools::Handle<EBUEnvelope>();
    // The decoder was made for the previous file; dropping it makes ensureDecoder create a new
    // one.
    m_decoder = ZTools::Handle<LTCDecoder>();
    m_peakVector = ZTools::Handle<PeakVector>(new PeakVector);
    m_peakCache.clear();
    m_last[0] = m_last[1] = 0.0f;
    m_readLimit = 0;
    m_fileBytes = 0;
    m_path.clear();
    m_levlChunkStart = -1;
    m_error.clear();
}

// Returns false with the reason in m_error. The steps depend on their order: the stream must be
// open before open() parses it, and the layout must be known before the read limit can be
// computed.
bool FileInput::openFile(const char* path, bool anyExtension)
{
    forgetFile();
    if (!path) {
        fail(QStringLiteral("no file name"));
        return false;
    }
    if (!anyExtension && !hasExtension(path)) {
        fail(QStringLiteral("the name does not end in one of: ") + QLatin1String(extensions()));
        return false;
    }
    // Opened here, once, for the container parser to use: a device or a pipe
    // is refused before a byte is read or a writer waited for.
    if (!openStream(path))
        return false;
    if (m_fileBytes < 40) {
        close();
        fail(QStringLiteral("the file is too short to be audio (%1 bytes)").arg(m_fileBytes));
        return false;
    }
    m_path = QFileInfo(ZTools::fileNameFromBytes(path)).absoluteFilePath();
    // On failure the stream is closed if the parser has not done so. A reason the parser stored is
    // kept, and the general text is used only when there is none.
    if (!open(path)) {
        if (m_stream) {
            std::fclose(m_stream);
            m_stream = nullptr;
        }
        if (m_error.isEmpty())
            fail(QStringLiteral("the file could not be read"));
        return false;
    }
    // fileInfo() may hand out another object than m_fileInfo; its values are copied because
    // seeking and the read limit work on m_fileInfo.
    const FileInfo* parsed = fileInfo();
    if (parsed != &m_fileInfo)
        m_fileInfo = *parsed;
    // The absolute end of the samples: a stored offset of 40 and 1000 data bytes give 1044, as the
    // first sample is at 44. With the 0 left by forgetFile, readBytes delivers nothing.
    m_readLimit = m_fileInfo.dataOffset() + m_fileInfo.dataSize() + 4;
    // Comes after the copy above, which does not bring a uri along.
    m_fileInfo.setUri(QUrl(ZTools::fileNameFromBytes(path), QUrl::TolerantMode));
    // The parser may have noted an error on the way to a successful result.
    m_error.clear();
    return true;
}

bool FileInput::openStream(const char* path)
{
    // A stream that is already open is taken back to its start, so a parser can call this again
    // without opening the file twice.
    if (m_stream)
        return std::fseek(m_stream, 0, SEEK_SET) == 0;
    QString error;
    m_stream = ZTools::openStreamForReading(ZTools::fileNameFromBytes(path), MaxFileSize, &error, &m_fileBytes);
    if (!m_stream)
        fail(error);
    return m_stream != nullptr;
}

// Hands the parser's result through and closes the stream when it is false.
bool FileInput::parsed(bool ok)
{
    if (!ok)
        close();
    return ok;
}

// Takes the absolute position of the first sample. With first at 44, a claimed size of 2000 and a
// file of 1000 bytes, the offset becomes 40 and the size 956. A start beyond the end of the file
// gives size 0.
void FileInput::setSampleData(qint64 first, qint64 bytes)
{
    m_fileInfo.setDataOffset(first - 4);
    m_fileInfo.setDataSize(std::max<qint64>(0, std::min(bytes, m_fileBytes - first)));
}

// Needs bits, channels and data size to be set first. The count covers the samples of all channels
// together: 1003 bytes of 16-bit stereo are cut to 1000, which makes 500 samples or 250 frames.
void FileInput::countSamples()
{
    const qint64 width = bits() / 8;
    const qint64 frameBytes = width * channels();
    // Fewer than 8 bits or no channels would lead to a division by zero below, so the file counts
    // as empty.
    if (frameBytes <= 0) {
        m_fileInfo.setDataSize(0);
        m_fileInfo.setSamples(0);
        return;
    }
    const qint64 bytes = m_fileInfo.dataSize() - m_fileInfo.dataSize() % frameBytes;
    m_fileInfo.setDataSize(bytes);
    m_fileInfo.setSamples(bytes / width);
}

int FileInput::close()
{
    if (!m_stream)
        return 0;
    const int result = std::fclose(m_stream);
    // Cleared so that a second close returns 0 instead of closing the same stream twice.
    m_stream = nullptr;
    return result;
}

int FileInput::flush()
{
    return m_stream ? std::fflush(m_stream) : -1;
}

std::FILE* FileInput::filePointer()
{
    return m_stream;
}

const FileInfo* FileInput::fileInfo()
{
    return &m_fileInfo;
}

ZTools::Handle<EBUInfo> FileInput::broadcastInfo()
{
    return m_broadcastInfo;
}

ZTools::Handle<EBUEnvelope> FileInput::envelope()
{
    return m_envelope;
}

ZTools::Handle<PeakVector> FileInput::peakVector()
{
    return m_peakVector;
}

// --- Positioning ------------------------------------------------------------

int FileInput::readWord(char* buffer)
{
    // The result is -1 without a stream, 0 for a short read and 1 for success; readChunkHeader
    // answers the same way.
    if (!m_stream)
        return -1;
    return std::fread(buffer, 1, 4, m_stream) == 4 ? 1 : 0;
}

int FileInput::readChunkHeader(char* header, bool bigEndian)
{
    if (!m_stream)
        return -1;
    if (std::fread(header, 1, 8, m_stream) != 8)
        return 0;
    // Reverses the four size bytes and leaves the tag alone, so callers can treat the size as
    // little-endian in both cases: 00 00 01 00 becomes 00 01 00 00, which is 256.
    if (bigEndian) {
        std::swap(header[4], header[7]);
        std::swap(header[5], header[6]);
    }
    return 1;
}

int FileInput::seek(qint64 byteOffset)
{
    if (!m_stream)
        return -1;
    // The 4 undoes the one that setSampleData subtracts: with a stored offset of 40, seek(0) goes
    // to byte 44. A target beyond the samples is accepted, but readBytes then returns 0.
    const qint64 position = m_fileInfo.dataOffset() + 4 + byteOffset;
    if (position < 0)
        return -1;
    return fseeko(m_stream, off_t(position), SEEK_SET);
}

int FileInput::rewind()
{
    return seek(0);
}

qint64 FileInput::tell()
{
    if (!m_stream)
        return -1;
    // Inverse of seek: bytes from the first sample, negative while still in the header.
    // filePosition gives the absolute position instead.
    return ftello(m_stream) - m_fileInfo.dataOffset() - 4;
}

qint64 FileInput::filePosition()
{
    return m_stream ? qint64(ftello(m_stream)) : -1;
}

int FileInput::seekFrame(qint64 frame, int channels)
{
    // Frame 100 of 16-bit stereo is 100 * 2 * 2 = 400 bytes into the samples.
    return seek(frame * channels * (bits() / 8));
}

int FileInput::seekFrame(qint64 frame)
{
    return seekFrame(frame, channels());
}

// --- Reading ----------------------------------------------------------------

int FileInput::readBytes(char* buffer, int length)
{
    if (!m_stream || length <= 0)
        return 0;
    const qint64 position = filePosition();
    if (position < 0 || position >= m_readLimit)
        return 0;
    // Stops at the end of the samples so that chunks stored behind them are not played as audio.
    // At position 1040 with a limit of 1044, a request for 16 bytes gets 4.
    const size_t wanted = size_t(std::min<qint64>(length, m_readLimit - position));
    return int(std::fread(buffer, 1, wanted, m_stream));
}

// Counts single samples, not frames, and returns how many were converted. Samples are read in
// passes: a count of 40000 takes 16384, 16384 and 7232. The stream must stand at the start of a
// sample.
int FileInput::read(float* samples, int count)
{
    const int width = bits() / 8;
    const int code = constSettings().format();
    if (bits() != 8 && bits() != 16 && bits() != 24 && bits() != 32) {
        qCWarning(lcMedia).noquote()
            << QStringLiteral("FileInput::read() Error: %1bits data format is not supported").arg(bits());
        m_error = QStringLiteral("%1-bit samples are not supported").arg(bits());
        return 0;
    }
    if (count <= 0 || !m_stream)
        return 0;
    // Four bytes is the widest sample accepted above, so one buffer serves all widths.
    m_bytes.resize(size_t(kChunkSamples) * 4);
    int done = 0;
    while (done < count) {
        const int want = std::min(kChunkSamples, count - done);
        // The division drops an incomplete sample at the end of the data.
        const int got = readBytes(reinterpret_cast<char*>(m_bytes.data()), want * width) / width;
        const unsigned char* in = m_bytes.data();
        float* out = samples + done;
        // For 16 and 32 bits a format code that is not one of the little-endian ones is read as
        // big-endian.
        const bool little = code == Settings::SignedLittle || code == Settings::UnsignedLittle;
        const bool isUnsigned = code == Settings::UnsignedLittle || code == Settings::UnsignedBig;
        switch (bits()) {
        case 8:
            m_values.resize(size_t(kChunkSamples));
            unpackBytes8(in, m_values.data(), got);
            if (code == Settings::Unsigned8)
                unsigned8ToFloat(m_values.data(), out, got);
            else
                signed8ToFloat(m_values.data(), out, got);
            break;
        case 16:
            // Unsigned samples go through m_values as integers first, while signed ones are
            // converted straight from the bytes.
            if (isUnsigned) {
                m_values.resize(size_t(kChunkSamples));
                unpackBytes16(in, m_values.data(), got, little);
                unsigned16ToFloat(m_values.data(), out, got);
            } else {
                bytes16ToFloat(in, out, got, little);
            }
            break;
        case 24: bytes24ToFloat(in, out, got, code == Settings::Signed24Normal); break;
        // Only 32 bits can arrive here, since other widths were refused at the top.
        default:
            if (isUnsigned) {
                m_values.resize(size_t(kChunkSamples));
                unpackBytes32(in, m_values.data(), got, little);
                unsigned32ToFloat(m_values.data(), out, got);
            } else {
                bytes32ToFloat(in, out, got, little);
            }
            break;
        }
        done += got;
        // A short pass means the end of the samples or a failed read; going on could loop without
        // progress.
        if (got < want)
            break;
    }
    return done;
}

int FileInput::readFrames(float* samples, int count, int channels)
{
    // The product is formed in 64 bits because read() takes an int: 2000000000 frames of stereo
    // would overflow it.
    if (channels <= 0 || count <= 0 || qint64(count) * channels > 0x7FFFFFFF)
        return 0;
    return read(samples, count * channels) / channels;
}

int FileInput::readFrames(qint64 frame, float* samples, int count, int channels)
{
    seekFrame(frame, channels);
    return readFrames(samples, count, channels);
}

// Reads whole frames and keeps one channel, so the stream moves on past the other channels too.
// Returns the number of frames, or -1 for a channel the file does not have.
int FileInput::readChannel(float* values, int count, int channel)
{
    const int channelCount = channels();
    if (channel < 0 || channel >= channelCount)
        return -1;
    // Passes are whole frames: 6 channels give 2730 frames, or 16380 samples. The channel test
    // above has already ruled out a count of 0, and the minimum of 1 covers more than 16384
    // channels.
    const int framesPerPass = std::max(1, kChunkSamples / channelCount);
    m_floats.resize(size_t(framesPerPass) * size_t(channelCount));
    int done = 0;
    while (done < count) {
        const int want = std::min(framesPerPass, count - done);
        const int got = read(m_floats.data(), want * channelCount) / channelCount;
        for (int f = 0; f < got; ++f)
            values[done + f] = m_floats[size_t(f) * size_t(channelCount) + size_t(channel)];
        done += got;
        if (got < want)
            break;
    }
    return done;
}

int FileInput::read(const ZTools::Handle<RawBuffer>& buffer)
{
    return readBytes(buffer->data(), buffer->size());
}

int FileInput::read(const ZTools::Handle<AudioFloatBuffer>& buffer)
{
    const int channels = buffer->frameSize();
    if (channels <= 0)
        return 0;
    // Returns frames, whereas the raw buffer version returns bytes.
    return read(buffer->data(), buffer->size()) / channels;
}

int FileInput::read(const ZTools::Handle<AudioFloatBuffer>& buffer, qint64 frame)
{
    return readFrames(frame, buffer->data(), buffer->frames(), buffer->frameSize());
}

// --- Broadcast Wave record and timecode texts -------------------------------

void FileInput::saveBroadcastInfo(const char* path)
{
    if (!m_broadcastInfo.isNull())
        m_broadcastInfo->save(path);
}

void FileInput::loadBroadcastInfo(const char* path)
{
    // Without a record a fresh one is made for load to fill; an existing one is overwritten in
    // place.
    if (m_broadcastInfo.isNull())
        m_broadcastInfo = ZTools::Handle<EBUInfo>(new EBUInfo);
    m_broadcastInfo->load(path);
}

float FileInput::frameRate()
{
    ZTools::Handle<EBUInfo> info = broadcastInfo();
    return info.isNull() ? 0.0f : info->fps();
}

float FileInput::effectiveFrameRate()
{
    const float rate = frameRate();
    // A missing record gives 0 and a record without a known rate gives -1; both fall back to the
    // production's rate.
    return rate >= 1.0f ? rate : ProductionParameters::currentFps();
}

QString FileInput::scene()
{
    ZTools::Handle<EBUInfo> info = broadcastInfo();
    return info.isNull() ? QString() : info->scene();
}

QString FileInput::take()
{
    ZTools::Handle<EBUInfo> info = broadcastInfo();
    return info.isNull() ? QString() : info->take();
}

float FileInput::seconds(float rate)
{
    const int channelCount = channels();
    if (channelCount <= 0 || rate == 0)
        return 0.0f;
    // samples() counts all channels, so 96000 samples in stereo at a rate of 48000 last one
    // second.
    return float(fileInfo()->samples()) / channelCount / rate;
}

// Turns audio frames into a timecode text. At 48000 Hz and 25 fps, 96000 units give video frame
// 50; a fraction is cut off, and a sample rate of 0 gives frame 0.
QString FileInput::textOfCount(qint64 units)
{
    const int rate = sampleRate();
    const float fps = effectiveFrameRate();
    const qint64 count = rate == 0 ? 0 : qint64(double(fps) * double(units) / rate);
    return ZTools::FrameCount(count, fps).timecodeText(false, false, 0);
}

QString FileInput::startText()
{
    ZTools::Handle<EBUInfo> info = broadcastInfo();
    return textOfCount(info.isNull() ? 0 : qint64(info->timeReference()));
}

QString FileInput::endText()
{
    ZTools::Handle<EBUInfo> info = broadcastInfo();
    const qint64 reference = info.isNull() ? 0 : qint64(info->timeReference());
    const int channelCount = std::max<int>(channels(), 1);
    // The time reference counts audio frames, so the samples are divided by the channels before
    // adding. The result is the position just after the last frame.
    return textOfCount(reference + fileInfo()->samples() / channelCount);
}

QString FileInput::durationText()
{
    return textOfCount(fileInfo()->samples() / std::max<int>(channels(), 1));
}

// The position counts from the start of the file and is shifted by the time reference;
// timecodeTextAbsolute takes it as it is.
QString FileInput::timecodeText(qint64 position)
{
    ZTools::Handle<EBUInfo> info = broadcastInfo();
    return textOfCount((info.isNull() ? 0 : qint64(info->timeReference())) + position);
}

QString FileInput::timecodeTextAbsolute(qint64 position)
{
    return textOfCount(position);
}

QString FileInput::audioTempDirectory() const
{
    return tempDirectory() + QStringLiteral("/AudioTemp/");
}

QString FileInput::audioTempPath()
{
    const QString folder = audioTempDirectory();
    makePrivateFolder(folder);
    QString name = fileInfo()->uri().path();
    // Makes one flat file name out of the whole path: "/a/b.wav" becomes "_a_b.wav", so files of
    // the same name in folders a and c stay apart.
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char(':'), QLatin1Char('_'));
    return folder + name;
}

void FileInput::printInfo()
{
    auto line = [](const QString& text) { qCDebug(lcMedia).noquote() << text; };
    line(QStringLiteral("========== Input Info Begin ========="));
    line(QStringLiteral("File Pointer = ") + QString::number(quintptr(filePointer()), 16));
    BaseInput::printInfo();
    fileInfo()->printInfo();
    if (!broadcastInfo().isNull())
        broadcastInfo()->dump();
    if (!envelope().isNull())
        envelope()->dump();
    // Printed only if it already exists, so printing does not create a decoder.
    if (!m_decoder.isNull())
        m_decoder->dump();
    line(QStringLiteral("----------- TimeCode Begin ----------"));
    line(QStringLiteral("FPS=") + QString::number(double(frameRate())));
    line(QStringLiteral("START=") + startText());
    line(QStringLiteral("END=") + endText());
    line(QStringLiteral("DURATION=") + durationText());
    line(QStringLiteral("----------- TimeCode End ----------"));
    line(QStringLiteral("========== Input Info End ========="));
}

// --- Timecode ---------------------------------------------------------------

void FileInput::ensureDecoder()
{
    // Made once per file and kept until forgetFile drops it. The decoder gets a pointer to this
    // reader.
    if (m_decoder.isNull())
        m_decoder = ZTools::Handle<LTCDecoder>(new LTCDecoder(this));
}

bool FileInput::hasTimecode()
{
    ensureDecoder();
    return m_decoder->hasFrames();
}

int FileInput::timecodeChannel()
{
    ensureDecoder();
    return m_decoder->ltcChannel();
}

float FileInput::timecodeFrameRate()
{
    ensureDecoder();
    return m_decoder->frameRate();
}

int FileInput::timecodeCheck(int channel)
{
    ensureDecoder();
    // Gives -1 only when the caller names no channel and the decoder has none either.
    return channel < 0 && m_decoder->ltcChannel() < 0 ? -1 : 0;
}

LTCData FileInput::timecodeAt(qint64 frame)
{
    // Unlike the queries above this does not create a decoder: until one of them has run, the
    // answer is an entry with position -1 and an empty text.
    if (m_decoder.isNull())
        return LTCData(-1, QString(), 30.0f);
    // The decoder takes an int, so larger positions are limited rather than wrapped: 3000000000
    // becomes 2147483647.
    const int position = int(std::max<qint64>(std::min<qint64>(frame, 0x7FFFFFFF), -0x7FFFFFFF));
    return m_decoder->getLTC(position);
}

qint64 FileInput::frameOfTimecode(int hours, int minutes, int seconds, int frames)
{
    // -1 also stands for "no decoder yet", so call hasTimecode or a similar query first.
    if (m_decoder.isNull())
        return -1;
    return m_decoder->findAudioFrame(hours, minutes, seconds, frames);
}

qint64 FileInput::frameOfTimecode(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 4)
        return -1;
    // Parts after the fourth are ignored, and a part that does not start with a number counts as
    // 0, so "01:02:xx:04" is looked up as 1, 2, 0, 4.
    auto number = [&parts](int i) { return std::atoi(parts.at(i).toLocal8Bit().constData()); };
    return frameOfTimecode(number(0), number(1), number(2), number(3));
}

QString FileInput::timecodeTextAt(qint64 frame, bool userBits)
{
    return timecodeAt(frame).timecodeText(frameRate(), userBits);
}

} // namespace QZMultiMedia
