#pragma once

#include <QObject>
#include <QString>

namespace QZMultiMedia {

class AudioPlayersPool;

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

    AudioPlayersPool* pool() const { return m_pool; }

private:
    AudioPoolPlayer();

    AudioPlayersPool* m_pool;
    bool m_warmed = false;
};

} // namespace QZMultiMedia
