// The start-up work: one run on the start-up worker while MainWindow is already shown. It
// reads the notice and forum pages (the forum page on a helper worker beside the notice page;
// the helper has ended before the count is shown), offers an update (标签_更新状态, which
// reads 检查中 until then, says 已是最新版 when the notice page offers nothing newer, 发现新版本
// when the offer was declined, and 检查失败 when the page gave no notice), reads the settings
// file, prepares the search tab and the other tabs' first visits, loads the home list's first
// page and pings the usage counter; the search tab's bar shows how far it has come.
#pragma once

#include "app/endpoints.h"
#include "base/gbk_text.h"
#include "runtime/window_description.h"

// Handler of MainWindow's created event: starts the start-up worker, which runs the work
// against the program's endpoints, and returns at once; when no worker can be made,
// 标签_更新状态 says 检查失败.
bool StartStartupThread(const EventArgs& args);

// The work itself, on the calling worker, against the given endpoints (tests point single
// services at a closed port).
void RunStartupWork(const Endpoints& endpoints);

// What the shown use count adds to the forum's read count.
inline constexpr double kUseCountAddend = 19500;

// The use count shown for a forum read count text: its number plus kUseCountAddend, as "%.13g"
// writes it.
GbkText UseCountCaption(const GbkText& read_count);

// Whether an announced version is offered: newer than the program's by more than kNumberTolerance.
bool IsNewerVersion(double announced);
