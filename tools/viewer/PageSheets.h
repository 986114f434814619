#pragma once

#include <functional>

class QWidget;

// The chord pages and the tuner screens are the family's other programs:
// each page brings its own style sheet and its program puts none on the
// application. While such a page is open the viewer lays its own sheet
// aside, and puts it back when the page goes.
QWidget* withoutProgramSheet(const std::function<QWidget*()>& make);

// A chord page's dialog as the page opens it: made a child of a stand-in
// for the page, in the chord pages' sheet; the stand-in goes with it.
QWidget* openedByChordPage(const std::function<QWidget*(QWidget* page)>& make);
