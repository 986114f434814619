#pragma once

#include "QZMultiMedia/player/SoundBackend.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace QZMultiMedia {

// The process-wide way to play a note sound: each play() starts a new player,
// so sounds overlap and ring to their own end. The sound system behind it is
// loaded at its first play, warm-up or prepare (see SoundModule), so a
// program that only shows a window never loads Qt Multimedia.
class AudioPoolPlayer : public QObject
{
    Q_OBJECT
public:
    // Created on first use, never deleted; the sound system's output is
    // closed as the application object goes.
    static AudioPoolPlayer* instance();

    // Applies to sounds started afterwards; 0 to 100 (more plays at 100).
    // Kept until the sound system is loaded.
    void setVolume(int volume);
    // path is a local file path.
    void play(const QString& path);
    // Plays path once without sound, so that the sound system's plugins,
    // decoder and output are loaded before the first play a user hears.
    // Meant for idle time; only the first call in a process does anything.
    void warmUp(const QString& path);
    // Decodes these samples while idle, for sounds that start with the next
    // block of one output stream kept open; replaces (and frees) what was
    // prepared before. The first call opens the stream on the default
    // device; without one nothing is prepared and every sound plays as
    // before. backend()'s isPrepared() tells when it is done.
    void prepare(const QStringList& paths);
    // The same for one of several sets kept side by side (the metronome's
    // ticks beside a note finder's notes): replaces only that set.
    void prepare(const QString& set, const QStringList& paths);

    // The clock of the beats' stream (see SoundBackend); false where beats
    // cannot play.
    bool beatClock(SoundBackend::StreamClock& clock);
    // Whether the sound system finds an output device; false when there is
    // no sound system at all.
    bool hasOutput();
    // The output stream stopped on its own (the sound server went away);
    // never loads the sound system to answer.
    bool outputLost() const;
    // Beats the output places itself on its own clock (see SoundBackend);
    // false without the beats' stream or the run's samples prepared.
    bool playBeats(const SoundBackend::BeatRun& run);
    bool changeBeats(SoundBackend::BeatRun& run);
    void stopBeats();

    // The sound system: the installed backend, else the sound module's,
    // loaded on the first call. Null (and every sound silent) when the
    // module cannot be loaded; that is tried once.
    SoundBackend* backend();
    // Plays through this backend instead of loading the module (tests and
    // tools that link Qt Multimedia anyway). Not owned; it must outlive its use.
    void setBackend(SoundBackend* backend);
    // The module backend() loads; SoundModule::defaultPath() unless set.
    // While no backend is loaded, the next call tries this one.
    void setModulePath(const QString& path);

private:
    AudioPoolPlayer();

    SoundBackend* m_backend = nullptr;
    bool m_loadTried = false;
    QString m_modulePath;
    int m_volume = 1;
    QMap<QString, QStringList> m_sets;
};

} // namespace QZMultiMedia
