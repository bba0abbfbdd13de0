// The picture boxes' actions and the favourites buttons on a loaded MainWindow: balloons,
// the clipboard's content, favourites and temporary GIF files, and the editor hand-over.
// MainWindow is loaded without its created event, so no start-up worker runs beside the tests.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/actions/favourites_files.h"
#include "app/actions/favourites_folder.h"
#include "app/actions/picture_boxes.h"
#include "app/actions/settings_file.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "link_recorder.h"
#include "runtime/runtime.h"
#include "runtime/services/files.h"
#include "run_folder_suite.h"
#include "runtime/test_access.h"
#include "start_values.h"
#include "tests/runtime/test_pictures.h"
#include "tests/support/dialog_answerer.h"
#include "windows_without_created_events.h"

namespace {

namespace fs = std::filesystem;

const QString kBefore = QStringLiteral("on the clipboard before");

class PicturesOutTest : public RunFolderSuite {
 protected:
  static void SetUpTestSuite() {
    RunFolderSuite::SetUpTestSuite();
    // The third argument 0 leaves a QT_QPA_PLATFORM already set in the environment in place;
    // otherwise the offscreen platform is set before the runtime starts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    RuntimeStart(WindowsWithoutCreatedEvents({MainWindow}));
    ASSERT_TRUE(WindowLoad(MainWindow));
  }
  // Tears down in reverse order: the runtime first, then the shared program state, then the run
  // folder.
  static void TearDownTestSuite() {
    RuntimeTeardownForTests();
    ResetProgramState();  // the folder, the temporary files and the editor's picture the cases set
    RunFolderSuite::TearDownTestSuite();
  }

  void SetUp() override {
    // Static, so it keeps counting across cases and across the loop passes that call SetUp again.
    // Every call gets a new folder such as favourites-1, then favourites-2, and no case sees
    // another's files.
    static int fresh = 0;
    folder_ = fs::path(run_dir_) / ("favourites-" + std::to_string(++fresh));
    fs::create_directories(folder_);
    UseFolder(folder_);
    // The GIF counter and the list of written GIFs go back to empty, so temporary file names start
    // again at 缓存1.gif in each case.
    gif_cache_counter = 0;
    gif_cache_files.Clear();
    favourite_dir_changed = false;
    editor_loaded_picture = ByteArray();
    // Each action that must not touch the clipboard is later compared against this text.
    QGuiApplication::clipboard()->setText(kBefore);
    // Hiding the balloon and clearing its accessible name makes Balloon() return empty unless this
    // case's own press showed it again.
    QWidget* balloon = ControlWidget(MainWindow, 气球提示框1);
    balloon->hide();
    balloon->setAccessibleName(QString());
    // Puts the editor panels in their state before a send, with 编辑夹 shown, 本地编辑夹 hidden and the
    // editor's picture box empty, so a send can be seen as a swap.
    PropertyWrite(MainWindow, 编辑夹, Property::kVisible, 1);
    PropertyWrite(MainWindow, 本地编辑夹, Property::kVisible, 0);
    PropertyWrite(MainWindow, 本地编辑_图片框, Property::kPicture, ByteArray());
  }

