#include "QZMultiMedia/capture/AudioCapture.h"

#include "TestEnvironment.h"

#include <QBuffer>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

using QZMultiMedia::AudioCapture;

namespace {

// A file made by sox: `seconds` of a 220 Hz sine in the given encoding.
QString soxFile(const QTemporaryDir& dir, const QString& name, const QStringList& encoding, double seconds = 0.5)
{
    const QString path = dir.filePath(name);
    QStringList arguments{"-q", "-n"};
    arguments << encoding << path << "synth" << QString::number(seconds) << "sine"
              << "220";
    return QProcess::execute("sox", arguments) == 0 ? path : QString();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Counts what is written into it, as the tuner's sink would take it.
class CountingSink : public QIODevice
{
public:
    qint64 received = 0;
    int writes = 0;

protected:
    qint64 readData(char*, qint64) override { return 0; }
    qint64 writeData(const char*, qint64 length) override
    {
        received += length;
        ++writes;
        return length;
    }
};

} // namespace

// The tuners' audio source: the WAV reader and the paced replay.
class TestAudioCapture : public QObject
{
    Q_OBJECT
private slots:
    // Formats as sox writes them, checked against soxi's own reading.
    void readsPcmWav_data()
    {
        QTest::addColumn<QStringList>("encoding");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("type");
        QTest::newRow("16-bit stereo") << QStringList{"-r", "44100", "-c", "2", "-b", "16"} << 16 << 2 << 44100
                                       << int(QAudioFormat::SignedInt);
        QTest::newRow("8-bit mono") << QStringList{"-r", "22050", "-c", "1", "-b", "8"} << 8 << 1 << 22050
                                    << int(QAudioFormat::UnSignedInt);
        QTest::newRow("24-bit") << QStringList{"-r", "48000", "-c", "1", "-b", "24"} << 24 << 1 << 48000
                                << int(QAudioFormat::SignedInt);
        QTest::newRow("32-bit float") << QStringList{"-r", "44100", "-c", "2", "-e", "floating-point", "-b", "32"} << 32
                                      << 2 << 44100 << int(QAudioFormat::Float);
        QTest::newRow("six channels, extensible")
            << QStringList{"-r", "44100", "-c", "6", "-b", "16"} << 16 << 6 << 44100 << int(QAudioFormat::SignedInt);
    }
    void readsPcmWav()
    {
        QFETCH(QStringList, encoding);
        QFETCH(int, bits);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, type);
        QTemporaryDir dir;
        const QString path = soxFile(dir, "tone.wav", encoding);
        QVERIFY(!path.isEmpty());
        QAudioFormat format;
        QByteArray pcm;
        QString error;
        QVERIFY2(AudioCapture::readWav(path, &format, &pcm, &error), qPrintable(error));
        QCOMPARE(format.sampleSize(), bits);
        QCOMPARE(format.channelCount(), channels);
        QCOMPARE(format.sampleRate(), rate);
        QCOMPARE(int(format.sampleType()), type);
        QCOMPARE(format.byteOrder(), QAudioFormat::LittleEndian);
        // As many frames as soxi counts.
        QProcess soxi;
        soxi.start("soxi", {"-s", path});
        QVERIFY(soxi.waitForFinished());
        QCOMPARE(qint64(pcm.size() / format.bytesPerFrame()), soxi.readAllStandardOutput().trimmed().toLongLong());
    }

    void refusesWhatIsNoPcmWav()
    {
        QTemporaryDir dir;
        QString error;
        QAudioFormat format;
        QByteArray pcm;
        QVERIFY(!AudioCapture::readWav(dir.filePath("none.wav"), &format, &pcm, &error));
        QVERIFY(error.contains("none.wav"));

        QVERIFY(writeFile(dir.filePath("text.wav"), "hello, this is no sound at all"));
        QVERIFY(!AudioCapture::readWav(dir.filePath("text.wav"), &format, &pcm, &error));

        const QString alaw = soxFile(dir, "alaw.wav", {"-r", "8000", "-c", "1", "-e", "a-law"});
        QVERIFY(!AudioCapture::readWav(alaw, &format, &pcm, &error));
        QVERIFY(error.contains("no PCM WAV"));

        // Cut inside the format chunk, and a data chunk that claims more
        // than the file holds: read up to what is there, in whole frames.
        const QByteArray good = fileBytes(soxFile(dir, "good.wav", {"-r", "44100", "-c", "2", "-b", "16"}));
        QVERIFY(writeFile(dir.filePath("cut.wav"), good.left(24)));
        QVERIFY(!AudioCapture::readWav(dir.filePath("cut.wav"), &format, &pcm, &error));
        QVERIFY(writeFile(dir.filePath("short.wav"), good.left(good.size() - 1001)));
        QVERIFY(AudioCapture::readWav(dir.filePath("short.wav"), &format, &pcm, &error));
        QCOMPARE(pcm.size() % 4, 0);
        QVERIFY(pcm.size() > 0);
        // A huge chunk size in a small file.
        QByteArray liar = good.left(good.indexOf("data") + 4) + QByteArray("\xff\xff\xff\x7f", 4) + "abcdef";
        QVERIFY(writeFile(dir.filePath("liar.wav"), liar));
        QVERIFY(AudioCapture::readWav(dir.filePath("liar.wav"), &format, &pcm, &error));
        QCOMPARE(pcm, QByteArray("abcd"));
    }

    // The file's bytes arrive in real time: one block per period, from the
    // start again at its end.
    void replaysAtItsOwnPace()
    {
        QTemporaryDir dir;
        const QString path = soxFile(dir, "tone.wav", {"-r", "44100", "-c", "1", "-b", "16"}, 0.1);
        CountingSink sink;
        sink.open(QIODevice::WriteOnly);
        AudioCapture capture;
        QString error;
        QVERIFY2(capture.startWavFile(path, &sink, &error, 20), qPrintable(error));
        QVERIFY(capture.isRunning());
        QCOMPARE(capture.format().channelCount(), 1);
        // Nothing before the first period.
        QCOMPARE(sink.received, qint64(0));
        // Paced by a timer of one period, one block (882 frames of two
        // bytes) at each tick.
        QPointer<QTimer> pace = capture.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(pace);
        QVERIFY(pace->isActive());
        QCOMPARE(pace->interval(), 20);
        QSignalSpy ticks(pace.data(), &QTimer::timeout);
        // Ten blocks are more than the file's 8820 bytes.
        QTRY_VERIFY(ticks.count() >= 10);
        QCOMPARE(sink.received, ticks.count() * qint64(1764));
        capture.stop();
        QVERIFY(!capture.isRunning());
        // Nothing is left that could write more.
        QVERIFY(!pace);
    }

    void noMicrophoneNoCapture()
    {
        if (!AudioCapture::defaultInputName().isEmpty())
            QSKIP("this machine has an input device");
        AudioCapture capture;
        CountingSink sink;
        sink.open(QIODevice::WriteOnly);
        QAudioFormat wanted;
        wanted.setSampleRate(44100);
        wanted.setChannelCount(2);
        wanted.setSampleSize(16);
        wanted.setSampleType(QAudioFormat::SignedInt);
        wanted.setCodec("audio/pcm");
        QVERIFY(!AudioCapture::inputFormat(wanted).isValid());
        QVERIFY(!capture.startMicrophone(&sink, wanted));
        QVERIFY(!capture.isRunning());
    }
};

BC_TEST_MAIN(TestAudioCapture)
#include "tst_audiocapture.moc"
