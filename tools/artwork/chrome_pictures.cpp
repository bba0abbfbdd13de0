// The main window's frame: top bar, logo, rules; the selected tab; the window buttons.
#include <QPainterPath>

#include "painting.h"
#include "pictures.h"

namespace {

constexpr int kMainSize = 653;
constexpr int kTopBarHeight = 6;      // the drag strip along the top edge
constexpr int kTopAreaBottom = 53;    // the tab buttons end at 51, the tab pages start at 56
constexpr int kBottomStripTop = 594;  // the tab pages end at 590, the status row starts at 598

// A smiling face seen through a magnifying glass, with the program's words beside it.
void DrawLogo(QPainter& painter, const QRectF& area) {
  const QPointF lens(area.left() + 24, area.top() + 21);
  const qreal radius = 14.5;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 214, 64));
  painter.drawEllipse(lens, radius - 1.5, radius - 1.5);
  painter.setBrush(palette::kText);
  painter.drawEllipse(lens + QPointF(-5, -3.5), 1.9, 2.4);
  painter.drawEllipse(lens + QPointF(5, -3.5), 1.9, 2.4);
  painter.setPen(QPen(palette::kText, 1.8, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(QRectF(lens.x() - 7.5, lens.y() - 5, 15, 13), -20 * 16, -140 * 16);
  painter.restore();
  DrawMagnifier(painter, lens, radius, 3.2, palette::kAccentDark);

  DrawTextLeft(painter, QRectF(area.left() + 50, area.top() + 4, 66, 24), QString::fromUtf8("找表情"),
               FontOf(Face::kHeading, 20, true), palette::kText);
  DrawTextLeft(painter, QRectF(area.left() + 51, area.top() + 27, 66, 13), QStringLiteral("meme finder"),
               FontOf(Face::kUi, 11), palette::kAccentDark);
}

}  // namespace

QImage PaintMainSkin() {
  QImage image = NewCanvas(kMainSize, kMainSize, Qt::white);
  QPainter painter(&image);
  PrepareForDrawing(painter);

  painter.fillRect(QRect(0, 0, kMainSize, kTopBarHeight), palette::kAccent);
  DrawLogo(painter, QRectF(0, kTopBarHeight, 115, 47));

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRect(0, kTopAreaBottom, kMainSize, 1), palette::kRule);
  painter.fillRect(QRect(0, kBottomStripTop, kMainSize, 1), palette::kRule);
  // A frame on the three sides the top bar leaves, so the white window stands out on a
  // white desktop.
  painter.fillRect(QRect(0, kTopBarHeight, 1, kMainSize - kTopBarHeight), palette::kFrame);
  painter.fillRect(QRect(kMainSize - 1, kTopBarHeight, 1, kMainSize - kTopBarHeight), palette::kFrame);
  painter.fillRect(QRect(0, kMainSize - 1, kMainSize, 1), palette::kFrame);
  return image;
}

QImage PaintSelectedTab() {
  return NewCanvas(57, 45, palette::kAccent);
}

QImage PaintWindowButtons(WindowButtonsHighlight highlight) {
  QImage image = NewCanvas(91, 38, Qt::white);
  QPainter painter(&image);
  PrepareForDrawing(painter);

  const auto hot_square = [&](qreal left, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(left, 12, 22, 22), 4, 4);
  };
  const QColor minimise_colour = highlight == WindowButtonsHighlight::kMinimise ? Qt::white : palette::kGlyph;
  const QColor close_colour = highlight == WindowButtonsHighlight::kClose ? Qt::white : palette::kGlyph;
  if (highlight == WindowButtonsHighlight::kMinimise) hot_square(8, palette::kMinimiseHot);
  if (highlight == WindowButtonsHighlight::kClose) hot_square(58, palette::kCloseHot);

  // All three glyphs sit on the middle line of the highlight squares (y 23).
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(minimise_colour, 2, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(14, 23), QPointF(24, 23));
  painter.setPen(QPen(palette::kGlyph, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawRect(QRectF(38.8, 17.8, 10.4, 10.4));
  painter.setPen(QPen(close_colour, 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(64.5, 18), QPointF(73.5, 27));
  painter.drawLine(QPointF(73.5, 18), QPointF(64.5, 27));
  return image;
}

QImage PaintJoinGroupButton() {
  QImage image = NewCanvas(90, 22);
  QPainter painter(&image);
  PrepareForDrawing(painter);
  QLinearGradient shade(0, 0, 0, 22);
  shade.setColorAt(0.0, QColor(64, 190, 250));
  shade.setColorAt(1.0, QColor(18, 150, 219));
  painter.setPen(Qt::NoPen);
  painter.setBrush(shade);
  painter.drawRoundedRect(QRectF(0, 0, 90, 22), 4, 4);
  DrawGroupIcon(painter, QRectF(8, 4, 16, 14), Qt::white);
  DrawTextLeft(painter, QRectF(28, 0, 60, 22), QString::fromUtf8("加入QQ群"), FontOf(Face::kUi, 12, true),
               Qt::white);
  return image;
}
