/*
 * Defines the three grids' controls and fills a tab's boxes. PageOfEight copies one page's
 * addresses. DownloadPage fetches them, checking the turn after each one. ShowPage writes them all
 * at once and marks the page shown. FillGrid joins these steps for a tab's first page.
 */
#include "app/lists/grid_filler.h"

#include <utility>

#include "app/lists/image_urls.h"
#include "app/lists/tab_view.h"
#include "app/windows/main_window.h"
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
  // The lock stays empty unless list_lock is given. It is released when the addresses are
  // returned, before any download starts.
  std::unique_lock<std::mutex> lock;
  if (list_lock != nullptr) lock = std::unique_lock(*list_lock);
  std::vector<GbkText> addresses;
  if (start < 1) return addresses;
  // The int64_t keeps start + 8 from overflowing. With start 9 and 12 items, only items 9 to 12
  // are copied.
  for (int64_t item = start; item < int64_t{start} + kPicturesPerPage && item <= urls.Count(); ++item) {
    addresses.push_back(urls.At(item));
  }
  return addresses;
}

}  // namespace

std::optional<PagePictures> DownloadPage(const GridControls& grid, const TextArray& urls, int32_t start,
                                         const GridTurn& turn, std::mutex* list_lock) {
  const std::vector<GbkText> addresses = PageOfEight(urls, start, list_lock);
  PagePictures pictures;
  for (std::size_t k = 0; k < addresses.size(); ++k) {
    pictures.push_back(WinInetRequest(CompleteImageUrl(addresses[k])));
    // This check comes before the decode and the bar write, so once the action is superseded it
    // writes nothing more to the grid.
    if (!turn.Held()) return std::nullopt;
    // Decoded while the next ones download, so the box writes only show them.
    DecodePictureAhead(MainWindow, grid.boxes[k], pictures[k]);
    // The bar, set to 10 by MarkLoading, reads 20 after the first picture and 90 after the eighth.
    turn.ShowProgress(static_cast<int32_t>(k + 2) * 10);
  }
  return pictures;
}

void ShowPage(const ListTab& tab, PagePictures pictures) {
  // Padding to eight with empty pictures blanks the boxes past the list's end. A five-picture page
  // clears boxes 6 to 8.
  pictures.resize(tab.grid->boxes.size());
  for (std::size_t k = 0; k < pictures.size(); ++k) {
    PropertyWrite(MainWindow, tab.grid->boxes[k], Property::kPicture, std::move(pictures[k]));
  }
  MarkPageShown(tab);
}

bool FillGrid(const ListTab& tab, const TextArray& urls, int32_t start, const GridTurn& turn) {
  std::optional<PagePictures> pictures = DownloadPage(*tab.grid, urls, start, turn);
  if (!pictures) return false;
  if (pictures->empty()) {
    ShowMissingPage(tab);
  } else {
    ShowPage(tab, std::move(*pictures));
  }
  return true;
}
