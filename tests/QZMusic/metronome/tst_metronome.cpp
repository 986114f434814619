#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMultiMedia/player/PoolSoundBackend.h"
#include "QZMultiMedia/player/SampleMixer.h"
#include "QZMultiMedia/player/SoundBackend.h"
#include "QZMultiMedia/player/SoundOutput.h"
#include "QZMusic/metronome/Metronome.h"
#include "QZMusic/metronome/MetronomeClock.h"
#include "QZMusic/metronome/MetronomeSettingsDialog.h"
#include "widgets/promo/PromoMenuBar.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "EventOrder.h"
#include "MenuActions.h"
#include "MessageLog.h"
#include "PaintRecorder.h"
#include "SoundRecorder.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTreeWidget>

using BcTest::app;
using QZMusic::Metronome;
using QZMusic::MetronomeControls;

namespace {

const qint64 Second = 1000000000;
const qint64 Millisecond = 1000000;

// A clock the test moves: it delivers the wake-up the metronome asked for
// when told, as late as told.
class FakeClock : public QZMusic::MetronomeClock
{
public:
    qint64 now() const override { return m_now; }
    void wakeAt(qint64 at) override { m_wakeAt = at; }
    void cancel() override { m_wakeAt = -1; }
    bool isWaiting() const override { return m_wakeAt >= 0; }

    qint64 wakeTime() const { return m_wakeAt; }
    // Time goes by without a wake-up.
    void pass(qint64 ns) { m_now += ns; }
    // Moves to the wake-up plus `late` and delivers it; false when none.
    bool fire(qint64 late = 0)
    {
        if (m_wakeAt < 0)
            return false;
        m_now = qMax(m_now, m_wakeAt + late);
        m_wakeAt = -1;
        emit due();
        return true;
    }

private:
    qint64 m_now = 7 * Second;
    qint64 m_wakeAt = -1;
};

// Silenced, so that a long run makes no players, and on the test's clock.
void runSilentlyOn(Metronome& metronome, FakeClock& clock)
{
    metronome.controlsWidget()->audibleTickButton()->click();
    metronome.setClock(&clock);
}

QString sound(const QString& name)
{
    return app()->resourcesDirectory() + name;
}

void tick(Metronome& metronome)
{
    QVERIFY(QMetaObject::invokeMethod(&metronome, "slotTick"));
}

// The sounds of the next `count` ticks: "-" for silence.
QStringList soundsOf(Metronome& metronome, BcTest::SoundRecorder& recorder, int count)
{
    QStringList heard;
    for (int i = 0; i < count; ++i) {
        recorder.clear();
        tick(metronome);
        heard << (recorder.paths().isEmpty() ? QString("-") : recorder.paths().first().section('/', -1));
    }
    return heard;
}

void chooseBeats(Metronome& metronome, const QString& count)
{
    QMenu* menu = metronome.controlsWidget()->beatCombo()->menu();
    BcTest::actionNamed(menu->actions(), count)->trigger();
}

// The beats' stream without a device: a mixer the test reads as the output
// would, at 1000 frames a second, so that a frame is a millisecond, and
// 200 frames ahead of the speaker. Where the speaker is follows a clock:
// frame n is heard n ms after its start. A tick is the one-frame sound
// 1000, a bell 3000.
class BeatStream : public QZMultiMedia::SoundBackend
{
public:
    static constexpr int Queued = 200;

    explicit BeatStream(FakeClock& clock)
        : m_clock(clock)
        , m_start(clock.now())
    {
        m_mixer.start(QZMultiMedia::SampleMixer::pcmFormat(1000, 1));
        m_mixer.setBeatsVolume(100);
        m_previousProbe = QZMultiMedia::SoundOutput::setProbe([] { return true; });
        QZMultiMedia::AudioPoolPlayer::instance()->setBackend(this);
    }
    ~BeatStream() override
    {
        QZMultiMedia::AudioPoolPlayer::instance()->setBackend(QZMultiMedia::PoolSoundBackend::installInProcess());
        QZMultiMedia::SoundOutput::setProbe(m_previousProbe);
    }

