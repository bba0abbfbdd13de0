// Bringing the search tab back to page 1 of the gallery's home list, with a fresh page count
// and quick find off. Window thread.
#pragma once

#include "runtime/window_description.h"

// Left press on 重载首页: shows 搜索夹 with 按钮_搜索 marked (hiding the other pages, the local
// editor's 本地编辑夹 too), switches the search tab's quick find off, loads home-list site page
// 1 and takes its page count from the pagination block's next-to-last "page=" value
// (kHomeListDefaultPageCount when there is none or it is no sane count). When the page cannot
// be read (no answer, or an error status), page 1 of the home list shows as missing under the
// default count, and the next move asks for it again and reads the count from it.
bool ReloadHomeList(const EventArgs& args);
