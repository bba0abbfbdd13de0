// Quick find in the real MainWindow: the switch, the next page from the ring, too few
// pictures ready, the last page, switching off, and the two tabs' switches apart.
#include <QWidget>

#include "app/lists/paging.h"
#include "app/lists/ring_prefetch.h"
#include "list_tabs_fixture.h"

namespace {

// Each test starts with both tabs' quick-find switches off, their rings emptied and the search
// mode on the home list.
class QuickFindTest : public ListTabsTest {
 protected:
  // The base SetUp runs first so MainWindow and both tabs exist. A ticked box is clicked rather
  // than written so that its click handler clears the shared flag too. Workers are awaited before
  // the reset so none pushes into the emptied ring afterwards.
  void SetUp() override {
    ListTabsTest::SetUp();
    for (const ListTab* tab : {&kHomeListTab, &kSetsTab}) {
      if (PropertyReadInt(MainWindow, tab->quick_find_box, Property::kChecked) == 1) Click(tab->quick_find_box);
      WaitForWorkers();
      RingReset(*tab->ring, 0, 128);  // as the first load sets the capacity
    }
    // search_mode is shared with worker threads, so it is set under shared_state_lock like the
    // flags Flag reads.
    std::lock_guard lock(shared_state_lock);
    search_mode = SearchMode::kHomeList;
  }
  // Ticked reads the check box on screen and Flag the shared flag the tab's code acts on; the
  // tests check both because the two can differ.
  static bool Ticked(const ListTab& tab) { return PropertyReadInt(MainWindow, tab.quick_find_box, Property::kChecked) == 1; }
  static bool Flag(const ListTab& tab) {
    std::lock_guard lock(shared_state_lock);
    return *tab.quick_find;
  }
};

TEST_F(QuickFindTest, SwitchedOnAtPageSevenTheNextPageShowsTheFirstEightOfSitePageOne) {
  PrepareTab(kSetsTab, 195);
  TypeIntoJumpBox(kSetsTab, "7");
  Click(kSetsTab.jump_button);
  ASSERT_TRUE(GridShows(kSetsGrid, "article", 2, 9));
  // The bytes of site page 1's first eight pictures are asked for here, before the log is cleared,
  // so the log afterwards holds only what the switch itself asks for.
  for (int k = 0; k < 8; ++k) PictureBytes({"article", 1, 1 + k});
  Gallery().ClearLog();

  // Switching on restarts the count at page 1 and locks the backward and jump controls, but the
  // grid is left as it was.
  Click(kSetsTab.quick_find_box);
  ASSERT_TRUE(Ticked(kSetsTab));
  EXPECT_TRUE(Flag(kSetsTab));
  EXPECT_EQ(Caption(kSetsTab.page_label), "1/195");
  for (ControlId control : {kSetsTab.first_button, kSetsTab.previous_button, kSetsTab.jump_button, kSetsTab.jump_box}) {
    EXPECT_TRUE(Disabled(control)) << control;
  }
  EXPECT_TRUE(GridShows(kSetsGrid, "article", 2, 9)) << "the grid keeps page 7 until the next click";

  // The click takes eight pictures from the ring, so the test waits until eight are there.
  ASSERT_TRUE(PumpUntil([] { return RingCount(sets_ring) >= 8; }));
  Click(kSetsTab.next_button);
  EXPECT_TRUE(GridShows(kSetsGrid, "article", 1, 1));
  EXPECT_EQ(Caption(kSetsTab.page_label), "2/195");
  // The first list request after the switch is for site page 1, where quick find begins.
  const auto lists = ListRequests();
  ASSERT_FALSE(lists.empty());
  EXPECT_EQ(lists.front(), "/article/list/?page=1");

  // The following eight come in order, without a request on the window thread.
  ASSERT_TRUE(PumpUntil([] { return RingCount(sets_ring) >= 8; }));
  Click(kSetsTab.next_button);
  EXPECT_TRUE(GridShows(kSetsGrid, "article", 1, 9));
  EXPECT_EQ(Caption(kSetsTab.page_label), "3/195");

  // Switched off: site page 1 as page 1, the jump usable again, first and previous not.
  WaitForWorkers();
  Gallery().ClearLog();
  // Switching off reloads site page 1 as page 1, with exactly one list request. First and previous
  // stay disabled because page 1 has nothing before it.
  Click(kSetsTab.quick_find_box);
  EXPECT_FALSE(Flag(kSetsTab));
  EXPECT_EQ(ListRequests(), std::vector<std::string>{"/article/list/?page=1"});
  EXPECT_TRUE(GridShows(kSetsGrid, "article", 1, 1));
  EXPECT_EQ(Caption(kSetsTab.page_label), "1/195");
  EXPECT_FALSE(Disabled(kSetsTab.jump_button));
  EXPECT_FALSE(Disabled(kSetsTab.jump_box));
  EXPECT_TRUE(Disabled(kSetsTab.first_button));
  EXPECT_TRUE(Disabled(kSetsTab.previous_button));
}

TEST_F(QuickFindTest, SevenReadyShowsTheBalloonAndTheLastPageDisablesNext) {
  PrepareTab(kHomeListTab, 1568);
  Click(kHomeListTab.quick_find_box);
  ASSERT_TRUE(Flag(kHomeListTab));
  WaitForWorkers();
  // A site page far past the list's end: later workers find nothing to push.
  RingReset(search_ring, 100000, std::nullopt, GbkText(Gallery().HttpUrl("/photo/list/?page=")));
  // Seven distinct byte strings are pushed, one short of a page, so the order they come out in can
  // be checked later.
  for (int i = 0; i < 7; ++i) RingPush(search_ring, ByteArray(std::string("picture ") + char('1' + i)));
  // The first box is emptied so that its staying empty proves the click showed nothing.
  PropertyWrite(MainWindow, kSearchGrid.boxes[0], Property::kPicture, ByteArray());
  QWidget* balloon = ControlWidget(MainWindow, 气球提示框1);
  ASSERT_NE(balloon, nullptr);
  // The balloon is hidden first so that seeing it afterwards proves this click showed it.
  balloon->hide();

  Click(kHomeListTab.next_button);
  EXPECT_TRUE(balloon->isVisible());
  EXPECT_EQ(Caption(kHomeListTab.page_label), "1/1568");
  // With seven ready the click takes nothing: the count stays at seven and the page at 1.
  EXPECT_EQ(RingCount(search_ring), 7);
  EXPECT_TRUE(Box(kSearchGrid, 0).IsEmpty());

  // The eighth arrives: the eight come out together, in the order pushed.
  RingPush(search_ring, ByteArray(std::string("picture 8")));
  // The tab's state is set so that this click lands on the last page, 1568 of 1568.
  WriteTabState(kHomeListTab, ListTabState{1567, 1, 1568});
  Click(kHomeListTab.next_button);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Box(kSearchGrid, k).Bytes(), std::string("picture ") + char('1' + k));
  EXPECT_EQ(Caption(kHomeListTab.page_label), "1568/1568");
  EXPECT_TRUE(Disabled(kHomeListTab.next_button));
}

