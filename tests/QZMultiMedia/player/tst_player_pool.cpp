/*
 * Checks how the pool hands out players and when it lets go of them. With a maximum of -1 or 0
 * each sound gets its own player, which is deleted once it ends, fails or stops moving; with a
 * maximum of 2, ended players stay for reuse and a sound that finds both busy is dropped. Removal
 * goes through the event loop, so tests hold players in a QPointer and poll until it turns null.
 * The facade and its pool last for the whole process, so its volume carries over between tests,
 * and the facade tests empty that pool before their recorder goes.
 */
#include "QZMultiMedia/player/AudioPlayersPool.h"
#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMultiMedia/player/NativeAudioPlayer.h"
#include "QZMultiMedia/player/PoolSoundBackend.h"

#include "EventOrder.h"
#include "RecordingMediaPlayer.h"
#include "SoundRecorder.h"
#include "TestEnvironment.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using BcTest::RecordedSound;
using BcTest::SoundRecorder;
using QZMultiMedia::AudioPlayersPool;
using QZMultiMedia::AudioPoolPlayer;
using QZMultiMedia::NativeAudioPlayer;

using Sounds = QVector<RecordedSound>;

// The player pool and its process-wide facade over the silent stand-in.
class TestPlayerPool : public QObject
{
    Q_OBJECT
private slots:
    // Runs first, while the facade is still untouched.
    void facadeStartsAtVolumeOne()
    {
        // Qt Test runs slots in the order they are declared, so this one has to stay at the top: a
        // later facadeVolume() row would leave another volume behind.
        SoundRecorder recorder;
        AudioPoolPlayer* facade = AudioPoolPlayer::instance();
        QCOMPARE(AudioPoolPlayer::instance(), facade);
        AudioPlayersPool* pool = QZMultiMedia::PoolSoundBackend::installInProcess()->pool();
        QCOMPARE(pool->maximum(), -1);
        facade->play("/r/bass_440_E1.mp3");
        QCOMPARE(recorder.sounds(), (Sounds{{"/r/bass_440_E1.mp3", 1}}));
        // The pool outlives this test, so its player has to be gone before the recorder is.
        recorder.finishAll();
        QTRY_VERIFY(pool->players().isEmpty());
    }

