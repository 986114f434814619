// Start latency of a pool sound next to a bare QMediaPlayer, the first click
// of a new process on a new profile (fresh home: no sound system caches),
// cold against cold and warm against warm, and what is left after 1000
// ended pool sounds (players and memory), each in a fresh process of this
// program. Each row names the path that played. Runs on whatever audio
// output GStreamer finds; without a sound device its fallback sink still
// plays in real time, and the prepared samples' stream cannot start.

#include "QZContext/AppContext.h"
#include "QZMultiMedia/player/AudioPlayersPool.h"
#include "QZMultiMedia/player/NativeAudioPlayer.h"
#include "QZMultiMedia/player/PlatformMediaPlayer.h"
#include "QZMultiMedia/player/PoolSoundBackend.h"
#include "QZMultiMedia/player/SampleMixer.h"
#include "QZMultiMedia/player/SampleStage.h"
#include "QZMusicCore/instruments/Instrument.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QMediaPlayer>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using QZMultiMedia::AudioPlayersPool;
using QZMultiMedia::PlatformMediaPlayer;

namespace {

const int LatencyRuns = 60;
const int Plays = 1000;
const int Wave = 20; // sounds started together before waiting for their end

QString g_sample;    // a bass sample
QString g_shortClip; // a short mp3 for the 1000 plays
double g_bareMedianMs = 0;
double g_poolMedianMs = 0;

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

long residentKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Counts down when its parent goes. QMediaPlayer drops its own connections
// before QObject::destroyed would reach them, so a child does the counting.
class LifeCounter : public QObject
{
public:
    LifeCounter(QObject* parent, int& live)
        : QObject(parent)
        , m_live(live)
    {
        ++m_live;
    }
    ~LifeCounter() override { --m_live; }

private:
    int& m_live;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Time from play until the platform player reports the media buffered and
// playing, for a bare QMediaPlayer made per sound (the reference).
void BM_BareQMediaPlayer_PlayToPlaying(benchmark::State& state)
{
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 playing = -1;
        clock.start();
        auto* player = new QMediaPlayer;
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, [&](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::BufferedMedia && playing < 0)
                playing = clock.nsecsElapsed();
        });
        player->setVolume(0);
        player->setMedia(QUrl::fromLocalFile(g_sample));
        player->play();
        const bool ok = waitUntil([&] { return playing >= 0; }, 5000);
        delete player;
        if (!ok) {
            state.SkipWithError("the player never reported that it plays");
            return;
        }
        state.SetIterationTime(playing / 1e9);
        runs.push_back(playing / 1e6);
    }
    g_bareMedianMs = median(runs);
    state.counters["median_ms"] = g_bareMedianMs;
}

// Times pool.play until `mark` is set (from `clock`), then moves the sound to
// just before its end so that it ends (and leaves the pool) without waiting.
// `beforePlay` may hold the play back until a state is reached.
std::vector<double> timePoolPlays(benchmark::State& state, AudioPlayersPool& pool, QElapsedTimer& clock,
                                  const qint64& mark, const std::function<bool()>& beforePlay = {})
{
    std::vector<double> runs;
    for (auto _ : state) {
        if (beforePlay && !beforePlay())
            break;
        clock.start();
        pool.play(g_sample);
        if (!waitUntil([&] { return mark >= 0; }, 5000)) {
            state.SkipWithError("the sound never reported that it plays");
            break;
        }
        state.SetIterationTime(mark / 1e9);
        runs.push_back(mark / 1e6);
        if (QZMultiMedia::NativeAudioPlayer* player = pool.players().value(0)) {
            if (player->duration() > 200)
                player->setPosition(player->duration() - 100);
        }
        if (!waitUntil([&] { return pool.players().isEmpty(); }, 10000)) {
            state.SkipWithError("the pool kept an ended player");
            break;
        }
    }
    return runs;
}

// The same through AudioPlayersPool::play. The platform player is watched
// through a factory around the real one; once it plays, it is moved to just
// before its end so that it ends (and leaves the pool) without waiting.
void BM_PoolPlay_PlayToPlaying(benchmark::State& state)
{
    AudioPlayersPool pool(-1);
    pool.setVolume(0);
    QElapsedTimer clock;
    qint64 playing = -1;
    const auto previous = PlatformMediaPlayer::setFactory([&](QObject* parent) {
        PlatformMediaPlayer* player = PlatformMediaPlayer::createDefault(parent);
        playing = -1;
        QObject::connect(player, &PlatformMediaPlayer::mediaStatusChanged, [&](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::BufferedMedia && playing < 0)
                playing = clock.nsecsElapsed();
        });
        return player;
    });

    const std::vector<double> runs = timePoolPlays(state, pool, clock, playing);
    PlatformMediaPlayer::setFactory(previous);
    g_poolMedianMs = median(runs);
    state.counters["median_ms"] = g_poolMedianMs;
    if (g_bareMedianMs > 0)
        state.counters["ratio_to_bare"] = g_poolMedianMs / g_bareMedianMs;
}

