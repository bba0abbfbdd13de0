// The file and folder dialogs, answered by the test as a user would.
#include <QDir>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "runtime/dialogs.h"
#include "runtime/dialogs_internal.h"
#include "runtime_fixture.h"
#include "tests/support/dialog_answerer.h"

namespace {

// Each filter alternates description and pattern fields split by '|'. The semicolons in a pattern
// become spaces inside parentheses after the description, and pairs are joined with ";;". A
// trailing ';' on the pattern adds no empty entry. A description with an empty or missing pattern,
// or an empty filter, gives an empty Qt filter.
TEST(FileFilterTest, DescriptionAndPatternPairsBecomeQtFilters) {
  const struct {
    const char* filter;
    const char* expected;
  } cases[] = {
      {"所有图片格式（*.jpg;*.png;*.ico;*.bmp;*.jpeg;*.dxf;*.tiff）|*.jpg;*.png;*.ico;*.bmp;*.jpeg;*.dxf;*.tiff;",
       "所有图片格式（*.jpg;*.png;*.ico;*.bmp;*.jpeg;*.dxf;*.tiff） (*.jpg *.png *.ico *.bmp *.jpeg *.dxf *.tiff)"},
      {"图片|*.png|全部|*.*", "图片 (*.png);;全部 (*.*)"},
      {"没有图样|", ""},
      {"没有竖线", ""},
      {"", ""},
  };
  // The filter is streamed after the check so that a failure names the case that failed.
  for (const auto& check : cases) {
    EXPECT_EQ(runtime_detail::QtFileFilter(GbkText::FromUtf8(check.filter)), QString::fromUtf8(check.expected))
        << check.filter;
  }
}

constexpr WindowId kWindow = 4;
constexpr ControlId kDialog = 1;
// The single control is a hidden common dialog. The file dialog test expects this title and filter
// on the dialog it opens, with the filter converted to Qt's form.
const ControlDescription kControls[] = {
    {.number = kDialog, .name = "dialog", .kind = ControlKind::kCommonDlg, .visible = false,
     .dialog_title = "打开一张图片", .dialog_filter = "图片|*.png;*.jpg"},
};
const WindowDescription kDescription = Describe(kWindow, kControls);

class DialogsTest : public OneWindowTest {
 protected:
  DialogsTest() : OneWindowTest(kDescription) {}
  // The temporary folder is checked before the window loads, so a missing folder stops the test
  // before any runtime state is built.
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    OneWindowTest::SetUp();
  }

  QTemporaryDir folder_;
};

// A short message must not leave its title cut on the frame ("信…"): the box is as wide as a
// bold title and a frame's icon and three buttons need (70 pixels under openbox's theme), and
// as its text.
TEST_F(DialogsTest, AMessageBoxIsWideEnoughForItsTitleAndItsText) {
  // One character, a medium text and a long text: the short ones test the title's lower bound and
  // the long one the text's.
  for (const char* text : {"好", "无法打开这张图片", "没有搜索到内容，换个关键词试试吧"}) {
    int title_room = 0, text_room = 0, width = 0;
    DialogAnswerer answers;
    // The answerer calls on_box when the box opens and before it answers, so the measurements are
    // of the live box.
    answers.on_box = [&](const QMessageBox& box) {
      QFont bold = box.font();
      bold.setBold(true);
      title_room = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 80;
      text_room = QFontMetrics(box.font()).horizontalAdvance(box.text());
      width = box.width();
    };
    MessageBoxShow(kWindow, GbkText::FromUtf8(text));
    // Exactly one box opened, and it showed the given text unchanged.
    ASSERT_EQ(answers.boxes, QStringList{QString::fromUtf8(text)});
    EXPECT_GE(width, title_room) << text;
    EXPECT_GT(width, text_room) << text;
  }
}

TEST_F(DialogsTest, AChosenFileBecomesTheDialogsFileName) {
  // The file is created first, so the answerer chooses a file that exists.
  const QString path = folder_.filePath("图片.png");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // An answerer built with a path chooses that path. The dialog's file name is then that path
  // converted to GBK.
  DialogAnswerer answers(path);
  EXPECT_TRUE(FileDialogOpen(kWindow, kDialog));
  EXPECT_EQ(answers.dialog_titles, QStringList{QStringLiteral("打开一张图片")});
  EXPECT_EQ(answers.dialog_filters, QStringList{QStringLiteral("图片 (*.png *.jpg)")});
  EXPECT_EQ(PropertyReadText(kWindow, kDialog, Property::kFileName), GbkText::FromUtf8(path.toStdString()));
}

TEST_F(DialogsTest, ACancelledDialogKeepsTheFileName) {
  PropertyWrite(kWindow, kDialog, Property::kFileName, GbkText("before"));
  // An answerer with no path cancels, so the file name written before the dialog must survive.
  DialogAnswerer cancel;
  EXPECT_FALSE(FileDialogOpen(kWindow, kDialog));
  EXPECT_EQ(PropertyReadText(kWindow, kDialog, Property::kFileName), GbkText("before"));
  // A dialog number that the window does not have makes FileDialogOpen return false.
  EXPECT_FALSE(FileDialogOpen(kWindow, 77)) << "no such dialog";
}

TEST_F(DialogsTest, DestroyingTheWindowCancelsItsOpenDialog) {
  // The zero-delay timer fires only once FileDialogOpen is running its event loop. Destroying the
  // window there must end the dialog as a cancel.
  QTimer::singleShot(0, [] { WindowDestroy(kWindow); });
  EXPECT_FALSE(FileDialogOpen(kWindow, kDialog));
}

TEST_F(DialogsTest, TheFolderBrowserGivesTheChosenFolderOrNothing) {
  {
    DialogAnswerer answers(folder_.path());
    EXPECT_EQ(FolderBrowse(GbkText::FromUtf8("请选择收藏目录")), GbkText::FromUtf8(folder_.path().toStdString()));
    EXPECT_EQ(answers.dialog_titles, QStringList{QStringLiteral("请选择收藏目录")});
  }
  DialogAnswerer cancel;
  EXPECT_EQ(FolderBrowse(GbkText("?")), GbkText());
}

TEST_F(DialogsTest, AFolderWhoseNameGbkCannotHoldIsToldApartFromACancel) {
  // The name ends in a character that GBK cannot hold. Returning its GBK form would point to
  // another folder, so an empty result is expected.
  const QString emoji = folder_.filePath(QString::fromUtf8("表情\xF0\x9F\x98\x80"));
  ASSERT_TRUE(QDir().mkpath(emoji));
  bool name_lost = false;
  {
    DialogAnswerer answers(emoji);
    EXPECT_EQ(FolderBrowse(GbkText("?"), &name_lost), GbkText()) << "its GBK name would be another folder";
    // The flag tells this empty result apart from a cancel, which also gives an empty result.
    EXPECT_TRUE(name_lost);
  }
  {
    // name_lost is still true from the block above. Both later calls must clear it, not just leave
    // it alone.
    DialogAnswerer answers(folder_.path());
    EXPECT_EQ(FolderBrowse(GbkText("?"), &name_lost), GbkText::FromUtf8(folder_.path().toStdString()));
    EXPECT_FALSE(name_lost);
  }
  DialogAnswerer cancel;
  EXPECT_EQ(FolderBrowse(GbkText("?"), &name_lost), GbkText());
  EXPECT_FALSE(name_lost);
}

}  // namespace
