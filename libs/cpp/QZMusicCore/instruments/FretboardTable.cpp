#include "QZMusicCore/instruments/FretboardTable.h"

#include "QZMusicCore/notes/Note.h"

namespace QZMusic {

int FretboardTable::positionCount(int string) const
{
    if (string < 0 || string >= stringY.size())
        return 0;
    return qMin(stringY.at(string).size(), positionX.size());
}

bool FretboardTable::hasPosition(int string, int position) const
{
    return position >= 0 && position < positionCount(string);
}

QPoint FretboardTable::markerPoint(int string, int position) const
{
    if (!hasPosition(string, position))
        return QPoint();
    return QPoint(positionX.at(position), stringY.at(string).at(position));
}

QString FretboardTable::hitNameAt(int string, int position) const
{
    if (!hasPosition(string, position) || string >= openNotes.size())
        return QString();
    return Note::fromMidi(openNotes.at(string) + position).hitName();
}

QString FretboardTable::imageKeyAt(int string, int position) const
{
    if (!hasPosition(string, position) || string >= openNotes.size())
        return QString();
    return Note::fromMidi(openNotes.at(string) + position).imageKey();
}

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

QString FretboardTable::hitTest(const QPoint& reference) const
{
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

} // namespace QZMusic
