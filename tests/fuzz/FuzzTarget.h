#pragma once

#include "FuzzLimits.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

// What every fuzz target shares.

// A property of the code under test that must hold for every input; a
// failure ends the run with the input kept, like a crash.
#define BC_FUZZ_CHECK(condition) \
    do { \
        if (!(condition)) { \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort(); \
        } \
    } while (false)

namespace BcFuzz {

// The input as bytes, without copying them.
inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
}

// An application object for code that needs one, made once for the whole
// run: a console one (settings, dates), or a QGuiApplication or QApplication
// for pictures and widgets, on the offscreen platform, which needs no
// display.
template<typename Application = QCoreApplication>
inline void ensureApplication()
{
    if constexpr (!std::is_same_v<Application, QCoreApplication>)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new Application(argc, argv);
    (void)app;
}

// A folder for the files a target writes, made once for the run and
// removed with what is in it when the run ends.
inline QTemporaryDir& scratchFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/bc-fuzz-XXXXXX"));
    return folder;
}

// Writes `bytes` to `name` in the scratch folder; its path, or an empty
// text when it could not be written.
inline QString writeScratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchFolder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// A PCM WAV file around `samples` (cut to whole frames).
inline QByteArray wavFile(const QByteArray& samples, int rate, int channels, int bits)
{
    const int frameBytes = channels * bits / 8;
    const QByteArray data = samples.left(samples.size() / frameBytes * frameBytes);
    QByteArray file;
    const auto word = [&file](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.append(char(value >> (8 * i)));
    };
    file.append("RIFF");
    word(quint32(36 + data.size()), 4);
    file.append("WAVEfmt ");
    word(16, 4);
    word(1, 2);
    word(quint32(channels), 2);
    word(quint32(rate), 4);
    word(quint32(rate * frameBytes), 4);
    word(quint32(frameBytes), 2);
    word(quint32(bits), 2);
    file.append("data");
    word(quint32(data.size()), 4);
    return file + data;
}

} // namespace BcFuzz
