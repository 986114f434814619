/*
 * Drives the one list player of the process and compares its index and signals with the sounds a
 * recorder saw start. A test gives it a list, steps or jumps in it, and ends recorded sounds by
 * their number to make the player move on. The player and the recorder outlive each test, so
 * records are cleared before a test and playing is stopped after it. What a test leaves in the
 * list can still be there for the next one, so the order of the slots matters.
 */
#include "QZMultiMedia/player/AudioPlayer.h"
#include "QZMultiMedia/playlist/AudioListPlayer.h"

#include "AppTestMain.h"
#include "EventOrder.h"
#include "SoundRecorder.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using BcTest::SoundRecorder;
using QZMultiMedia::AudioListPlayer;

namespace {

QList<QUrl> urls(const QStringList& names)
{
    QList<QUrl> list;
    for (const QString& name : names)
        list.append(QUrl::fromLocalFile("/list/" + name));
    return list;
}

// The same names as the recorder reports them. The prefix has to stay the one urls() uses, or no
// comparison of sounds matches.
QStringList paths(const QStringList& names)
{
    QStringList list;
    for (const QString& name : names)
        list.append("/list/" + name);
    return list;
}

} // namespace

// The process-wide list player over the looping player and the silent
// stand-in: running through a list, stepping, jumping and reloading.
class TestAudioListPlayer : public QObject
{
    Q_OBJECT
private:
    // Alive for the whole run: the process-wide players keep their stand-in.
    SoundRecorder recorder;
    // Borrowed from instance() and never deleted here. It is fetched in initTestCase(), when the
    // recorder member already exists.
    AudioListPlayer* list = nullptr;

    // Starts `names` and steps on to `position`, then forgets those sounds.
    void startAt(const QStringList& names, int position)
    {
        list->playList(urls(names));
        for (int i = 0; i < position; ++i)
            list->slotPlayNext();
        QCOMPARE(list->currentIndex(), position);
        // From here the recorder counts anew, so finish(0) in a test ends the first sound that
        // test itself started.
        recorder.clear();
    }

private slots:
    void initTestCase()
    {
        list = AudioListPlayer::instance();
        QCOMPARE(AudioListPlayer::instance(), list);
    }

    void init() { recorder.clear(); }

    void cleanup() { list->stop(); }

    // Runs first, before any list was given.
    void emptyListAnswersNothing()
    {
        QSignalSpy next(list, &AudioListPlayer::nextTriggered);
        QSignalSpy previous(list, &AudioListPlayer::previousTriggered);
        QSignalSpy changed(list, &AudioListPlayer::listChanged);
        // Without entries the track is -1, while currentIndex() below still answers 0.
        QCOMPARE(list->currentTrack(), -1);
        QCOMPARE(list->currentUrl(), QUrl());
        QCOMPARE(list->currentFileName(), QString());
        list->slotPlayNext();
        list->slotPlayPrevious();
        list->slotPlayFromList(QUrl::fromLocalFile("/list/a.mp3"));
        list->playList({});
        list->setList({});
        QVERIFY(recorder.paths().isEmpty());
        // Counts are never negative, so a sum of 0 means that none of the three signals came.
        QCOMPARE(next.count() + previous.count() + changed.count(), 0);
        QCOMPARE(list->currentIndex(), 0);
    }

    void runsThroughAndFinishesOnce()
    {
        QSignalSpy next(list, &AudioListPlayer::nextTriggered);
        QSignalSpy finished(list, &AudioListPlayer::finished);
        list->playList(urls({"a.mp3", "b.mp3", "c.mp3"}));
        QCOMPARE(recorder.paths(), paths({"a.mp3"}));
        QCOMPARE(list->currentFileName(), QString("a.mp3"));

        // Each entry is ended once it has started.
        for (int i = 0; i < 3; ++i) {
            // finish(i) needs sound i to have started, so this waits for it: for i = 1 there must
            // be two recorded paths.
            QTRY_COMPARE(recorder.paths().size(), i + 1);
            QCOMPARE(finished.count(), 0);
            recorder.finish(i);
        }
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(recorder.paths(), paths({"a.mp3", "b.mp3", "c.mp3"}));
        QCOMPARE(next.count(), 3);
        // After the last entry the position is back at 0, yet the first entry is not played again.
        QCOMPARE(list->currentIndex(), 0);
        // Lets events still in the queue run, so that a second finished signal or a restart would
        // show in the counts below.
        QVERIFY(BcTest::deliverPostedEvents());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(recorder.paths().size(), 3);
    }

