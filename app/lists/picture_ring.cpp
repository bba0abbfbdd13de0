/*
 * Carries out each step of the quick-find rings under the ring's own lock. Pushes fill ring_write
 * and pops take from ring_read, both wrapping modulo ring_capacity. Every reset, init and close
 * raises the generation, so pushes and fill ends from before it are ignored, and the filling flag
 * lets one fill begin per generation. RingInit has to run before the first reset, since it makes
 * the slots that the capacity is clamped to.
 */
#include "app/lists/picture_ring.h"

#include <algorithm>

PictureRing sets_ring;
PictureRing search_ring;

std::optional<int32_t> RingPush(PictureRing& ring, const ByteArray& picture, std::optional<uint64_t> generation) {
  std::lock_guard lock(ring.lock);
  // With a capacity of 0 the count is already at it, so every push is refused.
  if (ring.closed || ring.ring_count >= ring.ring_capacity) return std::nullopt;
  // A push without a generation is taken whatever the generation.
  if (generation && *generation != ring.generation) return std::nullopt;
  ring.ring[ring.ring_write] = picture;
  ring.ring_write = (ring.ring_write + 1) % ring.ring_capacity;
  // The place before the increment: a ring already holding 3 pictures answers 3, three pops before
  // this one.
  return ring.ring_count++;
}

ByteArray RingPop(PictureRing& ring) {
  std::lock_guard lock(ring.lock);
  // Nothing moves on an empty ring.
  if (ring.ring_count == 0) return ByteArray();
  // Moved out: a popped slot is never read again before a push overwrites it.
  ByteArray picture = std::move(ring.ring[ring.ring_read]);
  // The slot is emptied explicitly rather than left in its moved-from state.
  ring.ring[ring.ring_read] = ByteArray();
  ring.ring_read = (ring.ring_read + 1) % ring.ring_capacity;
  --ring.ring_count;
  return picture;
}

PictureArray RingPeek(PictureRing& ring, int32_t count) {
  std::lock_guard lock(ring.lock);
  PictureArray pictures;
  for (int32_t k = 0; k < std::min(count, ring.ring_count); ++k) {
    // Reads wrap like pops: with ring_read 126 and capacity 128, k = 3 reads slot 1.
    pictures.push_back(ring.ring[(ring.ring_read + k) % ring.ring_capacity]);
  }
  return pictures;
}

int32_t RingCount(PictureRing& ring) {
  std::lock_guard lock(ring.lock);
  return ring.ring_count;
}

void RingReset(PictureRing& ring, int32_t site_page, std::optional<int32_t> capacity,
               std::optional<GbkText> url_prefix, int32_t last_site_page) {
  std::lock_guard lock(ring.lock);
  // A closed ring stays as it is, generation included.
  if (ring.closed) return;
  ring.ring_count = 0;
  ring.ring_read = 0;
  ring.ring_write = 0;
  ring.prefetch_site_page = site_page;
  // The slots were made for 128; a larger capacity would index past them.
  if (capacity) ring.ring_capacity = std::clamp(*capacity, 0, static_cast<int32_t>(ring.ring.size()));
  if (url_prefix) ring.prefetch_url_prefix = std::move(*url_prefix);
  ring.last_site_page = last_site_page;
  ring.page_count_read.reset();
  ring.filling = false;
  // A fill of an earlier generation now has its pushes dropped and its RingEndFill ignored.
  ++ring.generation;
}

std::optional<uint64_t> RingBeginFill(PictureRing& ring) {
  std::lock_guard lock(ring.lock);
  if (ring.closed || ring.filling) return std::nullopt;
  ring.filling = true;
  return ring.generation;
}

void RingEndFill(PictureRing& ring, uint64_t generation) {
  std::lock_guard lock(ring.lock);
  // A reset since this fill began means the flag belongs to a newer fill and stays set.
  if (ring.generation == generation) ring.filling = false;
}

void RingInit(PictureRing& ring) {
  std::lock_guard lock(ring.lock);
  ring.ring.assign(kRingSlots, ByteArray());
  ring.ring_capacity = ring.ring_count = ring.ring_read = ring.ring_write = 0;
  ring.prefetch_site_page = 0;
  ring.last_site_page = 0;
  ring.page_count_read.reset();
  ring.filling = false;
  ring.prefetch_url_prefix = GbkText();
  ++ring.generation;
  ring.closed = false;
}

void RingClose(PictureRing& ring) {
  std::lock_guard lock(ring.lock);
  // The slots are emptied but kept, so the vector size that RingReset clamps to is unchanged.
  for (ByteArray& slot : ring.ring) slot = ByteArray();
  ring.ring_count = ring.ring_read = ring.ring_write = 0;
  ring.prefetch_url_prefix = GbkText();
  ++ring.generation;
  ring.closed = true;
}