  // Writes favourite_dir under shared_state_lock, the lock the tests also take to read it. The
  // UTF-8 path is converted to GbkText.
  static void UseFolder(const fs::path& folder) {
    std::lock_guard lock(shared_state_lock);
    favourite_dir = GbkText::FromUtf8(folder.string());
  }
  // Any bytes can be put, including ones that are not a decodable image.
  static void Put(ControlId box, const ByteArray& picture) {
    PropertyWrite(MainWindow, box, Property::kPicture, picture);
  }
  static void Press(ControlId box, bool left) {
    if (left) {
      SimulateLeftPress(MainWindow, box);
    } else {
      SimulateRightPress(MainWindow, box);
    }
  }
  // The balloon's text while it is shown, else nothing.
  static std::string Balloon() {
    // The balloon text is read from its accessible name, and only while the widget is visible.
    QWidget* balloon = ControlWidget(MainWindow, 气球提示框1);
    return balloon->isVisible() ? balloon->accessibleName().toStdString() : std::string();
  }
  // Collecting into a std::set sorts the names, so comparisons with expected vectors do not depend
  // on directory order. This throws if the folder does not exist.
  static std::vector<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return {names.begin(), names.end()};
  }
  static std::string Contents(const fs::path& file) {
    // An unreadable file yields the marker "(unreadable)", so a failed read shows up as a mismatch
    // instead of an empty optional.
    return FileContents(GbkText::FromUtf8(file.string())).value_or(ByteArray("(unreadable)")).Bytes();
  }
  // The mime data belongs to the clipboard and changes with each later copy.
  static const QMimeData* Clipboard() { return QGuiApplication::clipboard()->mimeData(); }
  static std::string ClipboardData(const char* type) { return Clipboard()->data(type).toStdString(); }

  fs::path folder_;
};

const ByteArray& Png() {
  // Built once on first use and shared by every case: a solid red PNG, 30 by 20.
  static const ByteArray png = SolidPicture(30, 20, Qt::red, "PNG");
  return png;
}
const ByteArray& Gif() {
  // An animated GIF of three frames, also built once.
  static const ByteArray gif = GifOfFrames({0, 1, 2});
  return gif;
}

// Both an empty picture and bytes that are not an image count as no picture. Three boxes, one from
// each family, times two contents times two buttons gives 12 passes. Each pass checks that nothing
// was counted, written, copied or sent to the editor.
TEST_F(PicturesOutTest, ABoxWithoutAPictureSaysSoAndChangesNothing) {
  const ByteArray error_page("<html><body>403 Forbidden</body></html>");
  for (ControlId box : {ss_图片框3, tt_图片框1, sc_图片框8}) {
    for (const ByteArray& held : {ByteArray(), error_page}) {
      for (bool left : {true, false}) {
        // Called by hand so each pass starts from the reset state; the fixture runs SetUp only
        // once per test.
        SetUp();
        Put(box, held);
        Press(box, left);
        const std::string where = "box " + std::to_string(box) + (left ? " left" : " right") +
                                  (held.IsEmpty() ? ", empty" : ", error page");
        EXPECT_EQ(Balloon(), "无图片") << where;
        EXPECT_EQ(gif_cache_counter, 0) << where;
        EXPECT_TRUE(gif_cache_files.IsEmpty()) << where;
        EXPECT_TRUE(FilesIn(folder_).empty()) << where;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), kBefore) << where;
        EXPECT_EQ(PropertyReadInt(MainWindow, 本地编辑夹, Property::kVisible), 0) << where;
        EXPECT_EQ(PropertyReadInt(MainWindow, 编辑夹, Property::kVisible), 1) << where;
        EXPECT_TRUE(editor_loaded_picture.IsEmpty()) << where;
      }
    }
  }
}

// Left presses on boxes of the first two families copy a still picture. It is checked for PNG, JPG
// and BMP.
TEST_F(PicturesOutTest, AStillPictureGoesOnTheClipboardAsAnImageAndNothingElse) {
  const struct {
    ControlId box;
    ByteArray picture;
  } cases[] = {
      {ss_图片框1, Png()},
      {tt_图片框8, SolidPicture(17, 9, Qt::blue, "JPG")},
      {ss_图片框5, SolidPicture(8, 12, Qt::green, "BMP")},
  };
  for (const auto& check : cases) {
    SetUp();
    Put(check.box, check.picture);
    Press(check.box, true);
    EXPECT_EQ(Balloon(), "已复制本图片");
    ASSERT_TRUE(Clipboard()->hasImage());
    const QImage image = qvariant_cast<QImage>(Clipboard()->imageData());
    // Only the sizes are compared, with the original decoded from its own bytes. Nothing here
    // compares pixels.
    const QImage original = QImage::fromData(QByteArray::fromStdString(check.picture.Bytes()));
    EXPECT_EQ(image.size(), original.size());
    EXPECT_FALSE(Clipboard()->hasFormat("image/gif"));
    // Setting the image replaces every earlier format, so the kBefore text is gone.
    EXPECT_FALSE(Clipboard()->hasText()) << "the old content is gone";
    EXPECT_TRUE(FilesIn(folder_).empty()) << "a still copy writes no file";
    EXPECT_EQ(gif_cache_counter, 0);
  }
}

