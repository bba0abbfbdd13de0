// One action at a time on a list tab: whatever a handler is waiting for when the user acts
// again, the tab ends up showing what the user asked for last, with its state to match.
//
// The gallery answers slowly, and one request of the first action is held unanswered until the
// second action has run, from inside that wait, so the first action certainly waits there
// however fast the machine is. The end is compared with the second action made alone from the
// same start, or, where the second one cannot act or finds nothing, with the first made alone.
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/actions/settings_file.h"
#include "app/lists/image_urls.h"
#include "app/lists/picture_ring.h"
#include "gallery_app.h"
#include "inside_the_wait.h"
#include "runtime/services/files.h"
#include "tests/support/dialog_answerer.h"
#include "web/resource_request.h"

namespace {

using namespace gallery_app;

// ---- what a user does, through the controls ----

struct Action {
  const char* name;
  std::function<void()> make;
};

void TypeInto(ControlId box, const std::string& utf8) {
  PropertyWrite(MainWindow, box, Property::kText, GbkText::FromUtf8(utf8));
}

Action NextPage() { return {"next page", [] { SimulateClick(MainWindow, 搜索_下一页); }}; }
Action FirstPage() { return {"first page", [] { SimulateClick(MainWindow, 搜索_首页); }}; }
Action JumpTo(int page) {
  return {"jump", [page] {
            TypeInto(搜索_跳页编辑框, std::to_string(page));
            SimulateClick(MainWindow, 搜索_跳页);
          }};
}
Action Search(const char* keyword) {
  return {keyword, [keyword] {
            TypeInto(搜索_搜索框, keyword);
            SimulateLeftPress(MainWindow, 搜索_搜索按钮);
          }};
}
Action Reload() { return {"reload", [] { SimulateLeftPress(MainWindow, 重载首页); }}; }
Action QuickFindSwitch() { return {"quick find", [] { SimulateClick(MainWindow, 快速找图选择框); }}; }

// ---- what the search tab shows, and the state behind it ----

struct Screen {
  std::vector<std::string> boxes;
  std::string page_label, count_label, status;
  int32_t bar = 0, quick_find_box = 0;
  std::vector<int32_t> disabled;  // first, previous, next, jump, jump box
  std::vector<int32_t> visible;   // the five tab pages
  SearchMode mode = SearchMode::kNotSet;
  bool quick_find = false;
  ListTabState tab;
  int64_t urls = 0;
  std::string first_url, prefix, ring_prefix;

  static Screen Now() {
    Screen screen;
    for (ControlId box = ss_图片框1; box <= ss_图片框8; ++box) {
      screen.boxes.push_back(PropertyReadBytes(MainWindow, box, Property::kPicture).Bytes());
    }
    screen.page_label = Caption(搜索_页码);
    screen.count_label = Caption(搜索_统计);
    screen.status = Caption(搜索_载入状态);
    screen.bar = Int(搜索_进度条, Property::kProgressPosition);
    screen.quick_find_box = Int(快速找图选择框, Property::kChecked);
    for (ControlId control : {搜索_首页, 搜索_上一页, 搜索_下一页, 搜索_跳页, 搜索_跳页编辑框}) {
      screen.disabled.push_back(Int(control, Property::kDisabled));
    }
    for (ControlId page : {搜索夹, 套图夹, 编辑夹, 收藏夹, 本地编辑夹}) {
      screen.visible.push_back(Int(page, Property::kVisible));
    }
    {
      std::lock_guard lock(shared_state_lock);
      screen.mode = search_mode;
      screen.quick_find = search_quick_find;
      screen.tab = search_tab;
      const TextArray& list = search_mode == SearchMode::kHomeList ? home_image_urls : search_image_urls;
      screen.urls = list.Count();
      if (!list.IsEmpty()) screen.first_url = list.At(1).ToUtf8();
    }
    if (screen.mode != SearchMode::kHomeList) screen.prefix = search_url_prefix.ToUtf8();
    std::lock_guard lock(search_ring.lock);
    screen.ring_prefix = search_ring.prefetch_url_prefix.ToUtf8();
    return screen;
  }

