// Reading and writing the numbered properties of windows and controls. Callable from any
// thread: on a worker the call is carried out on the window thread and returns when it is
// done, so calls from one thread take effect in the order they were made.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "base/gbk_text.h"
#include "runtime/window_description.h"

enum class Property : int32_t {
  // every control and the window itself (control kWindowItself)
  kLeft,
  kTop,
  kWidth,
  kHeight,
  kVisible,    // int32 0 or 1
  kDisabled,   // int32 0 or 1
  kCaption,    // GbkText: window title, label and button captions, edit box content
  kTextColour, // int32 0x00BBGGRR
  kFont,       // FontValue
  kMousePointer,  // int32 MousePointer
  // pictures: the complete bytes of an image file; a read gives back the bytes written
  kPicture,            // PicBox, PictureEx
  kBackgroundPicture,  // Label, WindowEx (its skin), EditboxEx (its field)
  // one kind each
  kText,              // EditboxEx: its content (the same as kCaption)
  kChecked,           // ChoiceboxEx: int32 0 or 1
  kProgressPosition,  // ProgressbarEx: int32 0..100
  kTimerPeriod,       // Timer: int32 milliseconds, 0 stops it
  kDialogKind,        // CommonDlg: int32 DialogKind
  kFileName,          // CommonDlg: GbkText, the file chosen by the last FileDialogOpen
  kWindowState,       // the window itself: int32 WindowState
  kTopMost,           // the window itself: int32 0 or 1
};

enum class DialogKind : int32_t { kOpenFile = 0, kSaveFile = 1 };
enum class WindowState : int32_t { kNormal = 0, kMinimised = 1, kMaximised = 2 };

// A control's whole font. The size is in points as Windows gives them at 96 dots per inch.
struct FontValue {
  GbkText face;
  int32_t size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  friend bool operator==(const FontValue&, const FontValue&) = default;
};

// Each property has one type; a read gives that type. A numeric write converts between
// int32 and double; a write of any other type is ignored.
using PropertyValue = std::variant<int32_t, double, GbkText, ByteArray, FontValue>;

// An unknown window, control or property reads as the property type's empty value (0, the
// empty text, no bytes, the default font) and ignores writes. After the program has begun
// to end, calls from workers return at once with that empty value.
PropertyValue PropertyRead(WindowId window, ControlId control, Property property);
void PropertyWrite(WindowId window, ControlId control, Property property, PropertyValue value);

// Typed reads for handlers that know the property's type.
int32_t PropertyReadInt(WindowId window, ControlId control, Property property);
GbkText PropertyReadText(WindowId window, ControlId control, Property property);
ByteArray PropertyReadBytes(WindowId window, ControlId control, Property property);
FontValue PropertyReadFont(WindowId window, ControlId control, Property property);

// What the user typed into an edit box, whole, as UTF-8 bytes: its GBK text holds only what
// GBK can ("?" for the rest). For a typed text that leaves the program as UTF-8 (a keyword
// sent to the gallery). Empty for a control that takes no typing.
std::string PropertyReadTypedUtf8(WindowId window, ControlId control);
