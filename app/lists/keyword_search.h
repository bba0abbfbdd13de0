// The keyword search of the search tab: the typed keyword goes to the gallery's search page,
// the result count sets the page count, and the first result page's pictures are shown
// (through the search ring when quick find is on). Window thread; the search follows the
// one-action-at-a-time rule of app/lists/grid_turn.h.
#pragma once

#include "base/gbk_text.h"
#include "runtime/window_description.h"

// Left press on 搜索_搜索按钮. With fewer than 8 results (a failed request counts 0) the tab is
// given back as it was, its mode, lists, prefixes, page, count, ring, labels, pictures, bar,
// status and paging controls, and then the box "没有搜索到内容，换个关键词试试吧" is shown over
// MainWindow.
bool SearchByKeyword(const EventArgs& args);

// Character typed into 搜索_搜索框: Enter (13) searches; every character is taken.
bool SearchOnEnter(const EventArgs& args);

// The keyword as the search pages take it: GBK to UTF-8, letters, digits, "-" and "." kept,
// every other byte "%XX" (upper-case hex).
GbkText EncodeKeyword(const GbkText& keyword);
