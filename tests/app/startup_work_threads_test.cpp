// The start-up work on its worker against the local gallery: what the notice and forum pages
// make of the window, the update offer declined and accepted, the settings file and the
// favourites folder, and a window that keeps answering while the work runs.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <optional>

#include "app/lists/grid_controls.h"
#include "app/lists/image_urls.h"
#include "app/lists/picture_ring.h"
#include "app/windows/new_version_window.h"
#include "tests/support/dialog_answerer.h"
#include "web/page_request.h"
#include "web/resource_request.h"
#include "gallery_app.h"
#include "inside_the_wait.h"
#include "runtime/services/files.h"

namespace {

using namespace gallery_app;

// Waits for a box, checks its text and the window it speaks for, and presses the button.
void AnswerBox(const QString& text, QMessageBox::StandardButton button, WindowId owner = MainWindow) {
  // A null box fails AnswerBox at once through ASSERT_NE, which returns only from this helper; a
  // caller inside a timer or a loop goes on without the answer.
  QMessageBox* box = BoxOnceOpen();
  ASSERT_NE(box, nullptr) << "no box";
  EXPECT_EQ(box->text(), text);
  EXPECT_EQ(box->parentWidget(), ControlWidget(owner, kWindowItself)) << "the box is not modal to its window";
  box->button(button)->click();
}

// The folder is copied out under shared_state_lock because the start-up worker writes it, and as
// UTF-8 so it can be compared with std::filesystem path strings.
std::string SharedFolder() {
  std::lock_guard lock(shared_state_lock);
  return favourite_dir.ToUtf8();
}

// favourite_dir is the folder in use and stored_favourite_dir the one the settings file gave; the
// FavouritesFolder cases expect them to differ when the stored one cannot be a folder.
std::string StoredFolder() {
  std::lock_guard lock(shared_state_lock);
  return stored_favourite_dir.ToUtf8();
}

class StartupWork : public GalleryApp {};

// ---- notice page and forum page ----

struct NoticeCase {
  // The name becomes the test's suffix through the lambda of the instantiation, so it must be
  // unique in the table and made only of letters, digits and underscores.
  std::string name;
  std::string notice_settings;  // admin query; empty: the defaults
  // The forum's read count as text; the expected use count is 19500 plus it, so 1234 gives 20734
  // and 0.5 gives 19500.5, while a page that is down or not a number leaves 19500.
  std::string forum_reads;
  bool notice_down = false;
  bool forum_down = false;
  // expected
  std::string notice_line;
  // What latest_version must hold: the notice's version as a number, or 0 when the version is
  // empty, is not a number, or the page gave no section.
  double latest;
  // Only the exact switch text 隐藏qq群 hides the group picture and its label; the rows with capitals
  // or blanks around it expect both still shown.
  bool group_visible;
  std::string key;
  std::string use_count;
  std::string update_status = "已是最新版";  // a check that could not be made is no success
};

class NoticeTable : public StartupWork, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeTable, FillsTheBottomRowAndOffersNothingAtOrBelowTheOwnVersion) {
  const NoticeCase& c = GetParam();
  // Without posted settings the gallery's default notice stands, whose version 1.8 equals the own
  // version, so no box is raised.
  if (!c.notice_settings.empty()) Gallery().Admin("POST", "notice?" + c.notice_settings);
  Gallery().Admin("POST", "forum?reads=" + QueryValue(c.forum_reads));
  Endpoints endpoints = GalleryEndpoints();
  if (c.notice_down) endpoints.notice_url = DownUrl("/");
  if (c.forum_down) endpoints.forum_url = DownUrl("/forum");

  RunStartup(endpoints);

  // Even the version_just_above row, at 1.80000001, must raise no box while latest_version keeps
  // that value.
  EXPECT_EQ(OpenBox(), nullptr) << "no update is offered";
  EXPECT_EQ(Caption(标签_公告), c.notice_line);
  EXPECT_EQ(Caption(标签_累计使用), c.use_count);
  EXPECT_EQ(Caption(标签_更新状态), c.update_status);
  // The status label stays black on every row here; only a declined offer turns it red, as the
  // next test checks.
  EXPECT_EQ(Int(标签_更新状态, Property::kTextColour), 0x000000);
  EXPECT_EQ(Int(图片框_加入qq群, Property::kVisible), c.group_visible ? 1 : 0);
  EXPECT_EQ(Int(标签_官方交流, Property::kVisible), c.group_visible ? 1 : 0);
  std::lock_guard lock(shared_state_lock);
  EXPECT_DOUBLE_EQ(latest_version, c.latest);
  EXPECT_EQ(group_join_key.ToUtf8(), c.key);
  // settings_read ends true even when the notice or forum page failed, so a failed check does not
  // stop the settings file being read.
  EXPECT_TRUE(settings_read);
}

