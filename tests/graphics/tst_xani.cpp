/*
 * Exercises saving, loading and playback of animations, and a widget that shows them. Two sources
 * of files feed the loader: those the class saves itself, sometimes damaged afterwards, and those
 * the helpers here put together byte by byte, which can hold shared or huge pictures that a plain
 * save would not give. Both follow one layout: a tagged total length, a tagged data block starting
 * at byte 40, then a tagged XML list whose offsets count from the start of the file. Load tests
 * compare the error text and the surviving frames as well as the result. Each test makes its own
 * animation and temporary folder, so none depends on another.
 */
#include "graphics/Xani.h"

#include "MemoryGrowth.h"
#include "TestEnvironment.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ZGraphX;

namespace {

XaniFrame frameOf(QRgb colour, const QString& name, int size = 8)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    XaniFrame frame;
    frame.setImage(image);
    frame.setName(name);
    return frame;
}

// A file that can't be opened gives the same empty array as an empty file, so callers notice a
// failure only through their checks on the content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as failure. The file is closed on return, so the caller can load it
// straight away.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The checksum PNG requires after each chunk, computed bit by bit without a table; a decoder may
// reject a chunk whose checksum is wrong.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        // The cast matters where char is signed: 0x89 would otherwise widen to 0xFFFFFF89 and
        // disturb the upper 24 bits.
        crc ^= quint8(byte);
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// PNG stores its numbers with the highest byte first: 20000, or 0x4E20, becomes 00 00 4E 20.
QByteArray bigEndian(quint32 value)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char((value >> shift) & 0xFF);
    return bytes;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    // The length counts the data alone, while the checksum covers the type as well.
    return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A black PNG of one bit per pixel: millions of pixels in a few KB, as a
// hostile file would hold them.
QByteArray blackPng(int width, int height)
{
    // Each row is one filter byte plus its pixels packed eight to a byte, rounded up. A width of
    // 8000 gives 1001 bytes a row, so 8000 rows make about 8 MB of zeros, which deflate to very
    // little.
    const QByteArray rows(height * (1 + (width + 7) / 8), '\0');
    // The length 5 must be given, since the literal holds zero bytes and would otherwise end after
    // the first one. The bytes ask for one bit per pixel in greyscale, where 0 is black.
    const QByteArray header = bigEndian(quint32(width)) + bigEndian(quint32(height)) + QByteArray("\x01\0\0\0\0", 5);
    // qCompress puts the length before the zlib stream.
    return QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) + pngChunk("IDAT", qCompress(rows, 9).mid(4))
           + pngChunk("IEND", QByteArray());
}

// An animation file whose frames name the given pictures, laid back to
// back, by their index: frames may share one.
QByteArray animationFile(const QList<QByteArray>& pictures, const QList<int>& frames)
{
    QByteArray data;
    QList<qint64> starts;
    for (const QByteArray& picture : pictures) {
        // Offsets are from the start of the file, and 40 bytes come before the data: pictures of
        // 100 bytes each start at 40 and 140.
        starts << 40 + data.size();
        data += picture;
    }
    QByteArray list;
    // Frames with the same index get the same start and size, which is how they share a picture.
    // An index must lie within the list of pictures.
    for (int i = 0; i < frames.size(); ++i) {
        list += "<Image index=\"" + QByteArray::number(i)
                + "\" name=\"f\" format=\"PNG\" duration=\"-1\" "
                  "background=\"false\">\n  <data start=\""
                + QByteArray::number(starts.at(frames.at(i))) + "\" size=\""
                + QByteArray::number(pictures.at(frames.at(i)).size()) + "\">\n</Image>\n";
    }
    const QByteArray descriptor = "<Xani loop = \"1\" frameduration=\"1000\" framecount=\""
                                  + QByteArray::number(frames.size()) + "\">\n" + list + "</Xani>";
    // Lengths are hexadecimal text padded with spaces to 16 characters: 255 becomes "ff" and 14
    // spaces. The fixed width keeps the later offsets constant.
    const auto field = [](qint64 value) { return QByteArray::number(value, 16).leftJustified(16, ' '); };
    // The 60 is three tags of 4 bytes plus three length fields of 16.
    return "XANI" + field(60 + data.size() + descriptor.size()) + "BIND" + field(data.size()) + data + "XMLD"
           + field(descriptor.size()) + descriptor;
}

