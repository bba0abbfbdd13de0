// The controls of MainWindow by number. Families (the picture boxes of a tab, the style
// swatches) are numbered consecutively so a handler can reach member n as first + n - 1.
#pragma once

#include <array>
#include <cstdint>

#include "app/lists/list_tab_state.h"
#include "runtime/window_description.h"

enum MainWindowControl : ControlId {
  窗口EX1 = 1,
  拖动窗口3 = 2,
  重载首页 = 3,
  拖动窗口1 = 4,
  关闭组件 = 5,
  按钮_搜索 = 6,
  按钮_套图 = 7,
  按钮_编辑 = 8,
  按钮_收藏 = 9,
  搜索夹 = 10,
  套图夹 = 11,
  编辑夹 = 12,
  收藏夹 = 13,
  本地编辑夹 = 14,
  标签_累计使用 = 15,
  时钟1 = 16,
  气球提示框1 = 17,
  标签_检查更新 = 18,
  标签_更新状态 = 19,
  标签_官方交流 = 20,
  图片框_加入qq群 = 21,
  标签_公告 = 22,

  // 搜索夹
  搜索_搜索框 = 30,
  搜索_搜索按钮 = 31,
  ss_图片框1 = 32, ss_图片框2, ss_图片框3, ss_图片框4, ss_图片框5, ss_图片框6, ss_图片框7, ss_图片框8,
  搜索_载入状态 = 40,
  搜索_进度条 = 41,
  搜索_统计 = 42,
  搜索_上一页 = 43,
  搜索_页码 = 44,
  搜索_下一页 = 45,
  搜索_跳页编辑框 = 46,
  搜索_跳页 = 47,
  搜索_首页 = 48,
  快速找图选择框 = 49,

  // 套图夹
  tt_图片框1 = 50, tt_图片框2, tt_图片框3, tt_图片框4, tt_图片框5, tt_图片框6, tt_图片框7, tt_图片框8,
  套图_载入状态 = 58,
  套图_进度条 = 59,
  套图_上一页 = 60,
  套图_页码 = 61,
  套图_下一页 = 62,
  套图_跳页编辑框 = 63,
  套图_跳页 = 64,
  套图_首页 = 65,
  套图快速找图选择框 = 66,

  // 编辑夹
  sc_图片框1 = 70, sc_图片框2, sc_图片框3, sc_图片框4, sc_图片框5, sc_图片框6, sc_图片框7, sc_图片框8,
  编辑_载入状态 = 78,
  编辑_进度条 = 79,
  编辑_统计 = 80,
  编辑_上一页 = 81,
  编辑_页码 = 82,
  编辑_下一页 = 83,
  编辑_跳页编辑框 = 84,
  编辑_跳页 = 85,
  编辑_首页 = 86,
  编辑_本地图片 = 87,

  // 收藏夹
  标签EX1 = 90,
  收藏_目录编辑框 = 91,
  收藏_打开目录 = 92,
  收藏_更改目录 = 93,
  收藏_打赏图片框 = 94,

  // 本地编辑夹
  本地编辑_返回 = 100,
  本地编辑_打开文件 = 101,
  本地编辑_通用对话框1 = 102,
  本地编辑_图片框 = 103,
  本地编辑_透明标签1 = 104,
  本地编辑_透明标签2 = 105,
  本地编辑_编辑框 = 106,
  字体1 = 107, 字体2, 字体3, 字体4, 字体5, 字体6, 字体7, 字体8, 字体9, 字体10, 字体11, 字体12, 字体13,
  字体14, 字体15,
  本地编辑_新建文字 = 122,
  本地编辑_完成 = 123,
  本地编辑_重置 = 124,
};

// The sizes of the families. Each list tab's grid shows one page of pictures; the swatches are
// three faces by five colours.
inline constexpr int32_t kSwatchCount = 15;
static_assert(ss_图片框8 - ss_图片框1 + 1 == kPicturesPerPage && tt_图片框8 - tt_图片框1 + 1 == kPicturesPerPage &&
              sc_图片框8 - sc_图片框1 + 1 == kPicturesPerPage);
static_assert(字体15 - 字体1 + 1 == kSwatchCount);

// Member n (from 1) of the family whose first member is first.
constexpr ControlId FamilyMember(ControlId first, int32_t n) { return first + n - 1; }

// Whether control is one of the count members from first.
constexpr bool InFamily(ControlId control, ControlId first, int32_t count) {
  return first <= control && control < first + count;
}

// The count members from first, in order.
template <int32_t kCount>
constexpr std::array<ControlId, kCount> FamilyMembers(ControlId first) {
  std::array<ControlId, kCount> members{};
  for (int32_t n = 1; n <= kCount; ++n) members[n - 1] = FamilyMember(first, n);
  return members;
}