    void stepsStopAtTheEnds()
    {
        startAt({"a.mp3", "b.mp3"}, 0);
        QSignalSpy next(list, &AudioListPlayer::nextTriggered);
        QSignalSpy previous(list, &AudioListPlayer::previousTriggered);

        list->slotPlayPrevious();
        QCOMPARE(previous.count(), 0);
        list->slotPlayNext();
        QCOMPARE(next.count(), 1);
        // With two entries the position is already at 1, the last one, so this step neither wraps
        // round nor signals.
        list->slotPlayNext();
        QCOMPARE(next.count(), 1);
        QCOMPARE(list->currentIndex(), 1);
        list->slotPlayPrevious();
        QCOMPARE(previous.count(), 1);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(recorder.paths(), paths({"b.mp3", "a.mp3"}));
    }

    void playFromList_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<int>("landed");
        // An empty signal name stands for a jump that must do nothing: no signal, no sound, and
        // landed equals from.
        QTest::addColumn<QString>("signal");
        const QStringList abcd{"a.mp3", "b.mp3", "c.mp3", "d.mp3"};
        QTest::newRow("two ahead") << abcd << 0 << "c.mp3" << 2 << "next";
        QTest::newRow("behind") << abcd << 3 << "b.mp3" << 1 << "previous";
        QTest::newRow("current itself") << abcd << 1 << "b.mp3" << 1 << "";
        QTest::newRow("not listed") << abcd << 1 << "x.mp3" << 1 << "";
        const QStringList twice{"a.mp3", "b.mp3", "a.mp3", "c.mp3", "a.mp3"};
        // The wanted file is at 0, 2 and 4. From 1 the first match ahead is 2; from 2, in the next
        // row, 4 wins over 0 though both are two steps away.
        QTest::newRow("twice: nearest ahead") << twice << 1 << "a.mp3" << 2 << "next";
        QTest::newRow("twice: ahead before behind") << twice << 2 << "a.mp3" << 4 << "next";
        QTest::newRow("twice: nearest behind") << twice << 3 << "b.mp3" << 1 << "previous";
        // The entry at the current position 2 does not count as a match, and nothing lies ahead,
        // so the jump goes back to 0.
        QTest::newRow("twice: current skipped")
            << QStringList{"a.mp3", "b.mp3", "a.mp3"} << 2 << "a.mp3" << 0 << "previous";
    }

    void playFromList()
    {
        QFETCH(QStringList, names);
        QFETCH(int, from);
        QFETCH(QString, wanted);
        QFETCH(int, landed);
        QFETCH(QString, signal);
        startAt(names, from);
        QSignalSpy next(list, &AudioListPlayer::nextTriggered);
        QSignalSpy previous(list, &AudioListPlayer::previousTriggered);

        list->slotPlayFromList(QUrl::fromLocalFile("/list/" + wanted));
        QCOMPARE(list->currentIndex(), landed);
        QCOMPARE(next.count(), signal == "next" ? 1 : 0);
        QCOMPARE(previous.count(), signal == "previous" ? 1 : 0);
        // A jump over several entries gives one signal and starts only its target; the entries
        // passed over are not heard.
        QCOMPARE(recorder.paths(), signal.isEmpty() ? QStringList() : paths({wanted}));
    }

    void endOfAJumpedToEntryMovesOn()
    {
        startAt({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}, 0);
        list->slotPlayFromList(QUrl::fromLocalFile("/list/c.mp3"));
        recorder.finish(0);
        QTRY_COMPARE(recorder.paths(), paths({"c.mp3", "d.mp3"}));
        QCOMPARE(list->currentIndex(), 3);
    }

    void endOfALooseSoundMovesTheListOn()
    {
        startAt({"a.mp3", "b.mp3", "c.mp3"}, 0);
        list->play("/elsewhere/x.mp3");
        // A sound from outside the list leaves the position at 0, so its end leads to entry 1 and
        // not back to entry 0.
        QCOMPARE(list->currentIndex(), 0);
        recorder.finish(0);
        QTRY_COMPARE(recorder.paths(), (QStringList{"/elsewhere/x.mp3", "/list/b.mp3"}));
        QCOMPARE(list->currentIndex(), 1);
    }

    void setListLoadsWithoutPlaying()
    {
        startAt({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}, 3);
        QSignalSpy changed(list, &AudioListPlayer::listChanged);

        // An empty list is ignored: the four entries stay and no change is signalled.
        list->setList({});
        QCOMPARE(changed.count(), 0);
        QCOMPARE(list->urlList(), urls({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}));

        // Shorter than the position: the position is brought to its end.
        list->setList(urls({"x.mp3", "y.mp3"}));
        QCOMPARE(changed.count(), 1);
        QVERIFY(recorder.paths().isEmpty());
        // Position 3 does not exist in a list of two, so it becomes 1, the last valid index.
        QCOMPARE(list->currentIndex(), 1);
        QCOMPARE(list->currentTrack(), 1);
        QCOMPARE(list->currentFileName(), QString("y.mp3"));
        QCOMPARE(list->trackAt(0), 0);
        // An index equal to the size is already outside: with two entries only 0 and 1 are
        // answered with themselves.
        QCOMPARE(list->trackAt(2), -1);
        QCOMPARE(list->trackAt(-1), -1);
        list->slotPlayPrevious();
        QCOMPARE(recorder.paths(), paths({"x.mp3"}));
        list->slotPlayNext();
        // The first step went from x to y; this one is at the end and starts nothing, hence two
        // sounds in all.
        list->slotPlayNext();
        QCOMPARE(recorder.paths(), paths({"x.mp3", "y.mp3"}));
    }

    void playFolderPlaysItsMatchingFiles()
    {
        QTemporaryDir dir;
        for (const char* name : {"one.mp3", "two.mp3", "notes.txt"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A folder whose name fits the filter must not be listed as a sound, so the size below
        // stays 2.
        QVERIFY(QDir(dir.path()).mkdir("sub.mp3"));
        list->playFolder(QDir(dir.path()), {"*.mp3"});
        QCOMPARE(list->urlList().size(), 2);
        QCOMPARE(recorder.paths().size(), 1);
        QStringList listed;
        for (const QUrl& url : list->urlList())
            listed.append(url.toLocalFile());
        // Sorted so that the check does not depend on the order in which the folder was listed.
        listed.sort();
        QCOMPARE(listed, (QStringList{dir.filePath("one.mp3"), dir.filePath("two.mp3")}));

        // A folder without matching files leaves the list alone.
        list->playFolder(QDir(dir.path()), {"*.flac"});
        QCOMPARE(list->urlList().size(), 2);
    }

    void relaysStopAndVolume()
    {
        startAt({"a.mp3"}, 0);
        list->play();
        QSignalSpy stopped(list, &AudioListPlayer::stopped);
        list->setVolume(33.7);
        // The fraction is cut off, not rounded: 33.7 becomes 33, not 34.
        QCOMPARE(list->volume(), 33.0);
        list->setMuted(true);
        QVERIFY(list->isMuted());
        list->setMuted(false);
        // Muting must not overwrite the volume, which reads 33 again afterwards.
        QCOMPARE(list->volume(), 33.0);
        QVERIFY(list->isPlaying());
        list->pause();
        QVERIFY(list->isPaused());
        list->stop();
        QVERIFY(list->isStopped());
        // The spy also covered the pause, so one signal in all means that pausing did not count as
        // a stop.
        QCOMPARE(stopped.count(), 1);
    }
};

BC_APP_TEST_MAIN(TestAudioListPlayer)
#include "tst_audio_list_player.moc"
