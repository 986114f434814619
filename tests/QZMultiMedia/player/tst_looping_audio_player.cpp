#include "QZMultiMedia/player/AudioPlayer.h"

#include "AppTestMain.h"
#include "ChildProcess.h"
#include "EventOrder.h"
#include "SoundRecorder.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>

using BcTest::app;
using BcTest::RecordedSound;
using BcTest::SoundRecorder;
using QZMultiMedia::AudioPlayer;

using Sounds = QVector<RecordedSound>;

namespace {

// The stand-in's duration for every media: one loop period.
const int PeriodMs = 150;

} // namespace

// The process-wide looping player over the silent stand-in: stored volume
// and mute state, the timer-driven loop, and saving on the way out.
class TestLoopingAudioPlayer : public QObject
{
    Q_OBJECT
public:
    TestLoopingAudioPlayer()
    {
        // Alive for the whole run: the process-wide player keeps the
        // stand-in it was made with.
        recorder.setReportedDuration(PeriodMs);
    }

private:
    SoundRecorder recorder;

    // Stored settings are read once per process, when the process-wide
    // player is made: check them in a fresh copy of this test, in this home.
    static ChildProcess::Result probeInChild()
    {
        return ChildProcess::run("probeStoredState", {{"BC_TEST_HOME", BcTest::sandboxHome()}});
    }

private slots:
    void init() { recorder.clear(); }

    // Runs first: nothing is stored yet in this home.
    void firstRunStartsSilent()
    {
        AudioPlayer* player = AudioPlayer::instance();
        QCOMPARE(AudioPlayer::instance(), player);
        // The default volume 0.5 is truncated like any other volume.
        QCOMPARE(player->volume(), 0.0);
        QVERIFY(player->isMuted());
        player->play("/m/a.mp3", false);
        QCOMPARE(recorder.sounds(), (Sounds{{"/m/a.mp3", 0}}));
        player->stop();
        player->setVolume(50);
    }

    void storedStateIsApplied_data()
    {
        QTest::addColumn<QVariant>("mute");
        QTest::addColumn<QVariant>("volume");
        QTest::addColumn<QString>("startVolume");
        QTest::addColumn<QString>("startMuted");
        QTest::addColumn<QString>("unmutedVolume");
        // Muted at start-up, unmuting brings back the native player's 50.
        QTest::newRow("muted at zero") << QVariant(true) << QVariant(0.0) << "0"
                                       << "true"
                                       << "50";
        QTest::newRow("volume 40") << QVariant(false) << QVariant(40.0) << "40"
                                   << "false"
                                   << "40";
        QTest::newRow("fraction truncated") << QVariant(false) << QVariant(72.9) << "72"
                                            << "false"
                                            << "72";
        QTest::newRow("above 100 capped") << QVariant(false) << QVariant(250.0) << "100"
                                          << "false"
                                          << "100";
        QTest::newRow("garbage volume") << QVariant(false) << QVariant("loud") << "0"
                                        << "true"
                                        << "0";
    }

    void storedStateIsApplied()
    {
        QFETCH(QVariant, mute);
        QFETCH(QVariant, volume);
        app()->setSettingsValue("/SoundMute", mute);
        app()->setSettingsValue("/SoundVolume", volume);
        app()->settings()->sync();

        const ChildProcess::Result probe = probeInChild();
        QCOMPARE(probe.exitCode, 0);
        QTEST(probe.values.value("volume"), "startVolume");
        QTEST(probe.values.value("muted"), "startMuted");
        QTEST(probe.values.value("unmuted"), "unmutedVolume");
    }

    void probeStoredState()
    {
        BC_CHILD_PROBE_ONLY();
        AudioPlayer* player = AudioPlayer::instance();
        std::printf("@@volume=%g\n@@muted=%s\n", player->volume(), player->isMuted() ? "true" : "false");
        player->setMuted(false);
        std::printf("@@unmuted=%g\n", player->volume());
        std::fflush(stdout);
    }

    void destructionSavesStateAndStops_data()
    {
        QTest::addColumn<bool>("mute");
        QTest::addColumn<double>("savedVolume");
        QTest::newRow("audible") << false << 40.0;
        QTest::newRow("muted") << true << 0.0;
    }

