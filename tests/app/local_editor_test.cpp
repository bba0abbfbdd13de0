// The local editor on the loaded MainWindow, driven as a user drives it: the file dialog, the
// click on the picture, typing, the swatches and the three buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/editor/local_editor.h"
#include "loaded_windows.h"
#include "runtime/picture_render.h"
#include "runtime/properties.h"
#include "runtime/windows.h"
#include "tests/runtime/log_capture.h"
#include "tests/runtime/test_pictures.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/main_window_reads.h"

namespace {

struct Rect {
  int32_t left, top, width, height;
  friend bool operator==(const Rect&, const Rect&) = default;
};

void PrintTo(const Rect& r, std::ostream* out) { *out << r.left << "," << r.top << " " << r.width << "x" << r.height; }

Rect PlaceOf(ControlId control) {
  return {Int(control, Property::kLeft), Int(control, Property::kTop), Int(control, Property::kWidth),
          Int(control, Property::kHeight)};
}
QImage Decoded(const ByteArray& bytes) {
  return QImage::fromData(QByteArray(bytes.Bytes().data(), static_cast<qsizetype>(bytes.Bytes().size())))
      .convertToFormat(QImage::Format_RGB32);
}

// Pixels within a colour's reach: the text's own colour, as antialiasing leaves its core.
int CountNear(const QImage& image, QColor colour, QRect area = QRect()) {
  if (area.isNull()) area = image.rect();
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      count += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                           std::abs(pixel.blue() - colour.blue()) < 60 ? 1 : 0;
    }
  }
  return count;
}

class LocalEditorTest : public LoadedWindows {
 protected:
  void SetUp() override {
    EnsureLoaded(MainWindow);
    ASSERT_TRUE(folder_.isValid());
    StartingPlaces();
    SimulateClick(MainWindow, 本地编辑_返回);
    SimulateClick(MainWindow, 编辑_本地图片);
    // The style of the window description, as a fresh start has it.
    SimulateLeftPress(MainWindow, 字体6);
    PropertyWrite(MainWindow, 本地编辑_编辑框, Property::kTextColour, 0x000000);
    PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kTextColour, 0x000000);
  }

  // The picture box and the overlay where a fresh start has them.
  static void StartingPlaces() {
    for (ControlId control : {本地编辑_图片框, 本地编辑_透明标签1}) {
      PropertyWrite(MainWindow, control, Property::kLeft, 34);
      PropertyWrite(MainWindow, control, Property::kTop, 96);
      PropertyWrite(MainWindow, control, Property::kWidth, 280);
      PropertyWrite(MainWindow, control, Property::kHeight, 304);
    }
  }

  QString WriteFile(const char* name, const ByteArray& bytes) {
    const QString path = folder_.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.Bytes().data(), static_cast<qint64>(bytes.Bytes().size()));
    return path;
  }

  // Presses 打开文件 and answers its dialog with the path, or cancels it when it is empty.
  // The text of the message box that the press showed, answered with OK; empty when none.
  static QString OpenInEditor(const QString& path) {
    DialogAnswerer answer(path);
    SimulateLeftPress(MainWindow, 本地编辑_打开文件);
    EXPECT_EQ(answer.dialog_titles, QStringList{QString::fromUtf8("打开一张图片")});
    return answer.boxes.isEmpty() ? QString() : answer.boxes.back();
  }

  // A left press on the picture at a point relative to the picture box's top-left corner.
  static void ClickPicture(int x, int y) {
    QWidget* box = ControlWidget(MainWindow, 本地编辑_图片框);
    QWidget* surface = ControlWidget(MainWindow, 本地编辑_透明标签2);
    const QPoint global = box->mapToGlobal(QPoint(x, y));
    QCursor::setPos(global);
    const QPoint local = surface->mapFromGlobal(global);
    SimulateLeftPress(MainWindow, 本地编辑_透明标签2, local.x(), local.y());
  }

  static void Type(const char32_t* text) {
    for (; *text != 0; ++text) SimulateTypedCharacter(MainWindow, 本地编辑_编辑框, *text);
  }

  static ByteArray Picture() { return PropertyReadBytes(MainWindow, 本地编辑_图片框, Property::kPicture); }

  // The box's picture as the editor renders it for fixing and copying.
  static QImage ShownPicture() {
    return Decoded(PictureRenderWithOverlay(MainWindow, 本地编辑_图片框, 本地编辑_透明标签1));
  }

  QTemporaryDir folder_;
};

