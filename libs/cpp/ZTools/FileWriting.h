#pragma once

#include <QByteArray>
#include <QString>

namespace ZTools {

// Replaces `fileName` with `bytes`, or leaves it as it was: the bytes go to
// a file beside it, which takes its place only once every byte is written.
// On failure `error` (when given) gets the system's reason, for example "No
// space left on device".
//
// QSaveFile alone is not enough in Qt 5: commit() does not notice that its
// final flush failed (a full disk), and puts the cut file in place. The file
// is written unbuffered here, so a failure shows at the write that met it.
bool writeFileWhole(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);

} // namespace ZTools
