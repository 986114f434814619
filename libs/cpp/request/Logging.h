#pragma once

#include <QLoggingCategory>

// The library's one logging category, "qzrequest": debug messages are off unless
// turned on (QT_LOGGING_RULES="qzrequest.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcRequest)