TEST_F(LocalEditorTest, EnteringShowsTheInstructionsOnAnEmptyEditorAndLeavingEmptiesIt) {
  OpenInEditor(WriteFile("a.png", SolidPicture(500, 400, Qt::gray, "PNG")));
  const ByteArray loaded = editor_loaded_picture;
  SimulateClick(MainWindow, 本地编辑_返回);
  for (ControlId page : {搜索夹, 套图夹, 收藏夹, 本地编辑夹}) EXPECT_EQ(Int(page, Property::kVisible), 0) << page;
  EXPECT_EQ(Int(编辑夹, Property::kVisible), 1);
  EXPECT_TRUE(Picture().IsEmpty());
  EXPECT_EQ(Text(本地编辑_透明标签2, Property::kCaption), GbkText());

  PropertyWrite(MainWindow, 搜索夹, Property::kVisible, 1);
  SimulateClick(MainWindow, 编辑_本地图片);
  for (ControlId page : {搜索夹, 套图夹, 收藏夹, 编辑夹}) EXPECT_EQ(Int(page, Property::kVisible), 0) << page;
  EXPECT_EQ(Int(本地编辑夹, Property::kVisible), 1);
  EXPECT_TRUE(Picture().IsEmpty());
  EXPECT_EQ(Text(本地编辑_编辑框, Property::kText), GbkText());
  EXPECT_EQ(Text(本地编辑_透明标签1, Property::kCaption), GbkText());
  EXPECT_EQ(Text(本地编辑_透明标签2, Property::kCaption),
            "\r\n\r\n\r\n\r\n  说明：\r\n\r\n  1、打开一张需要编辑的图片\r\n\r\n  2、在右侧编辑框输入内容\r\n\r\n"
            "  3、单击图片上所要加入文字的位置\r\n\r\n  注意：\r\n\r\n     新建文字后，之前加入的文字不\r\n 可更改。"_gbk);
  EXPECT_EQ(editor_loaded_picture, loaded) << "kept for the reset";
  SimulateClick(MainWindow, 本地编辑_重置);
  EXPECT_EQ(Picture(), loaded);
}

struct SizeCase {
  const char* name;
  ByteArray file;
  int32_t box_height;
  Rect overlay;  // from the picture's top-left corner to the inside of the box's frame
};

TEST_F(LocalEditorTest, AnOpenedFileSetsTheBoxTo280WideAndItsHeightByTheAspect) {
  const SizeCase cases[] = {
      {"500x400", SolidPicture(500, 400, Qt::gray, "PNG"), 224, {36, 98, 276, 220}},
      {"300x301", SolidPicture(300, 301, Qt::gray, "PNG"), 280, {36, 98, 276, 276}},
      // 2.8 by the aspect: the box keeps room for a line of text below the picture, which
      // shows letterboxed at its own aspect across the box's middle.
      {"1000x10", SolidPicture(1000, 10, Qt::gray, "PNG"), 96, {36, 143, 276, 47}},
      {"5000x10", SolidPicture(5000, 10, Qt::gray, "PNG"), 96, {36, 143, 276, 47}},
      // 56000 by the aspect: the box ends above the buttons, the picture a column in it.
      {"10x2000", SolidPicture(10, 2000, Qt::gray, "PNG"), 304, {173, 98, 139, 300}},
      {"gif", GifOfFrames({0, 1}), 280, {36, 98, 276, 276}},
  };
  const int32_t buttons_top = Int(本地编辑_新建文字, Property::kTop);
  for (const SizeCase& size : cases) {
    SimulateClick(MainWindow, 编辑_本地图片);
    EXPECT_EQ(OpenInEditor(WriteFile("size.png", size.file)), QString()) << size.name;
    EXPECT_EQ(PlaceOf(本地编辑_图片框), (Rect{34, 96, 280, size.box_height})) << size.name;
    EXPECT_LT(96 + size.box_height, buttons_top) << size.name << ": the box covers the buttons";
    EXPECT_EQ(PlaceOf(本地编辑_透明标签1), size.overlay) << size.name;
    EXPECT_EQ(PlaceOf(本地编辑_透明标签2), (Rect{39, 101, 280, size.box_height})) << size.name;
    EXPECT_EQ(Picture(), size.file) << size.name;
    EXPECT_EQ(editor_loaded_picture, size.file) << size.name;
    EXPECT_EQ(Text(本地编辑_透明标签2, Property::kCaption), GbkText()) << size.name << ": the instructions go";
  }
}

