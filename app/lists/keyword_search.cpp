#include "app/lists/keyword_search.h"

#include <mutex>
#include <optional>

#include "app/endpoints.h"
#include "app/lists/grid_filler.h"
#include "app/lists/grid_turn.h"
#include "app/lists/image_urls.h"
#include "app/lists/list_loading.h"
#include "app/lists/list_counts.h"
#include "app/lists/paging.h"
#include "app/lists/paging_table.h"
#include "app/lists/picture_ring.h"
#include "app/lists/ring_prefetch.h"
#include "app/lists/tab_view.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/dialogs.h"
#include "runtime/properties.h"
#include "web/percent_encode.h"
#include "web/text_markers.h"

namespace {

// The search holds these disabled from its first step to its last.
constexpr ControlId kPagingControls[] = {搜索_首页, 搜索_上一页, 搜索_下一页, 搜索_跳页, 搜索_跳页编辑框};

GbkText FirstResultPageUrl(const GbkText& encoded) {
  return ProgramEndpoints().gallery_https + GbkText("/search?keyword=") + encoded;
}

GbkText ResultPagePrefix(const GbkText& encoded) {
  return ProgramEndpoints().gallery_https + GbkText("/search?type=photo&more=1&keyword=") + encoded +
         GbkText("&page=");
}

// The first page of results: with quick find its first eight into the boxes and the rest of
// the page, then result site page 2 on, into the ring in the background; else the grid.
// Results that fit one page need no ring. False when another action took the tab meanwhile.
bool ShowFirstResults(const TextArray& urls, int32_t results, const GridTurn& turn) {
  if (!QuickFindOn(kKeywordResultsTab) || results <= kPicturesPerPage) {
    return FillGrid(kKeywordResultsTab, urls, 1, turn);
  }
  return PrefillRing(kKeywordResultsTab, urls, turn);
}

}  // namespace

GbkText EncodeKeyword(std::string_view typed_utf8) {
  return GbkText(PercentEncode(typed_utf8, IsLetterDigitDashOrDot));
}

bool SearchByKeyword(const EventArgs&) {
  // The tab is this search's from here (app/lists/grid_turn.h): paging held still, and the
  // tab marked loading.
  GridTurn turn = GridTurn::Take(kKeywordResultsTab,
                                 std::vector<ControlId>(std::begin(kPagingControls), std::end(kPagingControls)));
  PropertyWrite(MainWindow, 搜索_跳页编辑框, Property::kText, GbkText());
  turn.MarkLoading();

  // The first result page for the keyword as typed: the gallery takes it in UTF-8, so even the
  // characters GBK cannot hold are searched for as they are.
  const GbkText encoded = EncodeKeyword(PropertyReadTypedUtf8(MainWindow, 搜索_搜索框));
  const std::optional<GbkText> answer = RequestListPage(FirstResultPageUrl(encoded));
  if (!turn.Held()) return true;
  const GbkText page = answer.value_or(GbkText());
  const int32_t results = ResultCountFromText(TextBetween(page, "查看更多 <span>（"_gbk, "条）</span>"_gbk));

  // No result, or no page of results (no answer, or an error status): the tab goes on as it
  // was, and the user is told which.
  if (results < 1) {
    turn.GiveBack();
    MessageBoxShow(MainWindow, answer ? "没有搜索到内容，换个关键词试试吧"_gbk : "搜索失败了，请稍后再试试吧"_gbk);
    return true;
  }

  // Otherwise the results become the tab's list: the keyword results mode, the prefix of
  // their later pages and the page count, their page 1 still to come; and a ring ready for
  // them, from result site page 2.
  TextArray urls;
  ParseImageUrls(page, urls);
  if (!turn.Held()) return true;
  search_url_prefix = ResultPagePrefix(encoded);
  // Every result has a page: the last one may hold fewer than eight.
  const int32_t page_count = (results + kPicturesPerPage - 1) / kPicturesPerPage;
  {
    std::lock_guard lock(shared_state_lock);
    search_mode = SearchMode::kKeywordResults;
    search_image_urls = urls;
    search_tab = ListTabState{.page = 1, .site_page = 1, .page_count = page_count, .item_count = results};
  }
  ResetRingFor(kKeywordResultsTab, 1);
  if (!ShowFirstResults(urls, results, turn)) return true;
  RunPagingRules(kKeywordResultsTab);
  return true;
}

bool SearchOnEnter(const EventArgs& args) {
  if (args.character == kEnterCharacter) SearchByKeyword(args);
  return true;
}