  bool operator==(const Screen& other) const {
    return boxes == other.boxes && page_label == other.page_label && count_label == other.count_label &&
           status == other.status && bar == other.bar && quick_find_box == other.quick_find_box &&
           disabled == other.disabled && visible == other.visible && mode == other.mode &&
           quick_find == other.quick_find && tab.page == other.tab.page && tab.site_page == other.tab.site_page &&
           tab.page_count == other.tab.page_count && urls == other.urls && first_url == other.first_url &&
           prefix == other.prefix && ring_prefix == other.ring_prefix;
  }

  friend void PrintTo(const Screen& s, std::ostream* out) {
    *out << "label " << s.page_label << ", " << s.count_label << ", " << s.status << " bar " << s.bar
         << ", quick find " << s.quick_find << "/" << s.quick_find_box << ", mode " << static_cast<int>(s.mode) << " page " << s.tab.page
         << " site " << s.tab.site_page << " of " << s.tab.page_count << ", " << s.urls << " urls from "
         << s.first_url << ", prefix " << s.prefix << ", ring " << s.ring_prefix << ", disabled";
    for (int32_t d : s.disabled) *out << " " << d;
    *out << ", visible";
    for (int32_t v : s.visible) *out << " " << v;
    *out << ", box 1 " << (s.boxes.empty() ? 0 : s.boxes[0].size()) << " bytes";
  }
};

// ---- the cases ----

enum class Outcome {
  kSecondWins,       // the end is the second action's, made alone
  kOneAfterTheOther, // the first one's steps before its wait let the second act: as if made in turn
  kFirstGoesOn,      // the second action cannot act here, or finds nothing: the first one's
};

struct Pair {
  std::string name;
  std::vector<Action> before;  // the tab's state when the first action begins
  Action first;
  std::string held;            // the first action waits for the answer to this request
  Action second;
  Outcome outcome;
  int boxes_shown;             // message boxes the whole run shows

  friend void PrintTo(const Pair& pair, std::ostream* out) { *out << pair.name; }
};

class OneActionAtATime : public GalleryApp, public ::testing::WithParamInterface<Pair> {
 protected:
  void SetUp() override { StartWithTheHomeList(); }
  void TearDown() override {
    Gallery().Admin("POST", "delay?response_ms=0");
    GalleryApp::TearDown();
  }

