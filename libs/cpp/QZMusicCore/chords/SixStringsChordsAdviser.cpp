/*
 * Configures the shared search for six strings; both muting limits are 3, so the two runs meet in
 * the middle without overlapping.
 */
#include "QZMusicCore/chords/SixStringsChordsAdviser.h"

namespace QZMusic {

namespace {

FrettedChordsAdviser::Layout sixStrings()
{
    FrettedChordsAdviser::Layout layout(6);
    layout.window = 0;
    layout.mutedRunFromFirstEnd = 3;
    layout.mutedRunToLastBegin = 3;
    return layout;
}

} // namespace

SixStringsChordsAdviser::SixStringsChordsAdviser(QObject* parent)
    : FrettedChordsAdviser(parent, sixStrings())
{
}

} // namespace QZMusic
