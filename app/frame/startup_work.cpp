#include "app/frame/startup_work.h"

#include <future>
#include <mutex>
#include <memory>
#include <utility>

#include "app/frame/new_version.h"
#include "app/frame/notice_page.h"
#include "app/frame/startup_home_list.h"
#include "app/frame/startup_settings.h"
#include "app/lists/grid_controls.h"
#include "app/lists/grid_turn.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/runtime.h"
#include "web/page_request.h"
#include "web/text_markers.h"

namespace {

// The start-up's progress shows on the search tab while the tab waits for its home list; once
// a search or a reload has taken the tab (app/lists/grid_turn.h), its bar and status are theirs.
void ShowProgress(int32_t position) {
  WindowThreadRun([position] { GridTurn::ShowFirstLoadProgress(kHomeListTab, position); });
}

// Shows the notice line and keeps what the rest of the run needs from the notice page: the
// announced version for the update offer, whether the group link shows, and the key the
// link joins with. False when the page gave no notice section: not fetched, or not the
// notice page.
bool ReadNoticePage(const Endpoints& endpoints) {
  const GbkText section = NoticeSection(WinHttpRequest(endpoints.notice_url));
  ShowProgress(20);
  SetCaption(标签_公告, "公告："_gbk + NoticeField(section, "文本3"_gbk) + NoticeField(section, "文本4"_gbk));
  ShowProgress(30);
  const double announced = ValueToNumber(NoticeField(section, "文本1"_gbk));
  {
    std::lock_guard lock(shared_state_lock);
    latest_version = announced;
  }
  if (TextCompareExact(NoticeField(section, "B_SS_SRCALL$", "$END"), "隐藏qq群"_gbk)) {
    SetVisible(图片框_加入qq群, false);
    SetVisible(标签_官方交流, false);
  }
  ShowProgress(40);
  const GbkText key = NoticeField(section, "文本9"_gbk) + NoticeField(section, "文本10"_gbk);
  {
    std::lock_guard lock(shared_state_lock);
    group_join_key = key;
  }
  ShowProgress(50);
  return !section.IsEmpty();
}

// The forum page, read beside the notice page rather than after it: it depends on nothing
// the notice page gives, and both are read on every start before the offer, so only the
// wire sees the overlap. The helper is a worker like the others (the program's end waits for
// it); it holds no lock and shares nothing but the page it hands back.
std::future<GbkText> ReadForumPageBeside(const Endpoints& endpoints) {
  auto page = std::make_shared<std::promise<GbkText>>();
  std::future<GbkText> read = page->get_future();
  if (!ThreadStart([page, url = endpoints.forum_url] { page->set_value(WinHttpRequest(url)); })) {
    page->set_value(WinHttpRequest(endpoints.forum_url));  // no thread to be had: read in its turn
  }
  return read;
}

// Shows the use count, which the forum page's read count gives. Waits for the page; its
// helper thread has ended when this returns.
void ShowUseCount(std::future<GbkText> forum_page) {
  const GbkText forum = forum_page.get();
  SetCaption(标签_累计使用, UseCountCaption(TextBetween(forum, "阅读："_gbk, "</li>")));
  ShowProgress(60);
}

// Offers the announced version when it is newer than the program, in a box that speaks for
// MainWindow (modal to it until answered). True when the user took the offer:
// NewVersionWindow has come and gone and MainWindow is destroyed, so nothing else may run. Without a notice the check was not made, and the status says so rather than that
// the program is up to date.
bool OfferUpdate(bool notice_read) {
  double announced = 0.0;
  {
    std::lock_guard lock(shared_state_lock);
    announced = latest_version;
  }
  if (!IsNewerVersion(announced)) {
    SetCaption(标签_更新状态, notice_read ? "已是最新版"_gbk : "检查失败"_gbk);
    return false;
  }
  if (MessageBoxShow(MainWindow, "发现新版本，是否进入下载界面？"_gbk, MessageBoxButtons::kOkCancel) ==
      MessageBoxAnswer::kOk) {
    WindowLoad(NewVersionWindow, /*modal=*/true);
    WindowDestroy(MainWindow);
    return true;
  }
  SetCaption(标签_更新状态, "发现新版本"_gbk);
  PropertyWrite(MainWindow, 标签_更新状态, Property::kTextColour, kDeclinedOfferColour);
  PropertyWrite(MainWindow, 标签_更新状态, Property::kMousePointer, static_cast<int32_t>(MousePointer::kHand));
  return false;
}

}  // namespace

GbkText UseCountCaption(const GbkText& read_count) {
  return "累计使用："_gbk + ValueToText(ValueToNumber(read_count) + kUseCountAddend);
}

bool IsNewerVersion(double announced) { return announced - kProgramVersion > kNumberTolerance; }

void RunStartupWork(const Endpoints& endpoints) {
  ShowProgress(0);
  std::future<GbkText> forum_page = ReadForumPageBeside(endpoints);
  const bool notice_read = ReadNoticePage(endpoints);
  ShowUseCount(std::move(forum_page));
  if (OfferUpdate(notice_read)) return;
  ApplyStoredSettings();
  SettleFavouritesFolder();
  LoadHomeListAtStart(endpoints);
  WinHttpRequest(endpoints.counter_url);
}

bool StartStartupThread(const EventArgs&) {
  // No worker, no check: the status must not go on saying that one is under way.
  if (!ThreadStart([] { RunStartupWork(ProgramEndpoints()); })) SetCaption(标签_更新状态, "检查失败"_gbk);
  return true;
}