  // The program as the start-up work leaves it, then a gallery as slow as a real one.
  void StartWithTheHomeList() {
    GalleryApp::SetUp();
    RunStartup();
    Gallery().Admin("POST", "delay?response_ms=20");
  }
  void StartAgain() {
    TearDown();
    StartWithTheHomeList();
  }
  static void Make(const std::vector<Action>& actions) {
    for (const Action& action : actions) action.make();
  }
  // With quick find on, its worker has filled the ring and ended: none asks the gallery for
  // anything meanwhile.
  static void WaitForWorkers() {
    ASSERT_TRUE(PumpUntil([] {
      bool quick_find = false;
      {
        std::lock_guard lock(shared_state_lock);
        quick_find = search_quick_find;
      }
      if (WorkersRunning() != 0) return false;
      return !quick_find || RingCount(search_ring) > kRingSlots / 2;
    }));
  }
};

TEST_P(OneActionAtATime, TheTabEndsWithWhatTheUserAskedForLast) {
  const Pair& pair = GetParam();
  DialogAnswerer answers;

  Make(pair.before);
  WaitForWorkers();
  switch (pair.outcome) {
    case Outcome::kSecondWins: Make({pair.second}); break;
    case Outcome::kOneAfterTheOther: Make({pair.first, pair.second}); break;
    case Outcome::kFirstGoesOn: Make({pair.first}); break;
  }
  const Screen expected = Screen::Now();

  StartAgain();
  Make(pair.before);
  WaitForWorkers();
  answers.boxes.clear();
  {
    InsideTheWait inside(pair.held, pair.second.make);
    pair.first.make();
    ASSERT_TRUE(inside.Ran()) << pair.first.name << " never waited for " << pair.held;
  }
  EXPECT_EQ(Screen::Now(), expected);
  EXPECT_EQ(answers.boxes.size(), pair.boxes_shown) << "message boxes";
}

const Pair kPairs[] = {
    {"quick_find_search_then_reload_while_its_first_eight_come", {QuickFindSwitch()}, Search("n100"), "/img/search/",
     Reload(), Outcome::kSecondWins, 0},
    {"search_then_a_second_search_while_the_first_ones_pictures_come", {}, Search("n100"), "/img/search/",
     Search("n8"), Outcome::kSecondWins, 0},
    {"search_without_results_then_reload_while_its_request_waits", {Search("n100")}, Search("n0"),
     "/search?keyword=n0", Reload(), Outcome::kSecondWins, 0},
    {"search_then_reload_while_its_request_waits", {}, Search("n100"), "/search?keyword=n100", Reload(),
     Outcome::kSecondWins, 0},
    {"next_page_then_reload_while_its_pictures_come", {}, NextPage(), "/img/", Reload(), Outcome::kSecondWins, 0},
    {"next_page_then_jump_while_its_pictures_come", {}, NextPage(), "/img/", JumpTo(10), Outcome::kSecondWins, 0},
    {"next_page_across_a_site_page_then_search_while_its_list_comes", {JumpTo(8)}, NextPage(), "/photo/list/",
     Search("n8"), Outcome::kSecondWins, 0},
    {"next_page_then_quick_find_on_while_its_pictures_come", {}, NextPage(), "/img/", QuickFindSwitch(),
     Outcome::kSecondWins, 0},
    {"search_then_quick_find_on_while_its_request_waits", {}, Search("n100"), "/search?keyword=", QuickFindSwitch(),
     Outcome::kSecondWins, 0},
    // The results are in, their first page still to come: ticked then, quick find shows it
    // through the ring, labels and pictures together, as ticked right after the search.
    {"search_then_quick_find_on_while_its_pictures_come", {}, Search("n1000"), "/img/search/", QuickFindSwitch(),
     Outcome::kOneAfterTheOther, 0},
    // The search has its results once their count is in: quick find off then shows their first
    // page without the ring.
    {"quick_find_search_then_quick_find_off_while_its_first_eight_come", {QuickFindSwitch()}, Search("n100"),
     "/img/search/", QuickFindSwitch(), Outcome::kOneAfterTheOther, 0},
    // Switched off, quick find loads the list's page 1, which the labels name only once it is
    // on show: no move can start from the ring's page meanwhile, the jump neither.
    {"quick_find_off_then_jump_while_its_first_page_comes", {QuickFindSwitch()}, QuickFindSwitch(), "/img/",
     JumpTo(10), Outcome::kFirstGoesOn, 0},
    {"first_page_then_search_while_its_list_comes", {NextPage()}, FirstPage(), "/photo/list/", Search("n8"),
     Outcome::kSecondWins, 0},
    {"reload_then_next_page_while_its_list_comes", {}, Reload(), "/photo/list/", NextPage(), Outcome::kSecondWins,
     0},
    // The jump has the tab loading, so the next page waits its turn; the search holds the jump
    // disabled; a search without results leaves the tab to what it was doing.
    {"jump_then_next_page_while_its_pictures_come", {}, JumpTo(20), "/img/", NextPage(), Outcome::kFirstGoesOn, 0},
    {"search_then_jump_while_its_pictures_come", {}, Search("n100"), "/img/search/", JumpTo(3),
     Outcome::kFirstGoesOn, 0},
    {"next_page_then_search_without_results_while_its_pictures_come", {}, NextPage(), "/img/", Search("n0"),
     Outcome::kFirstGoesOn, 1},
    {"reload_then_search_without_results_while_its_pictures_come", {}, Reload(), "/img/", Search("n0"),
     Outcome::kFirstGoesOn, 1},
    {"search_then_search_without_results_while_its_pictures_come", {}, Search("n100"), "/img/search/",
     Search("n0"), Outcome::kFirstGoesOn, 1},
};

INSTANTIATE_TEST_SUITE_P(Pairs, OneActionAtATime, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return info.param.name; });

// ---- the start-up's home list, the tabs' first loads, the editor page and message boxes ----

TextArray SearchTabList() {
  std::lock_guard lock(shared_state_lock);
  return search_mode == SearchMode::kHomeList ? home_image_urls : search_image_urls;
}

