// The program-wide state: what InitGlobals creates and what FreeGlobals releases.
#include <gtest/gtest.h>

#include "app/program_entry.h"
#include "app/program_state.h"
#include "start_values.h"

namespace {

// What a case changes of the program-wide state is put back after it.
class ProgramState : public ::testing::Test {
 protected:
  void TearDown() override { ResetProgramState(); }
};

TEST_F(ProgramState, InitGlobalsCreatesEmptyListsAndTwoRingsOf128EmptySlots) {
  InitGlobals();
  EXPECT_TRUE(gif_cache_files.IsEmpty());
  EXPECT_TRUE(sets_image_urls.IsEmpty());
  EXPECT_TRUE(home_image_urls.IsEmpty());
  EXPECT_TRUE(search_image_urls.IsEmpty());
  EXPECT_TRUE(edit_tab_image_urls.IsEmpty());
  for (const PictureRing* ring : {&sets_ring, &search_ring}) {
    ASSERT_EQ(ring->ring.size(), 128u);
    for (const ByteArray& slot : ring->ring) EXPECT_TRUE(slot.IsEmpty());
  }
  // Everything else keeps its start value until the start-up work runs.
  EXPECT_TRUE(favourite_dir.IsEmpty());
  EXPECT_FALSE(search_quick_find);
  EXPECT_FALSE(sets_quick_find);
  EXPECT_EQ(sets_tab_loaded, FirstVisit::kNotYet);
  EXPECT_EQ(edit_tab_loaded, FirstVisit::kNotYet);
  EXPECT_EQ(search_ring.ring_capacity, 0);
  EXPECT_EQ(sets_ring.ring_capacity, 0);
  EXPECT_EQ(latest_version, 0.0);
}

TEST_F(ProgramState, FreeGlobalsReleasesEveryTextPictureAndList) {
  InitGlobals();
  const GbkText some("x");
  const ByteArray picture(std::string("GIF89a"));
  favourite_dir = search_url_prefix = group_join_key = update_share_id = some;
  RingReset(search_ring, 0, 128, some);
  editor_loaded_picture = picture;
  for (TextArray* list : {&gif_cache_files, &sets_image_urls, &home_image_urls, &search_image_urls,
                          &edit_tab_image_urls}) {
    list->Append(some);
  }
  RingReset(sets_ring, 0, 128);
  RingPush(sets_ring, picture);
  RingPush(search_ring, picture);

  FreeGlobals();

  for (const GbkText* text : {&favourite_dir, &search_url_prefix, &group_join_key,
                              &update_share_id, &search_ring.prefetch_url_prefix}) {
    EXPECT_TRUE(text->IsEmpty());
  }
  EXPECT_TRUE(editor_loaded_picture.IsEmpty());
  for (const TextArray* list : {&gif_cache_files, &sets_image_urls, &home_image_urls, &search_image_urls,
                                &edit_tab_image_urls}) {
    EXPECT_TRUE(list->IsEmpty());
  }
  // The slots stay, empty, and the closed rings take no more pictures from a late worker.
  for (PictureRing* ring : {&sets_ring, &search_ring}) {
    ASSERT_EQ(ring->ring.size(), 128u);
    for (const ByteArray& slot : ring->ring) EXPECT_TRUE(slot.IsEmpty());
    RingPush(*ring, picture);
    EXPECT_EQ(RingCount(*ring), 0);
  }
}

TEST_F(ProgramState, FreeGlobalsOnNeverStoredValuesIsHarmless) {
  InitGlobals();
  FreeGlobals();
  FreeGlobals();
  EXPECT_EQ(sets_ring.ring.size(), 128u);
}

}  // namespace
