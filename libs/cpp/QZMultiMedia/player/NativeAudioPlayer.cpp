/*
 * Plays a file by passing each request on to a platform player reached through an internal object,
 * whose signals are relayed as this class's own. Playback state, position and volume are read back
 * from that player on each call; the file path and the volume to restore after muting are kept
 * here. Asking for the duration can run a nested event loop, so other handlers may run, and even
 * delete this object, before the call returns.
 */
#include "QZMultiMedia/player/NativeAudioPlayer.h"

#include "QZMultiMedia/player/NativeAudioPlayerInternal.h"
#include "QZMultiMedia/player/PlatformMediaPlayer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <climits>
#include <cmath>

namespace QZMultiMedia {

namespace {
// Gives the measured time, not the requested one, because a slow handler can hold the loop longer:
// a 100 ms step that took 400 ms counts as 400 towards the caller's limit.
qint64 runEventLoop(int ms)
{
    QElapsedTimer took;
    took.start();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return took.elapsed();
}

// One step shared by all players in the process, built on first use.
NativeAudioPlayer::WaitStep& waitStep()
{
    static NativeAudioPlayer::WaitStep step = runEventLoop;
    return step;
}
} // namespace

NativeAudioPlayer::WaitStep NativeAudioPlayer::setDurationWaitStep(WaitStep step)
{
    WaitStep previous = std::move(waitStep());
    waitStep() = step ? std::move(step) : WaitStep(runEventLoop);
    return previous;
}

NativeAudioPlayer::NativeAudioPlayer(QObject* parent)
    : NativeAudioPlayer(nullptr, parent)
{
}

NativeAudioPlayer::NativeAudioPlayer(PlatformMediaPlayer* platform, QObject* parent)
    : QObject(parent)
    , internal(new NativeAudioPlayerInternal(this, platform))
{
    internal->player()->setVolume(50);
    connect(internal, &NativeAudioPlayerInternal::finished, this, &NativeAudioPlayer::finished);
    connect(internal, &NativeAudioPlayerInternal::positionChanged, this, &NativeAudioPlayer::positionChanged);
    connect(internal, &NativeAudioPlayerInternal::failed, this, &NativeAudioPlayer::failed);
}

NativeAudioPlayer::~NativeAudioPlayer() = default;

void NativeAudioPlayer::play(const QString& path)
{
    internal->setMedia(QUrl::fromLocalFile(path));
    internal->player()->play();
}

void NativeAudioPlayer::play()
{
    internal->player()->play();
}

void NativeAudioPlayer::setFile(const QString& path)
{
    filePath = path;
    internal->setMedia(QUrl::fromLocalFile(path));
}

void NativeAudioPlayer::applyVolume(double volume)
{
    // Truncate toward zero, cap at 100; keep NaN and huge negatives from
    // overflowing the integer conversion.
    if (std::isnan(volume))
        volume = 0;
    volume = std::max(std::min(volume, 100.0), double(INT_MIN));
    // 49.9 is set as 49 and 250 as 100; the lower bound is INT_MIN, so -3.7 goes on as -3.
    internal->player()->setVolume(static_cast<int>(volume));
}

void NativeAudioPlayer::setVolume(double volume)
{
    applyVolume(volume);
}

double NativeAudioPlayer::volume() const
{
    return internal->player()->volume();
}

bool NativeAudioPlayer::isMuted() const
{
    // There is no separate mute flag: setting a volume below 1, such as 0.5, also reads as muted.
    return internal->player()->volume() <= 0;
}

void NativeAudioPlayer::setMuted(bool muted)
{
    if (muted) {
        // Read before the next line sets 0: muting at 80 keeps 80, and unmuting sets it again.
        savedVolume = internal->player()->volume();
        internal->player()->setVolume(0);
    } else if (savedVolume >= 0) {
        applyVolume(savedVolume);
    }
}

void NativeAudioPlayer::setPosition(qint64 ms)
{
    internal->player()->setPosition(ms);
}

qint64 NativeAudioPlayer::position() const
{
    return internal->player()->position();
}

void NativeAudioPlayer::stop()
{
    internal->player()->stop();
}

void NativeAudioPlayer::pause()
{
    internal->player()->pause();
}

bool NativeAudioPlayer::isPlaying() const
{
    return internal->player()->state() == QMediaPlayer::PlayingState;
}

bool NativeAudioPlayer::isPaused() const
{
    return internal->player()->state() == QMediaPlayer::PausedState;
}

bool NativeAudioPlayer::isStopped() const
{
    return internal->player()->state() == QMediaPlayer::StoppedState;
}

qint64 NativeAudioPlayer::duration()
{
    // Kept on the stack, so the check after a wait reads no member of an object that may be gone.
    QPointer<NativeAudioPlayerInternal> guard(internal);
    qint64 waited = 0;
    // A duration of 0 counts as known and ends the wait.
    while (guard->duration() < 0) {
        // Nothing will ever come for these; don't make the caller wait.
        if (guard->hasFailed() || guard->player()->mediaStatus() == QMediaPlayer::NoMedia)
            return -1;
        if (waited >= DurationWaitLimitMs)
            return -1;
        // A copy: the step may be replaced while it runs.
        const WaitStep step = waitStep();
        // A replacement step has to return positive values, or the limit is never reached while no
        // duration arrives.
        waited += step(100);
        // The player may have been deleted by an event handled in the loop.
        if (!guard)
            return -1;
    }
    return guard->duration();
}

} // namespace QZMultiMedia

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_NativeAudioPlayer.cpp"
