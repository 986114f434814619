/*
 * Hands the fretted search a default layout for four strings.
 */
#include "QZMusicCore/chords/FourStringsChordsAdviser.h"

namespace QZMusic {

FourStringsChordsAdviser::FourStringsChordsAdviser(QObject* parent)
    : FrettedChordsAdviser(parent, Layout(4))
{
}

} // namespace QZMusic
