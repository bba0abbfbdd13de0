// MainWindow's controls read in the forms the tests compare: a caption as UTF-8, a number, a
// text, a switch, a picture's bytes. For the test folders that link the application (app,
// lists); MainWindow must be loaded, and the reads go through the run time's property calls
// like any handler's.
#pragma once

#include <cstdint>
#include <string>

#include "app/windows/window_numbers.h"
#include "base/gbk_text.h"
#include "runtime/properties.h"

inline std::string Caption(ControlId control) {
  return PropertyReadText(MainWindow, control, Property::kCaption).ToUtf8();
}
inline int32_t Int(ControlId control, Property property) { return PropertyReadInt(MainWindow, control, property); }
inline GbkText Text(ControlId control, Property property) { return PropertyReadText(MainWindow, control, property); }
inline bool Disabled(ControlId control) { return Int(control, Property::kDisabled) == 1; }
inline ByteArray Picture(ControlId control) { return PropertyReadBytes(MainWindow, control, Property::kPicture); }
