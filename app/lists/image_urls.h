// Picture addresses in the gallery's list and result pages.
#pragma once

#include "base/gbk_text.h"

// Replaces urls by the addresses of page's picture tags, in page order: an "<img" tag (any
// letter case) whose first class="..." holds both "lazy" and "image_qx" (letter case counts,
// either order, inside longer words too) and whose first data-original="..." is not empty.
// Addresses stay exactly as written. An empty page, or one without such a tag, leaves urls
// as it was. Keeps no state: any thread may call it on its own list. On the window thread
// pending events run while the page is cut, so the caller must not hold a lock.
void ParseImageUrls(const GbkText& page, TextArray& urls);

// The address a picture is downloaded from: one without "http" anywhere (any case) gets
// "http:" in front, so "//host/x.gif" becomes an HTTP address; any other is used as is.
GbkText CompleteImageUrl(const GbkText& address);
