// Paging through the real MainWindow, a walk of clicks per list: which site pages the
// gallery is asked for at each move, which pictures land in the boxes, the page label, the
// paging buttons the rules leave enabled, the status, the busy check, and a failed list
// request at a site-page boundary.
#include <QTimer>
#include <optional>

#include "app/lists/paging.h"
#include "app/lists/paging_controls.h"
#include "list_tabs_fixture.h"

namespace {

struct Step {
  // first, previous, next, jump:<typed>, busy:<first|previous|next>; break-list and mend-list
  // (the keyword's list pages get no answer, then do again); short-list and whole-list (the
  // home list's site page 1 holds only 56 pictures, then all 64 again)
  std::string action;
  std::vector<int> requested;  // site pages whose list page this step requests, in order
  int site_page = 0;           // the grid shows items start..start+7 of this site page
  int start = 0;               // 0: the grid keeps what it showed; kBlank: it shows no picture
  std::string label;
  std::string buttons;         // first, previous, next, jump: x disabled, o enabled, . not checked
};

struct Walk {
  std::string name;
  const ListTab* tab;
  SearchMode search_mode;  // search tab rows only
  int page_count;
  std::string kind;         // picture kind in the gallery's addresses
  std::string list_target;  // the list request's target up to the site page number
  std::vector<Step> steps;
};

const std::string kKeywordTarget = "/search?type=photo&more=1&keyword=n1000&page=";
// A page the list holds no picture for.
constexpr int kBlank = -1;

std::vector<Walk> Walks() {
  const std::string search_kind = "search/" + std::to_string(KeywordId("n1000"));
  return {
      {"home list", &kHomeListTab, SearchMode::kHomeList, 1568, "photo", "/photo/list/?page=",
       {{"first", {1}, 1, 1, "1/1568", "xxo."},
        {"next", {}, 1, 9, "2/1568", "ooo."},
        {"jump:8", {1}, 1, 57, "8/1568", "ooo."},
        {"next", {2}, 2, 1, "9/1568", "ooo."},
        {"previous", {1}, 1, 57, "8/1568", "ooo."},
        {"busy:next", {}, 0, 0, "8/1568", "ooo."},
        {"busy:previous", {}, 0, 0, "8/1568", "ooo."},
        {"busy:first", {}, 0, 0, "8/1568", "ooo."},
        {"first", {1}, 1, 1, "1/1568", "xxo."},
        // Site page 1 holds pictures for pages 1 to 7 only: page 8 is shown blank, done, and
        // the moves go on past it and back.
        {"short-list", {}, 0, 0, "1/1568", "xxo."},
        {"jump:7", {1}, 1, 49, "7/1568", "ooo."},
        {"next", {}, 1, kBlank, "8/1568", "ooo."},
        {"next", {2}, 2, 1, "9/1568", "ooo."},
        {"previous", {1}, 1, kBlank, "8/1568", "ooo."},
        {"previous", {}, 1, 49, "7/1568", "ooo."},
        {"whole-list", {}, 0, 0, "7/1568", "ooo."},
        {"next", {}, 1, kBlank, "8/1568", "ooo."}}},
      {"keyword results", &kKeywordResultsTab, SearchMode::kKeywordResults, 125, search_kind, kKeywordTarget,
       {{"jump:9", {1}, 1, 65, "9/125", "ooo."},
        {"next", {2}, 2, 1, "10/125", "ooo."},
        {"next", {}, 2, 9, "11/125", "ooo."},
        {"previous", {}, 2, 1, "10/125", "ooo."},
        {"previous", {1}, 1, 65, "9/125", "ooo."},
        {"jump:125", {14}, 14, 57, "125/125", "oox."},
        {"jump:9", {1}, 1, 65, "9/125", "ooo."},
        // The list page of site page 2 cannot be fetched: the page stays, pictures and label
        // together, and the tab says the load failed; each next asks again, and once the
        // gallery answers the page moves.
        {"break-list", {}, 0, 0, "9/125", "ooo."},
        {"next", {}, 0, 0, "9/125", "ooo."},
        {"next", {}, 0, 0, "9/125", "ooo."},
        {"mend-list", {}, 0, 0, "9/125", "ooo."},
        {"next", {2}, 2, 1, "10/125", "ooo."}}},
      {"image sets", &kSetsTab, SearchMode::kNotSet, 195, "article", "/article/list/?page=",
       {{"first", {1}, 1, 1, "1/195", "xxo."},
        {"jump:5", {1}, 1, 33, "5/195", "ooo."},
        {"next", {2}, 2, 1, "6/195", "ooo."},
        {"previous", {1}, 1, 33, "5/195", "ooo."},
        {"busy:next", {}, 0, 0, "5/195", "ooo."},
        {"jump:124", {25}, 25, 25, "124/195", "ooo."},
        {"jump:195", {39}, 39, 33, "195/195", "oox."}}},
      {"third list", &kEditTab, SearchMode::kNotSet, 66, "zz", "/zz/list?page=",
       {{"first", {1}, 1, 1, "1/66", "xxoo"},
        {"jump:15", {1}, 1, 113, "15/66", "oooo"},
        {"next", {2}, 2, 1, "16/66", "oooo"},
        {"previous", {1}, 1, 113, "15/66", "oooo"},
        {"busy:next", {}, 0, 0, "15/66", "oooo"},
        // The third list's first-page button has no busy check.
        {"busy:first", {1}, 1, 1, "1/66", "xxoo"},
        {"jump:99999", {5}, 5, 41, "66/66", "ooxo"},
        {"previous", {}, 5, 33, "65/66", "oooo"}}},
  };
}

class PagingTest : public ListTabsTest {
 protected:
  static void Perform(const Walk& walk, const Step& step) {
    const ListTab& tab = *walk.tab;
    std::string action = step.action;
    if (action == "short-list" || action == "whole-list") {
      Gallery().Admin("POST", action == "short-list" ? "short?target=/photo/list/?page=1&pictures=56" : "short?target=");
      return;
    }
    if (action == "break-list" || action == "mend-list") {
      const std::string origin = action == "mend-list" ? Gallery().HttpUrl("")
                                 : "http://127.0.0.1:" + std::to_string(GalleryServer::ClosedPort());
      search_url_prefix = GbkText(origin + kKeywordTarget);
      return;
    }
    const bool busy = action.starts_with("busy:");
    // Another action under way on the tab, its load marked, until the click has been made.
    std::optional<GridTurn> loading;
    if (busy) {
      action = action.substr(5);
      loading.emplace(GridTurn::Take(tab));
      loading->MarkLoading();
      PropertyWrite(MainWindow, tab.jump_box, Property::kText, GbkText("7"));
    }
    if (action.starts_with("jump:")) {
      TypeIntoJumpBox(tab, action.substr(5));
      Click(tab.jump_button);
    } else {
      const ControlId button = action == "first"      ? tab.first_button
                               : action == "previous" ? tab.previous_button
                                                      : tab.next_button;
      ASSERT_FALSE(Disabled(button)) << "the rules left " << action << " disabled";
      Click(button);
    }
    if (busy) {
      EXPECT_EQ(PropertyReadText(MainWindow, tab.jump_box, Property::kText), GbkText()) << "the rules ran";
    }
  }
};

TEST_F(PagingTest, EachListWalksItsSitePagesAsThePagingTableSays) {
  struct WholeLists {
    ~WholeLists() { Gallery().Admin("POST", "short?target="); }
  } whole_lists;
  for (const Walk& walk : Walks()) {
    SCOPED_TRACE(walk.name);
    const ListTab& tab = *walk.tab;
    {
      std::lock_guard lock(shared_state_lock);
      if (walk.search_mode != SearchMode::kNotSet) search_mode = walk.search_mode;
    }
    search_url_prefix = GbkText(Gallery().HttpUrl(kKeywordTarget));
    PrepareTab(tab, walk.page_count);
    PropertyWrite(MainWindow, tab.first_button, Property::kDisabled, int32_t{0});
    for (const Step& step : walk.steps) {
      SCOPED_TRACE(step.action + " to " + step.label);
      std::vector<ByteArray> before;
      for (int k = 0; k < 8; ++k) before.push_back(Box(*tab.grid, k));
      if (step.start > 0) {
        for (int k = 0; k < 8; ++k) PictureBytes({walk.kind, step.site_page, step.start + k});
      }
      Gallery().ClearLog();

      Perform(walk, step);

      std::vector<std::string> expected_requests;
      for (int site_page : step.requested) expected_requests.push_back(walk.list_target + std::to_string(site_page));
      EXPECT_EQ(ListRequests(), expected_requests);
      if (step.start == kBlank) {
        for (int k = 0; k < 8; ++k) EXPECT_TRUE(Box(*tab.grid, k).IsEmpty()) << "box " << k + 1;
      } else if (step.start != 0) {
        EXPECT_TRUE(GridShows(*tab.grid, walk.kind, step.site_page, step.start));
      } else {
        for (int k = 0; k < 8; ++k) EXPECT_EQ(Box(*tab.grid, k), before[k]) << "box " << k + 1;
      }
      EXPECT_EQ(Caption(tab.page_label), step.label);
      const ControlId buttons[] = {tab.first_button, tab.previous_button, tab.next_button, tab.jump_button};
      for (int b = 0; b < 4; ++b) {
        if (step.buttons[b] == '.') continue;
        EXPECT_EQ(Disabled(buttons[b]), step.buttons[b] == 'x') << "button " << "FPNJ"[b];
      }
      if (step.action.ends_with("-list")) continue;
      EXPECT_EQ(PropertyReadInt(MainWindow, tab.grid->progress_bar, Property::kProgressPosition), 100);
      // A move with nothing to show says so; a click on a busy tab leaves its page as it was.
      const bool failed = step.start == 0 && !step.action.starts_with("busy:");
      EXPECT_EQ(Caption(tab.grid->status_label), failed ? "载入失败" : "完毕");
    }
  }
}

TEST_F(PagingTest, PreviousOnPageOneOrBeforeAFirstLoadMovesNothing) {
  for (int page : {0, 1}) {
    SCOPED_TRACE(page);
    PrepareTab(kEditTab, 66);
    WriteTabState(kEditTab, ListTabState{.page = page, .site_page = page, .page_count = 66,
                                         .view = page > 0 ? PageView::kShown : PageView::kNone});
    PropertyWrite(MainWindow, kEditTab.page_label, Property::kCaption, GbkText("before"));
    // Pressable, as the third list's buttons are before its first load.
    PropertyWrite(MainWindow, kEditTab.previous_button, Property::kDisabled, int32_t{0});
    Gallery().ClearLog();
    Click(kEditTab.previous_button);
    EXPECT_TRUE(ListRequests().empty());
    EXPECT_EQ(ReadTabState(kEditTab).page, page);
    // The labels follow the state: page 1 named, nothing before a first load.
    EXPECT_EQ(Caption(kEditTab.page_label), page == 0 ? "before" : "1/66");
  }
}

// A list page the gallery answers with an error status is a request that failed, as one that
// gets no answer is: the tab stays on its page, says so, and the next move asks again.
TEST_F(PagingTest, AListPageAnsweredWithAnErrorStatusIsAFailedRequest) {
  {
    std::lock_guard lock(shared_state_lock);
    search_mode = SearchMode::kKeywordResults;
  }
  search_url_prefix = GbkText(Gallery().HttpUrl(kKeywordTarget));
  PrepareTab(kKeywordResultsTab, 125);
  TypeIntoJumpBox(kKeywordResultsTab, "9");
  Click(kKeywordResultsTab.jump_button);
  const std::string results = "search/" + std::to_string(KeywordId("n1000"));
  ASSERT_TRUE(GridShows(kSearchGrid, results, 1, 65));
  search_url_prefix = GbkText(Gallery().HttpUrl("/fault/status/500?page="));
  Gallery().ClearLog();
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE(press);
    Click(kKeywordResultsTab.next_button);
    EXPECT_EQ(ListRequests().size(), static_cast<std::size_t>(press)) << "each next asks again";
    EXPECT_EQ(Caption(kKeywordResultsTab.page_label), "9/125");
    EXPECT_EQ(Caption(kSearchGrid.status_label), "载入失败");
    EXPECT_TRUE(GridShows(kSearchGrid, results, 1, 65));
  }
}

