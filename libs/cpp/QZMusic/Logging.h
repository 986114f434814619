#pragma once

#include <QLoggingCategory>

// The library's one logging category, "qzmusic": debug messages are off unless
// turned on (QT_LOGGING_RULES="qzmusic.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcMusic)
