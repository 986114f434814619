/*
 * Finds the piano key under a point of the reference board and converts between key numbers and
 * notes. keyAt() chooses a band by y and searches it by x, whereas the note conversions are plain
 * arithmetic on MIDI numbers and need no table.
 */
#include "QZMusicCore/instruments/KeyboardTable.h"

#include "QZMusicCore/notes/Note.h"

namespace QZMusic {

namespace {

const KeyboardTable::Interval* find(const QVector<KeyboardTable::Interval>& band, double x)
{
    for (const KeyboardTable::Interval& interval : band) {
        if (x >= interval.from && x < interval.to)
            return &interval;
    }
    return nullptr;
}

KeyboardTable::Interval intervalOf(const QVector<KeyboardTable::Interval>& band, int key)
{
    for (const KeyboardTable::Interval& interval : band) {
        if (interval.key == key)
            return interval;
    }
    return {key, 0, 0};
}

} // namespace

int KeyboardTable::keyAt(const QPointF& reference) const
{
    const double y = reference.y();
    const Interval* hit = nullptr;
    // A point exactly at bandSplit belongs to the lower band, so no point hits both.
    if (y >= bandSplit && y < lowerBottom)
        hit = find(lower, reference.x());
    else if (y >= upperTop && y < bandSplit)
        hit = find(upper, reference.x());
    return hit ? hit->key : 0;
}

int KeyboardTable::keyOf(const Note& note)
{
    if (!note.isValid())
        return 0;
    // C4 is MIDI 60 and gives 60 - 21 + 1 = key 40. The clamp to 1 keeps notes below A0 apart from
    // the 0 that means no note.
    return qMax(1, note.midi() - LowestMidi + 1);
}

Note KeyboardTable::noteOf(int key)
{
    return Note::fromMidi(key + LowestMidi - 1);
}

bool KeyboardTable::isBlack(int key)
{
    return noteOf(key).accidental() != 0;
}

KeyboardTable::Interval KeyboardTable::upperInterval(int key) const
{
    return intervalOf(upper, key);
}

KeyboardTable::Interval KeyboardTable::lowerInterval(int key) const
{
    return intervalOf(lower, key);
}

} // namespace QZMusic
