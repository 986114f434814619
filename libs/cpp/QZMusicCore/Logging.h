#pragma once

#include <QLoggingCategory>

// The library's one logging category, "qzmusic.core": debug messages are off unless
// turned on (QT_LOGGING_RULES="qzmusic.core.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcMusicCore)
