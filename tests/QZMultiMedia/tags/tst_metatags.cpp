#include "QZMultiMedia/tags/MetaTagsBase.h"

#include "ExternalTool.h"
#include "TestEnvironment.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using QZMultiMedia::MetaTagsBase;

namespace {

// A tag class as a subclass would fill it.
class Tags : public MetaTagsBase
{
public:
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

struct Frame
{
    QByteArray id;
    QByteArray body;
};

// Splits a tag we built into its frames, checking the sizes on the way.
QList<Frame> framesOf(const QByteArray& tag)
{
    const auto syncsafe = [&tag](int at) {
        return int(quint8(tag[at])) << 21 | int(quint8(tag[at + 1])) << 14 | int(quint8(tag[at + 2])) << 7
               | int(quint8(tag[at + 3]));
    };
    QList<Frame> frames;
    if (tag.size() < 10 || !tag.startsWith(QByteArray("ID3\x04\x00\x00", 6)) || syncsafe(6) != tag.size() - 10)
        return frames;
    for (int at = 10; at + 10 <= tag.size();) {
        const int size = syncsafe(at + 4);
        if (at + 10 + size > tag.size())
            return {};
        frames.append({tag.mid(at, 4), tag.mid(at + 10, size)});
        at += 10 + size;
    }
    return frames;
}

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
    if (!error.isEmpty()) {
        qWarning() << error;
        return QJsonObject();
    }
    return QJsonDocument::fromJson(output).object();
}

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

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMetaTags : public QObject
{
    Q_OBJECT
private slots:
    void emptyRecordGivesHeaderAndEncoderFrame()
    {
        Tags tags;
        QVERIFY(!tags.hasTags());
        int size = 0;
        const QByteArray tag = tags.buildId3Tag(&size);
        const QByteArray application = QCoreApplication::applicationName().toUtf8();
        QCOMPARE(size, 21 + application.size());
        QCOMPARE(tag.size(), size);
        const QList<Frame> frames = framesOf(tag);
        QCOMPARE(idsOf(frames), QByteArray("TENC"));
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

    void onlyListedGenresAreWritten_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<bool>("written");
        QTest::newRow("Rock") << "Rock" << true;
        QTest::newRow("R&B") << "R&B" << true;
        QTest::newRow("Dance Hall") << "Dance Hall" << true;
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
        if (written)
            QCOMPARE(frames[1].body, '\0' + genre.toLatin1());
    }

    void frameBodiesAndSizes()
    {
        Tags tags;
        tags.m_strComments = "abc";
        QList<Frame> frames = framesOf(tags.buildId3Tag());
        QCOMPARE(frames.value(1).body, QByteArray("\x03"
                                                  "eng\x00"
                                                  "abc",
                                                  8));

        // A body of 200 bytes: the size is syncsafe, 00 00 01 48.
        tags.m_strComments = QString(195, 'x');
        const QByteArray tag = tags.buildId3Tag();
        const int comm = tag.indexOf("COMM");
        QCOMPARE(tag.mid(comm + 4, 4), QByteArray("\x00\x00\x01\x48", 4));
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
        QCOMPARE(frames["APIC"].toArray(), QJsonArray({"image/png", 3, "89504e47"}));
        QCOMPARE(frames.size(), 14);

        // The audio behind the tag still decodes.
        QByteArray errors;
        QCOMPARE(BcTest::checkTool("ffmpeg", {"-v", "error", "-i", mp3, "-f", "null", "-"}, nullptr, &errors),
                 QString());
        QCOMPARE(errors, QByteArray());
    }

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
        QVERIFY(!tags.hasTags());
        tags.m_imgPicture = QImage(20, 10, QImage::Format_RGB32);
        tags.m_imgPicture.fill(Qt::red);
        const QList<Frame> frames = framesOf(tags.buildId3Tag());
        QCOMPARE(idsOf(frames), QByteArray("TENC APIC"));
        const QByteArray body = frames[1].body;
        const QByteArray expectedHead = '\0' + mime.toLatin1() + '\0' + '\3' + '\0';
        QVERIFY(body.startsWith(expectedHead));
        const QByteArray picture = body.mid(expectedHead.size());
        QVERIFY(picture.toHex().startsWith(magic.toLatin1()));
        const QImage back = MetaTagsBase::imageFromData(picture, false);
        QCOMPARE(back.size(), QSize(20, 10));
        QCOMPARE(back.pixelColor(5, 5).red() > 200, true);
    }

