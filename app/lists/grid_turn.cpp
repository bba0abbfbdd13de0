/*
 * Keeps one Holder per grid, keyed by the grid's address, plus one serial counter shared by all
 * grids. Take stamps a new serial and keeps the replaced Holder so that GiveBack can restore it.
 * Held compares the grid's stored serial with the action's own, so any later Take makes every
 * older GridTurn on that grid inert.
 */
#include "app/lists/grid_turn.h"

#include <map>
#include <utility>

#include "app/lists/tab_view.h"

GridTurn::Holder& GridTurn::HolderOf(const GridControls& grid) {
  static std::map<const GridControls*, Holder> holders;  // window thread
  return holders[&grid];
}

uint64_t& GridTurn::LastSerial() {
  static uint64_t last = 0;  // window thread; serial 0 is every grid's first turn
  return last;
}

GridTurn GridTurn::Take(const ListTab& tab, std::vector<ControlId> held) {
  Holder& holder = HolderOf(*tab.grid);
  // The counter is raised before it is stored, so the first Take gets serial 1. That never equals
  // FirstLoad's 0, so any Take ends the start-up's turn.
  Holder previous = std::exchange(holder, Holder{.serial = ++LastSerial(), .under_way = true, .held = std::move(held)});
  // The superseded action will never finish its own steps: the tab follows its state, with
  // this action's controls held.
  UpdateTabView(tab);
  return GridTurn(&tab, holder.serial, std::move(previous));
}

GridTurn GridTurn::FirstLoad(const ListTab& tab) { return GridTurn(&tab, 0, Holder{}); }

GridTurn::GridTurn(const ListTab* tab, uint64_t serial, Holder previous)
    : tab_(tab), serial_(serial), previous_(std::move(previous)) {}

// The moved-from turn loses its tab, so only the new object can end the turn or give it back.
GridTurn::GridTurn(GridTurn&& other) noexcept
    : tab_(std::exchange(other.tab_, nullptr)), serial_(other.serial_), previous_(std::move(other.previous_)) {}

GridTurn::~GridTurn() {
  if (!Held()) return;
  Holder& holder = HolderOf(*tab_->grid);
  // The serial stays. under_way, marked, progress and the held controls return to their defaults,
  // so Busy turns false and no control stays held.
  holder = Holder{.serial = holder.serial};
  UpdateTabView(*tab_);
}

bool GridTurn::Held() const { return tab_ != nullptr && HolderOf(*tab_->grid).serial == serial_; }

void GridTurn::MarkLoading() const {
  if (!Held()) return;
  Holder& holder = HolderOf(*tab_->grid);
  holder.marked = true;
  holder.progress = 10;
  UpdateTabStatus(*tab_);
}

void GridTurn::ShowProgress(int32_t position) const {
  if (!Held()) return;
  HolderOf(*tab_->grid).progress = position;
  UpdateTabStatus(*tab_);
}

void GridTurn::GiveBack() {
  if (!Held()) return;
  const ListTab& tab = *std::exchange(tab_, nullptr);
  // Restoring the previous Holder, serial included, makes the superseded action's Held() true
  // again, so it goes on with its own controls and progress.
  HolderOf(*tab.grid) = previous_;
  UpdateTabView(tab);
}

bool GridTurn::Busy(const GridControls& grid) {
  const Holder& holder = HolderOf(grid);
  // Both flags are needed. A Take leaves marked false until MarkLoading, so an action that has not
  // yet started loading does not block paging.
  return holder.under_way && holder.marked;
}

std::optional<int32_t> GridTurn::LoadingProgress(const GridControls& grid) {
  if (!Busy(grid)) return std::nullopt;
  return HolderOf(grid).progress;
}

bool GridTurn::FirstLoadHeld(const GridControls& grid) { return HolderOf(grid).serial == 0; }

void GridTurn::ShowFirstLoadProgress(const ListTab& tab, int32_t position) {
  if (!FirstLoadHeld(*tab.grid)) return;
  HolderOf(*tab.grid).progress = position;
  UpdateTabStatus(tab);
}

std::vector<ControlId> GridTurn::HeldControls(const GridControls& grid) {
  const Holder& holder = HolderOf(grid);
  return holder.under_way ? holder.held : std::vector<ControlId>{};
}

void ResetGridTurns() {
  for (const GridControls* grid : {&kSetsGrid, &kEditGrid}) GridTurn::HolderOf(*grid) = {};
  // Serial 0 with under_way and marked set means the search tab starts busy, held by the turn that
  // FirstLoad returns.
  GridTurn::HolderOf(kSearchGrid) = GridTurn::Holder{.under_way = true, .marked = true};
  GridTurn::LastSerial() = 0;
}
