/*
 * Fills a fretboard's parallel per-string lists and answers two kinds of question from them: what
 * note lies at a string and position, and what note lies under a point of the reference board.
 * Strings enter through addString, and lookups by index go through hasPosition, so an index out of
 * range gives an empty result. A point is tried against the markers first and then against the
 * boxes in hitOrder, where the order of entries decides overlaps. stringHitRows shares those same
 * boxes out among the strings by note and distance.
 */
#include "QZMusicCore/instruments/FretboardTable.h"

#include "QZMusicCore/notes/Note.h"

#include <QSet>

namespace QZMusic {

// The index doubles as the semitone count: with `open` 28, position 3 gets note 31. Where the two
// lists differ in length, the surplus entries of the longer one are dropped.
void FretboardTable::addString(int open, const QVector<int>& x, const QVector<int>& y)
{
    QVector<QPoint> markers;
    QVector<int> midiNotes;
    for (int p = 0; p < qMin(x.size(), y.size()); ++p) {
        markers.append(QPoint(x.at(p), y.at(p)));
        midiNotes.append(open + p);
    }
    addString(open, markers, midiNotes);
}

// The three lists grow together, which keeps one string index valid in all of them.
void FretboardTable::addString(int open, const QVector<QPoint>& markers, const QVector<int>& midiNotes)
{
    openNotes.append(open);
    points.append(markers);
    notes.append(midiNotes);
}

int FretboardTable::positionCount(int string) const
{
    if (string < 0 || string >= points.size() || string >= notes.size())
        return 0;
    // The shorter list counts, so a position exists only with both a marker and a note; callers
    // that passed hasPosition can then index either list with at().
    return qMin(points.at(string).size(), notes.at(string).size());
}

bool FretboardTable::hasPosition(int string, int position) const
{
    return position >= 0 && position < positionCount(string);
}

QPoint FretboardTable::markerPoint(int string, int position) const
{
    if (!hasPosition(string, position))
        return QPoint();
    return points.at(string).at(position);
}

QString FretboardTable::hitNameAt(int string, int position) const
{
    if (!hasPosition(string, position))
        return QString();
    return Note::fromMidi(notes.at(string).at(position)).hitName();
}

QString FretboardTable::imageKeyAt(int string, int position) const
{
    if (!hasPosition(string, position))
        return QString();
    return Note::fromMidi(notes.at(string).at(position)).imageKey();
}

// The points returned are index pairs, not coordinates: x is the string and y the position. A note
// found at position 5 of string 0 and on open string 1 gives (0, 5), (1, 0).
QVector<QPoint> FretboardTable::positionsOfKey(const QString& imageKey) const
{
    QVector<QPoint> positions;
    for (int string = 0; string < stringCount(); ++string) {
        for (int position = 0; position < positionCount(string); ++position) {
            if (imageKeyAt(string, position) == imageKey)
                positions.append(QPoint(string, position));
        }
    }
    return positions;
}

QString FretboardTable::markerHit(const QPoint& reference) const
{
    // Widget pixels are truncated on the way out and the reference point on
    // the way back: on a board 300 pixels wide a pixel spans 2.7 units, so
    // the point comes back up to three units left of and above the marker.
    for (int string = 0; string < stringCount(); ++string) {
        for (int position = 0; position < positionCount(string); ++position) {
            const QPoint m = points.at(string).at(position);
            if (reference.x() >= m.x() - 3 && reference.x() <= m.x() && reference.y() >= m.y() - 3
                && reference.y() <= m.y())
                return hitNameAt(string, position);
        }
    }
    return QString();
}

QString FretboardTable::hitTest(const QPoint& reference) const
{
    // Markers go before the boxes because a box earlier in hitOrder may also cover a mark and
    // would otherwise answer with its own note.
    const QString marked = markerHit(reference);
    if (!marked.isEmpty())
        return marked;
    for (const FretboardHitPoints& entry : hitOrder) {
        for (const QPoint& point : entry.points) {
            if (isNearDefault(point.x(), point.y(), reference))
                return entry.hitName;
        }
    }
    return QString();
}

bool FretboardTable::isNearDefault(int x, int y, const QPoint& point)
{
    return point.x() >= x - 16 && point.x() <= x + 15 && point.y() >= y - 5 && point.y() <= y + 4;
}

// Only string 0 can be short: with shortStringFrom 5 it starts at position 5, while the others
// start at 0.
int FretboardTable::firstOwnPosition(int string) const
{
    return string == 0 && look.shortStringFrom > 0 ? look.shortStringFrom : 0;
}

namespace {

// The y of a string's markers at x: between two of them on the straight
// line joining them, beyond the first or last one level with it.
double markerLineY(const FretboardTable& table, int string, double x)
{
    const int first = table.firstOwnPosition(string);
    const int count = table.positionCount(string);
    if (first >= count)
        return 0;
    QPoint previous = table.markerPoint(string, first);
    if (x <= previous.x())
        return previous.y();
    for (int position = first + 1; position < count; ++position) {
        const QPoint next = table.markerPoint(string, position);
        // With markers (100, 40) and (200, 50), x = 150 gives 40 + 10 * 50 / 100 = 45. Requiring
        // next.x() to be greater keeps the divisor above zero when two markers share an x.
        if (x <= next.x() && next.x() > previous.x())
            return previous.y() + (next.y() - previous.y()) * (x - previous.x()) / (next.x() - previous.x());
        previous = next;
    }
    return previous.y();
}

} // namespace

QVector<FretboardHitPoints> FretboardTable::stringHitRows(int string) const
{
    QVector<FretboardHitPoints> own;
    if (string < 0 || string >= stringCount())
        return own;
    // The notes of each string, named once: naming them again for every
    // point of every entry made building a board slow.
    QVector<QSet<QString>> namesOn(stringCount());
    // Starting at the first own position keeps a short string from claiming boxes through notes
    // that belong to another string.
    for (int s = 0; s < stringCount(); ++s) {
        for (int p = firstOwnPosition(s); p < positionCount(s); ++p)
            namesOn[s].insert(hitNameAt(s, p));
    }
    for (const FretboardHitPoints& entry : hitOrder) {
        for (const QPoint& point : entry.points) {
            int nearest = -1;
            double distance = 0;
            for (int s = 0; s < stringCount(); ++s) {
                if (!namesOn.at(s).contains(entry.hitName))
                    continue;
                const double d = qAbs(point.y() - markerLineY(*this, s, point.x()));
                // The strict comparison leaves a tie with the lower string index, so a point goes
                // to one string at most. If no string has the note, nearest stays -1 and matches
                // no requested string.
                if (nearest < 0 || d < distance) {
                    nearest = s;
                    distance = d;
                }
            }
            if (nearest != string)
                continue;
            // A row is opened only when the first point of a note is kept, so entries without
            // points on this string leave no empty row. Neighbouring rows of the same note merge,
            // which keeps the hit order.
            if (own.isEmpty() || own.last().hitName != entry.hitName)
                own.append({entry.hitName, {}});
            own.last().points.append(point);
        }
    }
    return own;
}

// Strings too short for the position are left out of the average: x values 100 and 103 on two
// strings give 101.5. With no string at all the result is 0.
double FretboardTable::positionX(int position) const
{
    double sum = 0;
    int count = 0;
    for (int string = 0; string < stringCount(); ++string) {
        if (hasPosition(string, position)) {
            sum += points.at(string).at(position).x();
            ++count;
        }
    }
    return count ? sum / count : 0;
}

int FretboardTable::maxPositionCount() const
{
    int most = 0;
    for (int string = 0; string < stringCount(); ++string)
        most = qMax(most, positionCount(string));
    return most;
}

} // namespace QZMusic
