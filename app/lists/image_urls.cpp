#include "app/lists/image_urls.h"

#include <string_view>

#include "base/runtime_hooks.h"
#include "base/text_ops.h"

namespace {

// The page is cut by the rules of the text operations (AllTextsBetween, TextBetween,
// TextFind: a match counts only where a character starts), in one pass with the library's
// byte searches: a worker cuts a 1 MB page while its ring waits, and a search that walks
// character by character costs several times more. A byte match right after a byte below
// 0x80 starts a character, since only higher bytes open double-byte characters; any other
// match is settled by TextFind itself, so the rule for a character's length stays the one of
// base/. tests/lists/image_urls_test.cpp holds the cut against the text operations.
constexpr std::size_t kNone = std::string_view::npos;

std::size_t ByteMatch(std::string_view text, std::string_view sub, std::size_t from, bool ignore_case) {
  if (!ignore_case) return text.find(sub, from);
  // Only "<img" is looked for without letter case: '<' is not a letter.
  for (std::size_t at = text.find(sub[0], from); at != kNone; at = text.find(sub[0], at + 1)) {
    if (at + sub.size() > text.size()) return kNone;
    bool same = true;
    for (std::size_t i = 1; i < sub.size() && same; ++i) same = (text[at + i] | 0x20) == sub[i];
    if (same) return at;
  }
  return kNone;
}

// The first occurrence of sub at or after from (a character start) that starts a character.
// whole is text as a GbkText when the caller has one, for the rare search that TextFind settles.
std::size_t Find(std::string_view text, std::string_view sub, std::size_t from, bool ignore_case = false,
                 const GbkText* whole = nullptr) {
  const std::size_t at = ByteMatch(text, sub, from, ignore_case);
  if (at == kNone) return kNone;
  if (at == from || static_cast<unsigned char>(text[at - 1]) < 0x80) return at;
  const int32_t found = TextFind(whole != nullptr ? *whole : GbkText(text), GbkText(sub),
                                 static_cast<int32_t>(from) + 1, ignore_case);
  return found < 1 ? kNone : static_cast<std::size_t>(found - 1);
}

// The value of the first name="..." of the tag; empty when there is none.
std::string_view Attribute(std::string_view tag, std::string_view name_and_quote) {
  const std::size_t name = Find(tag, name_and_quote, 0);
  if (name == kNone) return {};
  const std::size_t value = name + name_and_quote.size();
  const std::size_t end = Find(tag, "\"", value);
  return end == kNone ? std::string_view() : tag.substr(value, end - value);
}

bool HoldsWord(std::string_view classes, std::string_view word) { return Find(classes, word, 0) != kNone; }

}  // namespace

void ParseImageUrls(const GbkText& page_argument, TextArray& urls) {
  // Handlers that run in the pump may replace the caller's page: the cut reads its own copy.
  const GbkText page = page_argument;
  const std::string_view text = page.View();
  TextArray found;
  std::size_t from = 0;
  for (std::size_t open; (open = Find(text, "<img", from, /*ignore_case=*/true, &page)) != kNone;) {
    const std::size_t body = open + 4;
    const std::size_t close = Find(text, ">", body, true, &page);
    if (close == kNone) break;
    from = close;
    const std::string_view tag = text.substr(body, close - body);
    const std::string_view address = Attribute(tag, "data-original=\"");
    const std::string_view classes = Attribute(tag, "class=\"");
    if (!address.empty() && !classes.empty() && HoldsWord(classes, "lazy") && HoldsWord(classes, "image_qx")) {
      found.Append(GbkText(address));
    }
    EventsPump();
  }
  if (!found.IsEmpty()) urls = std::move(found);
}

GbkText CompleteImageUrl(const GbkText& address) {
  if (TextFind(address, "http", 1, /*ignore_case=*/true) >= 1) return address;
  return GbkText("http:") + address;
}
