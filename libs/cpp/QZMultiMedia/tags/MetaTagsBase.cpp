#include "QZMultiMedia/tags/MetaTagsBase.h"

#include "QZMultiMedia/Logging.h"
#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QZMultiMedia {

namespace {

// Sizes in the tag are four bytes of seven bits each.
constexpr qint64 SyncsafeLimit = qint64(1) << 28;
constexpr int HeaderSize = 10;

void putSyncsafe(char* out, quint32 value)
{
    out[0] = char((value >> 21) & 0x7F);
    out[1] = char((value >> 14) & 0x7F);
    out[2] = char((value >> 7) & 0x7F);
    out[3] = char(value & 0x7F);
}

// The frames of a tag being built, behind room for the header.
class TagBuffer
{
public:
    TagBuffer()
        : m_bytes(HeaderSize, '\0')
    {
    }

    void appendFrame(const char* id, const QByteArray& body)
    {
        if (qint64(m_bytes.size()) + body.size() >= SyncsafeLimit) {
            qCWarning(lcMedia) << "ID3 frame" << id << "of" << body.size() << "bytes does not fit the tag; left out";
            return;
        }
        char header[HeaderSize] = {};
        std::copy(id, id + 4, header);
        putSyncsafe(header + 4, quint32(body.size()));
        m_bytes.append(header, HeaderSize);
        m_bytes.append(body);
    }

    // ISO-8859-1 text.
    void appendLatin1Frame(const char* id, const QByteArray& bytes) { appendFrame(id, '\0' + bytes); }

    // UTF-8 text without terminator.
    void appendTextFrame(const char* id, const QString& text)
    {
        if (!text.isEmpty())
            appendFrame(id, '\3' + text.toUtf8());
    }