// The same for a prepared sample on the stream the pool keeps open: from
// play until the first block holding the sound is handed to the output.
// Argument 1: the stream was closed for silence before each play.
// Needs an audio output device.
void BM_StagePlay_PlayToStarted(benchmark::State& state)
{
    const bool fromClosed = state.range(0) == 1;
    QZMultiMedia::SampleStage stage;
    if (fromClosed)
        stage.setCloseAfterSilence(50);
    if (!stage.startOutput(QAudioDeviceInfo::defaultOutputDevice())) {
        state.SkipWithError("no audio output device");
        return;
    }
    bool prepared = false;
    QObject::connect(&stage, &QZMultiMedia::SampleStage::prepared, [&] { prepared = true; });
    stage.prepare({g_sample});
    if (!waitUntil([&] { return prepared; }, 20000) || !stage.isPrepared(g_sample)) {
        state.SkipWithError("the sample was not prepared");
        return;
    }
    AudioPlayersPool pool(-1);
    pool.setStage(&stage);
    pool.setVolume(0);
    QElapsedTimer clock;
    qint64 started = -1;
    QObject::connect(stage.mixer(), &QZMultiMedia::SampleMixer::voiceStarted, [&] {
        if (started < 0)
            started = clock.nsecsElapsed();
    });

    const std::vector<double> runs = timePoolPlays(state, pool, clock, started, [&] {
        started = -1;
        if (fromClosed && !waitUntil([&] { return stage.isClosedForSilence(); }, 5000)) {
            state.SkipWithError("the stream was not closed for silence");
            return false;
        }
        return true;
    });
    state.counters["median_ms"] = median(runs);
    state.counters["buffer_ms"] = stage.outputBufferMs();
    if (g_bareMedianMs > 0)
        state.counters["ratio_to_bare"] = median(runs) / g_bareMedianMs;
}

// Child process: 1000 plays of a short clip in waves, then what is left.
int runPlays(const QString& mode)
{
    int live = 0;
    PlatformMediaPlayer::setFactory([&live](QObject* parent) {
        PlatformMediaPlayer* player = PlatformMediaPlayer::createDefault(parent);
        new LifeCounter(player, live);
        return player;
    });
    AudioPlayersPool pool(-1);
    pool.setVolume(0);
    int bareLive = 0;

    auto playOne = [&] {
        if (mode == "pool") {
            pool.play(g_shortClip);
            return;
        }
        auto* player = new QMediaPlayer;
        new LifeCounter(player, bareLive);
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [player](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
                player->deleteLater();
        });
        player->setVolume(0);
        player->setMedia(QUrl::fromLocalFile(g_shortClip));
        player->play();
    };
    auto playersLeft = [&] { return mode == "pool" ? pool.players().size() + live : bareLive; };
    auto playWaves = [&](int count) {
        for (int started = 0; started < count; started += Wave) {
            for (int i = 0; i < Wave && started + i < count; ++i)
                playOne();
            if (!waitUntil([&] { return playersLeft() == 0; }, 30000))
                return false;
        }
        return true;
    };

    playWaves(2 * Wave); // warm-up: plugins loaded, caches filled
    const long before = residentKiB();
    QElapsedTimer clock;
    clock.start();
    const bool ended = playWaves(Plays);
    const qint64 ms = clock.elapsed();
    waitUntil([] { return false; }, 300); // let late deletions run
    const long after = residentKiB();
    QTextStream(stdout) << "ended=" << (ended ? 1 : 0) << " left=" << playersLeft() << " rss_before_kib=" << before
                        << " rss_after_kib=" << after << " ms=" << ms << "\n";
    return 0;
}

struct PlaysResult
{
    bool ok = false;
    long left = -1, before = 0, after = 0, ms = 0;
};

