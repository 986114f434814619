#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace BcTest {

// A reference program from Debian: the one in /usr/bin first (a copy of the
// same name earlier on the PATH may be a wrapper), else the PATH's. Empty
// when it is not installed.
inline QString debianTool(const QString& name)
{
    const QString system = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStandardPaths::findExecutable(name) : system;
}

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end with `input` on its standard input.
inline ToolRun runTool(const QString& program, const QStringList& arguments, const QByteArray& input = QByteArray(),
                       int timeoutMs = 60000)
{
    ToolRun run;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Python 3 from Debian, with Debian's modules (csv, zlib, vobject).
inline ToolRun runPython(const QString& script, const QStringList& arguments = {}, const QByteArray& input = {})
{
    return runTool(debianTool(QStringLiteral("python3")), QStringList{QStringLiteral("-c"), script} + arguments, input);
}

// Runs an outside program (never through a shell) and waits for it. Gives
// an empty text on success, otherwise what went wrong; the tools come from
// scripts/debian-packages.txt.
inline QString checkTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
                         QByteArray* errors = nullptr, int timeoutMs = 60000)
{
    const QString path = debianTool(program);
    if (path.isEmpty())
        return program + " is not installed (see scripts/debian-packages.txt)";
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return program + " did not finish";
    }
    const QByteArray err = process.readAllStandardError();
    if (errors)
        *errors = err;
    if (output)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + " " + arguments.join(' ') + ": " + QString::fromLocal8Bit(err);
    return QString();
}

} // namespace BcTest
