// The picture addresses of a page by the steps as the text operations state them: tags by
// AllTextsBetween, attributes by TextBetween, class words by TextFind. ParseImageUrls cuts the
// page in one pass; the tests and the list-page fuzz target check it against this on any bytes,
// GBK characters whose second byte looks like markup included. Needs only base/ and web/.
#pragma once

#include "base/text_ops.h"
#include "web/text_markers.h"

inline TextArray ReferenceImageUrls(const GbkText& page, TextArray urls) {
  if (page.IsEmpty()) return urls;
  TextArray tags;
  AllTextsBetween(page, "<img", ">", tags);
  TextArray found;
  for (const GbkText& tag : tags) {
    const GbkText address = TextBetween(tag, "data-original=\"", "\"");
    const GbkText classes = TextBetween(tag, "class=\"", "\"");
    if (address.IsEmpty() || classes.IsEmpty()) continue;
    if (TextFind(classes, "lazy") < 1 || TextFind(classes, "image_qx") < 1) continue;
    found.Append(address);
  }
  return found.IsEmpty() ? urls : found;
}
