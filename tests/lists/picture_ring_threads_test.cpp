// The quick-find rings: their invariants while many workers push and the window thread
// pops, the edge steps of push and pop, and the prefetch workers against the local gallery
// (start-if-low, at most two passes, a ring full in mid-page, a reset while a worker runs).
#include <atomic>
#include <thread>

#include "app/lists/picture_ring.h"
#include "app/lists/ring_prefetch.h"
#include "list_tabs_fixture.h"

namespace {

class PictureRingTest : public ListTabsTest {
 protected:
  // The ring holds count placeholder pictures and its workers continue after site_page.
  static void Fill(PictureRing& ring, int count, int site_page) {
    RingReset(ring, site_page, 128);
    for (int i = 0; i < count; ++i) RingPush(ring, ByteArray(std::string("placeholder")));
  }
  static int32_t Running(PictureRing& ring) {
    std::lock_guard lock(ring.lock);
    return ring.prefetch_running;
  }
  static void SetRunning(PictureRing& ring, int32_t running) {
    std::lock_guard lock(ring.lock);
    ring.prefetch_running = running;
  }
  // Waits until the logged list requests reach at least the given number and no worker of
  // the ring runs, then a little longer, so that a further request would show.
  static std::vector<std::string> SettledListRequests(PictureRing& ring, std::size_t at_least) {
    PumpUntil([&] { return ListRequests().size() >= at_least && Running(ring) == 0; });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    PumpUntil([&] { return Running(ring) == 0; });
    return ListRequests();
  }
  static void ExpectInvariants(PictureRing& ring) {
    std::lock_guard lock(ring.lock);
    ASSERT_GE(ring.ring_count, 0);
    ASSERT_LE(ring.ring_count, ring.ring_capacity);
    ASSERT_LE(ring.ring_capacity, kRingSlots);
    ASSERT_LT(ring.ring_read, ring.ring_capacity);
    ASSERT_LT(ring.ring_write, ring.ring_capacity);
    ASSERT_EQ(ring.ring_write, (ring.ring_read + ring.ring_count) % ring.ring_capacity);
  }
};

TEST_F(PictureRingTest, ManyPushersAndOnePopperKeepTheInvariantsAndEachPushersOrder) {
  RingReset(sets_ring, 0, 128);
  constexpr int kPushers = 6, kPictures = 3000;
  std::atomic<int> finished = 0;
  std::vector<std::thread> pushers;
  for (int p = 0; p < kPushers; ++p) {
    pushers.emplace_back([p, &finished] {
      for (int i = 0; i < kPictures; ++i) SetsRingPush(ByteArray(std::to_string(p) + ":" + std::to_string(i)));
      ++finished;
    });
  }
  std::vector<int> last_seen(kPushers, -1);
  int popped = 0;
  while (finished < kPushers || RingCount(sets_ring) > 0) {
    const ByteArray picture = SetsRingPop();
    ExpectInvariants(sets_ring);
    if (picture.IsEmpty()) continue;
    ++popped;
    const std::string& text = picture.Bytes();
    const int pusher = std::stoi(text.substr(0, text.find(':')));
    const int sequence = std::stoi(text.substr(text.find(':') + 1));
    ASSERT_GT(sequence, last_seen[pusher]) << "a pusher's pictures come out in the order pushed";
    last_seen[pusher] = sequence;
  }
  for (std::thread& pusher : pushers) pusher.join();
  EXPECT_GT(popped, 0);
  EXPECT_EQ(RingCount(sets_ring), 0);
}

TEST_F(PictureRingTest, EdgeStepsOfPushAndPop) {
  // A full ring drops a push and leaves every slot as it was.
  Fill(sets_ring, 128, 0);
  const PictureArray kept = [] {
    std::lock_guard lock(sets_ring.lock);
    return sets_ring.ring;
  }();
  SetsRingPush(ByteArray(std::string("one too many")));
  EXPECT_EQ(RingCount(sets_ring), 128);
  {
    std::lock_guard lock(sets_ring.lock);
    EXPECT_EQ(sets_ring.ring, kept);
  }
  // Popping an empty ring gives the empty picture and changes nothing.
  RingReset(sets_ring, 0);
  SetsRingPush(ByteArray(std::string("a")));
  SetsRingPop();
  EXPECT_TRUE(SetsRingPop().IsEmpty());
  {
    std::lock_guard lock(sets_ring.lock);
    EXPECT_EQ(sets_ring.ring_read, 1);
    EXPECT_EQ(sets_ring.ring_write, 1);
    EXPECT_EQ(sets_ring.ring_count, 0);
  }
  // Both indices wrap from 127 to 0.
  for (int i = 0; i < 126; ++i) {
    SetsRingPush(ByteArray(std::string("x")));
    SetsRingPop();
  }
  SetsRingPush(ByteArray(std::string("at 127")));
  SetsRingPush(ByteArray(std::string("at 0")));
  {
    std::lock_guard lock(sets_ring.lock);
    EXPECT_EQ(sets_ring.ring_read, 127);
    EXPECT_EQ(sets_ring.ring_write, 1);
  }
  EXPECT_EQ(SetsRingPop(), ByteArray(std::string("at 127")));
  EXPECT_EQ(SetsRingPop(), ByteArray(std::string("at 0")));
  // A ring whose capacity was never set takes nothing.
  RingReset(search_ring, 0, 0);
  SearchRingPush(ByteArray(std::string("dropped")));
  EXPECT_EQ(RingCount(search_ring), 0);
  EXPECT_TRUE(SearchRingPop().IsEmpty());
}

TEST_F(PictureRingTest, StartIfLowStartsAtSixtyFourNotAtSixtyFiveAndNeverWhileAWorkerRuns) {
  // Site pages past the list's end hold no pictures, so a worker's passes show only as
  // list requests: two of them, never a third.
  Fill(sets_ring, 64, 100000);
  StartPrefetchIfLow(kSetsTab);
  EXPECT_EQ(SettledListRequests(sets_ring, 2),
            (std::vector<std::string>{"/article/list/?page=100001", "/article/list/?page=100002"}));

  Gallery().ClearLog();
  Fill(sets_ring, 65, 100000);
  StartPrefetchIfLow(kSetsTab);
  EXPECT_TRUE(SettledListRequests(sets_ring, 0).empty());

  Fill(sets_ring, 64, 100000);
  SetRunning(sets_ring, 1);
  StartPrefetchIfLow(kSetsTab);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(ListRequests().empty());
  SetRunning(sets_ring, 0);
}

TEST_F(PictureRingTest, APassThatLeavesTheRingAboveHalfIsTheLast) {
  Fill(sets_ring, 30, 0);
  StartPrefetchIfLow(kSetsTab);
  EXPECT_EQ(SettledListRequests(sets_ring, 1), std::vector<std::string>{"/article/list/?page=1"});
  EXPECT_EQ(RingCount(sets_ring), 70);
  for (int i = 0; i < 30; ++i) SetsRingPop();
  // The page's pictures follow the placeholders in list order.
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(SetsRingPop().Bytes(), PictureBytes({"article", 1, i})) << i;
}

TEST_F(PictureRingTest, ARingFullInMidPageLeavesTheRestOfThatPageForNobody) {
  // The third list's 120 pictures a site page do not fit beside 64 others.
  RingReset(search_ring, 0, 128, GbkText(Gallery().HttpUrl("/zz/list?page=")));
  for (int i = 0; i < 64; ++i) SearchRingPush(ByteArray(std::string("placeholder")));
  StartRingPrefetch(kHomeListTab);
  EXPECT_EQ(SettledListRequests(search_ring, 1), std::vector<std::string>{"/zz/list?page=1"});
  EXPECT_EQ(RingCount(search_ring), 128);
  const auto pictures = LoggedTargets(Gallery(), IsPictureRequest);
  ASSERT_EQ(pictures.size(), 64u) << "no picture is fetched without a free slot";
  EXPECT_EQ(pictures.back(), GalleryPicture({"zz", 1, 64}).Path());

  for (int i = 0; i < 64; ++i) SearchRingPop();
  Gallery().ClearLog();
  StartPrefetchIfLow(kHomeListTab);
  const auto next = SettledListRequests(search_ring, 1);
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next.front(), "/zz/list?page=2") << "the next worker goes on with the following site page";
}

