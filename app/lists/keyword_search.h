// The keyword search of the search tab: the typed keyword goes to the gallery's search page,
// the result count sets the page count, and the first result page's pictures are shown
// (through the search ring when quick find is on). Window thread; the search follows the
// one-action-at-a-time rule of app/lists/grid_turn.h.
#pragma once

#include <string_view>

#include "base/gbk_text.h"
#include "runtime/window_description.h"

// Left press on 搜索_搜索按钮. The keyword goes out as the user typed it, in UTF-8, whatever GBK
// can hold. Every result counts: with one to seven the first page shows them, and the last page
// of any count holds the rest. Without a result the tab is given back as it was, its mode,
// lists, prefixes, page, count, ring, labels, pictures, bar, status and paging controls, and a
// box over MainWindow says "没有搜索到内容，换个关键词试试吧", or, when the first result page
// could not be read (no answer, or an error status), "搜索失败了，请稍后再试试吧".
bool SearchByKeyword(const EventArgs& args);

// Character typed into 搜索_搜索框: Enter (13) searches; every character is taken.
bool SearchOnEnter(const EventArgs& args);

// The keyword as the search pages take it: its UTF-8 bytes, letters, digits, "-" and "." kept,
// every other byte "%XX" (upper-case hex).
GbkText EncodeKeyword(std::string_view typed_utf8);
