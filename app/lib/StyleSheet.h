#pragma once

#include <QString>

// The program's built-in style sheet: the dark look of the whole application
// and the pictures of the widgets that carry the object names it addresses.
QString styleSheetText();