// Two left presses on the same GIF box write two files, numbered from gif_cache_counter: 1, then
// 2.
TEST_F(PicturesOutTest, EachGifCopyWritesItsOwnTemporaryFileAndOffersTheAnimatedForms) {
  Put(tt_图片框2, Gif());
  for (int copy = 1; copy <= 2; ++copy) {
    Press(tt_图片框2, true);
    EXPECT_EQ(Balloon(), "已复制本图片");
  }
  const fs::path first = folder_ / "缓存1.gif", second = folder_ / "缓存2.gif";
  EXPECT_EQ(FilesIn(folder_), (std::vector<std::string>{"缓存1.gif", "缓存2.gif"}));
  EXPECT_EQ(Contents(first), Gif().Bytes());
  EXPECT_EQ(Contents(second), Gif().Bytes());
  // gif_cache_files lists each written file in order of writing; the clean-up deletes from this
  // list.
  EXPECT_EQ(gif_cache_files, (TextArray{GbkText::FromUtf8(first.string()), GbkText::FromUtf8(second.string())}));
  EXPECT_EQ(gif_cache_counter, 2);

  // The clipboard names the second file.
  const QStringList formats = Clipboard()->formats();
  // Exactly these four formats, no more.
  EXPECT_EQ(std::set<QString>(formats.begin(), formats.end()),
            (std::set<QString>{"image/gif", "text/uri-list", "x-special/gnome-copied-files", "text/html"}));
  EXPECT_FALSE(Clipboard()->hasImage()) << "a still image beside the GIF would be pasted instead of it";
  EXPECT_EQ(ClipboardData("image/gif"), Gif().Bytes());
  const QString url = QUrl::fromLocalFile(QString::fromStdString(second.string())).toString(QUrl::FullyEncoded);
  // The uri-list entry ends in CRLF. The GNOME format puts a "copy" line before the same URL.
  EXPECT_EQ(ClipboardData("text/uri-list"), url.toStdString() + "\r\n");
  EXPECT_EQ(ClipboardData("x-special/gnome-copied-files"), "copy\n" + url.toStdString());
  const std::string html = ClipboardData("text/html");
  // The HTML is a 150-byte template whose 14-byte placeholder "[&GifFileName]" is replaced by the
  // URL. A 60-byte URL, for example, gives 150 - 14 + 60 = 196 bytes.
  EXPECT_EQ(html.size(), 150 - std::string("[&GifFileName]").size() + url.size());
  // The two spaces before alt are part of the expected template text.
  EXPECT_NE(html.find("<img src=\"" + url.toStdString() + "\"  alt=\"\" id=\"img\" />\r\n"), std::string::npos);

  // After a change of folder the count goes on there; the close deletes all three.
  const fs::path other = fs::path(run_dir_) / "other-folder";
  fs::create_directories(other);
  UseFolder(other);
  Press(tt_图片框2, true);
  // Changing the folder does not reset the counter, so the third copy is named 缓存3.gif in the new
  // folder.
  EXPECT_EQ(FilesIn(other), std::vector<std::string>{"缓存3.gif"});
  // Called directly with empty arguments; this is the handler bound to the window's destruction,
  // as the binding test checks. The files in both folders are expected to be gone afterwards.
  SaveSettingsAndCleanUp(EventArgs{});
  EXPECT_TRUE(FilesIn(folder_).empty());
  EXPECT_TRUE(FilesIn(other).empty());
}

