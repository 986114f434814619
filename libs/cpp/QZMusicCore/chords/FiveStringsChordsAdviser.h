#pragma once

#include "QZMusicCore/chords/FrettedChordsAdviser.h"

namespace QZMusic {

// Chord adviser for fretted instruments with five strings.
class FiveStringsChordsAdviser : public FrettedChordsAdviser
{
    Q_OBJECT

public:
    explicit FiveStringsChordsAdviser(QObject* parent = nullptr);

protected:
    FiveStringsChordsAdviser(QObject* parent, const Layout& layout);
};

} // namespace QZMusic
