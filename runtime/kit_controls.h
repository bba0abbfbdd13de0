// The skinned kit: flat, light controls with cyan and blue accents. Their mouse events carry
// two words that say nothing; handlers take the mouse position from the screen instead.
#pragma once

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QMovie>
#include <QWidget>
#include <memory>

#include "runtime/control.h"

namespace runtime_detail {

// WindowEx: the skin drawn as the window's surface, under every other control. It lets the
// mouse through to the window.
class SkinSurface : public QWidget, public Control {
  Q_OBJECT
 public:
  SkinSurface(ControlAddress address, const ControlDescription& description, QWidget* window);

  QWidget* Widget() override { return this; }
  std::optional<PropertyValue> Read(Property property) override;
  bool Write(Property property, const PropertyValue& value) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  ByteArray skin_;
  QImage image_;
};

// ButtonEx: a rounded push button; raises clicked.
class KitButton : public QAbstractButton, public Control {
  Q_OBJECT
 public:
  KitButton(ControlAddress address, const ControlDescription& description, QWidget* parent);
  QWidget* Widget() override { return this; }

 protected:
  void StyleChanged() override { update(); }
  void paintEvent(QPaintEvent* event) override;
};

// ChoiceboxEx: a check box. Its checked state has flipped when its clicked event runs.
class KitCheckBox : public QAbstractButton, public Control {
  Q_OBJECT
 public:
  KitCheckBox(ControlAddress address, const ControlDescription& description, QWidget* parent);
  QWidget* Widget() override { return this; }
  std::optional<PropertyValue> Read(Property property) override;
  bool Write(Property property, const PropertyValue& value) override;

 protected:
  void StyleChanged() override { update(); }
  void paintEvent(QPaintEvent* event) override;
};

// LabelEx: a caption on a transparent ground; with elide_middle, on one line with the whole
// caption in the tool tip.
class KitLabel : public QWidget, public Control {
  Q_OBJECT
 public:
  KitLabel(ControlAddress address, const ControlDescription& description, QWidget* parent);
  QWidget* Widget() override { return this; }
  // Where the caption's lines reach when drawn at the label's width, in the label's terms,
  // whatever the label's height: past its edges when the label is too small to show it
  // whole. Empty for an empty caption.
  QRect CaptionExtent() const;
  // Where the caption is drawn, in the label's terms: the part of its extent that the label
  // shows; empty for an empty caption.
  QRect CaptionRect() const;

 protected:
  void StyleChanged() override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int64_t background_colour_;
  TextAlign align_;
  bool elide_middle_;
};

// PictureEx: GIF, JPEG, PNG or BMP bytes scaled to fit with their aspect kept; a GIF of
// several frames plays.
class KitPicture : public QWidget, public Control {
  Q_OBJECT
 public:
  KitPicture(ControlAddress address, const ControlDescription& description, QWidget* parent);
  QWidget* Widget() override { return this; }
  std::optional<PropertyValue> Read(Property property) override;
  bool Write(Property property, const PropertyValue& value) override;

  // The box inside its frame: where the picture and the white margins beside it show.
  QRect Inside() const;
  // Where the picture stands within the box, as painted: inside the frame, scaled to fit
  // with its aspect kept and centred, and at least a pixel each way however flat or thin the
  // picture is. The whole inside of the frame when there is no picture.
  QRect PictureArea() const;
  // Whether the box shows a picture: it has bytes, and they decoded.
  bool ShowsPicture() const;
  // The bytes as the box's picture when it shows them; otherwise the box keeps the picture it
  // had, bytes and all, and the warning says so. True when it shows them.
  bool TakePictureIfShown(ByteArray bytes);
  // A part of the box (its own terms) as painted: the picture where it stands, on the box's
  // white ground, without the frame: what the user sees there. A GIF gives its current frame.
  QImage ShownPart(const QRect& part) const;
  // The picture alone as painted: ShownPart of PictureArea().
  QImage ShownPicture() const { return ShownPart(PictureArea()); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetPicture(ByteArray bytes);
  // The bytes as the picture, shown as they decode, without a word of what did not.
  void ShowPicture(ByteArray bytes);
  // A still picture decoded for the box's inside as it stands now.
  void DecodeStill(bool ahead_allowed);
  // The box's inside in device pixels: the largest a still picture is decoded.
  QSize StillFit() const;
  QImage CurrentFrame() const;
  QSize CurrentSize() const;

  ByteArray picture_;
  // A still picture is decoded at the size it shows (its full size when it fits);
  // still_size_ is its own size, which places it, so the geometry never depends on the
  // decoded size.
  QImage still_;
  QSize still_size_;
  // The movie reads from its own copy of the bytes, so a later write cannot pull them away.
  std::unique_ptr<QBuffer> movie_bytes_;
  std::unique_ptr<QMovie> movie_;
};

// ProgressbarEx: positions 0 to 100.
class KitProgressBar : public QWidget, public Control {
  Q_OBJECT
 public:
  KitProgressBar(ControlAddress address, const ControlDescription& description, QWidget* parent);
  QWidget* Widget() override { return this; }
  std::optional<PropertyValue> Read(Property property) override;
  bool Write(Property property, const PropertyValue& value) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int32_t position_ = 0;
};

// MinutesboxEx: a group box used as a tab page; the controls on it are its children.
class KitGroupBox : public QWidget, public Control {
  Q_OBJECT
 public:
  KitGroupBox(ControlAddress address, const ControlDescription& description, QWidget* parent);
  QWidget* Widget() override { return this; }
};

}  // namespace runtime_detail
