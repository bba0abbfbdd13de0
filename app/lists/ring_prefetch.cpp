#include "app/lists/ring_prefetch.h"

#include <algorithm>

#include "app/lists/grid_filler.h"
#include "app/lists/image_urls.h"
#include "app/lists/list_loading.h"
#include "app/lists/paging.h"
#include "app/lists/paging_table.h"
#include "app/lists/tab_view.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/picture_decode_ahead.h"
#include "runtime/properties.h"
#include "runtime/threads.h"
#include "web/resource_request.h"

namespace {

// Low: no more than half the capacity held (64 of 128 is low, 65 is not).
bool IsLow(const PictureRing& ring) { return ring.ring_count - ring.ring_capacity / 2.0 <= kNumberTolerance; }

// The list's last site page by its page count; 0 (none) while no count is known.
int32_t LastSitePage(const ListTab& tab, int32_t page_count) {
  if (page_count < 1) return 0;
  return page_count / tab.pages_per_site_page + (page_count % tab.pages_per_site_page != 0 ? 1 : 0);
}

// Items first..last of a list: what a fill goes on with after the page on show.
TextArray ItemsFrom(const TextArray& urls, int32_t first) {
  TextArray rest;
  for (int32_t item = std::max(first, 1); item <= urls.Count(); ++item) rest.Append(urls.At(item));
  return rest;
}

// The fill's check before each download: room left, and no reset or end since it began.
bool RoomFor(PictureRing& ring, uint64_t generation) {
  std::lock_guard lock(ring.lock);
  return !ring.closed && ring.generation == generation && ring.ring_count < ring.ring_capacity;
}

// The next site page of the ring's list for a pass of the fill of that generation, with the
// list's URL up to the number; nothing when a reset has ended that fill, the ring is not low
// or closed, or its list has no further site page.
struct SitePageTaken {
  int32_t site_page;
  GbkText prefix;
};
std::optional<SitePageTaken> TakeNextSitePage(const ListTab& tab, uint64_t generation) {
  PictureRing& ring = *tab.ring;
  std::lock_guard lock(ring.lock);
  if (ring.closed || ring.generation != generation || !IsLow(ring)) return std::nullopt;
  if (ring.last_site_page > 0 && ring.prefetch_site_page >= ring.last_site_page) return std::nullopt;
  SitePageTaken taken{++ring.prefetch_site_page, GbkText()};
  if (tab.ring_has_url_prefix) taken.prefix = ring.prefetch_url_prefix;
  return taken;
}

// The gallery did not answer for the site page: it is not used up, so the next pass or
// worker asks for it again, unless a reset or a later site page came meanwhile.
void GiveBackSitePage(PictureRing& ring, int32_t site_page, uint64_t generation) {
  std::lock_guard lock(ring.lock);
  if (ring.generation == generation && ring.prefetch_site_page == site_page) --ring.prefetch_site_page;
}

void KeepPageCountRead(PictureRing& ring, int32_t page_count, uint64_t generation) {
  std::lock_guard lock(ring.lock);
  if (ring.generation == generation) ring.page_count_read = page_count;
}

// Downloads the listed pictures into the ring in list order while there is room. A picture
// that lands among the next eight to show is decoded ahead for its box meanwhile.
void PushPictures(const ListTab& tab, const TextArray& urls, uint64_t generation) {
  for (const GbkText& url : urls) {
    // A full ring ends the pass: the rest of the page is never fetched.
    if (!RoomFor(*tab.ring, generation)) return;
    const ByteArray picture = WinInetRequest(CompleteImageUrl(url));
    const std::optional<int32_t> place = RingPush(*tab.ring, picture, generation);
    if (place && *place < kPicturesPerPage) DecodePictureAhead(MainWindow, tab.grid->boxes[*place], picture);
  }
}

// A fill of the ring on a worker: the rest of a list page that the window thread began, then
// at most two passes over the site pages after it.
void Fill(const ListTab& tab, uint64_t generation, const TextArray& rest) {
  PictureRing& ring = *tab.ring;
  PushPictures(tab, rest, generation);
  for (int pass = 0; pass < 2; ++pass) {
    std::optional<SitePageTaken> taken = TakeNextSitePage(tab, generation);
    if (!taken) break;
    if (!tab.ring_has_url_prefix) taken->prefix = ListUrlPrefix(tab);
    const std::optional<GbkText> page = RequestListPage(taken->prefix + ValueToText(taken->site_page));
    // No answer: asking for the pages after it now would skip this one for good.
    if (!page) {
      GiveBackSitePage(ring, taken->site_page, generation);
      break;
    }
    if (taken->site_page == 1 && tab.page_link_marker != nullptr) {
      KeepPageCountRead(ring, PageCountFromPage(tab, *page), generation);
    }
    TextArray urls;
    ParseImageUrls(*page, urls);
    PushPictures(tab, urls, generation);
  }
  RingEndFill(ring, generation);
}

// Goes on with the fill of that generation on a worker, from the rest of a list page. The fill
// ends when no thread can be started for it.
bool StartFill(const ListTab& tab, uint64_t generation, TextArray rest) {
  // The rows are program-wide constants: the worker may keep the reference.
  if (ThreadStart([&tab, generation, rest = std::move(rest)] { Fill(tab, generation, rest); })) return true;
  RingEndFill(*tab.ring, generation);
  return false;
}

}  // namespace