// A file the user already has under the first name is skipped: the copy goes to 缓存2.gif. The
// clean-up deletes only that one, leaving 缓存1.gif as it was.
TEST_F(PicturesOutTest, AGifCopyNeverOverwritesAFileOfTheSameNameNorDeletesIt) {
  ASSERT_TRUE(FileWrite(GbkText::FromUtf8((folder_ / "缓存1.gif").string()), ByteArray("kept by the user")));
  Put(ss_图片框4, Gif());
  Press(ss_图片框4, true);
  EXPECT_EQ(Balloon(), "已复制本图片");
  EXPECT_EQ(Contents(folder_ / "缓存1.gif"), "kept by the user");
  EXPECT_EQ(Contents(folder_ / "缓存2.gif"), Gif().Bytes());
  SaveSettingsAndCleanUp(EventArgs{});
  EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"缓存1.gif"});
}

TEST_F(PicturesOutTest, AFolderNameCannotBreakTheUrlsOnTheClipboard) {
  // The folder name holds characters special to URLs or HTML (#, %, &, a double quote, a space,
  // angle brackets, an apostrophe) and CJK text.
  const fs::path odd = fs::path(run_dir_) / "a#b%c&d\"e <f> 图'片";
  fs::create_directories(odd);
  UseFolder(odd);
  Put(ss_图片框1, Gif());
  Press(ss_图片框1, true);
  const QString file = QString::fromStdString((odd / "缓存1.gif").string());
  std::string uri = ClipboardData("text/uri-list");
  ASSERT_GE(uri.size(), 2u);
  // Drops the trailing CRLF before parsing.
  uri.resize(uri.size() - 2);
  // StrictMode rejects malformed percent-encoding. Getting back the same local file shows that
  // each special character was encoded, not left raw.
  EXPECT_EQ(QUrl(QString::fromStdString(uri), QUrl::StrictMode).toLocalFile(), file);
  const std::string html = ClipboardData("text/html");
  const std::size_t start = html.find("src=\"") + 5;
  // Takes the src value up to the next double quote. A raw quote in the path would cut it short
  // and fail the round trip below.
  const std::string source = html.substr(start, html.find('"', start) - start);
  EXPECT_EQ(source.find_first_of("<>&'"), std::string::npos) << source;
  EXPECT_EQ(QUrl(QString::fromStdString(source), QUrl::StrictMode).toLocalFile(), file);
}

// A right press saves the box's bytes unchanged. The name is a 13-digit stem plus an extension
// chosen by the GIF signature alone, so the PNG is saved as .jpg too.
TEST_F(PicturesOutTest, ARightPressSavesTheBytesUnderATimeStampAndTheGifTest) {
  const struct {
    ControlId box;
    ByteArray picture;
    const char* extension;
  } cases[] = {
      {ss_图片框2, Png(), ".jpg"},
      {tt_图片框3, SolidPicture(5, 5, Qt::black, "JPG"), ".jpg"},
      {sc_图片框1, Gif(), ".gif"},
  };
  for (const auto& check : cases) {
    SetUp();
    Put(check.box, check.picture);
    Press(check.box, false);
    EXPECT_EQ(Balloon(), "已收藏本图片");
    const std::vector<std::string> files = FilesIn(folder_);
    ASSERT_EQ(files.size(), 1u);
    const fs::path saved = folder_ / files[0];
    EXPECT_EQ(saved.extension(), check.extension);
    // 13 digits, the same width as the TimestampName results below.
    EXPECT_EQ(saved.stem().string().size(), 13u) << saved;
    EXPECT_EQ(saved.stem().string().find_first_not_of("0123456789"), std::string::npos) << saved;
    EXPECT_EQ(Contents(saved), check.picture.Bytes());
    EXPECT_EQ(PropertyReadBytes(MainWindow, check.box, Property::kPicture), check.picture) << "the box keeps it";
  }
}

