#include "ZTools/os/ProgramModule.h"

#include "ZTools/os/ProgramFiles.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLibrary>

namespace ZTools {

QString ProgramModule::besideProgram(const QString& fileName)
{
    return ProgramFiles::modulesDirectory() + fileName;
}

QFunctionPointer ProgramModule::resolve(const QString& path, const char* symbol, QString* error)
{
    // An exact, absolute file: QLibrary would otherwise try other names.
    const QFileInfo file(path);
    if (!file.isAbsolute() || !file.isFile()) {
        *error = QStringLiteral("the module is missing: %1").arg(path);
        return nullptr;
    }
    // Without unload() the module stays for the rest of the process, also
    // when this handle goes: the objects it makes live that long.
    QLibrary library(path);
    const QFunctionPointer entry = library.resolve(symbol);
    if (!entry) {
        *error = QStringLiteral("cannot load the module %1: %2").arg(path, library.errorString());
        library.unload();
    }
    return entry;
}

void ProgramModule::report(const QLoggingCategory& category, const char* what, const QString& failure,
                           qint64 nanoseconds)
{
    if (!failure.isEmpty())
        qCWarning(category).noquote().nospace() << "No " << what << ": " << failure;
    else
        qCDebug(category).nospace() << what << " module loaded in " << nanoseconds / 1000 << " us";
}

} // namespace ZTools
