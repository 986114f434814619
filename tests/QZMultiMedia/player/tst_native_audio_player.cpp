/*
 * Checks the player facade against a silent recorder instead of a sound device. Each test builds
 * its SoundRecorder before the players it watches, so what they play lands in the recorder's list,
 * and the test then ends or fails a sound by its index there. Ends, failures and duration reports
 * come through the event loop, so tests poll, wait on a spy or drain posted events before judging
 * a count. The wait inside duration() is driven by a replaceable step shared by all players, which
 * the helper class swaps for one that only counts.
 */
#include "QZMultiMedia/player/NativeAudioPlayer.h"

#include "EventOrder.h"
#include "RecordingMediaPlayer.h"
#include "SoundRecorder.h"
#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

using BcTest::RecordedSound;
using BcTest::SoundRecorder;
using QZMultiMedia::NativeAudioPlayer;

namespace {
// Stands in for the clock of duration()'s wait while it lives: each step
// delivers what has been posted and counts as the time it was asked for.
class CountedWaitSteps
{
public:
    // Installing the step hands back the one it replaces, which is kept for the destructor. The
    // lambda returns the time asked for as if it had passed, so a long wait runs through without
    // real waiting, while processEvents() still lets a posted report arrive.
    CountedWaitSteps()
        : previous(NativeAudioPlayer::setDurationWaitStep([this](int ms) {
            ++count;
            last = ms;
            waited += ms;
            QCoreApplication::processEvents();
            return qint64(ms);
        }))
    {
    }
    // The step is static and holds this object's address, so it has to be replaced before the
    // counters go away.
    ~CountedWaitSteps() { NativeAudioPlayer::setDurationWaitStep(std::move(previous)); }

    int count = 0;
    int last = 0;
    qint64 waited = 0;

private:
    // Declared after the counters, so they are initialised before the lambda that writes to them
    // is installed.
    NativeAudioPlayer::WaitStep previous;
};
} // namespace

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
        // Cut, not rounded: 0.99 becomes 0, just as 37.9 becomes 37.
        QTest::newRow("tiny fraction") << 0.99 << 0.0;
        QTest::newRow("negative left to the platform") << -5.0 << 0.0;
        // Converting NaN or an infinity straight to int is undefined in C++, so these rows pin a
        // definite result for each.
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
        // The level has to reach the platform as well as the getter, as a whole number.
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
        // The second mute found the level already at 0 and remembered that in place of 40, so
        // unmuting brings back 0 and the player still answers as muted.
        player.setMuted(false);
        QVERIFY(player.isMuted());
        QCOMPARE(player.volume(), 0.0);
    }

    void playLeavesFileAndSetFileDoesNotPlay()
    {
        SoundRecorder recorder;
        NativeAudioPlayer player;
        player.play("/a.mp3");
        // A path given to play() is used for that sound only and is not kept as the player's file.
        QCOMPARE(player.file(), QString());

        player.setFile("/b.mp3");
        QCOMPARE(player.file(), QString("/b.mp3"));
        // Setting a file while /a.mp3 sounds stops that sound; the new one waits for play().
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
        // The second play() goes on with the paused sound; a restart would have been recorded as a
        // second one.
        QCOMPARE(recorder.sounds().size(), 1);
    }

    void durationWaitsForTheReport()
    {
        SoundRecorder recorder;
        recorder.setReportedDuration(1234);
        NativeAudioPlayer player;
        player.setFile("/a.mp3");
        CountedWaitSteps steps;
        // The report is still on its way here, so duration() has to step until processEvents()
        // delivers it.
        QCOMPARE(player.duration(), qint64(1234));
        // The report only arrives through the event loop: at least one step.
        QVERIFY(steps.count >= 1);
        // Known now: no further wait.
        const int before = steps.count;
        QCOMPARE(player.duration(), qint64(1234));
        QCOMPARE(steps.count, before);
    }

    void durationWaitIsBounded()
    {
        SoundRecorder recorder;
        recorder.setReportedDuration(-1);
        NativeAudioPlayer player;
        player.setFile("/never-reports.mp3");
        CountedWaitSteps steps;
        QCOMPARE(player.duration(), qint64(-1));
        // Given up once the steps add up to the limit, and not a step sooner.
        QVERIFY(steps.waited >= NativeAudioPlayer::DurationWaitLimitMs);
        // Taking the last step away must fall below the limit. With a limit of 100 and steps of
        // 30, say, the wait ends at 120, since 90 was still short.
        QVERIFY(steps.waited - steps.last < NativeAudioPlayer::DurationWaitLimitMs);
    }

    void durationGivesUpAtOnceWhenNothingCanCome()
    {
        SoundRecorder recorder;
        recorder.setReportedDuration(-1);
        CountedWaitSteps steps;
        {
            // This player never plays, so it adds nothing to the recorder and the next player's
            // sound has index 0.
            NativeAudioPlayer player;
            QCOMPARE(player.duration(), qint64(-1)); // no media at all
            QCOMPARE(steps.count, 0);
        }
        NativeAudioPlayer player;
        QSignalSpy failed(&player, &NativeAudioPlayer::failed);
        player.play("/missing.mp3");
        recorder.fail(0);
        // Waits in the spy's own event loop, not through the counted steps, so the count below
        // stays at 0 unless duration() itself waits.
        QVERIFY(failed.wait());
        QCOMPARE(player.duration(), qint64(-1));
        QCOMPARE(steps.count, 0);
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
        // A wrongly queued finished() would only show once delivered, so the queue is emptied
        // before the count is compared.
        QVERIFY(BcTest::deliverPostedEvents());
        QCOMPARE(finished.count(), 1);

        // A failure is reported once, and is no end either.
        player.play("/c.mp3");
        // Index 2 is /c.mp3: the recorder still lists /a.mp3 at 0 and the stopped /b.mp3 at 1.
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
        // The empty path is turned down before it counts as a sound.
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
        // Made after the inner recorder is gone, so it reaches the outer one only if the inner put
        // the earlier factory back.
        NativeAudioPlayer player;
        player.play("/outer.mp3");
        QCOMPARE(outer.paths(), QStringList{"/outer.mp3"});
        outer.clear();
        QVERIFY(outer.sounds().isEmpty());
        // clear() empties the list of sounds but ends none of them: /outer.mp3 still rings.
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
        // The first at(0) picks the emission, the second its first argument.
        QCOMPARE(moved.at(0).at(0).toLongLong(), 700LL);
    }
};

BC_TEST_CORE_MAIN(TestNativeAudioPlayer)
#include "tst_native_audio_player.moc"
