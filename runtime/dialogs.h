// Boxes, balloon tips, dialogs and the shell. Callable from any thread; a call from a worker
// is carried out on the window thread while the worker waits, and the window thread never
// waits for a worker.
#pragma once

#include <cstdint>

#include "base/gbk_text.h"
#include "runtime/window_description.h"

enum class MessageBoxButtons : int32_t { kOk = 0, kOkCancel = 1 };
enum class MessageBoxAnswer : int32_t { kOk = 1, kCancel = 2 };

// A box with no owner window: the program's windows stay usable while it is open, and the
// call returns the answer when the box is closed (closing it otherwise counts as Cancel, or
// OK for a box with OK alone). When the program is ending the answer is kCancel.
MessageBoxAnswer MessageBoxShow(const GbkText& text, MessageBoxButtons buttons = MessageBoxButtons::kOk,
                                const GbkText& caption = GbkText::FromUtf8("信息："));
// A box that speaks for a loaded window: modal to it (its controls take no input meanwhile),
// kept above it, and closed with it, which answers as a close does. A window not loaded
// gives a box with no owner.
MessageBoxAnswer MessageBoxShow(WindowId owner, const GbkText& text, MessageBoxButtons buttons = MessageBoxButtons::kOk,
                                const GbkText& caption = GbkText::FromUtf8("信息："));

// Shows the balloon tip control (a Q_tip of a loaded window) at a screen point with the
// text and no icon; it closes by itself after a few seconds. Showing it again moves it.
void BalloonTipShow(WindowId window, ControlId balloon, const GbkText& text, int32_t screen_x, int32_t screen_y);

// The folder browser (folders only, with a field to type a path) owned by the active window,
// whose windows are disabled while it is open. The chosen folder, or the empty text. A folder
// whose name GBK cannot hold (an emoji, say) would name another folder: it gives the empty
// text too, and *name_lost, when given, tells that case apart from a cancel.
GbkText FolderBrowse(const GbkText& title, bool* name_lost = nullptr);

// Runs the file dialog of a CommonDlg control with its title, filter and dialog kind. True
// when a file was chosen; its path is then the control's kFileName property.
bool FileDialogOpen(WindowId window, ControlId dialog);

// The mouse cursor's position on the screen.
int32_t MouseX();
int32_t MouseY();

// Opens a link in the user's browser, or a file or folder with its application, through the
// desktop services; never through a command line. The verb names what Windows would do
// ("open", "explore"); every verb opens.
void OpenUrl(const GbkText& url);
void ShellVerbExecute(const GbkText& verb, const GbkText& path);
