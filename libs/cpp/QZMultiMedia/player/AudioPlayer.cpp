#include "QZMultiMedia/player/AudioPlayer.h"

#include "QZContext/AppContext.h"
#include "QZMultiMedia/player/NativeAudioPlayer.h"

#include <QPointer>
#include <QTimer>

#include <climits>

namespace QZMultiMedia {

namespace {

const char* const VolumeKey = "/SoundVolume";
const char* const MuteKey = "/SoundMute";

} // namespace

AudioPlayer* AudioPlayer::instance()
{
    static AudioPlayer* const player = [] {
        auto* created = new AudioPlayer(nullptr);
        created->loadSettings();
        return created;
    }();
    return player;
}

AudioPlayer::AudioPlayer(QObject* parent)
    : QObject(parent)
    , nativePlayer(new NativeAudioPlayer(this))
    , loopTimer(new QTimer(this))
{
    // One timer for the loop: a new looped play re-arms it instead of
    // starting a second loop beside the first.
    loopTimer->setSingleShot(true);
    connect(loopTimer, &QTimer::timeout, this, &AudioPlayer::loopedPlay);
    connect(nativePlayer, &NativeAudioPlayer::finished, this, &AudioPlayer::finished);
    connect(nativePlayer, &NativeAudioPlayer::positionChanged, this, &AudioPlayer::positionChanged);
}

AudioPlayer::~AudioPlayer()
{
    slotSetAboutToQuit();
}

void AudioPlayer::loadSettings()
{
    using QZContext::AppContext;
    if (!AppContext::settings())
        return;
    const bool muted = AppContext::value(MuteKey, false).toBool();
    bool ok = false;
    double volume = AppContext::value(VolumeKey, 0.5).toDouble(&ok);
    if (!ok)
        volume = 0.5;
    // Mute first, so that unmuting later brings back the volume the native
    // player had before; then the stored volume. The default 0.5 is
    // truncated like any volume, so a first run starts silent.
    setMuted(muted);
    setVolume(volume);
}

void AudioPlayer::play(const QString& path, bool looped)
{
    nativePlayer->setFile(path);
    if (looped) {
        m_stopped = false;
        startLoopPass();
    } else {
        nativePlayer->stop();
        nativePlayer->play();
    }
}

void AudioPlayer::play()
{
    nativePlayer->play();
}

void AudioPlayer::setFile(const QString& path)
{
    nativePlayer->setFile(path);
}

QString AudioPlayer::file() const
{
    return nativePlayer->file();
}

void AudioPlayer::startLoopPass()
{
    const quint64 pass = ++m_pass;
    QPointer<AudioPlayer> self(this);
    const qint64 duration = nativePlayer->duration();
    // The wait ran the event loop: the player may be gone, stopped, or
    // looping something newer by now.
    if (!self || m_stopped || pass != m_pass)
        return;
    // A media without a known, positive duration plays once: a zero or
    // negative period would restart it without end.
    if (duration > 0)
        loopTimer->start(int(qMin<qint64>(duration, INT_MAX)));
    nativePlayer->stop();
    nativePlayer->play();
}

void AudioPlayer::loopedPlay()
{
    if (!m_stopped)
        startLoopPass();
}

void AudioPlayer::stopPlayback()
{
    m_stopped = true;
    const bool wasActive = !nativePlayer->isStopped();
    nativePlayer->stop();
    if (wasActive)
        emit stopped();
}

void AudioPlayer::stop()
{
    stopPlayback();
}

void AudioPlayer::slotStop()
{
    stopPlayback();
}

void AudioPlayer::pause()
{
    nativePlayer->pause();
}

void AudioPlayer::setMuted(bool muted)
{
    nativePlayer->setMuted(muted);
}

bool AudioPlayer::isMuted() const
{
    return nativePlayer->isMuted();
}

void AudioPlayer::setVolume(double volume)
{
    nativePlayer->setVolume(volume);
}

double AudioPlayer::volume() const
{
    return nativePlayer->volume();
}

qint64 AudioPlayer::duration()
{
    return nativePlayer->duration();
}

qint64 AudioPlayer::position() const
{
    return nativePlayer->position();
}

void AudioPlayer::setPosition(qint64 ms)
{
    nativePlayer->setPosition(ms);
}

qint64 AudioPlayer::remainingTime()
{
    return duration() - position();
}

bool AudioPlayer::isPlaying() const
{
    return nativePlayer->isPlaying();
}

bool AudioPlayer::isStopped() const
{
    return nativePlayer->isStopped();
}

bool AudioPlayer::isPaused() const
{
    return nativePlayer->isPaused();
}

void AudioPlayer::slotSetAboutToQuit()
{
    QZContext::AppContext::setValue(VolumeKey, nativePlayer->volume());
    QZContext::AppContext::setValue(MuteKey, nativePlayer->isMuted());
    stopPlayback();
}

} // namespace QZMultiMedia

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_AudioPlayer.cpp"
