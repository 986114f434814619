// What a listener hears, recorded from a null sink of a PulseAudio daemon of
// the bench's own (no sound card needed):
//   - a note finder's click: from the press on the bass finder's board to
//     the first sample of its note in the output, against `paplay` of the
//     same sample (from the start of the process), the floor of a sound
//     played at once; less the time a process that does nothing takes to
//     start and end, that floor without paplay's own process start. Both are found by a matched filter on the sample's
//     own first sounding frames, not by a loudness threshold: the note
//     finder plays at its settings' volume, paplay at full;
//   - the metronome at 40, 120 and 208 bpm: the sounds heard against the
//     beats the stream played, how far each lies off the beat grid, and the
//     spread of the intervals, against `paplay` of the tick started at each
//     beat by a precise timer.
// The recording runs through `pacat` on a thread that stamps each block as
// it arrives, with room for 50 ms: a smaller record buffer overruns while
// the reader waits for a core, and a sound cut by the lost frames is found
// twice or more by the matched filter (the bench once counted many more
// sounds than were played). The figures are trusted only while the frames
// recorded match the time that passed, which is printed at the end; a sample's time is the earliest its block could
// have been recorded, the same for both sides. The sides alternate; the figures are medians. The metronome's ratio is
// of interval spreads: paplay is started per beat here as the metronome once made a pipeline per tick.

#include "QZContext/AppContext.h"
#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMultiMedia/player/PoolSoundBackend.h"
#include "QZMultiMedia/player/SampleStage.h"
#include "QZMultiMedia/player/SoundBackend.h"
#include "QZMusic/metronome/Metronome.h"
#include "QZMusic/notefinder/BassBoard.h"
#include "QZMusic/notefinder/InstrumentClefora.h"
#include "QZMusic/notefinder/PictureBoard.h"
#include "QZMusic/notefinder/PoolNotePlayer.h"
#include "QZMusicCore/instruments/Instrument.h"

#include "HeardSounds.h"
#include "MetronomeRun.h"
#include "PrivateSoundServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <limits>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const int Rate = 44100;
const int SampleStageFeedMs = QZMultiMedia::SampleStage::FeedIntervalMs;

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The sink's monitor, recorded on a thread; each block stamped on arrival.
class Capture
{
public:
    bool start()
    {
        int ends[2];
        if (pipe(ends) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        const char* arguments[] = {"pacat",
                                   "--record",
                                   "--raw",
                                   "--format=s16le",
                                   "--channels=1",
                                   "--rate=44100",
                                   "--device=bc.monitor",
                                   "--latency-msec=50",
                                   nullptr};
        const int failed = posix_spawnp(&m_pid, "pacat", &actions, nullptr, const_cast<char**>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (failed != 0) {
            close(ends[0]);
            return false;
        }
        m_pipe = fdopen(ends[0], "r");
        if (!m_pipe)
            return false;
        m_thread = std::thread([this] {
            qint16 block[128];
            while (!m_stop) {
                const size_t got = fread(block, 2, 128, m_pipe);
                if (got == 0)
                    break;
                const qint64 now = monotonicNs();
                std::lock_guard<std::mutex> lock(m_mutex);
                m_samples.insert(m_samples.end(), block, block + got);
                // The block's first frame was recorded at the earliest this.
                m_origin = std::min(m_origin, now - qint64(m_samples.size()) * 1000000000 / Rate);
            }
        });
        return true;
    }
    ~Capture()
    {
        m_stop = true;
        if (m_pipe) {
            // Ends the reader's blocking read.
            kill(m_pid, SIGINT);
            m_thread.join();
            fclose(m_pipe);
            waitpid(m_pid, nullptr, 0);
        }
    }
    qint64 frames()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return qint64(m_samples.size());
    }
    QVector<qint16> samples(qint64 from = 0)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return QVector<qint16>(m_samples.begin() + from, m_samples.end());
    }
    // The monotonic time of frame `frame`.
    qint64 timeOf(qint64 frame)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_origin + frame * 1000000000 / Rate;
    }
    qint64 frameAt(qint64 ns)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return (ns - m_origin) * Rate / 1000000000;
    }

