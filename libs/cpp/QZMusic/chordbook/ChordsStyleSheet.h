#pragma once

#include <QString>

class QWidget;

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
// Puts it with the sizes of this screen on a chord page (or a dialog shown
// without one); the dialogs a page opens are its children and take it from
// there. Never on the application.
void applyChordsStyleSheet(QWidget* page);
// The desktop's shorter side divided by `divisor` (integer division); 0 for
// a divisor of 0.
int screenSideFraction(int divisor);

} // namespace QZMusic
