#include "app/lists/ring_prefetch.h"

#include "app/lists/image_urls.h"
#include "app/lists/paging.h"
#include "app/lists/paging_table.h"
#include "app/lists/tab_view.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/picture_decode_ahead.h"
#include "runtime/properties.h"
#include "runtime/threads.h"
#include "web/page_request.h"
#include "web/resource_request.h"

namespace {

// Low: no more than half the capacity held (64 of 128 is low, 65 is not).
bool IsLow(const PictureRing& ring) { return ring.ring_count - ring.ring_capacity / 2.0 <= kNumberTolerance; }

// The list's last site page by its page count; 0 (none) while no count is known.
int32_t LastSitePage(const ListTab& tab, int32_t page_count) {
  if (page_count < 1) return 0;
  return page_count / tab.pages_per_site_page + (page_count % tab.pages_per_site_page != 0 ? 1 : 0);
}

// The worker's check before each download: room left, and no reset or end since the pass
// took its site page.
bool RoomFor(PictureRing& ring, uint64_t generation) {
  std::lock_guard lock(ring.lock);
  return !ring.closed && ring.generation == generation && ring.ring_count < ring.ring_capacity;
}

void SetPrefilling(PictureRing& ring, bool prefilling) {
  std::lock_guard lock(ring.lock);
  ring.prefilling = prefilling;
}

// The next site page of the ring's list for a pass, with the list's URL up to the number and
// the ring's generation; nothing when the ring is not low, is closed, or its list has no
// further site page.
struct SitePageTaken {
  int32_t site_page;
  uint64_t generation;
  GbkText prefix;
};
std::optional<SitePageTaken> TakeNextSitePage(const ListTab& tab) {
  PictureRing& ring = *tab.ring;
  std::lock_guard lock(ring.lock);
  if (ring.closed || !IsLow(ring)) return std::nullopt;
  if (ring.last_site_page > 0 && ring.prefetch_site_page >= ring.last_site_page) return std::nullopt;
  SitePageTaken taken{++ring.prefetch_site_page, ring.generation, GbkText()};
  if (tab.ring_has_url_prefix) taken.prefix = ring.prefetch_url_prefix;
  return taken;
}

// The gallery did not answer for the site page: it is not used up, so the next pass or
// worker asks for it again, unless a reset or a later site page came meanwhile.
void GiveBackSitePage(PictureRing& ring, const SitePageTaken& taken) {
  std::lock_guard lock(ring.lock);
  if (ring.generation == taken.generation && ring.prefetch_site_page == taken.site_page) --ring.prefetch_site_page;
}

void KeepPageCountRead(PictureRing& ring, int32_t page_count, uint64_t generation) {
  std::lock_guard lock(ring.lock);
  if (ring.generation == generation) ring.page_count_read = page_count;
}

void Prefetch(const ListTab& tab) {
  PictureRing& ring = *tab.ring;
  for (int pass = 0; pass < 2; ++pass) {
    std::optional<SitePageTaken> taken = TakeNextSitePage(tab);
    if (!taken) break;
    if (!tab.ring_has_url_prefix) taken->prefix = ListUrlPrefix(tab);
    const GbkText page = WinHttpRequest(taken->prefix + ValueToText(taken->site_page));
    // No answer: asking for the pages after it now would skip this one for good.
    if (page.IsEmpty()) {
      GiveBackSitePage(ring, *taken);
      break;
    }
    if (taken->site_page == 1 && tab.page_link_marker != nullptr) {
      KeepPageCountRead(ring, PageCountFromPage(tab, page), taken->generation);
    }
    TextArray urls;
    ParseImageUrls(page, urls);
    for (const GbkText& url : urls) {
      // A full ring ends the pass: the rest of the page is never fetched.
      if (!RoomFor(ring, taken->generation)) break;
      RingPush(ring, WinInetRequest(CompleteImageUrl(url)), taken->generation);
    }
  }
  std::lock_guard lock(ring.lock);
  if (!ring.closed) --ring.prefetch_running;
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
  bool start = false;
  {
    std::lock_guard lock(tab.ring->lock);
    start = IsLow(*tab.ring) && !tab.ring->prefetch_running && !tab.ring->prefilling;
  }
  if (start) StartRingPrefetch(tab);
}

bool PrefillRing(const ListTab& tab, const TextArray& urls, const GridTurn& turn) {
  PictureRing& ring = *tab.ring;
  const auto& boxes = tab.grid->boxes;
  uint64_t generation = 0;
  {
    std::lock_guard lock(ring.lock);
    generation = ring.generation;
    ring.prefilling = true;
  }
  bool shown = false;
  int64_t downloaded = 0;
  for (const GbkText& url : urls) {
    if (!RoomFor(ring, generation)) break;
    const ByteArray picture = WinInetRequest(CompleteImageUrl(url));
    if (!turn.Held()) {
      SetPrefilling(ring, false);
      return false;
    }
    // The first page is decoded while the rest of it downloads.
    if (!shown && downloaded < static_cast<int64_t>(boxes.size())) DecodePictureAhead(MainWindow, boxes[downloaded], picture);
    ++downloaded;
    turn.ShowProgress(static_cast<int32_t>(10 + 80 * downloaded / urls.Count()));
    RingPush(ring, picture, generation);
    if (!shown && RingCount(ring) >= kPicturesPerPage) {
      FillBoxesFromRing(tab);
      MarkPageShown(tab);
      shown = true;
    }
  }
  SetPrefilling(ring, false);
  if (shown) return true;
  // A list of fewer than eight shows what it has; none shows its page as missing.
  if (RingCount(ring) > 0) {
    FillBoxesFromRing(tab);
    MarkPageShown(tab);
  } else {
    ShowMissingPage(tab);
  }
  return true;
}

bool StartRingPrefetch(const ListTab& tab) {
  {
    std::lock_guard lock(tab.ring->lock);
    if (tab.ring->closed) return false;
    ++tab.ring->prefetch_running;
  }
  // The rows are program-wide constants: the worker may keep the reference.
  if (ThreadStart([&tab] { Prefetch(tab); })) return true;
  std::lock_guard lock(tab.ring->lock);
  if (!tab.ring->closed) --tab.ring->prefetch_running;
  return false;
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
  // The tab pages through the ring from here: the next page acts at once, even while the
  // pre-fill goes on, and the other moves wait for quick find to be switched off.
  ChangeTabState(tab, [](ListTabState& state) { state.source = PageSource::kRingAlone; });
  turn.MarkLoading();
  // Site page 1 is in hand, so the worker begins after it; without it, with it.
  ResetRingFor(tab, urls.IsEmpty() ? 0 : 1);
  // Another action took the tab during the pre-fill: it shows what it was asked for.
  if (!PrefillRing(tab, urls, turn)) return true;
  StartRingPrefetch(tab);
  return true;
}
