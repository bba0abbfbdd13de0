// MainWindow loaded the way the program loads it, but for the start-up work, its lists
// pointed at a local gallery server, and what a test needs to check what the gallery was
// asked and what the grid shows: the list requests from the server's log and the bytes of
// any picture read over a plain socket, so that an expected picture never passes through
// the code under test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/lists/grid_turn.h"
#include "app/lists/paging_controls.h"
#include "app/lists/paging_table.h"
#include "app/program_entry.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "tests/app/start_values.h"
#include "tests/app/windows_without_created_events.h"
#include "tests/support/dialog_hang_guard.h"
#include "tests/support/main_window_reads.h"
#include "tests/support/pump.h"
#include "tests/web/gallery_fixture.h"
#include "runtime/runtime.h"
#include "runtime/test_access.h"

// A picture of the gallery: list kind ("photo", "article", "zz", or "search/<id>"), site
// page, 1-based index on that page.
struct GalleryPicture {
  std::string kind;
  int site_page;
  int index;
  std::string Path() const {
    static const char* extensions[] = {"jpg", "gif", "png"};
    return "/img/" + kind + "/" + std::to_string(site_page) + "/" + std::to_string(index) + "." +
           extensions[index % 3];
  }
};

// The targets of the logged requests, in order; keep filters them.
inline std::vector<std::string> LoggedTargets(const GalleryServer& server,
                                              const std::function<bool(const std::string&)>& keep) {
  std::vector<std::string> targets = server.LoggedTargets();
  std::erase_if(targets, [&](const std::string& target) { return !keep(target); });
  return targets;
}

inline bool IsListRequest(const std::string& target) { return target.find("/img/") == std::string::npos; }
inline bool IsPictureRequest(const std::string& target) { return target.find("/img/") != std::string::npos; }

class ListTabsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The program reads its endpoints once; they must name this gallery before that.
    setenv("MEMEFINDER_GALLERY_HTTP", Gallery().HttpUrl("").c_str(), 1);
    setenv("MEMEFINDER_GALLERY_HTTPS", Gallery().HttpsUrl("").c_str(), 1);
    RuntimeStart(WindowsWithoutCreatedEvents({MainWindow}));
    InitGlobals();
    ASSERT_TRUE(WindowLoad(MainWindow));
  }
  static void TearDownTestSuite() {
    RuntimeTeardownForTests();
    ResetProgramState();  // the tabs, lists and rings the cases left
  }

  void SetUp() override {
    WaitForWorkers();
    Gallery().ClearLog();
    dialog_guard_ = std::make_unique<DialogHangGuard>();
  }
  void TearDown() override { dialog_guard_.reset(); }

  // A tab as its first load leaves it: page 1 of the given page count on show (none before a
  // first load: count 0), no action under way (the start-up's load of the home list, which
  // these tests leave out, included), and its controls, status and labels as that state
  // calls for.
  static void PrepareTab(const ListTab& tab, int32_t page_count) {
    WriteTabState(tab, ListTabState{.page = page_count > 0 ? 1 : 0, .site_page = 1, .page_count = page_count,
                                    .view = page_count > 0 ? PageView::kShown : PageView::kNone});
    { const GridTurn settled = GridTurn::Take(tab); }
  }

  static void Click(ControlId control) { SimulateClick(MainWindow, control); }

  static void TypeIntoJumpBox(const ListTab& tab, const std::string& typed) {
    PropertyWrite(MainWindow, tab.jump_box, Property::kText, GbkText::FromUtf8(typed));
  }

  static ByteArray Box(const GridControls& grid, int k) { return Picture(grid.boxes[k]); }

  // The bytes the gallery serves for a picture, fetched once.
  static const std::string& PictureBytes(const GalleryPicture& picture) {
    static std::map<std::string, std::string> cache;
    auto [it, fresh] = cache.try_emplace(picture.Path());
    if (fresh) it->second = RawGet(Gallery(), picture.Path());
    return it->second;
  }

  // The grid shows items start..start+7 of a site page.
  static ::testing::AssertionResult GridShows(const GridControls& grid, const std::string& kind, int site_page,
                                              int start) {
    for (int k = 0; k < 8; ++k) {
      const GalleryPicture picture{kind, site_page, start + k};
      if (Box(grid, k).Bytes() != PictureBytes(picture)) {
        return ::testing::AssertionFailure() << "box " << k + 1 << " is not " << picture.Path();
      }
    }
    return ::testing::AssertionSuccess();
  }

  static std::vector<std::string> ListRequests() { return LoggedTargets(Gallery(), IsListRequest); }

  // Prefetch workers of earlier cases have ended: none asks the gallery for anything more.
  static void WaitForWorkers() { ASSERT_TRUE(PumpUntil([] { return WorkersRunning() == 0; })); }

 private:
  std::unique_ptr<DialogHangGuard> dialog_guard_;  // a box nobody answers fails the case
};
