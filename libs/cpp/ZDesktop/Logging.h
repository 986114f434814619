#pragma once

#include <QLoggingCategory>

// The library's one logging category, "zdesktop": debug messages are off unless
// turned on (QT_LOGGING_RULES="zdesktop.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)