const std::string kDefaultNotice = "公告：欢迎使用表情包搜索，本地图库运行中";

// A notice page without its section counts as one that is down: empty notice, version 0, no key
// and 检查失败; a down notice page also leaves the group shown, since its switch is never read.
INSTANTIATE_TEST_SUITE_P(
    Settings, NoticeTable,
    ::testing::Values(
        NoticeCase{"defaults", "", "1234", false, false, kDefaultNotice, 1.8, true, "f3a9c71e", "累计使用：20734"},
        NoticeCase{"version_just_above", "version=1.80000001", "1234", false, false, kDefaultNotice, 1.80000001,
                   true, "f3a9c71e", "累计使用：20734"},
        NoticeCase{"version_empty", "version=", "1234", false, false, kDefaultNotice, 0, true, "f3a9c71e",
                   "累计使用：20734"},
        NoticeCase{"version_not_a_number", "version=new", "1234", false, false, kDefaultNotice, 0, true, "f3a9c71e",
                   "累计使用：20734"},
        NoticeCase{"switch_hides", "switch=" + QueryValue("隐藏qq群"), "1234", false, false, kDefaultNotice, 1.8,
                   false, "f3a9c71e", "累计使用：20734"},
        NoticeCase{"switch_capital_qq", "switch=" + QueryValue("隐藏QQ群"), "1234", false, false, kDefaultNotice,
                   1.8, true, "f3a9c71e", "累计使用：20734"},
        NoticeCase{"switch_with_blanks", "switch=" + QueryValue(" 隐藏qq群 "), "1234", false, false,
                   kDefaultNotice, 1.8, true, "f3a9c71e", "累计使用：20734"},
        NoticeCase{"notice_texts", "notice1=" + QueryValue("今天") + "&notice2=" + QueryValue("放假"), "1234", false,
                   false, "公告：今天放假", 1.8, true, "f3a9c71e", "累计使用：20734"},
        NoticeCase{"no_section", "missing=1", "1234", false, false, "公告：", 0, true, "", "累计使用：20734",
                   "检查失败"},
        NoticeCase{"notice_down", "switch=" + QueryValue("隐藏qq群"), "1234", true, false, "公告：", 0, true, "",
                   "累计使用：20734", "检查失败"},
        NoticeCase{"forum_down", "", "1234", false, true, kDefaultNotice, 1.8, true, "f3a9c71e", "累计使用：19500"},
        NoticeCase{"forum_no_number", "", "很多", false, false, kDefaultNotice, 1.8, true, "f3a9c71e",
                   "累计使用：19500"},
        NoticeCase{"forum_fraction", "", "0.5", false, false, kDefaultNotice, 1.8, true, "f3a9c71e",
                   "累计使用：19500.5"}),
    [](const auto& info) { return info.param.name; });

// ---- the update offer ----

