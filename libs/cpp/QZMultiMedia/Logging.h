#pragma once

#include <QLoggingCategory>

// The library's one logging category, "qzmultimedia": debug messages are off unless
// turned on (QT_LOGGING_RULES="qzmultimedia.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
