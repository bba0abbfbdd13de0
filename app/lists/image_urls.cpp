#include "app/lists/image_urls.h"

#include "base/text_ops.h"
#include "web/text_markers.h"

void ParseImageUrls(const GbkText& page, TextArray& urls) {
  if (page.IsEmpty()) return;
  TextArray tags;
  AllTextsBetween(page, "<img", ">", tags);
  TextArray found;
  for (const GbkText& tag : tags) {
    // Letter case counts in both attributes; the first of each in the tag is the one read.
    const GbkText address = TextBetween(tag, "data-original=\"", "\"");
    const GbkText classes = TextBetween(tag, "class=\"", "\"");
    if (address.IsEmpty() || classes.IsEmpty()) continue;
    if (TextFind(classes, "lazy") < 1 || TextFind(classes, "image_qx") < 1) continue;
    found.Append(address);
  }
  if (!found.IsEmpty()) urls = std::move(found);
}

GbkText CompleteImageUrl(const GbkText& address) {
  if (TextFind(address, "http", 1, /*ignore_case=*/true) >= 1) return address;
  return GbkText("http:") + address;
}
