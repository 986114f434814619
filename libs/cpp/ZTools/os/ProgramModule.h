#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

namespace ZTools {

// Modules the program loads at first use instead of at start (the sound
// system, the network), each from the program's modules folder
// (ProgramFiles::modulesDirectory()).
class ProgramModule
{
public:
    // <fileName> in the program's modules folder, found from the running
    // executable: never the current folder or a path from the environment,
    // which a stranger could point elsewhere.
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
    // create(), saying in `category` how it went: a warning "No <what>:
    // <reason>" when it failed, a debug line with the time it took when not.
    template<typename Made>
    static Made* load(const QString& path, const char* symbol, const QLoggingCategory& category, const char* what)
    {
        QElapsedTimer loading;
        loading.start();
        QString why;
        Made* made = create<Made>(path, symbol, &why);
        report(category, what, made ? QString() : why, loading.nsecsElapsed());
        return made;
    }

private:
    static void report(const QLoggingCategory& category, const char* what, const QString& failure, qint64 nanoseconds);
};

} // namespace ZTools