    // The speaker moves on to where the clock is; what it played meanwhile,
    // "ms tick" or "ms bell" each.
    QStringList play()
    {
        QStringList heard;
        const qint64 until = (m_clock.now() - m_start) / Millisecond + Queued;
        while (m_mixer.streamFrame() < until) {
            const qint64 at = m_mixer.streamFrame();
            qint16 frame = 0;
            m_mixer.read(reinterpret_cast<char*>(&frame), 2);
            if (frame == 1000 || frame == 3000)
                heard << QString("%1 %2").arg(at).arg(frame == 1000 ? "tick" : "bell");
        }
        return heard;
    }
    // The clock and the speaker move on to the page's next wake-up, and it
    // wakes.
    QStringList wake()
    {
        m_clock.pass(m_clock.wakeTime() - m_clock.now());
        const QStringList heard = play();
        m_clock.fire();
        return heard;
    }
    // The clock's time `ms` from the start.
    qint64 at(qint64 ms) const { return m_start + ms * Millisecond; }
    // The clock and the speaker move on to `ms` from the start.
    QStringList passTo(qint64 ms)
    {
        m_clock.pass(m_start + ms * Millisecond - m_clock.now());
        return play();
    }
    int plays() const { return m_plays; }

    void setVolume(int) override {}
    void play(const QString&) override { ++m_plays; }
    void warmUp(const QString&) override {}
    void prepare(const QStringList&) override {}
    bool isPrepared() const override { return true; }
    bool beatClock(StreamClock& clock) override
    {
        clock.next = m_mixer.streamFrame();
        clock.queued = Queued;
        clock.rate = 1000;
        clock.nextBeat = m_mixer.nextBeat();
        return true;
    }
    bool playBeats(const BeatRun& run) override
    {
        m_mixer.setBeats(beatsOf(run));
        return true;
    }
    bool changeBeats(BeatRun& run) override
    {
        QZMultiMedia::SampleMixer::Beats beats = beatsOf(run);
        if (!m_mixer.changeBeats(beats))
            return false;
        run.start = beats.start;
        return true;
    }
    void stopBeats() override { m_mixer.stopBeats(); }
    Tally tally() const override { return {}; }
    bool hasOutput() const override { return true; }
    bool outputLost() const override { return false; }
    void shutDown() override {}

private:
    static QByteArray sound(const QString& path)
    {
        const qint16 frame = path.endsWith("bell.wav") ? 3000 : 1000;
        return path.isEmpty() ? QByteArray() : QByteArray(reinterpret_cast<const char*>(&frame), 2);
    }
    static QZMultiMedia::SampleMixer::Beats beatsOf(const BeatRun& run)
    {
        QZMultiMedia::SampleMixer::Beats beats;
        for (const QString& path : run.lead)
            beats.lead.append(sound(path));
        for (const QString& path : run.bar)
            beats.bar.append(sound(path));
        beats.first = run.first;
        beats.start = run.start;
        beats.framesPerBeat = run.framesPerBeat;
        return beats;
    }

    FakeClock& m_clock;
    qint64 m_start;
    QZMultiMedia::SampleMixer m_mixer;
    QZMultiMedia::SoundOutput::Probe m_previousProbe;
    int m_plays = 0;
};

} // namespace

// The metronome: tempo, beats, ticks, faces and its page.
class TestMetronome : public QObject
{
    Q_OBJECT
private slots:
    void init() { app()->settings()->clear(); }

