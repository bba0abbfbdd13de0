// A rectangle of a control's own coordinates whose four bounds are all strict: a point on
// an edge lies outside it.
#pragma once

#include <cstdint>

struct StrictZone {
  int32_t left, right, top, bottom;

  constexpr bool Contains(int32_t x, int32_t y) const { return left < x && x < right && top < y && y < bottom; }
};
