#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace QZMusic {

// One note of a board's hit test with the points that answer it.
struct FretboardHitPoints
{
    QString hitName;        // "F1#"
    QVector<QPoint> points; // on the reference board
};

// The geometry and notes of one instrument's fretboard: strings, marker
// points and the ordered hit test, all on the 800 x 194 reference board.
// The board widget and the artwork generator both read it, so a painted
// mark and the point that answers it come from the same numbers.
class FretboardTable
{
public:
    static QSize referenceSize() { return QSize(800, 194); }

    QSize pictureSize;                    // size of the double-resolution pictures
    QVector<int> openNotes;               // MIDI note of every open string, by string index
    QVector<int> positionX;               // x of every position, the same on all strings
    QVector<QVector<int>> stringY;        // y of every position, per string
    QStringList noteKeys;                 // every image key the board can show
    QStringList hitNames;                 // every hit name of the board
    QVector<FretboardHitPoints> hitOrder; // tried in this order, first hit wins

    int stringCount() const { return stringY.size(); }
    int positionCount(int string) const;
    bool hasPosition(int string, int position) const;
    // The marker point of a position on the reference board; (0, 0) if none.
    QPoint markerPoint(int string, int position) const;
    // Hit name ("F1#") and image key ("Fd1") of the note at a position.
    QString hitNameAt(int string, int position) const;
    QString imageKeyAt(int string, int position) const;
    // Every (string, position) whose note has this image key.
    QVector<QPoint> positionsOfKey(const QString& imageKey) const;

    // The ordered hit test on a reference point with the default hit box
    // (isNearDefault); "" when no box holds the point.
    QString hitTest(const QPoint& reference) const;
    // The hit box of a point: 32 units wide from 16 left to 15 right, 10 high
    // from 5 above to 4 below, edges included.
    static bool isNearDefault(int x, int y, const QPoint& point);
};

} // namespace QZMusic
