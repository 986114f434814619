// The sound module: the program's whole sound system (Qt Multimedia and
// what it pulls in), loaded by QZMultiMedia::SoundModule at the first sound
// instead of by the dynamic loader before main().

#include "QZMultiMedia/player/PoolSoundBackend.h"
#include "QZMultiMedia/player/SoundModule.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT QZMultiMedia::SoundBackend* BC_SOUND_MODULE_ENTRY()
{
    return new QZMultiMedia::PoolSoundBackend;
}
