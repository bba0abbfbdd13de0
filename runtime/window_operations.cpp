// Loading, destroying, moving and addressing windows, from any thread.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "base/runtime_hooks.h"
#include "runtime/dispatch.h"
#include "runtime/pictures.h"
#include "runtime/window_registry.h"
#include "runtime/windows.h"

using namespace runtime_detail;

namespace {

EventArgs CreatedArgs(WindowId window) {
  EventArgs args;
  args.window = window;
  args.control = kWindowItself;
  args.event = EventKind::kCreated;
  return args;
}

bool LoadOnWindowThread(WindowId window, bool modal, std::optional<WindowId> parent) {
  std::optional<BuiltWindow> built = BuildWindow(window, nullptr, parent);
  if (!built) return false;
  if (built->already_loaded) return true;
  if (built->created != nullptr) built->created(CreatedArgs(window));
  ShowWindow(window, built->instance, modal);
  if (modal) {
    WaitOnWindowThread([life = built->life] { return Gone(life); });
    EndProgramIfLastWindowGone();
  }
  return true;
}

bool LoadOnWorker(WindowId window, bool modal, std::optional<WindowId> parent) {
  std::shared_ptr<ThreadContext> self = CallingThreadContext();
  std::optional<BuiltWindow> built = OnWindowThread<std::optional<BuiltWindow>>(
      [window, self, parent] { return BuildWindow(window, self, parent); }, std::nullopt);
  if (!built) return false;
  if (built->already_loaded) return true;
  // The window is this worker's: its created event runs here, and so do its other
  // handlers, whenever this worker lets them run.
  if (built->created != nullptr) built->created(CreatedArgs(window));
  OnWindowThreadVoid([window, instance = built->instance, modal] { ShowWindow(window, instance, modal); });
  if (modal) RunInvocationsUntilGone(built->life);
  return true;
}

// A drag of a window by hand, for window systems that cannot move a window themselves: the
// window follows the mouse until the button is released.
class HandDrag : public QObject {
 public:
  static void Start(QWidget* window) {
    auto* drag = new HandDrag(window);
    qApp->installEventFilter(drag);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if ((mouse->buttons() & Qt::LeftButton) != 0 && window_) {
        window_->move(mouse->globalPosition().toPoint() - grip_);
      }
    } else if (event->type() == QEvent::MouseButtonRelease) {
      qApp->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  explicit HandDrag(QWidget* window) : QObject(window), window_(window), grip_(QCursor::pos() - window->pos()) {}

  QPointer<QWidget> window_;
  QPoint grip_;
};

intptr_t SendOnWindowThread(SystemWindow target, uint32_t message, intptr_t wparam) {
  QWidget* widget = WidgetOfHandle(target);
  if (widget == nullptr) return 0;
  if (message == kMessageNonClientLeftButtonDown && wparam == kHitTestCaption) {
    QWidget* window = widget->window();
    QWindow* system_window = window->windowHandle();
    if (system_window == nullptr || !system_window->startSystemMove()) HandDrag::Start(window);
  }
  return 0;
}

ByteArray SnapshotOnWindowThread(SystemWindow target) {
  QWidget* widget = WidgetOfHandle(target);
  if (widget == nullptr) return ByteArray();
  // The window's rendering of the widget's rectangle: the widget with whatever lies under
  // and over it, as the screen shows it.
  QWidget* window = widget->window();
  const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
  QImage image(area.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  window->render(&image, QPoint(0, 0), QRegion(area));
  return EncodePng(image);
}

}  // namespace

void StartWindowLoad(WindowId window) {
  if (!WindowLoad(window)) RuntimeFatalError(FatalError::kStartWindowLoadFailed, GbkText::FromUtf8("载入启动窗口失败"));
}

bool WindowLoad(WindowId window, bool modal, std::optional<WindowId> parent) {
  if (IsWindowThread()) return LoadOnWindowThread(window, modal, parent);
  if (!RunTimeStarted() || Ending()) return false;
  return LoadOnWorker(window, modal, parent);
}

void WindowDestroy(WindowId window) {
  if (IsWindowThread()) {
    DestroyFromWindowThread(window);
    return;
  }
  if (!RunTimeStarted() || Ending()) return;
  struct Claim {
    bool own = false;
    EventHandler will_be_destroyed = nullptr;
    uint64_t instance = 0;
  };
  std::shared_ptr<ThreadContext> self = CallingThreadContext();
  // A window of this worker has its will-be-destroyed event here; any other window's runs
  // on its own thread.
  const Claim claim = OnWindowThread<Claim>([window, self] {
    Claim result;
    if (std::optional<EventHandler> handler = ClaimOwnWindow(window, self, &result.instance)) {
      result.own = true;
      result.will_be_destroyed = *handler;
    } else {
      DestroyFromWindowThread(window);
    }
    return result;
  });
  if (!claim.own) return;
  if (claim.will_be_destroyed != nullptr) {
    EventArgs args;
    args.window = window;
    args.event = EventKind::kWillBeDestroyed;
    claim.will_be_destroyed(args);
  }
  OnWindowThreadVoid([window, instance = claim.instance] { RemoveWindow(window, instance); });
}

void WindowMove(WindowId window, int32_t left, int32_t top, std::optional<int32_t> width,
                std::optional<int32_t> height) {
  OnWindowThreadVoid([=] {
    Control* control = ControlOf(window, kWindowItself);
    QWidget* widget = control != nullptr ? control->Widget() : nullptr;
    if (widget == nullptr) return;
    widget->move(left, top);
    if (width || height) widget->resize(std::max(0, width.value_or(widget->width())), std::max(0, height.value_or(widget->height())));
  });
}

SystemWindow WindowHandle(WindowId window, ControlId control) {
  return OnWindowThread<SystemWindow>([=] { return HandleOf(window, control); });
}

intptr_t WindowSendMessage(SystemWindow target, uint32_t message, intptr_t wparam, intptr_t) {
  return OnWindowThread<intptr_t>([=] { return SendOnWindowThread(target, message, wparam); });
}

ByteArray WindowSnapshot(SystemWindow target) {
  return OnWindowThread<ByteArray>([=] { return SnapshotOnWindowThread(target); });
}