// What the grid says while a boundary list request is under way, read by a handler that
// runs in the request's own event pump: only the image-set tab still reads idle then.
TEST_F(PagingTest, TheImageSetTabMarksItsLoadOnlyAfterTheListPage) {
  struct Case {
    const ListTab* tab;
    int page_count, page_on_last_of_site_page;
    std::string caption;
    int bar;
  };
  const Case cases[] = {{&kSetsTab, 195, 5, "完毕", 100}, {&kEditTab, 66, 15, "载入中.", 10}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.tab->name);
    PrepareTab(*test.tab, test.page_count);
    TypeIntoJumpBox(*test.tab, std::to_string(test.page_on_last_of_site_page));
    Click(test.tab->jump_button);
    std::optional<std::pair<std::string, int>> during;
    QTimer::singleShot(0, [&] {
      during.emplace(Caption(test.tab->grid->status_label),
                     PropertyReadInt(MainWindow, test.tab->grid->progress_bar, Property::kProgressPosition));
    });
    Click(test.tab->next_button);
    ASSERT_TRUE(during.has_value()) << "the request let events run";
    EXPECT_EQ(during->first, test.caption);
    EXPECT_EQ(during->second, test.bar);
  }
}

// The controls a tab at rest offers, from its state alone, for the states the walks do not
// reach: a list of one page, pages outside the count, the first page not yet on show or
// missing, and pages that came from the quick-find ring.
TEST(PagingControlsFor, FollowTheTabsStateAlone) {
  struct StateCase {
    const char* what;
    const ListTab* tab;
    int page, count;
    PageSource source;
    std::string enabled;  // first, previous, next, jump, jump box: o enabled, x disabled
    PageView view = PageView::kShown;
  };
  const StateCase cases[] = {
      {"home list, first page", &kHomeListTab, 1, 1568, PageSource::kList, "xxooo"},
      {"home list, inside", &kHomeListTab, 2, 1568, PageSource::kList, "ooooo"},
      {"home list, last page", &kHomeListTab, 1568, 1568, PageSource::kList, "ooxoo"},
      {"third list, first page", &kEditTab, 1, 66, PageSource::kList, "xxooo"},
      {"a list of one page has nowhere to move", &kKeywordResultsTab, 1, 1, PageSource::kList, "xxxxx"},
      {"one page from the ring", &kKeywordResultsTab, 1, 1, PageSource::kRing, "xxxxx"},
      {"search tab past its count", &kHomeListTab, 5, 3, PageSource::kList, "xxxxx"},
      {"third list past its count", &kEditTab, 5, 3, PageSource::kList, "xxxxx"},
      {"image sets past the count: no rule names a button", &kSetsTab, 5, 3, PageSource::kList, "ooooo"},
      {"search tab before its first page", &kHomeListTab, 0, 0, PageSource::kList, "xxxxx"},
      {"image sets before the first page", &kSetsTab, 0, 124, PageSource::kList, "xxxxx"},
      {"third list before its first page", &kEditTab, 0, 66, PageSource::kList, "xxxxx"},
      {"a ring page after a search", &kKeywordResultsTab, 2, 125, PageSource::kRing, "xxooo"},
      {"the last ring page after a search", &kKeywordResultsTab, 125, 125, PageSource::kRing, "xxxoo"},
      {"quick find switched on", &kSetsTab, 1, 195, PageSource::kRingAlone, "xxoxx"},
      {"quick find switched on, last page", &kHomeListTab, 1568, 1568, PageSource::kRingAlone, "xxxxx"},
      {"a first page still to come", &kHomeListTab, 1, 1568, PageSource::kList, "xxxxx", PageView::kNone},
      {"a first page that could not come", &kHomeListTab, 1, 1570, PageSource::kList, "xxooo", PageView::kMissing},
  };
  for (const StateCase& test : cases) {
    const PagingControls controls =
        PagingControlsFor(*test.tab, ListTabState{.page = test.page, .site_page = 1, .page_count = test.count,
                                                  .source = test.source, .view = test.view});
    std::string enabled;
    for (bool on : {controls.first, controls.previous, controls.next, controls.jump, controls.jump_box}) {
      enabled += on ? 'o' : 'x';
    }
    EXPECT_EQ(enabled, test.enabled) << test.what;
  }
}

}  // namespace
