// A quick-find ring: up to 128 prefetched pictures in a fixed array of slots, filled by
// prefetch workers and emptied eight at a time by the tab's next-page button. Every field
// is read and written under the ring's own lock, held for one step at a time and never
// across a request, a download, a property write or a thread start.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "base/gbk_text.h"

// One slot per picture of a quick-find ring.
using PictureArray = std::vector<ByteArray>;
inline constexpr int32_t kRingSlots = 128;

// Invariants after every step: 0 <= ring_count <= ring_capacity <= 128; the indices lie
// below ring_capacity once it is set; ring_write = (ring_read + ring_count) mod capacity.
struct PictureRing {
  std::mutex lock;              // the ring's own lock
  PictureArray ring;            // the 128 slots, made once by InitGlobals
  int32_t ring_capacity = 0;    // slots in use: 0 until the tab's first load sets 128
  int32_t ring_count = 0;       // pictures held
  int32_t ring_read = 0;        // 0-based slot of the oldest picture
  int32_t ring_write = 0;       // 0-based slot the next push fills
  // A fill of the ring's generation is under way (a first page's pre-fill, then the worker
  // it hands the rest of its list to, or a worker on its own). The ring has one at a time, so
  // its pictures come in the order of the list; a reset ends it (its pushes drop from then
  // on), and the next fill may begin.
  bool filling = false;
  int32_t prefetch_site_page = 0;   // last site page a worker took, or the reset's caller loaded
  // The last site page of the ring's list, by its page count; 0 while that count is unknown.
  // No worker takes a site page past it.
  int32_t last_site_page = 0;
  GbkText prefetch_url_prefix;  // search ring: the list URL the site page is appended to
  // The page count a worker read from site page 1 of the ring's list, for a tab whose count a
  // default stood in for; nothing until then, and again after every reset.
  std::optional<int32_t> page_count_read;
  // Raised by every reset. A worker takes it with its site page and its pushes count only
  // while it is unchanged, so pictures cut from a list before a reset never show after it.
  uint64_t generation = 0;
  // Set by the end routine: from then on no step changes the ring and workers stop.
  bool closed = false;
};

// The two instances (program-wide state).
extern PictureRing sets_ring;    // image-set tab, filled into tt_图片框1..8
extern PictureRing search_ring;  // search tab, filled into ss_图片框1..8

// Generic steps, each one locked step of the given ring.
// Appends a copy unless the ring is full (a capacity of 0 is always full), closed, or the
// push belongs to an older generation than the ring's (stale: dropped). Gives the picture's
// place among those held, 0 the next to pop; nothing when it was dropped.
std::optional<int32_t> RingPush(PictureRing& ring, const ByteArray& picture,
                                std::optional<uint64_t> generation = std::nullopt);
// The oldest picture, removed; the empty picture when the ring is empty.
ByteArray RingPop(PictureRing& ring);
int32_t RingCount(PictureRing& ring);
// Copies of up to count oldest pictures, left in the ring (fewer when it holds fewer).
PictureArray RingPeek(PictureRing& ring, int32_t count);
// Empties the ring and stores the site page the next worker continues after and the list's
// last site page (0: not known); optionally sets the capacity and (search ring) the URL
// prefix. Starts a new generation, with no fill under way.
void RingReset(PictureRing& ring, int32_t site_page, std::optional<int32_t> capacity = std::nullopt,
               std::optional<GbkText> url_prefix = std::nullopt, int32_t last_site_page = 0);
// A fill of the ring's current generation begins: its generation, which its pushes carry;
// nothing while another fill of that generation is under way, or the ring is closed.
std::optional<uint64_t> RingBeginFill(PictureRing& ring);
// The fill of that generation has ended; the next one may begin. Nothing changes when a reset
// has come since: the fill under way then is no longer this one.
void RingEndFill(PictureRing& ring, uint64_t generation);
// InitGlobals: 128 empty slots, every counter at its start value, open again.
void RingInit(PictureRing& ring);
// FreeGlobals: releases the pictures and closes the ring, so no worker changes it again.
void RingClose(PictureRing& ring);
