#pragma once

#include "QZMusicCore/instruments/FretboardTable.h"
#include "QZMusicCore/instruments/KeyboardTable.h"

// The boards of the note finder instruments, one table each; the
// instrument records (InstrumentTable.cpp) hold them.
namespace QZMusic::BoardTables {

FretboardTable bass();
FretboardTable guitar();
FretboardTable ukulele();
FretboardTable violin();
FretboardTable viola();
FretboardTable mandolin();
FretboardTable banjo();
FretboardTable balalaika();
KeyboardTable piano();

} // namespace QZMusic::BoardTables
