#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace QZMultiMedia {

class AudioPlayersPool;
class SampleStage;

// The process-wide way to play a note sound: each play() starts a new player,
// so sounds overlap and ring to their own end.
class AudioPoolPlayer : public QObject
{
    Q_OBJECT
public:
    // Created on first use, never deleted.
    static AudioPoolPlayer* instance();

    // Applies to sounds started afterwards; 0 to 100 (more plays at 100).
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
    // before. stage()'s prepared() tells when it is done.
    void prepare(const QStringList& paths);

    AudioPlayersPool* pool() const { return m_pool; }
    // Null until the first prepare().
    SampleStage* stage() const { return m_stage; }

private:
    AudioPoolPlayer();

    AudioPlayersPool* m_pool;
    SampleStage* m_stage = nullptr;
    bool m_warmed = false;
};

} // namespace QZMultiMedia
