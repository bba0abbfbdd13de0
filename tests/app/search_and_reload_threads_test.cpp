// The keyword search and the home-list reload on a window that the start-up work has filled:
// the keyword's encoding, the result counts and what a search without results keeps, paging
// into the result pages, quick find through a search, and the reload's page count and switches.
#include "app/lists/image_urls.h"
#include "app/lists/keyword_search.h"
#include "app/lists/picture_ring.h"
#include "app/windows/artwork.h"
#include "gallery_app.h"
#include "tests/support/dialog_answerer.h"
#include "web/resource_request.h"

namespace {

using namespace gallery_app;

TextArray SearchUrls() {
  std::lock_guard lock(shared_state_lock);
  return search_image_urls;
}

class SearchAndReload : public GalleryApp {
 protected:
  void SetUp() override {
    GalleryApp::SetUp();
    RunStartup();
    Gallery().ClearLog();
  }

  static void Search(const std::string& keyword) {
    PropertyWrite(MainWindow, 搜索_搜索框, Property::kText, GbkText::FromUtf8(keyword));
    SimulateLeftPress(MainWindow, 搜索_搜索按钮);
  }

  static void QuickFind(bool on) {
    PropertyWrite(MainWindow, 快速找图选择框, Property::kChecked, on ? 1 : 0);
    std::lock_guard lock(shared_state_lock);
    search_quick_find = on;
  }
};

TEST(KeywordEncoding, SendsUtf8BytesAndASpaceAsPercentCodes) {
  EXPECT_EQ(EncodeKeyword("表情 包"), GbkText("%E8%A1%A8%E6%83%85%20%E5%8C%85"));
  EXPECT_EQ(EncodeKeyword("Az09-._~+&"), GbkText("Az09-.%5F%7E%2B%26"));
  EXPECT_EQ(EncodeKeyword("한국 😀"), GbkText("%ED%95%9C%EA%B5%AD%20%F0%9F%98%80")) << "what GBK cannot hold";
}

TEST_F(SearchAndReload, TheTypedKeywordIsSentEncodedToTheFirstResultPage) {
  Search("猫猫 a-b");
  EXPECT_EQ(Gallery().LoggedTargets().front(), "/search?keyword=%E7%8C%AB%E7%8C%AB%20a-b");
  EXPECT_EQ(Caption(搜索_统计), "共搜索到1000张");
}

TEST_F(SearchAndReload, EnterInTheKeywordBoxSearchesAndOtherCharactersDoNot) {
  for (char32_t typed : {U'n', U'8'}) SimulateTypedCharacter(MainWindow, 搜索_搜索框, typed);
  EXPECT_EQ(CountRequests("/search"), 0);
  EXPECT_EQ(Caption(搜索_搜索框), "n8");
  SimulateTypedCharacter(MainWindow, 搜索_搜索框, U'\r');
  EXPECT_EQ(ListRequests("/search"), std::vector<std::string>{"/search?keyword=n8"});
  EXPECT_EQ(Caption(搜索_页码), "1/1");
}

struct CountCase {
  std::string keyword;
  std::string page_label;
  std::string count_label;
  int32_t shown;  // pictures on the first page; the other boxes are blank
  // after the rules: next, previous, first, and the jump with its box
  int32_t next_disabled, previous_disabled, first_disabled, jump_disabled;
};

class ResultCounts : public SearchAndReload, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ResultCounts, SetThePageCountAndShowTheFirstPage) {
  const CountCase& c = GetParam();
  Search(c.keyword);
  EXPECT_EQ(Caption(搜索_页码), c.page_label);
  EXPECT_EQ(Caption(搜索_统计), c.count_label);
  EXPECT_EQ(Caption(搜索_载入状态), "完毕");
  EXPECT_EQ(Int(搜索_进度条, Property::kProgressPosition), 100);
  const TextArray urls = SearchUrls();
  ASSERT_GE(urls.Count(), c.shown);
  for (int32_t k = 1; k <= 8; ++k) {
    EXPECT_EQ(Picture(ss_图片框1 + k - 1), k <= c.shown ? PictureOf(urls, k) : ByteArray()) << "box " << k;
  }
  EXPECT_EQ(Int(搜索_下一页, Property::kDisabled), c.next_disabled);
  EXPECT_EQ(Int(搜索_上一页, Property::kDisabled), c.previous_disabled);
  EXPECT_EQ(Int(搜索_首页, Property::kDisabled), c.first_disabled);
  EXPECT_EQ(Int(搜索_跳页, Property::kDisabled), c.jump_disabled);
  EXPECT_EQ(Int(搜索_跳页编辑框, Property::kDisabled), c.jump_disabled);
  std::lock_guard lock(shared_state_lock);
  EXPECT_EQ(search_mode, SearchMode::kKeywordResults);
}

