#pragma once

#include <QString>

namespace QZMultiMedia {

// What a file holds, judged by its extension alone.
enum class MediaType { Audio = 0, Video = 1, Image = 2, Text = 4, Other = 5 };

// Case-insensitive; video extensions are tested before audio ones.
MediaType mediaType(const QString& fileName);
bool isAudioFile(const QString& fileName);
bool isVideoFile(const QString& fileName);
bool isImageFile(const QString& fileName);
bool isTextFile(const QString& fileName);

} // namespace QZMultiMedia
