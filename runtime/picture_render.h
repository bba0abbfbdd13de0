// A picture box's picture with a text drawn over it, as picture bytes: what a user who writes
// a caption over a picture expects to get back; where the box shows its picture, a picture
// written only if the box shows it, and how much room a caption takes, so that a caption can
// be kept over it whole. Callable from any thread; the work is done on the window thread.
#pragma once

#include <cstdint>

#include "base/gbk_text.h"
#include "runtime/window_description.h"

// The picture of a PictureEx at the size and scale the box shows it (inside the box's frame,
// without the frame), on the box's white ground, with the overlay control of the same window
// drawn over it where the overlay stands (an overlay on a transparent ground shows only its
// text). What comes out is the picture's area grown to take in the overlay's text wherever it
// stands inside the box's frame, on the margins beside a picture of another aspect too, so a
// caption is never cut where the screen shows it whole; the rest of the margins stays out. A
// box without a picture gives the empty inside of its frame. Nothing else that covers the box
// takes part, since this renders the controls rather than reading the screen, so the result
// does not depend on what the screen shows, nor on whether the box is visible.
// PNG file bytes; empty when the box is no PictureEx of a loaded window, or when that area is
// empty or larger than the decoders accept (kMaxPicturePixels). An unknown overlay draws
// nothing.
ByteArray PictureRenderWithOverlay(WindowId window, ControlId picture_box, ControlId overlay);

// Where a PictureEx shows its picture, in the terms of the box's parent (those of the box's
// Left and Top): the area that PictureRenderWithOverlay renders when no text reaches past it.
// shown is false, and the area the whole inside of the frame, when the box shows no picture
// (it has none, or bytes it cannot decode). inside is the box within its frame, the picture
// and its margins. All zero for what is no PictureEx of a loaded window.
struct PictureShownArea {
  struct Rect {
    int32_t left = 0, top = 0, width = 0, height = 0;
  };
  int32_t left = 0, top = 0, width = 0, height = 0;
  bool shown = false;
  Rect inside;
};
PictureShownArea PictureAreaOf(WindowId window, ControlId picture_box);

// The bytes written as a PictureEx's picture (Property::kPicture) when the box shows them, for
// a place that must not go blank where it showed a picture. Bytes it does not show (none, no
// picture it takes, a picture too large, one that does not decode) leave the box as it was,
// with the picture it had, and one warning in memefinder.pictures says why and that the box
// kept its picture. True when the box shows the new picture; false too for what is no PictureEx
// of a loaded window.
bool PictureWriteIfShown(WindowId window, ControlId picture_box, ByteArray bytes);

// The height that the caption of a LabelEx takes when drawn at the label's width, every
// wrapped line counted, whatever the label's own height: more than that height when the
// caption runs past the label's bottom edge, where the label does not show it. 0 for an empty
// caption and for what is no LabelEx of a loaded window.
int32_t CaptionHeightOf(WindowId window, ControlId label);
