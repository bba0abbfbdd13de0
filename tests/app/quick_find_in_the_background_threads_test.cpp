// Quick find is background work. Once a first page's eight are on show the tab is the user's
// again while the rest of its list fills the ring on a worker; a ring has one fill at a time,
// so its pages come in the list's order whatever starts a new fill; a page shown from the list
// with quick find on is followed by the page after it; and switched off, quick find's page 1
// comes with its labels. The gallery holds a picture or list page unanswered where a case
// must be sure what waits for it, and a case acts while the request is held.
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "app/lists/grid_turn.h"
#include "app/lists/paging_table.h"
#include "app/lists/picture_ring.h"
#include "gallery_app.h"
#include "inside_the_wait.h"
#include "web/resource_request.h"

namespace {

using namespace gallery_app;

// One of the gallery's lists as quick find streams it: its pictures one site page after
// another from site page 1. Each site page holds whole pages of eight, so page p of the
// stream is page p of the list too.
struct Stream {
  std::string folder;  // photo, article, search/<keyword id>
  int per_site_page;

  ByteArray Item(int item) const {
    static const char* extensions[] = {"jpg", "gif", "png"};
    const int site_page = (item - 1) / per_site_page + 1, index = (item - 1) % per_site_page + 1;
    return WinInetRequest(GbkText(Gallery().HttpUrl("/img/" + folder + "/" + std::to_string(site_page) + "/" +
                                                    std::to_string(index) + "." + extensions[index % 3])));
  }
  // The grid shows page p: items 8(p-1)+1 to 8p.
  ::testing::AssertionResult Shows(const GridControls& grid, int page) const {
    for (int k = 0; k < 8; ++k) {
      if (Picture(grid.boxes[k]) != Item((page - 1) * 8 + k + 1)) {
        return ::testing::AssertionFailure() << "box " << k + 1 << " is not of page " << page << " of " << folder;
      }
    }
    return ::testing::AssertionSuccess();
  }
  // The first picture of page p, for a hold: the request of its download.
  std::string Target(int item) const {
    return "/img/" + folder + "/" + std::to_string((item - 1) / per_site_page + 1) + "/" +
           std::to_string((item - 1) % per_site_page + 1) + ".";
  }
};

const Stream kHomeList{"photo", 64};
const Stream kImageSets{"article", 40};
Stream Results(const std::string& keyword) { return {"search/" + std::to_string(KeywordId(keyword)), 72}; }

class QuickFindInTheBackground : public GalleryApp {
 protected:
  // No worker runs: none asks the gallery for anything meanwhile.
  static void WaitForWorkers() { ASSERT_TRUE(PumpUntil([] { return WorkersRunning() == 0; })); }

  static void Search(const std::string& keyword) {
    PropertyWrite(MainWindow, 搜索_搜索框, Property::kText, GbkText::FromUtf8(keyword));
    SimulateLeftPress(MainWindow, 搜索_搜索按钮);
  }

  static void Jump(int page) {
    PropertyWrite(MainWindow, 搜索_跳页编辑框, Property::kText, GbkText(std::to_string(page)));
    SimulateClick(MainWindow, 搜索_跳页);
  }

