// Shorthand for the rows of the window descriptions: a control's enumerator gives both its
// number and its name, so the two can never drift apart.
#pragma once

#include "runtime/window_description.h"

#define CONTROL(id) .number = (id), .name = #id

namespace description_rows {

inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kGrey = 0x606060;
inline constexpr int64_t kWhite = 0xFFFFFF;
inline constexpr FontDescription kKitFont{"宋体", 12};

// One picture box of a list tab's grid: 150x180, skinned by the kit, empty at start.
constexpr ControlDescription GridPictureBox(ControlId number, const char* name, ControlId page, int32_t left,
                                            int32_t top) {
  return {.number = number, .name = name, .kind = ControlKind::kPictureEx, .parent = page, .left = left,
          .top = top, .width = 150, .height = 180};
}

}  // namespace description_rows

#define GRID_PICTURE_BOX(id, page, left, top) description_rows::GridPictureBox((id), #id, (page), (left), (top))