    void facadeVolume_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("heard");
        QTest::newRow("40") << 40 << 40;
        // The facade caps as the player does: 150 is heard at 100.
        QTest::newRow("150 capped") << 150 << 100;
        QTest::newRow("0 silent") << 0 << 0;
    }

    void facadeVolume()
    {
        QFETCH(int, volume);
        QFETCH(int, heard);
        SoundRecorder recorder;
        AudioPoolPlayer::instance()->setVolume(volume);
        AudioPoolPlayer::instance()->play("/r/bass_440_A1.mp3");
        QCOMPARE(recorder.sounds(), (Sounds{{"/r/bass_440_A1.mp3", heard}}));
        recorder.finishAll();
        QTRY_VERIFY(QZMultiMedia::PoolSoundBackend::installInProcess()->pool()->players().isEmpty());
    }

    void soundsOverlapAndEndOnTheirOwn()
    {
        SoundRecorder recorder;
        AudioPlayersPool pool(-1);
        pool.setVolume(40);
        pool.play("/r/a.mp3");
        pool.play("/r/a.mp3");
        QCOMPARE(recorder.sounds(), (Sounds{{"/r/a.mp3", 40}, {"/r/a.mp3", 40}}));
        QCOMPARE(pool.players().size(), 2);
        QCOMPARE(recorder.ringing(), 2);

        // Taken before the first sound ends, as the list shrinks then and the second player moves
        // to index 0.
        QPointer<NativeAudioPlayer> first = pool.players().at(0);
        QPointer<NativeAudioPlayer> second = pool.players().at(1);
        // The same file plays twice, so the sound is picked by its place in the recorder, not by
        // its path.
        recorder.finish(0);
        QTRY_VERIFY(first.isNull());
        QCOMPARE(pool.players(), QList<NativeAudioPlayer*>{second.data()});
        QVERIFY(second->isPlaying());

        recorder.finishAll();
        QTRY_VERIFY(second.isNull());
        QVERIFY(pool.players().isEmpty());
        // The platform players have to go along with the pool's players, or each sound would leave
        // one behind.
        QCOMPARE(recorder.livePlayers(), 0);
    }

    void volumeChangeReachesOnlyLaterSounds()
    {
        SoundRecorder recorder;
        // A maximum of 0 also means one player per sound, with no limit and no reuse.
        AudioPlayersPool pool(0);
        pool.setVolume(40);
        pool.play("/r/a.mp3");
        pool.setVolume(70);
        QCOMPARE(pool.players().at(0)->volume(), 40.0);
        pool.play("/r/b.mp3");
        QCOMPARE(recorder.sounds(), (Sounds{{"/r/a.mp3", 40}, {"/r/b.mp3", 70}}));
        // Asked again after the second play(), since starting a sound at 70 must not touch the one
        // ringing at 40.
        QCOMPARE(pool.players().at(0)->volume(), 40.0);
        recorder.finishAll();
        QTRY_VERIFY(pool.players().isEmpty());
    }

    void failedPlayerIsLetGo()
    {
        SoundRecorder recorder;
        AudioPlayersPool pool(-1);
        pool.play("/r/missing.mp3");
        QPointer<NativeAudioPlayer> player = pool.players().value(0);
        QVERIFY(player);
        recorder.fail(0);
        QTRY_VERIFY(player.isNull());
        QVERIFY(pool.players().isEmpty());
    }

    void emptyPathIsLetGo()
    {
        SoundRecorder recorder;
        AudioPlayersPool pool(-1);
        pool.play(QString());
        // The player joins the pool even though its path cannot play; the failure that removes it
        // arrives later, through the event loop.
        QCOMPARE(pool.players().size(), 1);
        QTRY_VERIFY(pool.players().isEmpty());
        QTRY_COMPARE(recorder.livePlayers(), 0);
    }

    void silentPlayerIsLetGoByTheWatchdog()
    {
        SoundRecorder recorder;
        AudioPlayersPool pool(-1);
        // Set before play(), because the timer belongs to the player that play() makes.
        pool.setWatchdogInterval(40);
        pool.play("/r/hangs.mp3");
        QPointer<NativeAudioPlayer> player = pool.players().value(0);
        // Neither an end nor a failure ever comes.
        QTRY_VERIFY(player.isNull());
        QVERIFY(pool.players().isEmpty());
    }

    void watchdogKeepsASoundThatMoves()
    {
        SoundRecorder recorder;
        AudioPlayersPool pool(-1);
        pool.setWatchdogInterval(100);
        pool.play("/r/long.mp3");
        QPointer<NativeAudioPlayer> player = pool.players().value(0);
        QPointer<BcTest::RecordingMediaPlayer> platform = recorder.player(0);
        // The watchdog is the player's timer; its looks are counted after it
        // has made them.
        auto* watchdog = player->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(watchdog);
        // Shows that the timer found is the pool's watchdog, with the interval set above.
        QCOMPARE(watchdog->interval(), 100);
        QSignalSpy looks(watchdog, &QTimer::timeout);
        // Moves on more often than the watchdog looks: a timer of a shorter
        // interval always has a turn between two of its looks.
        QTimer progress;
        // With the platform player as context, the connection ends when that player is deleted, so
        // the lambda never runs on a null pointer.
        connect(&progress, &QTimer::timeout, platform,
                [platform] { platform->setPosition(platform->position() + 10); });
        progress.start(10);
        // Four looks at 100 ms span some 400 ms, with about ten moves of the position between two
        // looks. A watchdog that judged by age alone would have let the player go by then.
        QTRY_VERIFY(looks.count() >= 4);
        QVERIFY(player);
        QCOMPARE(pool.players().size(), 1);

        // From here the position stands still, so a later look finds no progress and lets the
        // player go.
        progress.stop();
        QTRY_VERIFY(player.isNull());
    }

    void finishedFromAForeignSenderChangesNothing()
    {
        SoundRecorder recorder;
        AudioPlayersPool pool(-1);
        pool.play("/r/a.mp3");
        NativeAudioPlayer* own = pool.players().value(0);

        NativeAudioPlayer foreign;
        // The string form is matched by name at run time and returns false when a name is wrong,
        // hence the check.
        QVERIFY(connect(&foreign, SIGNAL(finished()), &pool, SLOT(slotPlayerFinished())));
        // Spied after the pool's slot, so counted once that slot has run.
        QSignalSpy foreignEnded(&foreign, &NativeAudioPlayer::finished);
        foreign.play("/r/b.mp3");
        // Index 1 is the foreign player's sound; the pool's own sound at index 0 goes on ringing.
        recorder.finish(1);
        QTRY_COMPARE(foreignEnded.count(), 1);
        QVERIFY(BcTest::deliverPostedEvents());
        QCOMPARE(pool.players(), QList<NativeAudioPlayer*>{own});

        // A sender that is no player at all.
        QTimer notAPlayer;
        notAPlayer.setSingleShot(true);
        // The slot now runs with a QTimer as its sender, so it must not take every sender for a
        // player.
        QVERIFY(connect(&notAPlayer, SIGNAL(timeout()), &pool, SLOT(slotPlayerFinished())));
        QSignalSpy fired(&notAPlayer, &QTimer::timeout);
        notAPlayer.start(0);
        QVERIFY(fired.wait());
        QVERIFY(BcTest::deliverPostedEvents());
        QCOMPARE(pool.players(), QList<NativeAudioPlayer*>{own});

        recorder.finishAll();
        QTRY_VERIFY(pool.players().isEmpty());
    }

    void limitedPolicyReusesFreePlayers()
    {
        SoundRecorder recorder;
        AudioPlayersPool pool(2);
        pool.setVolume(10);
        pool.play("/r/1.mp3");
        pool.play("/r/2.mp3");
        QCOMPARE(pool.players().size(), 2);
        NativeAudioPlayer* first = pool.players().at(0);
        NativeAudioPlayer* second = pool.players().at(1);

        // Both busy: dropped without a sound.
        pool.play("/r/3.mp3");
        QCOMPARE(recorder.paths(), (QStringList{"/r/1.mp3", "/r/2.mp3"}));
        // takePlayer() gives null while both players are busy, which is why the third sound was
        // dropped.
        QCOMPARE(pool.takePlayer(), nullptr);

        // The second has ended: it takes the next sound, at its first volume.
        pool.setVolume(90);
        // Ends /r/2.mp3, so the second player is free while the first is still busy.
        recorder.finish(1);
        QTRY_VERIFY(second->isStopped());
        pool.play("/r/4.mp3");
        // The pool's volume is 90 by now, but a reused player keeps the 10 it was made with.
        QCOMPARE(recorder.sounds().value(2), (RecordedSound{"/r/4.mp3", 10}));
        // Sounds 1 and 2 share one platform player, so reuse goes down to the platform and builds
        // nothing new.
        QCOMPARE(recorder.player(2), recorder.player(1));
        QCOMPARE(pool.players(), (QList<NativeAudioPlayer*>{first, second}));

        // Both free: the one nearest the end of the list is taken.
        recorder.finishAll();
        QTRY_COMPARE(recorder.ringing(), 0);
        // With both free in the list {first, second}, the search gives second, though first would
        // do as well.
        QCOMPARE(pool.takePlayer(), second);
        // Ended players are kept for reuse, not deleted.
        QCOMPARE(recorder.livePlayers(), 2);
    }

    void poolDeletesThePlayersItStillHolds_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::newRow("one player per sound") << -1;
        QTest::newRow("limited") << 2;
    }

    void poolDeletesThePlayersItStillHolds()
    {
        QFETCH(int, maximum);
        SoundRecorder recorder;
        {
            AudioPlayersPool pool(maximum);
            pool.play("/r/1.mp3");
            pool.play("/r/2.mp3");
            // Neither sound has ended, so both players are still held when the scope closes, under
            // either policy.
            QCOMPARE(recorder.livePlayers(), 2);
        }
        // Compared at once, without running the event loop: the pool's destructor has to delete
        // its players itself, not leave them for later.
        QCOMPARE(recorder.livePlayers(), 0);
    }
};

BC_TEST_CORE_MAIN(TestPlayerPool)
#include "tst_player_pool.moc"