TEST_F(LocalEditorTest, ACancelledDialogChangesNothing) {
  OpenInEditor(WriteFile("a.png", SolidPicture(500, 400, Qt::gray, "PNG")));
  Type(U"留着");
  const ByteArray picture = Picture();
  OpenInEditor(QString());
  EXPECT_EQ(Picture(), picture);
  EXPECT_EQ(editor_loaded_picture, picture);
  EXPECT_EQ(PlaceOf(本地编辑_图片框), (Rect{34, 96, 280, 224}));
  EXPECT_EQ(Text(本地编辑_透明标签1, Property::kCaption), "留着"_gbk);
}

TEST_F(LocalEditorTest, AFileTheBoxCannotShowIsRefusedAndTheEditorStaysAsItWas) {
  // A BMP header that names no width: the size reader gives 0 x 0.
  std::string zero_width("BM", 2);
  zero_width += std::string(12, '\0');
  zero_width += std::string("\x28\0\0\0" "\0\0\0\0" "\x0a\0\0\0", 12);
  zero_width += std::string(30, '\0');
  // Whole headers over bodies that end before any pixel: the size is known, but nothing shows.
  const ByteArray png = SolidPicture(64, 64, Qt::blue, "PNG");
  const ByteArray png_header(std::string(png.Bytes().data(), 33));
  const ByteArray gif = GifOfFrames({0, 1});
  const ByteArray gif_header(std::string(gif.Bytes().data(), 13));
  // A whole header over pixel data that ends early.
  const ByteArray png_cut = png.Left(png.Length() - 20);
  struct BadFile {
    const char* name;
    ByteArray bytes;
    std::string why;  // what the one warning says of the file
  };
  // The warning names the file's bytes and tells that the editor kept its picture.
  const std::string kKept = "; it keeps the picture it had";
  auto no_picture = [](const ByteArray& bytes) {
    return std::to_string(bytes.Length()) + " bytes that are no PNG, JPEG, GIF or BMP picture it takes";
  };
  auto not_decoded = [](const char* format, const ByteArray& bytes) {
    return std::string("a ") + format + " picture of " + std::to_string(bytes.Length()) + " bytes that did not decode";
  };
  const ByteArray page("<html>404 Not Found</html>");
  const ByteArray text("just some words");
  std::vector<BadFile> files = {
      {"page.jpg", page, no_picture(page)},
      {"empty.png", ByteArray(), no_picture(ByteArray())},
      {"text.png", text, no_picture(text)},
      {"zero.bmp", ByteArray(zero_width), no_picture(ByteArray(zero_width))},
      {"header.png", png_header, no_picture(png_header)},  // libpng reads on past the header chunk
      {"header.gif", gif_header, not_decoded("GIF", gif_header)},
      {"cut.png", png_cut, not_decoded("PNG", png_cut)},
      {"huge.png", PngClaiming(20000, 20000),
       "a PNG picture of 20000x20000 pixels, too large for the limit of 67108864 pixels"},
  };
  // The open dialog offers icons, but picture boxes take PNG, JPEG, GIF and BMP only.
  if (QImageWriter::supportedImageFormats().contains("ico")) {
    const ByteArray icon = SolidPicture(64, 64, Qt::blue, "ICO");
    files.push_back({"icon.ico", icon, no_picture(icon)});
  }
  const ByteArray good = SolidPicture(500, 400, Qt::gray, "PNG");
  LogCapture capture;
  for (const BadFile& file : files) {
    // A picture with a text in preview, placed by a click.
    OpenInEditor(WriteFile("a.png", good));
    ClickPicture(50, 20);
    Type(U"留着");
    EXPECT_TRUE(LogCapture::Take().empty()) << "a picture that opens is no failure";
    const GbkText caption = Text(本地编辑_透明标签1, Property::kCaption);
    const Rect overlay = PlaceOf(本地编辑_透明标签1);
    const QString box = OpenInEditor(WriteFile(file.name, file.bytes));
    EXPECT_EQ(box, QString::fromUtf8("无法打开这张图片")) << file.name;
    EXPECT_EQ(ExpectOneWarning(LogCapture::Take(), "memefinder.pictures"), "a picture box got " + file.why + kKept)
        << file.name;
    EXPECT_EQ(Picture(), good) << file.name;
    EXPECT_EQ(editor_loaded_picture, good) << file.name;
    EXPECT_EQ(PlaceOf(本地编辑_图片框), (Rect{34, 96, 280, 224})) << file.name;
    EXPECT_EQ(PlaceOf(本地编辑_透明标签2), (Rect{39, 101, 280, 224})) << file.name;
    EXPECT_EQ(PlaceOf(本地编辑_透明标签1), overlay) << file.name;
    EXPECT_EQ(Text(本地编辑_透明标签1, Property::kCaption), caption) << file.name;
    EXPECT_EQ(ShownPicture().size(), QSize(275, 220)) << file.name << ": the picture is still shown";
  }

  // An editor with no picture keeps its instructions, and still has nothing to copy.
  SimulateClick(MainWindow, 编辑_本地图片);
  EXPECT_EQ(OpenInEditor(WriteFile("empty.png", ByteArray())), QString::fromUtf8("无法打开这张图片"));
  EXPECT_EQ(ExpectOneWarning(LogCapture::Take(), "memefinder.pictures"),
            "a picture box got " + no_picture(ByteArray()) + kKept);
  EXPECT_TRUE(Picture().IsEmpty());
  EXPECT_EQ(Text(本地编辑_透明标签2, Property::kCaption), EditorInstructions());
  QGuiApplication::clipboard()->setText(QStringLiteral("用户的剪切板"));
  SimulateClick(MainWindow, 本地编辑_完成);
  EXPECT_EQ(ControlWidget(MainWindow, 气球提示框1)->accessibleName(), QString::fromUtf8("无图片"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("用户的剪切板"));
}

TEST_F(LocalEditorTest, AClickPutsTheOverlayThereReachingToTheBoxsEdges) {
  OpenInEditor(WriteFile("a.png", SolidPicture(500, 400, Qt::gray, "PNG")));
  Type(U"字");
  SimulateClick(MainWindow, 编辑_本地图片);
  OpenInEditor(WriteFile("a.png", SolidPicture(500, 400, Qt::gray, "PNG")));
  // The box's inside is 36,98 and 276x220; the picture shows there at 275x220.
  const struct {
    int x, y;
    Rect overlay;
  } clicks[] = {
      {50, 20, {84, 116, 228, 202}},
      {200, 100, {234, 196, 78, 122}},  // a later click moves it again
      {279, 10, {311, 106, 1, 212}},    // on the frame at the right: the inside's last column
      {120, 223, {154, 317, 158, 1}},   // on the frame below
  };
  for (const auto& click : clicks) {
    ClickPicture(click.x, click.y);
    EXPECT_EQ(PlaceOf(本地编辑_透明标签1), click.overlay) << click.x << "," << click.y;
    EXPECT_EQ(Text(本地编辑_透明标签2, Property::kCaption), GbkText());
  }
}

// The page as the screen shows it.
QImage PageOnScreen() {
  return ControlWidget(MainWindow, 本地编辑夹)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel in which two pictures of one size differ,
// leaving out a part of them.
QRect Differences(const QImage& a, const QImage& b, QRect left_out) {
  QRect changed;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y) && !left_out.contains(x, y)) changed |= QRect(x, y, 1, 1);
    }
  }
  return changed;
}

