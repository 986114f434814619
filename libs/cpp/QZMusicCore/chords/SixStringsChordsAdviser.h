#pragma once

#include "QZMusicCore/chords/FrettedChordsAdviser.h"

namespace QZMusic {

// Chord adviser for fretted instruments with six strings. Only the usual
// muting patterns are offered: muted bass strings form a run from string 1,
// muted treble strings a run up to string 6, and chords are never windowed.
class SixStringsChordsAdviser : public FrettedChordsAdviser
{
    Q_OBJECT

public:
    explicit SixStringsChordsAdviser(QObject* parent = nullptr);
};

} // namespace QZMusic
