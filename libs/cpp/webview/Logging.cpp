/*
 * Defines the category object once; the header only declares it.
 */
#include "webview/Logging.h"

Q_LOGGING_CATEGORY(lcWebView, "qzwebview", QtInfoMsg)