// The check is case-sensitive on the first three bytes: "GIF" alone is enough, "GI" is too short,
// and "gif89a..." is not a GIF.
TEST_F(PicturesOutTest, OnlyAnUpperCaseSignatureMakesAGif) {
  const struct {
    std::string bytes;
    bool gif;
  } cases[] = {
      {"GIF89a...", true}, {"GIF87a", true}, {"GIF", true}, {"gif89a...", false},
      {"GI", false},       {"", false},      {"\x89PNG", false},
  };
  for (const auto& check : cases) EXPECT_EQ(IsGifPicture(ByteArray(check.bytes)), check.gif) << check.bytes;
  // Lower-case bytes therefore take the non-GIF extension.
  const GbkText saved = SaveFavouriteFile(GbkText::FromUtf8(folder_.string()), ByteArray("gif89a..."));
  EXPECT_TRUE(saved.View().ends_with(".jpg")) << saved.ToUtf8();
}

// The milliseconds are zero-padded to three digits: 5 ms ends in 005 and 45 ms in 045, never in a
// bare 5 or 45.
TEST_F(PicturesOutTest, TheTimeStampEndsInThreeDigitsOfMilliseconds) {
  const DateTime second = *TextToTime("2024-03-05 14:07:09");
  const struct {
    int64_t ms;
    const char* expected;
  } cases[] = {{0, "1709618829000"}, {5, "1709618829005"}, {45, "1709618829045"}, {450, "1709618829450"}};
  for (const auto& check : cases) {
    EXPECT_EQ(TimestampName(DateTime{second.local_ms + check.ms}), GbkText(std::string_view(check.expected)));
  }
}

// A tight loop of saves at the current time will put many saves in one millisecond. Unique names
// come from the next-free-millisecond rule tested below, and each file keeps its own bytes.
TEST_F(PicturesOutTest, AThousandSavesInATightLoopGiveAThousandFiles) {
  const GbkText folder = GbkText::FromUtf8(folder_.string());
  std::map<std::string, std::string> written;
  for (int i = 0; i < 1000; ++i) {
    const ByteArray picture("picture number " + std::to_string(i));
    const GbkText path = SaveFavouriteFile(folder, picture);
    ASSERT_FALSE(path.IsEmpty()) << i;
    written[path.ToUtf8()] = picture.Bytes();
  }
  // Keys are paths, so a repeated name would shrink the map below 1000.
  EXPECT_EQ(written.size(), 1000u) << "no name was given twice";
  EXPECT_EQ(FilesIn(folder_).size(), 1000u);
  for (const auto& [path, bytes] : written) EXPECT_EQ(Contents(path), bytes) << path;
}

// Three saves at one fixed instant get stems ending 000, 001 and 002. Each takes the next
// millisecond whose name is free, and none overwrites an earlier one.
TEST_F(PicturesOutTest, SavesInOneMillisecondTakeTheNextFreeMilliseconds) {
  const GbkText folder = GbkText::FromUtf8(folder_.string());
  const DateTime now = *TextToTime("2024-03-05 14:07:09");
  for (int i = 0; i < 3; ++i) SaveFavouriteFile(folder, ByteArray("same moment " + std::to_string(i)), now);
  EXPECT_EQ(FilesIn(folder_),
            (std::vector<std::string>{"1709618829000.jpg", "1709618829001.jpg", "1709618829002.jpg"}));
  EXPECT_EQ(Contents(folder_ / "1709618829000.jpg"), "same moment 0");
  EXPECT_EQ(Contents(folder_ / "1709618829002.jpg"), "same moment 2");
}

