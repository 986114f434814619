#include "QZContext/AppContext.h"
#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMultiMedia/player/PoolSoundBackend.h"
#include "QZMultiMedia/player/SampleStage.h"
#include "QZMultiMedia/player/SoundBackend.h"
#include "QZMultiMedia/player/SoundOutput.h"
#include "QZMusic/metronome/Metronome.h"

#include "AppTestMain.h"
#include "HeardSounds.h"
#include "MetronomeRun.h"
#include "PrivateSoundServer.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <thread>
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

} // namespace

// The metronome as a listener hears it: played into a null sink of a
// PulseAudio daemon of the test's own and recorded from its monitor, every
// tick and bell is found by a matched filter and set against the beat grid.
// Costs about 30 s of wall time, nearly all of it the ticks themselves (9 s
// at 40 bpm, 5 s at 120, 4 s at 208, twice), and 2 s of its own CPU; the
// loaded run keeps every core busy for about 4 s.
class TestMetronomeHeard : public QObject
{
    Q_OBJECT
private:
    // A stall the output's buffer does not outlast: it keeps two thirds of
    // it ahead at its lowest.
    static constexpr int StalledMs = QZMultiMedia::SampleStage::OutputBufferMs * 2 / 3;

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
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("loaded");
        // Each run ends on a plain tick, so nothing long rings past it.
        QTest::newRow("40 bpm") << 40 << 6 << false;
        QTest::newRow("120 bpm") << 120 << 10 << false;
        QTest::newRow("208 bpm") << 208 << 14 << false;
        QTest::newRow("208 bpm, every core loaded") << 208 << 14 << true;
    }

    // As many sounds as ticks that sound, in the page's order, each within
    // 3 ms of its place on the grid and the intervals within 2 ms.
    void heardOnTheBeat()
    {
        QFETCH(int, bpm);
        QFETCH(int, ticks);
        QFETCH(bool, loaded);
        QZMultiMedia::SoundBackend* backend = QZMultiMedia::AudioPoolPlayer::instance()->backend();
        QVERIFY(backend);
        // A stream the machine let run dry plays what follows the gap late,
        // whatever the beats' places: that run says nothing of them, and
        // goes again.
        QString failure;
        bool everyTryStalled = true;
        for (int attempt = 1; attempt <= 5; ++attempt) {
            const int dryBefore = backend->tally().underruns;
            StallWatch machine;
            failure = heardRun(bpm, ticks, loaded);
            const int dry = backend->tally().underruns - dryBefore;
            if (failure.isEmpty() || dry <= 0)
                break;
            // Longer than the output keeps ahead at its lowest.
            everyTryStalled = everyTryStalled && machine.longestMs() >= StalledMs;
            failure = QString("the output ran dry %1 times, the machine stood still for up to %2 ms: %3")
                          .arg(dry)
                          .arg(machine.longestMs())
                          .arg(failure);
            qWarning("attempt %d: %s", attempt, qPrintable(failure));
        }
        // A machine that stops a core for longer than the output keeps
        // ahead on every try cannot show where the beats fall.
        if (!failure.isEmpty() && everyTryStalled)
            QSKIP(qPrintable("the machine stood still on every try: " + failure));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

private:
    // One run; what went wrong, or empty.
    QString heardRun(int bpm, int ticks, bool loaded)
    {
        QZMultiMedia::SoundBackend* backend = QZMultiMedia::AudioPoolPlayer::instance()->backend();
        if (!BcTest::decodeMetronomeSounds())
            return "the tick and bell were not decoded";
        QZMultiMedia::SoundBackend::StreamClock stream;
        if (!QZMultiMedia::AudioPoolPlayer::instance()->beatClock(stream) || stream.rate != m_server->rate())
            return "no output stream at the sink's rate";
        const int rate = stream.rate;

        CoreLoad load(loaded);
        // Recording already, so that the first beat is in it.
        if (!m_server->startRecording() || !m_server->waitForMoreRecorded(rate / 10))
            return "parecord did not start";
        // Made only now, so that its first beat falls in the recording.
        Metronome metronome;
        metronome.resize(400, 400);
        metronome.show();
        const QZMultiMedia::SoundBackend::Tally before = backend->tally();
        BcTest::silenceAfter(metronome, ticks);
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

        const QVector<BcTest::HeardSound> heard = BcTest::findSounds(recording, m_templates);
        // As many as the ticks counted that sound, and the stream played.
        if (heard.size() != played() || heard.size() < metronome.ticks() - 1) {
            QString gains;
            for (const BcTest::HeardSound& sound : heard)
                gains += QString(" %1@%2").arg(sound.gain, 0, 'f', 2).arg(sound.frame);
            return QString("%1 heard, %2 played, %3 ticks counted:%4")
                .arg(heard.size())
                .arg(played())
                .arg(metronome.ticks())
                .arg(gains);
        }
        // With four beats: a silent first tick, three ticks, then a bell and
        // three ticks a bar.
        QStringList expected;
        for (int n = 2; n <= heard.size() + 1; ++n)
            expected << ((n - 1) % 4 == 0 ? "bell" : "tick");
        QStringList kinds;
        for (const BcTest::HeardSound& sound : heard)
            kinds << (sound.kind == 0 ? "tick" : "bell");
        if (kinds != expected)
            return "heard " + kinds.join(' ') + ", expected " + expected.join(' ');

        const double beat = 60.0 * rate / bpm;
        double offset = 0;
        for (int k = 0; k < heard.size(); ++k)
            offset += heard[k].frame - k * beat;
        offset /= heard.size();
        QString table;
        double worst = 0;
        for (int k = 0; k < heard.size(); ++k) {
            const double off = (heard[k].frame - k * beat - offset) * 1000 / rate;
            worst = qMax(worst, std::abs(off));
            table += QString(" %1").arg(off, 0, 'f', 2);
        }
        if (worst > 3)
            return "ms off the grid:" + table;
        double shortest = 1e9, longest = 0;
        for (int k = 1; k < heard.size(); ++k) {
            const double gap = double(heard[k].frame - heard[k - 1].frame) * 1000 / rate;
            shortest = qMin(shortest, gap);
            longest = qMax(longest, gap);
        }
        if (longest - shortest > 2)
            return QString("intervals %1 to %2 ms").arg(shortest).arg(longest);
        qInfo(
            "%d bpm%s: %d heard / %d ticks counted, heard tempo %.3f bpm, intervals %.2f to %.2f ms, worst %.2f ms off",
            bpm, loaded ? " loaded" : "", int(heard.size()), metronome.ticks(),
            60.0 * rate * (heard.size() - 1) / double(heard.last().frame - heard.first().frame), shortest, longest,
            worst);
        return QString();
    }
};

BC_APP_TEST_MAIN(TestMetronomeHeard)
#include "tst_metronome_heard.moc"
