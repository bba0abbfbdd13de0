/*
 * Gives every picture function the same helpers. NewCanvas makes an ARGB32 image filled with one
 * colour, PrepareForDrawing turns on smoothing for the painter working on it, and FontOf picks a
 * pixel-sized font. The Draw functions paint text and icons into a given box. Each public helper
 * wraps its work in save and restore, so the caller's pen, brush and font come back unchanged;
 * DrawGear does not, and relies on DrawGearsIcon doing it. The folder, gears and group icons scale
 * their shapes to the box, so DrawIconButton can take any of them as an IconPainter.
 */
#include "painting.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

// The enum's value indexes kFamilies, so the families must stay in the order kUi, kHeading,
// kBrush. Pixel size fixes glyph heights in image pixels.
QFont FontOf(Face face, int pixel_size, bool bold) {
  static const char* const kFamilies[] = {"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "AR PL UKai CN"};
  QFont font(kFamilies[static_cast<int>(face)]);
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QImage NewCanvas(int width, int height, const QColor& fill) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(fill);
  return image;
}

void PrepareForDrawing(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

static void DrawTextAligned(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                            const QColor& colour, int alignment) {
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, alignment, text);
  painter.restore();
}

void DrawTextCentred(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                     const QColor& colour) {
  DrawTextAligned(painter, box, text, font, colour, Qt::AlignCenter);
}

void DrawTextLeft(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                  const QColor& colour) {
  DrawTextAligned(painter, box, text, font, colour, Qt::AlignLeft | Qt::AlignVCenter);
}

void DrawMagnifier(QPainter& painter, const QPointF& lens_centre, qreal radius, qreal stroke,
                   const QColor& colour) {
  painter.save();
  QPen pen(colour, stroke, Qt::SolidLine, Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(lens_centre, radius, radius);
  // The handle starts where the ring meets the 45° line down-right, radius/√2 along each axis, and
  // runs 0.62 radius further at 1.35 times the stroke. For the logo's radius 14.5 and stroke 3.2,
  // it starts about 10.25 px right and down of the centre, runs about 9 px and is about 4.3 px
  // wide.
  const qreal diagonal = radius / std::sqrt(2.0);
  const QPointF handle_start = lens_centre + QPointF(diagonal, diagonal);
  pen.setWidthF(stroke * 1.35);
  painter.setPen(pen);
  painter.drawLine(handle_start, handle_start + QPointF(radius * 0.62, radius * 0.62));
  painter.restore();
}

// The back is darker, with a tab whose top edge is at 12% of the height and whose body starts at
// 26%; the front is lighter and covers the lower 62%. For a 20-px box these give 2.4, 5.2 and 7.6.
void DrawFolderIcon(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  const qreal w = box.width(), h = box.height();
  QPainterPath back;
  back.moveTo(box.left(), box.top() + h * 0.12);
  back.lineTo(box.left() + w * 0.38, box.top() + h * 0.12);
  back.lineTo(box.left() + w * 0.48, box.top() + h * 0.26);
  back.lineTo(box.right(), box.top() + h * 0.26);
  back.lineTo(box.right(), box.bottom());
  back.lineTo(box.left(), box.bottom());
  back.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour.darker(125));
  painter.drawPath(back);
  QPainterPath front;
  front.addRoundedRect(QRectF(box.left(), box.top() + h * 0.38, w, h * 0.62), w * 0.06, w * 0.06);
  painter.setBrush(colour.lighter(118));
  painter.drawPath(front);
  painter.restore();
}

// Each tooth has four outline points: two on the full radius, then two at 74% of it, so each tooth
// is a flat-topped trapezoid. 8 teeth give 32 points, 11.25° apart, and turn rotates the gear in
// radians.
static void DrawGear(QPainter& painter, const QPointF& centre, qreal radius, int teeth, qreal turn,
                     const QColor& colour, const QColor& hole) {
  QPainterPath outline;
  const int points = teeth * 4;
  for (int i = 0; i < points; ++i) {
    const qreal angle = turn + i * 2 * M_PI / points;
    const qreal r = (i % 4 < 2) ? radius : radius * 0.74;
    const QPointF p = centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
    if (i == 0) outline.moveTo(p); else outline.lineTo(p);
  }
  outline.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPath(outline);
  painter.setBrush(hole);
  painter.drawEllipse(centre, radius * 0.32, radius * 0.32);
}

void DrawGearsIcon(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  // Sizing from the shorter side keeps the gears round. In a 20-px box the large gear sits at
  // (7.6, 8) with radius 7.6, and the small one at (15.6, 15.6) with radius 4.8.
  const qreal s = std::min(box.width(), box.height());
  const QColor hole = palette::kAccentPale;
  DrawGear(painter, box.topLeft() + QPointF(s * 0.38, s * 0.40), s * 0.38, 8, 0.0, colour, hole);
  DrawGear(painter, box.topLeft() + QPointF(s * 0.78, s * 0.78), s * 0.24, 6, 0.3, colour.darker(115), hole);
  painter.restore();
}

void DrawGroupIcon(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  painter.setPen(Qt::NoPen);
  const qreal s = box.height();
  // scale shrinks a figure and moves it down by s·(1−scale), so both figures stand on the box's
  // bottom. The body runs 0.1·s past the bottom and is cut to the box, which gives it a flat base.
  // In the join button s is 14, so the front head sits at y 8.2 with radius 2.8.
  auto person = [&](qreal cx, qreal scale, const QColor& c) {
    painter.setBrush(c);
    painter.drawEllipse(QPointF(cx, box.top() + s * 0.30 * scale + s * (1 - scale)), s * 0.20 * scale,
                        s * 0.20 * scale);
    QPainterPath body;
    const qreal top = box.top() + s * 0.56 * scale + s * (1 - scale);
    body.addRoundedRect(QRectF(cx - s * 0.33 * scale, top, s * 0.66 * scale, box.bottom() - top + s * 0.1),
                        s * 0.3 * scale, s * 0.3 * scale);
    painter.drawPath(body.intersected([&] { QPainterPath clip; clip.addRect(box); return clip; }()));
  };
  QColor behind = colour;
  behind.setAlpha(170);
  // The rear figure is drawn first and at alpha 170, so the front one covers it.
  person(box.left() + s * 0.85, 0.82, behind);
  person(box.left() + s * 0.42, 1.0, colour);
  painter.restore();
}

void DrawIconButton(QPainter& painter, const QRectF& face, IconPainter icon, qreal icon_size,
                    const QString& words, int text_pixels) {
  painter.save();
  const qreal radius = face.height() * 0.22;
  QLinearGradient shade(face.topLeft(), face.bottomLeft());
  shade.setColorAt(0.0, QColor(246, 252, 255));
  shade.setColorAt(1.0, QColor(220, 243, 255));
  painter.setBrush(shade);
  painter.setPen(QPen(palette::kAccent, 1.2));
  painter.drawRoundedRect(face.adjusted(0.6, 0.6, -0.6, -0.6), radius, radius);

  const QFont font = FontOf(Face::kUi, text_pixels);
  const qreal gap = icon_size * 0.35;
  const qreal text_width = QFontMetricsF(font).horizontalAdvance(words);
  const qreal total = icon_size + gap + text_width;
  // The icon, a gap of 35% of the icon size and the measured words are centred as one group. With
  // a 20-px icon the gap is 7, so words 84 px wide make a group of 111 that starts at 19.5 on a
  // 150-px face.
  const qreal left = face.left() + (face.width() - total) / 2;
  const QRectF icon_box(left, face.center().y() - icon_size / 2, icon_size, icon_size);
  icon(painter, icon_box, palette::kAccentDark);
  DrawTextLeft(painter, QRectF(icon_box.right() + gap, face.top(), text_width + 2, face.height()), words, font,
               palette::kText);
  painter.restore();
}
