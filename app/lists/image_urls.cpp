#include "app/lists/image_urls.h"

#include <string_view>

#include "base/runtime_hooks.h"
#include "base/text_ops.h"

namespace {

// The page is cut with the rules of the text operations (TextFind, AllTextsBetween,
// TextBetween), but in one pass with the library's byte searches: a worker cuts a 1 MB page
// while its ring waits, and a search that folds case byte by byte costs ten times more.
// A match counts only at the start of a character: a byte of 0x80 or above takes the next
// byte with it, so a candidate preceded by an odd run of such bytes is the second byte of a
// character. tests/lists/image_urls_test.cpp holds this against the text operations.
constexpr std::size_t kNone = std::string_view::npos;

bool StartsCharacter(std::string_view text, std::size_t boundary, std::size_t at) {
  std::size_t high = 0;
  while (at > boundary && static_cast<unsigned char>(text[at - 1]) >= 0x80) {
    --at;
    ++high;
  }
  return high % 2 == 0;
}

// sub at or after from (a character start), letter case counting.
std::size_t Find(std::string_view text, std::string_view sub, std::size_t from) {
  for (std::size_t at = text.find(sub, from); at != kNone; at = text.find(sub, at + 1)) {
    if (StartsCharacter(text, from, at)) return at;
  }
  return kNone;
}

// "<img" in any letter case at or after from.
std::size_t FindImgTag(std::string_view text, std::size_t from) {
  for (std::size_t at = text.find('<', from); at != kNone; at = text.find('<', at + 1)) {
    if (at + 4 > text.size()) return kNone;
    if ((text[at + 1] | 0x20) == 'i' && (text[at + 2] | 0x20) == 'm' && (text[at + 3] | 0x20) == 'g' &&
        StartsCharacter(text, from, at)) {
      return at;
    }
  }
  return kNone;
}

// The value of the first name="..." of the tag; empty when there is none.
std::string_view Attribute(std::string_view tag, std::string_view name_and_quote) {
  const std::size_t name = Find(tag, name_and_quote, 0);
  if (name == kNone) return {};
  const std::size_t value = name + name_and_quote.size();
  const std::size_t end = Find(tag, "\"", value);
  return end == kNone ? std::string_view() : tag.substr(value, end - value);
}

}  // namespace

void ParseImageUrls(const GbkText& page_argument, TextArray& urls) {
  // Handlers that run in the pump may replace the caller's page: the cut reads its own copy.
  const GbkText page = page_argument;
  const std::string_view text = page.View();
  TextArray found;
  std::size_t from = 0;
  for (std::size_t open; (open = FindImgTag(text, from)) != kNone;) {
    const std::size_t body = open + 4;
    const std::size_t close = Find(text, ">", body);
    if (close == kNone) break;
    from = close;
    const std::string_view tag = text.substr(body, close - body);
    const std::string_view address = Attribute(tag, "data-original=\"");
    const std::string_view classes = Attribute(tag, "class=\"");
    if (!address.empty() && !classes.empty() && Find(classes, "lazy", 0) != kNone &&
        Find(classes, "image_qx", 0) != kNone) {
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
