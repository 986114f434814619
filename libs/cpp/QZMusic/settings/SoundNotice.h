#pragma once

#include "QZMusicCore/notefinder/NotePlayer.h"

#include <QPointer>
#include <QString>

class QLabel;

namespace QZMusic {

// A page's line saying a sound device is missing ("No sound device was
// found: ..."): hidden until the page needs it, centred and wrapped, named
// "SoundNotice" for the page's own style sheet to dress.
QLabel* makeSoundNotice(const QString& text);
// Shows `notice` when the machine has no sound device, before a sound that
// would go unheard (asked as the metronome and the tuners ask: once per
// process, the answer kept).
void showSoundNoticeIfSilent(QLabel* notice);

// Stands between a page's views and its player: every sample goes on to
// the player, and the first one that finds no sound device shows the
// page's notice, so a silent click says why. The player copes without a
// device on its own; only the word is added here.
class NoticingNotePlayer : public NotePlayer
{
public:
    explicit NoticingNotePlayer(QLabel* notice);

    void setPlayer(NotePlayer* player) { m_player = player; }
    NotePlayer* player() const { return m_player; }

    void play(const QString& path) override;
    void warmUp(const QString& testSound, const QStringList& samples) override;

private:
    QPointer<QLabel> m_notice;
    NotePlayer* m_player = nullptr;
};

} // namespace QZMusic
