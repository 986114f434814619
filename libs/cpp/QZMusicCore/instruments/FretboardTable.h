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

// How a board picture is drawn around its strings: what kind of neck, what
// body beside it. Only the artwork reads it; the board answers from the
// points alone.
struct FretboardLook
{
    enum Body { ElectricBody, AcousticBody, BowedBody, TriangleBody, DrumBody };
    Body body = ElectricBody;
    int frets = 0;              // fret wires; 0 on a fingerboard without frets
    bool pairedStrings = false; // each course two strings side by side
    int shortStringFrom = -1;   // string 0 begins at this fret (banjo), -1 none
    bool nylonStrings = false;  // nylon or gut rather than steel
    int woundBelow = 128;       // strings whose open note lies below this are wound
    double thickString = 3.4;   // gauge of the lowest and the highest string, in
    double thinString = 1.9;    // reference units
};

// The geometry and notes of one instrument's fretboard: strings, marker
// points and the ordered hit test, all on the 800 x 194 reference board.
// The board widget and the artwork generator both read it, so a painted
// mark and the point that answers it come from the same numbers.
class FretboardTable
{
public:
    static QSize referenceSize() { return QSize(800, 194); }

    QSize pictureSize = QSize(2048, 497); // size of the double-resolution pictures
    FretboardLook look;
    QVector<int> openNotes;               // MIDI note of every open string, by string index
    QVector<QVector<QPoint>> points;      // marker point of every position, per string
    QVector<QVector<int>> notes;          // MIDI note of every position, per string
    QStringList noteKeys;                 // every image key the board can show
    QStringList hitNames;                 // every hit name of the board
    QVector<FretboardHitPoints> hitOrder; // tried in this order, first hit wins

    // Adds a string whose position p sounds `open` + p semitones; `x` holds
    // the x of every position (shared by all strings), `y` this string's.
    void addString(int open, const QVector<int>& x, const QVector<int>& y);
    // Adds a string with its own points and notes.
    void addString(int open, const QVector<QPoint>& markers, const QVector<int>& midiNotes);

    int stringCount() const { return points.size(); }
    int positionCount(int string) const;
    bool hasPosition(int string, int position) const;
    // The marker point of a position on the reference board; (0, 0) if none.
    QPoint markerPoint(int string, int position) const;
    // Hit name ("F1#") and image key ("Fd1") of the note at a position.
    QString hitNameAt(int string, int position) const;
    QString imageKeyAt(int string, int position) const;
    // Every (string, position) whose note has this image key.
    QVector<QPoint> positionsOfKey(const QString& imageKey) const;

    // The hit test on a reference point: a point that a marker reaches
    // after the round trip to widget pixels and back (up to three units left
    // of and above it) answers the marker's note, so a click on a mark
    // always names it; elsewhere the boxes in hitOrder with the default hit
    // box (isNearDefault) decide; "" when no box holds the point.
    QString hitTest(const QPoint& reference) const;
    // The note of the marker whose round-trip box holds the point, or "".
    QString markerHit(const QPoint& reference) const;
    // The hit box of a point: 32 units wide from 16 left to 15 right, 10 high
    // from 5 above to 4 below, edges included.
    static bool isNearDefault(int x, int y, const QPoint& point);

    // The first position a string has of its own: a short string (the
    // banjo's fifth) begins at its fret, and its entries below are another
    // string's.
    int firstOwnPosition(int string) const;
    // The hit points that answer on a string's own line, in hit order: each
    // point whose note the string has at a position of its own, given to
    // the string whose markers run nearest to it. The picture paints the
    // string inside their boxes, so a click on it names one of its notes.
    QVector<FretboardHitPoints> stringHitRows(int string) const;

    // The x of a position averaged over the strings that have it.
    double positionX(int position) const;
    int maxPositionCount() const;
};

} // namespace QZMusic
