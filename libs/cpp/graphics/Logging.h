#pragma once

#include <QLoggingCategory>

// The library's one logging category, "zgraphx": debug messages are off unless
// turned on (QT_LOGGING_RULES="zgraphx.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcGraphX)