PlaysResult playsInChild(const QString& mode)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--bc-plays=" + mode, g_shortClip});
    PlaysResult result;
    if (!child.waitForFinished(10 * 60 * 1000))
        return result;
    for (const QByteArray& field : child.readAllStandardOutput().trimmed().split(' ')) {
        const QList<QByteArray> pair = field.split('=');
        const long value = pair.value(1).toLong();
        if (pair.value(0) == "ended")
            result.ok = value == 1;
        else if (pair.value(0) == "left")
            result.left = value;
        else if (pair.value(0) == "rss_before_kib")
            result.before = value;
        else if (pair.value(0) == "rss_after_kib")
            result.after = value;
        else if (pair.value(0) == "ms")
            result.ms = value;
    }
    return result;
}

PlaysResult g_barePlays;

// Child process: the first sound of a process, from play until it sounds:
// for the platform player, until it says the media is buffered and playing;
// for a prepared sample, until the first block holding it is handed to the
// audio output (which then holds at most its buffer ahead of the speaker).
// Cold, each side plays at once: "pool-cold" through the pool, "bare-cold"
// a QMediaPlayer made at the click. Warm, each side first does its own
// warm-up, timed apart, then waits as a user looks at the window, then
// plays: "pool-warm" runs the program's idle work (one silent play and the
// bass samples prepared); "bare-warm" one silent play of a QMediaPlayer to
// the end of its buffering, the most a bare player can do ahead, then a new
// QMediaPlayer at the click.
int runFirstClick(const QString& mode)
{
    QElapsedTimer clock;
    qint64 playing = -1;
    int buffered = 0;
    qint64 prepareMs = -1;
    PlatformMediaPlayer::setFactory([&](QObject* parent) {
        PlatformMediaPlayer* player = PlatformMediaPlayer::createDefault(parent);
        QObject::connect(player, &PlatformMediaPlayer::mediaStatusChanged, [&](QMediaPlayer::MediaStatus status) {
            if (status != QMediaPlayer::BufferedMedia)
                return;
            ++buffered;
            if (playing < 0 && clock.isValid())
                playing = clock.nsecsElapsed();
        });
        return player;
    });
    const bool bare = mode.startsWith("bare");
    QZMultiMedia::PoolSoundBackend* pool = bare ? nullptr : QZMultiMedia::PoolSoundBackend::installInProcess();
    if (pool)
        pool->setVolume(0);
    std::unique_ptr<QMediaPlayer> warmUp;
    if (mode == "pool-warm") {
        QElapsedTimer preparing;
        preparing.start();
        pool->warmUp(g_sample);
        pool->prepare(QZMusic::Instrument::get(QZMusic::InstrumentId::BassGuitar).samplePaths());
        bool prepared = false;
        QObject::connect(pool->stage(), &QZMultiMedia::SampleStage::prepared, [&] { prepared = true; });
        if (!waitUntil([&] { return buffered > 0 && prepared; }, 60000))
            return 1;
        prepareMs = preparing.elapsed();
        QObject::connect(pool->stage()->mixer(), &QZMultiMedia::SampleMixer::voiceStarted, [&] {
            if (playing < 0)
                playing = clock.nsecsElapsed();
        });
    } else if (mode == "bare-warm") {
        QElapsedTimer preparing;
        preparing.start();
        warmUp.reset(new QMediaPlayer);
        warmUp->setVolume(0);
        warmUp->setMedia(QUrl::fromLocalFile(g_sample));
        warmUp->play();
        if (!waitUntil([&] { return warmUp->mediaStatus() == QMediaPlayer::BufferedMedia; }, 60000))
            return 1;
        prepareMs = preparing.elapsed();
    }
    if (mode.endsWith("-warm"))
        waitUntil([] { return false; }, 300); // the user looks at the window
    std::unique_ptr<QMediaPlayer> click;
    clock.start();
    if (bare) {
        click.reset(new QMediaPlayer);
        QObject::connect(click.get(), &QMediaPlayer::mediaStatusChanged, [&](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::BufferedMedia && playing < 0)
                playing = clock.nsecsElapsed();
        });
        click->setVolume(0);
        click->setMedia(QUrl::fromLocalFile(g_sample));
        click->play();
    } else {
        pool->play(g_sample);
    }
    if (!waitUntil([&] { return playing >= 0; }, 20000))
        return 1;
    const QZMultiMedia::SampleStage* stage = pool ? pool->stage() : nullptr;
    const bool staged = stage && stage->isRunning() && stage->isPrepared(g_sample);
    QTextStream(stdout) << "ms=" << double(playing) / 1e6 << " staged=" << (staged ? 1 : 0)
                        << " prepare_ms=" << prepareMs
                        << " prepared_kib=" << (stage ? stage->preparedBytes() / 1024 : 0)
                        << " buffer_ms=" << (stage ? stage->outputBufferMs() : 0) << "\n";
    std::fflush(stdout);
    // Leaves without waiting for the sounds to end.
    std::_Exit(0);
}