TEST_F(PictureRingTest, APrefillShowsTheFirstEightAsSoonAsTheyAreInAndKeepsTheRest) {
  const auto addresses = [](int count) {
    TextArray urls;
    for (int i = 1; i <= count; ++i) urls.Append(GbkText("//127.0.0.1:" + std::to_string(Gallery().HttpPort()) +
                                                         GalleryPicture{"article", 3, i}.Path()));
    return urls;
  };
  for (int k = 0; k < 8; ++k) PropertyWrite(MainWindow, kSetsGrid.boxes[k], Property::kPicture, ByteArray());

  // A list of fewer than eight is a page of its own: shown with a blank box, not left in the
  // ring under a tab that shows nothing; none at all is a page missing.
  RingReset(sets_ring, 1, 128);
  EXPECT_TRUE(PrefillRing(kSetsTab, addresses(7), GridTurn::Take(kSetsTab)));
  EXPECT_EQ(RingCount(sets_ring), 0);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Box(kSetsGrid, k).Bytes(), PictureBytes({"article", 3, k + 1})) << k + 1;
  EXPECT_TRUE(Box(kSetsGrid, 7).IsEmpty());
  EXPECT_EQ(ReadTabState(kSetsTab).view, PageView::kShown);

  RingReset(sets_ring, 1, 128);
  EXPECT_TRUE(PrefillRing(kSetsTab, TextArray(), GridTurn::Take(kSetsTab)));
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(Box(kSetsGrid, k).IsEmpty()) << k + 1;
  EXPECT_EQ(ReadTabState(kSetsTab).view, PageView::kMissing);

  RingReset(sets_ring, 1, 128);
  EXPECT_TRUE(PrefillRing(kSetsTab, addresses(8), GridTurn::Take(kSetsTab)));
  EXPECT_EQ(RingCount(sets_ring), 0);
  EXPECT_TRUE(GridShows(kSetsGrid, "article", 3, 1));

  for (int k = 0; k < 8; ++k) PropertyWrite(MainWindow, kSetsGrid.boxes[k], Property::kPicture, ByteArray());
  RingReset(sets_ring, 1, 128);
  EXPECT_TRUE(PrefillRing(kSetsTab, addresses(40), GridTurn::Take(kSetsTab)));
  EXPECT_TRUE(GridShows(kSetsGrid, "article", 3, 1));
  ASSERT_EQ(RingCount(sets_ring), 32);
  for (int i = 9; i <= 40; ++i) EXPECT_EQ(SetsRingPop().Bytes(), PictureBytes({"article", 3, i})) << i;
}

TEST_F(PictureRingTest, PicturesCutBeforeAResetNeverShowAfterIt) {
  GalleryServer slow({"--response-delay-ms", "30"});
  RingReset(search_ring, 0, 128, GbkText(slow.HttpUrl("/article/list/?page=")));
  StartRingPrefetch(kHomeListTab);
  ASSERT_TRUE(PumpUntil([] { return RingCount(search_ring) >= 2; }));
  // A new list whose pages hold nothing: whatever the running worker still fetches from the
  // old one must be dropped.
  RingReset(search_ring, 100000, std::nullopt, GbkText(slow.HttpUrl("/photo/list/?page=")));
  PumpUntil([] { return Running(search_ring) == 0; });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  PumpUntil([] { return Running(search_ring) == 0; });
  EXPECT_EQ(RingCount(search_ring), 0);
  std::lock_guard lock(search_ring.lock);
  EXPECT_GE(search_ring.prefetch_site_page, 100001) << "a further pass continued after the reset's site page";
}

}  // namespace
