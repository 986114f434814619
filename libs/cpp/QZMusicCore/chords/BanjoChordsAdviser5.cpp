/*
 * Sets up the five-string search for a banjo through layout flags alone; the fretted base class
 * does the searching.
 */
#include "QZMusicCore/chords/BanjoChordsAdviser5.h"

namespace QZMusic {

namespace {

FrettedChordsAdviser::Layout shortFirstString()
{
    FrettedChordsAdviser::Layout layout(5);
    layout.unfrettedFirstString = true;
    layout.shortWindowFallback = true;
    return layout;
}

} // namespace

BanjoChordsAdviser5::BanjoChordsAdviser5(QObject* parent)
    : FiveStringsChordsAdviser(parent, shortFirstString())
{
}

} // namespace QZMusic
