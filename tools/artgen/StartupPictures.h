#pragma once

#include <QSet>
#include <QString>

namespace Artgen {

// The compiled-in pictures the program reads before its window shows: every
// picture the style sheet names (polishing a widget loads the pictures of
// all the rules that address it, in every state) and the bass page's own
// (board, mark, side pictures, paper, clefs and note head). They form the
// collection "startup", compiled into the program apart from the rest, so
// that they lie side by side and fill a few pages rather than one stretch
// of the large collection each. Names are without ":/".
QSet<QString> startupPictures();

// The pictures shown scaled to the size of their widget (side pictures,
// paper, boards, clefs), which get copies reduced by 2 and by 4 beside them
// (see QZWidgets::ScaledPicture). Names are without ":/".
QSet<QString> picturesWithReducedCopies();

} // namespace Artgen
