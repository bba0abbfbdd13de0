// The program's log categories. Warnings in them are for failures that the user would otherwise
// see only as something missing (a blank picture box, an empty list, settings not kept), one
// line each, on standard error where Qt's logging writes by default; a run without such a
// failure writes nothing. QT_LOGGING_RULES="memefinder.*=false" silences them. Qt's picture
// readers' own categories are kept quiet (PrepareQtPictureReaders, runtime/pictures.h), so a
// picture's failure is told once, here.
#pragma once

#include <QLoggingCategory>

// A page request or a download that failed: its address and why.
Q_DECLARE_LOGGING_CATEGORY(WebLog)
// Picture bytes that a control did not show: why, and what the control shows instead.
Q_DECLARE_LOGGING_CATEGORY(PicturesLog)
// The settings file that could not be written.
Q_DECLARE_LOGGING_CATEGORY(SettingsLog)
