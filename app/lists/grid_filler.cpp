#include "app/lists/grid_filler.h"

#include <array>
#include <utility>
#include <vector>

#include "app/lists/image_urls.h"
#include "app/windows/main_window.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "runtime/picture_decode_ahead.h"
#include "runtime/properties.h"
#include "web/resource_request.h"

const GridControls kSearchGrid{FamilyMembers<kPicturesPerPage>(ss_图片框1), 搜索_进度条, 搜索_载入状态};
const GridControls kSetsGrid{FamilyMembers<kPicturesPerPage>(tt_图片框1), 套图_进度条, 套图_载入状态};
const GridControls kEditGrid{FamilyMembers<kPicturesPerPage>(sc_图片框1), 编辑_进度条, 编辑_载入状态};

namespace {

// Items start..start+7, as many of them as the list holds; a start below 1 never reads the list.
std::vector<GbkText> PageOfEight(const TextArray& urls, int32_t start, std::mutex* list_lock) {
  std::unique_lock<std::mutex> lock;
  if (list_lock != nullptr) lock = std::unique_lock(*list_lock);
  std::vector<GbkText> addresses;
  if (start < 1) return addresses;
  for (int64_t item = start; item < int64_t{start} + kPicturesPerPage && item <= urls.Count(); ++item) {
    addresses.push_back(urls.At(item));
  }
  return addresses;
}

}  // namespace

void EndLoading(const GridControls& grid, LoadEnd end) {
  SetProgress(grid.progress_bar, 100);
  SetCaption(grid.status_label, end == LoadEnd::kShown ? "完毕"_gbk : "载入失败"_gbk);
}

bool FillGrid(const GridControls& grid, const TextArray& urls, int32_t start, const GridTurn& turn,
              std::mutex* list_lock) {
  const std::vector<GbkText> addresses = PageOfEight(urls, start, list_lock);
  if (addresses.empty()) {
    EndLoading(grid, LoadEnd::kFailed);
    return true;
  }
  std::array<ByteArray, kPicturesPerPage> pictures;
  for (std::size_t k = 0; k < addresses.size(); ++k) {
    pictures[k] = WinInetRequest(CompleteImageUrl(addresses[k]));
    if (!turn.Held()) return false;
    // Decoded while the next ones download, so the box writes below only show them.
    DecodePictureAhead(MainWindow, grid.boxes[k], pictures[k]);
    SetProgress(grid.progress_bar, static_cast<int32_t>(k + 2) * 10);
  }
  // All eight together, so the grid never shows half of one page and half of another.
  for (std::size_t k = 0; k < pictures.size(); ++k) {
    PropertyWrite(MainWindow, grid.boxes[k], Property::kPicture, std::move(pictures[k]));
  }
  EndLoading(grid);
  return true;
}

bool GridShowsNothing(const GridControls& grid) {
  for (ControlId box : grid.boxes) {
    if (!PropertyReadBytes(MainWindow, box, Property::kPicture).IsEmpty()) return false;
  }
  return true;
}
