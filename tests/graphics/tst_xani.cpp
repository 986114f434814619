#include "graphics/Xani.h"

#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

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

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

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
        unencodable.setFormat("NOSUCHFORMAT");
        animation.addFrame(unencodable);
        animation.addFrame(second);
        const QString path = folder.filePath("a.xani");
        QVERIFY(animation.save(path));

        const QByteArray bytes = readFile(path);
        const qint64 a = encodedSize(first), b = encodedSize(second);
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
        const qint64 t = bytes.mid(24, 16).trimmed().toLongLong(nullptr, 16);
        switch (damage) {
        case 0: bytes.truncate(50); break;
        case 1: bytes.chop(10); break;
        case 2: bytes.replace(24, 16, QByteArray("fffffff         ")); break;
        case 3: bytes.replace(bytes.lastIndexOf("size=\""), 6, "size=\"9"); break;
        case 4: bytes.replace(0, 4, "XANO"); break;
        default: bytes.replace(40 + t + 4, 16, QByteArray("7fffffffffff    "));
        }
        QVERIFY(writeFile(path, bytes));
        Xani other;
        other.addFrame(frameOf(qRgb(9, 9, 9), "kept"));
        QVERIFY(!other.load(path));
        QVERIFY(!other.errorString().isEmpty());
        QCOMPARE(other.frameCount(), 1);
        QCOMPARE(other.frame(0).name(), QString("kept"));

        QVERIFY(!other.load(folder.filePath("missing.xani")));
        QCOMPARE(other.fileName(), folder.filePath("missing.xani"));
    }

    void playsRoundAndRound()
    {
        Xani animation;
        for (int i = 0; i < 3; ++i)
            animation.addFrame(frameOf(qRgb(i, i, i), QString::number(i)));
        QSignalSpy changed(&animation, &Xani::frameChanged);
        QList<int> shown;
        for (int i = 0; i < 5; ++i) {
            animation.nextFrame();
            shown << qRed(animation.pixel(0, 0));
        }
        QCOMPARE(shown, (QList<int>{0, 1, 2, 0, 1}));
        QCOMPARE(changed.count(), 5);
        animation.start();
        QVERIFY(animation.isRunning());
        animation.clearFrames();
        animation.nextFrame();
        QVERIFY(!animation.isRunning());

        animation.setCurrentIndex(7);
        QVERIFY(static_cast<const QImage&>(animation).isNull());
        QCOMPARE(changed.count(), 6);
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
        widget.animation().nextFrame();
        const QImage shot = widget.grab().toImage();
        QCOMPARE(QColor(shot.pixel(20, 15)), QColor(200, 10, 10));
    }
};

BC_TEST_MAIN(TestXani)
#include "tst_xani.moc"
