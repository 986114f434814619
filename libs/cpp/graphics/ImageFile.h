#pragma once

#include <QString>

class QImage;

namespace ZGraphX {

// Saves `image` to `fileName` the way every file a user keeps is replaced
// (ZTools::FileReplacement): whole or not at all. `format` and `quality` are
// QImage::save's; without a format the file name's suffix names it. False,
// with the reason and the file in `error`, when the picture cannot be
// encoded or written.
bool saveImageFile(const QImage& image, const QString& fileName, const char* format = nullptr, int quality = -1,
                   QString* error = nullptr);

} // namespace ZGraphX
