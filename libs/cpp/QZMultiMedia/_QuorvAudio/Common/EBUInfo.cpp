/*
 * Holds a Broadcast Wave "bext" record in memory and moves it to and from a stream. A writer calls
 * prepareForWriting, which stamps origin, date, tags and coding history, and then writeChunk or
 * save; the time reference is set separately. A reader hands the size field to setChunkSize before
 * readChunk, which load does itself after checking the tag. Writing and reading share one field
 * order, 602 fixed bytes followed by the history, so a change in writeChunk needs its twin in
 * readChunk.
 */
#include "QZMultiMedia/_QuorvAudio/Common/EBUInfo.h"

#include "QZMultiMedia/Logging.h"
#include "QZMultiMedia/_QuorvAudio/Common/ChunkText.h"
#include "QZMultiMedia/_QuorvAudio/Common/ProductionParameters.h"
#include "QZMultiMedia/_QuorvAudio/Common/StreamWords.h"
#include "ZTools/FileNames.h"
#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"
#include "ZTools/datetime/BuildDate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>

#include <cstring>

namespace QZMultiMedia {

namespace {

// The write takes exactly width bytes from the array, so ChunkText::field has to return at least
// that many. A fixed field written with another length would shift everything behind it in the
// record.
bool writeField(const QString& text, int width, std::FILE* stream)
{
    const QByteArray bytes = ChunkText::field(text, width);
    return std::fwrite(bytes.constData(), 1, size_t(width), stream) == size_t(width);
}

// Reads up to `width` bytes; what the stream does not deliver stays NUL.
bool readField(std::FILE* stream, int width, QString& text)
{
    QByteArray bytes(width, '\0');
    const size_t got = std::fread(bytes.data(), 1, size_t(width), stream);
    text = ChunkText::decode(bytes);
    return got == size_t(width);
}

// Binary twin of readField: a short read zeroes the rest, so the array keeps nothing from an
// earlier record. With a count of 64 and 10 bytes left in the stream, bytes 10 to 63 become zero
// and the result is false.
bool readBytes(std::FILE* stream, unsigned char* into, int count)
{
    const size_t got = std::fread(into, 1, size_t(count), stream);
    if (got < size_t(count))
        std::memset(into + got, 0, size_t(count) - got);
    return got == size_t(count);
}

} // namespace

EBUInfo::EBUInfo()
{
    setDescription(QString());
    setOriginator(QString());
    setOriginatorReference(QString());
    // These two texts already have their field widths, 10 and 8 characters, so they need no
    // padding through the setters.
    m_originationDate = QStringLiteral("0000-00-00");
    m_originationTime = QStringLiteral("00:00:00");
    std::memset(m_umid, 0, sizeof m_umid);
    std::memset(m_reserved, 0, sizeof m_reserved);
}

// The description is provisional: a rate of 25 gives "sSPEED=25", and setProductionTags later
// replaces the whole text, taking the rate from m_fps again.
EBUInfo::EBUInfo(quint32 timeReferenceLow, quint32 timeReferenceHigh, float fps)
    : EBUInfo()
{
    m_timeReferenceLow = timeReferenceLow;
    m_timeReferenceHigh = timeReferenceHigh;
    m_fps = fps;
    setDescription(QStringLiteral("sSPEED=") + QString::number(double(fps), 'g', 6));
}

// m_chunkSize is not taken over, so a copy starts with 0 and needs setChunkSize before its own
// readChunk can pick up a history. A new field has to be added both here and in operator=.
EBUInfo::EBUInfo(const EBUInfo& other)
    : m_description(other.m_description)
    , m_originator(other.m_originator)
    , m_originatorReference(other.m_originatorReference)
    , m_originationDate(other.m_originationDate)
    , m_originationTime(other.m_originationTime)
    , m_timeReferenceLow(other.m_timeReferenceLow)
    , m_timeReferenceHigh(other.m_timeReferenceHigh)
    , m_version(other.m_version)
    , m_codingHistory(other.m_codingHistory)
    , m_fps(other.m_fps)
{
    std::memcpy(m_umid, other.m_umid, sizeof m_umid);
    std::memcpy(m_reserved, other.m_reserved, sizeof m_reserved);
}

EBUInfo& EBUInfo::operator=(const EBUInfo& other)
{
    // memcpy must not get overlapping memory, so self-assignment has to leave before the copies
    // below. As in the copy constructor m_chunkSize is left out; here the target keeps its own
    // value.
    if (this == &other)
        return *this;
    m_description = other.m_description;
    m_originator = other.m_originator;
    m_originatorReference = other.m_originatorReference;
    m_originationDate = other.m_originationDate;
    m_originationTime = other.m_originationTime;
    m_timeReferenceLow = other.m_timeReferenceLow;
    m_timeReferenceHigh = other.m_timeReferenceHigh;
    m_version = other.m_version;
    std::memcpy(m_umid, other.m_umid, sizeof m_umid);
    std::memcpy(m_reserved, other.m_reserved, sizeof m_reserved);
    m_codingHistory = other.m_codingHistory;
    m_fps = other.m_fps;
    return *this;
}

EBUInfo::~EBUInfo() = default;

void EBUInfo::setDescription(const QString& text)
{
    m_description = ChunkText::padded(text, DescriptionWidth);
}

void EBUInfo::setOriginator(const QString& text)
{
    m_originator = ChunkText::padded(text, OriginatorWidth);
}

void EBUInfo::setOriginatorReference(const QString& text)
{
    m_originatorReference = ChunkText::padded(text, OriginatorReferenceWidth);
}

void EBUInfo::setOriginationDate(const QString& text)
{
    m_originationDate = ChunkText::padded(text, DateWidth);
}

void EBUInfo::setOriginationTime(const QString& text)
{
    m_originationTime = ChunkText::padded(text, TimeWidth);
}

void EBUInfo::setTimeReference(quint64 value)
{
    // The record stores the 64-bit count as two words: 0x100000005 becomes low 5 and high 1, and
    // timeReference joins them again.
    m_timeReferenceLow = quint32(value & 0xFFFFFFFFu);
    m_timeReferenceHigh = quint32(value >> 32);
}

quint64 EBUInfo::timeReference() const
{
    return (quint64(m_timeReferenceHigh) << 32) | m_timeReferenceLow;
}

void EBUInfo::setUmidByte(int position, unsigned char value)
{
    // Positions outside 0 to 63 are ignored here and read as 0 in umidByte, so a wrong index
    // cannot touch the neighbouring fields.
    if (position >= 0 && position < UmidSize)
        m_umid[position] = value;
}

int EBUInfo::umidByte(int position) const
{
    return position >= 0 && position < UmidSize ? m_umid[position] : 0;
}

void EBUInfo::addCodingHistory(int sampleRate, int bits, int channels)
{
    const QString mode = channels == 1   ? QStringLiteral("mono")
                         : channels == 2 ? QStringLiteral("stereo")
                                         : QString::number(channels) + QStringLiteral("CH");
    // Appends to the existing history, one line per call. 48000, 24 and 6 channels add
    // "A=PCM,F=48000,W=24,M=6CH,T=" and a line end.
    m_codingHistory += QStringLiteral("A=PCM,F=") + QString::number(sampleRate) + QStringLiteral(",W=")
                       + QString::number(bits) + QStringLiteral(",M=") + mode + QStringLiteral(",T=\r\n");
}

// chunkSize and writeChunk both take the history from here, so the size field agrees with the
// bytes that follow. The length counts encoded bytes, which can be more than the characters of the
// text.
QByteArray EBUInfo::historyBytes() const
{
    // Other programs read the history up to its first NUL.
    QByteArray bytes = ChunkText::encode(m_codingHistory);
    bytes.replace('\0', QByteArray());
    return bytes;
}

int EBUInfo::chunkSize() const
{
    // The pad byte that writeChunk may add is not counted, as RIFF demands: a history of 35 bytes
    // gives 637 although 638 bytes follow the size field.
    return FixedSize + historyBytes().size();
}

QString EBUInfo::replaceBlanks(const QString& text, QChar with)
{
    QString copy = text;
    copy.replace(QLatin1Char(' '), with);
    return copy;
}

// Builds the description as one tag per line and replaces the former text. The take and scene
// lines appear only when there is a value for them.
void EBUInfo::setProductionTags(const QString& fileName)
{
    const QDate today = QDate::currentDate();
    // Without user bits the current date stands in as eight digits, day first, and the "$" in
    // front is added below.
    QString bits = userBits();
    if (bits.isEmpty())
        bits = today.toString(QStringLiteral("ddMMyyyy"));

    // m_fps starts at -1 for "not known", so a value below 1 falls back to the production's rate.
    const float rate = m_fps < 1.0f ? ProductionParameters::currentFps() : m_fps;
    char speed[64];
    std::snprintf(speed, sizeof speed, "%6.3f", double(rate));
    // The format gives 25 as "25.000", six characters, but 100 as "100.000"; the cut turns that
    // into "100.00" and keeps the number six characters wide.
    speed[6] = '\0';

    // The name of the file without its folders: the folders say nothing
    // about the take and may say more than the user wants to share.
    const QString name = QFileInfo(fileName).fileName();

    QString text = QStringLiteral("sUBITS=$") + bits + QStringLiteral("\r\n");
    text += QStringLiteral("sSPEED=") + QLatin1String(speed) + QStringLiteral("-ND");
    if (!take().isEmpty())
        text += QStringLiteral("\r\nsTAKE=") + take();
    if (!scene().isEmpty())
        text += QStringLiteral("\r\nsSCENE=") + scene();
    text += QStringLiteral("\r\n");
    text += QStringLiteral("sSWVER=") + QCoreApplication::applicationVersion() + QStringLiteral(".")
            + ZTools::buildDateText();
    text += QStringLiteral("\r\n");
    // Blanks are replaced in the finished tag, so "my take.wav" becomes "sFILENAME=my_take.wav".
    text += replaceBlanks(QStringLiteral("sFILENAME=") + name, QLatin1Char('_'));
    text += QStringLiteral("\r\n");
    text += replaceBlanks(QStringLiteral("sPROJECTNAME=") + ProductionParameters::currentProjectName(),
                          QLatin1Char('_'));
    text += QStringLiteral("\r\nsTRK=\r\nsNOTE=\r\n");
    // A long file or project name can push the closing tags beyond the 256 bytes that reach the
    // file, although m_description keeps them.
    setDescription(text);
}

// Overwrites originator, reference, version, date, time and description but appends to the coding
// history, so a second call leaves two history lines. Time reference and UMID stay as the caller
// set them.
void EBUInfo::prepareForWriting(const QString& fileName, int sampleRate, int bits, int channels)
{
    setOriginator(QStringLiteral("LUMETRA"));
    setOriginatorReference(QCoreApplication::applicationName() + QStringLiteral(":"));
    m_version = 1;
    // One clock reading serves both fields, so date and time cannot come from different sides of
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    char date[32];
    // Zero-padded numbers fill the 10 and 8 characters of the fields exactly and do not depend on
    // the locale.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.date().year(), now.date().month(), now.date().day());
    setOriginationDate(QLatin1String(date));
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.time().hour(), now.time().minute(), now.time().second());
    setOriginationTime(QLatin1String(time));
    setProductionTags(fileName);
    addCodingHistory(sampleRate, bits, channels);
}

