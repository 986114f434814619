#pragma once

#include <QLoggingCategory>

// The library's one logging category, "zcrypt": debug messages are off unless
// turned on (QT_LOGGING_RULES="zcrypt.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcZCrypt)
