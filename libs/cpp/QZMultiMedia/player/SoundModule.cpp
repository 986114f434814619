#include "QZMultiMedia/player/SoundModule.h"

#include "QZMultiMedia/Logging.h"
#include "ZTools/os/ProgramModule.h"

#include <QElapsedTimer>

namespace QZMultiMedia {

QString SoundModule::defaultPath()
{
    return ZTools::ProgramModule::besideProgram(QStringLiteral("libBassCleforaSound.so"));
}

SoundBackend* SoundModule::load(const QString& path)
{
    QElapsedTimer loading;
    loading.start();
    QString why;
    SoundBackend* backend
        = ZTools::ProgramModule::create<SoundBackend>(path, QT_STRINGIFY(BC_SOUND_MODULE_ENTRY), &why);
    if (!backend)
        qCWarning(lcMedia).noquote() << "No sound:" << why;
    else
        qCDebug(lcMedia) << "sound module loaded in" << loading.nsecsElapsed() / 1000 << "us";
    return backend;
}

} // namespace QZMultiMedia