    void startsTickingAt38()
    {
        Metronome metronome;
        MetronomeControls* controls = metronome.controlsWidget();
        QCOMPARE(controls->tempo(), 38);
        QCOMPARE(controls->tempoLabel()->text(), QString("38"));
        QCOMPARE(controls->beatsCount(), 4);
        QCOMPARE(controls->beatCombo()->text(), QString("4"));
        QCOMPARE(metronome.beatsWidget()->shownBeats(), 4);
        QCOMPARE(metronome.tempo(), 38);
        QVERIFY(metronome.clock()->isWaiting());
        QCOMPARE(controls->tempoList()->currentItem()->text(0), QString("Largo"));
        QCOMPARE(BcTest::menuTexts(controls->beatCombo()->menu()->actions()),
                 (QStringList{"0", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
        QCOMPARE(controls->audibleTickButton()->objectName(), QString("AudiableTickButton"));
        QCOMPARE(controls->audibleTickButton()->toolTip(), QString("Audiable Tick"));
    }

    void fourBeats()
    {
        BcTest::SoundRecorder recorder;
        Metronome metronome;
        QCOMPARE(soundsOf(metronome, recorder, 9), (QStringList{"-", "tick.wav", "tick.wav", "tick.wav", "bell.wav",
                                                                "tick.wav", "tick.wav", "tick.wav", "bell.wav"}));
        QCOMPARE(recorder.sounds().first().path, sound("bell.wav"));
        QCOMPARE(recorder.sounds().first().volume, 40);
        recorder.finishAll();
    }

    void facesFollowTheBeat()
    {
        BcTest::SoundRecorder recorder;
        Metronome metronome;
        tick(metronome); // silent, cell 0, face unchanged
        QCOMPARE(metronome.currentFace(), -1);
        QVERIFY(metronome.beatsWidget()->cell(0)->isEnabled());
        tick(metronome); // tick 2: plain, tickCount 1 (odd)
        QCOMPARE(metronome.currentFace(), int(Metronome::BaseEyesLeft));
        QVERIFY(metronome.beatsWidget()->cell(1)->isEnabled());
        QVERIFY(!metronome.beatsWidget()->cell(0)->isEnabled());
        tick(metronome);
        QCOMPARE(metronome.currentFace(), int(Metronome::EyesRight));
        tick(metronome);
        tick(metronome); // tick 5: the accent
        QCOMPARE(metronome.currentFace(), int(Metronome::Beat));
        QVERIFY(metronome.beatsWidget()->cell(0)->isEnabled());
        recorder.finishAll();
    }

    void noBars()
    {
        BcTest::SoundRecorder recorder;
        Metronome metronome;
        chooseBeats(metronome, "0");
        QCOMPARE(metronome.controlsWidget()->beatsCount(), 0);
        QCOMPARE(metronome.beatsWidget()->shownBeats(), 0);
        QVERIFY(metronome.beatsWidget()->cell(0)->isHidden());
        QCOMPARE(soundsOf(metronome, recorder, 3), (QStringList{"tick.wav", "tick.wav", "tick.wav"}));
        recorder.clear();
        QCOMPARE(metronome.currentFace(), int(Metronome::EyesRight)); // tick 3 saw tickCount 2
        tick(metronome);
        QCOMPARE(metronome.currentFace(), int(Metronome::BaseEyesLeft));
        recorder.finishAll();
    }

    void silencedAndClosedEyes()
    {
        BcTest::SoundRecorder recorder;
        Metronome metronome;
        metronome.controlsWidget()->audibleTickButton()->click();
        QCOMPARE(soundsOf(metronome, recorder, 5), (QStringList{"-", "-", "-", "-", "-"}));
        QCOMPARE(recorder.livePlayers(), 0);
        QCOMPARE(metronome.currentFace(), int(Metronome::MuteBeat));
        tick(metronome);
        QCOMPARE(metronome.currentFace(), int(Metronome::MuteEyesLeft));

        metronome.controlsWidget()->audibleTickButton()->click();
        metronome.controlsWidget()->visibleTickButton()->click();
        QVERIFY(metronome.beatsWidget()->isHidden());
        QCOMPARE(soundsOf(metronome, recorder, 2), (QStringList{"tick.wav", "tick.wav"}));
        QCOMPARE(metronome.currentFace(), int(Metronome::EyesClosed));
        metronome.controlsWidget()->audibleTickButton()->click();
        QCOMPARE(metronome.currentFace(), int(Metronome::EyesClosedMute));
        recorder.finishAll();
    }

    // Released whether the sound plays to its end or cannot play at all.
    void playersAreReleased()
    {
        BcTest::SoundRecorder recorder;
        Metronome metronome;
        chooseBeats(metronome, "0");
        tick(metronome);
        tick(metronome);
        QCOMPARE(recorder.livePlayers(), 2);
        recorder.finish(0);
        recorder.fail(1);
        QTRY_COMPARE(recorder.livePlayers(), 0);
    }

    void tempoSteps()
    {
        FakeClock clock;
        Metronome metronome;
        metronome.setClock(&clock);
        MetronomeControls* controls = metronome.controlsWidget();
        QSignalSpy intervals(controls, &MetronomeControls::intervalChanged);
        QTest::mouseClick(controls->tempoDecButton(), Qt::LeftButton);
        QCOMPARE(controls->tempo(), 38);
        // Moderato sets its lowest tempo and the timer follows.
        controls->tempoList()->setCurrentItem(controls->tempoList()->topLevelItem(3));
        QCOMPARE(controls->tempo(), 97);
        // The schedule starts afresh: the first tick one beat from now.
        QCOMPARE(clock.wakeTime(), clock.now() + 60 * Second / 97);
        // Down from 57 into Largo keeps 56.
        controls->tempoList()->setCurrentItem(controls->tempoList()->topLevelItem(1));
        QTest::mouseClick(controls->tempoDecButton(), Qt::LeftButton);
        QCOMPARE(controls->tempo(), 56);
        QCOMPARE(controls->tempoList()->currentItem()->text(0), QString("Largo"));
        // Up from 56 into Adagio: 57.
        QTest::mouseClick(controls->tempoIncButton(), Qt::LeftButton);
        QCOMPARE(controls->tempo(), 57);
        QCOMPARE(controls->tempoList()->currentItem()->text(0), QString("Adagio"));
        controls->tempoList()->setCurrentItem(controls->tempoList()->topLevelItem(5));
        QCOMPARE(controls->tempo(), 169);
        controls->setTempo(208);
        QTest::mouseClick(controls->tempoIncButton(), Qt::LeftButton);
        QCOMPARE(controls->tempo(), 208);
        QCOMPARE(metronome.tempo(), 208);
        QCOMPARE(clock.wakeTime(), clock.now() + 60 * Second / 208);
        QVERIFY(intervals.count() > 0);
        // No number in the label: 1000, and the steps do nothing.
        controls->tempoLabel()->setText("fast");
        QCOMPARE(controls->tempo(), 1000);
        QTest::mouseClick(controls->tempoIncButton(), Qt::LeftButton);
        QCOMPARE(controls->tempoLabel()->text(), QString("fast"));
    }

    // A new tempo counts from the last tick: its first tick one new beat
    // after it, or at once where that went by already; presses in a row
    // never hold the beat back.
    void newTempoCountsFromTheLastTick()
    {
        FakeClock clock;
        Metronome metronome;
        runSilentlyOn(metronome, clock);
        metronome.controlsWidget()->setTempo(60);
        QVERIFY(clock.fire());
        const qint64 tick = clock.now();
        clock.pass(300 * Millisecond);
        metronome.controlsWidget()->setTempo(120);
        QCOMPARE(clock.wakeTime(), tick + 500 * Millisecond);
        for (int bpm : {121, 122, 123, 124, 125}) {
            clock.pass(20 * Millisecond);
            metronome.controlsWidget()->setTempo(bpm);
        }
        QCOMPARE(clock.wakeTime(), tick + 60 * Second / 125);
        QVERIFY(clock.fire());
        QCOMPARE(clock.wakeTime(), tick + 2 * 60 * Second / 125);
        clock.pass(400 * Millisecond);
        metronome.controlsWidget()->setTempo(200);
        QCOMPARE(clock.wakeTime(), clock.now());
    }

    // Silenced or with its eyes closed and opened again between a bar's
    // last beat and the next, the page still sounds the next bar's bell.
    void aToggleAtTheBarsEndKeepsItsBell()
    {
        BcTest::SoundRecorder recorder;
        Metronome metronome;
        QCOMPARE(soundsOf(metronome, recorder, 4), (QStringList{"-", "tick.wav", "tick.wav", "tick.wav"}));
        metronome.controlsWidget()->audibleTickButton()->click();
        QCOMPARE(metronome.currentFace(), int(Metronome::MuteBeat));
        QVERIFY(metronome.beatsWidget()->cell(0)->isEnabled());
        metronome.controlsWidget()->audibleTickButton()->click();
        metronome.controlsWidget()->visibleTickButton()->click();
        metronome.controlsWidget()->visibleTickButton()->click();
        QCOMPARE(soundsOf(metronome, recorder, 2), (QStringList{"bell.wav", "tick.wav"}));
        recorder.finishAll();
    }

    // On the beats' stream the page hands its beats over and follows what
    // the speaker reaches; a change takes the run over from the next beat
    // the stream has not placed yet, on its grid, and the beats it holds
    // already sound, and show, as they were placed.
    void changesTakeOverTheStreamFromItsNextBeat_data()
    {
        QTest::addColumn<int>("atMs"); // when, after tick 3 at 3000 ms
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("heard");  // from tick 4 on
        QTest::addColumn<QVector<int>>("bells"); // ticks the face shows a bell on

        QTest::newRow("nothing") << 3000 << QString() << QStringList{"4000 tick", "5000 bell", "6000 tick"}
                                 << QVector<int>{5};
        QTest::newRow("two beats a bar") << 3100 << QString("beats 2")
                                         << QStringList{"4000 bell", "5000 tick", "6000 bell"} << QVector<int>{4, 6};
        QTest::newRow("five beats a bar, tick 4 in the stream already")
            << 3850 << QString("beats 5") << QStringList{"4000 tick", "5000 tick", "6000 bell"} << QVector<int>{6};
        QTest::newRow("silenced") << 3100 << QString("mute") << QStringList() << QVector<int>{5};
        QTest::newRow("silenced, tick 4 in the stream already")
            << 3850 << QString("mute") << QStringList{"4000 tick"} << QVector<int>{5};
        QTest::newRow("120 bpm") << 3100 << QString("tempo 120") << QStringList{"3500 tick", "4000 bell", "4500 tick",
                                                                                "5000 tick", "5500 tick", "6000 bell"}
                                 << QVector<int>{5, 9};
        QTest::newRow("120 bpm, tick 4 in the stream already")
            << 3850 << QString("tempo 120")
            << QStringList{"4000 tick", "4500 bell", "5000 tick", "5500 tick", "6000 tick"} << QVector<int>{5};
        QTest::newRow("200 bpm, its first beat gone by")
            << 3700 << QString("tempo 200") << QStringList{"3900 tick", "4200 bell", "4500 tick", "4800 tick",
                                                           "5100 tick", "5400 bell", "5700 tick", "6000 tick"}
            << QVector<int>{5, 9};
    }

    void changesTakeOverTheStreamFromItsNextBeat()
    {
        QFETCH(int, atMs);
        QFETCH(QString, change);
        QFETCH(QStringList, heard);
        QFETCH(QVector<int>, bells);

        FakeClock clock;
        BeatStream stream(clock);
        Metronome metronome;
        metronome.setClock(&clock);
        metronome.controlsWidget()->setTempo(60);
        // The first tick, silent, hands the next ones to the stream.
        QCOMPARE(stream.wake(), QStringList());
        QCOMPARE(metronome.ticks(), 1);
        QCOMPARE(stream.wake(), QStringList{"2000 tick"});
        QCOMPARE(stream.wake(), QStringList{"3000 tick"});
        QCOMPARE(metronome.ticks(), 3);

        QStringList played = stream.passTo(atMs);
        if (change.startsWith("beats"))
            chooseBeats(metronome, change.section(' ', 1));
        else if (change == "mute")
            metronome.controlsWidget()->audibleTickButton()->click();
        else if (change.startsWith("tempo"))
            metronome.controlsWidget()->setTempo(change.section(' ', 1).toInt());
        QVector<int> bellsShown;
        while (clock.isWaiting() && clock.wakeTime() <= stream.at(6000)) {
            const int before = metronome.ticks();
            played += stream.wake();
            const int face = metronome.currentFace();
            if (metronome.ticks() > before && (face == Metronome::Beat || face == Metronome::MuteBeat))
                bellsShown.append(metronome.ticks());
        }
        QCOMPARE(played, heard);
        QCOMPARE(bellsShown, bells);
        QCOMPARE(stream.plays(), 0);
    }

    void sixtyBeatsAMinute()
    {
        BcTest::SoundRecorder recorder;
        Metronome metronome;
        metronome.controlsWidget()->setTempo(60);
        QCOMPARE(metronome.tempo(), 60);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.sounds().size(), 1, 10000); // the second tick
        QCOMPARE(metronome.ticks(), 2);
        recorder.finishAll();
    }

    // Five minutes of ticks, each woken late as on a loaded machine (up to
    // 19 ms, every 37th by 120 ms): tick n still falls due n beats after
    // the start, so the lateness never adds up and the mean tempo holds.
    void keepsTempoOverFiveMinutes_data()
    {
        QTest::addColumn<int>("bpm");
        for (int bpm : {38, 39, 56, 60, 71, 97, 109, 120, 169, 171, 207, 208})
            QTest::newRow(qPrintable(QString::number(bpm))) << bpm;
    }
    void keepsTempoOverFiveMinutes()
    {
        QFETCH(int, bpm);
        FakeClock clock;
        Metronome metronome;
        runSilentlyOn(metronome, clock);
        metronome.controlsWidget()->setTempo(bpm);
        const qint64 start = clock.now();
        const int beats = 5 * bpm;
        QVector<qint64> ticks;
        quint32 noise = 12345;
        for (int n = 1; n <= beats; ++n) {
            noise = noise * 1103515245u + 12345u;
            const qint64 late = n % 37 == 0 ? 120 * Millisecond : qint64(noise >> 16) % 20 * Millisecond;
            QVERIFY(clock.fire(late));
            QCOMPARE(metronome.ticks(), n);
            ticks.append(clock.now());
            const qint64 due = start + n * 60 * Second / bpm;
            QVERIFY2(ticks.last() - due == late,
                     qPrintable(QString("tick %1 off the beat by %2 ns").arg(n).arg(ticks.last() - due - late)));
        }
        const double mean = (ticks.size() - 1) * 60.0 * Second / double(ticks.last() - ticks.first());
        QVERIFY2(qAbs(mean - bpm) / bpm < 0.001, qPrintable(QString("%1 bpm for %2").arg(mean).arg(bpm)));
        // Five minutes of beats end at five minutes, not a beat earlier.
        QVERIFY(ticks.last() - start >= 300 * Second);
        QVERIFY(ticks.last() - start <= 300 * Second + 120 * Millisecond);
    }

    // A stall longer than a beat costs the beats it covered, not a burst
    // of them afterwards, and the ticks go on on the beat.
    void dropsTheBeatsAStallMissed()
    {
        FakeClock clock;
        Metronome metronome;
        runSilentlyOn(metronome, clock);
        metronome.controlsWidget()->setTempo(60);
        const qint64 start = clock.now();
        QVERIFY(clock.fire(3500 * Millisecond));
        QCOMPARE(metronome.ticks(), 1);
        QCOMPARE(clock.wakeTime(), start + 5 * Second);
        QVERIFY(clock.fire());
        QCOMPARE(metronome.ticks(), 2);
        QCOMPARE(clock.wakeTime(), start + 6 * Second);
    }

    // Without a sound device the ticks make no players; the page says so
    // once and stays, and the log has one line for any number of ticks.
    void tellsOnceWithoutASoundDevice()
    {
        BcTest::MessageLog warnings("qzmultimedia", QtWarningMsg);
        BcTest::SoundRecorder recorder;
        BcTest::NoSoundDevice noDevice;
        FakeClock clock;
        QZMusic::MetronomeMainPage page;
        Metronome& metronome = *page.metronome();
        metronome.setClock(&clock);
        metronome.controlsWidget()->setTempo(208);
        page.resize(420, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(metronome.soundNotice()->isHidden());
        QVERIFY(clock.fire()); // the first tick is silent
        QVERIFY(metronome.soundNotice()->isHidden());
        for (int i = 0; i < 12; ++i)
            QVERIFY(clock.fire());
        QVERIFY(metronome.soundNotice()->isVisible());
        QCOMPARE(metronome.soundNotice()->text(), QString("No sound device was found: the ticks cannot be heard."));
        QCOMPARE(warnings.lines(), QStringList{"No sound output device was found: sounds stay silent"});
        QCOMPARE(metronome.ticks(), 13);
        QCOMPARE(recorder.livePlayers(), 0);
    }

    // The notice takes its room from the face at once: the face drawn
    // after it shows, before the next tick, fits the smaller room below the
    // notice rather than spilling over it and past the window's foot.
    void faceMakesRoomForTheNotice_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("program window") << QSize(800, 600);
        QTest::newRow("small") << QSize(640, 400);
    }
    void faceMakesRoomForTheNotice()
    {
        QFETCH(QSize, size);
        BcTest::SoundRecorder recorder;
        BcTest::NoSoundDevice noDevice;
        FakeClock clock;
        QZMusic::MetronomeMainPage page;
        Metronome& metronome = *page.metronome();
        metronome.setClock(&clock);
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        while (metronome.soundNotice()->isHidden() && metronome.ticks() < 20)
            QVERIFY(clock.fire());
        QVERIFY(metronome.soundNotice()->isVisible());
        QVERIFY(BcTest::deliverPostedEvents());
        const QRect face = metronome.faceRect();
        const QRect notice(metronome.soundNotice()->mapTo(&metronome, QPoint()), metronome.soundNotice()->size());
        QVERIFY(!notice.intersects(face));
        BcTest::PaintRecorder drawn(metronome.size());
        metronome.render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
        int pictures = 0;
        for (const BcTest::PaintRecorder::Pixmap& picture : drawn.pixmaps()) {
            if (picture.size.width() < 100)
                continue; // the controls' and cells' own
            ++pictures;
            const QRect target = picture.target.toAlignedRect();
            QVERIFY2(face.adjusted(-1, -1, 1, 1).contains(target),
                     qPrintable(QString("face drawn at %1, %2, %3 x %4 in room at %5, %6, %7 x %8")
                                    .arg(target.x())
                                    .arg(target.y())
                                    .arg(target.width())
                                    .arg(target.height())
                                    .arg(face.x())
                                    .arg(face.y())
                                    .arg(face.width())
                                    .arg(face.height())));
        }
        QCOMPARE(pictures, 2); // the face and the eyes of the moment
        recorder.finishAll();
    }

    void beatCells()
    {
        QZMusic::MetronomeBeats cells;
        cells.slotSetBeats(13);
        QCOMPARE(cells.shownBeats(), 0);
        cells.slotSetBeats(-1);
        QCOMPARE(cells.shownBeats(), 0);
        cells.slotSetBeats(12);
        QCOMPARE(cells.shownBeats(), 12);
        cells.setCurrentBeat(12);
        cells.setCurrentBeat(11);
        QVERIFY(cells.cell(11)->isEnabled());
        QVERIFY(!cells.cell(0)->isEnabled());
    }

    void picturesExist()
    {
        for (int face = 0; face < Metronome::FaceCount; ++face)
            QVERIFY2(!QPixmap(Metronome::pictureName(Metronome::Face(face))).isNull(),
                     qPrintable(Metronome::pictureName(Metronome::Face(face))));
        Metronome metronome;
        metronome.resize(400, 400);
        metronome.show();
        QVERIFY(metronome.isPictureCached(Metronome::EyesClosedMute));
        QVERIFY(!metronome.isPictureCached(Metronome::Beat));
    }

    // In a window of any size the face has room of its own: the controls
    // and the beat cells stand beside or above it, never on it; the tempo
    // number keeps clear of its buttons, and the tempo list shows what
    // rows it can and scrolls to the rest.
    void laysOutAtAnySize_data()
    {
        QTest::addColumn<QSize>("size");
        // In a low window the controls take all the room there is.
        QTest::addColumn<bool>("faceShown");
        QTest::newRow("program window") << QSize(800, 600) << true;
        QTest::newRow("small") << QSize(420, 300) << true;
        QTest::newRow("low") << QSize(300, 230) << false;
        QTest::newRow("wide and short") << QSize(1500, 450) << true;
    }
    void laysOutAtAnySize()
    {
        QFETCH(QSize, size);
        QFETCH(bool, faceShown);
        QZMusic::MetronomeMainPage page;
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(BcTest::deliverPostedEvents());
        Metronome* metronome = page.metronome();
        MetronomeControls* controls = metronome->controlsWidget();
        const auto inMetronome
            = [metronome](const QWidget* widget) { return QRect(widget->mapTo(metronome, QPoint()), widget->size()); };
        const QRect face = metronome->faceRect();
        QVERIFY2(!faceShown || (face.width() >= 100 && face.height() >= 100),
                 qPrintable(QString("face %1 x %2").arg(face.width()).arg(face.height())));
        QVERIFY(metronome->rect().contains(face));
        for (const QWidget* widget :
             {static_cast<const QWidget*>(controls), static_cast<const QWidget*>(metronome->beatsWidget())})
            QVERIFY2(!inMetronome(widget).intersects(face), widget->metaObject()->className());

        // The number, as wide as it is drawn, and a gap on either side.
        QLabel* number = controls->tempoLabel();
        const int drawn = number->fontMetrics().horizontalAdvance(number->text());
        QVERIFY(number->contentsRect().width() >= drawn);
        for (const QPushButton* button : {controls->tempoDecButton(), controls->tempoIncButton()}) {
            const QRect around = button->geometry().adjusted(-4, 0, 4, 0);
            QVERIFY2(!around.intersects(number->geometry()), qPrintable(button->objectName()));
        }

        // Every row of the list shows, or the list scrolls.
        QTreeWidget* list = controls->tempoList();
        QVERIFY(list->isVisible());
        const QModelIndex last = list->model()->index(list->topLevelItemCount() - 1, 0);
        const bool allShown = list->viewport()->rect().contains(list->visualRect(last));
        QVERIFY(allShown || list->verticalScrollBar()->isVisible());
        QVERIFY(list->viewport()->height() >= 2 * list->sizeHintForRow(0));
        // Both columns whole, beside a scroll bar too.
        const QRect range = list->visualRect(list->model()->index(0, 1));
        QVERIFY2(range.right() < list->viewport()->width(),
                 qPrintable(QString("%1 past %2").arg(range.right()).arg(list->viewport()->width())));
    }

    void page()
    {
        BcTest::SoundRecorder recorder;
        QZMusic::MetronomeMainPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.objectName(), QString("MetronomeMainPage"));
        QCOMPARE(page.minimumSize(), QSize(200, 200));
        QVERIFY(page.pageBar()->rateButtonWidget()->isHidden());
        QCOMPARE(page.settingsButton()->size(), QSize(32, 32));
        int volume = -1;
        BcTest::DialogScript dialogs;
        dialogs.window("QZMusic::MetronomeSettingsDialog", [&volume](QWidget* shown) {
            auto* dialog = qobject_cast<QZMusic::MetronomeSettingsDialog*>(shown);
            QVERIFY(dialog);
            volume = dialog->slider()->value();
            dialog->accept();
        });
        QTest::mouseClick(page.settingsButton(), Qt::LeftButton);
        QCOMPARE(volume, 40);
        recorder.finishAll();
    }
};

BC_APP_TEST_MAIN(TestMetronome)
#include "tst_metronome.moc"
