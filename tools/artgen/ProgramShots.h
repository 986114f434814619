#pragma once

#include <QImage>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace Artgen {

// The program's own widgets, built with the program's style sheet and
// compiled-in pictures, put into the states the slides explain and grabbed
// at twice their size. Each shot is made once and kept; GUI thread only.
class ProgramShots
{
public:
    struct Shot
    {
        QImage image;
        // Places the slides point at, in the image's pixels, by name.
        QMap<QString, QRectF> places;

        QRectF place(const QString& name) const { return places.value(name); }
    };

    // The main window in "Find Note": a note picked on the fretboard, all
    // its places lit and the staff showing it. Places: "findNote",
    // "training", "board", "boardNote", "staff", "staffNote", "settings".
    static const Shot& findNote();
    // The staff panel with a sharp note picked. Places: "staffNote",
    // "noteName", "flat", "sharp", "natural".
    static const Shot& staff();
    // The staff panel in one clef with the open E string's note. Places:
    // "clef", "staffNote".
    static const Shot& clef(bool octaveDown);
    // The settings dialog's two clef buttons. Places: "octaveDown", "plain".
    static const Shot& clefButtons();
    // The main window in "Training" during a run. Places: "training",
    // "start", "marker", "keys", "clock", "counts", "correct",
    // "incorrect", "report".
    static const Shot& training();
    // The report of that run. Places: "row.<key>" and "counts.<key>" for
    // each key pressed ("row.C#").
    static const Shot& report();
    // The settings dialog; silent: with the volume all the way down.
    // Places: "volume", "volumePicture", "clef", "range", "noSound", "close".
    static const Shot& settings(bool silent = false);
};

} // namespace Artgen
