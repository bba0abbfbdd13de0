/*
 * Raises a control's events by finding the loaded window and the handler bound to the control and
 * event, then stamping the window, control and event kind into the arguments. When the window has
 * no owning worker the handler runs at once and its result is the outcome; otherwise the call is
 * posted to the owner's thread, and a true result sends accepted_later back to the window thread.
 * The mouse helpers build the arguments, a position and key-state bits or nothing, and go through
 * RaiseEvent.
 */
#include "runtime/events.h"

#include <QMouseEvent>

#include "runtime/dispatch.h"
#include "runtime/window_registry.h"

namespace runtime_detail {

EventOutcome RaiseEvent(const ControlAddress& address, EventKind event, EventArgs args,
                        std::function<void()> accepted_later) {
  std::shared_ptr<LoadedWindow> window = FindWindow(address.window);
  // A window found under the id but with another instance is not the one the address was taken
  // from, so it counts as gone.
  if (!window || window->instance != address.instance) return EventOutcome::kNoHandler;
  EventHandler handler = FindHandler(*window->description, address.control, event);
  if (handler == nullptr) return EventOutcome::kNoHandler;
  args.window = address.window;
  args.control = address.control;
  args.event = event;
  if (!window->owner) return handler(args) ? EventOutcome::kAccepted : EventOutcome::kRefused;
  // The lambda holds its own copies of the handler and arguments; accepted_later runs only when it
  // was given and the handler gives true. A failed post is reported as no handler.
  const bool handed = PostToThread(window->owner, [handler, args, accepted_later = std::move(accepted_later)] {
    if (handler(args) && accepted_later) PostToWindowThread(accepted_later);
  });
  return handed ? EventOutcome::kHandedOver : EventOutcome::kNoHandler;
}

void RaisePlainMouseEvent(const ControlAddress& address, EventKind event, const QMouseEvent& mouse) {
  EventArgs args;
  const QPoint position = mouse.position().toPoint();
  args.x = position.x();
  args.y = position.y();
  const Qt::MouseButtons buttons = mouse.buttons();
  const Qt::KeyboardModifiers modifiers = mouse.modifiers();
  // The bits add up: the left button held with shift gives 1 | 4 = 5.
  args.keys = (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
              (modifiers & Qt::ShiftModifier ? 4 : 0) | (modifiers & Qt::ControlModifier ? 8 : 0) |
              (buttons & Qt::MiddleButton ? 16 : 0);
  RaiseEvent(address, event, args);
}

void RaiseKitMouseEvent(const ControlAddress& address, EventKind event) { RaiseEvent(address, event); }

std::optional<EventKind> PressEventOf(const QMouseEvent& mouse) {
  if (mouse.button() == Qt::LeftButton) return EventKind::kLeftPress;
  if (mouse.button() == Qt::RightButton) return EventKind::kRightPress;
  return std::nullopt;
}

}  // namespace runtime_detail
