#pragma once

#include "QZMusicCore/notefinder/NotePlayer.h"

#include <QStringList>

namespace BcTest {

// A note player that only writes down what it is asked to play.
struct RecordingNotePlayer : QZMusic::NotePlayer
{
    void play(const QString& path) override { played << path; }
    QStringList played;
};

} // namespace BcTest
