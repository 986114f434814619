/*
 * Holds the one definition behind the category the header declares.
 */
#include "widgets/Logging.h"

Q_LOGGING_CATEGORY(lcWidgets, "qzwidgets", QtInfoMsg)
