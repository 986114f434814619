#pragma once

#include "QZMultiMedia/_QuorvAudio/Common/FileInfo.h"

#include <QString>

#include <list>

namespace QZMultiMedia {

class FileInput;

// Process-wide defaults of the audio-file readers, in place before main().
namespace MediaDefaults {

// The description a reader hands out while it holds no file.
const FileInfo& emptyFileInfo();

// The readers' two default levels; 0.0 at start.
float& firstLevel();
float& secondLevel();

// Every live file reader, in order of construction.
std::list<FileInput*>& readerRegistry();

// The folder the readers keep their caches in. Empty at start, which means
// the user's own cache folder; never a folder shared with other users.
QString& temporaryFolder();

} // namespace MediaDefaults
} // namespace QZMultiMedia