    void hasTagsAndClear()
    {
        Tags tags;
        tags.m_strInputFile = "/music/a.mp3";
        tags.m_strPicType = "PNG";
        QVERIFY(!tags.hasTags());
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
        QCOMPARE(tags.musicGenres().size(), 126);
        tags.setEncodingApplication("Recorder");
        QVERIFY(tags.hasTags());
    }

    void removeUnsynchronisation_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("pairs") << QByteArray::fromHex("FF0012FF0000") << QByteArray::fromHex("FF12FF00");
        QTest::newRow("zero first") << QByteArray::fromHex("00FF") << QByteArray::fromHex("00FF");
        QTest::newRow("empty") << QByteArray() << QByteArray();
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
        QCOMPARE(MetaTagsBase::imageFromData(jpeg, true).size(), QSize(9, 9));
        QVERIFY(MetaTagsBase::imageFromData("not a picture", false).isNull());
    }

    void existingTagsAreReplaced()
    {
        QTemporaryDir dir;
        // lame writes an ID3v2.3 tag with padding in front of the audio.
        const QString mp3 = makeMp3(dir, "tagged", {"--id3v2-only", "--tt", "Old title", "--ta", "Old artist"});
        QVERIFY(!mp3.isEmpty());
        QCOMPARE(readWithMutagen(mp3)["version"].toArray(), QJsonArray({2, 3, 0}));
        const int oldTagSize = readWithMutagen(mp3)["size"].toInt();
        const QByteArray audio = contentOf(mp3).mid(oldTagSize);
        QVERIFY(!audio.startsWith("ID3"));

        Tags tags;
        tags.m_strTitle = "First";
        QVERIFY(tags.writeId3Tag(mp3));
        tags.m_strTitle = "Second";
        QVERIFY(tags.writeId3Tag(mp3));

        const QByteArray content = contentOf(mp3);
        const QByteArray tag = tags.buildId3Tag();
        QVERIFY(content.startsWith(tag));
        QCOMPARE(content.mid(tag.size()), audio);
        QVERIFY(!content.contains("Old title"));
        QVERIFY(!content.contains("First"));
        const QJsonObject frames = readWithMutagen(mp3)["frames"].toObject();
        QCOMPARE(frames["TIT2"].toArray(), QJsonArray({"Second"}));
        QVERIFY(!frames.contains("TPE1"));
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
        QCOMPARE(contentOf(path), tags.buildId3Tag() + data);
    }

    void failuresKeepTheFile()
    {
        QTemporaryDir dir;
        Tags tags;
        tags.m_strTitle = "x";
        // Each names the file and the reason.
        const auto refused = [&](const QString& path, const QString& reason) {
            QString error;
            return !tags.writeId3Tag(path, &error) && error == "Cannot read " + path + ": " + reason;
        };
        QVERIFY(refused(dir.filePath("missing.mp3"), "No such file or directory"));
        QVERIFY(!QFile::exists(dir.filePath("missing.mp3")));
        QVERIFY(refused(dir.path(), "it is a folder, not a file"));
        const QString fifo = dir.filePath("fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(refused(fifo, "it is a pipe, not a file"));
        QVERIFY(refused("/dev/zero", "it is a device, not a file"));
        const QString dangling = dir.filePath("dangling.mp3");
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
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const bool written = tags.writeId3Tag(path);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(contentOf(path), QByteArray("audio"));
    }
};

BC_TEST_CORE_MAIN(TestMetaTags)
#include "tst_metatags.moc"
