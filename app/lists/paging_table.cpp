/*
 * Defines the paging rows of the list tabs (the search tab once per mode), their button rule
 * tables and count captions, and the helpers that work from a row. ListTabOfControl maps a clicked
 * control to its row, ListUrlPrefix and ListUrl build a site page's list URL, and the state
 * helpers read or change a tab's state and URL list as one step under the row's lock when it has
 * one. PageCountFromPage gathers site page 1's page links for PageCountFromLinks.
 */
#include "app/lists/paging_table.h"

#include "app/endpoints.h"
#include "app/lists/list_counts.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "base/text_ops.h"
#include "web/text_markers.h"

namespace {

// Short names so each table row reads as one line of switches.
constexpr ButtonSwitch On = ButtonSwitch::kOn, Off = ButtonSwitch::kOff, Keep = ButtonSwitch::kKeep;

// Columns: next, previous, first, jump. Inside the count the search and image-set rules keep
// the jump as it stands (on, from a page of the list) and the third list's turn it on; past
// the count the search tab's and the third list's turn everything off.
constexpr PagingRule kSearchRules[] = {
    {RuleCondition::kInside, On, On, On, Keep},
    {RuleCondition::kOnFirst, On, Off, Off, Keep},
    {RuleCondition::kOnLast, Off, On, On, Keep},
    {RuleCondition::kAboveCount, Off, Off, Off, Off},
    {RuleCondition::kBelowOne, Off, Off, Off, Off},
};
// With no row for a page past the count, ByTheRules leaves all four buttons on there.
constexpr PagingRule kSetsRules[] = {
    {RuleCondition::kInside, On, On, On, Keep},
    {RuleCondition::kOnFirst, On, Off, Off, Keep},
    {RuleCondition::kOnLast, Off, On, On, Keep},
};
// Here the jump is switched on in every matching row rather than kept.
constexpr PagingRule kEditRules[] = {
    {RuleCondition::kInside, On, On, On, On},
    {RuleCondition::kOnFirst, On, Off, Off, On},
    {RuleCondition::kOnLast, Off, On, On, On},
    {RuleCondition::kAboveCount, Off, Off, Off, Off},
    {RuleCondition::kBelowOne, Off, Off, Off, Off},
};

// The search tab's two modes share its controls, its state, its ring and its rules; they differ
// in where their list comes from and how many pages of eight a site page holds.
constexpr ListTab SearchTabMode(const char* name, const char* list_path, int32_t pages_per_site_page, TextArray* image_urls,
                                const char* page_link_marker, GbkText (*count_caption)(const ListTabState&)) {
  // Both modes point at search_tab, shared_state_lock, kSearchGrid, search_ring and kSearchRules,
  // so a change made in one mode is seen by the other.
  return ListTab{
      .name = name, .list_path = list_path, .pages_per_site_page = pages_per_site_page, .state = &search_tab,
      .image_urls = image_urls, .state_lock = &shared_state_lock, .grid = &kSearchGrid,
      .page_label = 搜索_页码, .first_button = 搜索_首页, .previous_button = 搜索_上一页, .next_button = 搜索_下一页,
      .jump_button = 搜索_跳页, .jump_box = 搜索_跳页编辑框, .rules = kSearchRules, .first_page_busy_check = true, .loading_mark = LoadingMark::kBeforeRequest, .quick_find_box = 快速找图选择框,
      .quick_find = &search_quick_find, .quick_find_chosen = &search_quick_find_chosen, .ring = &search_ring,
      .ring_has_url_prefix = true, .page_link_marker = page_link_marker,
      .default_page_count = kHomeListDefaultPageCount, .count_label = 搜索_统计, .count_caption = count_caption};
}

// Written through a double, as the count has always been shown: a count past int32 stays a
// number rather than wrapping.
GbkText HomeListCount(const ListTabState& state) {
  // The count shown is page_count times kPicturesPerPage, not a count of pictures actually listed.
  return "共找到"_gbk + ValueToText(state.page_count * double{kPicturesPerPage}) + "张图片"_gbk;
}
// Keyword results show item_count as stored, not a figure worked out from the pages.
GbkText ResultCount(const ListTabState& state) { return "共搜索到"_gbk + ValueToText(state.item_count) + "张"_gbk; }
GbkText EditListCount(const ListTabState& state) {
  return "共有"_gbk + ValueToText(state.page_count * kPicturesPerPage) + "张"_gbk;
}

}  // namespace

// Keyword results have a null list_path, so their URL prefix is search_url_prefix, and no
// page-link marker, so PageCountFromPage must not be given their row.
constinit const ListTab kHomeListTab =
    SearchTabMode("home list", "/photo/list/?page=", 8, &home_image_urls, "photo/list/?page=", HomeListCount);
// Its count is the search's result count.
constinit const ListTab kKeywordResultsTab =
    SearchTabMode("keyword results", nullptr, 9, &search_image_urls, nullptr, ResultCount);

