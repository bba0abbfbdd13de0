// One action at a time on a list tab: the rule every handler follows while it waits.
//
// While a handler waits on the window thread (for a list page, while a page is cut into its
// picture addresses, for a picture, while a message box is open) the window's messages run,
// and with them any other handler: a close, a repaint or a second click is served at once,
// and that second handler runs to its end inside the first one's wait. Whatever the order,
// a tab must end up showing what the user asked for last, with its state to match. So:
//
// - Every action that changes what a list tab shows (a paging move, a page jump, a keyword
//   search, the home-list reload, a quick-find switch, a tab's first load) takes the tab's
//   turn before it writes anything of the tab: its grid, labels, paging controls, state or
//   ring. Taking it supersedes the action that held it.
// - After every wait the action asks Held(). Once another action has taken the turn it
//   returns at once: it writes no control, no program-wide variable, no ring, and starts no
//   worker.
// - Nothing is changed ahead of a wait. The tab's mode, URL list, site page, page and counts
//   are written once what they describe has arrived, so a handler that runs during the wait
//   finds the tab as it is shown. A list a first load has read but whose first page is still
//   to come stands in the state as a page not yet on show (PageView::kNone): the labels and
//   the boxes go on showing the page before until its pictures come, and they come together.
// - What a tab says about itself follows its state, never an action's memory: whenever an
//   action takes the tab, and whenever one that still holds it ends (however it returns),
//   its paging controls, status and labels are set from its state and from the action under
//   way (UpdateTabView, app/lists/tab_view.h). So nothing an action wrote outlives it,
//   whether it ran to its end or was superseded, and the superseded one needs no tidying.
// - The tab is busy while the action under way has marked its load (MarkLoading): a paging
//   click then moves nothing. Busy comes from the turn, never from a widget.
// - An action that changes nothing gives its turn back. A keyword search without results
//   hands the tab back to the action it took the turn from, which goes on as if it had never
//   been interrupted, holding its controls and showing its progress again.
// - The search tab's first turn belongs to the start-up's load of the home list, under way
//   from the program's start: a search or reload made before that load comes supersedes it,
//   and the start-up work's progress shows on the tab only while that turn is held.
//
// Actions that only show what is already in memory and never wait (the quick-find next
// page) take no turn. A first page through the quick-find ring holds the tab only until its
// eight pictures are on show; the rest of its list fills the ring in the background
// (app/lists/ring_prefetch.h), so the next page may be shown at once.
//
// Window thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/lists/grid_controls.h"
#include "app/lists/paging_table.h"

class GridTurn {
 public:
  // Takes the tab's grid for an action that holds the given paging controls disabled while it
  // runs.
  [[nodiscard]] static GridTurn Take(const ListTab& tab, std::vector<ControlId> held = {});
  // The start-up's load of the home list: the grid's first turn, held only if no action has
  // taken the grid since the program started (ResetGridTurns). Until its page is shown the
  // tab has none to move from, so its paging controls stay as the window starts them.
  [[nodiscard]] static GridTurn FirstLoad(const ListTab& tab);

  // An action that still holds the turn is over: the tab's controls, status and labels follow
  // its state.
  ~GridTurn();
  GridTurn(GridTurn&& other) noexcept;
  GridTurn(const GridTurn&) = delete;
  GridTurn& operator=(const GridTurn&) = delete;
  GridTurn& operator=(GridTurn&&) = delete;

  // No other action has taken the grid since this one took it.
  bool Held() const;

  // While the turn is held: the tab is loading from here (busy, "载入中." and the bar at 10),
  // and then the bar shows how far the load has come.
  void MarkLoading() const;
  void ShowProgress(int32_t position) const;

  // For an action that found nothing to change, while it still holds the turn: the turn back
  // with the action it was taken from, and the tab as that one had it.
  void GiveBack();

  // The action under way on the grid has marked its load: a paging click moves nothing.
  static bool Busy(const GridControls& grid);
  // The bar's position while the action under way has marked its load; none otherwise.
  static std::optional<int32_t> LoadingProgress(const GridControls& grid);
  // The grid's first turn is still held: the start-up work may show its progress on the
  // grid's bar (from its worker, through the window thread).
  static bool FirstLoadHeld(const GridControls& grid);
  // The start-up work's progress, shown on the tab while its first turn is held.
  static void ShowFirstLoadProgress(const ListTab& tab, int32_t position);
  // The paging controls that the action under way on the grid holds disabled; none when no
  // action is under way.
  static std::vector<ControlId> HeldControls(const GridControls& grid);

 private:
  struct Holder {
    uint64_t serial = 0;
    bool under_way = false;
    bool marked = false;  // its load is marked: the tab is busy and shows progress
    int32_t progress = 0;
    std::vector<ControlId> held;
  };

  GridTurn(const ListTab* tab, uint64_t serial, Holder previous);
  static Holder& HolderOf(const GridControls& grid);
  static uint64_t& LastSerial();
  friend void ResetGridTurns();

  const ListTab* tab_;  // null once given back
  uint64_t serial_;
  Holder previous_;
};

// Program start (InitGlobals): every grid back at its first turn; the search tab's, the
// start-up's load of the home list, under way and marked.
void ResetGridTurns();
