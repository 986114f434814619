#pragma once

#include <QLoggingCategory>

// The library's one logging category, "ztools": debug messages are off unless
// turned on (QT_LOGGING_RULES="ztools.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcZTools)
