#include "QZMultiMedia/player/NativeAudioPlayer.h"

#include "RecordingMediaPlayer.h"
#include "SoundRecorder.h"
#include "TestEnvironment.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

using BcTest::RecordedSound;
using BcTest::SoundRecorder;
using QZMultiMedia::NativeAudioPlayer;

// The player facade over the silent stand-in: volumes, muting, files,
// the duration wait and the end-of-media signal.
class TestNativeAudioPlayer : public QObject
{
    Q_OBJECT
private slots:
    void newPlayerSoundsAtFifty()
    {
        SoundRecorder recorder;
        NativeAudioPlayer player;
        QCOMPARE(player.volume(), 50.0);
        player.play("/samples/bass_440_E1.mp3");
        QCOMPARE(recorder.sounds(), (QVector<RecordedSound>{{"/samples/bass_440_E1.mp3", 50}}));
        QVERIFY(player.isPlaying());
    }

    void volumeIsTruncatedAndCapped_data()
    {
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("expected");
        QTest::newRow("fraction truncated") << 37.9 << 37.0;
        QTest::newRow("above 100 capped") << 250.0 << 100.0;
        QTest::newRow("100") << 100.0 << 100.0;
        QTest::newRow("0") << 0.0 << 0.0;
        QTest::newRow("tiny fraction") << 0.99 << 0.0;
        QTest::newRow("negative left to the platform") << -5.0 << 0.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << 0.0;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 100.0;
    }

    void volumeIsTruncatedAndCapped()
    {
        QFETCH(double, given);
        QFETCH(double, expected);
        SoundRecorder recorder;
        NativeAudioPlayer player;
        player.setVolume(given);
        QCOMPARE(player.volume(), expected);
        player.play("/a.mp3");
        QCOMPARE(recorder.sounds().value(0).volume, int(expected));
    }

    void muteRemembersAndRestores()
    {
        SoundRecorder recorder;
        NativeAudioPlayer player;

        // Never muted: unmuting has nothing to bring back and changes nothing.
        player.setVolume(30);
        player.setMuted(false);
        QCOMPARE(player.volume(), 30.0);

        player.setVolume(40);
        player.setMuted(true);
        QVERIFY(player.isMuted());
        QCOMPARE(player.volume(), 0.0);
        player.setMuted(false);
        QVERIFY(!player.isMuted());
        QCOMPARE(player.volume(), 40.0);

        // Muting twice remembers the silence of the first mute.
        player.setMuted(true);
        player.setMuted(true);
        player.setMuted(false);
        QVERIFY(player.isMuted());
        QCOMPARE(player.volume(), 0.0);
    }

    void playLeavesFileAndSetFileDoesNotPlay()
    {
        SoundRecorder recorder;
        NativeAudioPlayer player;
        player.play("/a.mp3");
        QCOMPARE(player.file(), QString());

        player.setFile("/b.mp3");
        QCOMPARE(player.file(), QString("/b.mp3"));
        QVERIFY(player.isStopped());
        QCOMPARE(recorder.paths(), QStringList{"/a.mp3"});

        player.play();
        QCOMPARE(recorder.paths(), (QStringList{"/a.mp3", "/b.mp3"}));
    }

    void pauseAndResumeIsOneSound()
    {
        SoundRecorder recorder;
        NativeAudioPlayer player;
        player.play("/a.mp3");
        player.pause();
        QVERIFY(player.isPaused());
        player.play();
        QVERIFY(player.isPlaying());
        QCOMPARE(recorder.sounds().size(), 1);
    }

    void durationWaitsForTheReport()
    {
        SoundRecorder recorder;
        recorder.setReportedDuration(1234);
        NativeAudioPlayer player;
        player.setFile("/a.mp3");
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(player.duration(), qint64(1234));
        // The report only arrives through the event loop: at least one step.
        QVERIFY2(waited.elapsed() >= 90, qPrintable(QString::number(waited.elapsed())));
        // Known now: no further wait.
        waited.restart();
        QCOMPARE(player.duration(), qint64(1234));
        QVERIFY(waited.elapsed() < 90);
    }

    void durationWaitIsBounded()
    {
        SoundRecorder recorder;
        recorder.setReportedDuration(-1);
        NativeAudioPlayer player;
        player.setFile("/never-reports.mp3");
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(player.duration(), qint64(-1));
        QVERIFY(waited.elapsed() >= NativeAudioPlayer::DurationWaitLimitMs);
    }

    void durationGivesUpAtOnceWhenNothingCanCome()
    {
        SoundRecorder recorder;
        recorder.setReportedDuration(-1);
        {
            NativeAudioPlayer player;
            QCOMPARE(player.duration(), qint64(-1)); // no media at all
        }
        NativeAudioPlayer player;
        QSignalSpy failed(&player, &NativeAudioPlayer::failed);
        player.play("/missing.mp3");
        recorder.fail(0);
        QVERIFY(failed.wait(2000));
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(player.duration(), qint64(-1));
        QVERIFY(waited.elapsed() < NativeAudioPlayer::DurationWaitLimitMs / 2);
    }

    void finishedOnceAtTheEndOnly()
    {
        SoundRecorder recorder;
        NativeAudioPlayer player;
        QSignalSpy finished(&player, &NativeAudioPlayer::finished);
        QSignalSpy failed(&player, &NativeAudioPlayer::failed);

        player.play("/a.mp3");
        recorder.finishAll();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(player.isStopped());

        // stop() before the end is no end of media.
        player.play("/b.mp3");
        player.stop();
        recorder.finishAll();
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);

        // A failure is reported once, and is no end either.
        player.play("/c.mp3");
        recorder.fail(2);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(finished.count(), 1);
    }

    void emptyPathFails()
    {
        SoundRecorder recorder;
        NativeAudioPlayer player;
        QSignalSpy failed(&player, &NativeAudioPlayer::failed);
        player.play(QString());
        QTRY_COMPARE(failed.count(), 1);
        QVERIFY(recorder.sounds().isEmpty());
    }

    void recorderPutsBackThePreviousFactory()
    {
        SoundRecorder outer;
        {
            SoundRecorder inner;
            NativeAudioPlayer player;
            player.play("/inner.mp3");
            QCOMPARE(inner.paths(), QStringList{"/inner.mp3"});
        }
        NativeAudioPlayer player;
        player.play("/outer.mp3");
        QCOMPARE(outer.paths(), QStringList{"/outer.mp3"});
        outer.clear();
        QVERIFY(outer.sounds().isEmpty());
        QCOMPARE(outer.ringing(), 1);
    }

    void positionIsPassedOn()
    {
        SoundRecorder recorder;
        NativeAudioPlayer player;
        QSignalSpy moved(&player, &NativeAudioPlayer::positionChanged);
        player.play("/a.mp3");
        player.setPosition(700);
        QCOMPARE(player.position(), qint64(700));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).toLongLong(), 700LL);
    }
};

BC_TEST_CORE_MAIN(TestNativeAudioPlayer)
#include "tst_native_audio_player.moc"