  // Next pages from the ring, each once its eight are in, each showing the stream's page.
  static void PageOn(const ListTab& tab, PictureRing& ring, const Stream& stream, int from, int to,
                     int label_ahead = 0) {
    for (int page = from; page <= to; ++page) {
      ASSERT_TRUE(PumpUntil([&] { return RingCount(ring) >= 8; })) << "page " << page;
      SimulateClick(MainWindow, tab.next_button);
      EXPECT_EQ(Caption(tab.page_label).substr(0, Caption(tab.page_label).find('/')),
                std::to_string(page + label_ahead));
      ASSERT_TRUE(stream.Shows(*tab.grid, page));
    }
  }
};

// A first page through the ring: a search with quick find on, the start-up with the search
// tab's switch saved on, and the image-set tab's first visit with its switch saved on.
TEST_F(QuickFindInTheBackground, AFirstPageFreesTheTabOnceItsEightAreOnShow) {
  struct Case {
    const char* what;
    const char* settings;
    std::function<void()> before, act;
    const ListTab* tab;
    PictureRing* ring;
    Stream stream;
    std::string count;
  };
  const Case cases[] = {
      {"a search", "",
       [] {
         RunStartup();
         SimulateClick(MainWindow, 快速找图选择框);
       },
       [] { Search("n1000"); }, &kKeywordResultsTab, &search_ring, Results("n1000"), "125"},
      {"the start-up", "[快速找图]\r\n值=真\r\n", [] {}, [] { RunStartup(); }, &kHomeListTab, &search_ring,
       kHomeList, "1568"},
      {"the image sets' first visit", "[套图快速找图]\r\n值=真\r\n", [] { RunStartup(); },
       [] { SimulateLeftPress(MainWindow, 按钮_套图); }, &kSetsTab, &sets_ring, kImageSets, "195"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    WriteSettingsFile(c.settings);
    c.before();
    WaitForWorkers();
    const ListTab& tab = *c.tab;
    // The rest of site page 1 is on its way: items 9 to 16 come into the ring, 17 is held
    // until the next page has been pressed.
    const std::string rest_of_the_list = c.stream.Target(17);
    Hold(rest_of_the_list);
    {
      // Were the action itself to wait for picture 17, the tab would stay busy while the rest
      // of its list came; the hold is then let go, so that the case fails instead of hanging.
      bool tab_waited = false;
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, [&] {
        if (tab_waited || !GridTurn::Busy(*tab.grid) || !RequestHeld(rest_of_the_list)) return;
        tab_waited = true;
        Release(rest_of_the_list);
      });
      watch.start(2);
      c.act();
      ASSERT_FALSE(tab_waited) << "the tab was held while the rest of its list came";
    }
    EXPECT_EQ(Caption(tab.page_label), "1/" + c.count);
    EXPECT_TRUE(c.stream.Shows(*tab.grid, 1));
    EXPECT_EQ(Caption(tab.grid->status_label), "完毕");
    EXPECT_EQ(Int(tab.grid->progress_bar, Property::kProgressPosition), 100);

    ASSERT_TRUE(PumpUntil([&] { return RequestHeld(rest_of_the_list); }));
    EXPECT_FALSE(GridTurn::Busy(*tab.grid));
    EXPECT_EQ(Int(tab.next_button, Property::kDisabled), 0);
    SimulateClick(MainWindow, tab.next_button);
    EXPECT_EQ(Caption(tab.page_label), "2/" + c.count);
    EXPECT_TRUE(c.stream.Shows(*tab.grid, 2));
    // The rest of site page 1, then site page 2, in order.
    Release(rest_of_the_list);
    PageOn(tab, *c.ring, c.stream, 3, 10);
  }
}

// The image-set tab on show when the start-up allows its first visit, with its quick find
// saved on. Its first eight come first; the home list does not wait for the rest.
TEST_F(QuickFindInTheBackground, AnImageSetTabOnShowAtStartUpLetsTheHomeListComeBeforeTheRestOfItsList) {
  WriteSettingsFile("[套图快速找图]\r\n值=真\r\n");
  SimulateLeftPress(MainWindow, 按钮_套图);  // before the start-up allows its visit: a switch
  const std::string rest_of_the_list = kImageSets.Target(9);
  Hold(rest_of_the_list);
  RunStartup();
  ASSERT_TRUE(PumpUntil([&] { return RequestHeld(rest_of_the_list); }))
      << "the rest of the image sets' site page 1 is on its way";
  EXPECT_EQ(ListRequests("/photo/list/"), std::vector<std::string>{"/photo/list/?page=1"});
  EXPECT_EQ(Caption(搜索_页码), "1/1568");
  EXPECT_TRUE(kHomeList.Shows(kSearchGrid, 1));
  EXPECT_EQ(Caption(套图_页码), "1/195");
  EXPECT_EQ(Caption(套图_载入状态), "完毕");
  EXPECT_TRUE(kImageSets.Shows(kSetsGrid, 1));
  Release(rest_of_the_list);
  PageOn(kSetsTab, sets_ring, kImageSets, 2, 6);
}

// Image sets ticked, unticked and ticked again while the first tick's worker is in
// the middle of site page 1. The first worker's fill ends at the second tick; the pages come
// from the second one alone, site page 1 before site page 2.
TEST_F(QuickFindInTheBackground, TickedUntickedAndTickedAgainThePagesComeInTheListsOrder) {
  RunStartup();
  SimulateLeftPress(MainWindow, 按钮_套图);
  WaitForWorkers();
  const std::string first_ticks_worker = kImageSets.Target(3);
  Hold(first_ticks_worker);
  SimulateClick(MainWindow, 套图快速找图选择框);
  ASSERT_TRUE(PumpUntil([&] { return RequestHeld(first_ticks_worker); })) << "the first tick's worker is at item 3";
  SimulateClick(MainWindow, 套图快速找图选择框);
  SimulateClick(MainWindow, 套图快速找图选择框);
  EXPECT_EQ(Caption(套图_页码), "1/195");
  Release(first_ticks_worker);
  // The label restarts at 1 on the tick: the first next page shows the stream's page 1 as 2.
  PageOn(kSetsTab, sets_ring, kImageSets, 1, 7, /*label_ahead=*/1);
}

// A second search with quick find on while the first one's worker reads its result page 2.
// That worker goes on once the second search has reset the ring for its own results, and
// runs to its end before their first eight are on show: whatever it does then, the second
// search's pages come in order.
TEST_F(QuickFindInTheBackground, ASearchWhileTheLastOnesWorkerReadsOnGivesItsOwnPagesInOrder) {
  RunStartup();
  SimulateClick(MainWindow, 快速找图选择框);
  WaitForWorkers();
  const std::string first_searchs_worker = Results("dog").Target(72 + 3);
  Hold(first_searchs_worker);
  Search("dog");
  ASSERT_TRUE(PumpUntil([&] { return RequestHeld(first_searchs_worker); }))
      << "the first search's worker is in its result page 2";
  {
    std::optional<bool> worker_ended;
    InsideTheWait inside(Results("cow").Target(1), [&] {
      Release(first_searchs_worker);
      worker_ended = PumpUntil([] { return WorkersRunning() == 0; });
    });
    Search("cow");
    ASSERT_TRUE(inside.Ran()) << "the second search never waited for its first picture";
    ASSERT_EQ(worker_ended, true) << "the first search's worker did not end";
  }
  EXPECT_EQ(Caption(搜索_页码), "1/125");
  EXPECT_TRUE(Results("cow").Shows(kSearchGrid, 1));
  PageOn(kKeywordResultsTab, search_ring, Results("cow"), 2, 12);
}

// A jump with quick find on shows the page typed, and the next page is the one after
// it, also across a site page.
TEST_F(QuickFindInTheBackground, AJumpIsFollowedByThePageAfterIt) {
  RunStartup();
  SimulateClick(MainWindow, 快速找图选择框);
  Search("bird");
  WaitForWorkers();
  const Stream results = Results("bird");
  for (const int jumped : {50, 9}) {
    SCOPED_TRACE(jumped);
    Jump(jumped);
    EXPECT_EQ(Caption(搜索_页码), std::to_string(jumped) + "/125");
    EXPECT_TRUE(results.Shows(kSearchGrid, jumped));
    PageOn(kKeywordResultsTab, search_ring, results, jumped + 1, jumped + 2);
  }
}

// Quick find switched off on the image sets, and the next page pressed while the
// switch waits for site page 1. Nothing moves from the ring's page meanwhile: the tab ends on
// the list's page 1, its labels over its own pictures.
TEST_F(QuickFindInTheBackground, SwitchedOffTheTabEndsOnThePageItsLabelsName) {
  WriteSettingsFile("[套图快速找图]\r\n值=真\r\n");
  RunStartup();
  SimulateLeftPress(MainWindow, 按钮_套图);
  PageOn(kSetsTab, sets_ring, kImageSets, 2, 3);
  WaitForWorkers();
  std::string label_meanwhile;
  bool paging_held_meanwhile = false;
  {
    InsideTheWait inside("/article/list/?page=1", [&] {
      label_meanwhile = Caption(套图_页码);
      paging_held_meanwhile = Int(套图_下一页, Property::kDisabled) == 1 && Int(套图_跳页, Property::kDisabled) == 1;
      SimulateClick(MainWindow, 套图_下一页);
    });
    SimulateClick(MainWindow, 套图快速找图选择框);
    ASSERT_TRUE(inside.Ran()) << "switching off never waited for site page 1";
  }
  EXPECT_EQ(label_meanwhile, "3/195") << "the label named page 1 before its pictures came";
  EXPECT_TRUE(paging_held_meanwhile);
  EXPECT_EQ(Caption(套图_页码), "1/195");
  EXPECT_EQ(Caption(套图_载入状态), "完毕");
  EXPECT_TRUE(kImageSets.Shows(kSetsGrid, 1));
  const ListTabState state = ReadTabState(kSetsTab);
  EXPECT_EQ(state.page, 1);
  EXPECT_EQ(state.site_page, 1);
  EXPECT_EQ(state.source, PageSource::kList);
  SimulateClick(MainWindow, 套图_下一页);
  EXPECT_EQ(Caption(套图_页码), "2/195");
  EXPECT_TRUE(kImageSets.Shows(kSetsGrid, 2));
}

}  // namespace