struct ScreenCase {
  const char* name;
  ByteArray picture;
  bool from_list;  // sent from the third list into the box as it stands, else opened from a file
  int click_x, click_y;  // relative to the box; negative: no click
  const char32_t* text;
};

// Where a copy of part of the screen stands on it: a rectangle of the copy's size that holds
// the picture's area and lies inside the box's frame, showing the copy pixel for pixel.
std::optional<QRect> WhereOnScreen(const QImage& screen, const QImage& copy, QRect picture, QRect inside) {
  for (int y = std::max(inside.top(), picture.bottom() + 1 - copy.height()); y <= picture.top(); ++y) {
    for (int x = std::max(inside.left(), picture.right() + 1 - copy.width()); x <= picture.left(); ++x) {
      const QRect place(QPoint(x, y), copy.size());
      if (inside.contains(place) && screen.copy(place) == copy) return place;
    }
  }
  return std::nullopt;
}

// What the user sees over the picture box is what 完成 copies and 新建文字 fixes, whatever the
// picture's aspect and wherever the caption was put: the copy is a rectangle of the screen
// inside the box's frame that holds the picture and every pixel the caption changed, so the
// caption comes out whole even over a picture as thin as a line.
TEST_F(LocalEditorTest, WhatTheScreenShowsOverThePictureIsWhatIsCopiedAndFixed) {
  const ByteArray landscape = SolidPicture(500, 400, Qt::gray, "PNG");
  const ByteArray portrait = SolidPicture(200, 400, Qt::gray, "PNG");
  const ScreenCase cases[] = {
      {"typed before any click", landscape, false, -1, -1, U"H目标"},
      {"a long text past the bottom edge", landscape, false, 10, 180, U"目目目目目目目目目目目目目目目目目目目"},
      {"a click near the right edge", landscape, false, 260, 60, U"目标"},
      {"a narrow picture, typed before any click", portrait, true, -1, -1, U"H目标"},
      {"a narrow picture, a click beside it", portrait, true, 20, 50, U"H目标"},
      {"a picture as flat as a line, typed before any click", SolidPicture(5000, 10, Qt::gray, "PNG"), false, -1,
       -1, U"H目标"},
      {"a picture as flat as a line, a click above it", SolidPicture(5000, 10, Qt::gray, "PNG"), false, 100, 8,
       U"H目标"},
      {"a picture as thin as a column, a click beside it", SolidPicture(10, 5000, Qt::gray, "PNG"), false, 20,
       100, U"H目标"},
  };
  for (const ScreenCase& c : cases) {
    // A 280x224 box, as a 500x400 file makes it; a picture from the list keeps that size.
    StartingPlaces();
    SimulateClick(MainWindow, 编辑_本地图片);
    OpenInEditor(WriteFile("a.png", landscape));
    if (c.from_list) {
      PropertyWrite(MainWindow, sc_图片框1, Property::kPicture, c.picture);
      SimulateLeftPress(MainWindow, sc_图片框1);
    } else {
      OpenInEditor(WriteFile("b.png", c.picture));
    }
    ASSERT_EQ(Picture(), c.picture) << c.name;
    if (c.click_x >= 0) ClickPicture(c.click_x, c.click_y);
    Type(c.text);
    const QImage after = PageOnScreen();
    // The same screen without the caption (typing may have grown the box to make room for it).
    const GbkText caption_text = Text(本地编辑_透明标签1, Property::kCaption);
    PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kCaption, GbkText());
    const QImage before = PageOnScreen();
    PropertyWrite(MainWindow, 本地编辑_透明标签1, Property::kCaption, caption_text);

    const PictureShownArea shown = PictureAreaOf(MainWindow, 本地编辑_图片框);
    ASSERT_TRUE(shown.shown) << c.name;
    const QRect picture(shown.left, shown.top, shown.width, shown.height);
    const QRect inside(shown.inside.left, shown.inside.top, shown.inside.width, shown.inside.height);
    // The edit box shows the text too.
    const QRect caption = Differences(before, after, ControlWidget(MainWindow, 本地编辑_编辑框)->geometry());
    ASSERT_FALSE(caption.isEmpty()) << c.name << ": the caption does not show";
    EXPECT_TRUE(inside.contains(caption)) << c.name << ": the caption shows outside the box";

    QGuiApplication::clipboard()->clear();
    SimulateClick(MainWindow, 本地编辑_完成);
    EXPECT_EQ(ControlWidget(MainWindow, 气球提示框1)->accessibleName(), QString::fromUtf8("已复制到剪切板"))
        << c.name;
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const std::optional<QRect> copied_from = WhereOnScreen(after, copied, picture, inside);
    ASSERT_TRUE(copied_from.has_value()) << c.name << ": the copy is not what the screen shows over the picture";
    EXPECT_TRUE(copied_from->contains(caption))
        << c.name << ": the caption shows at " << caption.x() << "," << caption.y() << " " << caption.width() << "x"
        << caption.height() << ", the copy holds " << copied_from->x() << "," << copied_from->y() << " "
        << copied_from->width() << "x" << copied_from->height();
    SimulateClick(MainWindow, 本地编辑_新建文字);
    EXPECT_EQ(Decoded(Picture()), copied) << c.name << ": the fixed picture too";
  }
}

