// Pieces of the dialogs that other parts of the run time and its tests use.
#pragma once

#include <QString>
#include <optional>

#include "runtime/dialogs.h"

namespace runtime_detail {

enum class BoxIcon { kNone, kCritical };
// owner: a loaded window the box is modal to and kept above; none gives a box of its own.
MessageBoxAnswer ShowBox(const GbkText& text, MessageBoxButtons buttons, const GbkText& caption, BoxIcon icon,
                         std::optional<WindowId> owner = std::nullopt);

// A CommonDlg filter, "description|patterns" pairs with patterns separated by ";", as a Qt
// file dialog filter: "description (*.a *.b)" entries joined by ";;".
QString QtFileFilter(const GbkText& filter);

}  // namespace runtime_detail
