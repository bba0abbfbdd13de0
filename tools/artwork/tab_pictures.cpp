// Pictures on the tab pages: the search field, the favourites and editor buttons and the
// favourites tip with its tip box.
#include <QFontMetricsF>
#include <QPainterPath>

#include "painting.h"
#include "pictures.h"

// The corner radius 19 is half the 38-px height, so both ends are semicircles. The 1-px inset
// keeps the 1.6-px border inside the 284x40 canvas.
QImage PaintSearchField() {
  QImage image = NewCanvas(284, 40);
  QPainter painter(&image);
  PrepareForDrawing(painter);
  painter.setPen(QPen(palette::kAccent, 1.6));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(1, 1, 282, 38), 19, 19);
  // The search label lies over the magnifier: 24x24 at x 245, y 8 of this picture.
  DrawMagnifier(painter, QPointF(255, 18), 6.5, 2.2, palette::kAccentDark);
  return image;
}

// This uses the same 150x40 face, 20-px icon and 14-px words as the change button; only the icon
// painter and the words differ.
QImage PaintOpenFavouritesButton() {
  QImage image = NewCanvas(150, 40);
  QPainter painter(&image);
  PrepareForDrawing(painter);
  DrawIconButton(painter, QRectF(0, 0, 150, 40), DrawFolderIcon, 20, QString::fromUtf8("打开收藏目录"), 14);
  return image;
}

QImage PaintChangeFavouritesButton() {
  QImage image = NewCanvas(150, 40);
  QPainter painter(&image);
  PrepareForDrawing(painter);
  DrawIconButton(painter, QRectF(0, 0, 150, 40), DrawGearsIcon, 20, QString::fromUtf8("更改收藏目录"), 14);
  return image;
}

// The face is inset 2 px and 4 px, leaving a transparent margin round a larger 28-px icon and
// 18-px words.
QImage PaintOpenFileButton() {
  QImage image = NewCanvas(196, 62);
  QPainter painter(&image);
  PrepareForDrawing(painter);
  DrawIconButton(painter, QRectF(2, 4, 192, 54), DrawFolderIcon, 28, QString::fromUtf8("打开文件"), 18);
  return image;
}