struct FirstClick
{
    double ms = -1;
    QMap<QString, double> extra; // staged, prepare_ms, prepared_kib, buffer_ms
    QString failure;             // how the child failed, when ms < 0
};

// One first click in a child with a home of its own; ms -1 on failure.
FirstClick firstClickInChild(const QString& mode)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CACHE_HOME", home.filePath(".cache"));
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--bc-first-click=" + mode, g_sample});
    FirstClick result;
    if (!child.waitForFinished(90000)) {
        result.failure = mode + ": did not end within 90 s";
        return result;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        result.failure = mode
                         + (child.exitStatus() != QProcess::NormalExit
                                ? QStringLiteral(": crashed")
                                : QStringLiteral(": exit status %1 (no sound within its wait)").arg(child.exitCode()));
        return result;
    }
    for (const QByteArray& field : child.readAllStandardOutput().trimmed().split(' ')) {
        const QList<QByteArray> pair = field.split('=');
        if (pair.value(0) == "ms")
            result.ms = pair.value(1).toDouble();
        else
            result.extra[QString::fromLatin1(pair.value(0))] = pair.value(1).toDouble();
    }
    return result;
}

// Medians by mode ("pool-cold", ...): the click and its extra fields.
QMap<QString, double> g_clickMs;
QMap<QString, QMap<QString, double>> g_clickExtra;
bool g_soundDevice = false;

// Rounds of the children, in an order that turns every round. Without a
// sound device the warm pool would take the platform player, the very path
// the warm bare player takes: the warm pair is left out then.
void BM_FirstClick_NewProfile(benchmark::State& state)
{
    QStringList modes = {"bare-cold", "pool-cold"};
    if (g_soundDevice)
        modes << "bare-warm"
              << "pool-warm";
    QMap<QString, std::vector<double>> runs;
    QMap<QString, QMap<QString, std::vector<double>>> extra;
    int round = 0;
    for (auto _ : state) {
        double roundMs = 0;
        for (int i = 0; i < modes.size(); ++i) {
            const QString& mode = modes.at((i + round) % modes.size());
            const FirstClick click = firstClickInChild(mode);
            if (click.ms < 0) {
                state.SkipWithError(("a first-click child failed: " + click.failure).toStdString().c_str());
                return;
            }
            runs[mode].push_back(click.ms);
            roundMs += click.ms;
            for (auto it = click.extra.cbegin(); it != click.extra.cend(); ++it)
                extra[mode][it.key()].push_back(it.value());
        }
        ++round;
        state.SetIterationTime(roundMs / 1e3);
    }
    for (const QString& mode : modes) {
        g_clickMs[mode] = median(runs[mode]);
        state.counters[QString(mode).replace('-', '_').toStdString() + "_ms"] = g_clickMs[mode];
        for (auto it = extra[mode].cbegin(); it != extra[mode].cend(); ++it)
            g_clickExtra[mode][it.key()] = median(it.value());
    }
}

void BM_Bare1000EndedPlays(benchmark::State& state)
{
    for (auto _ : state) {
        g_barePlays = playsInChild("bare");
        state.SetIterationTime(g_barePlays.ms / 1e3);
    }
    if (!g_barePlays.ok)
        state.SkipWithError("the bare players did not all end");
    state.counters["players_left"] = g_barePlays.left;
    state.counters["rss_growth_kib"] = g_barePlays.after - g_barePlays.before;
}

void BM_Pool1000EndedPlays(benchmark::State& state)
{
    PlaysResult result;
    for (auto _ : state) {
        result = playsInChild("pool");
        state.SetIterationTime(result.ms / 1e3);
    }
    if (!result.ok)
        state.SkipWithError("the pool sounds did not all end");
    state.counters["players_left"] = result.left;
    state.counters["rss_before_kib"] = result.before;
    state.counters["rss_after_kib"] = result.after;
    state.counters["rss_growth_kib"] = result.after - result.before;
    state.counters["bare_rss_growth_kib"] = g_barePlays.after - g_barePlays.before;
    std::printf("1000 ended pool plays: %ld players left (bare QMediaPlayer: %ld), RSS %+ld KiB (bare %+ld KiB)\n",
                result.left, g_barePlays.left, result.after - result.before, g_barePlays.after - g_barePlays.before);
}