bool EBUInfo::writeChunk(std::FILE* stream) const
{
    const QByteArray history = historyBytes();
    // The chain stops at the first failed write and leaves a partial chunk in the stream. The
    // words go out low byte first, the order in which readChunk puts them together.
    const bool ok
        = std::fwrite("bext", 1, 4, stream) == 4 && writeWord32(quint32(chunkSize()), stream, false) == 1
          && writeField(m_description, DescriptionWidth, stream) && writeField(m_originator, OriginatorWidth, stream)
          && writeField(m_originatorReference, OriginatorReferenceWidth, stream)
          && writeField(m_originationDate, DateWidth, stream) && writeField(m_originationTime, TimeWidth, stream)
          && writeWord32(m_timeReferenceLow, stream, false) == 1 && writeWord32(m_timeReferenceHigh, stream, false) == 1
          && writeWord16(unsigned(m_version), stream, false) == 1
          && std::fwrite(m_umid, 1, UmidSize, stream) == UmidSize
          && std::fwrite(m_reserved, 1, ReservedSize, stream) == ReservedSize;
    if (!ok)
        return false;
    if (history.isEmpty())
        return true;
    if (std::fwrite(history.constData(), 1, size_t(history.size()), stream) != size_t(history.size()))
        return false;
    // The 602 fixed bytes are an even number, so the history alone decides: 35 bytes need a NUL
    // after them, 36 do not. RIFF chunks start at even offsets.
    return history.size() % 2 == 0 || writeByte(0, stream) == 1;
}

