#include "QZContext/AppContext.h"
#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMultiMedia/player/PoolSoundBackend.h"
#include "QZMultiMedia/player/SoundBackend.h"
#include "QZMultiMedia/player/SoundOutput.h"
#include "QZMusic/metronome/Metronome.h"
#include "QZMusic/metronome/MetronomeClock.h"

#include "AppTestMain.h"
#include "HeardSounds.h"
#include "PrivateSoundServer.h"
#include "TestEnvironment.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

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

// The longest this process went without the CPU while alive: a thread that
// wakes every millisecond and keeps the longest gap between wake-ups.
class StallWatch
{
public:
    StallWatch()
        : m_thread([this] {
            QElapsedTimer clock;
            clock.start();
            qint64 last = clock.nsecsElapsed();
            while (!m_stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                const qint64 now = clock.nsecsElapsed();
                m_longest = qMax(m_longest.load(), now - last);
                last = now;
            }
        })
    {
    }
    ~StallWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    double longestMs() const { return m_longest / 1e6; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_longest{0};
    std::thread m_thread;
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
        QVERIFY(QZMultiMedia::AudioPoolPlayer::instance()->backend());
        // A run during which the process itself got no CPU for longer than
        // the output buffers says nothing of the program: it is run again.
        QString failure;
        for (int attempt = 1; attempt <= 3; ++attempt) {
            StallWatch watch;
            failure = heardRun(bpm, ticks, loaded);
            const double stalled = watch.longestMs();
            if (failure.isEmpty())
                return;
            failure += QString(" (attempt %1, the process stalled up to %2 ms)").arg(attempt).arg(stalled, 0, 'f', 1);
            if (stalled < StallMs)
                break;
            qInfo("%s", qPrintable(failure));
        }
        QFAIL(qPrintable(failure));
    }

private:
    // Longer than this the stream's buffer may run dry.
    static constexpr double StallMs = 25;

    // One run; what went wrong, or empty.
    QString heardRun(int bpm, int ticks, bool loaded)
    {
        QZMultiMedia::SoundBackend* backend = QZMultiMedia::AudioPoolPlayer::instance()->backend();
        Metronome metronome;
        metronome.resize(400, 400);
        metronome.show();
        // The tick and bell decoded, as shortly after the page is shown.
        if (!QTest::qWaitFor([&] { return backend->isPrepared(); }, 20000))
            return "the tick and bell were not decoded";
        qint64 next = 0;
        int rate = 0;
        if (!QZMultiMedia::AudioPoolPlayer::instance()->streamClock(next, rate) || rate != m_server->rate())
            return "no output stream at the sink's rate";

        CoreLoad load(loaded);
        if (!m_server->startRecording())
            return "parecord did not start";
        const int endedBefore = backend->tally().ended;
        connect(metronome.clock(), &QZMusic::MetronomeClock::due, &metronome, [&] {
            if (metronome.ticks() >= ticks)
                metronome.clock()->cancel();
        });
        metronome.controlsWidget()->setTempo(bpm);
        if (!QTest::qWaitFor([&] { return metronome.ticks() >= ticks; }, ticks * 60000 / bpm + 10000))
            return QString("%1 of %2 ticks counted").arg(metronome.ticks()).arg(ticks);
        // Every sound out of the stream, and a little more recorded after.
        if (!QTest::qWaitFor([&] { return backend->tally().ended - endedBefore >= ticks - 1; }, 10000))
            return QString("%1 of %2 sounds ended").arg(backend->tally().ended - endedBefore).arg(ticks - 1);
        if (!m_server->waitForMoreRecorded(rate / 2))
            return "the recording stopped";
        const QVector<qint16> recording = m_server->stopRecording();

        const QVector<BcTest::HeardSound> heard = BcTest::findSounds(recording, m_templates);
        // With four beats: a silent first tick, three ticks, then a bell and
        // three ticks a bar.
        QStringList expected;
        for (int n = 2; n <= ticks; ++n)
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
        qInfo("%d bpm%s: %d heard / %d ticks, heard tempo %.3f bpm, intervals %.2f to %.2f ms, worst %.2f ms off", bpm,
              loaded ? " loaded" : "", int(heard.size()), ticks,
              60.0 * rate * (heard.size() - 1) / double(heard.last().frame - heard.first().frame), shortest, longest,
              worst);
        return QString();
    }
};

BC_APP_TEST_MAIN(TestMetronomeHeard)
#include "tst_metronome_heard.moc"
