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
  static void SetFilling(PictureRing& ring, bool filling) {
    std::lock_guard lock(ring.lock);
    ring.filling = filling;
  }
  // Waits until the logged list requests reach at least the given number and no worker runs.
  // A worker counts as running from the moment it is started, so none can add a request after
  // that.
  static std::vector<std::string> SettledListRequests(std::size_t at_least) {
    PumpUntil([&] { return ListRequests().size() >= at_least && WorkersRunning() == 0; });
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
      for (int i = 0; i < kPictures; ++i) RingPush(sets_ring, ByteArray(std::to_string(p) + ":" + std::to_string(i)));
      ++finished;
    });
  }
  std::vector<int> last_seen(kPushers, -1);
  int popped = 0;
  while (finished < kPushers || RingCount(sets_ring) > 0) {
    const ByteArray picture = RingPop(sets_ring);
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
  RingPush(sets_ring, ByteArray(std::string("one too many")));
  EXPECT_EQ(RingCount(sets_ring), 128);
  {
    std::lock_guard lock(sets_ring.lock);
    EXPECT_EQ(sets_ring.ring, kept);
  }
  // Popping an empty ring gives the empty picture and changes nothing.
  RingReset(sets_ring, 0);
  RingPush(sets_ring, ByteArray(std::string("a")));
  RingPop(sets_ring);
  EXPECT_TRUE(RingPop(sets_ring).IsEmpty());
  {
    std::lock_guard lock(sets_ring.lock);
    EXPECT_EQ(sets_ring.ring_read, 1);
    EXPECT_EQ(sets_ring.ring_write, 1);
    EXPECT_EQ(sets_ring.ring_count, 0);
  }
  // Both indices wrap from 127 to 0.
  for (int i = 0; i < 126; ++i) {
    RingPush(sets_ring, ByteArray(std::string("x")));
    RingPop(sets_ring);
  }
  RingPush(sets_ring, ByteArray(std::string("at 127")));
  RingPush(sets_ring, ByteArray(std::string("at 0")));
  {
    std::lock_guard lock(sets_ring.lock);
    EXPECT_EQ(sets_ring.ring_read, 127);
    EXPECT_EQ(sets_ring.ring_write, 1);
  }
  EXPECT_EQ(RingPop(sets_ring), ByteArray(std::string("at 127")));
  EXPECT_EQ(RingPop(sets_ring), ByteArray(std::string("at 0")));
  // A ring whose capacity was never set takes nothing.
  RingReset(search_ring, 0, 0);
  RingPush(search_ring, ByteArray(std::string("dropped")));
  EXPECT_EQ(RingCount(search_ring), 0);
  EXPECT_TRUE(RingPop(search_ring).IsEmpty());
}

TEST_F(PictureRingTest, StartIfLowStartsAtSixtyFourNotAtSixtyFiveAndNeverBesideAnotherFill) {
  // Site pages past the list's end hold no pictures, so a worker's passes show only as
  // list requests: two of them, never a third.
  Fill(sets_ring, 64, 100000);
  StartPrefetchIfLow(kSetsTab);
  EXPECT_EQ(SettledListRequests(2),
            (std::vector<std::string>{"/article/list/?page=100001", "/article/list/?page=100002"}));

  Gallery().ClearLog();
  Fill(sets_ring, 65, 100000);
  StartPrefetchIfLow(kSetsTab);
  EXPECT_EQ(WorkersRunning(), 0);
  EXPECT_TRUE(SettledListRequests(0).empty());

  // A fill of the ring under way (a pre-fill, or a worker): none starts beside it.
  Fill(sets_ring, 64, 100000);
  SetFilling(sets_ring, true);
  StartPrefetchIfLow(kSetsTab);
  EXPECT_EQ(WorkersRunning(), 0);
  SetFilling(sets_ring, false);
  EXPECT_TRUE(SettledListRequests(0).empty());
}

