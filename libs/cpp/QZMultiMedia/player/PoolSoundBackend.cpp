/*
 * Plays sounds through a pool of players, which is given a sample stage once prepare() has opened
 * its output stream, and metronome beats through a second stage with a stream of its own. The
 * beats use the samples prepared on the first stage, so prepare() has to come before beatClock(),
 * and beatClock() before playBeats(), since neither playing nor changing beats opens the second
 * stage. The tally joins what the pool signals with the counters of both stages.
 */
#include "QZMultiMedia/player/PoolSoundBackend.h"

#include "QZMultiMedia/player/AudioPlayersPool.h"
#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMultiMedia/player/SampleMixer.h"
#include "QZMultiMedia/player/SampleStage.h"

#include <QAudioDeviceInfo>

namespace QZMultiMedia {

namespace {

// The run with the samples of its paths, prepared on `samples`, for the
// beats' stage at `volume`; false without both stages or with a sample not
// prepared.
bool beatsOfRun(const SampleStage* samples, SampleStage* beatStage, int volume, const SoundBackend::BeatRun& run,
                SampleMixer::Beats& beats)
{
    // On false, beats may already hold the lead samples, so the callers use it only after true.
    if (!samples || !beatStage || !samples->samples(run.lead, beats.lead) || !samples->samples(run.bar, beats.bar))
        return false;
    beats.first = run.first;
    beats.start = run.start;
    beats.framesPerBeat = run.framesPerBeat;
    beatStage->mixer()->setBeatsVolume(volume);
    return true;
}

} // namespace

PoolSoundBackend::PoolSoundBackend()
    : m_pool(new AudioPlayersPool(-1, nullptr))
{
    // No context object guards these lambdas; they stay valid because the pool that sends to them
    // is deleted in the destructor.
    QObject::connect(m_pool, &AudioPlayersPool::soundEnded, [this] { ++m_tally.ended; });
    QObject::connect(m_pool, &AudioPlayersPool::soundFailed, [this] { ++m_tally.failed; });
}

PoolSoundBackend::~PoolSoundBackend()
{
    delete m_beatStage;
    delete m_stage;
    delete m_pool;
}

PoolSoundBackend* PoolSoundBackend::installInProcess()
{
    static PoolSoundBackend* const backend = [] {
        auto* made = new PoolSoundBackend;
        AudioPoolPlayer::instance()->setBackend(made);
        return made;
    }();
    return backend;
}

void PoolSoundBackend::setVolume(int volume)
{
    // Kept apart from the pool's volume because the beats' stage may not exist yet; playBeats()
    // and changeBeats() hand it over later.
    m_volume = volume;
    m_pool->setVolume(volume);
    if (m_beatStage)
        m_beatStage->mixer()->setBeatsVolume(volume);
}

void PoolSoundBackend::play(const QString& path)
{
    ++m_tally.started;
    m_pool->play(path);
}

void PoolSoundBackend::warmUp(const QString& path)
{
    if (m_warmed)
        return;
    m_warmed = true;
    // The volume is read first and put back right after the play, so the sounds that follow are as
    // loud as before.
    const int volume = m_pool->volume();
    m_pool->setVolume(0);
    m_pool->play(path);
    m_pool->setVolume(volume);
}

void PoolSoundBackend::prepare(const QStringList& paths)
{
    if (!m_stage) {
        m_stage = new SampleStage;
        QObject::connect(m_stage, &SampleStage::prepared, [this] { m_prepared = true; });
        // Asked once: without a device now, sounds keep the platform road.
        if (m_stage->startOutput(QAudioDeviceInfo::defaultOutputDevice()))
            m_pool->setStage(m_stage);
    }
    // Cleared before the call, so a prepared signal sent from inside it is not overwritten.
    m_prepared = false;
    m_stage->prepare(paths);
}

bool PoolSoundBackend::isPrepared() const
{
    return m_prepared;
}

bool PoolSoundBackend::hasOutput() const
{
    return !QAudioDeviceInfo::defaultOutputDevice().isNull();
}

// The notes' stage counts only while the pool uses it: if its output could not be started, the
// sounds play without it and its state says nothing about them.
bool PoolSoundBackend::outputLost() const
{
    // Either stream: the notes' may be closed for silence while the
    // metronome's plays on.
    const bool notesLost = m_stage && m_pool->stage() == m_stage && m_stage->hasBrokenDown();
    return notesLost || (m_beatStage && m_beatStage->hasBrokenDown());
}

void PoolSoundBackend::shutDown()
{
    // Only the outputs are closed; both stage objects live on until the destructor.
    if (m_beatStage)
        m_beatStage->closeOutput();
    if (m_stage)
        m_stage->closeOutput();
}

// Returns null before the notes' stream runs, which leaves the one try unspent, and also after a
// refusal, which has used it up.
SampleStage* PoolSoundBackend::openBeatStage()
{
    // Tried once: a device that refuses a second stream keeps refusing it.
    if (!m_beatStageTried && m_stage && m_stage->isRunning() && m_pool->stage() == m_stage) {
        m_beatStageTried = true;
        m_beatStage = new SampleStage;
        m_beatStage->setOutputBufferMs(SampleStage::BeatsBufferMs);
        if (!m_beatStage->startOutput(QAudioDeviceInfo::defaultOutputDevice())) {
            delete m_beatStage;
            m_beatStage = nullptr;
        }
    }
    return m_beatStage;
}

bool PoolSoundBackend::beatClock(StreamClock& clock)
{
    SampleStage* stage = openBeatStage();
    if (!stage || !stage->isRunning())
        return false;
    SampleMixer* mixer = stage->mixer();
    clock.next = mixer->streamFrame();
    clock.rate = mixer->format().sampleRate();
    clock.queued = stage->queuedFrames();
    // This is -1 while the mixer has no beats set.
    clock.nextBeat = mixer->nextBeat();
    return true;
}

bool PoolSoundBackend::playBeats(const BeatRun& run)
{
    SampleMixer::Beats beats;
    return beatsOfRun(m_stage, m_beatStage, m_volume, run, beats) && m_beatStage->playBeats(beats);
}

bool PoolSoundBackend::changeBeats(BeatRun& run)
{
    SampleMixer::Beats beats;
    if (!beatsOfRun(m_stage, m_beatStage, m_volume, run, beats) || !m_beatStage->changeBeats(beats))
        return false;
    // Hands back the start that was really used: the mixer moves one that has already gone by up
    // to its current frame.
    run.start = beats.start;
    return true;
}

void PoolSoundBackend::stopBeats()
{
    if (m_beatStage)
        m_beatStage->stopBeats();
}

SoundBackend::Tally PoolSoundBackend::tally() const
{
    // The stages' counters are running totals, so they are added to a copy; added to m_tally, they
    // would count again at every call.
    Tally tally = m_tally;
    if (m_stage)
        tally.underruns += m_stage->underruns();
    if (m_beatStage) {
        tally.started += m_beatStage->mixer()->beatsStarted();
        tally.ended += m_beatStage->mixer()->beatsEnded();
        tally.underruns += m_beatStage->underruns();
    }
    return tally;
}

} // namespace QZMultiMedia
