/*
 * Checks how ID3 version 2.4 tags are built from a record and written in front of a file's audio.
 * A test fills the fields of Tags and takes the bytes from buildId3Tag() or lets writeId3Tag()
 * change a file. The result is read by framesOf(), by the program's own reader through
 * framesRead(), or by mutagen in a python3 process. storedFrame() and storedTag() build tags of
 * older versions as input. initTestCase() makes the files that later tests copy, and cleanup()
 * takes back any disk fault a test has set.
 */
#include "QZMultiMedia/tags/Id3Frames.h"
#include "QZMultiMedia/tags/MetaTagsBase.h"
#include "ZTools/FileWriting.h"

#include "ExternalTool.h"
#include "FullDisk.h"
#include "TestEnvironment.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using QZMultiMedia::MetaTagsBase;

namespace {

// A tag class as a subclass would fill it.
class Tags : public MetaTagsBase
{
public:
    // Reading through the class is not needed here, so it answers false and leaves the fields
    // alone; the tests set them directly.
    bool readTags(const QString&) override { return false; }
    bool writeTags(const QString& path) override { return writeId3Tag(path); }

    using MetaTagsBase::m_imgPicture;
    using MetaTagsBase::m_nTempo;
    using MetaTagsBase::m_strAlbum;
    using MetaTagsBase::m_strArtist;
    using MetaTagsBase::m_strComments;
    using MetaTagsBase::m_strComposer;
    using MetaTagsBase::m_strCopyright;
    using MetaTagsBase::m_strDiscNumber;
    using MetaTagsBase::m_strGenre;
    using MetaTagsBase::m_strInputFile;
    using MetaTagsBase::m_strLyricist;
    using MetaTagsBase::m_strPicType;
    using MetaTagsBase::m_strSubTitle;
    using MetaTagsBase::m_strTitle;
    using MetaTagsBase::m_strTrackNumber;
    using MetaTagsBase::m_strYear;
};

// One frame as framesOf() finds it: the four characters of its id and its body without the ten
// header bytes. The two flag bytes are not kept.
struct Frame
{
    QByteArray id;
    QByteArray body;
};

// Splits a tag we built into its frames, checking the sizes on the way.
QList<Frame> framesOf(const QByteArray& tag)
{
    // A syncsafe number has seven bits in each of its four bytes, which is why the shifts go by 7
    // and not by 8.
    const auto syncsafe = [&tag](int at) {
        return int(quint8(tag[at])) << 21 | int(quint8(tag[at + 1])) << 14 | int(quint8(tag[at + 2])) << 7
               | int(quint8(tag[at + 3]));
    };
    QList<Frame> frames;
    // Accepts just what buildId3Tag() should make: version 2.4.0, no flags, and a size that counts
    // the bytes behind the ten of the header. Anything else gives an empty list, so the caller's
    // comparison of ids fails.
    if (tag.size() < 10 || !tag.startsWith(QByteArray("ID3\x04\x00\x00", 6)) || syncsafe(6) != tag.size() - 10)
        return frames;
    // A frame header takes ten bytes, so the loop ends when fewer are left; a body that runs past
    // the end of the tag discards all frames found so far.
    for (int at = 10; at + 10 <= tag.size();) {
        const int size = syncsafe(at + 4);
        if (at + 10 + size > tag.size())
            return {};
        frames.append({tag.mid(at, 4), tag.mid(at + 10, size)});
        at += 10 + size;
    }
    return frames;
}

// One text with the ids in tag order, so that a single comparison covers which frames are there,
// how often and in what order.
QByteArray idsOf(const QList<Frame>& frames)
{
    QByteArrayList ids;
    for (const Frame& frame : frames)
        ids.append(frame.id);
    return ids.join(' ');
}

// The tag as mutagen reads it: version, and per frame its text, or for a
// picture its MIME type, type and first bytes.
QJsonObject readWithMutagen(const QString& path)
{
    // With translate=False mutagen shows the frames as they are stored; otherwise it would turn
    // those of older versions into their 2.4 forms. The result is keyed by frame id alone, so of
    // two frames with the same id only the later would be seen.
    const QString script = QStringLiteral(R"(
import json, sys
from mutagen.id3 import ID3
tag = ID3(sys.argv[1], translate=False)
frames = {}
for frame in tag.values():
    if frame.FrameID == 'APIC':
        frames['APIC'] = [frame.mime, int(frame.type), frame.data[:4].hex()]
    elif frame.FrameID == 'COMM':
        frames['COMM'] = [frame.lang, frame.desc, frame.text[0]]
    else:
        frames[frame.FrameID] = [str(t) for t in frame.text]
print(json.dumps({'version': list(tag.version), 'size': tag.size, 'frames': frames}))
)");
    QByteArray output;
    const QString error = BcTest::checkTool("python3", {"-c", script, path}, &output);
    // A missing tool or a failing script gives an empty object and a warning, so the caller's
    // comparisons fail instead of passing unnoticed.
    if (!error.isEmpty()) {
        qWarning() << error;
        return QJsonObject();
    }
    return QJsonDocument::fromJson(output).object();
}

// Every frame as mutagen reads it, by mutagen's key: text frames their
// first text, pictures their MIME type and picture type.
QJsonObject readAllWithMutagen(const QString& path)
{
    // Keyed by mutagen's own key, such as COMM::eng or APIC:back, so several comments or pictures
    // stay apart. Translation is left on, so older frames appear under their 2.4 names.
    const QString script = QStringLiteral(R"(
import json, sys
from mutagen.id3 import ID3
tag = ID3(sys.argv[1])
frames = {}
for key, frame in tag.items():
    if frame.FrameID == 'APIC':
        frames[key] = '%s %d' % (frame.mime, frame.type)
    elif hasattr(frame, 'text'):
        frames[key] = str(frame.text[0])
    else:
        frames[key] = repr(frame)
print(json.dumps(frames))
)");
    QByteArray output;
    const QString error = BcTest::checkTool("python3", {"-c", script, path}, &output);
    if (!error.isEmpty())
        qWarning() << error;
    return QJsonDocument::fromJson(output).object();
}

// Makes half a second of a 440 Hz tone with sox and encodes it with lame, which also writes a tag
// if lameTags asks for one. If sox fails lame is not started; a failure of either gives an empty
// path, which callers have to check.
QString makeMp3(const QTemporaryDir& dir, const QString& name, const QStringList& lameTags = {})
{
    const QString wav = dir.filePath(name + ".wav");
    const QString mp3 = dir.filePath(name + ".mp3");
    if (!BcTest::checkTool("sox", {"-n", "-r", "44100", "-c", "1", "-b", "16", wav, "synth", "0.5", "sine", "440"})
             .isEmpty()
        || !BcTest::checkTool("lame", QStringList{"--quiet", "-b", "64"} + lameTags + QStringList{wav, mp3}).isEmpty())
        return QString();
    return mp3;
}

// A file that cannot be opened gives the same empty array as an empty file, so use it where
// content is expected.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held, and answers true only if write() took the full number of bytes.
bool writeContent(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString fixtureScript()
{
    return BcTest::sourceDirectory() + "/tests/QZMultiMedia/tags/id3_fixtures.py";
}

// A literal with its NUL bytes.
template<size_t N>
QByteArray raw(const char (&text)[N])
{
    // N includes the NUL that closes the literal, hence N - 1. Built from a plain pointer the
    // array would end at the first NUL: "\0Band" would be empty instead of five bytes long.
    return QByteArray(text, int(N - 1));
}

// Frames and tags as older versions and other writers store them.
QByteArray bigEndian(quint32 value, int bytes)
{
    QByteArray out;
    // Highest byte first: bigEndian(300, 4) gives 00 00 01 2C.
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char(value >> (8 * i)));
    return out;
}

// Version 2.2 has a three-letter id, a three-byte size and no flags, so flags are ignored there;
// versions 2.3 and 2.4 have a four-letter id, four size bytes and two flag bytes. The caller has
// to pass an id of the right length.
QByteArray storedFrame(int version, const QByteArray& id, const QByteArray& data, quint16 flags = 0)
{
    if (version == 2)
        return id + bigEndian(quint32(data.size()), 3) + data;
    // The two notations part from 128 bytes on: a body of 200 bytes is stored as 00 00 00 C8 in
    // version 2.3 and as 00 00 01 48 in 2.4.
    const QByteArray size
        = version == 4 ? QZMultiMedia::Id3::syncsafeBytes(quint32(data.size())) : bigEndian(quint32(data.size()), 4);
    return id + size + bigEndian(flags, 2) + data;
}

// The tag header is the same in the three versions: its size is syncsafe and leaves out the
// header's own ten bytes. The revision is written as 0.
QByteArray storedTag(int version, const QByteArray& frames, quint8 flags = 0)
{
    return "ID3" + QByteArray(1, char(version)) + '\0' + char(flags)
           + QZMultiMedia::Id3::syncsafeBytes(quint32(frames.size())) + frames;
}

// The frames of the tag at the start of `content`, as our reader sees them.
QByteArrayList framesRead(const QByteArray& content)
{
    // The reader works on a device, so the bytes are offered through a buffer. The frames are
    // turned back into bytes, ready to be compared with what storedFrame(4, ...) makes.
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    QByteArrayList frames;
    for (const QZMultiMedia::Id3::Frame& frame : QZMultiMedia::Id3::readLeadingTags(buffer, content.size()).frames)
        frames.append(QZMultiMedia::Id3::frameBytes(frame));
    return frames;
}

} // namespace

