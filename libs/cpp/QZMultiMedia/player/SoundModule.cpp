#include "QZMultiMedia/player/SoundModule.h"

#include "QZMultiMedia/Logging.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibrary>

namespace QZMultiMedia {

QString SoundModule::defaultPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/libBassCleforaSound.so");
}

SoundBackend* SoundModule::load(const QString& path)
{
    // An exact, absolute file: QLibrary would otherwise try other names.
    if (!QFileInfo(path).isAbsolute() || !QFileInfo(path).isFile()) {
        qCWarning(lcMedia) << "No sound: the sound module is missing:" << path;
        return nullptr;
    }
    // Without unload() the module stays for the rest of the process, also
    // when this handle goes: the backend's objects live that long.
    QElapsedTimer loading;
    loading.start();
    QLibrary library(path);
    const auto entry = reinterpret_cast<SoundModuleEntry>(library.resolve(QT_STRINGIFY(BC_SOUND_MODULE_ENTRY)));
    SoundBackend* backend = entry ? entry() : nullptr;
    if (!backend) {
        qCWarning(lcMedia) << "No sound: cannot load the sound module" << path << library.errorString();
        library.unload();
        return nullptr;
    }
    qCDebug(lcMedia) << "sound module loaded in" << loading.nsecsElapsed() / 1000 << "us";
    return backend;
}

} // namespace QZMultiMedia