// Every result has a page: one to seven fill part of the first, and a count that is no multiple
// of eight has a last page with the rest. Results of one page offer no move at all.
INSTANTIATE_TEST_SUITE_P(Counts, ResultCounts,
                         ::testing::Values(CountCase{"n1", "1/1", "共搜索到1张", 1, 1, 1, 1, 1},
                                           CountCase{"n7", "1/1", "共搜索到7张", 7, 1, 1, 1, 1},
                                           CountCase{"n8", "1/1", "共搜索到8张", 8, 1, 1, 1, 1},
                                           CountCase{"n9", "1/2", "共搜索到9张", 8, 0, 1, 1, 0},
                                           CountCase{"n100", "1/13", "共搜索到100张", 8, 0, 1, 1, 0},
                                           CountCase{"n100000", "1/12500", "共搜索到100000张", 8, 0, 1, 1, 0}),
                         [](const auto& info) { return info.param.keyword; });

TEST_F(SearchAndReload, TheLastPageOfResultsShowsTheRestWithAndWithoutQuickFind) {
  for (const bool quick_find : {false, true}) {
    SCOPED_TRACE(quick_find ? "quick find" : "paging");
    QuickFind(quick_find);
    Search("n9");
    const TextArray urls = SearchUrls();
    ASSERT_EQ(urls.Count(), 9);
    // With quick find the ninth comes into the ring in the background.
    if (quick_find) {
      ASSERT_TRUE(PumpUntil([] { return RingCount(search_ring) >= 1; }));
    }
    SimulateClick(MainWindow, 搜索_下一页);
    EXPECT_EQ(Caption(搜索_页码), "2/2");
    EXPECT_EQ(Picture(ss_图片框1), PictureOf(urls, 9)) << "the ninth result is reached";
    for (ControlId box = ss_图片框2; box <= ss_图片框8; ++box) EXPECT_TRUE(Picture(box).IsEmpty());
    EXPECT_EQ(Int(搜索_下一页, Property::kDisabled), 1);
  }
}

class NoResults : public SearchAndReload, public ::testing::WithParamInterface<std::string> {};

TEST_P(NoResults, ShowTheBoxAndKeepTheTabAsItWas) {
  const ByteArray first_picture = Picture(ss_图片框1);
  {
    DialogAnswerer answers;
    Search(GetParam());
    EXPECT_EQ(answers.boxes, QStringList{QStringLiteral("没有搜索到内容，换个关键词试试吧")});
  }
  EXPECT_EQ(Caption(搜索_页码), "1/1568");
  EXPECT_EQ(Caption(搜索_统计), "共找到12544张图片");
  EXPECT_EQ(Picture(ss_图片框1), first_picture);
  EXPECT_EQ(Caption(搜索_载入状态), "完毕");
  EXPECT_EQ(Int(搜索_进度条, Property::kProgressPosition), 100) << "the paging buttons' busy check lets them act";
  EXPECT_EQ(Int(搜索_下一页, Property::kDisabled), 0);
  EXPECT_EQ(Int(搜索_跳页, Property::kDisabled), 0);
  {
    std::lock_guard lock(shared_state_lock);
    EXPECT_EQ(search_mode, SearchMode::kHomeList) << "the tab still shows the home list";
    EXPECT_EQ(search_tab.page_count, 1568);
    EXPECT_EQ(home_image_urls.Count(), 64);
  }
  // The next page still pages through the home list.
  SimulateClick(MainWindow, 搜索_下一页);
  EXPECT_EQ(Caption(搜索_页码), "2/1568");
  EXPECT_EQ(CountRequests("/search"), 1);
}

