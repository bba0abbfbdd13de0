/*
 * Turns a control description into a live control: MakeOfKind picks the class for the
 * description's kind, and MakeControl then sets up the control's widget from the description. The
 * balloon tip and skin surface are parented to the top-level window rather than to the given
 * parent. A kWindow description yields nullptr, as does any kind the switch does not list.
 */
#include <QCursor>
#include <QWidget>

#include "runtime/control.h"
#include "runtime/edit_box.h"
#include "runtime/kit_controls.h"
#include "runtime/plain_controls.h"

namespace runtime_detail {

namespace {

// Label, transparent label and picture box all share PlainLabel. For kQTip and kWindowEx, parent
// is dereferenced to reach its window(), so it must be non-null for those two kinds.
Control* MakeOfKind(ControlAddress address, const ControlDescription& description, QWidget* parent) {
  switch (description.kind) {
    case ControlKind::kLabel:
    case ControlKind::kTransLabel:
    case ControlKind::kPicBox: return new PlainLabel(address, description, parent);
    case ControlKind::kTimer: return new TimerControl(address, description, parent);
    case ControlKind::kCommonDlg: return new CommonDialogControl(address, description, parent);
    case ControlKind::kQTip: return new BalloonControl(address, description, parent->window());
    case ControlKind::kWindowEx: return new SkinSurface(address, description, parent->window());
    case ControlKind::kButtonEx: return new KitButton(address, description, parent);
    case ControlKind::kLabelEx: return new KitLabel(address, description, parent);
    case ControlKind::kPictureEx: return new KitPicture(address, description, parent);
    case ControlKind::kEditboxEx: return new KitEditBox(address, description, parent);
    case ControlKind::kMinutesboxEx: return new KitGroupBox(address, description, parent);
    case ControlKind::kProgressbarEx: return new KitProgressBar(address, description, parent);
    case ControlKind::kChoiceboxEx: return new KitCheckBox(address, description, parent);
    case ControlKind::kWindow: break;  // the window itself is no control of a description
  }
  return nullptr;
}

}  // namespace

Control* MakeControl(ControlAddress address, const ControlDescription& description, QWidget* parent) {
  Control* control = MakeOfKind(address, description, parent);
  if (control == nullptr) return nullptr;
  // A control whose Widget() is null gets none of the geometry, enabled state, cursor or
  // visibility below.
  if (QWidget* widget = control->Widget()) {
    // A WindowEx surface keeps whatever geometry it gives itself, while every other kind is placed
    // at the description's left, top, width and height.
    if (description.kind != ControlKind::kWindowEx) {
      widget->setGeometry(description.left, description.top, description.width, description.height);
    }
    widget->setEnabled(!description.disabled);
    // Only kHand changes the cursor; any other pointer leaves the widget's default.
    if (description.pointer == MousePointer::kHand) widget->setCursor(Qt::PointingHandCursor);
    widget->setVisible(description.visible);
  }
  return control;
}

}  // namespace runtime_detail
