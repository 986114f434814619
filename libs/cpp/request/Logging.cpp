/*
 * Defines the category lcRequest, which logs from info level upwards.
 */
#include "request/Logging.h"

Q_LOGGING_CATEGORY(lcRequest, "qzrequest", QtInfoMsg)
