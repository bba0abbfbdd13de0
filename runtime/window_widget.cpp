#include "runtime/window_widget.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QWindow>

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

}  // namespace

WindowWidget::WindowWidget(ControlAddress address, const WindowDescription& description, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), Control(address, AsControl(description)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setMouseTracking(true);
  move(description.left, description.top);
  resize(description.width, description.height);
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
    default: return Control::Write(property, value);
  }
}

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

void WindowWidget::closeEvent(QCloseEvent* event) {
  // Closed by the system (the window manager, a key): the window is destroyed as the
  // program would destroy it, with its will-be-destroyed event.
  event->ignore();
  std::shared_ptr<LoadedWindow> window = FindWindow(Address().window);
  if (window && window->instance == Address().instance) DestroyFromWindowThread(Address().window);
}

}  // namespace runtime_detail