// Needs sox, lame, ffmpeg and python3 with mutagen: a tool that is missing or fails makes the test
// that calls it fail, not skip.
class TestMetaTags : public QObject
{
    Q_OBJECT
    // An MP3 behind ID3 tags of every version (id3_fixtures.py), and its
    // pictures.
    QTemporaryDir m_fixtures;

private slots:
    // Makes the pictures and a plain MP3 first, then lets the script build its files in the same
    // folder. If a step fails, QTest runs none of the tests, as they would have nothing to copy.
    void initTestCase()
    {
        QVERIFY(m_fixtures.isValid());
        QImage front(40, 30, QImage::Format_RGB32);
        for (int y = 0; y < front.height(); ++y) {
            for (int x = 0; x < front.width(); ++x)
                front.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
        }
        QVERIFY(front.save(m_fixtures.filePath("front.jpg"), "JPEG", 90));
        QImage back(20, 20, QImage::Format_RGB32);
        back.fill(Qt::yellow);
        QVERIFY(back.save(m_fixtures.filePath("back.png")));
        QImage artist(8, 8, QImage::Format_ARGB32);
        artist.fill(Qt::transparent);
        QVERIFY(artist.save(m_fixtures.filePath("artist.png")));
        const QString mp3 = makeMp3(m_fixtures, "audio");
        QVERIFY(!mp3.isEmpty());
        QByteArray output;
        QCOMPARE(BcTest::checkTool("python3", {fixtureScript(), "make", m_fixtures.path()}, &output), QString());
    }

    // QTest calls this after each test, even one that stopped at a failed check, so a hook set by
    // one test cannot act on the next one's files.
    void cleanup() { ZTools::DiskFaults::clear(); }

    void emptyRecordGivesHeaderAndEncoderFrame()
    {
        Tags tags;
        // An empty record has no tags, yet buildId3Tag() still writes the encoder frame with the
        // application's name.
        QVERIFY(!tags.hasTags());
        int size = 0;
        const QByteArray tag = tags.buildId3Tag(&size);
        const QByteArray application = QCoreApplication::applicationName().toUtf8();
        // 10 bytes of tag header, 10 of frame header and 1 for the text encoding make 21, and the
        // name follows.
        QCOMPARE(size, 21 + application.size());
        QCOMPARE(tag.size(), size);
        const QList<Frame> frames = framesOf(tag);
        QCOMPARE(idsOf(frames), QByteArray("TENC"));
        // The leading 3 says that the text is UTF-8; no closing NUL is written after it.
        QCOMPARE(frames[0].body, '\3' + application);
    }

