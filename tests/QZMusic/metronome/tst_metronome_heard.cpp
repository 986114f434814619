#include "QZContext/AppContext.h"
#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMultiMedia/player/PoolSoundBackend.h"
#include "QZMultiMedia/player/SampleStage.h"
#include "QZMultiMedia/player/SoundBackend.h"
#include "QZMultiMedia/player/SoundOutput.h"
#include "QZMusic/metronome/Metronome.h"

#include "AppTestMain.h"
#include "HeardSounds.h"
#include "MenuActions.h"
#include "MetronomeRun.h"
#include "PrivateSoundServer.h"
#include "TestEnvironment.h"

#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <unistd.h>
#include <vector>

using BcTest::app;
using QZMusic::Metronome;

namespace {

// Busy processes on every core while alive.
class CoreLoad
{
public:
    explicit CoreLoad(bool on)
    {
        for (int i = 0; on && i < QThread::idealThreadCount(); ++i) {
            auto* spinner = new QProcess;
            spinner->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            m_spinners.emplace_back(spinner);
        }
    }
    ~CoreLoad()
    {
        for (auto& spinner : m_spinners) {
            spinner->kill();
            spinner->waitForFinished(5000);
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_spinners;
};

// The longest time a core of the machine stood still while alive: on each
// core, a thread of the audio threads' class wakes every 2 ms and notes how
// late it is. A virtual machine whose host takes its cores away for a while
// stops whatever runs there, the output's threads included, and no buffer
// the output keeps outlasts that.
class StallWatch
{
public:
    StallWatch()
    {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        sched_getaffinity(0, sizeof(cores), &cores);
        for (int core = 0; core < CPU_SETSIZE; ++core) {
            if (CPU_ISSET(core, &cores))
                m_threads.emplace_back([this, core] { watch(core); });
        }
    }
    ~StallWatch()
    {
        m_done = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }
    int longestMs() const { return int(m_longestUs / 1000); }

private:
    void watch(int core)
    {
        cpu_set_t only;
        CPU_ZERO(&only);
        CPU_SET(core, &only);
        pthread_setaffinity_np(pthread_self(), sizeof(only), &only);
        sched_param realtime{};
        realtime.sched_priority = sched_get_priority_min(SCHED_RR);
        pthread_setschedparam(pthread_self(), SCHED_RR, &realtime);
        using Clock = std::chrono::steady_clock;
        const auto nap = std::chrono::milliseconds(2);
        auto last = Clock::now();
        while (!m_done) {
            std::this_thread::sleep_for(nap);
            const auto now = Clock::now();
            const long long late = std::chrono::duration_cast<std::chrono::microseconds>(now - last - nap).count();
            for (long long longest = m_longestUs;
                 late > longest && !m_longestUs.compare_exchange_weak(longest, late);) {
            }
            last = now;
        }
    }

    std::atomic<bool> m_done{false};
    std::atomic<long long> m_longestUs{0};
    std::vector<std::thread> m_threads;
};

// Writes and syncs a file over and over while alive, as a busy disk does:
// 1 MiB at a time, each synced, the file started again at 64 MiB.
class DiskWriter
{
public:
    explicit DiskWriter(bool on)
    {
        if (on && m_dir.isValid())
            m_thread = std::thread([this] { write(); });
    }
    ~DiskWriter()
    {
        m_done = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void write()
    {
        const QByteArray name = QFile::encodeName(m_dir.filePath(QStringLiteral("load")));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return;
        const std::vector<char> block(1 << 20, 'x');
        for (int written = 0; !m_done; ++written) {
            if (written == 64) {
                written = 0;
                ::lseek(fd, 0, SEEK_SET);
            }
            if (::write(fd, block.data(), block.size()) != ssize_t(block.size()))
                break;
            ::fdatasync(fd);
        }
        ::close(fd);
    }

    QTemporaryDir m_dir;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// One thing a row does to the page: `action` right after tick `tick` is
// shown, `delayMs` later. Written "5 mute", "3+400 +", "4 beats 5",
// "4 row Allegro".
struct HeardStep
{
    int tick = 0;
    int delayMs = 0;
    QString action;
    QString argument;
};

QVector<HeardStep> parseSteps(const QStringList& texts)
{
    QVector<HeardStep> steps;
    for (const QString& text : texts) {
        HeardStep step;
        const QString when = text.section(' ', 0, 0);
        step.tick = when.section('+', 0, 0).toInt();
        step.delayMs = when.section('+', 1, 1).toInt();
        step.action = text.section(' ', 1, 1);
        step.argument = text.section(' ', 2);
        steps.append(step);
    }
    return steps;
}

// The lowest tempo of a named row of the tempo list.
int rowTempo(const QString& name)
{
    const QStringList names{"Largo", "Adagio", "Andante", "Moderato", "Allegro", "Presto"};
    const int lowest[] = {38, 57, 71, 97, 109, 169};
    return lowest[qMax(0, names.indexOf(name))];
}

// What each tick of a row sounds (-1 nothing, 0 a tick, 1 a bell), as the
// page's bar counts them, and the tempos in the order the row sets them.
struct HeardPlan
{
    QVector<int> kinds; // by tick, from 1; [0] unused
    QVector<int> tempos;
};

HeardPlan planOf(int bpm, int beatsPerBar, int ticks, const QVector<HeardStep>& steps)
{
    HeardPlan plan;
    plan.kinds.append(-1);
    plan.tempos.append(bpm);
    bool audible = true;
    int count = beatsPerBar;
    int position = 0;
    // One tick more than counted: a beat the stream holds already when the
    // row silences the page may still sound.
    for (int tick = 1; tick <= ticks + 1; ++tick) {
        int kind = 0;
        if (count > 0 && position >= count) {
            kind = 1;
            position = 1;
        } else if (count > 0) {
            kind = position == 0 ? -1 : 0;
            ++position;
        }
        plan.kinds.append(audible ? kind : -1);
        for (const HeardStep& step : steps) {
            if (step.tick != tick)
                continue;
            if (step.action == "mute")
                audible = false;
            else if (step.action == "sound")
                audible = true;
            else if (step.action == "beats")
                count = step.argument.toInt();
            else if (step.action == "+")
                plan.tempos.append(qMin(plan.tempos.last() + 1, 208));
            else if (step.action == "row")
                plan.tempos.append(rowTempo(step.argument));
        }
    }
    return plan;
}

// A sound heard, placed on the grid: the tick it sounds and how far from
// its place on the grid.
struct PlacedSound
{
    int tick;
    int kind;
    double offMs;
    qint64 frame;
    bool piece; // a second part of the sound before it (cut by a dry stream)
    int bpm;    // the tempo of the grid it was set against
};

// Places each sound on the grid the first one set: at the same tempo on
// that grid, after a tempo change on the new tempo's grid counted from the
// last sound before it (the nearer of the two, so that a late first beat
// shows as late). The ticks follow from the beats between the sounds.
QVector<PlacedSound> placeOnGrid(const QVector<BcTest::HeardSound>& heard, const HeardPlan& plan, int rate)
{
    QVector<PlacedSound> placed;
    if (heard.isEmpty())
        return placed;
    int firstTick = 1;
    while (firstTick < plan.kinds.size() && plan.kinds.at(firstTick) < 0)
        ++firstTick;
    const auto period = [&](int index) { return 60.0 * rate / plan.tempos.at(index); };
    int tempo = 0;
    double origin = heard.first().frame;
    int originTick = firstTick;
    placed.append({firstTick, heard.first().kind, 0.0, heard.first().frame, false, plan.tempos.first()});
    for (int k = 1; k < heard.size(); ++k) {
        const PlacedSound& before = placed.last();
        const double at = heard.at(k).frame;
        // On the grid of the tempo in force.
        int tick = originTick + int(std::lround((at - origin) / period(tempo)));
        double off = at - origin - (tick - originTick) * period(tempo);
        int newTempo = tempo;
        // Or one of a later tempo, counted from the last sound before it.
        for (int later = tempo + 1; later < plan.tempos.size(); ++later) {
            const int beats = qMax(1, int(std::lround((at - before.frame) / period(later))));
            const double laterOff = at - before.frame - beats * period(later);
            if (std::abs(laterOff) < std::abs(off)) {
                off = laterOff;
                tick = before.tick + beats;
                newTempo = later;
            }
        }
        if (newTempo != tempo) {
            tempo = newTempo;
            origin = before.frame;
            originTick = before.tick;
        }
        placed.append(
            {tick, heard.at(k).kind, off * 1000 / rate, heard.at(k).frame, tick <= before.tick, plan.tempos.at(tempo)});
    }
    return placed;
}

// "tick:ms" for each sound, "b" after a bell's tick, "@bpm" where the grid's
// tempo changes.
QString offsetTable(const QVector<PlacedSound>& placed)
{
    QStringList cells;
    for (int k = 0; k < placed.size(); ++k) {
        const PlacedSound& sound = placed.at(k);
        const QString tempo = k > 0 && sound.bpm != placed.at(k - 1).bpm ? QString("@%1").arg(sound.bpm) : QString();
        cells << QString("%1%2%3:%4")
                     .arg(sound.tick)
                     .arg(sound.kind == 1 ? "b" : "")
                     .arg(tempo)
                     .arg(sound.offMs, 0, 'f', 2);
    }
    return cells.join(' ');
}

// What is wrong with the sounds heard, or empty: every sound within 3 ms
// of its place, of the kind its tick sounds, none missing. Where the
// stream ran dry, the beats within one beat after the first sound off its
// place may be off, cut in two or lost, once for each time it ran dry; the
// beats after that must be back within `afterDryMs` of their places.
QString judge(const QVector<PlacedSound>& placed, const HeardPlan& plan, int ticks, int rate, int underruns,
              double afterDryMs)
{
    if (placed.isEmpty())
        return "nothing heard";
    QStringList faults;
    QVector<qint64> troubles; // frames where the beats went wrong
    const double longest = 60.0 * rate / *std::min_element(plan.tempos.cbegin(), plan.tempos.cend());
    QVector<bool> heardTick(plan.kinds.size() + 64, false);
    for (const PlacedSound& sound : placed) {
        QString fault;
        const bool afterDry = underruns > 0 && !troubles.isEmpty() && sound.frame > troubles.first() + longest;
        if (sound.piece)
            fault = QString("tick %1 heard twice").arg(sound.tick);
        else if (std::abs(sound.offMs) > (afterDry ? afterDryMs : 3))
            fault = QString("tick %1 %2 ms off its place").arg(sound.tick).arg(sound.offMs, 0, 'f', 2);
        else if (sound.tick >= plan.kinds.size() || plan.kinds.at(sound.tick) < 0)
            fault = QString("tick %1 sounded, silent on the page").arg(sound.tick);
        else if (plan.kinds.at(sound.tick) != sound.kind)
            fault = QString("tick %1 was a %2, not a %3")
                        .arg(sound.tick)
                        .arg(sound.kind == 1 ? "bell" : "tick")
                        .arg(plan.kinds.at(sound.tick) == 1 ? "bell" : "tick");
        if (sound.tick >= 0 && sound.tick < heardTick.size())
            heardTick[sound.tick] = true;
        if (fault.isEmpty())
            continue;
        if (troubles.isEmpty() || sound.frame - troubles.last() > longest)
            troubles.append(sound.frame);
        faults << fault;
    }
    // A tick the page sounded between the first and the last heard.
    for (int tick = placed.first().tick; tick <= qMin(ticks, placed.last().tick); ++tick) {
        if (plan.kinds.at(tick) >= 0 && !heardTick.at(tick)) {
            faults << QString("tick %1 (a %2) not heard").arg(tick).arg(plan.kinds.at(tick) == 1 ? "bell" : "tick");
            qint64 after = placed.last().frame;
            for (const PlacedSound& sound : placed) {
                if (sound.tick > tick) {
                    after = sound.frame;
                    break;
                }
            }
            if (troubles.isEmpty() || after - troubles.last() > longest)
                troubles.append(after);
        }
    }
    if (faults.isEmpty())
        return QString();
    // A dry stream excuses what went wrong within a beat of where it
    // showed, as many times as it ran dry.
    if (underruns > 0 && troubles.size() <= underruns)
        return QString();
    return faults.join("; ");
}

} // namespace

// The metronome as a listener hears it: played into a null sink of a
// PulseAudio daemon of the test's own and recorded from its monitor, every
// tick and bell is found by a matched filter and set against the beat grid.
// The rows touch the page as a user would (silence it and sound it again,
// change the bar or the tempo) and the beats keep their grid. Costs about
// 55 s of wall time, nearly all of it the ticks themselves (9 s at 40 bpm,
// 4 to 6 s for each other row), and 3 s of its own CPU; the loaded run
// keeps every core and the disk busy for about 4 s.
class TestMetronomeHeard : public QObject
{
    Q_OBJECT
private:
    // A stall that can hold a step back past the next beat's hand-over.
    static constexpr int StalledMs = 100;

    std::unique_ptr<BcTest::PrivateSoundServer> m_server;
    QVector<QVector<qint16>> m_templates; // tick, bell

private slots:
    void initTestCase()
    {
        m_server.reset(new BcTest::PrivateSoundServer(44100));
        if (!m_server->isRunning())
            QSKIP(qPrintable("no PulseAudio daemon of the test's own: " + m_server->error()));
        // Before the sound system first connects.
        qputenv("PULSE_SERVER", m_server->serverAddress().toLocal8Bit());
        QZMultiMedia::SoundOutput::setProbe({});
        QZMultiMedia::PoolSoundBackend::installInProcess();
        QVERIFY(QZMultiMedia::SoundOutput::isAvailable());
        // The metronome plays the build's own tick and bell.
        const QString resources = BcTest::resourcesDirectory() + QLatin1Char('/');
        QZContext::AppContext::setResourcesDirectory(resources);
        for (const char* name : {"tick.wav", "bell.wav"}) {
            m_templates.append(BcTest::readMonoWave(resources + QLatin1String(name)));
            QVERIFY2(m_templates.last().size() > 441, name);
        }
    }

    void cleanupTestCase()
    {
        m_server.reset();
        qunsetenv("PULSE_SERVER");
    }

    void heardOnTheBeat_data()
    {
        QTest::addColumn<int>("bpm");
        QTest::addColumn<int>("beatsPerBar");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("dryTimes"); // the row's own
        QTest::addColumn<double>("afterDryMs");
        // Each run ends on a plain tick, so nothing long rings past it.
        QTest::newRow("40 bpm") << 40 << 4 << 6 << QStringList() << false << 0 << 3.0;
        QTest::newRow("120 bpm") << 120 << 4 << 10 << QStringList() << false << 0 << 3.0;
        QTest::newRow("208 bpm") << 208 << 4 << 14 << QStringList() << false << 0 << 3.0;
        QTest::newRow("208 bpm, every core busy and a disk writer")
            << 208 << 4 << 14 << QStringList() << true << 0 << 3.0;
        // Silenced and sounding again twice, the second time just after a
        // bar's last beat: its bell still sounds, on the grid.
        QTest::newRow("muted and sounding again")
            << 150 << 3 << 8 << QStringList{"2 mute", "4 sound", "5 mute", "6 sound"} << false << 0 << 3.0;
        // Longer while a bar runs, then shorter than the beat the bar has
        // reached, which makes the next one a bell.
        QTest::newRow("beats per bar changed while running")
            << 150 << 3 << 10 << QStringList{"2 beats 5", "8 beats 3"} << false << 0 << 3.0;
        QTest::newRow("one tempo change") << 97 << 4 << 7 << QStringList{"3 row Allegro"} << false << 0 << 3.0;
        QTest::newRow("five tempo changes within a second")
            << 100 << 4 << 8 << QStringList{"3 +", "3+200 +", "3+400 +", "3+600 +", "3+800 +"} << false << 0 << 3.0;
        // Longer than the stream holds, so that it runs dry: the beats
        // after the gap come back to their grid. The server starts a
        // stream that comes back on a block of its own (10 to 20 ms here),
        // which the output does not show; without the clock moved on they
        // would stay some 200 ms late.
        QTest::newRow("sound server stopped for 400 ms")
            << 120 << 4 << 7 << QStringList{"3+100 stall 400"} << false << 1 << 25.0;
    }

    // Every sound the page makes, in its order, each within 3 ms of its
    // place on the grid the first set (after a tempo change, on the new
    // tempo's grid counted from the last beat before it), none missing.
    void heardOnTheBeat()
    {
        QFETCH(int, bpm);
        QFETCH(int, beatsPerBar);
        QFETCH(int, ticks);
        QFETCH(QStringList, steps);
        QFETCH(bool, loaded);
        QFETCH(int, dryTimes);
        QFETCH(double, afterDryMs);
        QZMultiMedia::SoundBackend* backend = QZMultiMedia::AudioPoolPlayer::instance()->backend();
        QVERIFY(backend);
        // A machine that stops this process for longer than the page takes
        // to hand a change to the stream lets the change come a beat late,
        // and a stream it lets run dry comes back only to within the
        // server's block: that run says nothing of the page, and goes again.
        QString failure;
        bool everyTryStalled = true;
        for (int attempt = 1; attempt <= 3; ++attempt) {
            StallWatch machine;
            int dry = 0;
            failure = heardRun(bpm, beatsPerBar, ticks, parseSteps(steps), loaded, afterDryMs, &dry);
            const bool stalled = machine.longestMs() >= StalledMs;
            if (failure.isEmpty() || (!stalled && dry <= dryTimes))
                break;
            everyTryStalled = everyTryStalled && stalled;
            failure = QString("the stream ran dry %1 times, the machine stood still for up to %2 ms: %3")
                          .arg(dry)
                          .arg(machine.longestMs())
                          .arg(failure);
            qWarning("attempt %d: %s", attempt, qPrintable(failure));
        }
        if (!failure.isEmpty() && everyTryStalled)
            QSKIP(qPrintable("the machine stood still on every try: " + failure));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

private:
    // Times the beats' stream ran dry.
    static int beatsRanDry()
    {
        const QZMultiMedia::SampleStage* stage = QZMultiMedia::PoolSoundBackend::installInProcess()->beatStage();
        return stage ? stage->underruns() : 0;
    }

    // Does `step` to the page as a user would (or to the sound server).
    static void take(QZMusic::Metronome& metronome, const HeardStep& step, BcTest::PrivateSoundServer* server)
    {
        QZMusic::MetronomeControls* controls = metronome.controlsWidget();
        if (step.action == "mute" || step.action == "sound") {
            if (controls->audibleTickButton()->isChecked() != (step.action == "mute"))
                QTest::mouseClick(controls->audibleTickButton(), Qt::LeftButton);
        } else if (step.action == "beats") {
            BcTest::actionNamed(controls->beatCombo()->menu()->actions(), step.argument)->trigger();
        } else if (step.action == "+") {
            QTest::mouseClick(controls->tempoIncButton(), Qt::LeftButton);
        } else if (step.action == "stall") {
            server->stallFor(step.argument.toInt());
        } else if (step.action == "row") {
            QTreeWidget* list = controls->tempoList();
            const QList<QTreeWidgetItem*> rows = list->findItems(step.argument, Qt::MatchExactly);
            if (!rows.isEmpty())
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.first()).center());
        }
    }

    // One run; what went wrong, or empty.
    QString heardRun(int bpm, int beatsPerBar, int ticks, const QVector<HeardStep>& steps, bool loaded,
                     double afterDryMs, int* dry)
    {
        QZMultiMedia::SoundBackend* backend = QZMultiMedia::AudioPoolPlayer::instance()->backend();
        if (!BcTest::decodeMetronomeSounds())
            return "the tick and bell were not decoded, or their stream did not play";
        QZMultiMedia::SoundBackend::StreamClock stream;
        if (!QZMultiMedia::AudioPoolPlayer::instance()->beatClock(stream) || stream.rate != m_server->rate())
            return "no output stream at the sink's rate";
        const int rate = stream.rate;

        BcTest::PrivateSoundServer* server = m_server.get();
        CoreLoad load(loaded);
        DiskWriter disk(loaded);
        // Recording already, so that the first beat is in it.
        if (!m_server->startRecording() || !m_server->waitForMoreRecorded(rate / 10))
            return "parecord did not start";
        // Made only now, so that its first beat falls in the recording.
        Metronome metronome;
        metronome.resize(400, 400);
        metronome.show();
        if (beatsPerBar != metronome.controlsWidget()->beatsCount())
            take(metronome, {0, 0, "beats", QString::number(beatsPerBar)}, server);
        const QZMultiMedia::SoundBackend::Tally before = backend->tally();
        const int dryBefore = beatsRanDry();
        // Each step right after its tick is shown.
        int stepsTaken = 0;
        QObject::connect(metronome.clock(), &QZMusic::MetronomeClock::due, &metronome, [&] {
            for (; stepsTaken < steps.size() && metronome.ticks() >= steps.at(stepsTaken).tick; ++stepsTaken) {
                const HeardStep step = steps.at(stepsTaken);
                if (step.delayMs == 0)
                    take(metronome, step, server);
                else
                    QTimer::singleShot(step.delayMs, Qt::PreciseTimer, &metronome,
                                       [&metronome, step, server] { take(metronome, step, server); });
            }
        });
        BcTest::silenceAfter(metronome, ticks);
        // The tempo's row chosen as the minus button chooses it, so that a
        // plus stays in it.
        {
            const QSignalBlocker quiet(metronome.controlsWidget()->tempoList());
            metronome.controlsWidget()->selectRowForTempo(bpm);
        }
        metronome.controlsWidget()->setTempo(bpm);
        if (!QTest::qWaitFor([&] { return metronome.ticks() >= ticks; }, ticks * 60000 / bpm + 10000))
            return QString("%1 of %2 ticks counted").arg(metronome.ticks()).arg(ticks);
        // Every sound out of the stream, and a little more recorded after.
        const auto played = [&] { return backend->tally().started - before.started; };
        if (!QTest::qWaitFor([&] { return backend->tally().ended - before.ended >= played(); }, 10000))
            return QString("%1 of %2 sounds ended").arg(backend->tally().ended - before.ended).arg(played());
        if (!m_server->waitForMoreRecorded(rate / 2))
            return "the recording stopped";
        const QVector<qint16> recording = m_server->stopRecording();
        const int underruns = beatsRanDry() - dryBefore;
        *dry = underruns;

        const QVector<BcTest::HeardSound> heard = BcTest::findSounds(recording, m_templates);
        const HeardPlan plan = planOf(bpm, beatsPerBar, ticks, steps);
        const QVector<PlacedSound> placed = placeOnGrid(heard, plan, rate);
        const QString table = offsetTable(placed);
        double longestGap = 0;
        for (int k = 1; k < heard.size(); ++k)
            longestGap = qMax(longestGap, double(heard[k].frame - heard[k - 1].frame) * 1000 / rate);
        qInfo("%s: %d heard, %d played, %d ticks counted, %d times dry, longest gap %.1f ms; tick:ms off its place: %s",
              QTest::currentDataTag(), int(heard.size()), played(), metronome.ticks(), underruns, longestGap,
              qPrintable(table));
        QString fault = judge(placed, plan, ticks, rate, underruns, afterDryMs);
        // The stream played each sound once, unless it ran dry in one.
        if (fault.isEmpty() && underruns == 0 && heard.size() != played())
            fault = QString("%1 heard, %2 played").arg(heard.size()).arg(played());
        // At one tempo, beat to beat within 2 ms.
        if (fault.isEmpty() && underruns == 0 && plan.tempos.size() == 1) {
            const double beatMs = 60000.0 / bpm;
            for (int k = 1; k < placed.size(); ++k) {
                const double gap = double(placed[k].frame - placed[k - 1].frame) * 1000 / rate
                                   - (placed[k].tick - placed[k - 1].tick) * beatMs;
                if (std::abs(gap) > 2)
                    fault = QString("ticks %1 to %2 %3 ms off the beat")
                                .arg(placed[k - 1].tick)
                                .arg(placed[k].tick)
                                .arg(gap, 0, 'f', 2);
            }
        }
        return fault.isEmpty() ? QString() : fault + " (tick:ms " + table + ")";
    }
};

BC_APP_TEST_MAIN(TestMetronomeHeard)
#include "tst_metronome_heard.moc"
