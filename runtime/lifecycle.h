// The run's end as the program and the test hooks both perform it.
#pragma once

namespace runtime_detail {

// Runs, once each and in the order of registration, the callbacks ExitCallbackRegister
// collected, and forgets them. Window thread only.
void RunExitCallbacks();

}  // namespace runtime_detail
