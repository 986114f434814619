#pragma once

#include <QtGlobal>

namespace QZMusic {

// The fingering tables behind ChordBookInstrument; read them through it.
namespace ChordBookTables {

constexpr int ChordCount = 132;

// One value per string: -1 not played, 0 open, n fret n.
extern const qint8 guitar[ChordCount][6];
extern const qint8 ukulele[ChordCount][4];
extern const qint8 mandolin[ChordCount][4];
extern const qint8 bass[ChordCount][4];
// The bass voicings from fret 5 to 12.
extern const qint8 bassHigh[ChordCount][4];
extern const qint8 banjo[ChordCount][5];
extern const qint8 balalaika[ChordCount][3];
// The sounding keys by MIDI name, lowest first: "A3 C#4 E4".
extern const char* const piano[ChordCount];

} // namespace ChordBookTables
} // namespace QZMusic
