// The new-version window's panel and the donation window's picture.
#include <QByteArray>
#include <array>
#include <cstdint>

#include "painting.h"
#include "pictures.h"

// The panel covers the whole 321x450 window: the run time draws a skin at its own size and
// our windows have no system frame, so a shorter panel would end across the button row.
QImage PaintNewVersionSkin() {
  constexpr int kWidth = 321, kHeight = 450, kBorder = 2;
  QImage image = NewCanvas(kWidth, kHeight, Qt::white);
  QPainter painter(&image);
  painter.fillRect(QRect(0, 0, kWidth, kBorder), palette::kAccent);
  painter.fillRect(QRect(0, kHeight - kBorder, kWidth, kBorder), palette::kAccent);
  painter.fillRect(QRect(0, 0, kBorder, kHeight), palette::kAccent);
  painter.fillRect(QRect(kWidth - kBorder, 0, kBorder, kHeight), palette::kAccent);
  PrepareForDrawing(painter);
  DrawTextLeft(painter, QRectF(24, 14, 200, 30), QString::fromUtf8("发现新版本"), FontOf(Face::kHeading, 18, true),
               palette::kAccentDark);
  painter.fillRect(QRectF(24, 46, 273, 1), palette::kRule);
  return image;
}

namespace {

// A square code of 29 modules, laid out like a version-3 QR symbol (finder, timing and
// alignment patterns) with its data area filled from a hash of our own thank-you words. It
// only looks like a code: it carries no account and leads nowhere.
constexpr int kModules = 29;
using CodeGrid = std::array<std::array<bool, kModules>, kModules>;

CodeGrid MakeCodeGrid(const QByteArray& seed_text) {
  CodeGrid dark{};
  std::array<std::array<bool, kModules>, kModules> fixed{};
  const auto finder = [&](int row, int col) {
    for (int r = -1; r <= 7; ++r) {
      for (int c = -1; c <= 7; ++c) {
        const int y = row + r, x = col + c;
        if (y < 0 || x < 0 || y >= kModules || x >= kModules) continue;
        const bool ring = r == 0 || r == 6 || c == 0 || c == 6;
        const bool core = r >= 2 && r <= 4 && c >= 2 && c <= 4;
        const bool inside = r >= 0 && r <= 6 && c >= 0 && c <= 6;
        dark[y][x] = inside && (ring || core);
        fixed[y][x] = true;
      }
    }
  };
  finder(0, 0);
  finder(0, kModules - 7);
  finder(kModules - 7, 0);
  for (int i = 8; i < kModules - 8; ++i) {
    dark[6][i] = dark[i][6] = (i % 2 == 0);
    fixed[6][i] = fixed[i][6] = true;
  }
  for (int r = -2; r <= 2; ++r) {
    for (int c = -2; c <= 2; ++c) {
      const int y = 22 + r, x = 22 + c;
      dark[y][x] = std::max(std::abs(r), std::abs(c)) != 1;
      fixed[y][x] = true;
    }
  }
  // FNV-1a over the words, then a xorshift stream for the data modules.
  uint64_t state = 1469598103934665603ull;
  for (char byte : seed_text) state = (state ^ static_cast<uint8_t>(byte)) * 1099511628211ull;
  for (int y = 0; y < kModules; ++y) {
    for (int x = 0; x < kModules; ++x) {
      if (fixed[y][x]) continue;
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      dark[y][x] = (state >> 29) & 1;
    }
  }
  return dark;
}

void DrawCode(QPainter& painter, const QPointF& origin, qreal module) {
  const CodeGrid grid = MakeCodeGrid("memefinder: thank you for using this free program!");
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int y = 0; y < kModules; ++y) {
    for (int x = 0; x < kModules; ++x) {
      if (grid[y][x]) painter.fillRect(QRectF(origin.x() + x * module, origin.y() + y * module, module, module),
                                       QColor(24, 24, 24));
    }
  }
  painter.restore();
}

}  // namespace

QImage PaintDonationPicture() {
  QImage image = NewCanvas(472, 415, Qt::white);
  QPainter painter(&image);
  PrepareForDrawing(painter);
  painter.setPen(QPen(palette::kAccent, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(1, 1, 470, 413));

  DrawTextCentred(painter, QRectF(0, 14, 472, 32), QString::fromUtf8("请用手机扫描下方二维码打赏，支持作者"),
                  FontOf(Face::kHeading, 20, true), palette::kText);

  constexpr qreal kModule = 10;
  const QRectF card(472 / 2.0 - 163, 58, 326, 326);
  painter.setPen(QPen(palette::kRule, 1));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(card, 10, 10);
  DrawCode(painter, card.center() - QPointF(kModules * kModule / 2, kModules * kModule / 2), kModule);

  DrawTextCentred(painter, QRectF(0, 386, 472, 22), QString::fromUtf8("谢谢你的支持！点击任意处关闭"),
                  FontOf(Face::kUi, 13), palette::kTextSoft);
  return image;
}
