/*
 * Cuts the notice section and its fields out of the page text with TextBetween.
 */
#include "app/frame/notice_page.h"

#include "web/text_markers.h"

GbkText NoticeSection(const GbkText& page) {
  return TextBetween(page, "nav nav2 fixedNavPos ", "headerCusRigh");
}

GbkText NoticeField(const GbkText& section, const GbkText& start, const GbkText& end) {
  // An empty end falls back to start, giving the text between two copies of one marker.
  return TextBetween(section, start, end.IsEmpty() ? start : end);
}
