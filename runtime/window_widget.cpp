#include "runtime/window_widget.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>

#if MEMEFINDER_WITH_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

#include "runtime/events.h"
#include "runtime/window_registry.h"

namespace runtime_detail {

namespace {

ControlDescription AsControl(const WindowDescription& description) {
  ControlDescription control;
  control.number = kWindowItself;
  control.name = description.name;
  control.kind = ControlKind::kWindow;
  control.left = description.left;
  control.top = description.top;
  control.width = description.width;
  control.height = description.height;
  control.caption = description.caption;
  return control;
}

// Qt writes the start state of WM_HINTS only when the program changes the window state. A
// window that the user minimised and the window manager brought back keeps "start iconic"
// there, so showing it again after a hide (the top-edge reveal) would map it minimised and
// leave the user without a window. A window that is not minimised starts normal.
void ClearStaleIconicStart(QWidget* widget) {
#if MEMEFINDER_WITH_XCB
  if (QGuiApplication::platformName() != QLatin1String("xcb") || widget->isMinimized()) return;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  const xcb_window_t window = static_cast<xcb_window_t>(widget->internalWinId());
  if (connection == nullptr || window == 0) return;
  constexpr uint32_t kStateHint = 1u << 1, kNormalState = 1, kIconicState = 3;
  constexpr uint32_t kHintWords = 9;  // flags, input, initial state, ..., window group
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintWords),
      nullptr);
  if (reply == nullptr) return;
  if (reply->format == 32 && xcb_get_property_value_length(reply) >= static_cast<int>(3 * sizeof(uint32_t))) {
    const int words = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(uint32_t));
    auto* hints = static_cast<uint32_t*>(xcb_get_property_value(reply));
    if ((hints[0] & kStateHint) != 0 && hints[2] == kIconicState) {
      hints[2] = kNormalState;
      xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                          static_cast<uint32_t>(words), hints);
    }
  }
  free(reply);
#else
  (void)widget;
#endif
}

}  // namespace

WindowWidget::WindowWidget(ControlAddress address, const WindowDescription& description, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), Control(address, AsControl(description)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setMouseTracking(true);
  // A press gives the keyboard focus to the control under it when that control takes keys,
  // and otherwise to the window itself: a press on a disabled box, a label, a picture or the
  // window's ground takes the focus from the edit box that had it, so the keys typed next
  // reach no box the user left. The window takes no keys itself, and keeps the focus when it
  // is left and activated again rather than handing it to its first box.
  setFocusPolicy(Qt::ClickFocus);
  move(description.left, description.top);
  // The window is drawn for its own size alone: one the window manager or the user made larger
  // showed a bare white area, and one made smaller hid the window's own buttons. The program
  // still sizes it (SetSize).
  SetSize(description.width, description.height);
  StyleChanged();
  if (description.top_most) setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void WindowWidget::StyleChanged() { setWindowTitle(ToQString(caption_)); }

std::optional<PropertyValue> WindowWidget::Read(Property property) {
  switch (property) {
    case Property::kWindowState:
      return static_cast<int32_t>(isMinimized()   ? WindowState::kMinimised
                                  : isMaximized() ? WindowState::kMaximised
                                                  : WindowState::kNormal);
    case Property::kTopMost: return int32_t{(windowFlags() & Qt::WindowStaysOnTopHint) != 0};
    default: return Control::Read(property);
  }
}

bool WindowWidget::Write(Property property, const PropertyValue& value) {
  std::optional<int32_t> number = AsInt(value);
  switch (property) {
    case Property::kWindowState:
      if (!number) return false;
      if (*number == static_cast<int32_t>(WindowState::kMinimised)) {
        setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
      } else if (*number == static_cast<int32_t>(WindowState::kMaximised)) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
      } else {
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
      }
      return true;
    case Property::kTopMost:
      if (!number) return false;
      SetTopMost(*number != 0);
      return true;
    case Property::kWidth:
      if (!number) return false;
      SetSize(*number, height());
      return true;
    case Property::kHeight:
      if (!number) return false;
      SetSize(width(), *number);
      return true;
    default: return Control::Write(property, value);
  }
}

void WindowWidget::SetSize(int32_t width, int32_t height) { setFixedSize(std::max(0, width), std::max(0, height)); }

void WindowWidget::SetTopMost(bool top_most) {
  const Qt::WindowFlags flags =
      top_most ? windowFlags() | Qt::WindowStaysOnTopHint : windowFlags() & ~Qt::WindowStaysOnTopHint;
  if (flags == windowFlags()) return;
  // Straight to the system window: QWidget::setWindowFlags would hide the window and make a
  // new system window, so a shown window would blink, lose its place to the window manager
  // and change its handle.
  overrideWindowFlags(flags);
  if (QWindow* system_window = windowHandle()) system_window->setFlags(flags);
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
  if (std::optional<EventKind> press = PressEventOf(*event)) RaisePlainMouseEvent(Address(), *press, *event);
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event) {
  RaisePlainMouseEvent(Address(), EventKind::kMouseMoved, *event);
}

// The pointer coming onto a window is a move over it. Qt on X at times delivers only the
// enter when the pointer arrives in one jump (the move at the same place is dropped under
// load), and a window that reacts to moves, as the top-edge strip does, would wait for
// the next one.
void WindowWidget::enterEvent(QEnterEvent* event) {
  const QMouseEvent move(QEvent::MouseMove, event->position(), event->globalPosition(), Qt::NoButton,
                         QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
  RaisePlainMouseEvent(Address(), EventKind::kMouseMoved, move);
}

void WindowWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    // Only a window that had the focus can lose it; a window shown without ever being
    // activated must not count as having lost it.
    if (isActiveWindow()) {
      was_active_ = true;
    } else if (was_active_) {
      was_active_ = false;
      RaiseEvent(Address(), EventKind::kLostFocus);
    }
  }
  QWidget::changeEvent(event);
}

void WindowWidget::showEvent(QShowEvent* event) {
  // Sent before the system window is mapped, so the window manager reads the corrected hint.
  if (!event->spontaneous()) ClearStaleIconicStart(this);
  QWidget::showEvent(event);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  // Closed by the system (the window manager, a key): the window is destroyed as the
  // program would destroy it, with its will-be-destroyed event.
  event->ignore();
  std::shared_ptr<LoadedWindow> window = FindWindow(Address().window);
  if (window && window->instance == Address().instance) DestroyFromWindowThread(Address().window);
}

}  // namespace runtime_detail
