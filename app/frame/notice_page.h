// The notice page on the program's home site: the section that holds its fields, and the
// program's own version that the announced one is compared with.
#pragma once

#include "base/gbk_text.h"

// The program's own version: an announced one newer by more than kNumberTolerance is offered.
inline constexpr double kProgramVersion = 1.8;

// The text between "nav nav2 fixedNavPos " and "headerCusRigh"; empty when either is missing
// (a page that could not be fetched is empty too, so every field then reads empty).
GbkText NoticeSection(const GbkText& page);

// A field of the section: the text between its start marker and the next end marker after
// it; most fields stand between two copies of one marker, so end defaults to start.
GbkText NoticeField(const GbkText& section, const GbkText& start, const GbkText& end = GbkText());