// Reads the 602 fixed bytes whatever m_chunkSize says and takes what the size has beyond them as
// history. A pad byte is left in the stream for the caller. The record carries no frame rate, so
// m_fps is not changed.
bool EBUInfo::readChunk(std::FILE* stream)
{
    bool complete = true;
    QString text;
    // The &= does not short-circuit: after a short read the later fields are still visited and
    // zeroed instead of keeping values from an earlier record.
    complete &= readField(stream, DescriptionWidth, text);
    setDescription(text);
    complete &= readField(stream, OriginatorWidth, text);
    setOriginator(text);
    complete &= readField(stream, OriginatorReferenceWidth, text);
    setOriginatorReference(text);
    complete &= readField(stream, DateWidth, text);
    setOriginationDate(text);
    complete &= readField(stream, TimeWidth, text);
    setOriginationTime(text);
    unsigned char words[10];
    complete &= readBytes(stream, words, 10);
    // Joined from single bytes, so the host's byte order does not matter: 80 BB 00 00 (hex) gives
    // 48000. The casts keep the shift by 24 out of a signed int's sign bit.
    m_timeReferenceLow = quint32(words[0]) | quint32(words[1]) << 8 | quint32(words[2]) << 16 | quint32(words[3]) << 24;
    m_timeReferenceHigh
        = quint32(words[4]) | quint32(words[5]) << 8 | quint32(words[6]) << 16 | quint32(words[7]) << 24;
    m_version = words[8] | words[9] << 8;
    complete &= readBytes(stream, m_umid, UmidSize);
    complete &= readBytes(stream, m_reserved, ReservedSize);
    if (m_chunkSize > FixedSize) {
        const int length = m_chunkSize - FixedSize;
        // By this point the fixed fields have already been replaced, so a refused history does not
        // bring the old record back.
        if (length > MaxCodingHistory)
            return false;
        // Read what is there rather than trusting the size field with memory.
        QByteArray history;
        char piece[4096];
        while (history.size() < length) {
            // A history of 5000 bytes arrives in passes of 4096 and 904; the array grows only by
            // what was delivered.
            const size_t want = std::min(sizeof piece, size_t(length - history.size()));
            const size_t got = std::fread(piece, 1, want, stream);
            history.append(piece, int(got));
            if (got < want) {
                complete = false;
                break;
            }
        }
        // Trailing NULs pad the chunk (ffmpeg ends the history with one).
        while (history.endsWith('\0'))
            history.chop(1);
        m_codingHistory = ChunkText::decode(history);
    }
    return complete;
}