TEST_F(StartupWork, ADeclinedOfferMarksTheLabelAndALaterPressOpensTheWindowAndClosesMainWindow) {
  // Version 1.9 is above the own 1.8, so the worker raises the offer box; StartStartupWork leaves
  // the work running so this thread can answer it.
  Gallery().Admin("POST", "notice?version=1.9");
  StartStartupWork(GalleryEndpoints());
  AnswerBox(QStringLiteral("发现新版本，是否进入下载界面？"), QMessageBox::Cancel);
  // A declined offer does not end the work, so the test waits for startup_done before the label is
  // checked.
  ASSERT_TRUE(PumpUntil([] { return startup_done.load(); }));

  EXPECT_EQ(Caption(标签_更新状态), "发现新版本");
  EXPECT_EQ(Int(标签_更新状态, Property::kTextColour), 0xFF0000);
  EXPECT_EQ(Int(标签_更新状态, Property::kMousePointer), static_cast<int32_t>(MousePointer::kHand));
  {
    std::lock_guard lock(shared_state_lock);
    EXPECT_TRUE(settings_read) << "the work goes on after a declined offer";
  }

  // After the decline the label acts as a link: a left press opens the new-version window and
  // unloads MainWindow.
  SimulateLeftPress(MainWindow, 标签_更新状态);
  EXPECT_FALSE(WindowIsLoaded(MainWindow));
  ASSERT_TRUE(WindowIsLoaded(NewVersionWindow));
  EXPECT_EQ(PropertyReadInt(NewVersionWindow, kWindowItself, Property::kLeft), 216);
  EXPECT_EQ(PropertyReadInt(NewVersionWindow, kWindowItself, Property::kTop), 151);
  EXPECT_EQ(PropertyReadText(NewVersionWindow, 标签_最新版本, Property::kCaption).ToUtf8(), "最新版本：1.9");
  EXPECT_EQ(PropertyReadText(NewVersionWindow, 标签_当前版本, Property::kCaption).ToUtf8(), "当前版本：1.8");
  EXPECT_EQ(PropertyReadText(NewVersionWindow, 标签_访问密码, Property::kCaption).ToUtf8(), "ab12");
  EXPECT_EQ(PropertyReadText(NewVersionWindow, 标签_更新内容, Property::kCaption).ToUtf8(),
            "更新内容：\r\n1. 修正了翻页时偶尔不显示图片的问题\r\n\r\n2. 搜索结果更多\r\n\r\n3. 快速找图更稳定"
            "\r\n\r\n4. 收藏夹可以换位置\r\n\r\n5. 其他改进");

  // The answer is queued before the click because here the window runs on this thread and its box
  // holds the click until answered; in the accepted-offer case the window runs on the worker, so
  // its box is answered after the click returns.
  QTimer::singleShot(0, [] { AnswerBox(QStringLiteral("链接访问密码：ab12"), QMessageBox::Ok, NewVersionWindow); });
  SimulateClick(NewVersionWindow, 超级按钮_更新);
  EXPECT_FALSE(WindowIsLoaded(NewVersionWindow));
  EXPECT_EQ(links_->opened, QStringList{QString::fromStdString(Gallery().HttpsUrl("/s/1AbCdEfG"))});
}

TEST_F(StartupWork, AnAcceptedOfferRunsTheWindowOnTheWorkerThenClosesMainWindowAndSkipsTheRest) {
  // The share id is percent-encoded into the link: x/../@evil.example/# becomes
  // x%2F..%2F%40evil.example%2F%23, with the slashes, @ and # escaped and the dots kept.
  Gallery().Admin("POST", "notice?version=2&share_id=" + QueryValue("x/../@evil.example/#") + "&access_code=q9");
  StartStartupWork(GalleryEndpoints());
  AnswerBox(QStringLiteral("发现新版本，是否进入下载界面？"), QMessageBox::Ok);
  // Here the window is made on the worker, so the pump waits until it is loaded and its
  // current-version label is filled before anything is read from it.
  ASSERT_TRUE(PumpUntil([] {
    return WindowIsLoaded(NewVersionWindow) &&
           PropertyReadText(NewVersionWindow, 标签_当前版本, Property::kCaption) == "当前版本：1.8"_gbk;
  }));
  EXPECT_EQ(PropertyReadText(NewVersionWindow, 标签_最新版本, Property::kCaption).ToUtf8(), "最新版本：2");

  // The modal window on the worker disables nothing of MainWindow.
  SimulateLeftPress(MainWindow, 按钮_收藏);
  EXPECT_EQ(Int(收藏夹, Property::kVisible), 1);
  // The work is not done: the worker is still inside the new-version window's modal loop.
  EXPECT_FALSE(startup_done.load());

  // The click returns because its box belongs to the worker's window, so the box can be answered
  // after it.
  SimulateClick(NewVersionWindow, 超级按钮_更新);
  AnswerBox(QStringLiteral("链接访问密码：q9"), QMessageBox::Ok, NewVersionWindow);
  ASSERT_TRUE(PumpUntil([] { return startup_done.load(); }));
  EXPECT_FALSE(WindowIsLoaded(NewVersionWindow));
  // Once the window closes the work ends at once and MainWindow is unloaded too.
  EXPECT_FALSE(WindowIsLoaded(MainWindow));
  ASSERT_EQ(links_->opened.size(), 1);
  EXPECT_EQ(links_->opened.front(),
            QString::fromStdString(Gallery().HttpsUrl("/s/x%2F..%2F%40evil.example%2F%23")))
      << "the share id cannot leave the share link's path";

  std::lock_guard lock(shared_state_lock);
  EXPECT_FALSE(settings_read) << "the close must not store empty settings";
  EXPECT_TRUE(favourite_dir.IsEmpty());
  // None of the later start-up steps ran: no folder was set, the sets tab was not allowed to load
  // and the default folder was not made.
  EXPECT_EQ(sets_tab_loaded, FirstVisit::kNotYet);
  EXPECT_FALSE(std::filesystem::exists(RunDir() / "我的收藏"));
}

