#pragma once

#include "QZMultiMedia/player/SoundBackend.h"

namespace QZMultiMedia {

class AudioPlayersPool;
class SampleStage;

// The sound system itself: every sound gets its own player from an
// unlimited pool, and prepared samples play through one open output stream.
// The program gets it from the sound module; tests and tools that link Qt
// Multimedia anyway install it in-process (installInProcess).
class PoolSoundBackend : public SoundBackend
{
public:
    PoolSoundBackend();
    ~PoolSoundBackend() override;

    // The one in-process backend, made on the first call and handed to
    // AudioPoolPlayer, so the facade never loads the module.
    static PoolSoundBackend* installInProcess();

    void setVolume(int volume) override;
    void play(const QString& path) override;
    void warmUp(const QString& path) override;
    // The first call opens the stream on the default device; without one
    // nothing is prepared and every sound takes the platform player.
    void prepare(const QStringList& paths) override;
    bool isPrepared() const override;
    // Opens the beats' stream beside the notes' at the first call, once the
    // notes' stream runs.
    bool beatClock(StreamClock& clock) override;
    bool hasOutput() const override;
    bool outputLost() const override;
    void shutDown() override;
    // The samples come from the notes' stage, where they were prepared.
    bool playBeats(const BeatRun& run) override;
    bool changeBeats(BeatRun& run) override;
    void stopBeats() override;
    // Beats count as started and ended as the output plays them.
    Tally tally() const override;

    AudioPlayersPool* pool() const { return m_pool; }
    // Null until the first prepare().
    SampleStage* stage() const { return m_stage; }
    // The beats' stage; null until the first beatClock().
    SampleStage* beatStage() const { return m_beatStage; }

private:
    // The beats' stage, opened on the first call where the notes' runs.
    SampleStage* openBeatStage();

    AudioPlayersPool* m_pool;
    SampleStage* m_stage = nullptr;
    SampleStage* m_beatStage = nullptr;
    bool m_beatStageTried = false;
    bool m_warmed = false;
    bool m_prepared = false;
    int m_volume = 1;
    Tally m_tally;
};

} // namespace QZMultiMedia
