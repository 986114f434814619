#include "QZMultiMedia/player/AudioPlayersPool.h"
#include "QZMultiMedia/player/NativeAudioPlayer.h"
#include "QZMultiMedia/player/SampleMixer.h"
#include "QZMultiMedia/player/SampleStage.h"

#include "EventOrder.h"
#include "ExternalTool.h"
#include "SoundRecorder.h"
#include "TestEnvironment.h"

#include <QAudioDeviceInfo>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using QZMultiMedia::AudioPlayersPool;
using QZMultiMedia::NativeAudioPlayer;
using QZMultiMedia::SampleMixer;
using QZMultiMedia::SampleStage;
using QZMultiMedia::SampleVoice;

namespace {

QAudioFormat monoFormat()
{
    return SampleMixer::pcmFormat(44100, 1);
}

QByteArray pcmOf(const QVector<qint16>& samples)
{
    return QByteArray(reinterpret_cast<const char*>(samples.constData()), samples.size() * 2);
}

QVector<qint16> readFrames(SampleMixer& mixer, int frames)
{
    QVector<qint16> out(frames);
    const qint64 read = mixer.read(reinterpret_cast<char*>(out.data()), frames * 2);
    out.resize(int(read / 2));
    return out;
}

QString sample(const QString& key)
{
    return BcTest::resourcesDirectory() + "/bass_440_" + key + ".mp3";
}

// The beats the mixer plays from its next frame up to frame `end`, read in
// odd blocks as an output might: "frame tick" or "frame bell" each, for the
// two-frame sounds of beatSounds().
QStringList beatsPlayed(SampleMixer& mixer, qint64 end)
{
    QStringList beats;
    while (mixer.streamFrame() < end) {
        const qint64 at = mixer.streamFrame();
        const QVector<qint16> block = readFrames(mixer, int(qMin<qint64>(7, end - at)));
        for (int i = 0; i < block.size(); ++i) {
            if (block[i] == 1000)
                beats << QString("%1 tick").arg(at + i);
            else if (block[i] == 3000)
                beats << QString("%1 bell").arg(at + i);
        }
    }
    return beats;
}

// Two frames each, so a beat rings on across a block's end; "" is silent.
QVector<QByteArray> beatSounds(const QStringList& names)
{
    QVector<QByteArray> pcm;
    for (const QString& name : names)
        pcm.append(name.isEmpty() ? QByteArray()
                                  : pcmOf(name == "bell" ? QVector<qint16>{3000, 300} : QVector<qint16>{1000, 100}));
    return pcm;
}

// Reads the mixer as an output would until `done`; false after `blocks`.
bool playUntil(SampleMixer& mixer, const std::function<bool()>& done, int blocks = 2000)
{
    for (int i = 0; i < blocks && !done(); ++i) {
        readFrames(mixer, 1024);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

} // namespace

// Decoded samples played through one mixed stream. No sound device is
// needed: the tests read the mixer as the audio output would.
class TestSampleStage : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    bool prepared(SampleStage& stage, const QStringList& paths)
    {
        QSignalSpy done(&stage, &SampleStage::prepared);
        stage.prepare(paths);
        return done.wait(30000) && !stage.isPreparing();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile text(m_dir.filePath("notes.mp3"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("This is a shopping list, not a sound.\n");
        text.close();
        QVERIFY(mkfifo(QFile::encodeName(m_dir.filePath("pipe.mp3")).constData(), 0600) == 0);
        QVERIFY2(QFile::exists(sample("E1")), qPrintable(sample("E1")));
    }

    void mixerSumsVoicesAtTheirVolumes()
    {
        SampleMixer mixer;
        QVERIFY(mixer.start(monoFormat()));
        QSignalSpy started(&mixer, &SampleMixer::voiceStarted);
        QSignalSpy ended(&mixer, &SampleMixer::voiceEnded);
        SampleVoice quiet(pcmOf({1000, -1000, 1000, 1000}));
        quiet.setVolume(100);
        SampleVoice loud(pcmOf({30000, 30000}));
        loud.setVolume(50);
        SampleVoice clipping(pcmOf({30000, -30000}));
        clipping.setVolume(100);

        QCOMPARE(readFrames(mixer, 3), (QVector<qint16>{0, 0, 0}));
        mixer.add(&quiet);
        mixer.add(&loud);
        QCOMPARE(readFrames(mixer, 3), (QVector<qint16>{16000, 14000, 1000}));
        QCOMPARE(mixer.voiceCount(), 1); // loud has had all its frames
        mixer.add(&clipping);
        QCOMPARE(readFrames(mixer, 3), (QVector<qint16>{31000, -30000, 0}));
        QCOMPARE(mixer.voiceCount(), 0);
        QCOMPARE(readFrames(mixer, 2), (QVector<qint16>{0, 0}));

        // Reported later, once each, through the event loop.
        QCOMPARE(started.count(), 0);
        QTRY_COMPARE(ended.count(), 3);
        QCOMPARE(started.count(), 3);
        QCOMPARE(ended.at(0).at(0).toULongLong(), loud.id());

        SampleVoice removed(pcmOf({5000, 5000}));
        mixer.add(&removed);
        mixer.remove(&removed);
        QCOMPARE(readFrames(mixer, 2), (QVector<qint16>{0, 0}));
    }

    // A voice placed on the stream's clock begins at its own frame inside
    // the block that holds it, however early it was added; one whose frame
    // is read already begins with the next block.
    void placedVoicesBeginAtTheirFrame()
    {
        SampleMixer mixer;
        QVERIFY(mixer.start(monoFormat()));
        QSignalSpy started(&mixer, &SampleMixer::voiceStarted);
        QCOMPARE(mixer.streamFrame(), qint64(0));
        SampleVoice early(pcmOf({100, 200}));
        early.setVolume(100);
        early.setStartFrame(6);
        SampleVoice across(pcmOf({1, 2, 3}));
        across.setVolume(100);
        across.setStartFrame(3);
        mixer.add(&early);
        mixer.add(&across);
        QCOMPARE(readFrames(mixer, 2), (QVector<qint16>{0, 0}));
        QCOMPARE(mixer.streamFrame(), qint64(2));
        // Not begun, so not reported.
        QVERIFY(BcTest::deliverPostedEvents());
        QCOMPARE(started.count(), 0);
        QCOMPARE(readFrames(mixer, 2), (QVector<qint16>{0, 1}));
        QCOMPARE(readFrames(mixer, 4), (QVector<qint16>{2, 3, 100, 200}));
        QCOMPARE(mixer.streamFrame(), qint64(8));
        QCOMPARE(mixer.voiceCount(), 0);
        QTRY_COMPARE(started.count(), 2);

        SampleVoice late(pcmOf({7, 8}));
        late.setVolume(100);
        late.setStartFrame(3);
        mixer.add(&late);
        QCOMPARE(readFrames(mixer, 3), (QVector<qint16>{7, 8, 0}));
        // A new start begins the stream's clock again.
        QVERIFY(mixer.start(monoFormat()));
        QCOMPARE(mixer.streamFrame(), qint64(0));
    }

    // The mixer places each beat itself at start + round(n * framesPerBeat)
    // of its stream, in whichever block holds that frame; a beat whose frame
    // was mixed before the run was set is dropped, even by one frame.
    void beatsFallOnTheirFrames_data()
    {
        QTest::addColumn<QStringList>("lead");
        QTest::addColumn<QStringList>("bar");
        QTest::addColumn<int>("start");
        QTest::addColumn<double>("framesPerBeat");
        QTest::addColumn<int>("readBefore");
        QTest::addColumn<QStringList>("heard"); // "frame sound", in order

        QTest::newRow("fractional spacing rounds each beat, not the step")
            << QStringList() << QStringList{"tick"} << 5 << 10.4 << 0
            << QStringList{"5 tick",  "15 tick", "26 tick", "36 tick", "47 tick",
                           "57 tick", "67 tick", "78 tick", "88 tick", "99 tick"};
        QTest::newRow("silent first beat, then bell and three ticks a bar")
            << QStringList{"", "tick", "tick", "tick"} << QStringList{"bell", "tick", "tick", "tick"} << 0 << 10.0 << 0
            << QStringList{"10 tick", "20 tick", "30 tick", "40 bell", "50 tick",
                           "60 tick", "70 tick", "80 bell", "90 tick"};
        QTest::newRow("rest of a bar, then full bars")
            << QStringList{"tick"} << QStringList{"bell", "tick", "tick"} << 3 << 8.0 << 0
            << QStringList{"3 tick",  "11 bell", "19 tick", "27 tick", "35 bell", "43 tick", "51 tick",
                           "59 bell", "67 tick", "75 tick", "83 bell", "91 tick", "99 tick"};
        QTest::newRow("beats already mixed are dropped, not played late")
            << QStringList() << QStringList{"bell", "tick"} << 4 << 10.0 << 25
            << QStringList{"34 tick", "44 bell", "54 tick", "64 bell", "74 tick", "84 bell", "94 tick"};
    }

    void beatsFallOnTheirFrames()
    {
        QFETCH(QStringList, lead);
        QFETCH(QStringList, bar);
        QFETCH(int, start);
        QFETCH(double, framesPerBeat);
        QFETCH(int, readBefore);
        QFETCH(QStringList, heard);

        // Two frames each, so a beat rings on across a block's end.
        const QHash<QString, QVector<qint16>> sounds{{"tick", {1000, 100}}, {"bell", {3000, 300}}};
        const auto samples = [&](const QStringList& names) {
            QVector<QByteArray> pcm;
            for (const QString& name : names)
                pcm.append(name.isEmpty() ? QByteArray() : pcmOf(sounds.value(name)));
            return pcm;
        };
        SampleMixer mixer;
        QVERIFY(mixer.start(monoFormat()));
        mixer.setBeatsVolume(100);
        readFrames(mixer, readBefore);
        SampleMixer::Beats beats;
        beats.lead = samples(lead);
        beats.bar = samples(bar);
        beats.start = start;
        beats.framesPerBeat = framesPerBeat;
        mixer.setBeats(beats);

        // Read in odd blocks, as an output might, up to frame 100.
        const int end = 100;
        QVector<qint16> played;
        while (readBefore + played.size() < end)
            played += readFrames(mixer, qMin(7, end - readBefore - played.size()));
        QVector<qint16> expected(end - readBefore, 0);
        for (const QString& beat : heard) {
            const int at = beat.section(' ', 0, 0).toInt() - readBefore;
            const QVector<qint16>& sound = sounds.value(beat.section(' ', 1));
            for (int i = 0; i < sound.size() && at + i < expected.size(); ++i)
                expected[at + i] = sound.at(i);
        }
        QCOMPARE(played, expected);
        QCOMPARE(mixer.beatsStarted(), heard.size());
    }

    // A run taken over from its next beat: the beats placed stay, the rest
    // follow the new samples on the same grid, or a new tempo counted from
    // the last beat placed; never a beat the mixer placed already.
    void changedBeatsTakeOverFromTheNext_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("framesPerBeat");
        QTest::addColumn<QStringList>("lead");
        QTest::addColumn<QStringList>("bar");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("startTaken");
        QTest::addColumn<QStringList>("heard"); // from frame 20 on

        // The old run: a tick every 10 frames from frame 5; 20 frames read,
        // so beats 0 and 1 are placed.
        QTest::newRow("a new bar keeps the grid")
            << 2 << 25.0 << 10.0 << QStringList{"", "tick"} << QStringList{"bell", "tick"} << true << 25.0
            << QStringList{"35 tick", "45 bell", "55 tick"};
        QTest::newRow("silenced from the next beat")
            << 2 << 25.0 << 10.0 << QStringList() << QStringList{""} << true << 25.0 << QStringList();
        QTest::newRow("a new tempo from the last beat placed")
            << 2 << 22.0 << 7.0 << QStringList() << QStringList{"bell"} << true << 22.0
            << QStringList{"22 bell", "29 bell", "36 bell", "43 bell", "50 bell", "57 bell"};
        QTest::newRow("a first beat whose place went by comes at once")
            << 2 << 18.0 << 7.0 << QStringList() << QStringList{"bell"} << true << 20.0
            << QStringList{"20 bell", "27 bell", "34 bell", "41 bell", "48 bell", "55 bell"};
        QTest::newRow("a beat placed already stays as it was")
            << 1 << 15.0 << 10.0 << QStringList() << QStringList{"bell"} << false << 15.0
            << QStringList{"25 tick", "35 tick", "45 tick", "55 tick"};
        QTest::newRow("a beat not reached yet is not the next")
            << 3 << 35.0 << 10.0 << QStringList() << QStringList{"bell"} << false << 35.0
            << QStringList{"25 tick", "35 tick", "45 tick", "55 tick"};
    }

    void changedBeatsTakeOverFromTheNext()
    {
        QFETCH(int, first);
        QFETCH(double, start);
        QFETCH(double, framesPerBeat);
        QFETCH(QStringList, lead);
        QFETCH(QStringList, bar);
        QFETCH(bool, taken);
        QFETCH(double, startTaken);
        QFETCH(QStringList, heard);

        SampleMixer mixer;
        QVERIFY(mixer.start(monoFormat()));
        mixer.setBeatsVolume(100);
        SampleMixer::Beats change;
        QVERIFY(!mixer.changeBeats(change)); // no run
        QCOMPARE(mixer.nextBeat(), qint64(-1));
        SampleMixer::Beats run;
        run.bar = beatSounds({"tick"});
        run.start = 5;
        run.framesPerBeat = 10;
        mixer.setBeats(run);
        QCOMPARE(mixer.nextBeat(), qint64(0));
        QCOMPARE(beatsPlayed(mixer, 20), (QStringList{"5 tick", "15 tick"}));
        QCOMPARE(mixer.nextBeat(), qint64(2));

        change.first = first;
        change.start = start;
        change.framesPerBeat = framesPerBeat;
        change.lead = beatSounds(lead);
        change.bar = beatSounds(bar);
        QCOMPARE(mixer.changeBeats(change), taken);
        QCOMPARE(change.start, startTaken);
        QCOMPARE(beatsPlayed(mixer, 60), heard);
    }

    // The output ran dry: the clock moves on by the gap, the beats whose
    // place fell in it are dropped, and a beat ringing goes on where it
    // stopped.
    void skipMovesTheClockOnWithoutCuttingWhatRings()
    {
        SampleMixer mixer;
        QVERIFY(mixer.start(monoFormat()));
        mixer.setBeatsVolume(100);
        SampleMixer::Beats run;
        run.bar = {pcmOf({1, 2, 3, 4, 5, 6})};
        run.start = 3;
        run.framesPerBeat = 50;
        mixer.setBeats(run);
        QCOMPARE(readFrames(mixer, 6), (QVector<qint16>{0, 0, 0, 1, 2, 3}));
        mixer.skip(100);
        mixer.skip(-5); // nothing: a stream never gets frames back
        QCOMPARE(mixer.streamFrame(), qint64(106));
        QCOMPARE(readFrames(mixer, 4), (QVector<qint16>{4, 5, 6, 0}));
        // The beats at 53 and 103 fell in the gap; the next is at 153.
        QCOMPARE(readFrames(mixer, 40), QVector<qint16>(40, 0));
        QCOMPARE(readFrames(mixer, 4), (QVector<qint16>{0, 0, 0, 1}));
        QCOMPARE(mixer.beatsStarted(), 2);
    }

    void prepareKeepsWhatDecodes()
    {
        SampleStage stage;
        QVERIFY(stage.startWithoutOutput(monoFormat()));
        QVERIFY(prepared(stage, {sample("E1"), m_dir.filePath("notes.mp3"), m_dir.filePath("missing.mp3"),
                                 m_dir.filePath("pipe.mp3"), m_dir.path(), sample("A1")}));
        QCOMPARE(stage.preparedCount(), 2);
        QVERIFY(stage.isPrepared(sample("E1")));
        QVERIFY(stage.isPrepared(sample("A1")));
        QVERIFY(!stage.createPlayer(m_dir.filePath("notes.mp3"), &stage));

        // As long as sox says the file is, less at most the encoder's delay
        // and padding (three MP3 frames), which a gapless decoder drops.
        const QString soxi = BcTest::debianTool("soxi");
        if (soxi.isEmpty())
            QSKIP("soxi is not installed");
        const BcTest::ToolRun run = BcTest::runTool(soxi, {"-s", sample("E1")});
        QCOMPARE(run.exitCode, 0);
        const qint64 frames = run.out.trimmed().toLongLong();
        const qint64 decoded = stage.sample(sample("E1")).size() / 2;
        QVERIFY(frames > 44100);
        QVERIFY2(decoded <= frames && decoded >= frames - 3 * 1152,
                 qPrintable(QString("%1 against %2").arg(decoded).arg(frames)));
    }

    void budgetBoundsWhatIsKept()
    {
        SampleStage stage;
        QVERIFY(stage.startWithoutOutput(monoFormat()));
        // Room for one bass sample (2.56 s), not for two.
        stage.setBudget(300 * 1024);
        QVERIFY(prepared(stage, {sample("E1"), sample("A1")}));
        QCOMPARE(stage.preparedCount(), 1);
        QVERIFY(stage.preparedBytes() <= stage.budget());
    }

    void poolPlaysPreparedSamplesThroughTheMixer()
    {
        BcTest::SoundRecorder recorder;
        SampleStage stage;
        QVERIFY(stage.startWithoutOutput(monoFormat()));
        QVERIFY(prepared(stage, {sample("E1"), sample("A1")}));
        AudioPlayersPool pool(-1);
        pool.setStage(&stage);
        pool.setVolume(40);

        // Two at once sound together; no platform player is made for them.
        pool.play(sample("E1"));
        pool.play(sample("E1"));
        QCOMPARE(pool.players().size(), 2);
        QCOMPARE(stage.mixer()->voiceCount(), 2);
        QCOMPARE(pool.players().at(0)->volume(), 40.0);
        QVERIFY(recorder.sounds().isEmpty());
        QVERIFY(pool.players().at(0)->isPlaying());
        QSignalSpy finished(pool.players().at(0), &NativeAudioPlayer::finished);

        // Anything not prepared takes the platform player, as before.
        pool.play(m_dir.filePath("missing.mp3"));
        QCOMPARE(recorder.paths(), QStringList{m_dir.filePath("missing.mp3")});
        recorder.fail(0);

        QVERIFY(playUntil(*stage.mixer(), [&] { return pool.players().isEmpty(); }));
        QCOMPARE(finished.count(), 1);
    }

    // Pause, resume, stop and the questions answered as the platform player
    // answers them.
    void preparedPlayerKeepsThePlayerContract()
    {
        SampleStage stage;
        QVERIFY(stage.startWithoutOutput(monoFormat()));
        QVERIFY(prepared(stage, {sample("E1")}));
        NativeAudioPlayer player(stage.createPlayer(sample("E1"), nullptr), nullptr);
        QSignalSpy finished(&player, &NativeAudioPlayer::finished);
        QCOMPARE(player.volume(), 50.0);
        player.setVolume(250);
        QCOMPARE(player.volume(), 100.0);
        player.play(sample("E1"));
        QVERIFY(qAbs(player.duration() - 2500) <= 60);
        QVERIFY(player.isPlaying());
        readFrames(*stage.mixer(), 4410);
        QCOMPARE(player.position(), qint64(100));

        player.pause();
        QVERIFY(player.isPaused());
        QCOMPARE(readFrames(*stage.mixer(), 4), (QVector<qint16>{0, 0, 0, 0}));
        player.play();
        readFrames(*stage.mixer(), 4410);
        QCOMPARE(player.position(), qint64(200));

        player.stop();
        QVERIFY(player.isStopped());
        QCOMPARE(player.position(), qint64(0));
        QCOMPARE(stage.mixer()->voiceCount(), 0);
        QVERIFY(BcTest::deliverPostedEvents());
        QCOMPARE(finished.count(), 0);

        // Played again to its end: finished once.
        player.play();
        QVERIFY(playUntil(*stage.mixer(), [&] { return finished.count() > 0; }));
        QVERIFY(player.isStopped());
        QCOMPARE(finished.count(), 1);
    }

    void anotherSetFreesTheFirstButLetsItRing()
    {
        SampleStage stage;
        QVERIFY(stage.startWithoutOutput(monoFormat()));
        QVERIFY(prepared(stage, {sample("E1"), sample("A1")}));
        const qint64 both = stage.preparedBytes();
        AudioPlayersPool pool(-1);
        pool.setStage(&stage);
        pool.play(sample("E1"));
        QPointer<NativeAudioPlayer> ringing = pool.players().value(0);
        readFrames(*stage.mixer(), 1024);

        QVERIFY(prepared(stage, {sample("A1"), sample("B1")}));
        QVERIFY(!stage.isPrepared(sample("E1")));
        QVERIFY(stage.isPrepared(sample("B1")));
        QCOMPARE(stage.preparedCount(), 2);
        QVERIFY(stage.preparedBytes() < both + both / 2);

        // The ringing sound keeps its own copy to its end.
        QSignalSpy finished(ringing.data(), &NativeAudioPlayer::finished);
        QVERIFY(ringing->position() > 0);
        QVERIFY(playUntil(*stage.mixer(), [&] { return ringing.isNull(); }));
        QCOMPARE(finished.count(), 1);

        // Now E1 takes the platform road.
        BcTest::SoundRecorder recorder;
        pool.play(sample("E1"));
        QCOMPARE(recorder.paths(), QStringList{sample("E1")});
    }

    void outputBreakdownFailsRingingSounds()
    {
        SampleStage stage;
        QVERIFY(stage.startWithoutOutput(monoFormat()));
        QVERIFY(prepared(stage, {sample("E1")}));
        AudioPlayersPool pool(-1);
        pool.setStage(&stage);
        pool.play(sample("E1"));
        QPointer<NativeAudioPlayer> player = pool.players().value(0);
        QSignalSpy failed(player.data(), &NativeAudioPlayer::failed);
        stage.mixer()->failAll();
        QTRY_VERIFY(player.isNull());
        QCOMPARE(failed.count(), 1);
    }

    void noDevicePreparesNothing()
    {
        SampleStage stage;
        QVERIFY(!stage.startOutput(QAudioDeviceInfo()));
        QVERIFY(!stage.isRunning());
        QVERIFY(prepared(stage, {sample("E1")}));
        QCOMPARE(stage.preparedCount(), 0);
        QVERIFY(!stage.createPlayer(sample("E1"), &stage));

        // The pool plays as before and a broken file still fails cleanly.
        BcTest::SoundRecorder recorder;
        AudioPlayersPool pool(-1);
        pool.setStage(&stage);
        pool.play(m_dir.filePath("notes.mp3"));
        QCOMPARE(recorder.paths(), QStringList{m_dir.filePath("notes.mp3")});
        recorder.fail(0);
        QTRY_VERIFY(pool.players().isEmpty());
    }
};

BC_TEST_CORE_MAIN(TestSampleStage)
#include "tst_sample_stage.moc"
