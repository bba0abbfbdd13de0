#include "app/lists/paging.h"

#include "app/lists/image_urls.h"
#include "app/lists/list_loading.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/dialogs.h"
#include "runtime/properties.h"
#include "runtime/threads.h"

namespace {

void SetDisabled(ControlId control, bool disabled) {
  PropertyWrite(MainWindow, control, Property::kDisabled, int32_t{disabled ? 1 : 0});
}

bool RuleApplies(RuleCondition condition, int32_t page, int32_t count) {
  switch (condition) {
    case RuleCondition::kInside: return 1 < page && page < count;
    case RuleCondition::kOnFirst: return page == 1;
    case RuleCondition::kOnLast: return page == count;
    case RuleCondition::kAboveCount: return page > count;
    case RuleCondition::kBelowOne: return page < 1;
  }
  return false;
}

// The eight pictures of the next page come out of the ring; nothing is requested here.
void ShowNextQuickFindPage(const ListTab& tab) {
  tab.start_prefetch_if_low();
  ListTabState state = ReadTabState(tab);
  if (RingCount(*tab.ring) < 8) {
    BalloonTipShow(MainWindow, 气球提示框1, "你点得太快了，让我缓一缓"_gbk, MouseX(), MouseY());
  } else {
    tab.fill_from_ring();
    state = SetPageNumber(tab, [](int32_t page) { return page + 1; });
  }
  if (state.page >= state.page_count) SetDisabled(tab.next_button, true);
}

void ShowNextPageOf(const ListTab& tab) {
  SetDisabled(tab.next_button, true);
  if (TabIsIdle(tab)) {
    MarkLoadingBeforeRequest(tab);
    ListTabState state = ReadTabState(tab);
    const int32_t remainder = state.page % tab.pages_per_site_page;
    int32_t start = remainder * 8 + 1;
    if (remainder == 0) {
      // The page on show ends its site page: the next one starts the following site page.
      LoadSitePage(tab, state.site_page + 1);
      start = 1;
    }
    MarkLoadingAfterParse(tab);
    tab.fill(*tab.image_urls, start);
    SetPageNumber(tab, [](int32_t page) { return page + 1; });
  }
  SetDisabled(tab.next_button, false);
  tab.update_buttons();
}

void ShowPreviousPageOf(const ListTab& tab) {
  SetDisabled(tab.previous_button, true);
  // Page 1 has no page before it and page 0 (a list not loaded yet) none either: the
  // click changes no page, so no site page 0 is requested and no start below 1 is filled.
  if (TabIsIdle(tab) && ReadTabState(tab).page > 1) {
    MarkLoadingBeforeRequest(tab);
    ListTabState state = ReadTabState(tab);
    const int32_t m = tab.pages_per_site_page;
    const int32_t remainder = state.page % m;
    int32_t start = ((state.page - 2) % m) * 8 + 1;
    if (remainder == 1) {
      LoadSitePage(tab, state.site_page - 1);
      start = (m - 1) * 8 + 1;
    }
    MarkLoadingAfterParse(tab);
    tab.fill(*tab.image_urls, start);
    SetPageNumber(tab, [](int32_t page) { return page - 1; });
  }
  SetDisabled(tab.previous_button, false);
  tab.update_buttons();
}

}  // namespace

bool QuickFindOn(const ListTab& tab) {
  if (tab.quick_find == nullptr) return false;
  std::lock_guard lock(shared_state_lock);
  return *tab.quick_find == 1;
}

void ShowFirstPageOf(const ListTab& tab) {
  SetDisabled(tab.first_button, true);
  if (!tab.first_page_busy_check || TabIsIdle(tab)) {
    MarkLoadingBeforeRequest(tab);
    LoadSitePage(tab, 1);
    MarkLoadingAfterParse(tab);
    tab.fill(*tab.image_urls, 1);
    SetPageNumber(tab, [](int32_t) { return 1; });
  }
  SetDisabled(tab.first_button, false);
  tab.update_buttons();
}

