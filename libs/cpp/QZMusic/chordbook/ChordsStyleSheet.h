#pragma once

#include <QString>

namespace QZMusic {

// The chord pages' style sheet: the chord book's widgets by their object
// names, the chord finder's, and the shared dialogs, menus and lists around
// them, in the program's dark look. Pixel sizes stand in it as placeholders
// ("<!TabHeight!>") that applyChordsStyleSheet() fills in, with smaller
// values for a few on a small screen.
QString chordsStyleSheetTemplate();
// The sheet with its sizes, those of a small screen (under 480 pixels
// wide or high) or those of any other.
QString chordsStyleSheet(bool smallScreen);
// Applies it with the sizes of this screen to the whole application.
void applyChordsStyleSheet();
// The desktop's shorter side divided by `divisor` (integer division); 0 for
// a divisor of 0.
int screenSideFraction(int divisor);

} // namespace QZMusic
