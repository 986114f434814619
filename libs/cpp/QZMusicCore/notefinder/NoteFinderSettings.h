#pragma once

#include <QString>

namespace QZMusic {

// The note finders' stored settings: sample volume, clef, hand and the
// training range of every fretted or fingered instrument. Each reader asks
// the application's store anew (nothing is cached), so a value written by
// one page is seen by every later read. Without an application object the
// readers give the defaults and the writers store nothing.
class NoteFinderSettings
{
public:
    // "KeyVolume", 0 to 100, default 40.
    static int volume();
    static void setVolume(int volume);
    // "KeyClef8": true for the octave-down clef (default).
    static bool isClef8();
    static void setClef8(bool octaveDown);
    // "KeyLeftHand", default false.
    static bool isLeftHand();
    static void setLeftHand(bool leftHanded);

    // Training range by instrument name, any case ("Bass", "bass"):
    // "keyMin<Instrument>Range" (default 0) and "keyMax<Instrument>Range"
    // (default 11; violin 6, viola 7). An instrument without range keys
    // (the piano) reads 0 and 0 and stores nothing.
    static int minRange(const QString& instrument);
    static int maxRange(const QString& instrument);
    // Stores min, then max; nothing is checked.
    static void setRange(const QString& instrument, int min, int max);
    static bool hasRange(const QString& instrument);

    // The keys themselves, "" for an instrument without a range.
    static QString minRangeKey(const QString& instrument);
    static QString maxRangeKey(const QString& instrument);
};

} // namespace QZMusic
