#pragma once

#include <QString>
#include <QtGlobal>

namespace ZTools {

// Modules the program loads at first use instead of at start (the sound
// system, the network), each from plugins/ beside the program.
class ProgramModule
{
public:
    // plugins/<fileName> beside the running executable; never the current
    // folder or a path from the environment, which a stranger could point
    // elsewhere.
    static QString besideProgram(const QString& fileName);
    // The entry named `symbol` of the module at path, or null with the
    // reason in `error` (missing, unloadable, not a module of this build).
    // A module that resolves stays loaded for the rest of the process.
    static QFunctionPointer resolve(const QString& path, const char* symbol, QString* error);
    // What the module's entry `symbol` (a function without arguments that
    // returns a new Made) makes, or null with the reason in `error`.
    template<typename Made>
    static Made* create(const QString& path, const char* symbol, QString* error)
    {
        const auto entry = reinterpret_cast<Made* (*)()>(resolve(path, symbol, error));
        Made* made = entry ? entry() : nullptr;
        if (entry && !made)
            *error = QStringLiteral("the module %1 made nothing").arg(path);
        return made;
    }
};

} // namespace ZTools
