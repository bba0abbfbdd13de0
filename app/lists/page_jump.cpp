#include "app/lists/page_jump.h"

#include <cmath>

#include "app/lists/list_loading.h"
#include "app/lists/paging.h"
#include "app/lists/paging_table.h"
#include "app/lists/tab_view.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "base/text_ops.h"
#include "runtime/properties.h"

namespace {

GbkText JumpBoxText(const ListTab& tab) { return PropertyReadText(MainWindow, tab.jump_box, Property::kText); }

// The typed page held to 1..count; the box shows the page it was turned into.
int32_t WantedPage(const ListTab& tab, int32_t page_count) {
  const GbkText typed = JumpBoxText(tab);
  const double value = ValueToNumber(typed);
  if (typed.IsEmpty() || typed == GbkText("0") || value < 1) {
    PropertyWrite(MainWindow, tab.jump_box, Property::kText, GbkText("1"));
  } else if (value - page_count > kNumberTolerance) {
    PropertyWrite(MainWindow, tab.jump_box, Property::kText, ValueToText(page_count));
  }
  return ValueToInt(JumpBoxText(tab));
}

void JumpOn(const ListTab& tab) {
  const ListTabState state = ReadTabState(tab);
  // Before the first load there is no last page to hold the number to, and page 0 would
  // start at item -7: the jump waits for a page count.
  if (state.page_count < 1) {
    UpdateTabView(tab);
    return;
  }
  const GridTurn turn = GridTurn::Take(tab, {tab.jump_button});
  MarkLoadingBeforeRequest(tab, turn);
  const int32_t page = WantedPage(tab, state.page_count);
  const int32_t m = tab.pages_per_site_page;
  // The list page is requested every time, also when it is the one loaded.
  if (!MoveToPage(tab, turn, page, (page + m - 1) / m, ((page - 1) % m) * kPicturesPerPage + 1, /*request=*/true)) return;
  RunPagingRules(tab);
}

}  // namespace

bool JumpToPage(const EventArgs& args) {
  if (const ListTab* tab = ListTabOfControl(args.control)) JumpOn(*tab);
  return true;
}

bool JumpOnEnter(const EventArgs& args) {
  if (args.character != kEnterCharacter) return true;
  if (const ListTab* tab = ListTabOfControl(args.control)) JumpOn(*tab);
  return true;
}

bool ClearJumpBoxOnFocus(const EventArgs& args) {
  PropertyWrite(MainWindow, args.control, Property::kText, GbkText());
  return true;
}
