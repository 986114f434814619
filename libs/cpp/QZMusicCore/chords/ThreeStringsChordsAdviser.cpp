/*
 * Hands the shared fingering search a Layout for three strings, otherwise unchanged.
 */
#include "QZMusicCore/chords/ThreeStringsChordsAdviser.h"

namespace QZMusic {

ThreeStringsChordsAdviser::ThreeStringsChordsAdviser(QObject* parent)
    : FrettedChordsAdviser(parent, Layout(3))
{
}

} // namespace QZMusic
