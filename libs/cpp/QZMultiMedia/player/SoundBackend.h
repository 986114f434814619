#pragma once

#include <QString>
#include <QStringList>

namespace QZMultiMedia {

// What note sounds need of the sound system, free of Qt Multimedia types so
// that the program can load the sound system at first use (SoundModule).
// A plain class, not a QObject: the module brings its own copy of our code,
// and only virtual calls cross between the two.
class SoundBackend
{
public:
    // What became of the sounds play() started, for checks and benchmarks.
    struct Tally
    {
        int started = 0;
        int ended = 0;     // played to their end
        int failed = 0;    // missing, broken or not audio
        int underruns = 0; // times the output stream ran dry while playing
    };

    virtual ~SoundBackend() = default;

    // Applies to sounds started afterwards; 0 to 100 (more plays at 100).
    virtual void setVolume(int volume) = 0;
    // path is a local file path; each call starts its own sound.
    virtual void play(const QString& path) = 0;
    // Plays path once without sound, so that the decoder and output are
    // loaded before the first play a user hears; only the first call counts.
    virtual void warmUp(const QString& path) = 0;
    // Decodes these samples while idle for sounds that start at once;
    // replaces what was prepared before (see SampleStage).
    virtual void prepare(const QStringList& paths) = 0;
    // The last prepare() has done what it could.
    virtual bool isPrepared() const = 0;
    // The clock of the stream beats play on, for beats placed on a grid.
    struct StreamClock
    {
        qint64 next = 0;      // the frame the output reads next
        int queued = 0;       // frames the output holds ahead of the speaker
        int rate = 0;         // frames a second
        qint64 nextBeat = -1; // the number of the next beat placed; -1: none run
    };
    // False where beats cannot play (no device, or nothing prepared yet).
    // The beats have a stream of their own, deeper than the notes' (they are
    // known ahead, a note's click is not); the first call opens it.
    virtual bool beatClock(StreamClock& clock) = 0;
    // Beats the output places itself, each at its frame of that stream, so
    // that a busy GUI thread never moves one: beat n (from `first` on) at
    // start + (n - first) * framesPerBeat, the sample lead[n - first] for the
    // first beats, then bar over and over (paths of prepared samples; an
    // empty one is a silent beat).
    struct BeatRun
    {
        QStringList lead;
        QStringList bar;
        qint64 first = 0;
        double start = 0;
        double framesPerBeat = 0;
    };
    // Replaces the run playing; false (and none runs) without the stream or
    // with a sample not prepared.
    virtual bool playBeats(const BeatRun& run) = 0;
    // Takes the run over from its beat `run.first` on, while that is still
    // the next beat to place; false (nothing changes) once it is placed. A
    // first beat whose place went by comes as soon as it can instead, and
    // `run.start` says where.
    virtual bool changeBeats(BeatRun& run) = 0;
    virtual void stopBeats() = 0;
    virtual Tally tally() const = 0;
    // Whether the machine has a sound output device to play on.
    virtual bool hasOutput() const = 0;
    // The open output stream stopped on its own (the sound server went
    // away): sounds go unheard from now on.
    virtual bool outputLost() const = 0;
    // Closes the output stream and ends its thread, waiting a bounded time;
    // called once, as the application goes.
    virtual void shutDown() = 0;
};

} // namespace QZMultiMedia
