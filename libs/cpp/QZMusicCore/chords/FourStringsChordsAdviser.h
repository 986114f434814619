#pragma once

#include "QZMusicCore/chords/FrettedChordsAdviser.h"

namespace QZMusic {

// Chord adviser for fretted instruments with four strings.
class FourStringsChordsAdviser : public FrettedChordsAdviser
{
    Q_OBJECT

public:
    explicit FourStringsChordsAdviser(QObject* parent = nullptr);
};

} // namespace QZMusic
