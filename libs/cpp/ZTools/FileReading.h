#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <limits>

class QFile;

namespace ZTools {

// The one way a file a user hands the program is opened for reading. Only
// a regular file is read: a folder, a device (/dev/zero never ends), a pipe
// (a FIFO without a writer would block for ever) or a socket is refused
// without being read or waited on. The descriptor handed out never waits:
// a file that gives its bytes only as they come (/proc/kmsg, a regular file
// to stat) is refused when it has none, and a read that would wait fails
// (EAGAIN) rather than blocking. A name whose bytes its text cannot give
// back (see ZTools/FileNames.h) is refused rather than another file read. The file's size is checked against the
// most its format allows before a byte is read, so an oversized file costs
// no memory. On failure the reason names the file and says why, in the
// system's words where the system refused ("Cannot read /a/b.csv: Permission
// denied").
//
//     QString error;
//     QByteArray bytes;
//     if (!ZTools::readFileWhole(path, MaximumSize, &bytes, &error))
//         showError(error);
namespace FileReading {

// For readers that stream a file of any size and hold little of it.
constexpr qint64 AnySize = std::numeric_limits<qint64>::max();

// "Cannot read <file>: <reason>", the text every failure below gives.
QString failureText(const QString& path, const QString& reason);

} // namespace FileReading

// A descriptor open for reading on the regular file at `path` of at most
// `maxBytes`, or -1 with the reason in `error`. The caller closes it.
// `size`, when given, receives the file's size.
int openFileForReading(const QString& path, qint64 maxBytes, QString* error = nullptr, qint64* size = nullptr);

// The same as a C stream ("rb"); the caller closes it with fclose.
std::FILE* openStreamForReading(const QString& path, qint64 maxBytes, QString* error = nullptr, qint64* size = nullptr);

// Opens `file` (by its fileName()) read-only through the checks above.
bool openFileForReading(QFile& file, qint64 maxBytes, QString* error = nullptr);

// The whole file, when it is a regular file of at most `maxBytes` (one that
// grows past it while being read is refused too).
bool readFileWhole(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error = nullptr);

} // namespace ZTools
