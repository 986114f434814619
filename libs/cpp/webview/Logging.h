#pragma once

#include <QLoggingCategory>

// The library's one logging category, "qzwebview": debug messages are off unless
// turned on (QT_LOGGING_RULES="qzwebview.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcWebView)
