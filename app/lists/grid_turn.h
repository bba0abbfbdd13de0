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
//   finds the tab as it is shown.
// - The taker tidies up. When the superseded action is still under way, the taker first
//   closes its loading state (bar 100, "完毕"); then it goes on with its own steps, as on a
//   tab at rest.
// - The paging controls follow the tab's state, never an action's memory: whenever an action
//   takes the tab, and whenever one that still holds it ends (however it returns), every
//   paging control is set from the tab's state, with the controls of the action under way
//   held disabled (UpdatePagingControls, app/lists/paging_controls.h). So nothing an action
//   disabled outlives it, whether it ran to its end or was superseded.
// - An action that changes nothing gives its turn back. A keyword search without results
//   returns the bar and the status to what they were, and the action it took the turn from
//   goes on as if it had never been interrupted, holding its controls again.
// - The search tab's first turn belongs to the start-up's load of the home list, from the
//   program's start: a search or reload made before that load comes supersedes it, and the
//   start-up worker's progress on the search tab's bar is shown only while it holds the turn.
//
// Actions that only show what is already in memory and never wait (the quick-find next
// page) take no turn. A pre-fill writes the boxes once, when its first eight pictures are in,
// and from then on only fills the ring, so such a page may be shown beside it.
//
// Window thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "app/lists/grid_controls.h"
#include "app/lists/paging_table.h"
#include "base/gbk_text.h"

class GridTurn {
 public:
  // Takes the tab's grid for an action that holds the given paging controls disabled while it
  // runs.
  [[nodiscard]] static GridTurn Take(const ListTab& tab, std::vector<ControlId> held = {});
  // The start-up's load of the home list: the grid's first turn, held only if no action has
  // taken the grid since the program started (InitGlobals). Until its page is shown the tab
  // has none to move from, so its paging controls stay as the window starts them.
  [[nodiscard]] static GridTurn FirstLoad(const ListTab& tab);

  // An action that still holds the turn is over: a later taker has nothing to tidy, and the
  // tab's paging controls follow its state.
  ~GridTurn();
  GridTurn(GridTurn&& other) noexcept;
  GridTurn(const GridTurn&) = delete;
  GridTurn& operator=(const GridTurn&) = delete;
  GridTurn& operator=(GridTurn&&) = delete;

  // No other action has taken the grid since this one took it.
  bool Held() const;

  // For an action that found nothing to change, while it still holds the turn: the bar and
  // the status as they were when it took the turn, and the turn back with the action it was
  // taken from.
  void GiveBack();

  // The grid's first turn is still held: the start-up work may show its progress on the
  // grid's bar (from its worker, through the window thread).
  static bool FirstLoadHeld(const GridControls& grid);
  // The paging controls that the action under way on the grid holds disabled; none when no
  // action is under way.
  static std::vector<ControlId> HeldControls(const GridControls& grid);

 private:
  struct Holder {
    uint64_t serial = 0;
    bool under_way = false;
    std::vector<ControlId> held;
  };
  // What the taker found, so that a give-back can put it back.
  struct Marks {
    int32_t bar = 0;
    GbkText status;
  };

  GridTurn(const ListTab* tab, uint64_t serial, Holder previous, Marks marks);
  static Holder& HolderOf(const GridControls& grid);
  static uint64_t& LastSerial();
  friend void ResetGridTurns();

  const ListTab* tab_;  // null once given back
  uint64_t serial_;
  Holder previous_;
  Marks marks_;
};

// Program start (InitGlobals): every grid back at its first turn, none under way.
void ResetGridTurns();
