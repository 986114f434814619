#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QVariant>

#include <cstdio>

// What the application object decides at construction (screen, locale,
// settings file, folders found at start) needs a fresh process. A test
// starts a copy of itself running one probe slot in a chosen environment;
// the probe prints "@@key=value" lines that the parent reads back.
namespace ChildProcess {

inline bool isChild()
{
    return qEnvironmentVariableIsSet("BC_CHILD_PROBE");
}

inline void report(const char* key, const QVariant& value)
{
    std::printf("@@%s=%s\n", key, value.toString().toUtf8().constData());
    std::fflush(stdout);
}

struct Result
{
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
    QHash<QString, QString> values;

    bool ok() const { return finished && exitCode == 0; }
    QString operator[](const QString& key) const { return values.value(key, "<missing>"); }
};

// Runs `program` (by default this test) with the probe slot as its only
// argument, in this process's environment changed by `changes`.
inline Result run(const QString& probeSlot, const QHash<QString, QString>& changes,
                  const QString& program = QCoreApplication::applicationFilePath())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("BC_TEST_HOME");
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        env.insert(it.key(), it.value());
    env.insert("BC_CHILD_PROBE", "1");

    QProcess process;
    process.setProgram(program);
    process.setArguments({probeSlot});
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();

    Result result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    } else {
        result.finished = process.exitStatus() == QProcess::NormalExit;
        result.exitCode = process.exitCode();
    }
    result.output = process.readAll();
    for (const QByteArray& line : result.output.split('\n')) {
        const int equals = line.indexOf('=');
        if (line.startsWith("@@") && equals > 2)
            result.values.insert(QString::fromUtf8(line.mid(2, equals - 2)), QString::fromUtf8(line.mid(equals + 1)));
    }
    return result;
}

} // namespace ChildProcess

// Skips the probe slot in the ordinary run of the test.
#define BC_CHILD_PROBE_ONLY() \
    do { \
        if (!ChildProcess::isChild()) \
            QSKIP("runs only in a child process of this test"); \
    } while (false)
