// FreeGlobals runs on the window thread while a prefetch worker may still take ring steps
// and the start-up worker may still write the shared state; each side holds the variable's
// lock, so the end neither races nor leaves a worker indexing a released ring.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/program_entry.h"
#include "app/program_state.h"
#include "start_values.h"

namespace {

TEST(FreeGlobalsRace, WorkersStepThroughRingsAndSharedStateWhileTheEndReleasesThem) {
  InitGlobals();
  std::atomic<bool> stop = false;
  std::thread prefetch([&] {
    const ByteArray picture(std::string("\x89PNG fake"));
    while (!stop) {
      RingPush(search_ring, picture);
      RingPop(search_ring);
      RingReset(search_ring, 0, 128, GbkText("http://127.0.0.1/search?page="));
    }
  });
  std::thread startup([&] {
    while (!stop) {
      std::lock_guard lock(shared_state_lock);
      home_image_urls.Append(GbkText("http://127.0.0.1/img/1.png"));
      favourite_dir = GbkText("/tmp/favourites");
    }
  });
  for (int round = 0; round < 200; ++round) FreeGlobals();
  stop = true;
  prefetch.join();
  startup.join();
  EXPECT_EQ(search_ring.ring.size(), 128u);
  ResetProgramState();  // the closed rings and whatever the workers wrote last
}

}  // namespace
