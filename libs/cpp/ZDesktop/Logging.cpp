/*
 * Defines the logging category, with info as its default lowest level.
 */
#include "ZDesktop/Logging.h"

Q_LOGGING_CATEGORY(lcDesktop, "zdesktop", QtInfoMsg)
