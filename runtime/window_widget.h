// A loaded window's own widget: a frameless top-level window (the program draws its own
// chrome) of a fixed size, which only the program changes, and control kWindowItself of its
// window.
#pragma once

#include <QWidget>

#include "runtime/control.h"

namespace runtime_detail {

class WindowWidget : public QWidget, public Control {
  Q_OBJECT
 public:
  WindowWidget(ControlAddress address, const WindowDescription& description, QWidget* owner);

  QWidget* Widget() override { return this; }
  std::optional<PropertyValue> Read(Property property) override;
  bool Write(Property property, const PropertyValue& value) override;
  // The program's own resize: the window manager and the user cannot change the size.
  void SetSize(int32_t width, int32_t height);

 protected:
  void StyleChanged() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SetTopMost(bool top_most);

  bool was_active_ = false;
};

}  // namespace runtime_detail
