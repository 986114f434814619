/*
 * Defines the category lcGraphX, which logs from info level upwards.
 */
#include "graphics/Logging.h"

Q_LOGGING_CATEGORY(lcGraphX, "zgraphx", QtInfoMsg)
