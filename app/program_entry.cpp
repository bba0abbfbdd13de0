/*
 * Starts the run time with every window's description, logs failed requests, creates the
 * program-wide arrays and rings, and registers their release for exit. It then opens MainWindow
 * and runs the message loop until the last window has gone. The order matters: everything the
 * handlers and workers share exists before MainWindow's created event can start any of them.
 */
#include "app/program_entry.h"

#include "app/endpoints.h"
#include "app/lists/grid_turn.h"
#include "app/program_state.h"
#include "app/windows/window_numbers.h"
#include "runtime/log_categories.h"
#include "runtime/runtime.h"
#include "web/http_transfer.h"
#include "web/request_failures.h"

int ProgramEntry() {
  RuntimeStart(AllWindowDescriptions());
  // The environment is read once, before any handler or worker can ask.
  SetExtraCaFile(ProgramEndpoints().extra_ca_file);
  // The listener goes in before any window opens, so failures from the start-up work are logged
  // too.
  LogRequestFailures();
  InitGlobals();
  // This is registered only after InitGlobals, so the end routine never runs on arrays that were
  // not yet created.
  ExitCallbackRegister(FreeGlobals);
  StartWindowLoad(MainWindow);
  MessageLoopRun();
  return 0;
}

void LogRequestFailures() {
  InstallRequestFailureListener([](const RequestFailure& failure) {
    qCWarning(WebLog).noquote().nospace() << failure.what << " failed: " << QString::fromStdString(failure.address)
                                          << ": " << QString::fromStdString(failure.reason);
  });
}

void InitGlobals() {
  gif_cache_files = TextArray();
  sets_image_urls = TextArray();
  RingInit(sets_ring);
  {
    // Only the home and search lists are under shared_state_lock. The other arrays here belong to
    // the window thread.
    std::lock_guard lock(shared_state_lock);
    home_image_urls = TextArray();
    search_image_urls = TextArray();
  }
  // Rings are set up outside the block above, since a ring's own lock is never taken together with
  // shared_state_lock.
  RingInit(search_ring);
  edit_tab_image_urls = TextArray();
  ResetGridTurns();
}

void FreeGlobals() {
  {
    std::lock_guard lock(shared_state_lock);
    favourite_dir = GbkText();
    stored_favourite_dir = GbkText();
    home_image_urls.Clear();
    search_image_urls.Clear();
    group_join_key = GbkText();
  }
  // The rings are closed after the locked block ends, each under its own lock, keeping the rule
  // that no two of these locks are held at once.
  RingClose(sets_ring);
  RingClose(search_ring);
  gif_cache_files.Clear();
  sets_image_urls.Clear();
  search_url_prefix = GbkText();
  editor_loaded_picture = ByteArray();
  edit_tab_image_urls.Clear();
  update_share_id = GbkText();
}
