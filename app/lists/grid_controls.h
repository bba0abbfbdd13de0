// The controls of a list tab's grid on MainWindow: its eight picture boxes and the progress bar
// and status label that say whether the tab is loading (app/lists/tab_view.h writes them).
#pragma once

#include <array>
#include <cstdint>

#include "app/lists/list_tab_state.h"
#include "runtime/window_description.h"

struct GridControls {
  std::array<ControlId, kPicturesPerPage> boxes;  // PictureEx, in grid order
  ControlId progress_bar;                         // ProgressbarEx: how far the tab's load has come
  ControlId status_label;                         // LabelEx: "载入中.", "完毕" or "载入失败"
};

extern const GridControls kSearchGrid;  // 搜索夹: ss_图片框1..8, 搜索_进度条, 搜索_载入状态
extern const GridControls kSetsGrid;    // 套图夹: tt_图片框1..8, 套图_进度条, 套图_载入状态
extern const GridControls kEditGrid;    // 编辑夹: sc_图片框1..8, 编辑_进度条, 编辑_载入状态
