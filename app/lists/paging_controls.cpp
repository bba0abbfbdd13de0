/*
 * Works out which paging controls of a list tab can be pressed from the tab's state, and writes
 * that onto the window. PagingControlsFor first rules out states with nothing to move from or
 * nowhere to move, then chooses by where the page came from: a list page goes through the tab's
 * rule table (ByTheRules, testing each row with RuleApplies), and a ring page gets a fixed set.
 * UpdatePagingControls reads the state under the tab's lock, then also disables whatever the
 * action under way holds.
 */
#include "app/lists/paging_controls.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/lists/grid_turn.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "runtime/properties.h"

namespace {

// The conditions overlap only when page equals count equals 1 (first and last at once), a case
// PagingControlsFor settles before any rule is read.
bool RuleApplies(RuleCondition condition, int32_t page, int32_t count) {
  switch (condition) {
    case RuleCondition::kInside: return 1 < page && page < count;
    case RuleCondition::kOnFirst: return page == 1;
    case RuleCondition::kOnLast: return page == count;
    case RuleCondition::kAboveCount: return page > count;
    case RuleCondition::kBelowOne: return page < 1;
  }
  // Reached only for a value outside the enum.
  return false;
}

// The tab's rules in table order, a later one overriding an earlier one; a button no rule
// names stays enabled.
PagingControls ByTheRules(const ListTab& tab, const ListTabState& state) {
  // Everything starts enabled, so a page that no row matches keeps all buttons on; jump_box is
  // overwritten below in any case.
  PagingControls controls{true, true, true, true, true};
  for (const PagingRule& rule : tab.rules) {
    if (!RuleApplies(rule.condition, state.page, state.page_count)) continue;
    // Example: kSearchRules on page 1 of 5 matches only kOnFirst, which turns next on, previous
    // and first off, and keeps jump at its start value, on.
    for (auto [enabled, change] : {std::pair{&controls.next, rule.next}, {&controls.previous, rule.previous},
                                   {&controls.first, rule.first}, {&controls.jump, rule.jump}}) {
      if (change != ButtonSwitch::kKeep) *enabled = change == ButtonSwitch::kOn;
    }
  }
  // The jump box is never named by a rule and follows the jump button.
  controls.jump_box = controls.jump;
  return controls;
}

}  // namespace

PagingControls PagingControlsFor(const ListTab& tab, const ListTabState& state) {
  // All fields default to false, so this disables every control.
  if (state.page < 1 || state.page_count < 1 || state.view == PageView::kNone) return {};
  if (state.page_count == 1 && state.page == 1) return {};
  const bool pages_ahead = state.page < state.page_count;
  switch (state.source) {
    case PageSource::kList: return ByTheRules(tab, state);
    // From the ring, next stays on only while pages remain ahead.
    case PageSource::kRing: return {.next = pages_ahead, .jump = true, .jump_box = true};
    case PageSource::kRingAlone: return {.next = pages_ahead};
  }
  return {};
}

void UpdatePagingControls(const ListTab& tab) {
  const PagingControls enabled = PagingControlsFor(tab, ReadTabState(tab));
  const std::vector<ControlId> held = GridTurn::HeldControls(*tab.grid);
  for (auto [control, on] : {std::pair{tab.first_button, enabled.first}, {tab.previous_button, enabled.previous},
                             {tab.next_button, enabled.next}, {tab.jump_button, enabled.jump},
                             {tab.jump_box, enabled.jump_box}}) {
    // A held control is disabled even where the state enables it.
    const bool held_by_action = std::find(held.begin(), held.end(), control) != held.end();
    SetDisabled(control, !on || held_by_action);
  }
}
