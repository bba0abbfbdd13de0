// The texts that name a GIF file on the clipboard: the copy page, the file URL and its
// escaping inside the page.
#include "app/actions/gif_clipboard_forms.h"

#include <gtest/gtest.h>

namespace {

// The img line starts at byte 83, after seven lines: 17 bytes for the doctype, 8 each for html,
// head and body, 31 for the title, 9 for the closing head, and 2 for the empty line.
TEST(GifClipboardFormsTest, TheCopyPageIsElevenLinesOf150BytesAroundTheMarker) {
  const std::string page = GifCopyPage("[&GifFileName]");
  EXPECT_EQ(page.size(), 150u);
  EXPECT_EQ(page,
            "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Copy Gif Image</title>\r\n</head>\r\n\r\n<body>\r\n"
            "<img src=\"[&GifFileName]\"  alt=\"\" id=\"img\" />\r\n</body>\r\n\r\n</html>\r\n");
  EXPECT_EQ(GifCopyPage("file:///a.gif").find("<img src=\"file:///a.gif\"  alt"), std::size_t{83});
}

// Space, #, %, &, double quote, apostrophe and ? become %20, %23, %25, %26, %22, %27 and %3F.
// Slashes stay as they are, and a non-ASCII path is percent-encoded too.
TEST(GifClipboardFormsTest, FileUrlsEncodeEveryByteThatCouldEndOrBendThem) {
  const struct {
    GbkText path;
    const char* url;
  } cases[] = {
      {"/home/u/pics/a.gif", "file:///home/u/pics/a.gif"},
      {"/tmp/a b#c%d&e\"f'g?h.gif", "file:///tmp/a%20b%23c%25d%26e%22f%27g%3Fh.gif"},
      {"/收藏/缓存1.gif"_gbk, "file:///%E6%94%B6%E8%97%8F/%E7%BC%93%E5%AD%981.gif"},
  };
  for (const auto& check : cases) EXPECT_EQ(FileUrl(check.path), check.url) << check.url;
}

TEST(GifClipboardFormsTest, HtmlEscapingCoversQuotesAndMarkup) {
  // The apostrophe gets the numeric reference &#39;. Text with none of the five characters comes
  // back unchanged.
  EXPECT_EQ(HtmlEscape("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
  EXPECT_EQ(HtmlEscape("plain"), "plain");
}

TEST(GifClipboardFormsTest, TheFormsAreTheBytesTheFileTheGnomeCopyAndThePage) {
  // Giving the length 8 keeps the NUL and 0x01 bytes, so the first form is checked past a zero
  // byte.
  const std::vector<ClipboardForm> forms = GifClipboardForms("/t/x.gif", ByteArray(std::string("GIF89a\0\1", 8)));
  ASSERT_EQ(forms.size(), 4u);
  EXPECT_EQ(forms[0].mime_type, "image/gif");
  EXPECT_EQ(forms[0].bytes.Bytes(), std::string("GIF89a\0\1", 8));
  EXPECT_EQ(forms[1].mime_type, "text/uri-list");
  // The uri-list form ends in CRLF. The gnome form is "copy", a newline and the URL, with no
  // newline at the end.
  EXPECT_EQ(forms[1].bytes.Bytes(), "file:///t/x.gif\r\n");
  EXPECT_EQ(forms[2].mime_type, "x-special/gnome-copied-files");
  EXPECT_EQ(forms[2].bytes.Bytes(), "copy\nfile:///t/x.gif");
  EXPECT_EQ(forms[3].mime_type, "text/html");
  EXPECT_EQ(forms[3].bytes.Bytes(), GifCopyPage("file:///t/x.gif"));
}

}  // namespace
