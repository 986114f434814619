/*
 * Keeps the descriptive fields of a media file as one record and turns them into an ID3 version
 * 2.4 tag. recordFrames makes a frame of each filled field it knows, pictureFrameBody encodes the
 * cover for it, and assembleTag packs frames behind one header. buildId3Tag returns that tag as
 * bytes. writeId3Tag merges the frames with those already at the start of a file, then writes the
 * new tag followed by the old audio and commits last. The fields are the shared state: hasTags and
 * clear walk them through describedTexts, and the writing methods are const and leave them alone.
 */
#include "QZMultiMedia/tags/MetaTagsBase.h"

#include "QZMultiMedia/Logging.h"
#include "QZMultiMedia/tags/Id3Frames.h"
#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>
#include <QSet>

#include <algorithm>
#include <array>

namespace QZMultiMedia {

namespace {

// The tag around `frames`: a frame that would not fit the 28-bit sizes of
// the format is left out and named in `leftOut`.
QByteArray assembleTag(const QList<Id3::Frame>& frames, QStringList* leftOut)
{
    // The header's ten bytes are held free here and filled in at the end, because the size they
    // carry is known only once the last frame is in.
    QByteArray tag(Id3::HeaderSize, '\0');
    for (const Id3::Frame& frame : frames) {
        // The sum is taken in 64 bits, so a huge frame cannot wrap it round. With only the header
        // in place, a frame of 268435435 data bytes still goes in (10 + 10 + data is one below the
        // limit), and one byte more is left out. The loop goes on after that, so a later, smaller
        // frame can still find room.
        if (qint64(tag.size()) + Id3::HeaderSize + frame.data.size() >= Id3::SyncsafeLimit) {
            const QString note
                = QCoreApplication::translate("QZMultiMedia::MetaTagsBase", "%1: at %2 bytes it does not fit the tag")
                      .arg(QString::fromLatin1(frame.id))
                      .arg(frame.data.size());
            qCWarning(lcMedia).noquote() << "ID3 frame left out:" << note;
            if (leftOut)
                leftOut->append(note);
            continue;
        }
        tag.append(Id3::frameBytes(frame));
    }
    // The explicit length 6 keeps the zero bytes of the literal: major version 4, revision 0, no
    // flags. The size does not count the header itself. One frame with 290 data bytes makes a tag
    // of 310 bytes and a stored size of 300, which is 2 * 128 + 44, so the bytes are 00 00 02 2C.
    tag.replace(0, Id3::HeaderSize,
                QByteArray("ID3\4\0\0", 6) + Id3::syncsafeBytes(quint32(tag.size() - Id3::HeaderSize)));
    return tag;
}

// Whether the picture bytes hold `image`, pixel for pixel.
bool holdsImage(const QByteArray& data, const QImage& image)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The reader takes the size from the picture's header without decoding the pixels, which rules
    // out most other pictures cheaply. A format that does not tell its size gives an invalid one,
    // and then the full decoding below decides.
    if (reader.size().isValid() && reader.size() != image.size())
        return false;
    // Bytes that cannot be decoded give a null image of size 0 x 0, which the size check below
    // turns into false as long as `image` itself is not null; writeId3Tag asks only with a picture
    // set.
    QImage decoded = MetaTagsBase::imageFromData(data, false);
    if (decoded.size() != image.size())
        return false;
    if (decoded.format() == image.format())
        return decoded == image;
    // The same pixels may be held in different formats, for example RGB32 from the decoder and
    // ARGB32 in the record, and would then not compare as equal. Both go to one common format
    // first.
    return decoded.convertToFormat(QImage::Format_ARGB32) == image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

MetaTagsBase::MetaTagsBase(QObject* parent)
    : QObject(parent)
{
    // recordFrames looks a genre up here by its exact text, case included: "Rock" gets a genre
    // frame, "rock" does not. Changing a spelling therefore changes which records can store their
    // genre.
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
    // The decltype yields const QString* for a const record and QString* for a changeable one, so
    // one list serves both hasTags and clear. The count must match the entries: too many do not
    // compile, too few leave null pointers at the end that both loops would dereference. A new
    // text field belongs in this list, or clear will keep its old value.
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

// The input file and the picture type do not count as tags: a record that holds only those two
// still answers false.
bool MetaTagsBase::hasTags() const
{
    for (const QString* text : describedTexts(*this)) {
        if (!text->isEmpty())
            return true;
    }
    // Tempo 0 counts as set; only a negative value means that there is none.
    return m_nTempo >= 0 || !m_imgPicture.isNull();
}

void MetaTagsBase::clear()
{
    for (QString* text : describedTexts(*this))
        *text = QString();
    // These two are not among the described texts, so the loop above does not reach them.
    m_strInputFile.clear();
    m_strPicType.clear();
    // Must be negative, since hasTags takes 0 for a real tempo and would report a cleared record
    // as tagged.
    m_nTempo = -1;
    m_imgPicture = QImage();
}

// Logs the picture's type but not the picture itself. The lines appear only while debug output is
// enabled for lcMedia.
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

// Needs a picture that is not null; recordFrames checks that before it calls.
QByteArray MetaTagsBase::pictureFrameBody() const
{
    // The picture type names the image format; the label always says what
    // was really encoded. A format the codecs cannot write becomes PNG so
    // that the picture is not lost.
    QByteArray format = m_strPicType.toLower().toLocal8Bit();
    // The media type below is built from this name, and the registered one is image/jpeg, not
    // image/jpg.
    if (format == "jpg")
        format = "jpeg";
    if (format.isEmpty())
        format = "png";
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so quality 0 only asks for the smallest file at the cost of time. Other
    // formats get their codec's default with -1.
    if (!m_imgPicture.save(&buffer, format.constData(), format == "png" ? 0 : -1)) {
        qCWarning(lcMedia) << "The picture cannot be encoded as" << m_strPicType << "- stored as PNG";
        format = "png";
        // A failed attempt may have written some bytes already. Both the position and the content
        // go back to nothing, so that the PNG starts at offset 0 with no remains in front of it.
        buffer.seek(0);
        encoded.clear();
        m_imgPicture.save(&buffer, "png", 0);
    }
    QByteArray mime = "image/" + format;
    // A format name is not always the media subtype: "tif" stands for image/tiff. The lookup goes
    // by file extension alone, so no such file has to exist, and an answer that is not an image
    // type leaves the plain "image/" + format in place.
    if (format != "png" && format != "jpeg") {
        const QMimeType type
            = QMimeDatabase().mimeTypeForFile("picture." + QString::fromLatin1(format), QMimeDatabase::MatchExtension);
        if (type.name().startsWith(QLatin1String("image/")))
            mime = type.name().toLatin1();
    }
    const char frontCover = 0x03;
    // In order: text encoding 0 (ISO-8859-1), media type with its terminator, picture type, an
    // empty description that is just its terminator, then the image. For image/png that makes 1 +
    // 9 + 1 + 1 + 1 = 13 bytes before the image data.
    return '\0' + mime + '\0' + frontCover + '\0' + encoded;
}

// An empty field yields no frame, so writeId3Tag does not replace the file's own frame of that
// kind: emptying the title here does not remove it from the file. Fields without a line below,
// such as the tempo, the album artist or the ISRC, are not written, and the file's frames for them
// are carried over.
QList<Id3::Frame> MetaTagsBase::recordFrames() const
{
    QList<Id3::Frame> frames;
    // Flags 0 mean that the body follows the frame header as it is, with no extra bytes in front.
    const auto append = [&frames](const char* id, const QByteArray& body) { frames.append({id, 0, body}); };
    // UTF-8 text without terminator.
    const auto appendText = [&append](const char* id, const QString& text) {
        // The leading byte 3 names UTF-8 as the text's encoding, so "Abba" becomes 03 41 62 62 61.
        if (!text.isEmpty())
            append(id, '\3' + text.toUtf8());
    };
    // Goes through append and not appendText, so this frame is there even for an empty record.
    append("TENC", '\3' + QCoreApplication::applicationName().toUtf8());
    appendText("TCOM", m_strComposer);
    // Only a listed genre, stored by name as ISO-8859-1 text.
    if (m_lstMusicGenres.contains(m_strGenre))
        append("TCON", '\0' + m_strGenre.toLatin1());
    appendText("TPOS", m_strDiscNumber);
    // Encoding byte 3, the language "eng", the terminator of an empty description, then the text
    // without one: "Hi" becomes 03 65 6E 67 00 48 69. The array is given its length 4 and the zero
    // is added separately.
    if (!m_strComments.isEmpty())
        append("COMM", QByteArray("\3eng", 4) + '\0' + m_strComments.toUtf8());
    appendText("TPE1", m_strArtist);
    appendText("TIT2", m_strTitle);
    appendText("TEXT", m_strLyricist);
    appendText("TIT3", m_strSubTitle);
    appendText("TCOP", m_strCopyright);
    appendText("TRCK", m_strTrackNumber);
    // Version 2.4 keeps the year in the recording time frame.
    appendText("TDRC", m_strYear);
    appendText("TALB", m_strAlbum);
    if (!m_imgPicture.isNull())
        append("APIC", pictureFrameBody());
    return frames;
}

// Uses the record alone and touches no file. A frame too large for the tag shows up only in the
// log here, because no list is passed to collect it. `size` may be null.
QByteArray MetaTagsBase::buildId3Tag(int* size) const
{
    const QByteArray bytes = assembleTag(recordFrames(), nullptr);
    if (size)
        *size = bytes.size();
    return bytes;
}

// Works in a fixed order: open the file, set up the replacement, read the old tags, merge the
// frames, write tag and audio, commit. Each failure returns before or at the commit. `error` is
// set only on failure, `notCarried` is filled only on success, and both may be null.
bool MetaTagsBase::writeId3Tag(const QString& path, QString* error, QStringList* notCarried) const
{
    // Logs the reason, hands it to the caller if wanted and returns false, so that each failing
    // step can end the method in one statement.
    auto fail = [&](const QString& why) {
        qCWarning(lcMedia).noquote() << why;
        if (error)
            *error = why;
        return false;
    };
    // Emptied first, so that a failed call does not leave the notes of an earlier one behind.
    if (notCarried)
        notCarried->clear();
    QFile in(path);
    QString why;
    if (!ZTools::openFileForReading(in, ZTools::FileReading::AnySize, &why))
        return fail(why);
    ZTools::FileReplacement out(path);
    // Before a byte is read: the copy must not lose what another program
    // writes to the file meanwhile.
    if (!out.keepIfChangedSince(in.handle()))
        return fail(out.failureText());
    // With an error, neither the old frames nor the place where the audio starts is known, so the
    // method stops before it writes. A file without leading tags gives length 0 and no frames, and
    // is then copied whole behind the new tag.
    const Id3::LeadingTags old = Id3::readLeadingTags(in, in.size());
    if (!old.error.isEmpty())
        return fail(ZTools::FileReading::failureText(path, old.error));

    // The record's frames replace their namesakes; every other frame stays
    // as it was, in its order. A picture the file already holds is carried
    // as it stands, never encoded again.
    QList<Id3::Frame> ours = recordFrames();
    const auto holdsOurPicture = [this](const Id3::Frame& frame) {
        const std::optional<Id3::Picture> picture = Id3::pictureOf(frame);
        return picture && holdsImage(picture->data, m_imgPicture);
    };
    // Once the file holds the same pixels, our own picture frame is dropped from the list. "APIC"
    // is then missing from both sets below, so all the old pictures are carried over with their
    // type, description and encoding, another front cover included.
    if (!m_imgPicture.isNull() && std::any_of(old.frames.begin(), old.frames.end(), holdsOurPicture)) {
        ours.erase(std::remove_if(ours.begin(), ours.end(), [](const Id3::Frame& frame) { return frame.id == "APIC"; }),
                   ours.end());
    }
    // `replaced` holds full keys and decides which single old frame gives way; `written` holds
    // bare ids. The difference matters for comments: ours replaces only the one with its language
    // and description, although both carry the id COMM.
    QSet<QByteArray> replaced;
    QSet<QByteArray> written;
    for (const Id3::Frame& frame : qAsConst(ours)) {
        replaced.insert(Id3::frameKey(frame));
        written.insert(frame.id);
    }
    const int frontCover = 3;
    // The record's frames come first, so they also get their room first if the tag should reach
    // its size limit.
    QList<Id3::Frame> frames = ours;
    for (const Id3::Frame& frame : old.frames) {
        const std::optional<Id3::Picture> picture = Id3::pictureOf(frame);
        const bool isFrontCover = picture && picture->type == frontCover;
        // The key alone is not enough for a cover: an old one described as "Cover" differs from
        // ours, whose description is empty, and the tag would end up with two front covers. So any
        // old picture of type 3 goes when we write one, while a described picture of another type
        // stays.
        if (!replaced.contains(Id3::frameKey(frame)) && !(isFrontCover && written.contains("APIC")))
            frames.append(frame);
    }
    QStringList leftOut;
    for (const Id3::LeftOut& note : old.leftOut) {
        // Nothing is lost if the record supplies the successor. An old TYER is not reported when
        // the year is set, because TDRC is then written; with an empty year it is.
        if (note.counterpart.isEmpty() || !written.contains(note.counterpart))
            leftOut.append(note.text);
    }
    // Frames too large for the tag are added to the same list, so the caller gets both kinds of
    // loss together.
    const QByteArray tag = assembleTag(frames, &leftOut);

    if (!out.open() || !out.write(tag))
        return fail(out.failureText());
    // Reading the tags has moved the position, and the audio begins behind all of them. With 2058
    // bytes of old tags and a new tag of 300 bytes, the byte at offset 2058 lands at offset 300.
    if (!in.seek(old.length)) {
        return fail(QCoreApplication::translate("QZMultiMedia::MetaTagsBase", "Cannot read the audio of %1: %2")
                        .arg(QDir::toNativeSeparators(path), in.errorString()));
    }
    // One MiB at a time keeps memory use independent of the file's size. The buffer need not be
    // initialised, since only the `got` bytes just read are written out.
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(chunk.data(), chunk.size());
        // A negative count is a read error and must not pass for the end of the file, which is 0;
        // otherwise a shortened copy would be committed.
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
    // Reported only after the commit, so that the notes describe a file that was really changed.
    for (const QString& note : qAsConst(leftOut))
        qCWarning(lcMedia).noquote() << "ID3 frame not carried over to" << path << "-" << note;
    if (notCarried)
        *notCarried = leftOut;
    return true;
}

// For example FF 00 E0 becomes FF E0. The result is never longer than the input, which
// imageFromData uses to see whether anything was removed.
QByteArray MetaTagsBase::removeUnsynchronisation(const QByteArray& data)
{
    return Id3::undoUnsynchronisation(data);
}

QImage MetaTagsBase::imageFromData(const QByteArray& data, bool unsynchronised)
{
    QImage image;
    // The flag is tried, not taken as certain: if the shortened bytes do not decode, the data is
    // read below as it stands. With equal sizes nothing was dropped, and a decoding here would
    // only repeat the one below.
    if (unsynchronised) {
        const QByteArray plain = removeUnsynchronisation(data);
        if (plain.size() < data.size() && image.loadFromData(plain))
            return image;
    }
    // Callers recognise a failure by the null image; empty data ends here too.
    if (!image.loadFromData(data))
        return QImage();
    return image;
}

} // namespace QZMultiMedia
