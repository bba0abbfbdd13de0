// Shared drawing vocabulary of the artwork: the palette, the fonts and the small icons
// that several pictures repeat, so every picture speaks the same visual language.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace palette {
inline const QColor kAccent(51, 204, 255);        // the selected tab and the top bar
inline const QColor kAccentDark(0, 150, 214);     // text and icons on white
inline const QColor kAccentPale(232, 248, 255);   // button faces
inline const QColor kRule(226, 226, 226);         // thin separating lines
inline const QColor kFrame(208, 208, 208);        // outer window edge
inline const QColor kText(64, 64, 64);
inline const QColor kTextSoft(128, 128, 128);
inline const QColor kGlyph(168, 168, 168);        // the window buttons
inline const QColor kMinimiseHot(72, 193, 255);
inline const QColor kCloseHot(251, 46, 46);
inline const QColor kReward(232, 76, 61);
inline const QColor kRewardPale(255, 242, 238);
}  // namespace palette

enum class Face { kUi, kHeading, kBrush };
QFont FontOf(Face face, int pixel_size, bool bold = false);

// A canvas with antialiasing on; transparent unless a fill is given.
QImage NewCanvas(int width, int height, const QColor& fill = Qt::transparent);
void PrepareForDrawing(QPainter& painter);

void DrawTextCentred(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                     const QColor& colour);
void DrawTextLeft(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                  const QColor& colour);

void DrawMagnifier(QPainter& painter, const QPointF& lens_centre, qreal radius, qreal stroke,
                   const QColor& colour);
void DrawFolderIcon(QPainter& painter, const QRectF& box, const QColor& colour);
void DrawGearsIcon(QPainter& painter, const QRectF& box, const QColor& colour);
void DrawGroupIcon(QPainter& painter, const QRectF& box, const QColor& colour);

// A rounded, softly shaded button face with an icon at the left and its words beside it.
using IconPainter = void (*)(QPainter&, const QRectF&, const QColor&);
void DrawIconButton(QPainter& painter, const QRectF& face, IconPainter icon, qreal icon_size,
                    const QString& words, int text_pixels);
