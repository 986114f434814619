/*
 * Finds the sound module beside the running program and leaves its loading to
 * ZTools::ProgramModule, passing the versioned entry name as text.
 */
#include "QZMultiMedia/player/SoundModule.h"

#include "QZMultiMedia/Logging.h"
#include "ZTools/os/ProgramModule.h"

namespace QZMultiMedia {

QString SoundModule::defaultPath()
{
    return ZTools::ProgramModule::besideProgram(QStringLiteral("libBassCleforaSound.so"));
}

SoundBackend* SoundModule::load(const QString& path)
{
    return ZTools::ProgramModule::load<SoundBackend>(path, QT_STRINGIFY(BC_SOUND_MODULE_ENTRY), lcMedia(), "sound");
}

} // namespace QZMultiMedia
