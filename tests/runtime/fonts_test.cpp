// The Windows font faces of the windows, shown with the installed CJK fonts.
#include <QApplication>
#include <QFontInfo>

#include "runtime/fonts.h"
#include "runtime_fixture.h"

namespace {

using runtime_detail::QtFontFor;

TEST(FontsTest, EachFaceMapsToItsInstalledFamilyWithPointsAsPixelsAt96Dpi) {
  int argc = 1;
  char name[] = "fonts_test";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  const struct {
    const char* face;
    int32_t points;
    const char* family;
    int pixels;
  } cases[] = {
      {"宋体", 12, "AR PL UMing CN", 16},
      {"宋体", 9, "AR PL UMing CN", 12},
      {"微软雅黑", 26, "WenQuanYi Micro Hei", 35},
      {"幼圆", 26, "WenQuanYi Zen Hei", 35},
      {"隶书", 26, "AR PL UKai CN", 35},
      {"", 0, "AR PL UMing CN", 12},  // no face, no size: the plain default
  };
  for (const auto& check : cases) {
    const QFont font = QtFontFor(FontValue{GbkText::FromUtf8(check.face), check.points});
    EXPECT_EQ(font.family(), QString::fromUtf8(check.family)) << check.face;
    EXPECT_EQ(font.pixelSize(), check.pixels) << check.face;
    // The family is installed, so the three swatch rows really differ.
    EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(check.family)) << check.face;
  }
  const QFont styled = QtFontFor(FontValue{GbkText::FromUtf8("幼圆"), 26, true, true, true, true});
  EXPECT_TRUE(styled.bold() && styled.italic() && styled.underline() && styled.strikeOut());
  EXPECT_EQ(QtFontFor(FontValue{GbkText("Arial"), 10}).family(), QStringLiteral("Arial")) << "other faces pass through";
}

}  // namespace