TEST_F(StartupWork, APressOnTheStatusLabelBeforeAnOfferWasDeclinedDoesNothing) {
  // No offer was declined in this run, so the label is not yet a link and the press opens and
  // closes no window.
  SimulateLeftPress(MainWindow, 标签_更新状态);
  EXPECT_TRUE(WindowIsLoaded(MainWindow));
  EXPECT_FALSE(WindowIsLoaded(NewVersionWindow));
}

// ---- settings file and favourites folder ----

TEST_F(StartupWork, WithoutASettingsFileTheDefaultFolderIsCreatedAndBothBoxesStayUnticked) {
  // The fresh run folder has no QX_scdz.ini, so the start-up makes 我的收藏 in it and both the folder
  // in use and the stored one name it.
  RunStartup();
  const std::string folder = (RunDir() / "我的收藏").string();
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(SharedFolder(), folder);
  EXPECT_EQ(StoredFolder(), folder);
  EXPECT_EQ(Caption(收藏_目录编辑框), folder);
  EXPECT_EQ(Int(快速找图选择框, Property::kChecked), 0);
  EXPECT_EQ(Int(套图快速找图选择框, Property::kChecked), 0);
}

// What the user sets while the start-up work waits for the forum page, before it reads the
// settings file, stands: the work reads the file around it, and the close stores it.
TEST_F(StartupWork, ABoxTickedBeforeTheSettingsAreReadStandsAndTheHomeListComesThroughTheRing) {
  // The file turns quick find off and set quick find on; the user's tick on the first box must win
  // over the file's 假 while the second keeps the file's 真.
  WriteSettingsFile("[快速找图]\r\n值=假\r\n[套图快速找图]\r\n值=真\r\n");
  {
    // InsideTheWait runs the click while the start-up work is held at /forum, before the settings
    // file is read; Ran proves the click happened in that span.
    InsideTheWait inside("/forum", [] { SimulateClick(MainWindow, 快速找图选择框); });
    RunStartup();
    ASSERT_TRUE(inside.Ran());
  }
  EXPECT_EQ(Int(快速找图选择框, Property::kChecked), 1);
  EXPECT_EQ(Int(套图快速找图选择框, Property::kChecked), 1) << "the switch the user left alone is the file's";
  {
    std::lock_guard lock(shared_state_lock);
    EXPECT_TRUE(search_quick_find);
    EXPECT_TRUE(sets_quick_find);
  }
  EXPECT_EQ(Int(搜索_下一页, Property::kDisabled), 0);
  EXPECT_EQ(Int(搜索_跳页, Property::kDisabled), 1) << "the home list came through the ring";
  // Copied under the lock, since the start-up worker fills home_image_urls.
  const TextArray urls = [] {
    std::lock_guard lock(shared_state_lock);
    return home_image_urls;
  }();
  ASSERT_GE(urls.Count(), 8);
  // At counts from 1: item 1 is the first URL, and box 1 must show the bytes WinInetRequest gets
  // for it once completed.
  EXPECT_EQ(Picture(ss_图片框1), WinInetRequest(CompleteImageUrl(urls.At(1))));

  // Destroying MainWindow runs the close, which writes QX_scdz.ini; the file must now carry the
  // user's 真 for quick find, not the 假 it held before.
  WindowDestroy(MainWindow);
  std::ifstream in(RunDir() / "QX_scdz.ini", std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find(GbkText::FromUtf8("[快速找图]\r\n值=真").Bytes()), std::string::npos) << stored;
}

