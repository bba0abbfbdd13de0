#include "app/lists/grid_turn.h"

#include <map>
#include <utility>

#include "app/windows/window_numbers.h"
#include "app/windows/main_window_controls.h"
#include "runtime/properties.h"

GridTurn::Holder& GridTurn::HolderOf(const GridControls& grid) {
  static std::map<const GridControls*, Holder> holders;  // window thread
  return holders[&grid];
}

uint64_t& GridTurn::LastSerial() {
  static uint64_t last = 0;  // window thread; serial 0 is every grid's first turn
  return last;
}

GridTurn GridTurn::Take(const GridControls& grid, std::vector<ControlId> held) {
  Holder& holder = HolderOf(grid);
  Marks marks;
  marks.bar = ReadNumber(grid.progress_bar, Property::kProgressPosition);
  marks.status = PropertyReadText(MainWindow, grid.status_label, Property::kCaption);
  std::vector<ControlId> touched = holder.held;
  touched.insert(touched.end(), held.begin(), held.end());
  for (ControlId control : touched) {
    marks.disabled.emplace_back(control, ReadNumber(control, Property::kDisabled));
  }

  Holder previous = std::exchange(holder, Holder{++LastSerial(), true, std::move(held)});
  if (previous.under_way) {
    // The superseded action will never finish its own steps: what it holds is let go here.
    for (ControlId control : previous.held) SetDisabled(control, false);
    if (marks.bar != 100) EndLoading(grid);
  }
  return GridTurn(&grid, holder.serial, std::move(previous), std::move(marks));
}

GridTurn GridTurn::FirstLoad(const GridControls& grid) {
  Holder& holder = HolderOf(grid);
  if (holder.serial == 0) holder.under_way = true;
  return GridTurn(&grid, 0, Holder{}, Marks{});
}

GridTurn::GridTurn(const GridControls* grid, uint64_t serial, Holder previous, Marks marks)
    : grid_(grid), serial_(serial), previous_(std::move(previous)), marks_(std::move(marks)) {}

GridTurn::GridTurn(GridTurn&& other) noexcept
    : grid_(std::exchange(other.grid_, nullptr)),
      serial_(other.serial_),
      previous_(std::move(other.previous_)),
      marks_(std::move(other.marks_)) {}

GridTurn::~GridTurn() {
  if (Held()) HolderOf(*grid_).under_way = false;
}

bool GridTurn::Held() const { return grid_ != nullptr && HolderOf(*grid_).serial == serial_; }

void GridTurn::GiveBack() {
  if (!Held()) return;
  const GridControls& grid = *grid_;
  HolderOf(grid) = previous_;
  SetProgress(grid.progress_bar, marks_.bar);
  SetCaption(grid.status_label, marks_.status);
  for (const auto& [control, disabled] : marks_.disabled) SetDisabled(control, disabled == 1);
  grid_ = nullptr;
}

bool GridTurn::FirstLoadHeld(const GridControls& grid) { return HolderOf(grid).serial == 0; }

void ResetGridTurns() {
  for (const GridControls* grid : {&kSearchGrid, &kSetsGrid, &kEditGrid}) GridTurn::HolderOf(*grid) = {};
  GridTurn::LastSerial() = 0;
}
