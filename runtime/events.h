// Raising a control's events: the bound handler runs on the thread that loaded the window.
#pragma once

#include <functional>

#include "runtime/control.h"

class QMouseEvent;

namespace runtime_detail {

enum class EventOutcome {
  kNoHandler,   // nothing is bound, or the window is gone
  kAccepted,    // the handler ran here and gave true
  kRefused,     // the handler ran here and gave false
  kHandedOver,  // the handler will run on the worker that loaded the window
};

// Window thread only. When the handler is handed over and later gives true, accepted_later
// runs on the window thread.
EventOutcome RaiseEvent(const ControlAddress& address, EventKind event, EventArgs args = {},
                        std::function<void()> accepted_later = nullptr);

// Mouse events as the plain controls report them: the position within the control and the
// key state (1 left button, 2 right button, 4 shift, 8 control, 16 middle button).
void RaisePlainMouseEvent(const ControlAddress& address, EventKind event, const QMouseEvent& mouse);
// Mouse events of the kit: two words that say nothing.
void RaiseKitMouseEvent(const ControlAddress& address, EventKind event);
// The press events of a mouse button, by button: kLeftPress, kRightPress or nothing.
std::optional<EventKind> PressEventOf(const QMouseEvent& mouse);

}  // namespace runtime_detail
