/*
 * Keeps the window thread's record of loaded windows: the descriptions given at start, a map from
 * window id to its LoadedWindow, counters for instances and handles, and the loop that
 * RunUntilNoWindow waits in. BuildWindow makes a window hidden and records it, and ShowWindow
 * shows it later. Destruction first marks a window as destroying, then runs its will-be-destroyed
 * handler on its owner's thread, and finally RemoveWindow removes it and the windows it owns. An
 * instance number passed along each step makes a call meant for an earlier load of the same window
 * do nothing. When the map empties, the running loop quits.
 */
#include "runtime/window_registry.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <vector>

#include "runtime/window_widget.h"

namespace runtime_detail {

namespace {

// Only pointers are kept; FindDescription skips null entries, and the first entry with a matching
// id wins.
std::vector<const WindowDescription*> descriptions;
// Keyed by window id, so at most one instance of a window is loaded at a time; the shared_ptr
// keeps an entry usable by a caller that still holds it after erasure.
std::map<WindowId, std::shared_ptr<LoadedWindow>> loaded;
// Incremented before use, so the first instance is 1 and 0 never names a loaded window.
uint64_t last_instance = 0;
// Likewise starts handles at 1, so 0 stays the "no system window" result of HandleOf.
SystemWindow last_handle = 0;
// Points at RunUntilNoWindow's stack loop, and only while that loop runs.
QEventLoop* message_loop = nullptr;

EventArgs WindowEventArgs(WindowId window, EventKind event) {
  EventArgs args;
  args.window = window;
  args.control = kWindowItself;
  args.event = event;
  return args;
}

// Controls on a tab page that the description lists before the page go onto it now.
void PutControlsOnTheirPages(LoadedWindow& window) {
  for (const ControlDescription& description : window.description->controls) {
    if (description.parent == kWindowItself) continue;
    auto control = window.controls.find(description.number);
    auto page = window.controls.find(description.parent);
    if (control == window.controls.end() || page == window.controls.end()) continue;
    QWidget* widget = control->second->Widget();
    QWidget* page_widget = page->second->Widget();
    if (widget == nullptr || page_widget == nullptr || widget->parentWidget() == page_widget) continue;
    widget->setParent(page_widget);
    // The description's position is applied again, now relative to the page rather than the
    // window.
    widget->setGeometry(description.left, description.top, description.width, description.height);
    // Qt hides a widget whose parent changes, so its visibility is restored from the description.
    widget->setVisible(description.visible);
  }
}

}  // namespace

void SetDescriptions(std::span<const WindowDescription* const> windows) {
  descriptions.assign(windows.begin(), windows.end());
}

const WindowDescription* FindDescription(WindowId window) {
  for (const WindowDescription* description : descriptions) {
    if (description != nullptr && description->id == window) return description;
  }
  return nullptr;
}

// The first binding that matches wins; null when the description binds nothing.
EventHandler FindHandler(const WindowDescription& description, ControlId control, EventKind event) {
  for (const EventBinding& binding : description.events) {
    if (binding.control == control && binding.event == event) return binding.handler;
  }
  return nullptr;
}

std::shared_ptr<LoadedWindow> FindWindow(WindowId window) {
  auto found = loaded.find(window);
  return found == loaded.end() ? nullptr : found->second;
}

Control* ControlOf(WindowId window, ControlId control) {
  std::shared_ptr<LoadedWindow> found = FindWindow(window);
  // A window whose widget went with its owner's has no controls left.
  if (!found || !found->widget) return nullptr;
  auto entry = found->controls.find(control);
  return entry == found->controls.end() ? nullptr : entry->second;
}

Control* ControlAt(const ControlAddress& address) {
  std::shared_ptr<LoadedWindow> found = FindWindow(address.window);
  // Rejects an address kept from an earlier load of the same window.
  if (!found || found->instance != address.instance) return nullptr;
  return ControlOf(address.window, address.control);
}

bool AnyWindowLoaded() { return !loaded.empty(); }

std::optional<BuiltWindow> BuildWindow(WindowId id, std::shared_ptr<ThreadContext> owner,
                                       std::optional<WindowId> parent) {
  const WindowDescription* description = FindDescription(id);
  if (description == nullptr) return std::nullopt;
  // An already loaded window is only brought forward; the result carries instance 0 and no created
  // handler.
  if (std::shared_ptr<LoadedWindow> existing = FindWindow(id)) {
    if (existing->widget && !existing->destroying) {
      existing->widget->raise();
      existing->widget->activateWindow();
    }
    BuiltWindow built;
    built.already_loaded = true;
    return built;
  }
  auto window = std::make_shared<LoadedWindow>();
  window->description = description;
  window->instance = ++last_instance;
  window->owner = std::move(owner);
  QWidget* owner_widget = nullptr;
  if (parent) {
    std::shared_ptr<LoadedWindow> parent_window = FindWindow(*parent);
    // A parent that is not loaded, or whose widget is gone, is ignored: the window gets no owner
    // widget and is not destroyed with it.
    if (parent_window && parent_window->widget) {
      owner_widget = parent_window->widget;
      window->parent = parent;
    }
  }
  auto* widget = new WindowWidget({id, window->instance, kWindowItself}, *description, owner_widget);
  window->widget = widget;
  window->controls[kWindowItself] = widget;
  for (const ControlDescription& control : description->controls) {
    QWidget* host = widget;
    // A page listed before its controls hosts them here; otherwise the control starts on the
    // window and PutControlsOnTheirPages moves it.
    if (control.parent != kWindowItself) {
      auto page = window->controls.find(control.parent);
      if (page != window->controls.end() && page->second->Widget() != nullptr) host = page->second->Widget();
    }
    if (Control* made = MakeControl({id, window->instance, control.number}, control, host)) {
      window->controls[control.number] = made;
    }
  }
  PutControlsOnTheirPages(*window);
  for (auto& [number, control] : window->controls) {
    // Each kWindowEx control goes to the bottom of its siblings' stacking order.
    if (control->Kind() == ControlKind::kWindowEx) control->Widget()->lower();
  }
  // Recorded only once all its controls are made.
  loaded[id] = window;
  BuiltWindow built;
  built.instance = window->instance;
  built.life = window->life;
  built.created = FindHandler(*description, kWindowItself, EventKind::kCreated);
  return built;
}

void ShowWindow(WindowId id, uint64_t instance, bool modal) {
  std::shared_ptr<LoadedWindow> window = FindWindow(id);
  if (!window || window->instance != instance || window->destroying || !window->widget) return;
  // A worker's modal window disables nothing: its loop is the worker's own.
  if (modal && !window->owner) window->widget->setWindowModality(Qt::ApplicationModal);
  window->widget->show();
  window->widget->raise();
  window->widget->activateWindow();
}

void DestroyFromWindowThread(WindowId id) {
  std::shared_ptr<LoadedWindow> window = FindWindow(id);
  if (!window || window->destroying) return;
  // Set before the handler runs, so a second destroy or close meanwhile returns at the check
  // above.
  window->destroying = true;
  const uint64_t instance = window->instance;
  EventHandler handler = FindHandler(*window->description, kWindowItself, EventKind::kWillBeDestroyed);
  const EventArgs args = WindowEventArgs(id, EventKind::kWillBeDestroyed);
  if (!window->owner) {
    if (handler != nullptr) handler(args);
    RemoveWindow(id, instance);
    return;
  }
  // A worker's window runs its handler on the worker, which hands the removal back to the window
  // thread; if the post fails, the window is removed without its event.
  const bool handed = PostToThread(window->owner, [handler, args, id, instance] {
    if (handler != nullptr) handler(args);
    OnWindowThreadVoid([id, instance] { RemoveWindow(id, instance); });
  });
  if (!handed) RemoveWindow(id, instance);
}

std::optional<EventHandler> ClaimOwnWindow(WindowId id, const std::shared_ptr<ThreadContext>& owner,
                                           uint64_t* instance) {
  std::shared_ptr<LoadedWindow> window = FindWindow(id);
  if (!window || window->destroying || window->owner != owner) return std::nullopt;
  window->destroying = true;
  *instance = window->instance;
  return FindHandler(*window->description, kWindowItself, EventKind::kWillBeDestroyed);
}

void RemoveWindow(WindowId id, uint64_t instance) {
  std::shared_ptr<LoadedWindow> window = FindWindow(id);
  // A stale instance, for example after the window was reloaded meanwhile, removes nothing.
  if (!window || window->instance != instance) return;
  std::vector<WindowId> owned;
  for (const auto& [other_id, other] : loaded) {
    if (other->parent == id) owned.push_back(other_id);
  }
  // Owned windows go first, each with its own will-be-destroyed event; for a worker-owned one this
  // only starts it.
  for (WindowId other : owned) DestroyFromWindowThread(other);
  // Erased before its widget goes, so lookups made while dialogs are rejected no longer find it.
  loaded.erase(id);
  if (window->widget) {
    // Dialogs it owns go with it, answered as cancelled.
    for (QDialog* dialog : window->widget->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) dialog->reject();
    window->widget->hide();
    // Deferred deletion, since this can run inside the widget's own closeEvent.
    window->widget->deleteLater();
  }
  MarkGone(window->life);
  if (loaded.empty() && message_loop != nullptr) message_loop->quit();
}

void RemoveAllWindows() {
  std::map<WindowId, std::shared_ptr<LoadedWindow>> removed;
  // Swapped out first, so the map is already empty while the widgets are dropped.
  removed.swap(loaded);
  for (auto& [id, window] : removed) {
    if (window->widget) {
      window->widget->hide();
      window->widget->deleteLater();
    }
    MarkGone(window->life);
  }
  // Runs the queued deferred deletions now, so the widgets are gone when this returns.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (message_loop != nullptr) message_loop->quit();
}

SystemWindow HandleOf(WindowId id, ControlId control) {
  std::shared_ptr<LoadedWindow> window = FindWindow(id);
  if (!window || ControlOf(id, control) == nullptr) return 0;
  // Given out on first request and kept per window: the same control gives the same number until
  // its window is removed, and a reloaded window gets new numbers.
  SystemWindow& handle = window->handles[control];
  if (handle == 0) handle = ++last_handle;
  return handle;
}

QWidget* WidgetOfHandle(SystemWindow handle) {
  if (handle == 0) return nullptr;
  for (const auto& [id, window] : loaded) {
    for (const auto& [control, control_handle] : window->handles) {
      if (control_handle != handle) continue;
      Control* found = ControlOf(id, control);
      // Numbers are unique across windows, so the first match ends the search.
      return found != nullptr ? found->Widget() : nullptr;
    }
  }
  return nullptr;
}

bool MessageLoopOver() { return message_loop != nullptr && loaded.empty(); }

void RunUntilNoWindow() {
  if (loaded.empty()) return;
  QEventLoop loop;
  message_loop = &loop;
  // Returns when RemoveWindow or RemoveAllWindows quits it.
  loop.exec();
  message_loop = nullptr;
}

}  // namespace runtime_detail