// Two folders that cannot be written: a path below a regular file, and a read-only directory.
TEST_F(PicturesOutTest, AWriteThatFailsShowsAFailureAndLeavesTheClipboard) {
  const fs::path blocker = fs::path(run_dir_) / "a-file";
  ASSERT_TRUE(FileWrite(GbkText::FromUtf8(blocker.string()), ByteArray("x")));
  std::vector<fs::path> folders = {blocker / "missing"};
  const fs::path read_only = fs::path(run_dir_) / "read-only";
  fs::create_directories(read_only);
  // Read and execute only, so the folder can be listed but no file can be created in it.
  fs::permissions(read_only, fs::perms::owner_read | fs::perms::owner_exec);
  // The read-only case is left out for the superuser, who ignores the permission bits.
  if (::geteuid() != 0) folders.push_back(read_only);  // the superuser writes anywhere
  for (const fs::path& folder : folders) {
    SetUp();
    UseFolder(folder);
    Put(ss_图片框6, Gif());
    Press(ss_图片框6, false);
    EXPECT_EQ(Balloon(), "收藏失败") << folder;
    // After the failed save, a failed GIF copy must also leave the clipboard text alone and record
    // no cache file.
    Press(ss_图片框6, true);
    EXPECT_EQ(Balloon(), "复制失败") << folder;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kBefore);
    EXPECT_TRUE(gif_cache_files.IsEmpty()) << "no file of this run to delete";
  }
  // Gives write permission back so the run folder can be removed afterwards.
  fs::permissions(read_only, fs::perms::owner_all);
}

TEST_F(PicturesOutTest, AFolderRemovedWhileTheProgramRunsIsMadeAgainForTheNextWrite) {
  Put(ss_图片框2, Png());
  Put(tt_图片框4, Gif());
  // Removed after the start: the next save makes it again and saves into it.
  fs::remove(folder_);
  Press(ss_图片框2, false);
  EXPECT_EQ(Balloon(), "已收藏本图片");
  ASSERT_TRUE(fs::is_directory(folder_));
  const std::vector<std::string> saved = FilesIn(folder_);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(Contents(folder_ / saved[0]), Png().Bytes());
  // A GIF copy writes its file there too.
  fs::remove_all(folder_);
  Press(tt_图片框4, true);
  EXPECT_EQ(Balloon(), "已复制本图片");
  EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"缓存1.gif"});

  // Removed with its parent, where a file of the parent's name now stands: the folder cannot
  // be made, the save says so, and the file stays as it was.
  const fs::path parent = fs::path(run_dir_) / "parent-of-favourites";
  // Here the folder's parent is replaced by a regular file, so the folder cannot be created. The
  // unchanged file shows that nothing wrote over it.
  const fs::path nested = parent / "favourites";
  fs::create_directories(nested);
  UseFolder(nested);
  fs::remove_all(parent);
  ASSERT_TRUE(FileWrite(GbkText::FromUtf8(parent.string()), ByteArray("the user's file")));
  Press(ss_图片框2, false);
  EXPECT_EQ(Balloon(), "收藏失败");
  EXPECT_EQ(Contents(parent), "the user's file");
  // Removed so the run folder holds no stray file of this name.
  fs::remove(parent);
}

// With an empty favourites folder, the save is expected to create 我的收藏 under the run folder and
// save there.
TEST_F(PicturesOutTest, BeforeStartUpSetsTheFolderPicturesGoToTheDefaultFolder) {
  UseFolder(fs::path());
  Put(tt_图片框5, Png());
  Press(tt_图片框5, false);
  EXPECT_EQ(Balloon(), "已收藏本图片");
  const fs::path fallback = fs::path(run_dir_) / "我的收藏";
  ASSERT_TRUE(fs::is_directory(fallback));
  EXPECT_EQ(FilesIn(fallback).size(), 1u);
  fs::remove_all(fallback);
}

