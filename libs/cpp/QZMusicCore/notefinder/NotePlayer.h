#pragma once

#include <QString>
#include <QStringList>

namespace QZMusic {

// What sounds a page's samples (a note finder's notes, the chord pages'
// chords, the tuners' reference tones). The views hand it the path of the
// sample; the program's player sends it to the sound system, a test's
// player records it.
class NotePlayer
{
public:
    virtual ~NotePlayer();

    // Plays one sample file at its page's volume.
    virtual void play(const QString& path) = 0;
    // Gets the sound system ready while the user looks at the window, so the
    // first click sounds at once: `testSound` is played silently if it
    // exists, `samples` are decoded ahead. Nothing by default.
    virtual void warmUp(const QString& testSound, const QStringList& samples);
};

} // namespace QZMusic
