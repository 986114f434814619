#pragma once

#include <QString>

namespace ZTools {

// File names between the system's bytes and the program's text. The text
// of a name must give back the very bytes it came from, or opening it
// reaches another file: QFile::decodeName turns bytes that are not valid in
// the system's encoding (a Latin-1 "\xE9" where names are UTF-8) into
// U+FFFD, which encodes as three other bytes, and drops a leading byte
// order mark. So a name is kept whole where it can be, and refused where
// it cannot, by every reader and writer of a user's file.

// The text of the name `bytes` (the system's encoding; NUL-terminated).
// A leading byte order mark is kept; bytes the encoding cannot read stand
// as U+FFFD, so the name is refused wherever it is opened.
QString fileNameFromBytes(const char* bytes);

// Why `name` cannot reach the file it stands for, or an empty text: it
// holds U+FFFD (bytes a decoding lost) or a character the system's
// encoding cannot write.
QString fileNameRefusal(const QString& name);

} // namespace ZTools