// A left press on a box of the third family hands its picture to the editor. The editor's picture
// is set, the panels swap, and the text and caption are cleared. The editor box keeps its size, no
// balloon shows, and no file is written, even for a GIF.
TEST_F(PicturesOutTest, AThirdListPictureOpensTheEditorWithAnEmptyText) {
  // Old text is set first so that the clearing can be seen.
  PropertyWrite(MainWindow, 本地编辑_编辑框, Property::kText, GbkText("old text"));
  PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kCaption, GbkText("old text"));
  const int32_t width = PropertyReadInt(MainWindow, 本地编辑_图片框, Property::kWidth);
  const int32_t height = PropertyReadInt(MainWindow, 本地编辑_图片框, Property::kHeight);
  // No SetUp between the PNG and the GIF, so the second send starts with the panels already
  // swapped.
  for (const ByteArray& picture : {Png(), Gif()}) {
    Put(sc_图片框4, picture);
    Press(sc_图片框4, true);
    EXPECT_EQ(PropertyReadBytes(MainWindow, 本地编辑_图片框, Property::kPicture), picture);
    EXPECT_EQ(editor_loaded_picture, picture);
    EXPECT_EQ(PropertyReadInt(MainWindow, 编辑夹, Property::kVisible), 0);
    EXPECT_EQ(PropertyReadInt(MainWindow, 本地编辑夹, Property::kVisible), 1);
    EXPECT_EQ(PropertyReadText(MainWindow, 本地编辑_编辑框, Property::kText), GbkText());
    EXPECT_EQ(PropertyReadText(MainWindow, 本地编辑_透明标签1, Property::kCaption), GbkText());
    EXPECT_EQ(PropertyReadInt(MainWindow, 本地编辑_图片框, Property::kWidth), width);
    EXPECT_EQ(PropertyReadInt(MainWindow, 本地编辑_图片框, Property::kHeight), height);
    EXPECT_EQ(PropertyReadBytes(MainWindow, sc_图片框4, Property::kPicture), picture) << "the box keeps it";
    EXPECT_EQ(Balloon(), "") << "no balloon after a send";
    EXPECT_TRUE(FilesIn(folder_).empty()) << "a GIF goes to the editor without a file";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kBefore);
  }
}

TEST_F(PicturesOutTest, TheBalloonPointsAtTheMouse) {
  const QPoint mouse(321, 456);
  QCursor::setPos(mouse);
  // Platforms that ignore QCursor::setPos skip the case instead of failing it.
  if (QCursor::pos() != mouse) GTEST_SKIP() << "this platform does not move the cursor";
  Put(ss_图片框7, Png());
  Press(ss_图片框7, true);
  // adjusted(0, 0, 0, 1) grows the rectangle down by one row. A balloon whose tip ends just above
  // the mouse's row still counts as pointing at it.
  EXPECT_TRUE(ControlWidget(MainWindow, 气球提示框1)->geometry().adjusted(0, 0, 0, 1).contains(mouse));
}

TEST_F(PicturesOutTest, ChangingTheFolderShowsItAndSendsTheNextSaveThere) {
  // Longer than its label: shown on one line, whole in the label's tool tip.
  const fs::path chosen = fs::path(run_dir_) / "选择的目录" / "一个名字很长很长的文件夹" / "another folder with a long name";
  fs::create_directories(chosen);
  {
    // The answerer supplies the path to the folder dialog, and its scope ends before the checks.
    DialogAnswerer answer(QString::fromStdString(chosen.string()));
    SimulateLeftPress(MainWindow, 收藏_更改目录);
  }
  const GbkText expected = GbkText::FromUtf8(chosen.string());
  // The label shows the full path, and its tool tip holds the same path.
  EXPECT_EQ(PropertyReadText(MainWindow, 收藏_目录编辑框, Property::kCaption), expected);
  EXPECT_EQ(ControlWidget(MainWindow, 收藏_目录编辑框)->toolTip().toStdString(), chosen.string());
  {
    std::lock_guard lock(shared_state_lock);
    EXPECT_EQ(favourite_dir, expected);
  }
  EXPECT_TRUE(favourite_dir_changed);
  Put(ss_图片框1, Png());
  Press(ss_图片框1, false);
  EXPECT_EQ(FilesIn(chosen).size(), 1u);

  // Cancelling keeps the folder.
  {
    DialogAnswerer answer;
    SimulateLeftPress(MainWindow, 收藏_更改目录);
  }
  EXPECT_EQ(PropertyReadText(MainWindow, 收藏_目录编辑框, Property::kCaption), expected);
  // The lock is held to the end of the test, covering the last check.
  std::lock_guard lock(shared_state_lock);
  EXPECT_EQ(favourite_dir, expected);
}

