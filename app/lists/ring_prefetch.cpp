#include "app/lists/ring_prefetch.h"

#include "app/lists/grid_filler.h"
#include "app/lists/image_urls.h"
#include "app/lists/paging_table.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/picture_decode_ahead.h"
#include "runtime/properties.h"
#include "runtime/threads.h"
#include "web/page_request.h"
#include "web/resource_request.h"

namespace {

// What differs between the two rings besides their state.
struct RingRoute {
  PictureRing& ring;
  const GridControls& grid;
  bool own_url_prefix;  // search ring: the prefix is a field of the ring; image sets: fixed
  void (*entry)();
};

// Low: no more than half the capacity held (64 of 128 is low, 65 is not).
bool IsLow(const PictureRing& ring) { return ring.ring_count - ring.ring_capacity / 2.0 <= 0.0000001; }

// The worker's check before each download: room left, and no reset or end since the pass
// took its site page.
bool RoomFor(PictureRing& ring, uint64_t generation) {
  std::lock_guard lock(ring.lock);
  return !ring.closed && ring.generation == generation && ring.ring_count < ring.ring_capacity;
}

void FillBoxes(const RingRoute& route) {
  for (ControlId box : route.grid.boxes) PropertyWrite(MainWindow, box, Property::kPicture, RingPop(route.ring));
  // The next page is decoded while this one is looked at.
  const PictureArray next = RingPeek(route.ring, kPicturesPerPage);
  for (std::size_t k = 0; k < next.size(); ++k) DecodePictureAhead(MainWindow, route.grid.boxes[k], next[k]);
}

void StartIfLow(const RingRoute& route) {
  bool start = false;
  {
    std::lock_guard lock(route.ring.lock);
    start = IsLow(route.ring) && route.ring.prefetch_running == 0 && !route.ring.prefilling;
  }
  if (start) ThreadStart(route.entry);
}

void SetPrefilling(PictureRing& ring, bool prefilling) {
  std::lock_guard lock(ring.lock);
  ring.prefilling = prefilling;
}

bool Prefill(const RingRoute& route, const TextArray& urls, const GridTurn& turn) {
  uint64_t generation = 0;
  {
    std::lock_guard lock(route.ring.lock);
    generation = route.ring.generation;
    route.ring.prefilling = true;
  }
  bool shown = false;
  size_t downloaded = 0;
  for (const GbkText& url : urls) {
    if (!RoomFor(route.ring, generation)) break;
    const ByteArray picture = WinInetRequest(CompleteImageUrl(url));
    if (!turn.Held()) {
      SetPrefilling(route.ring, false);
      return false;
    }
    // The first page is decoded while the rest of it downloads.
    if (!shown && downloaded < route.grid.boxes.size()) DecodePictureAhead(MainWindow, route.grid.boxes[downloaded++], picture);
    RingPush(route.ring, picture, generation);
    if (!shown && RingCount(route.ring) >= kPicturesPerPage) {
      FillBoxes(route);
      shown = true;
    }
  }
  SetPrefilling(route.ring, false);
  return true;
}

void PrefetchThread(const RingRoute& route) {
  PictureRing& ring = route.ring;
  {
    std::lock_guard lock(ring.lock);
    if (ring.closed) return;
    ring.prefetch_running = 1;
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
      if (route.own_url_prefix) prefix = ring.prefetch_url_prefix;
    }
    if (!route.own_url_prefix) prefix = ListUrlPrefix(kSetsTab);
    TextArray urls;
    ParseImageUrls(WinHttpRequest(prefix + ValueToText(site_page)), urls);
    for (const GbkText& url : urls) {
      // A full ring ends the pass: the rest of the page is never fetched.
      if (!RoomFor(ring, generation)) break;
      RingPush(ring, WinInetRequest(CompleteImageUrl(url)), generation);
    }
  }
  std::lock_guard lock(ring.lock);
  if (!ring.closed) ring.prefetch_running = 0;
}

const RingRoute kSetsRoute{sets_ring, kSetsGrid, false, SetsPrefetchThreadEntry};
const RingRoute kSearchRoute{search_ring, kSearchGrid, true, SearchPrefetchThreadEntry};

}  // namespace

void FillSetsBoxesFromRing() { FillBoxes(kSetsRoute); }
void FillSearchBoxesFromRing() { FillBoxes(kSearchRoute); }
void StartSetsPrefetchIfLow() { StartIfLow(kSetsRoute); }
void StartSearchPrefetchIfLow() { StartIfLow(kSearchRoute); }
bool PrefillSetsRing(const TextArray& urls, const GridTurn& turn) { return Prefill(kSetsRoute, urls, turn); }
bool PrefillSearchRing(const TextArray& urls, const GridTurn& turn) { return Prefill(kSearchRoute, urls, turn); }
void SetsPrefetchThreadEntry() { PrefetchThread(kSetsRoute); }
void SearchPrefetchThreadEntry() { PrefetchThread(kSearchRoute); }