    QByteArray finish()
    {
        m_bytes[0] = 'I';
        m_bytes[1] = 'D';
        m_bytes[2] = '3';
        m_bytes[3] = 4;
        m_bytes[4] = 0;
        m_bytes[5] = 0;
        putSyncsafe(m_bytes.data() + 6, quint32(m_bytes.size() - HeaderSize));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
};

// The length of the complete ID3 version 2 tags at the start of `file`, so
// that a new tag replaces them. A header whose tag would run past the end
// of the file is taken for audio and kept.
qint64 leadingTagsLength(QFile& file)
{
    qint64 start = 0;
    const qint64 size = file.size();
    for (;;) {
        if (!file.seek(start))
            return start;
        const QByteArray header = file.read(HeaderSize);
        if (header.size() < HeaderSize || !header.startsWith("ID3"))
            return start;
        const auto byte = [&header](int i) { return quint8(header[i]); };
        if (byte(3) == 0xFF || byte(4) == 0xFF || (byte(6) | byte(7) | byte(8) | byte(9)) & 0x80)
            return start;
        qint64 length = HeaderSize + (qint64(byte(6)) << 21 | byte(7) << 14 | byte(8) << 7 | byte(9));
        if (byte(3) >= 4 && (byte(5) & 0x10))
            length += HeaderSize; // footer
        if (start + length > size)
            return start;
        start += length;
    }
}

} // namespace

MetaTagsBase::MetaTagsBase(QObject* parent)
    : QObject(parent)
{
    m_lstMusicGenres = QStringList{"Blues",
                                   "Classic Rock",
                                   "Country",
                                   "Dance",
                                   "Disco",
                                   "Funk",
                                   "Grunge",
                                   "Hip-Hop",
                                   "Jazz",
                                   "Metal",
                                   "New Age",
                                   "Oldies",
                                   "Other",
                                   "Pop",
                                   "R&B",
                                   "Rap",
                                   "Reggae",
                                   "Rock",
                                   "Techno",
                                   "Industrial",
                                   "Alternative",
                                   "Ska",
                                   "Death Metal",
                                   "Pranks",
                                   "Soundtrack",
                                   "Euro-Techno",
                                   "Ambient",
                                   "Trip-Hop",
                                   "Vocal",
                                   "Jazz+Funk",
                                   "Fusion",
                                   "Trance",
                                   "Classical",
                                   "Instrumental",
                                   "Acid",
                                   "House",
                                   "Game",
                                   "Sound Clip",
                                   "Gospel",
                                   "Noise",
                                   "AlternRock",
                                   "Bass",
                                   "Soul",
                                   "Punk",
                                   "Space",
                                   "Meditative",
                                   "Instrumental Pop",
                                   "Instrumental Rock",
                                   "Ethnic",
                                   "Gothic",
                                   "Darkwave",
                                   "Techno-Industrial",
                                   "Electronic",
                                   "Pop-Folk",
                                   "Eurodance",
                                   "Dream",
                                   "Southern Rock",
                                   "Comedy",
                                   "Cult",
                                   "Gangsta",
                                   "Top 40",
                                   "Christian Rap",
                                   "Pop/Funk",
                                   "Jungle",
                                   "Native American",
                                   "Cabaret",
                                   "New Wave",
                                   "Psychedelic",
                                   "Rave",
                                   "Showtunes",
                                   "Trailer",
                                   "Lo-Fi",
                                   "Tribal",
                                   "Acid Punk",
                                   "Acid Jazz",
                                   "Polka",
                                   "Retro",
                                   "Musical",
                                   "Rock & Roll",
                                   "Hard Rock",
                                   "Folk",
                                   "Folk-Rock",
                                   "National Folk",
                                   "Swing",
                                   "Fast Fusion",
                                   "Bebob",
                                   "Latin",
                                   "Revival",
                                   "Celtic",
                                   "Bluegrass",
                                   "Avantgarde",
                                   "Gothic Rock",
                                   "Progressive Rock",
                                   "Psychedelic Rock",
                                   "Symphonic Rock",
                                   "Slow Rock",
                                   "Big Band",
                                   "Chorus",
                                   "Easy Listening",
                                   "Acoustic",
                                   "Humour",
                                   "Speech",
                                   "Chanson",
                                   "Opera",
                                   "Chamber Music",
                                   "Sonata",
                                   "Symphony",
                                   "Booty Bass",
                                   "Primus",
                                   "Porn Groove",
                                   "Satire",
                                   "Slow Jam",
                                   "Club",
                                   "Tango",
                                   "Samba",
                                   "Folklore",
                                   "Ballad",
                                   "Power Ballad",
                                   "Rhythmic Soul",
                                   "Freestyle",
                                   "Duet",
                                   "Punk Rock",
                                   "Drum Solo",
                                   "A Capella",
                                   "Euro-House",
                                   "Dance Hall"};
    m_lstVideoGenres = QStringList{"Drama",  "Animation",  "Action & Adventure", "Classic",
                                   "Kids",   "Nonfiction", "Reality TV",         "Sci-Fi & Fantasy",
                                   "Sports", "Teens",      "Latino TV"};
}

MetaTagsBase::~MetaTagsBase() = default;

// The described fields, from the artist to the subtitle, for a const or a
// changeable record.
template<typename Record>
auto MetaTagsBase::describedTexts(Record& r)
{
    return std::array<decltype(&r.m_strArtist), 25>{&r.m_strArtist,
                                                    &r.m_strAlbum,
                                                    &r.m_strAlbumArtist,
                                                    &r.m_strKeySignature,
                                                    &r.m_strCreator,
                                                    &r.m_strTimeSignature,
                                                    &r.m_strTrackNumber,
                                                    &r.m_strDiscNumber,
                                                    &r.m_strYear,
                                                    &r.m_strComposer,
                                                    &r.m_strLyricist,
                                                    &r.m_strGenre,
                                                    &r.m_strGrouping,
                                                    &r.m_strTitle,
                                                    &r.m_strRecordedDate,
                                                    &r.m_strComments,
                                                    &r.m_strCopyright,
                                                    &r.m_strSourceEncoder,
                                                    &r.m_strEncodingApplication,
                                                    &r.m_strNominalBitRate,
                                                    &r.m_strChannelLayout,
                                                    &r.m_strApproximateDurationInSeconds,
                                                    &r.m_strSourceBitDepth,
                                                    &r.m_strISRC,
                                                    &r.m_strSubTitle};
}

bool MetaTagsBase::hasTags() const
{
    for (const QString* text : describedTexts(*this)) {
        if (!text->isEmpty())
            return true;
    }
    return m_nTempo >= 0 || !m_imgPicture.isNull();
}

void MetaTagsBase::clear()
{
    for (QString* text : describedTexts(*this))
        *text = QString();
    m_strInputFile.clear();
    m_strPicType.clear();
    m_nTempo = -1;
    m_imgPicture = QImage();
}

void MetaTagsBase::dump() const
{
    qCDebug(lcMedia) << "m_strInputFile:" << m_strInputFile;
    qCDebug(lcMedia) << "m_strTitle: " << m_strTitle;
    qCDebug(lcMedia) << "m_strCreator: " << m_strCreator;
    qCDebug(lcMedia) << "m_strArtist: " << m_strArtist;
    qCDebug(lcMedia) << "m_strAlbum: " << m_strAlbum;
    qCDebug(lcMedia) << "m_strAlbumArtist: " << m_strAlbumArtist;
    qCDebug(lcMedia) << "m_nTempo: " << m_nTempo;
    qCDebug(lcMedia) << "m_strKeySignature: " << m_strKeySignature;
    qCDebug(lcMedia) << "m_strTimeSignature: " << m_strTimeSignature;
    qCDebug(lcMedia) << "m_strTrackNumber: " << m_strTrackNumber;
    qCDebug(lcMedia) << "m_strDiscNumber: " << m_strDiscNumber;
    qCDebug(lcMedia) << "m_strYear: " << m_strYear;
    qCDebug(lcMedia) << "m_strComposer: " << m_strComposer;
    qCDebug(lcMedia) << "m_strLyricist: " << m_strLyricist;
    qCDebug(lcMedia) << "m_strGenre: " << m_strGenre;
    qCDebug(lcMedia) << "m_strGrouping: " << m_strGrouping;
    qCDebug(lcMedia) << "m_strRecordedDate: " << m_strRecordedDate;
    qCDebug(lcMedia) << "m_strComments: " << m_strComments;
    qCDebug(lcMedia) << "m_strCopyright: " << m_strCopyright;
    qCDebug(lcMedia) << "m_strSourceEncoder: " << m_strSourceEncoder;
    qCDebug(lcMedia) << "m_strEncodingApplication: " << m_strEncodingApplication;
    qCDebug(lcMedia) << "m_strNominalBitRate: " << m_strNominalBitRate;
    qCDebug(lcMedia) << "m_strChannelLayout: " << m_strChannelLayout;
    qCDebug(lcMedia) << "m_strApproximateDurationInSeconds: " << m_strApproximateDurationInSeconds;
    qCDebug(lcMedia) << "m_strSourceBitDepth: " << m_strSourceBitDepth;
    qCDebug(lcMedia) << "m_strISRC: " << m_strISRC;
    qCDebug(lcMedia) << "m_strPicType: " << m_strPicType;
    qCDebug(lcMedia) << "m_strSubTitle: " << m_strSubTitle;
}

QByteArray MetaTagsBase::pictureFrameBody() const
{
    // The picture type names the image format; the label always says what
    // was really encoded. A format the codecs cannot write becomes PNG so
    // that the picture is not lost.
    QByteArray format = m_strPicType.toLower().toLocal8Bit();
    if (format == "jpg")
        format = "jpeg";
    if (format.isEmpty())
        format = "png";
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!m_imgPicture.save(&buffer, format.constData(), format == "png" ? 0 : -1)) {
        qCWarning(lcMedia) << "The picture cannot be encoded as" << m_strPicType << "- stored as PNG";
        format = "png";
        buffer.seek(0);
        encoded.clear();
        m_imgPicture.save(&buffer, "png", 0);
    }
    QByteArray mime = "image/" + format;
    if (format != "png" && format != "jpeg") {
        const QMimeType type
            = QMimeDatabase().mimeTypeForFile("picture." + QString::fromLatin1(format), QMimeDatabase::MatchExtension);
        if (type.name().startsWith(QLatin1String("image/")))
            mime = type.name().toLatin1();
    }
    const char frontCover = 0x03;
    return '\0' + mime + '\0' + frontCover + '\0' + encoded;
}

