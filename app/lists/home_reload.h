// Bringing the search tab back to page 1 of the gallery's home list, with a fresh page count
// and quick find off. Window thread.
#pragma once

#include "runtime/window_description.h"

// Left press on 重载首页: shows 搜索夹 (hiding 收藏夹, 套图夹, 编辑夹 and the local editor's
// 本地编辑夹; the tab buttons stay as they are), switches the search tab's quick find off, loads
// home-list site page 1 and takes its page count from the pagination block's next-to-last
// "page=" value (kHomeListDefaultPageCount when there is none or it is no sane count).
bool ReloadHomeList(const EventArgs& args);