TEST_F(QuickFindTest, TheTwoTabsSwitchesAreIndependent) {
  PrepareTab(kHomeListTab, 1568);
  PrepareTab(kSetsTab, 195);
  // Sets' first and previous are enabled so the test can see that switching the home tab does not
  // disable them.
  for (ControlId control : {kSetsTab.first_button, kSetsTab.previous_button}) {
    PropertyWrite(MainWindow, control, Property::kDisabled, int32_t{0});
  }
  // The ring's site page is read under the ring's own lock, which guards it against workers.
  const auto sets_site_page = [] {
    std::lock_guard lock(sets_ring.lock);
    return sets_ring.prefetch_site_page;
  };
  // Sets' ring is put at site page 7; it should still be 7 after the home tab is switched.
  RingReset(sets_ring, 7);
  Gallery().ClearLog();

  Click(kHomeListTab.quick_find_box);
  EXPECT_TRUE(Flag(kHomeListTab));
  EXPECT_FALSE(Flag(kSetsTab));
  EXPECT_FALSE(Ticked(kSetsTab));
  EXPECT_EQ(sets_site_page(), 7);
  for (ControlId control : {kSetsTab.first_button, kSetsTab.previous_button, kSetsTab.jump_button, kSetsTab.jump_box}) {
    EXPECT_FALSE(Disabled(control)) << control;
  }
  WaitForWorkers();
  // No list request touches articles, so the home switch started no work for the sets tab.
  for (const std::string& target : ListRequests()) EXPECT_EQ(target.find("/article/"), std::string::npos) << target;

  // Switching sets on and off again must leave the home tab's flag and box set.
  Click(kSetsTab.quick_find_box);
  EXPECT_TRUE(Flag(kSetsTab));
  Click(kSetsTab.quick_find_box);
  EXPECT_FALSE(Flag(kSetsTab));
  EXPECT_TRUE(Flag(kHomeListTab)) << "the search tab's switch is its own";
  EXPECT_TRUE(Ticked(kHomeListTab));
}

}  // namespace