// Encodes the picture again to learn how many bytes it should take in a saved file, so the layout
// test needs no fixed sizes that depend on the PNG encoder.
qint64 encodedSize(const XaniFrame& frame)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    frame.image().save(&buffer, "PNG");
    return bytes.size();
}

} // namespace

class TestXani : public QObject
{
    Q_OBJECT
private slots:
    void writesTheLayout()
    {
        QTemporaryDir folder;
        Xani animation;
        const XaniFrame first = frameOf(qRgb(255, 0, 0), "walk.01.png", 40);
        const XaniFrame second = frameOf(qRgb(0, 0, 255), "b\"<&>", 9);
        animation.addFrame(first);
        XaniFrame unencodable = frameOf(qRgb(0, 255, 0), "none");
        // No image writer knows this format, so the frame yields no bytes. It must still keep its
        // place in the list, or the frames after it would move up.
        unencodable.setFormat("NOSUCHFORMAT");
        animation.addFrame(unencodable);
        animation.addFrame(second);
        const QString path = folder.filePath("a.xani");
        QVERIFY(animation.save(path));

        const QByteArray bytes = readFile(path);
        const qint64 a = encodedSize(first), b = encodedSize(second);
        // The frame that can't be encoded adds nothing to the data block.
        const qint64 t = a + b;
        QCOMPARE(bytes.left(4), QByteArray("XANI"));
        QCOMPARE(bytes.mid(20, 4), QByteArray("BIND"));
        QCOMPARE(bytes.mid(24, 16), QString("%1").arg(QString::number(t, 16), -16).toLatin1());
        QCOMPARE(bytes.mid(40 + t, 4), QByteArray("XMLD"));
        const QByteArray descriptor = bytes.mid(60 + t);
        QCOMPARE(bytes.mid(4, 16).trimmed().toLongLong(nullptr, 16), qint64(bytes.size()));
        QCOMPARE(bytes.mid(40 + t + 4, 16).trimmed().toLongLong(nullptr, 16), qint64(descriptor.size()));
        QVERIFY(descriptor.startsWith("<Xani loop = \"1\" frameduration=\"1000\" framecount=\"3\">\n"
                                      "<Image index=\"0\" name=\"walk.01.png\" format=\"PNG\" duration=\"-1\" "
                                      "background=\"false\">\n  <data start=\"40\" size=\""
                                      + QByteArray::number(a) + "\">\n</Image>\n"));
        // The empty frame is listed at the offset where the next picture begins, with size 0.
        QVERIFY(descriptor.contains("<data start=\"" + QByteArray::number(40 + a) + "\" size=\"0\">"));
        QVERIFY(descriptor.contains("name=\"b&quot;&lt;&amp;&gt;\""));
        QVERIFY(descriptor.endsWith("</Xani>"));
        QCOMPARE(first.baseName(), QString("walk"));

        Xani loaded;
        QVERIFY(loaded.load(path));
        QCOMPARE(loaded.frameCount(), 3);
        QCOMPARE(loaded.frame(0).image().pixel(3, 3), qRgb(255, 0, 0));
        QCOMPARE(loaded.frame(2).name(), QString("b\"<&>"));
        QCOMPARE(loaded.frame(2).image().size(), QSize(9, 9));
        QVERIFY(loaded.frame(1).image().isNull());
    }

    void anEmptyAnimationSavesButLoadsAsNothing()
    {
        QTemporaryDir folder;
        Xani animation;
        const QString path = folder.filePath("empty.xani");
        QVERIFY(animation.save(path));
        // With no picture data the list's tag follows directly at byte 40.
        QCOMPARE(readFile(path).mid(40, 4), QByteArray("XMLD"));
        QVERIFY(!animation.load(path));
        QVERIFY(animation.errorString().contains("no frame"));
    }