// The heights of the runs of rows holding the text's black ink within an area, top to bottom:
// one run a line of text.
std::vector<int> LinesOfInk(const QImage& image, QRect area) {
  std::vector<int> lines;
  bool in_line = false;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const bool ink = CountNear(image, Qt::black, QRect(area.left(), y, area.width(), 1)) > 0;
    if (ink && !in_line) lines.push_back(0);
    if (ink) ++lines.back();
    in_line = ink;
  }
  return lines;
}

// A caption of several lines over a picture as flat as a line, whose box has room for one
// line below it: every line shows whole on the screen, inside the box, and in the copy.
TEST_F(LocalEditorTest, EveryLineOfACaptionShowsOverAVeryFlatPictureAndInItsCopy) {
  const ByteArray flat = SolidPicture(5000, 10, Qt::gray, "PNG");
  const struct {
    const char* name;
    const char32_t* text;
    int lines;
    bool click_on_strip;
  } cases[] = {
      {"one line", U"目目目", 1, false},
      {"two lines", U"目目目\r目目目", 2, false},
      {"three lines", U"目目目\r目目目\r目目目", 3, false},
      {"two lines from a click on the strip", U"目目目\r目目目", 2, true},
  };
  int whole_line = 0;  // the height of a line of "目" as one line of caption shows it
  for (const auto& c : cases) {
    SimulateClick(MainWindow, 编辑_本地图片);
    OpenInEditor(WriteFile("flat.png", flat));
    ASSERT_EQ(PlaceOf(本地编辑_图片框), (Rect{34, 96, 280, 96})) << c.name;
    if (c.click_on_strip) ClickPicture(140, 47);
    Type(c.text);
    const Rect box = PlaceOf(本地编辑_图片框);
    EXPECT_LE(box.height, kEditorBoxMaxHeight) << c.name << ": the box reaches the buttons";
    if (c.lines == 1) {
      EXPECT_EQ(box.height, 96) << c.name << ": a line has room as it is";
    }

    const std::vector<int> on_screen = LinesOfInk(PageOnScreen(), QRect(box.left, box.top, box.width, box.height));
    if (whole_line == 0 && c.lines == 1 && on_screen.size() == 1) whole_line = on_screen[0];
    ASSERT_GT(whole_line, 10) << c.name;
    EXPECT_EQ(on_screen, std::vector<int>(c.lines, whole_line)) << c.name << ": on the screen";

    QGuiApplication::clipboard()->clear();
    SimulateClick(MainWindow, 本地编辑_完成);
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(LinesOfInk(copied, copied.rect()), std::vector<int>(c.lines, whole_line)) << c.name << ": copied";
    EXPECT_GT(CountNear(copied, Qt::gray), 0) << c.name << ": the picture is in the copy";
    SimulateClick(MainWindow, 本地编辑_新建文字);
    EXPECT_EQ(Decoded(Picture()), copied) << c.name << ": the fixed picture too";
  }
}