INSTANTIATE_TEST_SUITE_P(Keywords, NoResults, ::testing::Values("n0", "nomarker"));

// No answer, or an error page: the gallery gave no page of results, which is no word on
// whether anything matched.
TEST_F(SearchAndReload, ASearchWhoseResultPageCannotBeReadSaysItFailedNotThatNothingMatched) {
  const ByteArray first_picture = Picture(ss_图片框1);
  for (const Refusal refusal : {Refusal::kNoAnswer, Refusal::kErrorStatus}) {
    SCOPED_TRACE(refusal == Refusal::kNoAnswer ? "no answer" : "an error status");
    {
      const GalleryRefuses refuses(refusal, "/search?keyword=n100");
      DialogAnswerer answers;
      Search("n100");
      EXPECT_EQ(answers.boxes, QStringList{QStringLiteral("搜索失败了，请稍后再试试吧")});
    }
    EXPECT_EQ(Caption(搜索_页码), "1/1568");
    EXPECT_EQ(Picture(ss_图片框1), first_picture);
    EXPECT_EQ(Caption(搜索_载入状态), "完毕");
  }
}

TEST_F(SearchAndReload, AKeywordGbkCannotHoldIsSearchedForAsTyped) {
  for (const char32_t typed : std::u32string(U"한국 😀")) SimulateTypedCharacter(MainWindow, 搜索_搜索框, typed);
  SimulateTypedCharacter(MainWindow, 搜索_搜索框, U'\r');
  EXPECT_EQ(ListRequests("/search"), std::vector<std::string>{"/search?keyword=%ED%95%9C%EA%B5%AD%20%F0%9F%98%80"});
  EXPECT_EQ(Caption(搜索_统计), "共搜索到1000张");
  const TextArray urls = SearchUrls();
  ASSERT_GE(urls.Count(), 1);
  EXPECT_NE(urls.At(1).ToUtf8().find("/img/search/" + std::to_string(KeywordId("한국 😀")) + "/"), std::string::npos)
      << "the pictures are the typed keyword's, not those of \"?? ?\"";
}

TEST_F(SearchAndReload, PagingPastTheFirstResultPageRequestsTheResultPrefixWithPage2) {
  Search("n100");
  for (int click = 0; click < 9; ++click) SimulateClick(MainWindow, 搜索_下一页);
  EXPECT_EQ(Caption(搜索_页码), "10/13");
  EXPECT_EQ(ListRequests("/search"),
            (std::vector<std::string>{"/search?keyword=n100", "/search?type=photo&more=1&keyword=n100&page=2"}));
}

TEST_F(SearchAndReload, WithQuickFindASearchPrefillsTheRingSoTheNextPageShowsItems9To16) {
  QuickFind(1);
  Search("n100");
  const TextArray urls = SearchUrls();
  ASSERT_EQ(urls.Count(), 72);
  for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(Picture(ss_图片框1 + k - 1), PictureOf(urls, k)) << "box " << k;
  EXPECT_EQ(Caption(搜索_载入状态), "完毕");
  EXPECT_EQ(Int(搜索_进度条, Property::kProgressPosition), 100);

  // Items 9 to 72 wait in the ring; the worker goes on with result site page 2.
  ASSERT_TRUE(PumpUntil([] { return CountRequests("/search?type=photo&more=1&keyword=n100&page=") > 0; }));
  EXPECT_EQ(ListRequests("/search"),
            (std::vector<std::string>{"/search?keyword=n100", "/search?type=photo&more=1&keyword=n100&page=2"}));
  SimulateClick(MainWindow, 搜索_下一页);
  EXPECT_EQ(Caption(搜索_页码), "2/13");
  for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(Picture(ss_图片框1 + k - 1), PictureOf(urls, 8 + k)) << "box " << k;
}