namespace {

// A round little figure waving, with a heart beside it.
void DrawCheeringFigure(QPainter& painter, const QPointF& head) {
  // Every point is an offset from head, so the whole figure moves with it. The body, arms and head
  // are drawn in that order, so the arms lie over the body and the head hides the body's top.
  painter.save();
  const QColor skin(255, 224, 189);
  const QColor shirt(palette::kAccent);
  const QColor ink = palette::kText;
  const QPen outline(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

  // A bell-shaped body under the head.
  QPainterPath body;
  // The body begins 30 px below the head's centre, inside the head ellipse that reaches 36. It
  // widens to ±40 and ends in rounded corners on a flat bottom 122 px down.
  body.moveTo(head + QPointF(-22, 30));
  body.cubicTo(head + QPointF(-34, 60), head + QPointF(-42, 96), head + QPointF(-40, 112));
  body.quadTo(head + QPointF(-40, 122), head + QPointF(-30, 122));
  body.lineTo(head + QPointF(30, 122));
  body.quadTo(head + QPointF(40, 122), head + QPointF(40, 112));
  body.cubicTo(head + QPointF(42, 96), head + QPointF(34, 60), head + QPointF(22, 30));
  body.closeSubpath();
  painter.setPen(outline);
  painter.setBrush(shirt);
  painter.drawPath(body);
  painter.setPen(QPen(QColor(255, 255, 255, 150), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(head + QPointF(0, 70), head + QPointF(0, 112));

  // Arms: thick outlined strokes, one waving, one at the side, each ending in a hand.
  const auto arm = [&](const QPointF& shoulder, const QPointF& bend, const QPointF& hand) {
    // Each arm is stroked twice on one path: 11 px in ink, then 6.6 px in the shirt colour. That
    // leaves an ink edge of (11 − 6.6) / 2 = 2.2 px on each side, matching the outline pen. The
    // hand disc goes on last, over the stroke's end.
    QPainterPath path;
    path.moveTo(head + shoulder);
    path.quadTo(head + bend, head + hand);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 11, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(path);
    painter.setPen(QPen(shirt, 6.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(path);
    painter.setPen(outline);
    painter.setBrush(skin);
    painter.drawEllipse(head + hand, 7, 7);
  };
  // The right arm bends up to a hand 8 px above the head's centre; the left hangs down to 96 px
  // below it.
  arm(QPointF(26, 50), QPointF(58, 46), QPointF(62, 8));
  arm(QPointF(-28, 54), QPointF(-48, 70), QPointF(-50, 96));

  // Head, hair, face and cheeks.
  painter.setPen(outline);
  painter.setBrush(skin);
  painter.drawEllipse(head, 40, 36);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  QPainterPath hair;
  // The hair is an arc over the head from side to side at y −2, then back along a fringe line
  // through (−12, −26). It is filled in ink with no pen.
  hair.moveTo(head + QPointF(-40, -2));
  hair.cubicTo(head + QPointF(-42, -44), head + QPointF(42, -44), head + QPointF(40, -2));
  hair.cubicTo(head + QPointF(24, -22), head + QPointF(-6, -16), head + QPointF(-12, -26));
  hair.cubicTo(head + QPointF(-20, -14), head + QPointF(-32, -14), head + QPointF(-40, -2));
  painter.drawPath(hair);
  painter.drawEllipse(head + QPointF(-13, 2), 3.6, 4.6);
  painter.drawEllipse(head + QPointF(13, 2), 3.6, 4.6);
  painter.setBrush(QColor(255, 150, 150, 150));
  painter.drawEllipse(head + QPointF(-24, 14), 6, 4);
  painter.drawEllipse(head + QPointF(24, 14), 6, 4);
  painter.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(QColor(230, 90, 90));
  QPainterPath mouth;
  mouth.moveTo(head + QPointF(-9, 13));
  mouth.quadTo(head + QPointF(0, 27), head + QPointF(9, 13));
  // Closing the quadratic adds a straight top edge, so the mouth is a filled half-moon.
  mouth.closeSubpath();
  painter.drawPath(mouth);

  // A heart floating beside the head.
  QPainterPath heart;
  // The heart's point is at the bottom, 66 px left of the head; two curves rise from it and meet
  // 20 px above it.
  const QPointF tip = head + QPointF(-66, -8);
  heart.moveTo(tip);
  heart.cubicTo(tip + QPointF(-20, -12), tip + QPointF(-12, -30), tip + QPointF(0, -20));
  heart.cubicTo(tip + QPointF(12, -30), tip + QPointF(20, -12), tip);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette::kReward);
  painter.drawPath(heart);
  painter.restore();
}

// The tip box at the lower left; the window chrome opens the donation picture while the
// mouse is over it (10 < x < 141, 220 < y < 273), so it is drawn to fill that zone.
void DrawTipBox(QPainter& painter) {
  const QRectF box(10.5, 218.5, 128, 55);
  painter.save();
  painter.setPen(QPen(palette::kReward, 2));
  painter.setBrush(palette::kRewardPale);
  painter.drawRoundedRect(box, 8, 8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette::kReward);
  painter.drawEllipse(QPointF(box.left() + 30, box.center().y()), 17, 17);
  // The glyph's 34-px box starts 13 px in, so its centre at 13 + 17 = 30 matches the disc's.
  DrawTextCentred(painter, QRectF(box.left() + 13, box.top(), 34, box.height()), QString::fromUtf8("赏"),
                  FontOf(Face::kHeading, 22, true), Qt::white);
  // The words start at 56, right of the disc's edge at 30 + 17 = 47.
  DrawTextLeft(painter, QRectF(box.left() + 56, box.top() + 9, 70, 20), QString::fromUtf8("打赏作者"),
               FontOf(Face::kUi, 15, true), palette::kReward);
  DrawTextLeft(painter, QRectF(box.left() + 56, box.top() + 29, 70, 16), QString::fromUtf8("随意就好"),
               FontOf(Face::kUi, 12), palette::kTextSoft);
  painter.restore();
}

}  // namespace

QImage PaintFavouritesTip() {
  QImage image = NewCanvas(429, 288, Qt::white);
  QPainter painter(&image);
  PrepareForDrawing(painter);

  painter.setPen(Qt::NoPen);
  painter.setBrush(palette::kAccentPale);
  painter.drawRoundedRect(QRectF(10, 10, 409, 64), 8, 8);
  const QFont label_font = FontOf(Face::kUi, 14, true);
  const QString label = QString::fromUtf8("提示：");
  // The tips start where the bold label ends, so both lines line up after it whatever the font's
  // real width.
  const qreal tips_left = 22 + QFontMetricsF(label_font).horizontalAdvance(label);
  DrawTextLeft(painter, QRectF(22, 16, 60, 24), label, label_font, palette::kAccentDark);
  const QFont tip_font = FontOf(Face::kUi, 14);
  DrawTextLeft(painter, QRectF(tips_left, 16, 360, 24), QString::fromUtf8("右键点击图片即可收藏"), tip_font,
               palette::kText);
  DrawTextLeft(painter, QRectF(tips_left, 42, 360, 24), QString::fromUtf8("左键点击图片即可复制"), tip_font,
               palette::kText);

  const QFont plea_font = FontOf(Face::kBrush, 17);
  DrawTextLeft(painter, QRectF(14, 100, 280, 28), QString::fromUtf8("本软件完全免费，用得开心的话，"), plea_font,
               palette::kText);
  DrawTextLeft(painter, QRectF(14, 132, 280, 28), QString::fromUtf8("欢迎打赏支持作者继续更新～"), plea_font,
               palette::kText);

  // A dashed arrow leads from the request down to the tip box.
  painter.setPen(QPen(palette::kReward, 1.6, Qt::DashLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  QPainterPath arrow;
  // The curve ends at (84, 210), just above the tip box's top at 218.5. Two short solid strokes
  // from that end make the arrowhead.
  arrow.moveTo(110, 170);
  arrow.quadTo(120, 196, 84, 210);
  painter.drawPath(arrow);
  painter.setPen(QPen(palette::kReward, 1.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(84, 210), QPointF(92, 202));
  painter.drawLine(QPointF(84, 210), QPointF(95, 212));

  DrawTipBox(painter);
  // With the head placed here, the figure's flat bottom at 152 + 122 = 274 and its waving hand's
  // edge at 346 + 62 + 7 = 415 stay inside the 429x288 canvas.
  DrawCheeringFigure(painter, QPointF(346, 152));
  return image;
}