TEST_F(StartupWork, AFolderChosenBeforeTheSettingsAreReadStandsAndIsStored) {
  const std::filesystem::path chosen = RunDir() / "选择的目录";
  const std::filesystem::path stored = RunDir() / "stored";
  // Each pass needs its own run folder, so the fixture is torn down and set up again and both
  // folders are made afresh inside it.
  for (const bool with_file : {true, false}) {
    SCOPED_TRACE(with_file ? "a stored folder" : "no settings file");
    TearDown();
    SetUp();  // a fresh run folder
    std::filesystem::create_directories(chosen);
    std::filesystem::create_directories(stored);
    if (with_file) WriteSettingsFile("[收藏]\r\n地址=" + stored.string() + "\r\n");
    {
      // DialogAnswerer gives the chosen path as the answer of the folder dialog that the press on
      // 收藏_更改目录 opens.
      DialogAnswerer answer(QString::fromStdString(chosen.string()));
      InsideTheWait inside("/forum", [] { SimulateLeftPress(MainWindow, 收藏_更改目录); });
      RunStartup();
      ASSERT_TRUE(inside.Ran());
    }
    EXPECT_EQ(SharedFolder(), chosen.string());
    EXPECT_EQ(Caption(收藏_目录编辑框), chosen.string());
    WindowDestroy(MainWindow);
    std::ifstream in(RunDir() / "QX_scdz.ini", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The close stores the chosen folder whether or not the file named another one before.
    EXPECT_NE(file.find(GbkText::FromUtf8("地址=" + chosen.string() + "\r\n").Bytes()), std::string::npos) << file;
  }
}

struct FolderCase {
  std::string name;
  std::string stored;  // 地址 as the file gives it; "{run}" stands for the run folder
  bool make_file_of_that_name;
  bool in_use_is_stored;  // otherwise the default folder stands in
};

class FavouritesFolder : public StartupWork, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FavouritesFolder, IsUsedWhenItCanBeAFolderAndStaysStoredWhenItCannot) {
  const FolderCase& c = GetParam();
  std::string stored = c.stored;
  // 5 is the length of {run}, so {run}/图片 becomes the run folder followed by /图片.
  if (const auto at = stored.find("{run}"); at != std::string::npos) stored.replace(at, 5, RunDir().string());
  // A plain file under the stored name keeps the folder from being made, so the default has to
  // stand in.
  if (c.make_file_of_that_name) std::ofstream(stored) << "not a folder";
  WriteSettingsFile("[收藏]\r\n地址=" + stored + "\r\n");
  RunStartup();
  const std::string fallback = (RunDir() / "我的收藏").string();
  const std::string in_use = c.in_use_is_stored ? stored : fallback;
  EXPECT_EQ(SharedFolder(), in_use);
  EXPECT_EQ(Caption(收藏_目录编辑框), in_use) << "the folder shown is the one in use";
  EXPECT_EQ(StoredFolder(), stored.empty() ? fallback : stored) << "the user's folder stays stored";
  // Whichever folder is in use, it exists as a folder once the start-up has ended.
  EXPECT_TRUE(std::filesystem::is_directory(in_use));
}

// parent_missing expects the default to stand in while created_when_missing expects its folder
// made, so only a folder whose parent exists is created.
INSTANTIATE_TEST_SUITE_P(
    Folders, FavouritesFolder,
    ::testing::Values(FolderCase{"existing", "{run}", false, true},
                      FolderCase{"created_when_missing", "{run}/图片", false, true},
                      FolderCase{"parent_missing", "{run}/拔掉的盘/图片", false, false},
                      FolderCase{"file_of_that_name", "{run}/收藏.txt", true, false},
                      FolderCase{"empty", "", false, false}),
    [](const auto& info) { return info.param.name; });

struct SwitchCase {
  std::string name;
  std::string search_value;
  std::string sets_value;
  int32_t search_on;
  int32_t sets_on;
};

class StoredSwitches : public StartupWork, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(StoredSwitches, AreOnOnlyForExactly真) {
  const SwitchCase& c = GetParam();
  // The sections come out of order and after a comment line, so the reader must find each section
  // by its name and not by its place.
  WriteSettingsFile("; comment\r\n[套图快速找图]\r\n值=" + c.sets_value + "\r\n[收藏]\r\n地址=" + RunDir().string() +
                    "\r\n[快速找图]\r\n值=" + c.search_value + "\r\n");
  Gallery().Admin("POST", "log/clear");
  RunStartup();
  EXPECT_EQ(Int(快速找图选择框, Property::kChecked), c.search_on);
  EXPECT_EQ(Int(套图快速找图选择框, Property::kChecked), c.sets_on);
  std::lock_guard lock(shared_state_lock);
  EXPECT_EQ(search_quick_find, c.search_on);
  EXPECT_EQ(sets_quick_find, c.sets_on);
}

// Only the exact text 真 turns a switch on; 真真, 1 and an empty value all read as off.
INSTANTIATE_TEST_SUITE_P(Values, StoredSwitches,
                         ::testing::Values(SwitchCase{"both_on", "真", "真", 1, 1},
                                           SwitchCase{"both_off", "假", "假", 0, 0},
                                           SwitchCase{"sets_only", "假", "真", 0, 1},
                                           SwitchCase{"other_texts", "真真", "1", 0, 0},
                                           SwitchCase{"empty", "", "", 0, 0}),
                         [](const auto& info) { return info.param.name; });