TEST_F(LocalEditorTest, TypingShowsTheWholeTextOverThePicture) {
  OpenInEditor(WriteFile("a.png", SolidPicture(500, 400, Qt::gray, "PNG")));
  const ByteArray picture = Picture();
  const Rect overlay = PlaceOf(本地编辑_透明标签1);
  Type(U"ab中");
  EXPECT_EQ(Text(本地编辑_透明标签1, Property::kCaption), "ab中"_gbk) << "the last character too";
  Type(U"\b\r2");
  EXPECT_EQ(Text(本地编辑_编辑框, Property::kText), "ab\r\n2"_gbk);
  EXPECT_EQ(Text(本地编辑_透明标签1, Property::kCaption), "ab\r\n2"_gbk);
  EXPECT_EQ(Picture(), picture);
  EXPECT_EQ(PlaceOf(本地编辑_透明标签1), overlay);
}

TEST_F(LocalEditorTest, ASwatchGivesTheEditBoxAndTheOverlayItsFontAndColour) {
  for (ControlId swatch = 字体1; swatch <= 字体15; ++swatch) {
    SimulateLeftPress(MainWindow, swatch);
    const FontValue font = PropertyReadFont(MainWindow, swatch, Property::kFont);
    const int32_t colour = Int(swatch, Property::kTextColour);
    for (ControlId styled : {本地编辑_编辑框, 本地编辑_透明标签1}) {
      EXPECT_EQ(PropertyReadFont(MainWindow, styled, Property::kFont), font) << swatch;
      EXPECT_EQ(Int(styled, Property::kTextColour), colour) << swatch;
    }
  }
  EXPECT_EQ(Int(字体15, Property::kTextColour), 0xFFFFFF) << "the swatch's ground leaves its colour white";
}

