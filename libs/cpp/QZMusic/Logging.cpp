/*
 * Messages from info level upward are printed unless logging rules differ.
 */
#include "QZMusic/Logging.h"

Q_LOGGING_CATEGORY(lcMusic, "qzmusic", QtInfoMsg)
