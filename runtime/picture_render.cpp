/*
 * Each public function runs its work on the window thread through OnWindowThread and returns what
 * the matching helper computed there. The helpers look up controls by window and number and cast
 * them to KitPicture or KitLabel. When a cast fails, they return an empty or zero result.
 * Rendering takes the part of the box that shows the picture and widens it by the overlay label's
 * caption. It then paints the overlay over that part and encodes the result as PNG.
 */
#include "runtime/picture_render.h"

#include <QPainter>
#include <QWidget>

#include "runtime/dispatch.h"
#include "runtime/kit_controls.h"
#include "runtime/pictures.h"
#include "runtime/services/picture_decode.h"
#include "runtime/window_registry.h"

using namespace runtime_detail;

namespace {

ByteArray RenderOnWindowThread(WindowId window, ControlId picture_box, ControlId overlay) {
  auto* box = dynamic_cast<KitPicture*>(ControlOf(window, picture_box));
  if (box == nullptr) return ByteArray();
  // An overlay that is the box itself is not drawn over it a second time.
  Control* cover = overlay != picture_box ? ControlOf(window, overlay) : nullptr;
  QWidget* cover_widget = cover != nullptr ? cover->Widget() : nullptr;
  // The picture, and as much of the box around it as the overlay's text covers: a caption
  // that runs past a thin picture into the margins beside it comes out whole.
  QRect area = box->PictureArea();
  if (auto* label = dynamic_cast<KitLabel*>(cover); label != nullptr && !label->CaptionRect().isEmpty()) {
    // The label's origin is mapped through the common top window, because the label need not be a
    // child of the box.
    const QPoint label_origin = box->mapFrom(box->window(), label->mapTo(box->window(), QPoint()));
    const QRect text = label->CaptionRect().translated(label_origin);
    // Only the part of the caption inside the box's frame widens the area; text beyond the frame
    // stays out.
    area |= text & box->Inside();
  }
  // The product is taken in 64 bits so that a huge area cannot overflow int before the limit
  // check.
  if (area.isEmpty() || int64_t{area.width()} * area.height() > kMaxPicturePixels) return ByteArray();
  QImage image = box->ShownPart(area);
  if (cover_widget != nullptr) {
    // Both controls' places in the window's terms, so the overlay may sit on another page.
    QWidget* top = box->window();
    const QPoint area_origin = box->mapTo(top, area.topLeft());
    const QPoint cover_origin = cover_widget->mapTo(top, QPoint(0, 0));
    QPainter painter(&image);
    // Only what the overlay paints itself: no window background and none of its children.
    cover_widget->render(&painter, cover_origin - area_origin, QRegion(), QWidget::RenderFlags());
  }
  return EncodePng(image);
}

PictureShownArea AreaOnWindowThread(WindowId window, ControlId picture_box) {
  auto* box = dynamic_cast<KitPicture*>(ControlOf(window, picture_box));
  if (box == nullptr) return PictureShownArea();
  // Box-local rectangles move into the parent's coordinates by the box's position, which matches
  // its Left and Top.
  const QRect area = box->PictureArea().translated(box->pos());
  const QRect inside = box->Inside().translated(box->pos());
  return {.left = area.left(), .top = area.top(), .width = area.width(), .height = area.height(),
          .shown = box->ShowsPicture(),
          .inside = {.left = inside.left(), .top = inside.top(), .width = inside.width(), .height = inside.height()}};
}

int32_t CaptionHeightOnWindowThread(WindowId window, ControlId label) {
  auto* kit_label = dynamic_cast<KitLabel*>(ControlOf(window, label));
  return kit_label != nullptr ? kit_label->CaptionExtent().height() : 0;
}

}  // namespace

ByteArray PictureRenderWithOverlay(WindowId window, ControlId picture_box, ControlId overlay) {
  return OnWindowThread<ByteArray>([=] { return RenderOnWindowThread(window, picture_box, overlay); });
}

PictureShownArea PictureAreaOf(WindowId window, ControlId picture_box) {
  return OnWindowThread<PictureShownArea>([=] { return AreaOnWindowThread(window, picture_box); });
}

bool PictureWriteIfShown(WindowId window, ControlId picture_box, ByteArray bytes) {
  return OnWindowThread<bool>([window, picture_box, bytes = std::move(bytes)]() mutable {
    auto* box = dynamic_cast<KitPicture*>(ControlOf(window, picture_box));
    return box != nullptr && box->TakePictureIfShown(std::move(bytes));
  }, false);
}

int32_t CaptionHeightOf(WindowId window, ControlId label) {
  return OnWindowThread<int32_t>([=] { return CaptionHeightOnWindowThread(window, label); });
}