// Paging through every result with quick find on, the ring's workers ask for the result site
// pages that exist and for none past the last, however often the ring runs low.
TEST_F(SearchAndReload, TheQuickFindWorkersAskForNoResultPagePastTheLast) {
  struct Case {
    const char* keyword;
    int32_t results;
    std::vector<std::string> later_pages;  // result site pages asked for after the first
  };
  const Case cases[] = {{"n100", 100, {"/search?type=photo&more=1&keyword=n100&page=2"}}, {"n20", 20, {}}};
  QuickFind(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    Gallery().ClearLog();
    Search(c.keyword);
    const int32_t pages = (c.results + 7) / 8;
    for (int32_t page = 2; page <= pages; ++page) {
      const int32_t wanted = std::min(8, c.results - (page - 1) * 8);
      ASSERT_TRUE(PumpUntil([&] { return WorkersRunning() == 0 && RingCount(search_ring) >= wanted; }))
          << "page " << page;
      SimulateClick(MainWindow, 搜索_下一页);
      EXPECT_EQ(Caption(搜索_页码), std::to_string(page) + "/" + std::to_string(pages));
    }
    ASSERT_TRUE(PumpUntil([] { return WorkersRunning() == 0; }));
    EXPECT_EQ(ListRequests("/search?type="), c.later_pages);
  }
}

TEST_F(SearchAndReload, ReloadFromTheFavouritesTabShowsHomePage1WithQuickFindOff) {
  QuickFind(1);
  Search("n100");
  // The search's worker has taken its result page; a worker still to begin would take the
  // reload's prefix, which the reload allows.
  ASSERT_TRUE(PumpUntil([] { return CountRequests("/search?type=photo") > 0; }));
  SimulateLeftPress(MainWindow, 按钮_收藏);
  PropertyWrite(MainWindow, 搜索_搜索框, Property::kText, GbkText("n100"));
  Gallery().ClearLog();

  SimulateLeftPress(MainWindow, 重载首页);

  EXPECT_EQ(Int(搜索夹, Property::kVisible), 1);
  for (ControlId page : {套图夹, 编辑夹, 收藏夹}) EXPECT_EQ(Int(page, Property::kVisible), 0);
  EXPECT_EQ(PropertyReadBytes(MainWindow, 按钮_搜索, Property::kBackgroundPicture), SelectedTabPicture())
      << "the marked tab is the one shown";
  EXPECT_TRUE(PropertyReadBytes(MainWindow, 按钮_收藏, Property::kBackgroundPicture).IsEmpty());
  // 197 is the pagination's next-to-last link; the footer link after it does not count.
  EXPECT_EQ(Caption(搜索_页码), "1/1568");
  EXPECT_EQ(Caption(搜索_统计), "共找到12544张图片");
  EXPECT_EQ(Caption(搜索_搜索框), "");
  EXPECT_EQ(Int(快速找图选择框, Property::kChecked), 0);
  EXPECT_EQ(Int(搜索_跳页, Property::kDisabled), 0);
  EXPECT_EQ(Int(搜索_跳页编辑框, Property::kDisabled), 0);
  EXPECT_EQ(ListRequests("/photo/list/"), std::vector<std::string>{"/photo/list/?page=1"});
  TextArray urls;
  {
    std::lock_guard lock(shared_state_lock);
    EXPECT_FALSE(search_quick_find);
    EXPECT_EQ(search_mode, SearchMode::kHomeList);
    EXPECT_EQ(search_tab.page, 1);
    EXPECT_EQ(search_tab.page_count, 1568);
    urls = home_image_urls;
  }
  ASSERT_EQ(urls.Count(), 64);
  EXPECT_EQ(Picture(ss_图片框1), PictureOf(urls, 1));
  {
    std::lock_guard lock(search_ring.lock);
    EXPECT_EQ(search_ring.prefetch_url_prefix, GbkText(Gallery().HttpUrl("/photo/list/?page=")));
  }
  // Without the ring the next page pages through the home list.
  SimulateClick(MainWindow, 搜索_下一页);
  EXPECT_EQ(Caption(搜索_页码), "2/1568");
  EXPECT_EQ(Picture(ss_图片框1), PictureOf(urls, 9));
}

}  // namespace