void ResetRingFor(const ListTab& tab, int32_t site_page) {
  const ListTabState state = ReadTabState(tab);
  std::optional<GbkText> prefix;
  if (tab.ring_has_url_prefix) prefix = ListUrlPrefix(tab);
  RingReset(*tab.ring, site_page, kRingSlots, std::move(prefix), LastSitePage(tab, state.page_count));
}

void FillBoxesFromRing(const ListTab& tab) {
  const auto& boxes = tab.grid->boxes;
  for (ControlId box : boxes) PropertyWrite(MainWindow, box, Property::kPicture, RingPop(*tab.ring));
  // The next page is decoded while this one is looked at.
  const PictureArray next = RingPeek(*tab.ring, kPicturesPerPage);
  for (std::size_t k = 0; k < next.size(); ++k) DecodePictureAhead(MainWindow, boxes[k], next[k]);
}

void StartPrefetchIfLow(const ListTab& tab) {
  bool low = false;
  {
    std::lock_guard lock(tab.ring->lock);
    low = IsLow(*tab.ring);
  }
  if (low) StartRingPrefetch(tab);
}

bool PrefillRing(const ListTab& tab, const TextArray& urls, const GridTurn& turn) {
  // The fill begins with the page shown, so that nothing starts another beside it.
  const std::optional<uint64_t> generation = RingBeginFill(*tab.ring);
  if (!FillGrid(tab, urls, 1, turn)) {
    if (generation) RingEndFill(*tab.ring, *generation);
    return false;
  }
  if (generation) StartFill(tab, *generation, ItemsFrom(urls, kPicturesPerPage + 1));
  return true;
}

bool StartRingPrefetch(const ListTab& tab) {
  const std::optional<uint64_t> generation = RingBeginFill(*tab.ring);
  return generation && StartFill(tab, *generation, TextArray());
}

void TakeCountReadByRing(const ListTab& tab) {
  if (ReadTabState(tab).counted) return;
  std::optional<int32_t> count;
  {
    std::lock_guard lock(tab.ring->lock);
    count = tab.ring->page_count_read;
  }
  if (!count) return;
  ChangeTabState(tab, [&](ListTabState& state) {
    state.page_count = *count;
    state.counted = true;
  });
  std::lock_guard lock(tab.ring->lock);
  tab.ring->last_site_page = LastSitePage(tab, *count);
}

bool ShowFirstPageThroughRing(const ListTab& tab, const TextArray& urls, const GridTurn& turn) {
  if (!QuickFindOn(tab)) return false;
  // The tab pages through the ring from here: the next page acts once the first eight are on
  // show, and the other moves wait for quick find to be switched off.
  ChangeTabState(tab, [](ListTabState& state) { state.source = PageSource::kRingAlone; });
  turn.MarkLoading();
  // Site page 1 is in hand, so the worker begins after it; without it, with it.
  ResetRingFor(tab, urls.IsEmpty() ? 0 : 1);
  // Another action took the tab meanwhile: it shows what it was asked for.
  (void)PrefillRing(tab, urls, turn);
  return true;
}

void FollowShownPageWithRing(const ListTab& tab) {
  if (tab.ring == nullptr || !QuickFindOn(tab)) return;
  const ListTabState state = ReadTabState(tab);
  // The item after the page shown, on the loaded site page.
  const int32_t next_item = ((state.page - 1) % tab.pages_per_site_page + 1) * kPicturesPerPage + 1;
  ResetRingFor(tab, state.site_page);
  const std::optional<uint64_t> generation = RingBeginFill(*tab.ring);
  if (generation) StartFill(tab, *generation, ItemsFrom(CopyTabList(tab), next_item));
}