    // Damaged files are refused and the animation keeps its frames.
    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("truncated in the frames") << 0;
        QTest::newRow("truncated in the list") << 1;
        QTest::newRow("frame data size too big") << 2;
        QTest::newRow("frame outside the data") << 3;
        QTest::newRow("not an animation") << 4;
        QTest::newRow("list length oversized") << 5;
    }
    void damagedFilesAreRefused()
    {
        QFETCH(int, damage);
        QTemporaryDir folder;
        Xani animation;
        animation.addFrame(frameOf(qRgb(1, 2, 3), "one"));
        const QString path = folder.filePath("a.xani");
        QVERIFY(animation.save(path));
        QByteArray bytes = readFile(path);
        // Taken from the intact file, because the last case needs it to find the list's length
        // field at 40 + t + 4.
        const qint64 t = bytes.mid(24, 16).trimmed().toLongLong(nullptr, 16);
        switch (damage) {
        case 0: bytes.truncate(50); break;
        case 1: bytes.chop(10); break;
        // The replacement is again 16 characters, so only the value changes: 0xfffffff claims
        // about 268 million bytes.
        case 2: bytes.replace(24, 16, QByteArray("fffffff         ")); break;
        // Puts a 9 before the size's digits, so 85 would become 985 and the frame would reach past
        // the data block.
        case 3: bytes.replace(bytes.lastIndexOf("size=\""), 6, "size=\"9"); break;
        case 4: bytes.replace(0, 4, "XANO"); break;
        // Claims 2^47 - 1 bytes, far more than a 32-bit length can hold.
        default: bytes.replace(40 + t + 4, 16, QByteArray("7fffffffffff    "));
        }
        QVERIFY(writeFile(path, bytes));
        Xani other;
        // Gives the failing load something to lose: this frame must still be there afterwards.
        other.addFrame(frameOf(qRgb(9, 9, 9), "kept"));
        QVERIFY(!other.load(path));
        QVERIFY(!other.errorString().isEmpty());
        QCOMPARE(other.frameCount(), 1);
        QCOMPARE(other.frame(0).name(), QString("kept"));

        QVERIFY(!other.load(folder.filePath("missing.xani")));
        // The file name changes even when the load fails, unlike the frames.
        QCOMPARE(other.fileName(), folder.filePath("missing.xani"));
    }

    // Frames that name the same bytes share one picture, decoded once.
    void sharedFramesDecodeOnce()
    {
        QTemporaryDir folder;
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(qRgb(200, 10, 10));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        const QString path = folder.filePath("shared.xani");
        // The same picture is stored twice, at two offsets: frames 0, 1 and 3 use the first copy,
        // frames 2 and 4 the second.
        QVERIFY(writeFile(path, animationFile({png, png}, {0, 0, 1, 0, 1})));

        Xani animation;
        QVERIFY2(animation.load(path), qPrintable(animation.errorString()));
        QCOMPARE(animation.frameCount(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(animation.frame(i).image(), picture);
        // Equal pixels are not enough here: cache keys match only when the images share their
        // data.
        QCOMPARE(animation.frame(1).image().cacheKey(), animation.frame(0).image().cacheKey());
        QCOMPARE(animation.frame(3).image().cacheKey(), animation.frame(0).image().cacheKey());
        QCOMPARE(animation.frame(4).image().cacheKey(), animation.frame(2).image().cacheKey());
        // Sharing goes by position in the file, not by content, so the second copy is decoded on
        // its own.
        QVERIFY(animation.frame(2).image().cacheKey() != animation.frame(0).image().cacheKey());
    }

    // Pictures larger than a frame may be, or more pixels in all than an
    // animation may hold, are refused from their headers, before anything
    // is decoded: the file and what it claims stay small.
    void pictureBombsAreRefused_data()
    {
        QTest::addColumn<QList<QByteArray>>("pictures");
        QTest::addColumn<QList<int>>("frames");
        QTest::addColumn<QString>("error");
        // 64 million pixels would stay below the limit for a whole animation, so this row meets
        // the limit for a single frame.
        const QByteArray huge = blackPng(8000, 8000);
        QTest::newRow("40 frames of one 8000 x 8000 picture")
            << QList<QByteArray>{huge} << QVector<int>(40, 0).toList()
            << "has a frame of 8000 x 8000 pixels, more than the 4096 x 4096 a frame may have";
        QTest::newRow("a thin picture, too wide")
            << QList<QByteArray>{blackPng(20000, 1)} << QList<int>{0}
            << "has a frame of 20000 x 1 pixels, more than the 4096 x 4096 a frame may have";
        // Each picture fits within 4096 x 4096, and four make 64 million pixels; the fifth brings
        // the sum to 80 million, past the total allowed.
        const QByteArray large = blackPng(4000, 4000);
        QTest::newRow("five 4000 x 4000 pictures")
            << QVector<QByteArray>(5, large).toList() << QList<int>{0, 1, 2, 3, 4}
            << "has frames of more than 67 million pixels in all, more than an animation may have";
    }

    void pictureBombsAreRefused()
    {
        QFETCH(QList<QByteArray>, pictures);
        QFETCH(QList<int>, frames);
        QFETCH(QString, error);
        QTemporaryDir folder;
        const QString path = folder.filePath("bomb.xani");
        const QByteArray file = animationFile(pictures, frames);
        QVERIFY(file.size() < 200 * 1024);
        QVERIFY(writeFile(path, file));
        Xani animation;
        animation.addFrame(frameOf(qRgb(9, 9, 9), "kept"));
        // Read after the pictures and the file have been built, so their memory is already part of
        // the starting value.
        const long before = BcMemory::peakKilobytes();
        QVERIFY(!animation.load(path));
        QVERIFY2(BcMemory::peakKilobytes() - before < 64 * 1024, "the load took more than 64 MB");
        QCOMPARE(animation.errorString(), error);
        QCOMPARE(animation.frameCount(), 1);
    }

    void playsRoundAndRound()
    {
        Xani animation;
        for (int i = 0; i < 3; ++i)
            animation.addFrame(frameOf(qRgb(i, i, i), QString::number(i)));
        QSignalSpy changed(&animation, &Xani::frameChanged);
        QList<int> shown;
        // Each frame's red value is its index, so the colours read back give the order shown. The
        // first step shows frame 0, not frame 1, and the fourth wraps round.
        for (int i = 0; i < 5; ++i) {
            animation.nextFrame();
            shown << qRed(animation.pixel(0, 0));
        }
        QCOMPARE(shown, (QList<int>{0, 1, 2, 0, 1}));
        QCOMPARE(changed.count(), 5);
        animation.start();
        QVERIFY(animation.isRunning());
        animation.clearFrames();
        // Stepping with no frames left stops the animation.
        animation.nextFrame();
        QVERIFY(!animation.isRunning());

        // An index without a frame leaves the animation, itself a QImage, as a null image.
        animation.setCurrentIndex(7);
        QVERIFY(static_cast<const QImage&>(animation).isNull());
        QCOMPARE(changed.count(), 6);
        // An index out of range gives a frame with default values.
        QCOMPARE(animation.frame(-1).format(), QString("PNG"));
        QCOMPARE(animation.frame(-1).duration(), -1);
    }

    void widgetRepaintsOnEveryFrame()
    {
        XaniWidget widget;
        Xani animation;
        animation.addFrame(frameOf(qRgb(200, 10, 10), "red"));
        widget.setAnimation(animation);
        widget.resize(40, 30);
        widget.show();
        // Steps the widget's own animation, not the local one. The grab then paints the widget
        // directly, and the pixel checked is the centre of its 40 x 30 area.
        widget.animation().nextFrame();
        const QImage shot = widget.grab().toImage();
        QCOMPARE(QColor(shot.pixel(20, 15)), QColor(200, 10, 10));
    }
};

BC_TEST_MAIN(TestXani)
#include "tst_xani.moc"
