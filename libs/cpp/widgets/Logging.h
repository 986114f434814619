#pragma once

#include <QLoggingCategory>

// The library's one logging category, "qzwidgets": debug messages are off unless
// turned on (QT_LOGGING_RULES="qzwidgets.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)
