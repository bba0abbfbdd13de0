// Loading, destroying, moving and addressing windows, from any thread.
#include <QApplication>
#include <QBackingStore>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <functional>
#if MEMEFINDER_WITH_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

#include "base/runtime_hooks.h"
#include "runtime/dispatch.h"
#include "runtime/pictures.h"
#include "runtime/test_access.h"
#include "runtime/window_registry.h"
#include "runtime/window_widget.h"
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

std::function<void(WindowId)> flush_watcher;  // window thread only; tests

// Puts the window's whole current picture into its system window. A window just shown, or
// moved back onto the screen, has parts that the window system has asked to have drawn;
// the toolkit would draw them only once those requests have been read in the message loop,
// so within a handler they would stay empty. Drawn straight through the backing store,
// they show at once.
void PaintNow(QWidget* window) {
  QBackingStore* store = window->backingStore();
  if (store == nullptr || window->windowHandle() == nullptr || window->windowHandle()->handle() == nullptr) {
    window->repaint();
    return;
  }
  const qreal ratio = window->devicePixelRatioF();
  QImage picture(window->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::white);
  window->render(&picture);
  const QRegion whole(QRect(QPoint(0, 0), window->size()));
  if (store->size() != window->size()) store->resize(window->size());
  store->beginPaint(whole);
  {
    QPainter painter(store->paintDevice());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), picture);
  }
  store->endPaint();
  store->flush(whole);
}

void FlushOnWindowThread(WindowId window) {
  Control* control = ControlOf(window, kWindowItself);
  QWidget* widget = control != nullptr ? control->Widget() : nullptr;
  if (widget == nullptr) return;
  if (widget->isVisible()) PaintNow(widget);
  // The moves and the picture leave the program now, not at the next pass of the loop.
#if MEMEFINDER_WITH_XCB
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->connection() != nullptr) xcb_flush(x11->connection());
  }
#endif
  if (flush_watcher) flush_watcher(window);
}

}  // namespace

void WatchWindowFlushes(std::function<void(WindowId)> watcher) {
  OnWindowThreadVoid([watcher = std::move(watcher)]() mutable { flush_watcher = std::move(watcher); });
}

void WindowFlush(WindowId window) {
  OnWindowThreadVoid([window] { FlushOnWindowThread(window); });
}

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
    auto* widget = dynamic_cast<WindowWidget*>(ControlOf(window, kWindowItself));
    if (widget == nullptr) return;
    widget->move(left, top);
    if (width || height) widget->SetSize(width.value_or(widget->width()), height.value_or(widget->height()));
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
