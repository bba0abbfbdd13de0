// Tab buttons, hover highlight and the first visits of the image-set and third-list tabs; the
// group-join link and the share link with ids a page could abuse; the new-version window's
// texts.
#include <QTimer>

#include "app/frame/outside_links.h"
#include "app/lists/grid_controls.h"
#include "app/lists/image_urls.h"
#include "app/lists/picture_ring.h"
#include "app/windows/artwork.h"
#include "app/windows/new_version_window.h"
#include "gallery_app.h"
#include "web/page_request.h"
#include "web/resource_request.h"

namespace {

using namespace gallery_app;

constexpr ControlId kTabButtons[] = {按钮_搜索, 按钮_套图, 按钮_编辑, 按钮_收藏};
constexpr ControlId kPages[] = {搜索夹, 套图夹, 编辑夹, 收藏夹, 本地编辑夹};

class Tabs : public GalleryApp {};

// ---- switching ----

struct SwitchCase {
  ControlId pressed;
  ControlId page;
};

class TabPress : public Tabs, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(TabPress, ShowsItsPageAloneAndMarksItsButtonOnly) {
  // From the local editor's page with a highlighted caption left on another button.
  PropertyWrite(MainWindow, 本地编辑夹, Property::kVisible, 1);
  PropertyWrite(MainWindow, 按钮_编辑, Property::kTextColour, 0xFFFF00);
  for (int press = 0; press < 2; ++press) {  // a second press on the selected button changes nothing
    SimulateLeftPress(MainWindow, GetParam().pressed);
    for (ControlId page : kPages) EXPECT_EQ(Int(page, Property::kVisible), page == GetParam().page ? 1 : 0);
    for (ControlId button : kTabButtons) {
      EXPECT_EQ(PropertyReadBytes(MainWindow, button, Property::kBackgroundPicture),
                button == GetParam().pressed ? SelectedTabPicture() : ByteArray());
      EXPECT_EQ(Int(button, Property::kTextColour), 0x606060);
    }
  }
  EXPECT_TRUE(Gallery().LoggedTargets().empty()) << "before the start-up work no tab loads anything";
  std::lock_guard lock(shared_state_lock);
  EXPECT_EQ(sets_tab_loaded, FirstVisit::kNotYet);
  EXPECT_EQ(edit_tab_loaded, FirstVisit::kNotYet);
}

INSTANTIATE_TEST_SUITE_P(Buttons, TabPress,
                         ::testing::Values(SwitchCase{按钮_搜索, 搜索夹}, SwitchCase{按钮_套图, 套图夹},
                                           SwitchCase{按钮_编辑, 编辑夹}, SwitchCase{按钮_收藏, 收藏夹}));

struct HoverCase {
  int32_t x, y;
  bool on_selected;
  int32_t colour;
};

class Hover : public Tabs, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(Hover, HighlightsOnlyAnUnselectedButtonStrictlyInsideTheZone) {
  const HoverCase& c = GetParam();
  const ControlId button = c.on_selected ? 按钮_搜索 : 按钮_套图;
  PropertyWrite(MainWindow, button, Property::kTextColour, c.colour == 0x606060 ? 0xFFFF00 : 0x606060);
  SimulateMouseMove(MainWindow, button, c.x, c.y);
  EXPECT_EQ(Int(button, Property::kTextColour), c.colour);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, Hover,
    ::testing::Values(HoverCase{11, 11, false, 0xFFFF00}, HoverCase{44, 34, false, 0xFFFF00},
                      HoverCase{10, 20, false, 0x606060}, HoverCase{45, 20, false, 0x606060},
                      HoverCase{20, 10, false, 0x606060}, HoverCase{20, 35, false, 0x606060},
                      HoverCase{2, 2, false, 0x606060}, HoverCase{20, 20, true, 0x606060}));

// ---- first visits ----

TEST_F(Tabs, ThePressAfterStartUpLoadsTheImageSetsOnceWithTheirPageCount) {
  RunStartup();
  Gallery().ClearLog();
  SimulateLeftPress(MainWindow, 按钮_套图);
  EXPECT_EQ(Caption(套图_页码), "1/195");
  EXPECT_EQ(Caption(套图_载入状态), "完毕");
  EXPECT_EQ(Int(套图_进度条, Property::kProgressPosition), 100);
  for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(Picture(tt_图片框1 + k - 1), PictureOf(sets_image_urls, k));
  EXPECT_EQ(Int(套图_下一页, Property::kDisabled), 0);
  EXPECT_EQ(Int(套图_跳页, Property::kDisabled), 0);
  EXPECT_EQ(Int(套图_跳页编辑框, Property::kDisabled), 0);
  EXPECT_EQ(Int(套图_首页, Property::kDisabled), 1);
  EXPECT_EQ(sets_tab.page_count, 195);
  SimulateLeftPress(MainWindow, 按钮_搜索);
  SimulateLeftPress(MainWindow, 按钮_套图);
  EXPECT_EQ(ListRequests("/article/list/"), std::vector<std::string>{"/article/list/?page=1"});
  std::lock_guard lock(shared_state_lock);
  EXPECT_EQ(sets_tab_loaded, FirstVisit::kTaken);
}

// A tab pressed before the start-up work allows the first visits switches at once; if it is
// still on show when they are allowed, it loads then, once, and does not stand blank saying it
// loads until pressed again. One left before then loads at its next press.
TEST_F(Tabs, ATabPressedDuringStartUpLoadsOnceTheVisitsAreAllowedIfStillOnShow) {
  struct Case {
    ControlId button, page_label;
    const char* list;
    const char* label;
    const GridControls* grid;
  };
  for (const Case& tab : {Case{按钮_套图, 套图_页码, "/article/list/", "1/195", &kSetsGrid},
                          Case{按钮_编辑, 编辑_页码, "/zz/list", "1/66", &kEditGrid}}) {
    for (const bool left_before : {false, true}) {
      SCOPED_TRACE(std::string(tab.list) + (left_before ? ", left before the visits are allowed" : ""));
      TearDown();
      SetUp();
      SimulateLeftPress(MainWindow, tab.button);
      if (left_before) SimulateLeftPress(MainWindow, 按钮_收藏);
      EXPECT_TRUE(ListRequests(tab.list).empty()) << "no load before the start-up work allows it";
      RunStartup();
      if (left_before) {
        EXPECT_TRUE(ListRequests(tab.list).empty());
        SimulateLeftPress(MainWindow, tab.button);
      }
      EXPECT_EQ(ListRequests(tab.list).size(), 1u);
      EXPECT_EQ(Caption(tab.page_label), tab.label);
      EXPECT_EQ(Caption(tab.grid->status_label), "完毕");
      for (ControlId box : tab.grid->boxes) EXPECT_FALSE(Picture(box).IsEmpty());
      SimulateLeftPress(MainWindow, 按钮_搜索);
      SimulateLeftPress(MainWindow, tab.button);
      EXPECT_EQ(ListRequests(tab.list).size(), 1u) << "the first visit is not made again";
    }
  }
}

TEST_F(Tabs, ThePressAfterStartUpLoadsTheThirdListOnceWith66Pages) {
  RunStartup();
  Gallery().ClearLog();
  SimulateLeftPress(MainWindow, 按钮_编辑);
  SimulateLeftPress(MainWindow, 按钮_编辑);
  EXPECT_EQ(Caption(编辑_页码), "1/66");
  EXPECT_EQ(Caption(编辑_统计), "共有528张");
  EXPECT_EQ(Caption(编辑_载入状态), "完毕");
  for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(Picture(sc_图片框1 + k - 1), PictureOf(edit_tab_image_urls, k));
  EXPECT_EQ(Int(编辑_上一页, Property::kDisabled), 1);
  EXPECT_EQ(Int(编辑_下一页, Property::kDisabled), 0);
  EXPECT_EQ(ListRequests("/zz/list"), std::vector<std::string>{"/zz/list?page=1"});
}

// A second press that arrives while the first visit still waits for its list page.
TEST_F(Tabs, ASecondPressDuringTheFirstVisitDoesNotLoadAgain) {
  RunStartup();
  {
    std::lock_guard lock(shared_state_lock);
    sets_quick_find = true;
  }
  Gallery().ClearLog();
  for (ControlId button : {按钮_套图, 按钮_编辑}) {
    QTimer::singleShot(0, [button] { SimulateLeftPress(MainWindow, button); });
    SimulateLeftPress(MainWindow, button);
  }
  // Once the workers have ended nothing more can be asked for.
  ASSERT_TRUE(PumpUntil([] { return WorkersRunning() == 0; }));
  EXPECT_EQ(RingCount(sets_ring), 32 + 40);
  EXPECT_EQ(ListRequests("/article/list/"),
            (std::vector<std::string>{"/article/list/?page=1", "/article/list/?page=2"}))
      << "one pre-fill from site page 1, one worker from site page 2";
  EXPECT_EQ(ListRequests("/zz/list"), std::vector<std::string>{"/zz/list?page=1"});
}

// A new list whose site page 1 the gallery does not give (no answer, or an error status):
// its page 1 is shown blank under its labels, the default count standing in, and says the
// load failed. Once the gallery gives it, the next move asks for that site page again, shows
// its page 2 and takes the gallery's count.
TEST_F(Tabs, ANewListWhoseFirstSitePageDoesNotComeIsReadAgainByTheNextMove) {
  struct Case {
    const char* what;
    ControlId pressed;
    std::string list;  // the list's target up to its site page
    ControlId page_label;
    const GridControls* grid;
    ControlId next;
    const char* label_without, * label_after;
  };
  const Case cases[] = {
      {"image sets' first visit", 按钮_套图, "/article/list/?page=", 套图_页码, &kSetsGrid, 套图_下一页, "1/124", "2/195"},
      {"third list's first visit", 按钮_编辑, "/zz/list?page=", 编辑_页码, &kEditGrid, 编辑_下一页, "1/66", "2/66"},
      {"the logo", 重载首页, "/photo/list/?page=", 搜索_页码, &kSearchGrid, 搜索_下一页, "1/1570", "2/1568"},
  };
  bool fresh = true;
  for (const Case& c : cases) {
    for (const Refusal refusal : {Refusal::kNoAnswer, Refusal::kErrorStatus}) {
      SCOPED_TRACE(std::string(c.what) + (refusal == Refusal::kNoAnswer ? ", no answer" : ", an error status"));
      if (!fresh) {
        TearDown();
        SetUp();
      }
      fresh = false;
      RunStartup();
      {
        const GalleryRefuses refuses(refusal, c.list + "1");
        SimulateLeftPress(MainWindow, c.pressed);
      }
      EXPECT_EQ(Caption(c.page_label), c.label_without);
      EXPECT_EQ(Caption(c.grid->status_label), "载入失败");
      for (ControlId box : c.grid->boxes) EXPECT_TRUE(Picture(box).IsEmpty());

      Gallery().ClearLog();
      SimulateClick(MainWindow, c.next);
      EXPECT_EQ(ListRequests(c.list), std::vector<std::string>{c.list + "1"});
      EXPECT_EQ(Caption(c.page_label), c.label_after);
      EXPECT_EQ(Caption(c.grid->status_label), "完毕");
      TextArray urls;
      ParseImageUrls(WinHttpRequest(GbkText(Gallery().HttpUrl(c.list + "1"))), urls);
      ASSERT_GE(urls.Count(), 16);
      for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(Picture(c.grid->boxes[k - 1]), PictureOf(urls, 8 + k)) << "box " << k;
    }
  }
}

TEST_F(Tabs, WithQuickFindTheImageSetsArePrefilledAndTheWorkerGoesOnWithSitePage2) {
  RunStartup();
  {
    std::lock_guard lock(shared_state_lock);
    sets_quick_find = true;
  }
  Gallery().ClearLog();
  SimulateLeftPress(MainWindow, 按钮_套图);
  for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(Picture(tt_图片框1 + k - 1), PictureOf(sets_image_urls, k));
  EXPECT_EQ(Caption(套图_页码), "1/195");
  // The first page is in and the pre-fill over: the tab says it is done, not still loading.
  EXPECT_EQ(Caption(套图_载入状态), "完毕");
  EXPECT_EQ(Int(套图_进度条, Property::kProgressPosition), 100);
  EXPECT_EQ(Int(套图_下一页, Property::kDisabled), 0);
  EXPECT_EQ(Int(套图_跳页, Property::kDisabled), 1);
  ASSERT_TRUE(PumpUntil([] { return RingCount(sets_ring) == 32 + 40; }));
  SimulateClick(MainWindow, 套图_下一页);
  EXPECT_EQ(Caption(套图_页码), "2/195");
  for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(Picture(tt_图片框1 + k - 1), PictureOf(sets_image_urls, 8 + k));
  EXPECT_EQ(Caption(套图_载入状态), "完毕");
}

// ---- links ----

struct LinkCase {
  const char* id;
  const char* encoded;
};

class LinkIds : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkIds, StayInsideTheLinksPathOrQuery) {
  EXPECT_EQ(LinkWithId(GbkText("https://pan.example/s/"), GbkText::FromCString(GetParam().id)),
            GbkText(std::string("https://pan.example/s/") + GetParam().encoded));
}