    void genreListsMatchTheNumbers()
    {
        Tags tags;
        QCOMPARE(tags.musicGenres().size(), 126);
        QCOMPARE(tags.videoGenres().size(), 11);
        QCOMPARE(tags.videoGenres().first(), QString("Drama"));
        QCOMPARE(tags.videoGenres().last(), QString("Latino TV"));
        // mutagen's list, where it keeps the original spelling.
        QByteArray output;
        QCOMPARE(BcTest::checkTool("python3",
                                   {"-c", "import json; from mutagen.id3 import TCON; print(json.dumps(TCON.GENRES))"},
                                   &output),
                 QString());
        const QJsonArray reference = QJsonDocument::fromJson(output).array();
        // A genre's number is its place in the list, so the comparison goes place by place. At
        // these places mutagen spells the name differently, so they are left out of the loop.
        const QSet<int> spelledApart = {40, 59, 84, 85, 123};
        for (int i = 0; i < 126; ++i) {
            if (!spelledApart.contains(i))
                QCOMPARE(tags.musicGenres()[i], reference[i].toString());
        }
        QCOMPARE(tags.musicGenres()[40], QString("AlternRock"));
        QCOMPARE(tags.musicGenres()[59], QString("Gangsta"));
        QCOMPARE(tags.musicGenres()[85], QString("Bebob"));
        QCOMPARE(tags.musicGenres()[123], QString("A Capella"));
    }