// The grid shows items 1..8 of the search tab's list.
::testing::AssertionResult ShowsTheFirstEight() {
  const TextArray urls = SearchTabList();
  if (urls.Count() < 8) return ::testing::AssertionFailure() << "a list of " << urls.Count();
  for (int32_t k = 1; k <= 8; ++k) {
    if (Picture(ss_图片框1 + k - 1) != WinInetRequest(CompleteImageUrl(urls.At(k)))) {
      return ::testing::AssertionFailure() << "box " << k << " is not " << urls.At(k).ToUtf8();
    }
  }
  return ::testing::AssertionSuccess();
}

SearchMode CurrentMode() {
  std::lock_guard lock(shared_state_lock);
  return search_mode;
}

class StartUpAndFirstLoads : public GalleryApp {};

TEST_F(StartUpAndFirstLoads, ASearchMadeWhileTheHomeListsPicturesComeStandsAndTheWorkGoesOnToItsEnd) {
  {
    InsideTheWait inside("/img/photo/", Search("n8").make);
    RunStartup();
    ASSERT_TRUE(inside.Ran());
  }
  EXPECT_EQ(Caption(搜索_页码), "1/1");
  EXPECT_EQ(Caption(搜索_统计), "共搜索到8张");
  EXPECT_EQ(CurrentMode(), SearchMode::kKeywordResults);
  EXPECT_TRUE(ShowsTheFirstEight());
  EXPECT_EQ(Caption(搜索_载入状态), "完毕");
  EXPECT_EQ(Int(搜索_进度条, Property::kProgressPosition), 100);
  EXPECT_EQ(CountRequests("/myutil/count"), 1) << "the start-up work still ends with the counter";
}

TEST_F(StartUpAndFirstLoads, ASearchOrReloadMadeBeforeTheHomeListKeepsTheTabAndTheStartUpShowsNoProgressOverIt) {
  for (const Action& action : {Search("n8"), Reload()}) {
    SCOPED_TRACE(action.name);
    TearDown();
    GalleryApp::SetUp();
    {
      // The start-up work waits for the forum page before the settings.
      InsideTheWait inside("/forum", action.make);
      RunStartup();
      ASSERT_TRUE(inside.Ran());
    }
    EXPECT_TRUE(ShowsTheFirstEight());
    EXPECT_EQ(Caption(搜索_载入状态), "完毕");
    EXPECT_EQ(Int(搜索_进度条, Property::kProgressPosition), 100);
    EXPECT_EQ(ListRequests("/photo/list/").size(), action.name == std::string("reload") ? 1u : 0u)
        << "the start-up work loads no home list over the tab";
    std::lock_guard lock(shared_state_lock);  // the other tabs are made ready all the same
    EXPECT_EQ(sets_tab_loaded, FirstVisit::kAllowed);
    EXPECT_EQ(edit_tab_loaded, FirstVisit::kAllowed);
  }
}

TEST_F(StartUpAndFirstLoads, ASearchWithoutResultsMadeBeforeTheHomeListLeavesItToCome) {
  DialogAnswerer answers;
  {
    InsideTheWait inside("/forum", Search("n0").make);
    RunStartup();
    ASSERT_TRUE(inside.Ran());
  }
  EXPECT_EQ(answers.boxes, QStringList{"没有搜索到内容，换个关键词试试吧"});
  EXPECT_EQ(Caption(搜索_页码), "1/1568");
  EXPECT_EQ(CurrentMode(), SearchMode::kHomeList);
  EXPECT_TRUE(ShowsTheFirstEight());
}

TEST_F(StartUpAndFirstLoads, APagingClickWhileTheThirdListsFirstPageComesWaitsForItsPages) {
  RunStartup();
  {
    InsideTheWait inside("/img/zz/", [] {
      SimulateClick(MainWindow, 编辑_下一页);
      SimulateClick(MainWindow, 编辑_首页);
    });
    SimulateLeftPress(MainWindow, 按钮_编辑);
    ASSERT_TRUE(inside.Ran());
  }
  EXPECT_EQ(Caption(编辑_页码), "1/66");
  EXPECT_EQ(ListRequests("/zz/list"), std::vector<std::string>{"/zz/list?page=1"});
  EXPECT_EQ(Int(编辑_下一页, Property::kDisabled), 0);
  EXPECT_EQ(Int(编辑_首页, Property::kDisabled), 1);
  std::lock_guard lock(shared_state_lock);
  EXPECT_EQ(edit_tab_loaded, FirstVisit::kTaken);
}