QByteArray MetaTagsBase::buildId3Tag(int* size) const
{
    TagBuffer tag;
    tag.appendFrame("TENC", '\3' + QCoreApplication::applicationName().toUtf8());
    tag.appendTextFrame("TCOM", m_strComposer);
    // Only a listed genre, stored by name.
    if (m_lstMusicGenres.contains(m_strGenre))
        tag.appendLatin1Frame("TCON", m_strGenre.toLatin1());
    tag.appendTextFrame("TPOS", m_strDiscNumber);
    if (!m_strComments.isEmpty())
        tag.appendFrame("COMM", QByteArray("\3eng", 4) + '\0' + m_strComments.toUtf8());
    tag.appendTextFrame("TPE1", m_strArtist);
    tag.appendTextFrame("TIT2", m_strTitle);
    tag.appendTextFrame("TEXT", m_strLyricist);
    tag.appendTextFrame("TIT3", m_strSubTitle);
    tag.appendTextFrame("TCOP", m_strCopyright);
    tag.appendTextFrame("TRCK", m_strTrackNumber);
    // Version 2.4 keeps the year in the recording time frame.
    tag.appendTextFrame("TDRC", m_strYear);
    tag.appendTextFrame("TALB", m_strAlbum);
    if (!m_imgPicture.isNull())
        tag.appendFrame("APIC", pictureFrameBody());
    const QByteArray bytes = tag.finish();
    if (size)
        *size = bytes.size();
    return bytes;
}