bool EBUInfo::save(const char* path, QString* error) const
{
    // Collected even when the caller passes no error pointer, because the warning below needs it.
    QString reason;
    if (ZTools::writeFileThroughStream(
            ZTools::fileNameFromBytes(path), [this](std::FILE* stream) { return writeChunk(stream); }, &reason))
        return true;
    qCWarning(lcMedia).noquote() << "EBUInfo::save:" << reason;
    if (error)
        *error = reason;
    return false;
}

// A wrong tag or a size out of range leaves the object as it was. Once readChunk has started, its
// fields are replaced even if the result is false.
bool EBUInfo::load(const char* path)
{
    // The tag, the size, the record and a pad byte at most.
    QString error;
    std::FILE* file
        = ZTools::openStreamForReading(ZTools::fileNameFromBytes(path), 8 + FixedSize + MaxCodingHistory + 1, &error);
    if (!file) {
        qCWarning(lcMedia).noquote() << "EBUInfo::load:" << error;
        return false;
    }
    char tag[4];
    const bool header = std::fread(tag, 1, 4, file) == 4 && std::memcmp(tag, "bext", 4) == 0;
    const quint32 size = readWord32(file, false);
    bool ok = false;
    if (!header)
        qCWarning(lcMedia).noquote() << "EBUInfo::load:" << path << "holds no bext record";
    // Compared while still unsigned: 0xFFFFFFFF would turn into -1 as an int. The lower bound
    // turns away a body too short for the fixed fields.
    if (header && size >= quint32(FixedSize) && size <= quint32(FixedSize + MaxCodingHistory)) {
        setChunkSize(int(size));
        ok = readChunk(file);
    }
    std::fclose(file);
    return ok;
}

QString EBUInfo::umidText() const
{
    QString text;
    char line[64];
    for (int row = 0; row < 8; ++row) {
        const unsigned char* b = m_umid + row * 8;
        // A row is 16 digits, 7 blanks and a line end, 24 characters, which fits into line with
        // its closing NUL.
        std::snprintf(line, sizeof line, "%02x %02x %02x %02x %02x %02x %02x %02x\n", b[0], b[1], b[2], b[3], b[4],
                      b[5], b[6], b[7]);
        text += QLatin1String(line);
    }
    return text;
}

void EBUInfo::dump() const
{
    auto line = [](const QString& label, const QString& value) { qCDebug(lcMedia).noquote() << label + value; };
    qCDebug(lcMedia).noquote() << "----- EBU Info Begin ------";
    line(QStringLiteral("Description = "), m_description);
    line(QStringLiteral("Originator = "), m_originator);
    line(QStringLiteral("OriginationRef = "), m_originatorReference);
    line(QStringLiteral("OriginationDate = "), m_originationDate);
    line(QStringLiteral("OriginationTime = "), m_originationTime);
    line(QStringLiteral("TimeReferenceLow = "), QString::number(m_timeReferenceLow));
    line(QStringLiteral("TimeReferenceHigh = "), QString::number(m_timeReferenceHigh));
    line(QStringLiteral("Version = "), QString::number(m_version));
    line(QStringLiteral("UMIDS = "), umidText());
    line(QStringLiteral("CodingHistory = "), m_codingHistory);
    // This is the size a write would produce now, not the m_chunkSize given for reading.
    line(QStringLiteral("Size = "), QString::number(chunkSize()));
    line(QStringLiteral("Fps = "), QString::number(double(m_fps)));
    line(QStringLiteral("Scene = "), scene());
    line(QStringLiteral("Take = "), take());
    line(QStringLiteral("UserBits = "), userBits());
    qCDebug(lcMedia).noquote() << "----- EBU Info End ------";
}

} // namespace QZMultiMedia
