#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace QZWidgets {

// The pictures a style sheet makes Qt load when it polishes a window. Qt
// reads the pictures of every rule that addresses a widget, in all its
// states, one after the other on the GUI thread while the window is first
// shown. preload() decodes them beforehand on the picture threads and this
// one together, and leaves them in Qt's pixmap cache, where polishing
// finds them.
class StyleSheetPictures
{
public:
    // The pictures (url(...)) of the rules of `styleSheet` that may address
    // `root` or a widget inside it, in the order of the widgets, each once.
    // A rule may address a widget when the last part of one of its selectors
    // names the widget's object name and one of its classes (either may be
    // left out). States, sub-controls, properties and ancestors are not
    // looked at, so the list holds every picture polishing loads and a few
    // it may not.
    static QStringList picturesFor(const QString& styleSheet, const QWidget& root);

    // Every picture (url(...)) `styleSheet` names, each once, in order.
    static QStringList picturesIn(const QString& styleSheet);

    // Starts decoding `paths` on the picture threads and returns: the part
    // of a window built first can have its pictures decoded while the rest
    // is built. The next preload() puts them into the cache, or the event
    // loop does once the events already posted have run. GUI thread only.
    static void startPreloading(const QStringList& paths);

    // Decodes those of `paths` not started yet, on the picture threads and
    // this one, waits for the ones started earlier, and puts all of them
    // into the pixmap cache under the key QPixmap's loading from a file
    // looks up, as the pixmap that loading would make. GUI thread only;
    // returns when all are in. A missing or broken picture is left out,
    // and polishing then fails on it as it would have.
    static void preload(const QStringList& paths);

    // The pixmap cache's key for the picture at `path`, as QPixmap's loading
    // forms it: the absolute path, the file's time and size and the pixmap
    // type. The test of preload() proves it against Qt's own loading.
    static QString pixmapCacheKey(const QString& path);
};

} // namespace QZWidgets