bool MetaTagsBase::writeId3Tag(const QString& path, QString* error) const
{
    auto fail = [&](const QString& why) {
        qCWarning(lcMedia).noquote() << why;
        if (error)
            *error = why;
        return false;
    };
    const QByteArray tag = buildId3Tag();
    QFile in(path);
    QString why;
    if (!ZTools::openFileForReading(in, ZTools::FileReading::AnySize, &why))
        return fail(why);
    const qint64 audioStart = leadingTagsLength(in);
    ZTools::FileReplacement out(path);
    if (!out.open() || !out.write(tag))
        return fail(out.failureText());
    if (!in.seek(audioStart)) {
        return fail(QCoreApplication::translate("QZMultiMedia::MetaTagsBase", "Cannot read the audio of %1: %2")
                        .arg(QDir::toNativeSeparators(path), in.errorString()));
    }
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(chunk.data(), chunk.size());
        if (got < 0) {
            return fail(QCoreApplication::translate("QZMultiMedia::MetaTagsBase", "Cannot read the audio of %1: %2")
                            .arg(QDir::toNativeSeparators(path), in.errorString()));
        }
        if (got == 0)
            break;
        if (!out.write(chunk.constData(), got))
            return fail(out.failureText());
    }
    if (!out.commit())
        return fail(out.failureText());
    return true;
}

QByteArray MetaTagsBase::removeUnsynchronisation(const QByteArray& data)
{
    QByteArray result;
    result.reserve(data.size());
    for (int i = 0; i < data.size(); ++i) {
        if (i > 0 && data[i] == '\0' && quint8(data[i - 1]) == 0xFF)
            continue;
        result.append(data[i]);
    }
    return result;
}

QImage MetaTagsBase::imageFromData(const QByteArray& data, bool unsynchronised)
{
    QImage image;
    if (unsynchronised) {
        const QByteArray plain = removeUnsynchronisation(data);
        if (plain.size() < data.size() && image.loadFromData(plain))
            return image;
    }
    if (!image.loadFromData(data))
        return QImage();
    return image;
}

} // namespace QZMultiMedia
