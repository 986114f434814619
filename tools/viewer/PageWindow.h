#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace Viewer {

// How the viewer shows a page: a main page at the size its program gives
// it (at least 800 x 600, or the page's own minimum), a dialog or a small
// widget at its own size hint; `asked` (when valid) wins over both.
void showPage(QWidget* page, const QSize& asked = QSize());

// Lets the page's layouts, pictures and zero-time timers settle, so a grab
// shows what a person sees a moment after the window opens.
void settle(QWidget* page);

// Calls `end` once no window of the viewer is left on screen, whether the
// last one was closed or only hidden (a dialog's Ok, the screen cropper
// after its cut, the measurer's Escape): Qt ends the program on the last
// window closed but knows nothing of windows that only hide themselves.
void endWhenNoWindowIsLeft(std::function<void()> end);

// Makes the named page, shows it at `size` (or its own size when invalid),
// lets it settle and saves a picture of it. False with `error` set when the
// page is unknown or the file cannot be written.
bool savePicture(const QString& name, const QSize& size, const QString& file, QString* error);

// A picture of every page, two to a page: "<name>.png" at the page's own
// size and "<name>-wide.png" at `wide` (a wide, short window). Prints each
// file; returns the number of failures.
int saveAllPictures(const QString& folder, const QSize& wide);

} // namespace Viewer
