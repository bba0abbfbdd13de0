#include "app/lists/ring_prefetch.h"

#include "app/lists/grid_filler.h"
#include "app/lists/image_urls.h"
#include "app/lists/paging.h"
#include "app/lists/paging_controls.h"
#include "app/lists/paging_table.h"
#include "app/windows/main_window_controls.h"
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

void Prefetch(const ListTab& tab) {
  PictureRing& ring = *tab.ring;
  {
    std::lock_guard lock(ring.lock);
    if (ring.closed) return;
    ring.prefetch_running = true;
  }
  for (int pass = 0; pass < 2; ++pass) {
    int32_t site_page = 0;
    uint64_t generation = 0;
    GbkText prefix;
    {
      std::lock_guard lock(ring.lock);
      if (ring.closed || !IsLow(ring)) break;
      site_page = ++ring.prefetch_site_page;
      generation = ring.generation;
      if (tab.ring_has_url_prefix) prefix = ring.prefetch_url_prefix;
    }
    if (!tab.ring_has_url_prefix) prefix = ListUrlPrefix(tab);
    TextArray urls;
    ParseImageUrls(WinHttpRequest(prefix + ValueToText(site_page)), urls);
    for (const GbkText& url : urls) {
      // A full ring ends the pass: the rest of the page is never fetched.
      if (!RoomFor(ring, generation)) break;
      RingPush(ring, WinInetRequest(CompleteImageUrl(url)), generation);
    }
  }
  std::lock_guard lock(ring.lock);
  if (!ring.closed) ring.prefetch_running = false;
}

}  // namespace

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
  size_t downloaded = 0;
  for (const GbkText& url : urls) {
    if (!RoomFor(ring, generation)) break;
    const ByteArray picture = WinInetRequest(CompleteImageUrl(url));
    if (!turn.Held()) {
      SetPrefilling(ring, false);
      return false;
    }
    // The first page is decoded while the rest of it downloads.
    if (!shown && downloaded < boxes.size()) DecodePictureAhead(MainWindow, boxes[downloaded++], picture);
    RingPush(ring, picture, generation);
    if (!shown && RingCount(ring) >= kPicturesPerPage) {
      FillBoxesFromRing(tab);
      shown = true;
    }
  }
  SetPrefilling(ring, false);
  return true;
}

bool StartRingPrefetch(const ListTab& tab) {
  // The rows are program-wide constants: the worker may keep the reference.
  return ThreadStart([&tab] { Prefetch(tab); });
}

bool ShowFirstPageThroughRing(const ListTab& tab, const TextArray& urls, const GridTurn& turn) {
  if (!QuickFindOn(tab)) return false;
  // The tab pages through the ring from here: the next page acts at once, even while the
  // pre-fill goes on, and the other moves wait for quick find to be switched off.
  ListTabState state = ReadTabState(tab);
  state.source = PageSource::kRingAlone;
  WriteTabState(tab, state);
  UpdatePagingControls(tab);
  // Another action took the tab during the pre-fill: it shows what it was asked for.
  if (!PrefillRing(tab, urls, turn)) return true;
  StartRingPrefetch(tab);
  if (urls.IsEmpty()) EndLoading(*tab.grid, LoadEnd::kFailed);
  return true;
}
