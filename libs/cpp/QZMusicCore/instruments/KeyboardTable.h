#pragma once

#include <QPointF>
#include <QSize>
#include <QVector>

namespace QZMusic {

class Note;

// The piano's 88 keys on the 800 x 194 reference board: key 1 is A0, key 88
// C8, one key a semitone. Two horizontal bands hold keys: the upper band
// the black keys and, between them, the upper parts of the white keys; the
// lower band the white keys alone. Each key owns an interval of x in a
// band, its lower bound included and its upper bound excluded. The board
// widget and the artwork generator both read it.
class KeyboardTable
{
public:
    static QSize referenceSize() { return QSize(800, 194); }
    static constexpr int KeyCount = 88;
    static constexpr int LowestMidi = 21; // A0, key 1

    struct Interval
    {
        int key;
        double from;
        double to;
    };

    QSize pictureSize = QSize(2048, 497);
    double upperTop = 69;   // the upper band: upperTop <= y < bandSplit
    double bandSplit = 112; // the lower band: bandSplit <= y < lowerBottom
    double lowerBottom = 135;
    QVector<Interval> upper; // all 88 keys
    QVector<Interval> lower; // the 52 white keys

    // Key number at a reference point (unrounded), 0 where no key is.
    int keyAt(const QPointF& reference) const;
    // The key that sounds a note: a flat is the key below, E sharp is F;
    // below A0 it is key 1, above C8 a number past 88. 0 for no note.
    static int keyOf(const Note& note);
    // The note of a key in its sharp spelling.
    static Note noteOf(int key);
    static bool isBlack(int key);
    // A key's interval in its band; from == to when it has none there.
    Interval upperInterval(int key) const;
    Interval lowerInterval(int key) const;
};

} // namespace QZMusic