TEST_F(PictureRingTest, APassThatLeavesTheRingAboveHalfIsTheLast) {
  Fill(sets_ring, 30, 0);
  StartPrefetchIfLow(kSetsTab);
  EXPECT_EQ(SettledListRequests(1), std::vector<std::string>{"/article/list/?page=1"});
  EXPECT_EQ(RingCount(sets_ring), 70);
  for (int i = 0; i < 30; ++i) RingPop(sets_ring);
  // The page's pictures follow the placeholders in list order.
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(RingPop(sets_ring).Bytes(), PictureBytes({"article", 1, i})) << i;
}

TEST_F(PictureRingTest, ARingFullInMidPageLeavesTheRestOfThatPageForNobody) {
  // The third list's 120 pictures a site page do not fit beside 64 others.
  RingReset(search_ring, 0, 128, GbkText(Gallery().HttpUrl("/zz/list?page=")));
  for (int i = 0; i < 64; ++i) RingPush(search_ring, ByteArray(std::string("placeholder")));
  StartRingPrefetch(kHomeListTab);
  EXPECT_EQ(SettledListRequests(1), std::vector<std::string>{"/zz/list?page=1"});
  EXPECT_EQ(RingCount(search_ring), 128);
  const auto pictures = LoggedTargets(Gallery(), IsPictureRequest);
  ASSERT_EQ(pictures.size(), 64u) << "no picture is fetched without a free slot";
  EXPECT_EQ(pictures.back(), GalleryPicture({"zz", 1, 64}).Path());

  for (int i = 0; i < 64; ++i) RingPop(search_ring);
  Gallery().ClearLog();
  StartPrefetchIfLow(kHomeListTab);
  const auto next = SettledListRequests(1);
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next.front(), "/zz/list?page=2") << "the next worker goes on with the following site page";
}

TEST_F(PictureRingTest, APrefillShowsTheFirstEightAndTheRestOfItsListComesBeforeTheNextSitePage) {
  const auto addresses = [](int count) {
    TextArray urls;
    for (int i = 1; i <= count; ++i) urls.Append(GbkText("//127.0.0.1:" + std::to_string(Gallery().HttpPort()) +
                                                         GalleryPicture{"article", 3, i}.Path()));
    return urls;
  };
  const auto blank_boxes = [] {
    for (int k = 0; k < 8; ++k) PropertyWrite(MainWindow, kSetsGrid.boxes[k], Property::kPicture, ByteArray());
  };
  // Its fill has ended: the worker it handed the rest to, past the list's end, added nothing.
  const auto fill_ended = [] {
    std::lock_guard lock(sets_ring.lock);
    return !sets_ring.filling && WorkersRunning() == 0;
  };
  blank_boxes();

  // A list of fewer than eight is a page of its own: shown with a blank box, not left in the
  // ring under a tab that shows nothing; none at all is a page missing.
  RingReset(sets_ring, 100000, 128);
  EXPECT_TRUE(PrefillRing(kSetsTab, addresses(7), GridTurn::Take(kSetsTab)));
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Box(kSetsGrid, k).Bytes(), PictureBytes({"article", 3, k + 1})) << k + 1;
  EXPECT_TRUE(Box(kSetsGrid, 7).IsEmpty());
  EXPECT_EQ(ReadTabState(kSetsTab).view, PageView::kShown);
  ASSERT_TRUE(PumpUntil(fill_ended));
  EXPECT_EQ(RingCount(sets_ring), 0);

  RingReset(sets_ring, 100000, 128);
  EXPECT_TRUE(PrefillRing(kSetsTab, TextArray(), GridTurn::Take(kSetsTab)));
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(Box(kSetsGrid, k).IsEmpty()) << k + 1;
  EXPECT_EQ(ReadTabState(kSetsTab).view, PageView::kMissing);
  ASSERT_TRUE(PumpUntil(fill_ended));

  RingReset(sets_ring, 100000, 128);
  EXPECT_TRUE(PrefillRing(kSetsTab, addresses(8), GridTurn::Take(kSetsTab)));
  EXPECT_TRUE(GridShows(kSetsGrid, "article", 3, 1));
  ASSERT_TRUE(PumpUntil(fill_ended));
  EXPECT_EQ(RingCount(sets_ring), 0);

  // Forty: the first eight shown by the time it returns, the rest and then site page 2 into
  // the ring on a worker, in that order, until it is past half full.
  blank_boxes();
  Gallery().ClearLog();
  RingReset(sets_ring, 1, 128);
  EXPECT_TRUE(PrefillRing(kSetsTab, addresses(40), GridTurn::Take(kSetsTab)));
  EXPECT_TRUE(GridShows(kSetsGrid, "article", 3, 1));
  ASSERT_TRUE(PumpUntil(fill_ended));
  EXPECT_EQ(ListRequests(), std::vector<std::string>{"/article/list/?page=2"});
  ASSERT_EQ(RingCount(sets_ring), 32 + 40);
  for (int i = 9; i <= 40; ++i) EXPECT_EQ(RingPop(sets_ring).Bytes(), PictureBytes({"article", 3, i})) << i;
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(RingPop(sets_ring).Bytes(), PictureBytes({"article", 2, i})) << i;
}

