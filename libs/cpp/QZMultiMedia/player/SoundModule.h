#pragma once

#include <QString>

namespace QZMultiMedia {

class SoundBackend;

// The module's one export: a new backend, owned by the caller. Its name
// carries the interface's version, so a module of another build is refused
// instead of called wrongly.
#define BC_SOUND_MODULE_ENTRY bc_sound_backend_create_4

// The one place that loads the sound system (Qt Multimedia and all it pulls
// in: PulseAudio, codecs, D-Bus) from the module built beside the program,
// so that none of it is loaded before the program needs a sound.
class SoundModule
{
public:
    // plugins/ beside the running executable; never the current folder or a
    // path from the environment, which a stranger could point elsewhere.
    static QString defaultPath();
    // The backend of the module at path, or null with a warning in the
    // library's category (missing, unloadable, not a module of this build).
    // The module stays loaded for the rest of the process.
    static SoundBackend* load(const QString& path);
};

} // namespace QZMultiMedia
