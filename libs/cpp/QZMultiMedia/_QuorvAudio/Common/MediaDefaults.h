#pragma once

#include "QZMultiMedia/_QuorvAudio/Common/FileInfo.h"

namespace QZMultiMedia {

// Process-wide defaults of the audio-file readers, in place before main().
namespace MediaDefaults {

// The description a reader hands out while it holds no file.
const FileInfo& emptyFileInfo();

// The readers' two default levels; 0.0 at start.
float& firstLevel();
float& secondLevel();

} // namespace MediaDefaults
} // namespace QZMultiMedia
