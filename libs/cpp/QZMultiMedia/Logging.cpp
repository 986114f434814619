/*
 * Defines the lcMedia logging category, which is enabled from info level up.
 */
#include "QZMultiMedia/Logging.h"

Q_LOGGING_CATEGORY(lcMedia, "qzmultimedia", QtInfoMsg)
