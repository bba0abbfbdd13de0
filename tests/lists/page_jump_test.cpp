// The page jump through the real MainWindow: typed values and where they land, Enter in the
// box, the box emptied on focus, and a jump before the tab has a page count.
#include "app/lists/page_jump.h"
#include "list_tabs_fixture.h"

namespace {

class PageJumpTest : public ListTabsTest {
 protected:
  // Types the text into the jump box key by key, then presses Enter there.
  static void TypeAndEnter(const ListTab& tab, const std::string& typed) {
    PropertyWrite(MainWindow, tab.jump_box, Property::kText, GbkText());
    for (char32_t character : QString::fromStdString(typed).toStdU32String()) {
      SimulateTypedCharacter(MainWindow, tab.jump_box, character);
    }
    SimulateTypedCharacter(MainWindow, tab.jump_box, U'\r');
  }
};

TEST_F(PageJumpTest, TypedValuesLandOnTheirPageAndEnterJumps) {
  struct JumpCase {
    const ListTab* tab;
    int page_count;
    std::string typed;
    std::string kind;
    std::string list_target;  // the site page requested
    int site_page, start;
    std::string label;
  };
  const JumpCase cases[] = {
      {&kSetsTab, 195, "3", "article", "/article/list/?page=1", 1, 17, "3/195"},
      {&kSetsTab, 195, "6", "article", "/article/list/?page=2", 2, 1, "6/195"},
      {&kEditTab, 66, "99999", "zz", "/zz/list?page=5", 5, 41, "66/66"},
      {&kEditTab, 66, "2.7", "zz", "/zz/list?page=1", 1, 9, "2/66"},
      {&kEditTab, 66, "15", "zz", "/zz/list?page=1", 1, 113, "15/66"},
      {&kHomeListTab, 1568, "-4", "photo", "/photo/list/?page=1", 1, 1, "1/1568"},
      {&kHomeListTab, 1568, "0", "photo", "/photo/list/?page=1", 1, 1, "1/1568"},
      {&kHomeListTab, 1568, "a", "photo", "/photo/list/?page=1", 1, 1, "1/1568"},
      {&kHomeListTab, 1568, "", "photo", "/photo/list/?page=1", 1, 1, "1/1568"},
      {&kHomeListTab, 1568, "9", "photo", "/photo/list/?page=2", 2, 1, "9/1568"},
      // The page already shown is fetched again.
      {&kHomeListTab, 1568, "9", "photo", "/photo/list/?page=2", 2, 1, "9/1568"},
  };
  {
    std::lock_guard lock(shared_state_lock);
    search_mode = SearchMode::kHomeList;
  }
  for (const JumpCase& jump : cases) {
    SCOPED_TRACE(std::string(jump.tab->name) + " typed '" + jump.typed + "'");
    PrepareTab(*jump.tab, jump.page_count);
    for (int k = 0; k < 8; ++k) PictureBytes({jump.kind, jump.site_page, jump.start + k});
    Gallery().ClearLog();
    TypeAndEnter(*jump.tab, jump.typed);
    EXPECT_EQ(ListRequests(), std::vector<std::string>{jump.list_target});
    EXPECT_TRUE(GridShows(*jump.tab->grid, jump.kind, jump.site_page, jump.start));
    EXPECT_EQ(Caption(jump.tab->page_label), jump.label);
    EXPECT_EQ(PropertyReadText(MainWindow, jump.tab->jump_box, Property::kText), GbkText());
    EXPECT_FALSE(Disabled(jump.tab->jump_button));
    EXPECT_EQ(ReadTabState(*jump.tab).site_page, jump.site_page);
  }
}

// A jump whose list page cannot be read changes no page: the pictures and the labels stay
// together on the page shown, the tab says the load failed, and the next jump asks again.
TEST_F(PageJumpTest, AFailedListPageKeepsThePageAndSaysSoAndTheNextJumpAsksAgain) {
  {
    std::lock_guard lock(shared_state_lock);
    search_mode = SearchMode::kKeywordResults;
  }
  search_url_prefix = GbkText("http://127.0.0.1:" + std::to_string(GalleryServer::ClosedPort()) + "/search?page=");
  PrepareTab(kKeywordResultsTab, 125);
  PropertyWrite(MainWindow, kKeywordResultsTab.page_label, Property::kCaption, GbkText("1/125"));
  const ByteArray before = Box(kSearchGrid, 0);
  TypeAndEnter(kKeywordResultsTab, "10");
  EXPECT_EQ(Box(kSearchGrid, 0), before);
  EXPECT_EQ(Caption(kKeywordResultsTab.page_label), "1/125");
  EXPECT_EQ(PropertyReadInt(MainWindow, kSearchGrid.progress_bar, Property::kProgressPosition), 100);
  EXPECT_EQ(Caption(kSearchGrid.status_label), "载入失败") << "the page is not shown, and the tab says so";
  EXPECT_EQ(ReadTabState(kKeywordResultsTab).page, 1);
  EXPECT_EQ(ReadTabState(kKeywordResultsTab).site_page, 1);

  search_url_prefix = GbkText(Gallery().HttpUrl("/search?type=photo&more=1&keyword=n1000&page="));
  TypeAndEnter(kKeywordResultsTab, "10");
  EXPECT_TRUE(GridShows(kSearchGrid, "search/" + std::to_string(KeywordId("n1000")), 2, 1));
  EXPECT_EQ(Caption(kKeywordResultsTab.page_label), "10/125");
  EXPECT_EQ(Caption(kSearchGrid.status_label), "完毕");
}

// Before its first load a tab has no page count to hold the typed number to: its jump is off,
// and the jump itself, reached anyhow, asks for nothing and changes nothing.
TEST_F(PageJumpTest, WithoutAPageCountTheJumpDoesNothing) {
  PrepareTab(kEditTab, 0);
  PropertyWrite(MainWindow, kEditTab.page_label, Property::kCaption, GbkText("before"));
  PropertyWrite(MainWindow, kEditTab.jump_box, Property::kText, GbkText("3"));
  JumpToPage(EventArgs{.window = MainWindow, .control = kEditTab.jump_button, .event = EventKind::kClicked});
  EXPECT_TRUE(ListRequests().empty());
  EXPECT_EQ(ReadTabState(kEditTab).page, 0);
  EXPECT_EQ(Caption(kEditTab.page_label), "before");
  EXPECT_TRUE(Disabled(kEditTab.jump_button)) << "nothing to jump from before the first page";
}

TEST_F(PageJumpTest, FocusEmptiesOnlyTheBoxThatGotIt) {
  const ListTab* tabs[] = {&kHomeListTab, &kSetsTab, &kEditTab};
  for (const ListTab* focused : tabs) {
    SCOPED_TRACE(focused->name);
    for (const ListTab* tab : tabs) {
      PrepareTab(*tab, 10);
      PropertyWrite(MainWindow, tab->jump_box, Property::kText, GbkText("5"));
    }
    // The tab page of the box must be on show for it to take the focus.
    for (ControlId page : {搜索夹, 套图夹, 编辑夹}) {
      PropertyWrite(MainWindow, page, Property::kVisible, int32_t{page == (focused == &kHomeListTab ? 搜索夹
                                                                          : focused == &kSetsTab   ? 套图夹
                                                                                                   : 编辑夹)});
    }
    SimulateFocus(MainWindow, focused->jump_box);
    PumpUntil([&] { return PropertyReadText(MainWindow, focused->jump_box, Property::kText).IsEmpty(); });
    for (const ListTab* tab : tabs) {
      EXPECT_EQ(PropertyReadText(MainWindow, tab->jump_box, Property::kText).IsEmpty(), tab == focused) << tab->name;
    }
  }
}

}  // namespace
