// The performance suite's summary lines: each benchmark prints its figures this way, and
// bench/run gathers them into one table at the end of its run.
#pragma once

#include <cstdio>

// One line "SUITE|id|figure|value|reference|reference value|ratio|goal"; the ratio is
// value / reference value, or n/a when either is missing.
inline void PrintSuiteFigure(const char* id, const char* figure, double value, const char* reference,
                             double reference_value, const char* goal) {
  if (reference_value > 0) {
    std::printf("SUITE|%s|%s|%.3g|%s|%.3g|%.3g|%s\n", id, figure, value, reference, reference_value,
                value / reference_value, goal);
  } else {
    std::printf("SUITE|%s|%s|%.3g|%s|%.3g|n/a|%s\n", id, figure, value, reference, reference_value, goal);
  }
  std::fflush(stdout);
}
