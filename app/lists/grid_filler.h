// Filling a list tab's eight picture boxes from its URL list. One routine serves the three
// tabs; what differs is the table of controls below.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "base/gbk_text.h"
#include "runtime/window_description.h"

// The controls of one tab's grid on MainWindow.
struct GridControls {
  std::array<ControlId, 8> boxes;  // PictureEx, in grid order
  ControlId progress_bar;          // ProgressbarEx; 100 means the tab is idle
  ControlId status_label;          // LabelEx: "载入中." while loading, "完毕" after
};

extern const GridControls kSearchGrid;  // 搜索夹: ss_图片框1..8, 搜索_进度条, 搜索_载入状态
extern const GridControls kSetsGrid;    // 套图夹: tt_图片框1..8, 套图_进度条, 套图_载入状态
extern const GridControls kEditGrid;    // 编辑夹: sc_图片框1..8, 编辑_进度条, 编辑_载入状态

// Bar 100, then "完毕" in the status label: the tab is idle again.
void EndLoading(const GridControls& grid);

// Shows items start..start+7 of urls (1-based) in the grid's boxes. When the list does not
// hold all eight, or start is below 1, no box changes. Otherwise the eight pictures are
// downloaded one after the other on the calling thread (a failed one leaves its box blank),
// the bar steps 20, 30 ... 90 after each, and all eight boxes are written together after the
// last. Always ends with the bar at 100 and then "完毕" in the status label. list_lock, when
// given, is held only around the reads of urls, never across a download or a write.
void FillGrid(const GridControls& grid, const TextArray& urls, int32_t start, std::mutex* list_lock = nullptr);

// The three tabs' fillers. FillSearchGrid reads its list under shared_state_lock (it takes
// home_image_urls or search_image_urls, which the start-up worker shares), and may run on
// the start-up worker; the other two run on the window thread.
void FillSetsGrid(const TextArray& urls, int32_t start);
void FillSearchGrid(const TextArray& urls, int32_t start);
void FillEditGrid(const TextArray& urls, int32_t start);
