// What every control of a loaded window is to the run time: a set of properties to read and
// write, and the source of its events. Each kind is one class, a widget or a plain object
// parented to the window's widget, so the window's widget tree owns it.
#pragma once

#include <QColor>
#include <QFont>
#include <memory>
#include <optional>

#include "runtime/properties.h"
#include "runtime/window_description.h"

class QWidget;
class QObject;
class QPainter;
class QRect;

namespace runtime_detail {

// Which loaded window a control belongs to. A window loaded again gets a new instance, so
// events of a destroyed window's widgets never reach its successor.
struct ControlAddress {
  WindowId window = 0;
  uint64_t instance = 0;
  ControlId control = kWindowItself;
};

class Control {
 public:
  Control(ControlAddress address, const ControlDescription& description);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const ControlAddress& Address() const { return address_; }
  ControlKind Kind() const { return kind_; }
  // The widget that shows the control; nullptr for the kinds that draw nothing.
  virtual QWidget* Widget() { return nullptr; }

  // Empty when the property does not belong to this kind.
  virtual std::optional<PropertyValue> Read(Property property);
  // False when the property does not belong to this kind or the value has the wrong type.
  virtual bool Write(Property property, const PropertyValue& value);
  // What the user typed, whole, for the kinds that take typing; empty for the others.
  virtual std::optional<QString> TypedText() const { return std::nullopt; }

 protected:
  // Called when caption, colour or font changed, for the kind to show them.
  virtual void StyleChanged() {}
  QFont ShownFont() const;

  GbkText caption_;
  uint32_t text_colour_ = 0;
  FontValue font_;
  MousePointer pointer_ = MousePointer::kDefault;
  // place, size and visibility of the kinds without a widget
  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;

 private:
  ControlAddress address_;
  ControlKind kind_;
};

// Makes the control of a description, parented to the window's widget or to its tab page.
Control* MakeControl(ControlAddress address, const ControlDescription& description, QWidget* parent);

// Draws a caption as the labels show it, wrapped within the area.
void DrawCaption(QPainter& painter, const QRect& area, const GbkText& caption, const QFont& font,
                 uint32_t colour, TextAlign align);
// Where DrawCaption draws that caption: its text's bounding rectangle (it may reach past the
// area where a word is wider than it).
QRect CaptionBounds(const QRect& area, const GbkText& caption, const QFont& font, TextAlign align);

// Conversions at the widget boundary.
QColor ColourFromWindows(uint32_t bgr);
QString ToQString(const GbkText& text);
GbkText FromQString(const QString& text);
std::optional<int32_t> AsInt(const PropertyValue& value);
const GbkText* AsText(const PropertyValue& value);
const ByteArray* AsBytes(const PropertyValue& value);
const FontValue* AsFont(const PropertyValue& value);

}  // namespace runtime_detail
