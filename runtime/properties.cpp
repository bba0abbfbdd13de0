/*
 * Sends each numbered property read or write to the control found by its window and control ids,
 * running the work on the window thread through OnWindowThread or OnWindowThreadVoid. A read falls
 * back to the property's empty value when no control is found or the control's Read gives nothing.
 * A write to an unknown control is dropped, and the control's own Write result is not passed back.
 * Typed reads take a whole PropertyValue and keep it only when it holds the asked type.
 */
#include "runtime/properties.h"

#include "runtime/dispatch.h"
#include "runtime/window_registry.h"

using namespace runtime_detail;

namespace {

// What a property reads as when there is nothing to read: its type's empty value.
PropertyValue EmptyValueOf(Property property) {
  // Text properties, picture properties and the font each get their own empty value; every other
  // property, the timer period and dialog kind included, reads as int32 0.
  switch (property) {
    case Property::kCaption:
    case Property::kText:
    case Property::kFileName: return GbkText();
    case Property::kPicture:
    case Property::kBackgroundPicture: return ByteArray();
    case Property::kFont: return FontValue();
    default: return int32_t{0};
  }
}

}  // namespace

PropertyValue PropertyRead(WindowId window, ControlId control, Property property) {
  // The second argument gives the same empty value to a call that does not reach the window
  // thread, so a caller always gets the property's type.
  return OnWindowThread<PropertyValue>(
      [=] {
        Control* target = ControlOf(window, control);
        std::optional<PropertyValue> value = target != nullptr ? target->Read(property) : std::nullopt;
        return value ? *value : EmptyValueOf(property);
      },
      EmptyValueOf(property));
}

void PropertyWrite(WindowId window, ControlId control, Property property, PropertyValue value) {
  OnWindowThreadVoid([=, value = std::move(value)] {
    if (Control* target = ControlOf(window, control)) target->Write(property, value);
  });
}

namespace {

template <typename T>
T ReadAs(WindowId window, ControlId control, Property property) {
  PropertyValue value = PropertyRead(window, control, property);
  // A value of another type gives T's default rather than a conversion: a double read through
  // PropertyReadInt comes back as 0.
  T* typed = std::get_if<T>(&value);
  return typed != nullptr ? std::move(*typed) : T{};
}

}  // namespace

int32_t PropertyReadInt(WindowId window, ControlId control, Property property) {
  return ReadAs<int32_t>(window, control, property);
}

GbkText PropertyReadText(WindowId window, ControlId control, Property property) {
  return ReadAs<GbkText>(window, control, property);
}

ByteArray PropertyReadBytes(WindowId window, ControlId control, Property property) {
  return ReadAs<ByteArray>(window, control, property);
}

FontValue PropertyReadFont(WindowId window, ControlId control, Property property) {
  return ReadAs<FontValue>(window, control, property);
}

std::string PropertyReadTypedUtf8(WindowId window, ControlId control) {
  return OnWindowThread<std::string>([=] {
    Control* target = ControlOf(window, control);
    // Empty both for a missing control and for one whose TypedText gives nothing.
    const std::optional<QString> typed = target != nullptr ? target->TypedText() : std::nullopt;
    return typed ? typed->toUtf8().toStdString() : std::string();
  });
}