BENCHMARK(BM_BareQMediaPlayer_PlayToPlaying)->Iterations(LatencyRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolPlay_PlayToPlaying)->Iterations(LatencyRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StagePlay_PlayToStarted)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(LatencyRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstClick_NewProfile)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare1000EndedPlays)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pool1000EndedPlays)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

QString resourcesDirectory()
{
    const QString fromEnv = qEnvironmentVariable("BC_RESOURCES_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // bench/ and bin/ lie side by side in the build tree.
    return QCoreApplication::applicationDirPath() + "/../bin/Resources";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QZContext::AppContext::setResourcesDirectory(resourcesDirectory() + "/");

    const QStringList arguments = app.arguments();
    if (arguments.size() >= 3 && arguments.at(1).startsWith("--bc-plays=")) {
        g_shortClip = arguments.at(2);
        return runPlays(arguments.at(1).mid(QString("--bc-plays=").size()));
    }
    if (arguments.size() >= 3 && arguments.at(1).startsWith("--bc-first-click=")) {
        g_sample = arguments.at(2);
        return runFirstClick(arguments.at(1).mid(QString("--bc-first-click=").size()));
    }

    g_sample = QDir(resourcesDirectory()).filePath("bass_440_A1.mp3");
    if (!QFile::exists(g_sample)) {
        std::fprintf(stderr, "no bass sample at %s; build the project first\n", qPrintable(g_sample));
        return 1;
    }
    QTemporaryDir temp;
    g_shortClip = temp.filePath("short.mp3");
    if (QProcess::execute("sox", {"-q", "-n", "-r", "44100", "-c", "1", g_shortClip, "synth", "0.08", "pluck", "A1",
                                  "fade", "h", "0.002", "0.08", "0.03"})
        != 0) {
        std::fprintf(stderr, "sox could not make the short clip\n");
        return 1;
    }

    // Warm-up: GStreamer loads its registry and plugins on first use.
    {
        QMediaPlayer warm;
        warm.setVolume(0);
        warm.setMedia(QUrl::fromLocalFile(g_sample));
        warm.play();
        waitUntil([&] { return warm.mediaStatus() == QMediaPlayer::BufferedMedia; }, 10000);
    }

    // Asked as the program's idle work asks it.
    g_soundDevice = !QAudioDeviceInfo::defaultOutputDevice().isNull();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bareMedianMs > 0 && g_poolMedianMs > 0)
        std::printf("play -> playing in a warmed process, median of %d: pool %.2f ms, bare QMediaPlayer %.2f ms, "
                    "ratio %.2f (both the platform player)\n",
                    LatencyRuns, g_poolMedianMs, g_bareMedianMs, g_poolMedianMs / g_bareMedianMs);
    auto clickPath = [](const QString& mode) {
        return g_clickExtra[mode].value("staged") > 0.5 ? "the prepared samples' stream" : "the platform player";
    };
    if (g_clickMs.value("pool-cold") > 0 && g_clickMs.value("bare-cold") > 0)
        std::printf("first click, cold (a new process on a new profile, playing at once), medians: pool %.1f ms (%s), "
                    "bare QMediaPlayer %.1f ms (the platform player), ratio %.2f\n",
                    g_clickMs["pool-cold"], clickPath("pool-cold"), g_clickMs["bare-cold"],
                    g_clickMs["pool-cold"] / g_clickMs["bare-cold"]);
    if (!g_soundDevice) {
        std::printf("first click, warm: no sound device, so the warmed pool would take the platform player, the same "
                    "path as a warmed bare QMediaPlayer: not timed\n");
    } else if (g_clickMs.value("pool-warm") > 0 && g_clickMs.value("bare-warm") > 0) {
        const QMap<QString, double>& pool = g_clickExtra["pool-warm"];
        std::printf("first click, warm (each side's own warm-up first, then 300 ms idle), medians: pool %.1f ms (%s; "
                    "warm-up %.0f ms: one silent play and %.0f KiB of samples prepared; output buffer %.0f ms), "
                    "bare QMediaPlayer %.1f ms (the platform player; warm-up %.0f ms: one silent play), ratio %.2f "
                    "(target 30 ms)\n",
                    g_clickMs["pool-warm"], clickPath("pool-warm"), pool.value("prepare_ms"),
                    pool.value("prepared_kib"), pool.value("buffer_ms"), g_clickMs["bare-warm"],
                    g_clickExtra["bare-warm"].value("prepare_ms"), g_clickMs["pool-warm"] / g_clickMs["bare-warm"]);
        if (pool.value("staged") < 0.5)
            std::printf("  the warmed pool click still took the platform player: the output stream did not start\n");
    }
    return 0;
}