// ---- the home list ----

TextArray HomeUrls() {
  // Copied under the lock because the start-up worker and the ring's workers fill the list.
  std::lock_guard lock(shared_state_lock);
  return home_image_urls;
}

TEST_F(StartupWork, ShowsTheHomeListsFirstEightPicturesWithItsPageCount) {
  RunStartup();
  // 12544 pictures at 8 a page give 1568 pages; the home list of 64 URLs is one site page and
  // fills the first 8 tab pages.
  EXPECT_EQ(Caption(搜索_页码), "1/1568");
  EXPECT_EQ(Caption(搜索_统计), "共找到12544张图片");
  EXPECT_EQ(Caption(搜索_载入状态), "完毕");
  EXPECT_EQ(Int(搜索_进度条, Property::kProgressPosition), 100);
  EXPECT_EQ(Int(时钟1, Property::kTimerPeriod), 1000);
  const TextArray urls = HomeUrls();
  ASSERT_EQ(urls.Count(), 64);
  for (int32_t k = 1; k <= 8; ++k) {
    EXPECT_FALSE(Picture(ss_图片框1 + k - 1).IsEmpty());
    EXPECT_EQ(Picture(ss_图片框1 + k - 1), PictureOf(urls, k)) << "box " << k;
  }
  // Page 1 of many: next and jump on, first and previous off.
  EXPECT_EQ(Int(搜索_下一页, Property::kDisabled), 0);
  EXPECT_EQ(Int(搜索_跳页, Property::kDisabled), 0);
  EXPECT_EQ(Int(搜索_跳页编辑框, Property::kDisabled), 0);
  EXPECT_EQ(Int(搜索_上一页, Property::kDisabled), 1);
  EXPECT_EQ(Int(搜索_首页, Property::kDisabled), 1);
  std::lock_guard lock(shared_state_lock);
  EXPECT_EQ(search_mode, SearchMode::kHomeList);
  EXPECT_EQ(search_tab.page, 1);
  EXPECT_EQ(search_tab.site_page, 1);
  EXPECT_EQ(search_tab.page_count, 1568);
  // Both other tabs may load on their first visit once the start-up has ended.
  EXPECT_EQ(sets_tab_loaded, FirstVisit::kAllowed);
  EXPECT_EQ(edit_tab_loaded, FirstVisit::kAllowed);
}

TEST_F(StartupWork, AHomeListThatCannotBeFetchedGivesTheDefaultCountAndEndsTheLoadingState) {
  Endpoints endpoints = GalleryEndpoints();
  // With the gallery down the default 12560 pictures give 1570 pages at 8 a page, and the loading
  // state ends as 载入失败 instead of staying on.
  endpoints.gallery_http = DownUrl("");
  RunStartup(endpoints);
  EXPECT_EQ(Caption(搜索_页码), "1/1570");
  EXPECT_EQ(Caption(搜索_统计), "共找到12560张图片");
  EXPECT_EQ(Caption(搜索_载入状态), "载入失败") << "not \"完毕\" over empty boxes";
  EXPECT_EQ(Int(搜索_进度条, Property::kProgressPosition), 100);
  EXPECT_TRUE(Picture(ss_图片框1).IsEmpty());
  EXPECT_TRUE(HomeUrls().IsEmpty());
}

// The gallery did not give the home list at the start (no answer, or an error status) and
// gives it now: the next move asks again for the site page whose list never came, shows its
// pictures and takes the gallery's count, not the default.
TEST_F(StartupWork, AfterAHomeListThatCouldNotBeFetchedTheNextMoveAsksForItAgain) {
  // Both kinds of refusal must lead to the same retry; each pass starts from a fresh fixture.
  for (const Refusal refusal : {Refusal::kNoAnswer, Refusal::kErrorStatus}) {
    SCOPED_TRACE(refusal == Refusal::kNoAnswer ? "no answer" : "an error status");
    TearDown();
    SetUp();
    {
      // The refusal holds only while this block runs, so the gallery answers again for the move
      // below.
      const GalleryRefuses away(refusal, "/photo/");
      RunStartup();
    }
    ASSERT_EQ(Caption(搜索_页码), "1/1570");
    ASSERT_EQ(Caption(搜索_载入状态), "载入失败");
    EXPECT_TRUE(Picture(ss_图片框1).IsEmpty());
    Gallery().ClearLog();

    SimulateClick(MainWindow, 搜索_下一页);
    // The move asks once more for site page 1, the page whose list never came.
    EXPECT_EQ(ListRequests("/photo/list/"), std::vector<std::string>{"/photo/list/?page=1"});
    // The move lands on tab page 2 and shows items 9 to 16 of site page 1, with the gallery's
    // count replacing the default 1570.
    EXPECT_EQ(Caption(搜索_页码), "2/1568");
    EXPECT_EQ(Caption(搜索_统计), "共找到12544张图片");
    EXPECT_EQ(Caption(搜索_载入状态), "完毕");
    const TextArray urls = HomeUrls();
    ASSERT_EQ(urls.Count(), 64);
    for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(Picture(ss_图片框1 + k - 1), PictureOf(urls, 8 + k)) << "box " << k;

    // The list is in: the next move within its site page asks for nothing more.
    Gallery().ClearLog();
    SimulateClick(MainWindow, 搜索_下一页);
    // Site page 1 holds 64 URLs, that is 8 tab pages, so page 3 comes from the list already in.
    EXPECT_EQ(ListRequests("/photo/list/"), std::vector<std::string>{});
    EXPECT_EQ(Caption(搜索_页码), "3/1568");
  }
}