INSTANTIATE_TEST_SUITE_P(
    Ids, LinkIds,
    ::testing::Values(LinkCase{"1AbCdEfG", "1AbCdEfG"}, LinkCase{"a-b.c_d~e", "a-b.c_d~e"}, LinkCase{"", ""},
                      LinkCase{"x/../y", "x%2F..%2Fy"}, LinkCase{"@evil.example", "%40evil.example"},
                      LinkCase{"a?b=c&d#e", "a%3Fb%3Dc%26d%23e"}, LinkCase{" %41", "%20%2541"},
                      LinkCase{"\xB1\xED", "%B1%ED"}));

TEST_F(Tabs, TheGroupLinkCarriesTheKeyReadAtStartUp) {
  SimulateLeftPress(MainWindow, 图片框_加入qq群);
  RunStartup();
  SimulateLeftPress(MainWindow, 图片框_加入qq群);
  Gallery().Admin("POST", "notice?key1=" + QueryValue("a&b") + "&key2=" + QueryValue("/c"));
  ResetProgramState();
  RunStartup();
  SimulateLeftPress(MainWindow, 图片框_加入qq群);
  const QString prefix = QString::fromStdString(Gallery().HttpsUrl("/wpa/qunwpa?idkey="));
  EXPECT_EQ(links_->opened, (QStringList{prefix, prefix + "f3a9c71e", prefix + "a%26b%2Fc"}));
}

