#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QSettings;
class QTemporaryDir;
class QWidget;

namespace Viewer {

// The wide, short window every page is also pictured in.
constexpr QSize WideSize(1500, 450);

// The smallest window the program gives its main page.
constexpr QSize ProgramMinimum(800, 600);

// Shows a page as a new window of it opens: a main page at the size its
// program gives it (its stored size, else 800 x 600 or the page's own
// minimum), a dialog or a small widget at the size it gave itself, else at
// its size hint, as a desktop gives a new window. `asked` (when valid) wins
// over both, but no window is smaller than the page's minimum or than what
// its layout needs.
void showPage(QWidget* page, const QSize& asked = QSize());

// The size showPage() gives the page when asked for `asked`.
QSize windowSize(QWidget* page, const QSize& asked);

// Lets the page's layouts, pictures and zero-time timers settle, and the
// pictures decoded on worker threads arrive, so a grab shows what a person
// sees a moment after the window opens.
void settle(QWidget* page);

// Calls `end` once no window of the viewer is left on screen, whether the
// last one was closed or only hidden (a dialog's Ok, the screen cropper
// after its cut, the measurer's Escape): Qt ends the program on the last
// window closed but knows nothing of windows that only hide themselves.
void endWhenNoWindowIsLeft(std::function<void()> end);
// While it lives, the pages read and write a settings store of their own,
// empty until they write to it; clear() empties it again. Each page is
// then pictured as its first window shows it, whatever the pages pictured
// before stored (a tuner keeps its window size, for instance).
class FreshSettings
{
public:
    FreshSettings();
    ~FreshSettings();
    FreshSettings(const FreshSettings&) = delete;
    FreshSettings& operator=(const FreshSettings&) = delete;

    void clear();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QSettings> m_store;
    QSettings* m_previous = nullptr;
};

// Makes the named page, shows it at `size` (or its own size when invalid),
// lets it settle and saves a picture of it. False with `error` set when the
// page is unknown or the file cannot be written.
bool savePicture(const QString& name, const QSize& size, const QString& file, QString* error);

// A picture of every page, two to a page: "<name>.png" at the page's own
// size and "<name>-wide.png" at `wide` (a wide, short window), each page
// made in fresh settings. Prints each file; returns the number of failures.
int saveAllPictures(const QString& folder, const QSize& wide);

} // namespace Viewer
