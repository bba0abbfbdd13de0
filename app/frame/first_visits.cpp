#include "app/frame/first_visits.h"

#include <mutex>
#include <optional>

#include "app/lists/grid_filler.h"
#include "app/lists/grid_turn.h"
#include "app/lists/image_urls.h"
#include "app/lists/list_loading.h"
#include "app/lists/paging_table.h"
#include "app/lists/picture_ring.h"
#include "app/lists/ring_prefetch.h"
#include "app/lists/tab_view.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/properties.h"

namespace {

// The third list's size is fixed.
constexpr int32_t kEditListPageCount = 66;

// The picture addresses of a list page, or what the list held when the page yields none. Cut
// into a list of its own: the parse lets window messages run.
TextArray ImageUrlsOr(const GbkText& page, const TextArray& kept) {
  TextArray urls = kept;
  ParseImageUrls(page, urls);
  return urls;
}

}  // namespace

void LoadSetsTabFirstPage() {
  // The tab is this load's from here (app/lists/grid_turn.h).
  const GridTurn turn = GridTurn::Take(kSetsTab);
  const std::optional<GbkText> answer = RequestListPage(ListUrl(kSetsTab, 1));
  if (!turn.Held()) return;
  const GbkText page = answer.value_or(GbkText());
  const int32_t page_count = PageCountFromPage(kSetsTab, page);
  if (!turn.Held()) return;
  const TextArray urls = ImageUrlsOr(page, sets_image_urls);
  if (!turn.Held()) return;
  // Its page 1 still to come; without site page 1 the default count stands in until a move
  // can read it.
  sets_image_urls = urls;
  sets_tab = ListTabState{.page = 1, .site_page = 1, .page_count = page_count, .counted = answer.has_value()};

  if (ShowFirstPageThroughRing(kSetsTab, urls, turn)) return;
  turn.MarkLoading();
  if (FillGrid(kSetsTab, urls, 1, turn)) RunPagingRules(kSetsTab);
}

void LoadEditTabFirstPage() {
  const GridTurn turn = GridTurn::Take(kEditTab);
  const std::optional<GbkText> answer = RequestListPage(ListUrl(kEditTab, 1));
  if (!turn.Held()) return;
  const TextArray urls = ImageUrlsOr(answer.value_or(GbkText()), edit_tab_image_urls);
  if (!turn.Held()) return;
  turn.MarkLoading();
  // Its page 1 still to come, of a list of fixed size.
  edit_tab_image_urls = urls;
  edit_tab = ListTabState{.page = 1, .site_page = 1, .page_count = kEditListPageCount};
  if (FillGrid(kEditTab, urls, 1, turn)) RunPagingRules(kEditTab);
}