// ---- the new-version window's texts ----

TEST_F(Tabs, TheUpdateTextHasFiveParagraphsEvenWhenOnlyTheFirstIsThere) {
  Gallery().Admin("POST", "notice?section=" + QueryValue("文本2只有一段文本2 百度密k1百度码"));
  PropertyWrite(MainWindow, 标签_更新状态, Property::kTextColour, 0xFF0000);
  bool main_window_during_opening = false;
  QTimer::singleShot(0, [&] {
    SimulateLeftPress(MainWindow, 标签_更新状态);  // arrives while the window is being filled
    main_window_during_opening = WindowIsLoaded(MainWindow);
  });
  SimulateLeftPress(MainWindow, 标签_更新状态);
  EXPECT_TRUE(main_window_during_opening) << "a second press while opening does nothing";
  ASSERT_TRUE(WindowIsLoaded(NewVersionWindow));
  EXPECT_FALSE(WindowIsLoaded(MainWindow));
  EXPECT_EQ(PropertyReadText(NewVersionWindow, 标签_更新内容, Property::kCaption).ToUtf8(),
            "更新内容：\r\n只有一段\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(PropertyReadText(NewVersionWindow, 标签_访问密码, Property::kCaption).ToUtf8(), "k1");
  EXPECT_EQ(PropertyReadText(NewVersionWindow, 标签_最新版本, Property::kCaption).ToUtf8(), "最新版本：0");
  EXPECT_EQ(CountRequests("/"), 1);
}

}  // namespace