// No state_lock: its state and URL list are touched unlocked, from the window thread only; no
// count label or caption.
const ListTab kSetsTab{
    .name = "image sets", .list_path = "/article/list/?page=", .pages_per_site_page = 5, .state = &sets_tab,
    .image_urls = &sets_image_urls, .state_lock = nullptr, .grid = &kSetsGrid,
    .page_label = 套图_页码, .first_button = 套图_首页, .previous_button = 套图_上一页, .next_button = 套图_下一页,
    .jump_button = 套图_跳页, .jump_box = 套图_跳页编辑框, .rules = kSetsRules, .first_page_busy_check = true, .loading_mark = LoadingMark::kAfterParse, .quick_find_box = 套图快速找图选择框,
    .quick_find = &sets_quick_find, .quick_find_chosen = &sets_quick_find_chosen, .ring = &sets_ring,
    .ring_has_url_prefix = false, .page_link_marker = "article/list/?page=",
    .default_page_count = kSetsListDefaultPageCount, .count_label = 0, .count_caption = nullptr};

// No quick-find box, flags or ring: every quick-find path has to check tab.ring or quick_find_box
// before using them.
const ListTab kEditTab{
    .name = "third list", .list_path = "/zz/list?page=", .pages_per_site_page = 15, .state = &edit_tab,
    .image_urls = &edit_tab_image_urls, .state_lock = nullptr, .grid = &kEditGrid,
    .page_label = 编辑_页码, .first_button = 编辑_首页, .previous_button = 编辑_上一页, .next_button = 编辑_下一页,
    .jump_button = 编辑_跳页, .jump_box = 编辑_跳页编辑框, .rules = kEditRules, .first_page_busy_check = false, .loading_mark = LoadingMark::kBeforeRequest, .quick_find_box = 0,
    .quick_find = nullptr, .quick_find_chosen = nullptr, .ring = nullptr,
    .ring_has_url_prefix = false, .page_link_marker = nullptr, .default_page_count = 0,
    .count_label = 编辑_统计, .count_caption = EditListCount};

const ListTab& CurrentSearchTab() {
  // The returned row is a program-wide constant, so the reference stays valid after the lock is
  // released.
  std::lock_guard lock(shared_state_lock);
  return search_mode == SearchMode::kHomeList ? kHomeListTab : kKeywordResultsTab;
}

const ListTab* ListTabOfControl(ControlId control) {
  // Only kHomeListTab is scanned for the search tab: both modes share its controls, and a match is
  // mapped to the current mode's row.
  for (const ListTab* tab : {&kHomeListTab, &kSetsTab, &kEditTab}) {
    const ControlId owned[] = {tab->first_button, tab->previous_button, tab->next_button,
                               tab->jump_button,  tab->jump_box,        tab->quick_find_box};
    for (ControlId own : owned) {
      // The 0 test keeps a control id of 0 from matching a row that has no such control, such as
      // the third list's quick-find box.
      if (own != 0 && own == control) return tab == &kHomeListTab ? &CurrentSearchTab() : tab;
    }
  }
  return nullptr;
}

GbkText ListUrlPrefix(const ListTab& tab) {
  // The keyword results row: the prefix of the current search.
  if (tab.list_path == nullptr) return search_url_prefix;
  // For example, site page 3 of the image sets is gallery_http + "/article/list/?page=" + "3".
  return ProgramEndpoints().gallery_http + GbkText(std::string_view(tab.list_path));
}

GbkText ListUrl(const ListTab& tab, int32_t site_page) { return ListUrlPrefix(tab) + ValueToText(site_page); }

ListTabState ReadTabState(const ListTab& tab) {
  // A default-constructed unique_lock holds nothing, so rows without a lock read unlocked; the
  // lock is released only after the copy has been made.
  std::unique_lock<std::mutex> lock;
  if (tab.state_lock != nullptr) lock = std::unique_lock(*tab.state_lock);
  return *tab.state;
}

void WriteTabState(const ListTab& tab, const ListTabState& state) {
  ChangeTabState(tab, [&](ListTabState& stored) { stored = state; });
}

void ChangeTabState(const ListTab& tab, const std::function<void(ListTabState&)>& change) {
  std::unique_lock<std::mutex> lock;
  if (tab.state_lock != nullptr) lock = std::unique_lock(*tab.state_lock);
  // The callback runs with the lock held, so it must not read or change the same tab through these
  // helpers: std::mutex cannot be taken twice by one thread.
  change(*tab.state);
}

bool TabListIsEmpty(const ListTab& tab) {
  std::unique_lock<std::mutex> lock;
  if (tab.state_lock != nullptr) lock = std::unique_lock(*tab.state_lock);
  return tab.image_urls->IsEmpty();
}

TextArray CopyTabList(const ListTab& tab) {
  std::unique_lock<std::mutex> lock;
  if (tab.state_lock != nullptr) lock = std::unique_lock(*tab.state_lock);
  return *tab.image_urls;
}

int32_t PageCountFromPage(const ListTab& tab, const GbkText& site_page_one) {
  TextArray links;
  // Works only on rows with a page-link marker; a null marker cannot be turned into text.
  AllTextsBetween(site_page_one, GbkText(std::string_view(tab.page_link_marker)), "\"", links);
  return PageCountFromLinks(links, tab.pages_per_site_page, tab.default_page_count);
}