    void destructionSavesStateAndStops()
    {
        QFETCH(bool, mute);
        QFETCH(double, savedVolume);
        auto* player = new AudioPlayer;
        player->setVolume(40);
        player->setMuted(mute);
        player->play("/m/b.mp3", true);
        QCOMPARE(recorder.ringing(), 1);
        QSignalSpy stopped(player, &AudioPlayer::stopped);
        delete player;
        QCOMPARE(recorder.ringing(), 0);
        QCOMPARE(stopped.count(), 1);
        // One slash in the store: the leading one of the key folds away.
        QCOMPARE(app()->settings()->value("BassClefora/SoundVolume").toDouble(), savedVolume);
        QCOMPARE(app()->settings()->value("BassClefora/SoundMute").toBool(), mute);
        QVERIFY(!app()->settings()->allKeys().join(',').contains("//"));
    }

    void loopRestartsEveryDurationUntilStopped()
    {
        AudioPlayer* player = AudioPlayer::instance();
        QSignalSpy stopped(player, &AudioPlayer::stopped);
        player->play("/m/loop.mp3", true);
        QCOMPARE(recorder.paths(), QStringList{"/m/loop.mp3"});
        // Restarted by the timer alone: no end of media is ever reported.
        QTRY_VERIFY(recorder.paths().size() >= 3);
        QCOMPARE(recorder.paths().filter("/m/loop.mp3").size(), recorder.paths().size());

        player->stop();
        QCOMPARE(stopped.count(), 1);
        const int played = recorder.paths().size();
        // The loop's pending pass comes and plays nothing.
        QVERIFY(BcTest::waitPastTimers(PeriodMs));
        QCOMPARE(recorder.paths().size(), played);
        QVERIFY(player->isStopped());
        // Nothing left to stop: nothing to report.
        player->slotStop();
        QCOMPARE(stopped.count(), 1);
    }

    void pausedLoopRestartsFromTheStart()
    {
        AudioPlayer* player = AudioPlayer::instance();
        player->play("/m/loop.mp3", true);
        player->setPosition(100);
        player->pause();
        QVERIFY(player->isPaused());
        QTRY_VERIFY(player->isPlaying());
        QCOMPARE(player->position(), qint64(0));
        QVERIFY(recorder.paths().size() >= 2);
        player->stop();
    }

    void onceWhileLoopingIsTakenIntoTheLoop()
    {
        AudioPlayer* player = AudioPlayer::instance();
        player->play("/m/loop.mp3", true);
        player->play("/m/other.mp3", false);
        // The pending pass restarts the media that is set now.
        QTRY_VERIFY(recorder.paths().size() >= 4);
        QCOMPARE(recorder.paths().mid(0, 4),
                 (QStringList{"/m/loop.mp3", "/m/other.mp3", "/m/other.mp3", "/m/other.mp3"}));
        player->stop();
    }

    void stopWhileWaitingForTheDurationPlaysNothing()
    {
        AudioPlayer* player = AudioPlayer::instance();
        // Runs inside the duration wait of the looped play below.
        QTimer::singleShot(0, player, &AudioPlayer::slotStop);
        player->play("/m/late.mp3", true);
        QVERIFY(BcTest::waitPastTimers(PeriodMs));
        QVERIFY(recorder.paths().isEmpty());
        QVERIFY(player->isStopped());
    }

    void mediaWithoutDurationPlaysOnce()
    {
        recorder.setReportedDuration(0);
        AudioPlayer player;
        recorder.setReportedDuration(PeriodMs);
        player.play("/m/empty.mp3", true);
        QVERIFY(BcTest::waitPastTimers(PeriodMs));
        QCOMPARE(recorder.paths(), QStringList{"/m/empty.mp3"});
        player.stop();
    }

    void relaysEndAndPosition()
    {
        AudioPlayer* player = AudioPlayer::instance();
        QSignalSpy finished(player, &AudioPlayer::finished);
        QSignalSpy position(player, &AudioPlayer::positionChanged);

        player->setFile("/m/once.mp3");
        QCOMPARE(player->file(), QString("/m/once.mp3"));
        QVERIFY(recorder.paths().isEmpty());
        QCOMPARE(player->remainingTime(), qint64(PeriodMs));
        QCOMPARE(player->remainingTime(), player->duration());

        player->play("/m/once.mp3", false);
        player->setPosition(100);
        QCOMPARE(position.count(), 1);
        QCOMPARE(position.first().first().toLongLong(), 100LL);
        QCOMPARE(player->remainingTime(), qint64(PeriodMs - 100));

        recorder.finish(0);
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(player->isStopped());
        // Played once: no restart follows.
        QVERIFY(BcTest::waitPastTimers(PeriodMs));
        QCOMPARE(recorder.paths().size(), 1);
    }
};

BC_APP_TEST_MAIN(TestLoopingAudioPlayer)
#include "tst_looping_audio_player.moc"
