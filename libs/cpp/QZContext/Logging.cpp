/*
 * Defines the lcContext logging category, which is enabled from info level up.
 */
#include "QZContext/Logging.h"

Q_LOGGING_CATEGORY(lcContext, "qzcontext", QtInfoMsg)
