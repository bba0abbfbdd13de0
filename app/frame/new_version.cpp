/*
 * Fills NewVersionWindow from the notice page, opens the update's share link from it, and lets a
 * declined offer be taken later from the status label. Opening the window that way destroys
 * MainWindow once the load returns. FillNewVersionWindow stores update_share_id, and
 * OpenDownloadLink reads it.
 */
#include "app/frame/new_version.h"

#include <mutex>

#include "app/endpoints.h"
#include "app/frame/notice_page.h"
#include "app/frame/outside_links.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/new_version_window.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/runtime.h"
#include "web/page_request.h"

namespace {

const GbkText kLineBreak = "\r\n";

// The markers of the update text's five paragraphs, in the order they are shown.
const GbkText& UpdateParagraphMarker(int paragraph) {
  static const GbkText markers[] = {"文本2"_gbk, "文本5"_gbk, "文本6"_gbk, "文本7"_gbk, "文本8"_gbk};
  return markers[paragraph];
}
constexpr int kUpdateParagraphs = 5;

// Builds a heading line, then the five paragraphs with a blank line between each. A missing marker
// gives an empty paragraph, but its separators stay, so the layout does not shift.
GbkText UpdateText(const GbkText& section) {
  GbkText text = "更新内容："_gbk + kLineBreak;
  for (int paragraph = 0; paragraph < kUpdateParagraphs; ++paragraph) {
    if (paragraph > 0) text += kLineBreak + kLineBreak;
    text += NoticeField(section, UpdateParagraphMarker(paragraph));
  }
  return text;
}

// Set while OpenNewVersionFromStatusLabel loads the window: its created event fetches a page
// and lets window messages run, so a second press could otherwise arrive meanwhile.
bool opening_new_version = false;  // window thread

}  // namespace

bool FillNewVersionWindow(const EventArgs&) {
  CentreOnMainWindow(NewVersionWindow);
  // The page is fetched again on every creation. A failed fetch gives an empty section, so every
  // caption below shows only its fixed prefix.
  const GbkText section = NoticeSection(WinHttpRequest(ProgramEndpoints().notice_url));
  PropertyWrite(NewVersionWindow, 标签_更新内容, Property::kCaption, UpdateText(section));
  PropertyWrite(NewVersionWindow, 标签_访问密码, Property::kCaption,
                NoticeField(section, "百度密"_gbk, "百度码"_gbk));
  double latest = 0.0;
  {
    // The start-up worker writes latest_version under this lock, so it is copied here under the
    // same lock.
    std::lock_guard lock(shared_state_lock);
    latest = latest_version;
  }
  PropertyWrite(NewVersionWindow, 标签_最新版本, Property::kCaption, "最新版本："_gbk + ValueToText(latest));
  PropertyWrite(NewVersionWindow, 标签_当前版本, Property::kCaption,
                "当前版本："_gbk + ValueToText(kProgramVersion));
  // Kept for OpenDownloadLink, which builds the share link from it after this window is shown.
  update_share_id = NoticeField(section, "百度网"_gbk, "百度址"_gbk);
  return true;
}

bool OpenDownloadLink(const EventArgs&) {
  // The access code is read back from the label that FillNewVersionWindow filled, so the page is
  // not fetched again.
  MessageBoxShow(NewVersionWindow,
                 "链接访问密码："_gbk + PropertyReadText(NewVersionWindow, 标签_访问密码, Property::kCaption));
  OpenUrl(LinkWithId(ProgramEndpoints().share_link_prefix, update_share_id));
  WindowDestroy(NewVersionWindow);
  return true;
}

bool OpenNewVersionFromStatusLabel(const EventArgs&) {
  if (opening_new_version) return true;
  if (ReadNumber(标签_更新状态, Property::kTextColour) != kDeclinedOfferColour) return true;
  // Set before WindowLoad so that a press arriving while the created event lets messages run
  // returns at the first check. Cleared only after MainWindow is destroyed.
  opening_new_version = true;
  WindowLoad(NewVersionWindow);
  WindowDestroy(MainWindow);
  opening_new_version = false;
  return true;
}