    // A genre outside musicGenres() still makes hasTags() true, but buildId3Tag() writes no TCON
    // frame for it.
    void onlyListedGenresAreWritten_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<bool>("written");
        QTest::newRow("Rock") << "Rock" << true;
        QTest::newRow("R&B") << "R&B" << true;
        QTest::newRow("Dance Hall") << "Dance Hall" << true;
        // The comparison is exact: another case, a blank at the end or a name from the video list
        // makes the genre unlisted.
        QTest::newRow("lower case") << "rock" << false;
        QTest::newRow("video genre") << "Drama" << false;
        QTest::newRow("trailing blank") << "Rock " << false;
    }
    void onlyListedGenresAreWritten()
    {
        QFETCH(QString, genre);
        QFETCH(bool, written);
        Tags tags;
        tags.m_strGenre = genre;
        QVERIFY(tags.hasTags());
        const QList<Frame> frames = framesOf(tags.buildId3Tag());
        QCOMPARE(idsOf(frames), QByteArray(written ? "TENC TCON" : "TENC"));
        // The genre is stored as Latin-1 with encoding byte 0, unlike the encoder's name with its
        // 3.
        if (written)
            QCOMPARE(frames[1].body, '\0' + genre.toLatin1());
    }

    void frameBodiesAndSizes()
    {
        Tags tags;
        tags.m_strComments = "abc";
        QList<Frame> frames = framesOf(tags.buildId3Tag());
        // Encoding 3, the language eng, an empty description closed by a NUL, then the text: 1 + 3
        // + 1 + 3 = 8 bytes. The literal is split because the letters abc are hex digits and would
        // otherwise be taken into the escape \x00.
        QCOMPARE(frames.value(1).body, QByteArray("\x03"
                                                  "eng\x00"
                                                  "abc",
                                                  8));

        // A body of 200 bytes: the size is syncsafe, 00 00 01 48.
        tags.m_strComments = QString(195, 'x');
        const QByteArray tag = tags.buildId3Tag();
        const int comm = tag.indexOf("COMM");
        // The size follows the four letters of the id. 200 is 1 * 128 + 72, and 72 is 0x48.
        QCOMPARE(tag.mid(comm + 4, 4), QByteArray("\x00\x00\x01\x48", 4));
        // The 195 letters have five bytes in front of them: encoding, language and the NUL of the
        // empty description.
        QCOMPARE(framesOf(tag).value(1).body.size(), 200);
    }

    void framesKeepTheirOrderAndMutagenReadsThem()
    {
        QTemporaryDir dir;
        const QString mp3 = makeMp3(dir, "song");
        QVERIFY(!mp3.isEmpty());
        Tags tags;
        // Set in an order unlike the tag's.
        tags.m_imgPicture = QImage(16, 8, QImage::Format_RGB32);
        tags.m_imgPicture.fill(Qt::darkGreen);
        tags.m_strAlbum = "Walking Lines";
        tags.m_strYear = "2024";
        tags.m_strTrackNumber = "3/12";
        tags.m_strCopyright = "2024 Lumetra";
        tags.m_strSubTitle = "Take 2";
        tags.m_strLyricist = "Zoë";
        tags.m_strTitle = QString::fromUtf8("B\xc3\xa4sse in \xe2\x99\xad");
        tags.m_strArtist = "Ana & Ólafur";
        tags.m_strComments = "Slow, then fast";
        tags.m_strDiscNumber = "1/2";
        tags.m_strGenre = "Jazz";
        tags.m_strComposer = "Mingus";
        // The order comes from buildId3Tag(), not from the assignments above: the encoder first,
        // the picture last.
        QCOMPARE(idsOf(framesOf(tags.buildId3Tag())),
                 QByteArray("TENC TCOM TCON TPOS COMM TPE1 TIT2 TEXT TIT3 TCOP TRCK TDRC TALB APIC"));

        QVERIFY(tags.writeTags(mp3));
        const QJsonObject read = readWithMutagen(mp3);
        QCOMPARE(read["version"].toArray(), QJsonArray({2, 4, 0}));
        const QJsonObject frames = read["frames"].toObject();
        const auto text = [&frames](const char* id) { return frames[id].toArray().first().toString(); };
        QCOMPARE(text("TENC"), QCoreApplication::applicationName());
        QCOMPARE(text("TCOM"), QString("Mingus"));
        QCOMPARE(text("TCON"), QString("Jazz"));
        QCOMPARE(text("TPOS"), QString("1/2"));
        QCOMPARE(frames["COMM"].toArray(), QJsonArray({"eng", "", "Slow, then fast"}));
        QCOMPARE(text("TPE1"), tags.m_strArtist);
        QCOMPARE(text("TIT2"), tags.m_strTitle);
        QCOMPARE(text("TEXT"), tags.m_strLyricist);
        QCOMPARE(text("TIT3"), QString("Take 2"));
        QCOMPARE(text("TCOP"), QString("2024 Lumetra"));
        QCOMPARE(text("TRCK"), QString("3/12"));
        QCOMPARE(text("TDRC"), QString("2024"));
        QCOMPARE(text("TALB"), QString("Walking Lines"));
        // No picture type was set, so the image is stored as PNG, whose files begin with the bytes
        // 89504e47; 3 is the number for a front cover.
        QCOMPARE(frames["APIC"].toArray(), QJsonArray({"image/png", 3, "89504e47"}));
        // As many as there are ids in the list above, so nothing was lost or added on the way into
        // the file.
        QCOMPARE(frames.size(), 14);

        // The audio behind the tag still decodes.
        QByteArray errors;
        // ffmpeg can report damaged audio and still end normally, so its error output has to be
        // empty too.
        QCOMPARE(BcTest::checkTool("ffmpeg", {"-v", "error", "-i", mp3, "-f", "null", "-"}, nullptr, &errors),
                 QString());
        QCOMPARE(errors, QByteArray());
    }

    // Each row gives the picture type asked for, the MIME type the frame must name and the first
    // bytes of the stored image in hex. Label and data have to agree even where the type asked for
    // could not be used.
    void pictureIsLabelledAsEncoded_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("magic");
        QTest::newRow("JPEG") << "JPEG"
                              << "image/jpeg"
                              << "ffd8ffe0";
        QTest::newRow("jpeg") << "jpeg"
                              << "image/jpeg"
                              << "ffd8ffe0";
        QTest::newRow("jpg") << "jpg"
                             << "image/jpeg"
                             << "ffd8ffe0";
        QTest::newRow("PNG") << "PNG"
                             << "image/png"
                             << "89504e47";
        // An empty type, like the unknown one below, falls back to PNG in both the label and the
        // data.
        QTest::newRow("empty") << ""
                               << "image/png"
                               << "89504e47";
        QTest::newRow("bmp") << "BMP"
                             << "image/bmp"
                             << "424d";
        QTest::newRow("unknown format") << "XYZ"
                                        << "image/png"
                                        << "89504e47";
    }
    void pictureIsLabelledAsEncoded()
    {
        QFETCH(QString, type);
        QFETCH(QString, mime);
        QFETCH(QString, magic);
        Tags tags;
        tags.m_strPicType = type;
        // The picture type alone is no tag; it only says how a picture would be encoded.
        QVERIFY(!tags.hasTags());
        tags.m_imgPicture = QImage(20, 10, QImage::Format_RGB32);
        tags.m_imgPicture.fill(Qt::red);
        const QList<Frame> frames = framesOf(tags.buildId3Tag());
        QCOMPARE(idsOf(frames), QByteArray("TENC APIC"));
        const QByteArray body = frames[1].body;
        // The frame begins with encoding 0, the MIME type closed by a NUL, the picture type 3 and
        // an empty description, again closed by a NUL; the image bytes follow directly.
        const QByteArray expectedHead = '\0' + mime.toLatin1() + '\0' + '\3' + '\0';
        QVERIFY(body.startsWith(expectedHead));
        const QByteArray picture = body.mid(expectedHead.size());
        QVERIFY(picture.toHex().startsWith(magic.toLatin1()));
        const QImage back = MetaTagsBase::imageFromData(picture, false);
        QCOMPARE(back.size(), QSize(20, 10));
        // JPEG does not keep colours exactly, so a clearly red pixel is enough.
        QCOMPARE(back.pixelColor(5, 5).red() > 200, true);
    }

    void hasTagsAndClear()
    {
        Tags tags;
        tags.m_strInputFile = "/music/a.mp3";
        tags.m_strPicType = "PNG";
        // The input file and the picture type describe the record's surroundings, so they do not
        // count as tags.
        QVERIFY(!tags.hasTags());
        // A tempo of 0 counts as set, since -1 is the mark for none, as tempo() shows after
        // clear().
        tags.m_nTempo = 0;
        QVERIFY(tags.hasTags());
        tags.m_strTitle = "x";
        tags.m_imgPicture = QImage(2, 2, QImage::Format_RGB32);
        tags.clear();
        QVERIFY(!tags.hasTags());
        QCOMPARE(tags.tempo(), -1);
        QVERIFY(tags.picture().isNull());
        QVERIFY(tags.m_strInputFile.isEmpty());
        QVERIFY(tags.m_strPicType.isEmpty());
        // clear() empties the record but has to leave the genre lists, which later writes still
        // need.
        QCOMPARE(tags.musicGenres().size(), 126);
        // The encoder's name counts as a tag once it is set by hand, while the application's name
        // written by default does not.
        tags.setEncodingApplication("Recorder");
        QVERIFY(tags.hasTags());
    }

    void removeUnsynchronisation_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        // Only the one 00 directly behind an FF goes: FF 00 12 FF 00 00 becomes FF 12 FF 00, where
        // the last 00 is data.
        QTest::newRow("pairs") << QByteArray::fromHex("FF0012FF0000") << QByteArray::fromHex("FF12FF00");
        QTest::newRow("zero first") << QByteArray::fromHex("00FF") << QByteArray::fromHex("00FF");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // An FF in last place has no byte behind it, so the function must not look for one there.
        QTest::newRow("FF at the end") << QByteArray::fromHex("12FF") << QByteArray::fromHex("12FF");
    }
    void removeUnsynchronisation()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        QCOMPARE(MetaTagsBase::removeUnsynchronisation(input), output);
    }

    void imageFromUnsynchronisedBytes()
    {
        QImage image(9, 9, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "JPEG"));
        // Unsynchronised as a writer would: a 0x00 after every 0xFF.
        QByteArray stuffed;
        for (char c : jpeg) {
            stuffed.append(c);
            if (quint8(c) == 0xFF)
                stuffed.append('\0');
        }
        QCOMPARE(MetaTagsBase::imageFromData(stuffed, true).size(), QSize(9, 9));
        // These bytes are declared unsynchronised although nothing was stuffed into them. JPEG
        // data may hold FF 00 pairs of its own, so removing zeros could damage it, yet the picture
        // still has to load.
        QCOMPARE(MetaTagsBase::imageFromData(jpeg, true).size(), QSize(9, 9));
        // Bytes in no known picture format give a null image, which the caller can tell by
        // isNull().
        QVERIFY(MetaTagsBase::imageFromData("not a picture", false).isNull());
    }

    // The old tag gives way to the new one (no second tag behind it); what
    // the record does not set stays.
    void existingTagsAreReplaced()
    {
        QTemporaryDir dir;
        // lame writes an ID3v2.3 tag with padding in front of the audio.
        const QString mp3 = makeMp3(dir, "tagged", {"--id3v2-only", "--tt", "Old title", "--ta", "Old artist"});
        QVERIFY(!mp3.isEmpty());
        QCOMPARE(readWithMutagen(mp3)["version"].toArray(), QJsonArray({2, 3, 0}));
        // mutagen's size covers the header and the padding, so the audio begins right behind it;
        // it has to be taken now, before the tag is rewritten.
        const int oldTagSize = readWithMutagen(mp3)["size"].toInt();
        const QByteArray audio = contentOf(mp3).mid(oldTagSize);
        QVERIFY(!audio.startsWith("ID3"));

        Tags tags;
        // Written twice: the first time over lame's 2.3 tag, the second time over our own, so a
        // leftover of either would be found below.
        tags.m_strTitle = "First";
        QVERIFY(tags.writeId3Tag(mp3));
        tags.m_strTitle = "Second";
        QVERIFY(tags.writeId3Tag(mp3));

        const QByteArray content = contentOf(mp3);
        const QJsonObject read = readWithMutagen(mp3);
        QCOMPARE(read["version"].toArray(), QJsonArray({2, 4, 0}));
        // Only the first six bytes, identifier, version and flags, can be compared: the size
        // differs, because the file's tag also carries the old artist.
        QVERIFY(content.startsWith(tags.buildId3Tag().left(6)));
        QCOMPARE(content.mid(read["size"].toInt()), audio);
        QVERIFY(!content.contains("Old title"));
        QVERIFY(!content.contains("First"));
        const QJsonObject frames = read["frames"].toObject();
        QCOMPARE(frames["TIT2"].toArray(), QJsonArray({"Second"}));
        QCOMPARE(frames["TPE1"].toArray(), QJsonArray({"Old artist"}));
    }

    // Tags of every version, written by mutagen (2.3, 2.4) or as mutagen
    // reads them (2.2), get a new title: every frame the record does not
    // set is there as it was, byte for byte where the version allows, and
    // the audio is untouched.
    void framesTheRecordDoesNotSetAreKept_data()
    {
        // The picture column says whether the record has none, the one carried in the tag or a new
        // one. notCarried lists the messages writeId3Tag() must return for frames it leaves out,
        // and dropped the ids the checking script is told to miss.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("notCarried");
        QTest::addColumn<QStringList>("dropped");
        const QStringList none;
        QTest::newRow("2.4") << "v24"
                             << "none" << none << none;
        QTest::newRow("2.4, the front cover carried") << "v24"
                                                      << "kept" << none << none;
        QTest::newRow("2.4, a new front cover") << "v24"
                                                << "new" << none << none;
        QTest::newRow("2.3, the front cover carried") << "v23"
                                                      << "kept" << none << none;
        QTest::newRow("2.3, a new front cover") << "v23"
                                                << "new" << none << none;
        QTest::newRow("2.2, the front cover carried")
            << "v22"
            << "kept" << QStringList{"ZZZ (version 2.2): later versions have no frame for it"} << none;
        QTest::newRow("2.3 frames version 2.4 renamed or dropped")
            << "v23 renamed frames"
            << "none" << QStringList{"RVAD: version 2.4 has no frame for it", "TSIZ: version 2.4 has no frame for it"}
            << none;
        QTest::newRow("2.3 unsynchronised") << "v23 unsynchronised"
                                            << "kept" << none << none;
        QTest::newRow("2.3 with an extended header") << "v23 extended header"
                                                     << "none" << none << none;
        QTest::newRow("2.3 frame flags") << "v23 frame flags"
                                         << "none"
                                         << QStringList{"ETCO: it is marked to be dropped when the tag changes"}
                                         << QStringList{"ETCO"};
        QTest::newRow("2.4 unsynchronised frames") << "v24 unsynchronised frames"
                                                   << "kept" << none << none;
        QTest::newRow("2.4 with plain sizes") << "v24 plain sizes"
                                              << "none" << none << none;
        QTest::newRow("a tag in front of an older one") << "stacked tags"
                                                        << "kept" << none << none;
        QTest::newRow("no tag") << "no tag"
                                << "none" << none << none;
    }

    void framesTheRecordDoesNotSetAreKept()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, picture);
        QFETCH(QStringList, notCarried);
        QFETCH(QStringList, dropped);
        const QString source = m_fixtures.filePath(fixture + ".mp3");
        QTemporaryDir dir;
        const QString path = dir.filePath("written.mp3");
        QVERIFY(QFile::copy(source, path));
        Tags tags;
        tags.m_strTitle = QString::fromUtf8("New title \xe2\x99\xad");
        // The record gets the decoded front cover, as when a picture is loaded and saved again
        // unchanged; the script is then told that the picture is kept.
        if (picture == "kept")
            tags.m_imgPicture = MetaTagsBase::imageFromData(contentOf(m_fixtures.filePath("front.jpg")), false);
        if (picture == "new") {
            tags.m_imgPicture = QImage(16, 8, QImage::Format_RGB32);
            tags.m_imgPicture.fill(Qt::darkGreen);
        }
        QString error;
        // The list starts with an entry, so a call that only appended to it, or left it alone when
        // there is nothing to report, would fail the comparison.
        QStringList left = {"stale"};
        QVERIFY2(tags.writeId3Tag(path, &error, &left), qPrintable(error));
        QCOMPARE(left, notCarried);

        // Where a reference file stands beside the fixture, the result is compared with that one;
        // otherwise the source itself shows what has to be kept.
        const QString reference = QFile::exists(m_fixtures.filePath(fixture + ".reference.mp3"))
                                      ? m_fixtures.filePath(fixture + ".reference.mp3")
                                      : source;
        const QJsonObject expected{
            {"title", tags.m_strTitle}, {"picture", picture}, {"dropped", QJsonArray::fromStringList(dropped)}};
        QByteArray output;
        QCOMPARE(BcTest::checkTool("python3",
                                   {fixtureScript(), "check", reference, path,
                                    QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact))},
                                   &output),
                 QString());
        // The script prints its findings as a JSON array, so an empty one means that no difference
        // was found; otherwise they become the failure message.
        QVERIFY2(QJsonDocument::fromJson(output).array().isEmpty(), output.constData());

        // Written again, the tag stays as it is: what was carried over once
        // is carried as it stands, the picture included.
        const QByteArray first = contentOf(path);
        QVERIFY(tags.writeId3Tag(path, &error, &left));
        // What could not be carried left the file in the first round, so there is nothing to name
        // in the second.
        QCOMPARE(left, QStringList());
        QCOMPARE(contentOf(path), first);
        // Hidden files are listed too, so a temporary left behind by the saving would show.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"written.mp3"});
    }

    // The record's frames replace their namesakes only: its comment the
    // English one without description, its picture the front cover.
    void recordFramesReplaceOnlyTheirNamesakes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("song.mp3");
        QVERIFY(QFile::copy(m_fixtures.filePath("v24.mp3"), path));
        Tags tags;
        tags.m_strTitle = "New title";
        tags.m_strArtist = "New artist";
        tags.m_strComments = "New note";
        tags.m_strYear = "2024";
        tags.m_strGenre = "Jazz";
        tags.m_imgPicture = QImage(12, 12, QImage::Format_RGB32);
        tags.m_imgPicture.fill(Qt::blue);
        QVERIFY(tags.writeId3Tag(path));

        const QJsonObject frames = readAllWithMutagen(path);
        QCOMPARE(frames["TIT2"].toString(), QString("New title"));
        QCOMPARE(frames["TPE1"].toString(), QString("New artist"));
        QCOMPARE(frames["TPE2"].toString(), QString("Lumetra Ensemble"));
        QCOMPARE(frames["TDRC"].toString(), QString("2024"));
        QCOMPARE(frames["TCON"].toString(), QString("Jazz"));
        // In mutagen's key the description stands between the colons and the language behind them.
        // The comment without description in English is replaced; the German one and the described
        // French one stay.
        QCOMPARE(frames["COMM::eng"].toString(), QString("New note"));
        QCOMPARE(frames["COMM::deu"].toString(), QString::fromUtf8("Deutsche Notiz \xc3\xbc"
                                                                   "ber B\xc3\xa4sse"));
        QCOMPARE(frames["COMM:note:fra"].toString(), QString::fromUtf8("Note fran\xc3\xa7"
                                                                       "aise"));
        QCOMPARE(frames["APIC:"].toString(), QString("image/png 3"));
        QCOMPARE(frames["APIC:back"].toString(), QString("image/png 4"));
        QCOMPARE(frames["APIC:artist"].toString(), QString("image/png 8"));
        // The old front cover had the description front and the new one has none, so its key
        // changes from APIC:front to APIC:. The replaced picture is found by its type, not by its
        // description.
        QVERIFY(!frames.contains("APIC:front"));
        // Seven frames come from the record, the encoder's included, and eleven are carried over.
        QCOMPARE(frames.size(), 18);
        // The record's frames first, then the others in the order mutagen
        // stored them.
        QByteArrayList ids;
        for (const QByteArray& frame : framesRead(contentOf(path)))
            ids.append(frame.left(4));
        QCOMPARE(ids.join(' '), QByteArray("TENC TCON COMM TPE1 TIT2 TDRC APIC TKEY TBPM TPE2 POPM COMM PRIV TXXX USLT "
                                           "COMM APIC APIC"));
    }

    // A version 2.3 date the record writes anew is replaced, not named.
    void aDateTheRecordWritesIsNotNamed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("song.mp3");
        // The literal is split because digits would continue the escape: "\02019" would be read as
        // the character \020 followed by 19.
        const QByteArray tag = storedTag(3, storedFrame(3, "TYER",
                                                        raw("\0"
                                                            "2019 remaster"))
                                                + storedFrame(3, "TPE2", raw("\0Band")));
        QVERIFY(writeContent(path, tag + "audio"));
        Tags tags;
        QStringList left;
        QVERIFY(tags.writeId3Tag(path, nullptr, &left));
        // The record has no year here, so the old one is truly lost and has to be named; the TPE2
        // frame can be carried and is not mentioned.
        QCOMPARE(left, QStringList{"TYER: \"2019 remaster\", no date of version 2.4 can be made of it"});
        // The file is made anew, since the first write has already taken the TYER frame out of it.
        QVERIFY(writeContent(path, tag + "audio"));
        tags.m_strYear = "2020";
        QVERIFY(tags.writeId3Tag(path, nullptr, &left));
        QCOMPARE(left, QStringList());
        const QByteArrayList frames = framesRead(contentOf(path));
        // The encoder, the record's new date and the carried band; the old year is gone.
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames.at(1), storedFrame(4, "TDRC",
                                           "\3"
                                           "2020"));
        // Only the header takes its 2.4 form: the body keeps its Latin-1 encoding byte 0, as it is
        // not converted to UTF-8.
        QCOMPARE(frames.at(2), storedFrame(4, "TPE2", raw("\0Band")));
    }

    // Tags other writers damaged, or made in forms version 2.4 does not
    // have: what can be carried is, the rest is named with the reason.
    void unusualTags_data()
    {
        // Each row gives a tag byte for byte, the frames that must stand behind the encoder's in
        // the new tag, and the messages for what could not be carried.
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QByteArrayList>("carried");
        QTest::addColumn<QStringList>("notCarried");
        const QByteArray band = storedFrame(4, "TPE2", raw("\0Band"));
        // TALB claims 1000 bytes, but behind its ten header bytes only two are left. The 12 bytes
        // named are the id, the size, the flags and those two; the frame before them is kept.
        QTest::newRow("a frame past the end of its tag")
            << storedTag(4, band + "TALB" + QZMultiMedia::Id3::syncsafeBytes(1000) + QByteArray("\0\0\0x", 4))
            << QByteArrayList{band}
            << QStringList{"12 bytes after the frame TPE2: the frame TALB runs past the end "
                           "of its tag"};
        // Again 12 bytes, enough for a frame header, but an id consists of capital letters and
        // digits, so xyz! cannot be one.
        QTest::newRow("bytes that are no frame")
            << storedTag(4, band + "xyz!" + QByteArray(8, '\1')) << QByteArrayList{band}
            << QStringList{"12 bytes after the frame TPE2: no frame can be read there"};
        // Version 2.4 unsynchronises frame by frame; a tag that says all of
        // them are passes that on to each.
        QTest::newRow("a version 2.4 tag unsynchronised as a whole")
            << storedTag(4, storedFrame(4, "TPE2", raw("\0B\xff\0y")), 0x80)
            << QByteArrayList{storedFrame(4, "TPE2", raw("\0B\xff\0y"), 0x0002)} << QStringList();
        // Flag 0x10 announces a footer of ten bytes behind the frames, which the tag's size of 15
        // does not count. It has to be skipped with the old tag, or it would end up in front of
        // the audio.
        QTest::newRow("a footer") << storedTag(4, band, 0x10) + raw("3DI\4\0\x10")
                                         + QZMultiMedia::Id3::syncsafeBytes(15)
                                  << QByteArrayList{band} << QStringList();
        // 0x4000 is the 2.4 flag asking that the frame be discarded when the tag is altered, and
        // writing the record alters it.
        QTest::newRow("a frame to be dropped when the tag changes")
            << storedTag(4, storedFrame(4, "ETCO", raw("\2\1\0\0\0\0"), 0x4000) + band) << QByteArrayList{band}
            << QStringList{"ETCO: it is marked to be dropped when the tag changes"};
        // The 21 bytes are 10 of tag header, 6 of frame header and 5 of body. The tag is replaced
        // as a whole, as none of its frames can be read.
        QTest::newRow("a compressed version 2.2 tag")
            << storedTag(2, storedFrame(2, "TP2", raw("\0Band")), 0x40) << QByteArrayList()
            << QStringList{"The version 2.2 tag of 21 bytes: it is marked compressed, a form the version never "
                           "defined, so its frames cannot be read"};
        QTest::newRow("version 2.5") << storedTag(5, band) << QByteArrayList()
                                     << QStringList{"The version 2.5 tag of 25 bytes: that version cannot be read"};
        // The extended header claims 100 bytes, but the tag has only 4 + 15 = 19 behind its own
        // header, which makes 29 in all.
        QTest::newRow("a version 2.3 extended header past the end")
            << storedTag(3, bigEndian(100, 4) + storedFrame(3, "TPE2", raw("\0Band")), 0x40) << QByteArrayList()
            << QStringList{"The version 2.3 tag of 29 bytes: its extended header runs past its end, so its frames "
                           "cannot be read"};
        // Version 2.3 adds the size, the method and the group in that order,
        // version 2.4 the group, the method and the size.
        QTest::newRow("a version 2.3 frame compressed, encrypted and grouped")
            << storedTag(3, storedFrame(3, "TPE2", bigEndian(300, 4) + "\x80\x07" + "sealed", 0x20E0))
            << QByteArrayList{storedFrame(4, "TPE2", "\x07\x80" + QZMultiMedia::Id3::syncsafeBytes(300) + "sealed",
                                          0x104D)}
            << QStringList();
        // Not only the ids grow to four letters: the picture's three-letter format GIF becomes the
        // MIME type image/gif, and the frame a link points to changes from TP2 to TPE2.
        QTest::newRow("version 2.2 picture and link")
            << storedTag(2, storedFrame(2, "PIC", QByteArray("\0GIF\4\0gif", 9))
                                + storedFrame(2, "LNK", raw("TP2http://example.org/\0")))
            << QByteArrayList{storedFrame(4, "APIC", QByteArray("\0image/gif\0\4\0gif", 16)),
                              storedFrame(4, "LINK", raw("TPE2http://example.org/\0"))}
            << QStringList();
    }

    void unusualTags()
    {
        QFETCH(QByteArray, tag);
        QFETCH(QByteArrayList, carried);
        QFETCH(QStringList, notCarried);
        QTemporaryDir dir;
        const QString path = dir.filePath("song.mp3");
        QVERIFY(writeContent(path, tag + "audio"));
        Tags tags;
        QStringList left;
        QVERIFY(tags.writeId3Tag(path, nullptr, &left));
        QCOMPARE(left, notCarried);
        const QByteArray content = contentOf(path);
        const QByteArrayList frames = framesRead(content);
        // The first frame is the encoder's, which is written for an empty record too, so the
        // comparison starts behind it.
        QCOMPARE(frames.mid(1), carried);
        // The audio has to follow the last frame directly, with no piece of the old tag or its
        // footer in between.
        QVERIFY(content.endsWith(QByteArray(frames.join()) + "audio"));
    }

    // Another program appends to the file through its own handle while the
    // tag is written: the tagger refuses, and every byte that program wrote
    // is in the file.
    void aWriterAppendingMeanwhileKeepsEveryByte()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("growing.mp3");
        const QByteArray start = storedTag(4, storedFrame(4, "TPE2", raw("\0Band"))) + QByteArray(4 << 20, 'a');
        QVERIFY(writeContent(path, start));
        QFile appender(path);
        // Append mode puts each write at the current end of the file, and without a buffer the
        // bytes are in the file as soon as write() returns, so the appended count can be relied
        // on.
        QVERIFY(appender.open(QIODevice::Append | QIODevice::Unbuffered));
        // It starts once the tagger's temporary is there, so after the
        // tagger looked at the file, and writes 32 MiB in blocks.
        std::atomic<qint64> appended{0};
        std::atomic<bool> stop{false};
        std::thread writer([&] {
            // The deadline lets the thread end even if no temporary ever appears; otherwise join()
            // below would hang.
            const QDeadlineTimer guard(60000);
            while (!stop && BcTest::savingTemporaries(dir.path()).isEmpty() && !guard.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const QByteArray block(64 * 1024, 'w');
            // Stops at 32 MiB, which is 512 blocks of 64 KiB, or earlier when the tagger is done
            // or a write falls short; only complete blocks are counted.
            while (!stop && appended < (32 << 20) && appender.write(block) == block.size())
                appended += block.size();
        });
        // Whatever the two threads' pace, the writer has written before the
        // tagger renames.
        ZTools::DiskFaults::setBeforeRename([&] {
            // The hook holds the tagger back until at least one block is in the file, again with a
            // deadline in case the writer fails.
            const QDeadlineTimer guard(60000);
            while (appended == 0 && !guard.hasExpired())
                std::this_thread::yield();
        });
        Tags tags;
        tags.m_strTitle = "x";
        QString error;
        const bool written = tags.writeId3Tag(path, &error);
        // The hook refers to local variables, so it is cleared first, and the thread is stopped
        // and joined before any check. A failing QVERIFY returns at once, and destroying a
        // std::thread that was not joined would end the program.
        ZTools::DiskFaults::clear();
        stop = true;
        writer.join();
        appender.close();
        QVERIFY(!written);
        QCOMPARE(error, "Cannot save " + path
                            + ": another program changed it while it was being copied; it is left as that program "
                              "left it");
        const QByteArray content = contentOf(path);
        // The appended bytes are counted by the writer itself, so one lost in a rename would show
        // as a difference in size.
        QCOMPARE(content.size(), start.size() + appended);
        QVERIFY(content == start + QByteArray(int(appended), 'w'));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"growing.mp3"});
    }

    void audioThatMerelyLooksLikeATagIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("odd.bin");
        // "ID3" with a size running past the end is not a tag.
        const QByteArray data = QByteArray("ID3\x04\x00\x00\x00\x00\x7F\x7F", 10) + QByteArray(100, 'a');
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
        file.close();
        Tags tags;
        QVERIFY(tags.writeId3Tag(path));
        // The size bytes 7F 7F stand for 127 * 128 + 127 = 16383, but only 100 bytes follow, so
        // the whole content is kept as audio behind the new tag.
        QCOMPARE(contentOf(path), tags.buildId3Tag() + data);
    }

    void failuresKeepTheFile()
    {
        QTemporaryDir dir;
        Tags tags;
        tags.m_strTitle = "x";
        // Each names the file and the reason.
        const auto refused = [&](const QString& path, const QString& reason) {
            // True only if the write fails and the message matches in full, so a refusal for
            // another reason does not pass.
            QString error;
            return !tags.writeId3Tag(path, &error) && error == "Cannot read " + path + ": " + reason;
        };
        QVERIFY(refused(dir.filePath("missing.mp3"), "No such file or directory"));
        // A refused write must not leave a new, empty file at the missing path.
        QVERIFY(!QFile::exists(dir.filePath("missing.mp3")));
        QVERIFY(refused(dir.path(), "it is a folder, not a file"));
        const QString fifo = dir.filePath("fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Opening a pipe for reading would block until some program writes to it, so the kind of
        // file has to be known before it is opened.
        QVERIFY(refused(fifo, "it is a pipe, not a file"));
        QVERIFY(refused("/dev/zero", "it is a device, not a file"));
        const QString dangling = dir.filePath("dangling.mp3");
        // The link exists but its target does not; the message names the link, the path the caller
        // gave, with the reason for the missing target.
        QVERIFY(QFile::link(dir.filePath("gone.mp3"), dangling));
        QVERIFY(refused(dangling, "No such file or directory"));

        // A file in a folder where no new file can be made stays as it was.
        const QString path = dir.filePath("song.mp3");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("audio");
        file.close();
        if (::geteuid() == 0)
            QSKIP("root writes into any folder");
        // Without write permission on the folder no temporary can be made beside the file, so the
        // save fails before the song is touched.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const bool written = tags.writeId3Tag(path);
        // The permissions come back before the checks, since a failing check leaves the function
        // and QTemporaryDir could not then delete the files in the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(contentOf(path), QByteArray("audio"));
    }
};

BC_TEST_CORE_MAIN(TestMetaTags)
#include "tst_metatags.moc"
