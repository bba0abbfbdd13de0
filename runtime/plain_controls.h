// The run time's own controls: labels, picture boxes, the timer, the common dialog and the
// balloon tip.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "runtime/control.h"

namespace runtime_detail {

// Label, TransLabel and PicBox: an optional background colour, a picture drawn at its own
// size from the top-left corner (the background picture of a label, the picture of a
// picture box), and the caption over it. Mouse events carry the position and key state.
class PlainLabel : public QWidget, public Control {
  Q_OBJECT
 public:
  PlainLabel(ControlAddress address, const ControlDescription& description, QWidget* parent);

  QWidget* Widget() override { return this; }
  std::optional<PropertyValue> Read(Property property) override;
  bool Write(Property property, const PropertyValue& value) override;

 protected:
  void StyleChanged() override { update(); }
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Property PictureProperty() const;
  void SetPicture(ByteArray bytes);

  int64_t background_colour_;
  TextAlign align_;
  ByteArray picture_;
  QImage image_;
};

class TimerControl : public QObject, public Control {
  Q_OBJECT
 public:
  TimerControl(ControlAddress address, const ControlDescription& description, QObject* parent);

  std::optional<PropertyValue> Read(Property property) override;
  bool Write(Property property, const PropertyValue& value) override;

 private:
  void SetPeriod(int32_t milliseconds);

  QTimer timer_;
  int32_t period_ = 0;
};

// The common dialog: what FileDialogOpen shows, and the file chosen last.
class CommonDialogControl : public QObject, public Control {
  Q_OBJECT
 public:
  CommonDialogControl(ControlAddress address, const ControlDescription& description, QObject* parent);

  std::optional<PropertyValue> Read(Property property) override;
  bool Write(Property property, const PropertyValue& value) override;

  DialogKind Kind() const { return kind_; }
  const GbkText& Title() const { return title_; }
  const GbkText& Filter() const { return filter_; }
  void SetFileName(GbkText name) { file_name_ = std::move(name); }

 private:
  DialogKind kind_ = DialogKind::kOpenFile;
  GbkText title_;
  GbkText filter_;
  GbkText file_name_;
};

// The balloon tip: a small window beside a screen point that closes by itself.
class BalloonControl : public QObject, public Control {
  Q_OBJECT
 public:
  BalloonControl(ControlAddress address, const ControlDescription& description, QWidget* window);
  ~BalloonControl() override;

  void Show(const GbkText& text, int32_t screen_x, int32_t screen_y);
  QWidget* Balloon() const { return balloon_; }

 private:
  QPointer<QWidget> balloon_;
  QTimer close_timer_;
};

}  // namespace runtime_detail
