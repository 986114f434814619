/*
 * Opens an audio file by trying a WAV reader first and an AIFF reader second, then hands calls on
 * to whichever accepted it. The chosen reader holds the stream, the read position and the peaks;
 * this object keeps copies of its settings, file description, envelope and broadcast record.
 * openFile() has to succeed before the other calls give real data: until then, and after a failed
 * open, they return zeros, empty handles, null or -1. Loading an envelope or a broadcast record
 * through this object also renews the matching copy.
 */
#include "QZMultiMedia/_QuorvAudio/Common/GeneralFileInput.h"

#include "QZMultiMedia/_QuorvAudio/Common/AudioFileReaders.h"
#include "QZMultiMedia/_QuorvAudio/Common/MediaDefaults.h"
#include "ZTools/FileNames.h"
#include "ZTools/FileReading.h"

#include <cstring>

namespace QZMultiMedia {

namespace {

// A pair, because callers of peakAt() read two values through the pointer.
float g_noPeak[2] = {0.0f, 0.0f};

} // namespace

GeneralFileInput::GeneralFileInput() = default;

GeneralFileInput::~GeneralFileInput() = default;

// Parses no container itself, so it refuses every path; files are opened through openFile().
bool GeneralFileInput::open(const char*)
{
    return false;
}

bool GeneralFileInput::openFile(const char* path, bool anyExtension)
{
    // The old state goes before the first attempt, so a failed open cannot leave the previous
    // file's reader or description answering.
    m_reader = ZTools::Handle<FileInput>();
    m_broadcastInfo = ZTools::Handle<EBUInfo>();
    m_envelope = ZTools::Handle<EBUEnvelope>();
    m_fileInfo = FileInfo();
    m_fileInfo.setUri(QUrl());
    setSettings(Settings());

    ZTools::Handle<FileInput> wave(new WaveInput);
    if (wave->openFile(path, anyExtension)) {
        m_reader = wave;
    } else {
        ZTools::Handle<FileInput> aiff(new AiffInput);
        if (aiff->openFile(path, anyExtension)) {
            m_reader = aiff;
        } else {
            // Say what the reader of the file's own kind found wrong.
            char magic[4] = {};
            std::FILE* file
                = path ? ZTools::openStreamForReading(ZTools::fileNameFromBytes(path), MaxFileSize) : nullptr;
            if (file) {
                if (std::fread(magic, 1, 4, file) != 4)
                    std::memset(magic, 0, 4);
                std::fclose(file);
            }
            // The first four bytes decide whose message is kept: a damaged file starting with FORM
            // reports the AIFF reader's reason, although the WAV reader refused it too. A null
            // path or a file that could not be read leaves four zero bytes, matches neither and
            // ends with the WAV reader's message. The comparison below needs that reader's exact
            // wording, so the two texts must change together.
            if (std::memcmp(magic, "RIFF", 4) == 0)
                m_error = wave->errorString();
            else if (std::memcmp(magic, "FORM", 4) == 0)
                m_error = aiff->errorString();
            else if (wave->errorString() == QLatin1String("not a RIFF/WAVE file"))
                m_error = QStringLiteral("neither a WAV nor an AIFF file");
            else
                m_error = wave->errorString();
            return false;
        }
    }
    // FileInput's inline sampleRate(), channels() and bits() look at this object's own settings,
    // so these must match the reader's.
    setSettings(*m_reader->settings());
    m_fileInfo = *m_reader->fileInfo();
    m_fileInfo.setUri(m_reader->fileInfo()->uri());
    // Taken as they stand at opening. buildPeaks() may give the reader a new envelope later, which
    // is why envelope() asks the reader instead of returning this copy.
    m_envelope = m_reader->envelope();
    m_broadcastInfo = m_reader->broadcastInfo();
    m_error.clear();
    return true;
}

QString GeneralFileInput::typeName() const
{
    switch (type()) {
    case BWF: return QStringLiteral("BWF");
    case WAVE: return QStringLiteral("WAVE");
    case AIFF: return QStringLiteral("AIFF");
    default: return QStringLiteral("UNKNOWN");
    }
}

// Worked out afresh on each call from the reader's name(), so renaming a reader class's string
// breaks it. A WAV file counts as BWF as soon as its reader holds a broadcast record.
GeneralFileInput::FileType GeneralFileInput::type() const
{
    if (m_reader.isNull())
        return UNKNOWN;
    const char* readerName = m_reader->name();
    if (std::strcmp(readerName, "WaveInput") == 0)
        return m_reader->broadcastInfo().isNull() ? WAVE : BWF;
    if (std::strcmp(readerName, "AiffInput") == 0)
        return AIFF;
    return UNKNOWN;
}

int GeneralFileInput::sampleRate() const
{
    return m_reader.isNull() ? 0 : m_reader->sampleRate();
}

short GeneralFileInput::channels() const
{
    return m_reader.isNull() ? 0 : m_reader->channels();
}

short GeneralFileInput::bits() const
{
    return m_reader.isNull() ? 0 : m_reader->bits();
}

// Null without a reader, so test it before using it as a string; type() checks the reader first
// for that reason.
const char* GeneralFileInput::name() const
{
    return m_reader.isNull() ? nullptr : m_reader->name();
}

// Everything else goes to the wrapped reader, or gives the empty answer.
#define BC_FORWARD(call, none) return m_reader.isNull() ? none : m_reader->call

void GeneralFileInput::printInfo()
{
    if (!m_reader.isNull())
        m_reader->printInfo();
}

short GeneralFileInput::formatCode()
{
    BC_FORWARD(formatCode(), short(0));
}

void GeneralFileInput::buildPeaks()
{
    if (!m_reader.isNull())
        m_reader->buildPeaks();
}

// In FileInput's lookup, position 10 at 512 samples per point takes stored block 10 * 512 / 256 =
// 20, while at 4 samples per point it reads frames 40 to 43 from the file. The second kind moves
// the read position, so seek again before going on with sequential reads.
const float* GeneralFileInput::peakAt(int position, int channel, float samplesPerPoint)
{
    BC_FORWARD(peakAt(position, channel, samplesPerPoint), g_noPeak);
}

int GeneralFileInput::readBytes(char* buffer, int length)
{
    BC_FORWARD(readBytes(buffer, length), 0);
}

int GeneralFileInput::read(const ZTools::Handle<RawBuffer>& buffer)
{
    BC_FORWARD(read(buffer), 0);
}

int GeneralFileInput::read(const ZTools::Handle<AudioFloatBuffer>& buffer)
{
    BC_FORWARD(read(buffer), 0);
}

int GeneralFileInput::read(const ZTools::Handle<AudioFloatBuffer>& buffer, qint64 frame)
{
    BC_FORWARD(read(buffer, frame), 0);
}

int GeneralFileInput::read(float* samples, int count)
{
    BC_FORWARD(read(samples, count), 0);
}

// Byte and frame calls share the reader's single position, so a seek here also decides where the
// next readFrames() without a frame starts.
int GeneralFileInput::seek(qint64 byteOffset)
{
    BC_FORWARD(seek(byteOffset), 0);
}

qint64 GeneralFileInput::tell()
{
    BC_FORWARD(tell(), qint64(0));
}

int GeneralFileInput::flush()
{
    BC_FORWARD(flush(), 0);
}

int GeneralFileInput::rewind()
{
    BC_FORWARD(rewind(), 0);
}

qint64 GeneralFileInput::filePosition()
{
    BC_FORWARD(filePosition(), qint64(0));
}

int GeneralFileInput::seekFrame(qint64 frame, int channels)
{
    BC_FORWARD(seekFrame(frame, channels), 0);
}

int GeneralFileInput::seekFrame(qint64 frame)
{
    BC_FORWARD(seekFrame(frame), 0);
}

int GeneralFileInput::readFrames(qint64 frame, float* samples, int count, int channels)
{
    BC_FORWARD(readFrames(frame, samples, count, channels), 0);
}

int GeneralFileInput::readFrames(float* samples, int count, int channels)
{
    BC_FORWARD(readFrames(samples, count, channels), 0);
}

// Gives 1 when saved and 0 on failure or without a reader. FileInput builds missing peaks first,
// which can mean a scan of the whole file.
int GeneralFileInput::saveEnvelope(const char* path, int format)
{
    BC_FORWARD(saveEnvelope(path, format), 0);
}

void GeneralFileInput::loadEnvelope(const char* path)
{
    if (!m_reader.isNull()) {
        // The reader puts a new envelope object in place of its old one, so the handle copied at
        // opening has to be fetched again.
        m_reader->loadEnvelope(path);
        m_envelope = m_reader->envelope();
    }
}

void GeneralFileInput::saveBroadcastInfo(const char* path)
{
    if (!m_reader.isNull())
        m_reader->saveBroadcastInfo(path);
}

void GeneralFileInput::loadBroadcastInfo(const char* path)
{
    if (!m_reader.isNull()) {
        m_reader->loadBroadcastInfo(path);
        m_broadcastInfo = m_reader->broadcastInfo();
    }
}

ZTools::Handle<EBUInfo> GeneralFileInput::broadcastInfo()
{
    BC_FORWARD(broadcastInfo(), ZTools::Handle<EBUInfo>());
}

ZTools::Handle<EBUEnvelope> GeneralFileInput::envelope()
{
    BC_FORWARD(envelope(), ZTools::Handle<EBUEnvelope>());
}

// Without a reader this points to a shared empty description, so callers need no null test.
const FileInfo* GeneralFileInput::fileInfo()
{
    BC_FORWARD(fileInfo(), &MediaDefaults::emptyFileInfo());
}

ZTools::Handle<PeakVector> GeneralFileInput::peakVector()
{
    BC_FORWARD(peakVector(), ZTools::Handle<PeakVector>());
}

std::FILE* GeneralFileInput::filePointer()
{
    BC_FORWARD(filePointer(), nullptr);
}

// The reader is kept after closing, so type() and name() still answer for the file.
int GeneralFileInput::close()
{
    BC_FORWARD(close(), 0);
}

int GeneralFileInput::timecodeCheck(int channel)
{
    BC_FORWARD(timecodeCheck(channel), -1);
}

LTCData GeneralFileInput::timecodeAt(qint64 frame)
{
    BC_FORWARD(timecodeAt(frame), LTCData(-1, QString(), 30.0f));
}

// -1 marks no result, since 0 is the file's first frame.
qint64 GeneralFileInput::frameOfTimecode(int hours, int minutes, int seconds, int frames)
{
    BC_FORWARD(frameOfTimecode(hours, minutes, seconds, frames), qint64(-1));
}

qint64 GeneralFileInput::frameOfTimecode(const QString& text)
{
    BC_FORWARD(frameOfTimecode(text), qint64(-1));
}

bool GeneralFileInput::hasTimecode()
{
    BC_FORWARD(hasTimecode(), false);
}

int GeneralFileInput::timecodeChannel()
{
    BC_FORWARD(timecodeChannel(), -1);
}

// 0 without a reader, so check it before dividing by it.
float GeneralFileInput::timecodeFrameRate()
{
    BC_FORWARD(timecodeFrameRate(), 0.0f);
}

#undef BC_FORWARD

} // namespace QZMultiMedia
