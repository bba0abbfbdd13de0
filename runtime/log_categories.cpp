/*
 * Defines the three logging categories declared in log_categories.h, under the memefinder prefix.
 */
#include "runtime/log_categories.h"

Q_LOGGING_CATEGORY(WebLog, "memefinder.web")
Q_LOGGING_CATEGORY(PicturesLog, "memefinder.pictures")
Q_LOGGING_CATEGORY(SettingsLog, "memefinder.settings")
