#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

// A console application object for code that needs one (settings, dates),
// made once for the whole run.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// A folder for the files a target writes, made once for the run and
// removed with what is in it when the run ends.
inline QTemporaryDir& scratchFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/bc-fuzz-XXXXXX"));
    return folder;
}

} // namespace BcFuzz