private:
    FILE* m_pipe = nullptr;
    pid_t m_pid = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<qint16> m_samples;
    qint64 m_origin = std::numeric_limits<qint64>::max();
};

void waitFor(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The first frame at or after `from` louder than silence; -1 if none.
qint64 firstSound(Capture& capture, qint64 from)
{
    const QVector<qint16> tail = capture.samples(from);
    for (int i = 0; i < tail.size(); ++i) {
        if (std::abs(tail[i]) > 64)
            return from + i;
    }
    return -1;
}

// Waits until the output has been silent for 100 ms.
void waitForSilence(Capture& capture)
{
    for (int tries = 0; tries < 200; ++tries) {
        waitFor(50);
        const qint64 end = capture.frames();
        if (end > Rate / 10 && firstSound(capture, end - Rate / 10) < 0)
            return;
    }
}

// The template's first sounding frame on: where "the note begins".
QVector<qint16> fromFirstSound(const QVector<qint16>& samples)
{
    int first = 0;
    while (first < samples.size() && std::abs(samples[first]) < 64)
        ++first;
    return samples.mid(first);
}

// The first copy of `note` in the capture from `from` on; -1 if none.
qint64 findNote(Capture& capture, qint64 from, const QVector<qint16>& note)
{
    const QVector<BcTest::HeardSound> heard = BcTest::findSounds(capture.samples(from), {note});
    return heard.isEmpty() ? -1 : from + heard.first().frame;
}

// A point of the board that answers a note.
QPoint notePoint(QZMusic::BoardBase& board)
{
    for (int y = board.height() / 2; y < board.height(); ++y) {
        for (int x = board.width() / 3; x < board.width(); x += 4) {
            if (!board.noteAt(x, y).isEmpty())
                return QPoint(x, y);
        }
    }
    return QPoint(board.width() / 3, board.height() / 2);
}

// A press on the board, to the note's first heard sample.
double noteFinderClick(Capture& capture, QZMusic::BoardBase& board, const QPoint& at, const QVector<qint16>& note)
{
    waitForSilence(capture);
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    const qint64 clicked = monotonicNs();
    QApplication::sendEvent(&board, &press);
    QApplication::sendEvent(&board, &release);
    waitFor(600);
    const qint64 heard = findNote(capture, qMax<qint64>(0, capture.frameAt(clicked)), note);
    return heard < 0 ? -1 : (capture.timeOf(heard) - clicked) / 1e6;
}

// A process that does nothing, from its start to its end.
double noOpProcess()
{
    const char* arguments[] = {"true", nullptr};
    pid_t pid = -1;
    const qint64 started = monotonicNs();
    if (posix_spawnp(&pid, "true", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
        return -1;
    waitpid(pid, nullptr, 0);
    return (monotonicNs() - started) / 1e6;
}

double paplayStart(Capture& capture, const QString& wave, const QVector<qint16>& note)
{
    waitForSilence(capture);
    const qint64 started = monotonicNs();
    QProcess::startDetached(QStringLiteral("paplay"), {wave});
    waitFor(1000);
    const qint64 heard = findNote(capture, qMax<qint64>(0, capture.frameAt(started)), note);
    return heard < 0 ? -1 : (capture.timeOf(heard) - started) / 1e6;
}

struct Jitter
{
    int heard = 0;
    int beats = 0;
    double shortest = 0, longest = 0, sdMs = 0;
    // The farthest a sound lies from its place on the grid, in ms.
    double offGridMs = 0;
    double spread() const { return longest - shortest; }
};

Jitter measure(const QVector<BcTest::HeardSound>& heard, int beats, double beatMs)
{
    Jitter result;
    result.heard = heard.size();
    result.beats = beats;
    if (heard.size() < 3)
        return result;
    std::vector<double> gaps;
    for (int k = 1; k < heard.size(); ++k)
        gaps.push_back(double(heard[k].frame - heard[k - 1].frame) * 1000 / Rate);
    result.shortest = *std::min_element(gaps.begin(), gaps.end());
    result.longest = *std::max_element(gaps.begin(), gaps.end());
    double squares = 0;
    for (double gap : gaps)
        squares += (gap - beatMs) * (gap - beatMs);
    result.sdMs = std::sqrt(squares / gaps.size());
    // The grid through the sounds' mean place.
    const double beat = beatMs * Rate / 1000;
    double offset = 0;
    for (int k = 0; k < heard.size(); ++k)
        offset += heard[k].frame - k * beat;
    offset /= heard.size();
    for (int k = 0; k < heard.size(); ++k)
        result.offGridMs = std::max(result.offGridMs, std::abs(heard[k].frame - k * beat - offset) * 1000 / Rate);
    return result;
}

// The metronome at `bpm` for `ticks` ticks (the first is silent).
Jitter metronomeRun(Capture& capture, const QVector<QVector<qint16>>& templates, int bpm, int ticks)
{
    waitForSilence(capture);
    BcTest::decodeMetronomeSounds();
    QZMusic::Metronome metronome;
    metronome.show();
    QZMultiMedia::SoundBackend* backend = QZMultiMedia::AudioPoolPlayer::instance()->backend();
    const qint64 from = capture.frames();
    const QZMultiMedia::SoundBackend::Tally before = backend->tally();
    BcTest::silenceAfter(metronome, ticks);
    metronome.controlsWidget()->setTempo(bpm);
    while (metronome.ticks() < ticks)
        waitFor(20);
    waitFor(1500);
    // Set against the beats the stream played, not the ticks counted.
    return measure(BcTest::findSounds(capture.samples(from), templates), backend->tally().started - before.started,
                   60000.0 / bpm);
}

// paplay of the tick, started at each beat of a precise timer's grid.
Jitter paplayRun(Capture& capture, const QVector<QVector<qint16>>& templates, const QString& tick, int bpm, int ticks)
{
    waitForSilence(capture);
    const qint64 from = capture.frames();
    const qint64 beat = 60000000000LL / bpm;
    const qint64 start = monotonicNs();
    for (int n = 1; n < ticks; ++n) {
        while (monotonicNs() < start + n * beat)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QProcess::startDetached(QStringLiteral("paplay"), {tick});
    }
    waitFor(1500);
    return measure(BcTest::findSounds(capture.samples(from), templates), ticks - 1, 60000.0 / bpm);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Settings of the bench's own, never the user's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QString fromEnv = qEnvironmentVariable("BC_RESOURCES_DIR");
    const QString resources = fromEnv.isEmpty() ? app.applicationDirPath() + "/../bin/Resources/" : fromEnv + "/";
    QZContext::AppContext::setResourcesDirectory(resources);

    BcTest::PrivateSoundServer server(Rate);
    if (!server.isRunning()) {
        std::fprintf(stderr, "no PulseAudio daemon of the bench's own: %s\n", qPrintable(server.error()));
        return 1;
    }
    qputenv("PULSE_SERVER", server.serverAddress().toLocal8Bit());
    QZMultiMedia::PoolSoundBackend::installInProcess();
    Capture capture;
    if (!capture.start())
        return 1;

    // The bass note finder, ready as shortly after its window is shown.
    const QZMusic::Instrument& bass = QZMusic::Instrument::get(QZMusic::InstrumentId::BassGuitar);
    auto* board = new QZMusic::BassBoard;
    QZMusic::InstrumentClefora finder(bass, board);
    finder.resize(1200, 700);
    finder.show();
    waitFor(200);
    QZMusic::PoolNotePlayer::shared()->warmUp(bass.testSoundPath(), bass.samplePaths());
    QZMultiMedia::SoundBackend* backend = QZMultiMedia::AudioPoolPlayer::instance()->backend();
    for (int i = 0; i < 600 && !backend->isPrepared(); ++i)
        waitFor(50);
    auto* stage = static_cast<QZMultiMedia::PoolSoundBackend*>(backend)->stage();
    const QPoint at = notePoint(*board);
    const QString name = board->noteAt(at.x(), at.y());
    // The note that press plays: found by clicking once and asking the finder.
    QString sample;
    QObject::connect(board, &QZMusic::PictureBoard::noteFileChanged, [&](const QString& path) { sample = path; });
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(board, &press);
        QApplication::sendEvent(board, &release);
        waitFor(1500);
    }
    if (sample.isEmpty() || !stage || !stage->isPrepared(sample)) {
        std::fprintf(stderr, "the press at %d,%d (%s) played no prepared sample (%s)\n", at.x(), at.y(),
                     qPrintable(name), qPrintable(sample));
        return 1;
    }
    // The same sample for paplay, as WAV: paplay reads no MP3. Both sides
    // are found by what the program decoded, from its first sounding frame.
    QTemporaryDir temp;
    const QString wave = temp.filePath("note.wav");
    const QByteArray pcm = stage->sample(sample);
    QVector<qint16> decoded(pcm.size() / 2);
    memcpy(decoded.data(), pcm.constData(), size_t(decoded.size()) * 2);
    {
        QFile raw(temp.filePath("note.raw"));
        if (!raw.open(QIODevice::WriteOnly) || raw.write(pcm) != pcm.size())
            return 1;
    }
    QProcess::execute(
        "sox", {"-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "1", temp.filePath("note.raw"), wave});
    const QVector<qint16> note = fromFirstSound(decoded);

    std::vector<double> ours, floor, noOp;
    const int Runs = 9;
    int missed = 0;
    for (int run = 0; run < Runs; ++run) {
        const double click = noteFinderClick(capture, *board, at, note);
        const double paplay = paplayStart(capture, wave, note);
        noOp.push_back(noOpProcess());
        if (click < 0 || paplay < 0) {
            ++missed;
            continue;
        }
        ours.push_back(click);
        floor.push_back(paplay);
    }
    const int bufferMs = stage->outputBufferMs();
    std::printf("note finder (%s, %s) click to first sample heard, median of %d: %.1f ms; paplay of the same "
                "sample from its start: %.1f ms; ratio %.2f; %d runs not found\n",
                qPrintable(name), qPrintable(QFileInfo(sample).fileName()), int(ours.size()), median(ours),
                median(floor), median(ours) / median(floor), missed);
    std::printf("  bound: one block (%d ms) plus the device's latency (output buffer %d ms, sink's monitor %.1f ms "
                "as paplay shows it) = %.1f ms\n",
                SampleStageFeedMs, bufferMs, median(floor), SampleStageFeedMs + bufferMs + median(floor));
    // An estimate: paplay also loads its libraries and connects to the
    // daemon, which a process that does nothing does not.
    const double floorWithoutStart = median(floor) - median(noOp);
    std::printf("  paplay less a no-op process start and end (%.2f ms, median of %d): %.1f ms; ratio %.2f\n",
                median(noOp), int(noOp.size()), floorWithoutStart, median(ours) / floorWithoutStart);

    const QVector<QVector<qint16>> templates
        = {BcTest::readMonoWave(resources + "tick.wav"), BcTest::readMonoWave(resources + "bell.wav")};
    for (int bpm : {40, 120, 208}) {
        const int ticks = bpm == 40 ? 6 : 13;
        const Jitter metronome = metronomeRun(capture, templates, bpm, ticks);
        const Jitter paplay = paplayRun(capture, templates, resources + "tick.wav", bpm, ticks);
        std::printf("%3d bpm (beat %.1f ms): metronome %d heard of %d played, at most %.2f ms off the grid, "
                    "intervals %.2f to %.2f ms (spread %.2f), SD %.3f ms; paplay per beat %d heard of %d, at most "
                    "%.2f ms off the grid, intervals %.2f to %.2f ms (spread %.2f), SD %.3f ms; spread ratio %.2g\n",
                    bpm, 60000.0 / bpm, metronome.heard, metronome.beats, metronome.offGridMs, metronome.shortest,
                    metronome.longest, metronome.spread(), metronome.sdMs, paplay.heard, paplay.beats, paplay.offGridMs,
                    paplay.shortest, paplay.longest, paplay.spread(), paplay.sdMs,
                    metronome.spread() / qMax(1e-9, paplay.spread()));
    }
    // Frames lost to overruns make every figure above suspect.
    const qint64 recorded = capture.frames();
    const qint64 passed = (monotonicNs() - capture.timeOf(0)) * Rate / 1000000000;
    std::printf("recorded %lld frames in %lld frames of time (%.2f %%): %s\n", recorded, passed,
                100.0 * recorded / qMax<qint64>(1, passed),
                recorded + Rate / 5 >= passed ? "nothing lost" : "frames lost, figures not to be trusted");
    return 0;
}
