/*
 * Fixes the string count at five by default and lets a subclass pass its own layout instead.
 */
#include "QZMusicCore/chords/FiveStringsChordsAdviser.h"

namespace QZMusic {

FiveStringsChordsAdviser::FiveStringsChordsAdviser(QObject* parent)
    : FrettedChordsAdviser(parent, Layout(5))
{
}

FiveStringsChordsAdviser::FiveStringsChordsAdviser(QObject* parent, const Layout& layout)
    : FrettedChordsAdviser(parent, layout)
{
}

} // namespace QZMusic