TEST_F(PicturesOutTest, AFolderWhoseNameGbkCannotHoldIsRefused) {
  // The last four bytes form one emoji in UTF-8, which GBK cannot encode.
  const fs::path emoji = fs::path(run_dir_) / "表情\xF0\x9F\x98\x80";
  fs::create_directories(emoji);
  const GbkText before = GbkText::FromUtf8(folder_.string());
  DialogAnswerer answer(QString::fromStdString(emoji.string()));
  SimulateLeftPress(MainWindow, 收藏_更改目录);
  // answer.boxes records the texts of the message boxes shown; the last one must not be empty.
  EXPECT_TRUE(!answer.boxes.isEmpty() && !answer.boxes.back().isEmpty()) << "a message box says why";
  std::lock_guard lock(shared_state_lock);
  EXPECT_EQ(favourite_dir, before);
  // Both the folder and the changed flag stay as they were.
  EXPECT_FALSE(favourite_dir_changed);
}

TEST_F(PicturesOutTest, OpeningTheFolderGoesThroughTheDesktopServices) {
  QStringList opened;
  {
    // Records opens of file URLs instead of starting a file manager. The copy is taken inside the
    // scope, before the recorder is destroyed.
    LinkRecorder file_manager({QStringLiteral("file")});
    SimulateLeftPress(MainWindow, 收藏_打开目录);
    opened = file_manager.opened;
  }
  ASSERT_EQ(opened.size(), 1);
  // Exactly one URL, and it is the current favourites folder.
  EXPECT_EQ(QUrl(opened[0]).toLocalFile(), QString::fromStdString(folder_.string()));
}

// A plain test with no fixture and no window: it reads MainWindowDescription's event table.
TEST(PictureBoxBindingsTest, EveryBoxCopiesOrSendsOnTheLeftAndSavesOnTheRight) {
  std::map<std::pair<ControlId, EventKind>, EventHandler> bound;
  for (const EventBinding& binding : MainWindowDescription().events) {
    // Each control-and-event pair may be bound only once.
    EXPECT_TRUE(bound.emplace(std::pair(binding.control, binding.event), binding.handler).second)
        << "control " << binding.control << " bound twice";
  }
  const struct {
    ControlId first;
    EventHandler left_press;
  } families[] = {{ss_图片框1, CopyBoxToClipboard}, {tt_图片框1, CopyBoxToClipboard}, {sc_图片框1, SendBoxToEditor}};
  for (const auto& family : families) {
    // Each family is eight consecutive ids starting at its first box.
    for (ControlId box = family.first; box < family.first + 8; ++box) {
      // operator[] yields a default handler for a missing pair, so an unbound box fails here
      // instead of being skipped.
      EXPECT_EQ((bound[{box, EventKind::kLeftPress}]), family.left_press) << "box " << box;
      EXPECT_EQ((bound[{box, EventKind::kRightPress}]), SaveBoxToFavourites) << "box " << box;
    }
  }
  EXPECT_EQ((bound[{收藏_更改目录, EventKind::kLeftPress}]), ChangeFavouritesFolder);
  EXPECT_EQ((bound[{收藏_打开目录, EventKind::kLeftPress}]), OpenFavouritesFolder);
  // Window destruction runs SaveSettingsAndCleanUp, the handler the GIF tests call directly.
  EXPECT_EQ((bound[{kWindowItself, EventKind::kWillBeDestroyed}]), SaveSettingsAndCleanUp);
}

}  // namespace

