#pragma once

#include "QZMusicCore/chords/FrettedChordsAdviser.h"

namespace QZMusic {

// Chord adviser for fretted instruments with three strings.
class ThreeStringsChordsAdviser : public FrettedChordsAdviser
{
    Q_OBJECT

public:
    explicit ThreeStringsChordsAdviser(QObject* parent = nullptr);
};

} // namespace QZMusic
