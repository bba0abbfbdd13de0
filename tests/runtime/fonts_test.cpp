// The Windows font faces of the windows, shown with the installed CJK fonts.
#include <QApplication>
#include <QFontInfo>

#include "runtime/fonts.h"
#include "runtime_fixture.h"

namespace {

using runtime_detail::QtFontFor;

TEST(FontsTest, EachFaceMapsToItsInstalledFamilyAndSizesBecomePixels) {
  int argc = 1;
  char name[] = "fonts_test";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  const struct {
    const char* face;
    int32_t size;
    ControlKind kind;
    const char* family;
    int pixels;
  } cases[] = {
      {"宋体", 9, ControlKind::kLabel, "AR PL UMing CN", 12},  // points at 96 dpi
      {"宋体", 12, ControlKind::kLabel, "AR PL UMing CN", 16},
      {"宋体", 12, ControlKind::kButtonEx, "AR PL UMing CN", 12},  // the kit's sizes are pixels
      {"微软雅黑", 26, ControlKind::kLabelEx, "WenQuanYi Micro Hei", 26},
      {"幼圆", 26, ControlKind::kEditboxEx, "LXGW WenKai", 26},
      {"隶书", 26, ControlKind::kLabelEx, "AR PL UKai CN", 26},
      {"", 0, ControlKind::kLabel, "AR PL UMing CN", 12},     // no face, no size: the kind's default
      {"", 0, ControlKind::kLabelEx, "AR PL UMing CN", 12},
  };
  for (const auto& check : cases) {
    const QFont font = QtFontFor(FontValue{GbkText::FromUtf8(check.face), check.size}, check.kind);
    EXPECT_EQ(font.family(), QString::fromUtf8(check.family)) << check.face;
    EXPECT_EQ(font.pixelSize(), check.pixels) << check.face << " " << check.size;
    // The family is installed, so the three swatch rows really differ.
    EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(check.family)) << check.face;
  }
  const QFont styled = QtFontFor(FontValue{GbkText::FromUtf8("幼圆"), 26, true, true, true, true}, ControlKind::kLabelEx);
  EXPECT_TRUE(styled.bold() && styled.italic() && styled.underline() && styled.strikeOut());
  EXPECT_EQ(QtFontFor(FontValue{GbkText("Arial"), 10}, ControlKind::kLabel).family(), QStringLiteral("Arial"))
      << "other faces pass through";
}

}  // namespace
