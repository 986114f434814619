/*
 * Defines the library's logging category, with info messages as its default threshold.
 */
#include "QZMusicCore/Logging.h"

Q_LOGGING_CATEGORY(lcMusicCore, "qzmusic.core", QtInfoMsg)
