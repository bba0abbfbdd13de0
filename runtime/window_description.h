// Windows as data: every control of a window with its start state, and the handlers bound
// to its events. The application compiles one description per window; the run time builds
// the widgets from it when the window is loaded.
#pragma once

#include <cstdint>
#include <span>

// Windows are addressed by number. The application numbers its windows; the run time only
// needs them unique.
using WindowId = int32_t;
// Control 0 is the window itself; the others are numbered uniquely within their window.
using ControlId = int32_t;
inline constexpr ControlId kWindowItself = 0;

enum class ControlKind : int32_t {
  // plain controls of the run time
  kWindow,
  kLabel,
  kTransLabel,
  kPicBox,
  kTimer,
  kCommonDlg,
  kQTip,
  // the skinned kit
  kWindowEx,
  kButtonEx,
  kLabelEx,
  kPictureEx,
  kEditboxEx,
  kMinutesboxEx,
  kProgressbarEx,
  kChoiceboxEx,
};

enum class EventKind : int32_t {
  kCreated,
  kWillBeDestroyed,
  kLostFocus,
  kLeftPress,
  kRightPress,
  kMouseMoved,
  kPeriodic,
  kClicked,
  kCharacterTyped,
  kGotFocus,
  // EditboxEx: the user changed the content (a character taken, a deletion, a paste), raised
  // after the change; never for a property write. Character-typed comes before the character
  // lands, so a handler that wants the content as the user sees it binds this one too.
  kTextChanged,
};

enum class MousePointer : int32_t { kDefault, kHand };

// Where a caption stands in its control. kDefault is the kind's own: top left for the plain
// labels, middle left for LabelEx, centred for buttons and check boxes.
enum class TextAlign : int32_t { kDefault, kTopLeft, kMiddleLeft, kCentre };

// What a handler receives. Plain controls' mouse events fill x, y (within the control) and
// keys; the kit's mouse events carry two words the handlers do not use; a typed character
// comes in character.
struct EventArgs {
  WindowId window = 0;
  ControlId control = kWindowItself;
  EventKind event = EventKind::kCreated;
  int32_t x = 0;
  int32_t y = 0;
  int32_t keys = 0;
  int32_t word1 = 0;
  int32_t word2 = 0;
  int32_t character = 0;
};

// The character code that Enter types into an edit box.
inline constexpr int32_t kEnterCharacter = 13;

// The handler's result matters only for a typed character: false drops it.
using EventHandler = bool (*)(const EventArgs& args);

struct FontDescription {
  const char* face = nullptr;  // UTF-8; nullptr: the kit's default (宋体 12)
  int32_t size = 0;
};

// Texts in a description are UTF-8 (the source's encoding); the run time converts them.
// Pictures name committed artwork files (PNG), looked up in the program's resources.
struct ControlDescription {
  ControlId number = 0;
  const char* name = "";  // UTF-8, as handlers and tests name the control
  ControlKind kind = ControlKind::kLabel;
  ControlId parent = kWindowItself;  // a tab page's number for the controls on it
  int32_t left = 0, top = 0, width = 0, height = 0;
  const char* caption = nullptr;
  uint32_t text_colour = 0x000000;        // 0x00BBGGRR
  int64_t background_colour = -1;         // 0x00BBGGRR, or -1 for none (transparent)
  FontDescription font;
  bool visible = true;
  bool disabled = false;
  bool checked = false;
  const char* picture = nullptr;             // picture property (PicBox, PictureEx)
  const char* background_picture = nullptr;  // Label background, WindowEx skin, EditboxEx field
  MousePointer pointer = MousePointer::kDefault;
  int32_t timer_period = 0;         // Timer: milliseconds, 0 does not fire
  const char* dialog_title = nullptr;   // CommonDlg
  const char* dialog_filter = nullptr;  // CommonDlg: "description|patterns"
  TextAlign align = TextAlign::kDefault;  // Label, TransLabel, LabelEx
  bool multiline = false;                 // EditboxEx: several lines, Enter starts a new one
  // LabelEx: the caption on one line; one too long for it loses its middle to "…", and the
  // whole caption is the label's tool tip.
  bool elide_middle = false;
};

struct EventBinding {
  ControlId control = kWindowItself;
  EventKind event = EventKind::kCreated;
  EventHandler handler = nullptr;
};

struct WindowDescription {
  WindowId id = 0;
  const char* name = "";  // UTF-8
  int32_t left = 0, top = 0, width = 0, height = 0;
  const char* caption = nullptr;
  bool top_most = false;  // stays above other windows from the start
  std::span<const ControlDescription> controls;
  std::span<const EventBinding> events;
};
