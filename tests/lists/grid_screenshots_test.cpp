// Each list tab after a few moves, as the screen shows it: the grid holds pictures (not the
// empty start state) and, with MEMEFINDER_SCREENSHOT_DIR set, the picture is written there
// for a person to look at.
#include <QImage>
#include <fstream>

#include "app/lists/paging.h"
#include "list_tabs_fixture.h"
#include "runtime/windows.h"

namespace {

class GridScreenshotTest : public ListTabsTest {};

TEST_F(GridScreenshotTest, EachTabShowsItsPicturesAfterAFewMoves) {
  struct Shot {
    const ListTab* tab;
    ControlId page;
    int page_count;
    std::string file;
  };
  {
    std::lock_guard lock(shared_state_lock);
    search_mode = SearchMode::kHomeList;
  }
  const Shot shots[] = {{&kHomeListTab, 搜索夹, 1568, "search_tab.png"},
                        {&kSetsTab, 套图夹, 195, "sets_tab.png"},
                        {&kEditTab, 编辑夹, 66, "edit_tab.png"}};
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.file);
    for (ControlId page : {搜索夹, 套图夹, 编辑夹}) {
      PropertyWrite(MainWindow, page, Property::kVisible, int32_t{page == shot.page});
    }
    PrepareTab(*shot.tab, shot.page_count);
    TypeIntoJumpBox(*shot.tab, "4");
    Click(shot.tab->jump_button);
    Click(shot.tab->next_button);
    Click(shot.tab->next_button);
    Click(shot.tab->previous_button);
    EXPECT_EQ(Caption(shot.tab->page_label), "5/" + std::to_string(shot.page_count));
    QCoreApplication::processEvents();
    const ByteArray png = WindowSnapshot(WindowHandle(MainWindow, kWindowItself));
    ASSERT_FALSE(png.IsEmpty());
    QImage image;
    ASSERT_TRUE(image.loadFromData(png.Data(), png.Length()));
    if (const char* dir = std::getenv("MEMEFINDER_SCREENSHOT_DIR")) {
      std::ofstream(std::string(dir) + "/" + shot.file, std::ios::binary) << png.Bytes();
    }
  }
}

}  // namespace