// Luminance as contrast ratios count it (sRGB, linearised).
double Luminance(QColor colour) {
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

TEST_F(LocalEditorTest, EverySwatchShowsItsCharacterOnAGroundItsColourStandsOutOn) {
  for (ControlId swatch = 字体1; swatch <= 字体15; ++swatch) {
    const uint32_t bgr = static_cast<uint32_t>(Int(swatch, Property::kTextColour));
    const QColor text(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    const QImage shown = ControlWidget(MainWindow, swatch)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor ground = shown.pixelColor(1, 1);
    const double lighter = std::max(Luminance(text), Luminance(ground));
    const double darker = std::min(Luminance(text), Luminance(ground));
    EXPECT_GE((lighter + 0.05) / (darker + 0.05), 3.0) << swatch;
    EXPECT_GT(CountNear(shown, text), 20) << swatch << ": the character in the swatch's own colour";
  }
}

TEST_F(LocalEditorTest, FixingMakesTheRenderingThePictureAndTheTextStaysWhereItWas) {
  const ByteArray file = SolidPicture(500, 400, Qt::gray, "PNG");
  OpenInEditor(WriteFile("a.png", file));
  SimulateLeftPress(MainWindow, 字体2);  // red
  ClickPicture(50, 20);
  Type(U"字字");
  SimulateClick(MainWindow, 本地编辑_新建文字);

  const QImage fixed = Decoded(Picture());
  // 500x400 inside the 276x220 frame of the 280x224 box.
  ASSERT_EQ(fixed.size(), QSize(275, 220)) << "the picture as shown, without the box's frame";
  EXPECT_GT(CountNear(fixed, Qt::red, QRect(48, 18, 80, 40)), 50) << "the text where it was placed";
  EXPECT_EQ(CountNear(fixed, Qt::red, QRect(0, 0, 275, 17)), 0);
  for (QRect edge : {QRect(0, 0, 275, 1), QRect(0, 219, 275, 1), QRect(0, 0, 1, 220), QRect(274, 0, 1, 220)}) {
    EXPECT_EQ(CountNear(fixed, Qt::gray, edge), edge.width() * edge.height()) << "no strip of page or frame";
  }
  EXPECT_EQ(Text(本地编辑_编辑框, Property::kText), GbkText());
  EXPECT_EQ(Text(本地编辑_透明标签1, Property::kCaption), GbkText());
  // The click surface's rectangle, as far as it lies inside the box's frame.
  EXPECT_EQ(PlaceOf(本地编辑_透明标签2), (Rect{39, 101, 280, 224}));
  EXPECT_EQ(PlaceOf(本地编辑_透明标签1), (Rect{39, 101, 273, 217}));
  EXPECT_EQ(editor_loaded_picture, file) << "the picture without the text, for the reset";

  // The text is part of the picture now: a click moves only the empty overlay, and fixing
  // again leaves every pixel where it is.
  ClickPicture(150, 150);
  SimulateClick(MainWindow, 本地编辑_新建文字);
  EXPECT_EQ(Decoded(Picture()), fixed);
  SimulateClick(MainWindow, 本地编辑_新建文字);
  EXPECT_EQ(Decoded(Picture()), fixed);
}

TEST_F(LocalEditorTest, ResetAfterTwoFixingsShowsThePictureWithoutTexts) {
  const ByteArray file = SolidPicture(500, 400, Qt::gray, "PNG");
  OpenInEditor(WriteFile("a.png", file));
  for (int x : {20, 120}) {
    ClickPicture(x, 40);
    Type(U"一");
    SimulateClick(MainWindow, 本地编辑_新建文字);
  }
  ASSERT_NE(Picture(), file);
  Type(U"三");
  SimulateClick(MainWindow, 本地编辑_重置);
  EXPECT_EQ(Picture(), file);
  EXPECT_EQ(Text(本地编辑_编辑框, Property::kText), GbkText());
  EXPECT_EQ(Text(本地编辑_透明标签1, Property::kCaption), GbkText());
  EXPECT_EQ(PlaceOf(本地编辑_图片框), (Rect{34, 96, 280, 224}));
}

TEST_F(LocalEditorTest, CopyingWhileATextIsInPreviewPutsThePictureWithTheTextOnTheClipboard) {
  OpenInEditor(WriteFile("a.png", SolidPicture(500, 400, Qt::gray, "PNG")));
  SimulateLeftPress(MainWindow, 字体9);  // yellow
  ClickPicture(30, 30);
  Type(U"复制");
  const ByteArray picture = Picture();
  QGuiApplication::clipboard()->clear();
  SimulateClick(MainWindow, 本地编辑_完成);

  const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(copied.size(), QSize(275, 220));
  EXPECT_GT(CountNear(copied, Qt::yellow, QRect(28, 28, 100, 40)), 50);
  EXPECT_EQ(CountNear(copied, Qt::yellow, QRect(0, 0, 275, 27)), 0);
  EXPECT_EQ(ControlWidget(MainWindow, 气球提示框1)->accessibleName(), QString::fromUtf8("已复制到剪切板"));
  EXPECT_EQ(Picture(), picture) << "copying changes nothing in the editor";
  EXPECT_EQ(Text(本地编辑_透明标签1, Property::kCaption), "复制"_gbk);
}

// The editor with a text fixed in each of the first two faces and one in preview in the
// third; MEMEFINDER_SCREENSHOT_DIR names a folder to keep the window's picture in.
TEST_F(LocalEditorTest, ATextInEachFaceOnAPicture) {
  const char* folder = std::getenv("MEMEFINDER_SCREENSHOT_DIR");
  if (folder != nullptr) {
    const QImage start = Decoded(WindowSnapshot(WindowHandle(MainWindow)));
    EXPECT_TRUE(start.save(QString::fromUtf8(folder) + QStringLiteral("/editor_start.png")));
  }
  QImage sky(600, 450, QImage::Format_RGB32);
  for (int y = 0; y < 450; ++y) {
    for (int x = 0; x < 600; ++x) sky.setPixel(x, y, qRgb(60 + x / 6, 110 + y / 5, 200 - y / 6));
  }
  OpenInEditor(WriteFile("sky.jpg", EncodedPicture(sky, "JPG")));
  const struct {
    ControlId swatch;
    int x, y;
    const char32_t* text;
  } texts[] = {{字体1, 12, 14, U"微软雅黑"}, {字体9, 40, 90, U"幼圆字体"}, {字体15, 70, 160, U"隶书文字"}};
  for (const auto& text : texts) {
    SimulateLeftPress(MainWindow, text.swatch);
    ClickPicture(text.x, text.y);
    Type(text.text);
    if (text.swatch != 字体15) SimulateClick(MainWindow, 本地编辑_新建文字);
  }
  const QImage fixed = Decoded(Picture());
  EXPECT_GT(CountNear(fixed, Qt::black, QRect(10, 12, 120, 40)), 30);
  EXPECT_GT(CountNear(fixed, Qt::yellow, QRect(38, 88, 120, 40)), 30);
  EXPECT_EQ(CountNear(fixed, Qt::white, QRect(68, 158, 120, 40)), 0) << "the third text is not fixed yet";

  const QImage window = Decoded(WindowSnapshot(WindowHandle(MainWindow)));
  ASSERT_FALSE(window.isNull());
  if (folder != nullptr) {
    EXPECT_TRUE(window.save(QString::fromUtf8(folder) + QStringLiteral("/editor.png")));
  }
}

}  // namespace
