#include "app/lists/grid_turn.h"

#include <map>
#include <utility>

#include "app/lists/paging_controls.h"
#include "app/windows/main_window_controls.h"
#include "app/windows/window_numbers.h"
#include "runtime/properties.h"

GridTurn::Holder& GridTurn::HolderOf(const GridControls& grid) {
  static std::map<const GridControls*, Holder> holders;  // window thread
  return holders[&grid];
}

uint64_t& GridTurn::LastSerial() {
  static uint64_t last = 0;  // window thread; serial 0 is every grid's first turn
  return last;
}

GridTurn GridTurn::Take(const ListTab& tab, std::vector<ControlId> held) {
  const GridControls& grid = *tab.grid;
  Holder& holder = HolderOf(grid);
  Marks marks;
  marks.bar = ReadNumber(grid.progress_bar, Property::kProgressPosition);
  marks.status = PropertyReadText(MainWindow, grid.status_label, Property::kCaption);

  Holder previous = std::exchange(holder, Holder{++LastSerial(), true, std::move(held)});
  // The superseded action will never finish its own steps: its loading state ends here, and
  // the controls it held follow the tab's state again.
  if (previous.under_way && marks.bar != 100) EndLoading(grid);
  UpdatePagingControls(tab);
  return GridTurn(&tab, holder.serial, std::move(previous), std::move(marks));
}

GridTurn GridTurn::FirstLoad(const ListTab& tab) {
  Holder& holder = HolderOf(*tab.grid);
  if (holder.serial == 0) holder.under_way = true;
  return GridTurn(&tab, 0, Holder{}, Marks{});
}

GridTurn::GridTurn(const ListTab* tab, uint64_t serial, Holder previous, Marks marks)
    : tab_(tab), serial_(serial), previous_(std::move(previous)), marks_(std::move(marks)) {}

GridTurn::GridTurn(GridTurn&& other) noexcept
    : tab_(std::exchange(other.tab_, nullptr)),
      serial_(other.serial_),
      previous_(std::move(other.previous_)),
      marks_(std::move(other.marks_)) {}

GridTurn::~GridTurn() {
  if (!Held()) return;
  Holder& holder = HolderOf(*tab_->grid);
  holder.under_way = false;
  holder.held.clear();
  UpdatePagingControls(*tab_);
}

bool GridTurn::Held() const { return tab_ != nullptr && HolderOf(*tab_->grid).serial == serial_; }

void GridTurn::GiveBack() {
  if (!Held()) return;
  const ListTab& tab = *std::exchange(tab_, nullptr);
  HolderOf(*tab.grid) = previous_;
  SetProgress(tab.grid->progress_bar, marks_.bar);
  SetCaption(tab.grid->status_label, marks_.status);
  UpdatePagingControls(tab);
}

bool GridTurn::FirstLoadHeld(const GridControls& grid) { return HolderOf(grid).serial == 0; }

std::vector<ControlId> GridTurn::HeldControls(const GridControls& grid) {
  const Holder& holder = HolderOf(grid);
  return holder.under_way ? holder.held : std::vector<ControlId>{};
}

void ResetGridTurns() {
  for (const GridControls* grid : {&kSearchGrid, &kSetsGrid, &kEditGrid}) GridTurn::HolderOf(*grid) = {};
  GridTurn::LastSerial() = 0;
}
