// Cutting picture addresses out of gallery markup: the tag forms that count, the decoys that
// must not, and a real list page of the local gallery.
#include <gtest/gtest.h>

#include <random>

#include "app/lists/image_urls.h"
#include "base/text_ops.h"
#include "tests/lists/image_urls_reference.h"
#include "tests/web/gallery_fixture.h"
#include "web/page_request.h"
#include "web/text_markers.h"

namespace {

// Checks ParseImageUrls, which cuts picture addresses out of gallery markup, and CompleteImageUrl.
// Single tags set between two paragraphs pin which forms yield their address and which decoys
// yield nothing. A forty-tag page checks page order and that a page without pictures leaves the
// given list as it was. Real list pages of the local gallery are fetched and checked for count and
// decoys, and thousands of random pages of markup pieces and GBK bytes must give the same list as
// ReferenceImageUrls.
struct TagCase {
  const char* name;
  const char* markup;
  const char* address;  // nullptr: the tag yields nothing
};

// Class words match as substrings and by case ("lazyload" counts, "Lazy" does not), the attribute
// name must be lower case, only the first class attribute is read, and the address is kept with
// its spaces and entities as written.
const TagCase kTagCases[] = {
    {"plain", R"(<img class="lazy image_qx" data-original="//h/1.gif">)", "//h/1.gif"},
    {"words reversed", R"(<img class="image_qx lazy" data-original="//h/2.gif">)", "//h/2.gif"},
    {"capital tag", R"(<IMG class="lazy image_qx" data-original="//h/3.gif">)", "//h/3.gif"},
    {"address first", R"(<img data-original="//h/4.gif" class="lazy image_qx" />)", "//h/4.gif"},
    {"longer class words", R"(<img class="lazyload image_qx_thumb" data-original="//h/5.gif">)", "//h/5.gif"},
    {"across lines", "<img\n    class=\"lazy image_qx\"\n    data-original=\"//h/6.gif\">", "//h/6.gif"},
    {"address kept as written", R"(<img class="lazy image_qx" data-original=" a&amp;b ">)", " a&amp;b "},
    {"first class attribute counts", R"(<img class="x" class="lazy image_qx" data-original="//h/7.gif">)", nullptr},
    {"lazy alone", R"(<img class="lazy" data-original="//h/d1.png">)", nullptr},
    {"image_qx alone", R"(<img class="image_qx" data-original="//h/d2.png">)", nullptr},
    {"capital Lazy", R"(<img class="Lazy image_qx" data-original="//h/d3.png">)", nullptr},
    {"no data-original", R"(<img class="lazy image_qx" src="//h/d4.png">)", nullptr},
    {"empty data-original", R"(<img class="lazy image_qx" data-original="">)", nullptr},
    {"DATA-ORIGINAL in capitals", R"(<img class="lazy image_qx" DATA-ORIGINAL="//h/d6.png">)", nullptr},
    {"not an img tag", R"(<div class="lazy image_qx" data-original="//h/d7.png">x</div>)", nullptr},
    {"no class", R"(<img src="//h/d8.png" data-original="//h/d8.png">)", nullptr},
};

TEST(ParseImageUrls, EachTagFormYieldsItsAddressOrNothing) {
  for (const TagCase& tag : kTagCases) {
    SCOPED_TRACE(tag.name);
    // The list starts with "before", so a match shows as the list replaced by the address alone,
    // and a miss as the list untouched.
    TextArray urls{GbkText("before")};
    ParseImageUrls(GbkText::FromUtf8(std::string("<p>x</p>") + tag.markup + "<p>y</p>"), urls);
    if (tag.address != nullptr) {
      EXPECT_EQ(urls, TextArray({GbkText(std::string_view(tag.address))}));
    } else {
      EXPECT_EQ(urls, TextArray({GbkText("before")})) << "a page without pictures leaves the list";
    }
  }
}

TEST(ParseImageUrls, AddressesComeInPageOrderAndAnEmptyPageLeavesTheList) {
  std::string page;
  for (int i = 1; i <= 40; ++i) {
    page += "<li><img class=\"lazy image_qx\" data-original=\"//h/" + std::to_string(i) + ".gif\"></li>";
    // A decoy with a capital Lazy follows items 7, 14, 21, 28 and 35, so a count of exactly 40
    // shows that none of the five was taken.
    if (i % 7 == 0) page += R"(<img class="Lazy image_qx" data-original="//h/decoy.png">)";
  }
  TextArray urls;
  ParseImageUrls(GbkText(page), urls);
  ASSERT_EQ(urls.Count(), 40);
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(urls.At(i), GbkText("//h/" + std::to_string(i) + ".gif"));

  const TextArray forty = urls;
  // An empty page and a page with no img tag both leave the forty addresses from the previous
  // call.
  ParseImageUrls(GbkText(), urls);
  EXPECT_EQ(urls, forty);
  ParseImageUrls(GbkText("<html><body>nothing here</body></html>"), urls);
  EXPECT_EQ(urls, forty);
}

TEST(ParseImageUrls, AGalleryListPageYieldsItsPicturesAndNoDecoy) {
  struct ListPage {
    std::string path;
    int pictures;
  };
  // Each count is what the local gallery serves on that page. Every address must lie under /img/
  // and none may name a decoy.
  const ListPage pages[] = {{"/photo/list/?page=3", 64}, {"/article/list/?page=40", 20}, {"/zz/list?page=6", 50}};
  for (const ListPage& list : pages) {
    SCOPED_TRACE(list.path);
    TextArray urls;
    ParseImageUrls(WinHttpRequest(GbkText(Gallery().HttpUrl(list.path))), urls);
    ASSERT_EQ(urls.Count(), list.pictures);
    for (const GbkText& url : urls) {
      EXPECT_EQ(url.Bytes().find("decoy"), std::string::npos) << url.Bytes();
      EXPECT_NE(url.Bytes().find("/img/"), std::string::npos) << url.Bytes();
    }
  }
}

TEST(ParseImageUrls, AgreesWithTheTextOperationsOnAnyMarkupAndGbkBytes) {
  const char* fragments[] = {"<img", "<IMG", "<iMg", ">", " class=\"", "class=\"", " data-original=\"",
                             "data-original=\"", "\"", "lazy", "image_qx", "Lazy", " ", "x", "//h/1.gif",
                             "\xB1", "\xB1\xED", "\xA1\xA1", "\xD6\xD0", "\x81<", "\xFE>", "\xC8\"",
                             " class=\"lazy image_qx\"", " data-original=\"//h/2.gif\"", "<img class=\"lazy image_qx\""};
  // A fixed seed makes any failing page come back on the next run. The fragments include GBK lead
  // bytes whose next byte is <, > or a quote.
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> pick(0, std::size(fragments) - 1);
  std::uniform_int_distribution<int> length(1, 60);
  int pages_with_pictures = 0;
  for (int round = 0; round < 5000; ++round) {
    std::string page;
    for (int n = length(random); n > 0; --n) page += fragments[pick(random)];
    const TextArray before{GbkText("before")};
    TextArray urls = before;
    ParseImageUrls(GbkText(page), urls);
    // The first disagreement stops the loop and prints the page that caused it.
    ASSERT_EQ(urls, ReferenceImageUrls(GbkText(page), before)) << "page: " << page;
    if (urls != before) ++pages_with_pictures;
  }
  // More than 500 of the 5000 rounds must yield addresses, so the comparison covers pages that
  // match and not only empty results.
  EXPECT_GT(pages_with_pictures, 500) << "the pages exercise the matching path too";
}

// An address holding "http" anywhere, in any case, is left as written, even one that starts with
// two slashes. The others get "http:" put in front.
TEST(CompleteImageUrl, OnlyAddressesWithoutHttpGetTheScheme) {
  EXPECT_EQ(CompleteImageUrl(GbkText("//h/1.gif")), GbkText("http://h/1.gif"));
  EXPECT_EQ(CompleteImageUrl(GbkText("HTTPS://h/1.gif")), GbkText("HTTPS://h/1.gif"));
  EXPECT_EQ(CompleteImageUrl(GbkText("//h/http/1.gif")), GbkText("//h/http/1.gif"));
}

}  // namespace
