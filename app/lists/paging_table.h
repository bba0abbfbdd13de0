// The one statement of each list's paging parameters: a row per tab, and on the search tab
// per mode (home list, keyword results). The handlers of paging, page jump and quick find
// read a row and hold no per-tab copy of their steps.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <span>

#include "app/lists/grid_controls.h"
#include "app/lists/list_tab_state.h"
#include "app/lists/picture_ring.h"
#include "base/gbk_text.h"
#include "runtime/window_description.h"

// What a paging-button rule does to a button.
enum class ButtonSwitch : uint8_t { kKeep, kOn, kOff };
enum class RuleCondition : uint8_t { kInside, kOnFirst, kOnLast, kAboveCount, kBelowOne };

// Tested in table order against page p and count n; a later rule overrides an earlier one.
struct PagingRule {
  RuleCondition condition;  // kInside 1<p<n, kOnFirst p=1, kOnLast p=n, kAboveCount p>n, kBelowOne p<1
  ButtonSwitch next, previous, first, jump;
};

// When a move marks its load (the tab busy, "载入中." and bar 10): before its list request, or
// (image sets) only once the list page has been fetched and parsed, just before the pictures.
enum class LoadingMark : uint8_t { kBeforeRequest, kAfterParse };

struct ListTab {
  const char* name;                 // for tests and messages of the developer
  // List URL of site page s: the gallery's plain host + list_path + s, or, with list_path
  // null, search_url_prefix + s (keyword results).
  const char* list_path;
  int32_t pages_per_site_page;      // M
  ListTabState* state;              // page, site page, page count
  TextArray* image_urls;            // URL list of the loaded site page
  std::mutex* state_lock;           // guards state and image_urls; null: window thread only
  const GridControls* grid;         // boxes, progress bar, status label
  ControlId page_label, first_button, previous_button, next_button, jump_button, jump_box;
  std::span<const PagingRule> rules;  // the tab's paging-button rules
  bool first_page_busy_check;       // the third list's first-page button has none
  LoadingMark loading_mark;
  // Quick find (null on the third list): the check box, its flag (under shared_state_lock)
  // and the ring (app/lists/ring_prefetch.h moves its pictures).
  ControlId quick_find_box;
  bool* quick_find;
  bool* quick_find_chosen;          // the user switched it (under shared_state_lock)
  PictureRing* ring;
  // The ring's workers append the site page to the ring's own prefetch_url_prefix (the search
  // ring: the home list's or the keyword's, whichever it was reset for) instead of the row's
  // list URL.
  bool ring_has_url_prefix;
  // Lists that count their pages from the page links of their site page 1: the links' marker
  // and the count that stands in when there are fewer than two (null: the count comes from
  // elsewhere).
  const char* page_link_marker;
  int32_t default_page_count;
  // The label beside the grid that says how big the list is, and its caption for a state
  // (null: the tab has none).
  ControlId count_label;
  GbkText (*count_caption)(const ListTabState& state);
};

extern const ListTab kHomeListTab;        // search tab showing the home list
extern const ListTab kKeywordResultsTab;  // search tab showing a keyword's results
extern const ListTab kSetsTab;            // image sets
extern const ListTab kEditTab;            // third list

// The search tab's row for its current mode (read under shared_state_lock).
const ListTab& CurrentSearchTab();
// The row of the tab that owns a paging button, jump button, jump box or quick-find box of
// MainWindow (the search tab's by its current mode); null for any other control.
const ListTab* ListTabOfControl(ControlId control);

// The list URL of a site page: the row's form with the number in decimal.
GbkText ListUrl(const ListTab& tab, int32_t site_page);
// The list URL up to the site page: the home list's is the search ring's prefix at start-up.
GbkText ListUrlPrefix(const ListTab& tab);

// The row's state and list read or written as one step under its lock (if any).
ListTabState ReadTabState(const ListTab& tab);
void WriteTabState(const ListTab& tab, const ListTabState& state);
void ChangeTabState(const ListTab& tab, const std::function<void(ListTabState&)>& change);
// The tab's URL list holds no address: its site page could not be read.
bool TabListIsEmpty(const ListTab& tab);
// A copy of the tab's URL list, to show from while the list itself may change.
TextArray CopyTabList(const ListTab& tab);
// The page count from a list's site page 1, by the row's page links: trunc((L - 1) x M) with
// L the second-to-last link, or the row's default with fewer than two links.
int32_t PageCountFromPage(const ListTab& tab, const GbkText& site_page_one);
