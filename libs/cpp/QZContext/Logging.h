#pragma once

#include <QLoggingCategory>

// The library's one logging category, "qzcontext": debug messages are off unless
// turned on (QT_LOGGING_RULES="qzcontext.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcContext)