// Quick find saved on, the gallery away at the start and back later. While it is away the
// ring's worker asks for the site page that never came and for none after it; once it is
// back that page comes, the list's count is read from it, and its first eight are the tab's
// page 1, done.
TEST_F(StartupWork, WithQuickFindAndTheGalleryAwayAtStartTheRingAsksAgainForWhatNeverCame) {
  // One row per tab: its ring and grid, its buttons and labels, and what the labels read before
  // and after the gallery comes back.
  struct Case {
    const char* settings;
    const char* away;        // the targets the gallery does not answer
    ControlId button;        // the tab to press once the start-up is over; 0: the search tab
    PictureRing* ring;
    const GridControls* grid;
    ControlId next, page_label, count_label;
    const char* default_label;
    const char* count_before;
    std::string list;        // the list's target up to its site page
    const char* label_back;
    const char* count_back;
  };
  const Case cases[] = {
      {"[快速找图]\r\n值=真\r\n", "/photo/", 0, &search_ring, &kSearchGrid, 搜索_下一页, 搜索_页码, 搜索_统计, "1/1570",
       "共找到12560张图片", "/photo/list/?page=", "1568", "共找到12544张图片"},
      {"[套图快速找图]\r\n值=真\r\n", "/article/", 按钮_套图, &sets_ring, &kSetsGrid, 套图_下一页, 套图_页码, 0,
       "1/124", "", "/article/list/?page=", "195", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    TearDown();
    SetUp();
    PictureRing& ring = *c.ring;
    const auto worker_done = [] { return WorkersRunning() == 0; };
    TextArray site_page_one;
    // Site page 1 is fetched directly beforehand so the pictures the tab shows later can be
    // compared with it.
    ParseImageUrls(WinHttpRequest(GbkText(Gallery().HttpUrl(c.list + "1"))), site_page_one);
    WriteSettingsFile(c.settings);
    // The refusal lives in an optional so that reset can end it in the middle of the test and let
    // the gallery come back.
    std::optional<GalleryRefuses> away(std::in_place, Refusal::kNoAnswer, c.away);
    RunStartup();
    // The sets tab has to be opened with its button; the search tab is shown already.
    if (c.button != 0) SimulateLeftPress(MainWindow, c.button);
    EXPECT_EQ(Caption(c.page_label), c.default_label);
    EXPECT_EQ(Caption(c.grid->status_label), "载入失败");
    if (c.count_label != 0) {
      EXPECT_EQ(Caption(c.count_label), c.count_before);
    }

    // Each press waits for the last worker to end, so every press finds the ring empty and sends a
    // new worker off.
    for (int press = 0; press < 2; ++press) {
      ASSERT_TRUE(PumpUntil(worker_done));
      SimulateClick(MainWindow, c.next);
    }
    ASSERT_TRUE(PumpUntil(worker_done));
    // At least three requests: the start-up's worker and one for each of the two presses, all for
    // site page 1.
    const std::vector<std::string> asked = ListRequests(c.list);
    EXPECT_GE(asked.size(), 3u) << "each worker asks once";
    for (const std::string& target : asked) EXPECT_EQ(target, c.list + "1") << "a site page used up while away";
    // Nothing came, so the label still shows the default page count.
    EXPECT_EQ(Caption(c.page_label), c.default_label);

    away.reset();
    Gallery().ClearLog();
    SimulateClick(MainWindow, c.next);  // the ring is empty: a worker sets off
    // Waits until the worker has ended and the ring holds at least the eight pictures of one page.
    ASSERT_TRUE(PumpUntil([&] { return worker_done() && RingCount(ring) >= 8; }));
    // The press above may have found the first eight in already.
    if (Caption(c.page_label) == c.default_label) SimulateClick(MainWindow, c.next);
    EXPECT_EQ(Caption(c.page_label), std::string("1/") + c.label_back);
    EXPECT_EQ(Caption(c.grid->status_label), "完毕");
    if (c.count_label != 0) {
      EXPECT_EQ(Caption(c.count_label), c.count_back);
    }
    for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(Picture(c.grid->boxes[k - 1]), PictureOf(site_page_one, k)) << k;
    SimulateClick(MainWindow, c.next);
    EXPECT_EQ(Caption(c.page_label), std::string("2/") + c.label_back);
    // After page 1 the worker goes on with site page 2, and site page 1 is asked no more than once
    // since the gallery came back.
    EXPECT_EQ(ListRequests(c.list), (std::vector<std::string>{c.list + "1", c.list + "2"}));
  }
}

TEST_F(StartupWork, WithQuickFindStoredTheRingIsPrefilledAndOneWorkerGoesOnWithSitePage2) {
  WriteSettingsFile("[快速找图]\r\n值=真\r\n");
  RunStartup();
  const TextArray urls = HomeUrls();
  ASSERT_EQ(urls.Count(), 64);
  for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(Picture(ss_图片框1 + k - 1), PictureOf(urls, k)) << "box " << k;
  EXPECT_EQ(Int(快速找图选择框, Property::kChecked), 1);
  EXPECT_EQ(Caption(搜索_页码), "1/1568");
  EXPECT_EQ(Caption(搜索_载入状态), "完毕");
  EXPECT_EQ(Int(搜索_进度条, Property::kProgressPosition), 100);
  EXPECT_EQ(Int(搜索_下一页, Property::kDisabled), 0);
  EXPECT_EQ(Int(搜索_跳页, Property::kDisabled), 1) << "the jump stays off in quick find";
  // The pre-fill keeps items 9 to 64; the worker adds site page 2's 64 and, above half full,
  // makes no second pass. Once it has ended, nothing more can come.
  ASSERT_TRUE(PumpUntil([] { return WorkersRunning() == 0; }));
  EXPECT_EQ(RingCount(search_ring), 56 + 64);
  // Site page 1 is asked once by the start-up and site page 2 once by the worker; no third page is
  // asked.
  EXPECT_EQ(ListRequests("/photo/list/"),
            (std::vector<std::string>{"/photo/list/?page=1", "/photo/list/?page=2"}));
  EXPECT_EQ(RingPop(search_ring), PictureOf(urls, 9)) << "the ring goes on where the boxes stopped";
}

// ---- the usage counter and a responsive window ----

TEST_F(StartupWork, PingsTheUsageCounterOnce) {
  RunStartup();
  // The counters come back as JSON text; a hit count of exactly 1 proves one ping, neither none
  // nor two.
  EXPECT_NE(Gallery().Admin("GET", "counters").find("\"counter_hits\": 1"), std::string::npos)
      << Gallery().Admin("GET", "counters");
}

TEST_F(StartupWork, TheWindowAnswersWhileTheWorkWaitsForTheNoticePage) {
  Endpoints endpoints = GalleryEndpoints();
  endpoints.notice_url = GbkText(Gallery().HttpUrl("/notice"));
  // Hold keeps the /notice request unanswered until Release; the pump waits until it is held so
  // the press lands while the worker is blocked.
  Hold("/notice");
  StartStartupWork(endpoints);
  ASSERT_TRUE(PumpUntil([] { return RequestHeld("/notice"); }));
  SimulateLeftPress(MainWindow, 按钮_收藏);
  EXPECT_EQ(Int(收藏夹, Property::kVisible), 1);
  EXPECT_EQ(Int(搜索夹, Property::kVisible), 0);
  EXPECT_EQ(Caption(标签_更新状态), "检查中") << "nothing is claimed before the check has been made";
  EXPECT_FALSE(startup_done.load()) << "the press was answered while the work was still waiting";
  Release("/notice");
  ASSERT_TRUE(PumpUntil([] { return startup_done.load(); }));
  // Once released the rest of the work runs, filling the use count from the forum page and the
  // status from the notice.
  EXPECT_EQ(Caption(标签_累计使用), "累计使用：20734");
  EXPECT_EQ(Caption(标签_更新状态), "已是最新版");
}

}  // namespace
