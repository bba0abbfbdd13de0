/*
 * Lets tests find controls by name and drive them through Qt's own event delivery instead of real
 * input, and tear a run down between tests. Each simulated event is delivered with sendEvent,
 * synchronously, so the widget's handlers have run when the call returns. ControlWidget is the
 * shared step that maps a control to the widget that receives the events.
 */
#include "runtime/test_access.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstring>

#include "runtime/dispatch.h"
#include "runtime/edit_box.h"
#include "runtime/lifecycle.h"
#include "runtime/picture_decode_ahead.h"
#include "runtime/plain_controls.h"
#include "runtime/window_registry.h"

using namespace runtime_detail;

bool WindowIsLoaded(WindowId window) { return FindWindow(window) != nullptr; }

std::optional<ControlId> FindControl(WindowId window, std::string_view name) {
  std::shared_ptr<LoadedWindow> loaded = FindWindow(window);
  if (!loaded) return std::nullopt;
  for (const ControlDescription& control : loaded->description->controls) {
    // Controls without a name are skipped, and the first control whose name matches wins.
    if (control.name != nullptr && name == control.name) return control.number;
  }
  return std::nullopt;
}

QWidget* ControlWidget(WindowId window, ControlId control) {
  Control* found = ControlOf(window, control);
  if (found == nullptr) return nullptr;
  // A balloon control is reached through its balloon widget rather than its own widget.
  if (auto* balloon = dynamic_cast<BalloonControl*>(found)) return balloon->Balloon();
  return found->Widget();
}

namespace {

void SendMouse(WindowId window, ControlId control, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  QWidget* widget = ControlWidget(window, control);
  if (widget == nullptr) return;
  // A press reports its button as held and a release reports no buttons; a move is sent with
  // NoButton, so it holds nothing.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

void PressAndRelease(WindowId window, ControlId control, Qt::MouseButton button, QPoint at) {
  SendMouse(window, control, QEvent::MouseButtonPress, button, at);
  SendMouse(window, control, QEvent::MouseButtonRelease, button, at);
}

}  // namespace

void SimulateLeftPress(WindowId window, ControlId control, int32_t x, int32_t y) {
  PressAndRelease(window, control, Qt::LeftButton, QPoint(x, y));
}

void SimulateRightPress(WindowId window, ControlId control, int32_t x, int32_t y) {
  PressAndRelease(window, control, Qt::RightButton, QPoint(x, y));
}

void SimulateMouseMove(WindowId window, ControlId control, int32_t x, int32_t y) {
  SendMouse(window, control, QEvent::MouseMove, Qt::NoButton, QPoint(x, y));
}

void SimulateClick(WindowId window, ControlId control) {
  QWidget* widget = ControlWidget(window, control);
  // Clicks at the centre of the widget's rectangle: an 80×24 widget is clicked at (40, 12).
  if (widget != nullptr) PressAndRelease(window, control, Qt::LeftButton, widget->rect().center());
}

void SimulateTypedCharacter(WindowId window, ControlId control, char32_t character) {
  auto* box = dynamic_cast<KitEditBox*>(ControlOf(window, control));
  if (box == nullptr) return;
  // '\r' becomes Return and '\b' Backspace; any other character goes as Key_unknown with its text.
  const int key = character == '\r' ? Qt::Key_Return : character == '\b' ? Qt::Key_Backspace : Qt::Key_unknown;
  const QString text = QString::fromUcs4(&character, 1);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(box->Editor(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(box->Editor(), &release);
}

void SimulateFocus(WindowId window, ControlId control) {
  QWidget* widget = ControlWidget(window, control);
  if (widget == nullptr) return;
  // Focus goes to the focus proxy when there is one, since that widget is the one that takes the
  // keys.
  QWidget* target = widget->focusProxy() != nullptr ? widget->focusProxy() : widget;
  target->setFocus(Qt::OtherFocusReason);
  if (!target->hasFocus()) {
    // Without an active window the focus is only noted; deliver what a real focus change does.
    QFocusEvent focus_in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(target, &focus_in);
  }
}

int32_t WorkersRunning() { return CountedThreadsRunning(); }

void RuntimeTeardownForTests() {
  BeginEnding();
  RemoveAllWindows();
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QDialog*>(widget) != nullptr) widget->deleteLater();
  }
  // Widgets passed to deleteLater are deleted only when their DeferredDelete events are processed;
  // sending those events here deletes the dialogs before the exit callbacks run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  RunExitCallbacks();
  // The counted threads are waited for only after the exit callbacks have run, and the
  // descriptions are cleared only after that wait.
  WaitForCountedThreads();
  StopDecodingAhead();
  SetDescriptions({});
  ResumeAfterEnding();
}
