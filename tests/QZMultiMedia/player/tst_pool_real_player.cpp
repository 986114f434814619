#include "QZMultiMedia/player/AudioPlayersPool.h"
#include "QZMultiMedia/player/NativeAudioPlayer.h"

#include "ChildProcess.h"
#include "EventOrder.h"
#include "TestEnvironment.h"

#include <QDataStream>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <sys/stat.h>

using QZMultiMedia::AudioPlayersPool;
using QZMultiMedia::NativeAudioPlayer;

namespace {

// A mono 16-bit PCM WAV of a 220 Hz tone, written by hand.
bool writeTone(const QString& path, int milliseconds)
{
    const int rate = 44100;
    const int frames = rate * milliseconds / 1000;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + frames * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(frames * 2);
    for (int i = 0; i < frames; ++i)
        out << qint16(8000 * std::sin(2 * M_PI * 220 * i / rate));
    return out.status() == QDataStream::Ok;
}

} // namespace

// The pool over the real platform player (Qt Multimedia on GStreamer). There
// may be no sound device at all; the player must still end or fail, and the
// pool must let go of it either way.
class TestPoolRealPlayer : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeTone(m_dir.filePath("tone.wav"), 400));
        QFile text(m_dir.filePath("notes.mp3"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("This is a shopping list, not a sound.\n");
        // A named pipe nobody writes to: opening it to read waits for ever.
        QVERIFY(mkfifo(QFile::encodeName(m_dir.filePath("pipe.mp3")).constData(), 0600) == 0);
        QVERIFY(QFile::link(m_dir.filePath("pipe.mp3"), m_dir.filePath("link.mp3")));
    }

    void endedSoundLeavesThePool_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("generated wav") << m_dir.filePath("tone.wav");
        QTest::newRow("bass sample") << BcTest::resourcesDirectory() + "/bass_440_E1.mp3";
    }

    void endedSoundLeavesThePool()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        AudioPlayersPool pool(-1);
        pool.setVolume(0);
        // Checks during the sound must not cut it while it makes progress.
        pool.setWatchdogInterval(1000);
        pool.play(path);
        QCOMPARE(pool.players().size(), 1);
        QPointer<NativeAudioPlayer> player = pool.players().first();
        QSignalSpy finished(player.data(), &NativeAudioPlayer::finished);
        QSignalSpy failed(player.data(), &NativeAudioPlayer::failed);

        QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), 20000);
        QVERIFY(pool.players().isEmpty());
        QCOMPARE(failed.count(), 0);
        QCOMPARE(finished.count(), 1);
    }

    void unplayableFileLeavesThePool_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << m_dir.filePath("bass_440_.mp3");
        QTest::newRow("not audio") << m_dir.filePath("notes.mp3");
        QTest::newRow("a folder") << m_dir.path();
        QTest::newRow("empty path") << QString();
        QTest::newRow("a named pipe") << m_dir.filePath("pipe.mp3");
        QTest::newRow("a link to a named pipe") << m_dir.filePath("link.mp3");
        QTest::newRow("a device") << QString("/dev/zero");
    }

    void unplayableFileLeavesThePool()
    {
        QFETCH(QString, path);
        AudioPlayersPool pool(-1);
        pool.setVolume(0);
        pool.play(path);
        QPointer<NativeAudioPlayer> player = pool.players().value(0);
        QVERIFY(player);
        QSignalSpy finished(player.data(), &NativeAudioPlayer::finished);

        // Well before the watchdog's first look.
        QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), 10000);
        QVERIFY(pool.players().isEmpty());
        QCOMPARE(finished.count(), 0);
    }

    void durationOfARealFile()
    {
        NativeAudioPlayer player;
        player.setFile(m_dir.filePath("tone.wav"));
        const qint64 duration = player.duration();
        QVERIFY2(qAbs(duration - 400) <= 20, qPrintable(QString::number(duration)));
        QVERIFY(player.isStopped());
    }

    void durationOfAMissingFileDoesNotHang()
    {
        NativeAudioPlayer player;
        player.setFile(m_dir.filePath("missing.wav"));
        // It returns; the bound of the wait is proved over the stand-in.
        QCOMPARE(player.duration(), qint64(-1));
    }

    void stopBeforeTheEndIsNoEnd()
    {
        NativeAudioPlayer player;
        player.setVolume(0);
        QSignalSpy finished(&player, &NativeAudioPlayer::finished);
        player.play(BcTest::resourcesDirectory() + "/bass_440_A1.mp3");
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0, 10000);
        player.stop();
        QVERIFY(player.isStopped());
        QCOMPARE(finished.count(), 0);
        // Played again to its end: that end is the only one reported.
        player.play();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QVERIFY(player.isStopped());
        QVERIFY(BcTest::deliverPostedEvents());
        QCOMPARE(finished.count(), 1);
    }
    // A sound server that refuses every connection fails each sound's
    // pipeline alike: the backend's warning is said once, not once a sound.
    void refusingSoundServerIsToldOnce()
    {
        const auto child = ChildProcess::run("playsWithTheServerRefusing",
                                             {{"PULSE_SERVER", "unix:" + m_dir.filePath("no-server")}});
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["done"], QString("4"));
        // The test's own handler puts its prefix before each line.
        QMap<QByteArray, int> said;
        for (const QByteArray& line : child.output.split('\n')) {
            for (const char* kind : {"Warning: \"", "Error: \""}) {
                const int at = line.indexOf(kind);
                if (at >= 0)
                    ++said[line.mid(at)];
            }
        }
        if (said.isEmpty())
            QSKIP("the media backend here reports nothing when the server refuses");
        for (auto it = said.cbegin(); it != said.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(QString("%1 times: %2").arg(it.value()).arg(it.key().constData())));
    }

    void playsWithTheServerRefusing()
    {
        BC_CHILD_PROBE_ONLY();
        AudioPlayersPool pool(-1);
        pool.setVolume(0);
        QSignalSpy ended(&pool, &AudioPlayersPool::soundEnded);
        QSignalSpy failed(&pool, &AudioPlayersPool::soundFailed);
        for (int i = 0; i < 4; ++i)
            pool.play(m_dir.filePath("tone.wav"));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count() + failed.count(), 4, 30000);
        ChildProcess::report("done", ended.count() + failed.count());
    }
};

BC_TEST_CORE_MAIN(TestPoolRealPlayer)
#include "tst_pool_real_player.moc"