bool ShowFirstPage(const EventArgs& args) {
  if (const ListTab* tab = ListTabOfControl(args.control)) ShowFirstPageOf(*tab);
  return true;
}

bool ShowPreviousPage(const EventArgs& args) {
  if (const ListTab* tab = ListTabOfControl(args.control)) ShowPreviousPageOf(*tab);
  return true;
}

bool ShowNextPage(const EventArgs& args) {
  const ListTab* tab = ListTabOfControl(args.control);
  if (tab == nullptr) return true;
  if (QuickFindOn(*tab)) {
    ShowNextQuickFindPage(*tab);
  } else {
    ShowNextPageOf(*tab);
  }
  return true;
}

bool ToggleQuickFind(const EventArgs& args) {
  const ListTab* found = ListTabOfControl(args.control);
  if (found == nullptr || found->ring == nullptr) return true;
  const ListTab& tab = *found;
  const bool ticked = PropertyReadInt(MainWindow, tab.quick_find_box, Property::kChecked) == 1;

  ListTabState state = ReadTabState(tab);
  state.page = 1;
  state.site_page = 1;
  WriteTabState(tab, state);
  {
    std::lock_guard lock(tab.ring->lock);
    tab.ring->prefetch_site_page = 0;
  }
  WritePageLabel(tab, 1, state.page_count);

  if (ticked) {
    {
      std::lock_guard lock(shared_state_lock);
      *tab.quick_find = 1;
    }
    for (ControlId control : {tab.first_button, tab.previous_button, tab.jump_button, tab.jump_box}) {
      SetDisabled(control, true);
    }
    RingReset(*tab.ring, 0);
    // Started whether or not a worker of the ring still runs: the reset makes that one's
    // pictures drop, and this one begins with site page 1.
    ThreadStart(tab.prefetch_entry);
  } else {
    {
      std::lock_guard lock(shared_state_lock);
      *tab.quick_find = 0;
    }
    SetDisabled(tab.jump_button, false);
    SetDisabled(tab.jump_box, false);
    ShowFirstPageOf(tab);
  }
  return true;
}

void UpdatePagingButtons(const ListTab& tab) {
  const ListTabState state = ReadTabState(tab);
  ButtonSwitch next = ButtonSwitch::kKeep, previous = ButtonSwitch::kKeep, first = ButtonSwitch::kKeep,
               jump = ButtonSwitch::kKeep;
  for (const PagingRule& rule : tab.rules) {
    if (!RuleApplies(rule.condition, state.page, state.page_count)) continue;
    for (auto [target, value] : {std::pair{&next, rule.next}, {&previous, rule.previous}, {&first, rule.first},
                                 {&jump, rule.jump}}) {
      if (value != ButtonSwitch::kKeep) *target = value;
    }
  }
  for (auto [control, value] : {std::pair{tab.next_button, next}, {tab.previous_button, previous},
                                {tab.first_button, first}, {tab.jump_button, jump}}) {
    if (value != ButtonSwitch::kKeep) SetDisabled(control, value == ButtonSwitch::kOff);
  }
  PropertyWrite(MainWindow, tab.jump_box, Property::kText, GbkText());
}

void UpdateSearchPagingButtons() { UpdatePagingButtons(kHomeListTab); }
void UpdateSetsPagingButtons() { UpdatePagingButtons(kSetsTab); }
void UpdateEditPagingButtons() { UpdatePagingButtons(kEditTab); }

ListTabState SetPageNumber(const ListTab& tab, const std::function<int32_t(int32_t)>& to) {
  ListTabState state = ReadTabState(tab);
  state.page = to(state.page);
  WriteTabState(tab, state);
  WritePageLabel(tab, state.page, state.page_count);
  return state;
}

void WritePageLabel(const ListTab& tab, int32_t page, int32_t page_count) {
  PropertyWrite(MainWindow, tab.page_label, Property::kCaption,
                ValueToText(page) + GbkText("/") + ValueToText(page_count));
}