// Quick find is background work: once the first eight of a pre-fill are on show the tab is
// free, and the next page acts while the rest of the list still comes into the ring.
TEST_F(StartUpAndFirstLoads, AQuickFindPageTurnedWhileThePrefillStillFillsTheRingKeepsTheListInOrder) {
  RunStartup();
  SimulateClick(MainWindow, 套图快速找图选择框);  // before the first visit: only recorded
  const std::string rest_of_the_list = "/img/article/1/17.";  // items 9 to 16 are in the ring
  Hold(rest_of_the_list);
  SimulateLeftPress(MainWindow, 按钮_套图);
  EXPECT_EQ(Caption(套图_页码), "1/195");
  EXPECT_EQ(Caption(套图_载入状态), "完毕");
  EXPECT_EQ(Int(套图_下一页, Property::kDisabled), 0);
  ASSERT_TRUE(PumpUntil([&] { return RequestHeld(rest_of_the_list); }));
  // The gallery names a picture by its list, site page and index, its kind by the index.
  const auto picture = [](int site_page, int index) {
    static const char* extensions[] = {"jpg", "gif", "png"};
    return WinInetRequest(GbkText(Gallery().HttpUrl("/img/article/" + std::to_string(site_page) + "/" +
                                                    std::to_string(index) + "." + extensions[index % 3])));
  };
  const auto expect_page = [&](int page) {
    for (int k = 0; k < 8; ++k) {
      const int item = (page - 1) * 8 + k + 1;  // of the stream: site page 1, then site page 2
      EXPECT_EQ(Picture(tt_图片框1 + k), picture((item - 1) / 40 + 1, (item - 1) % 40 + 1))
          << "page " << page << " box " << k + 1;
    }
  };
  SimulateClick(MainWindow, 套图_下一页);
  EXPECT_EQ(Caption(套图_页码), "2/195");
  expect_page(2);

  // Nothing starts beside the fill under way: site page 2 comes only after all of site page 1.
  Release(rest_of_the_list);
  for (int page = 3; page <= 7; ++page) {
    ASSERT_TRUE(PumpUntil([] { return RingCount(sets_ring) >= 8; }));
    SimulateClick(MainWindow, 套图_下一页);
    expect_page(page);
  }
  EXPECT_EQ(Caption(套图_页码), "7/195");
}

TEST_F(StartUpAndFirstLoads, TheLogoShowsTheHomeListWhateverPageIsOpenTheLocalEditorsToo) {
  RunStartup();
  SimulateLeftPress(MainWindow, 按钮_编辑);
  SimulateClick(MainWindow, 编辑_本地图片);
  ASSERT_EQ(Int(本地编辑夹, Property::kVisible), 1);
  SimulateLeftPress(MainWindow, 重载首页);
  EXPECT_EQ(Int(本地编辑夹, Property::kVisible), 0);
  EXPECT_EQ(Int(搜索夹, Property::kVisible), 1);
  EXPECT_TRUE(ShowsTheFirstEight());
}

TEST_F(StartUpAndFirstLoads, ASearchWithoutResultsSpeaksForTheMainWindowWithTheTabAlreadyAsItWas) {
  RunStartup();
  DialogAnswerer answers;
  int32_t bar_meanwhile = 0;
  std::string status_meanwhile;
  answers.on_box = [&](const QMessageBox&) {
    bar_meanwhile = Int(搜索_进度条, Property::kProgressPosition);
    status_meanwhile = Caption(搜索_载入状态);
  };
  Search("n0").make();
  ASSERT_EQ(answers.boxes.size(), 1);
  EXPECT_EQ(answers.box_owner, ControlWidget(MainWindow, kWindowItself)) << "the box belongs to MainWindow";
  EXPECT_EQ(bar_meanwhile, 100);
  EXPECT_EQ(status_meanwhile, "完毕");
}

}  // namespace
