/*
 * Defines the logging category, with info as its lowest default level.
 */
#include "ZTools/Logging.h"

Q_LOGGING_CATEGORY(lcZTools, "ztools", QtInfoMsg)