// A site page the gallery does not give (no answer, or a page with an error status) is not
// used up: the worker ends there, and the next one asks for that site page again instead of
// skipping it for good.
TEST_F(PictureRingTest, ASitePageTheGalleryDoesNotGiveIsAskedForAgain) {
  struct Case {
    const char* what;
    const char* list;    // the ring's list up to the site page
    const char* absent;  // targets the gallery does not answer ("": none)
  };
  const Case cases[] = {
      {"no answer", "/article/list/?page=", "/article/list/"},
      {"an error status", "/fault/status/500?page=", ""},
  };
  struct GalleryBack {
    ~GalleryBack() { Gallery().Admin("POST", "absent?target="); }
  } back;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gallery().Admin("POST", std::string("absent?target=") + c.absent);
    RingReset(search_ring, 4, 128, GbkText(Gallery().HttpUrl(c.list)));
    Gallery().ClearLog();
    for (int worker = 1; worker <= 2; ++worker) {
      ASSERT_TRUE(StartRingPrefetch(kHomeListTab));
      ASSERT_TRUE(PumpUntil([] { return WorkersRunning() == 0; }));
    }
    // A request on a kept connection that ends unanswered is made once more on a new one, so
    // a worker may ask twice; it asks for nothing else.
    const std::vector<std::string> asked = ListRequests();
    EXPECT_GE(asked.size(), 2u);
    for (const std::string& target : asked) EXPECT_EQ(target, std::string(c.list) + "5") << "a site page skipped";
    EXPECT_EQ(RingCount(search_ring), 0);
    std::lock_guard lock(search_ring.lock);
    EXPECT_EQ(search_ring.prefetch_site_page, 4);
  }
}

// A reset while a worker is in the middle of a site page ends that worker's fill: the picture
// it was downloading is dropped, and it takes no further site page of the new list either,
// which a fill of its own would fetch in order.
TEST_F(PictureRingTest, AResetEndsTheFillUnderWay) {
  struct Release {
    ~Release() { Gallery().Admin("POST", "hold/release"); }
  } release;
  RingReset(search_ring, 0, 128, GbkText(Gallery().HttpUrl("/article/list/?page=")));
  Gallery().Admin("POST", "hold?target=/img/article/1/3.");
  StartRingPrefetch(kHomeListTab);
  ASSERT_TRUE(PumpUntil([] { return Gallery().Admin("GET", "hold").find("\"held\": 1") != std::string::npos; }));
  EXPECT_EQ(RingCount(search_ring), 2);

  RingReset(search_ring, 1, std::nullopt, GbkText(Gallery().HttpUrl("/photo/list/?page=")));
  Gallery().ClearLog();
  Gallery().Admin("POST", "hold/release");
  ASSERT_TRUE(PumpUntil([] { return WorkersRunning() == 0; }));
  EXPECT_EQ(RingCount(search_ring), 0) << "a picture cut from the old list showed after the reset";
  EXPECT_TRUE(ListRequests().empty()) << "the ended fill went on with the new list";
  std::lock_guard lock(search_ring.lock);
  EXPECT_EQ(search_ring.prefetch_site_page, 1);
  EXPECT_FALSE(search_ring.filling);
}

}  // namespace
