/*
 * Defines the "zcrypt" logging category, enabled from info level upwards by default.
 */
#include "ZCrypt/Logging.h"

Q_LOGGING_CATEGORY(lcZCrypt, "zcrypt", QtInfoMsg)
