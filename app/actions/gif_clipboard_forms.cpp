/*
 * Builds the four clipboard forms of a GIF file from its path and bytes. The path becomes a
 * percent-encoded file URL, which is used directly for the file-list forms and, HTML-escaped, is
 * put into a fixed page template for the HTML form. The GIF bytes go in unchanged.
 */
#include "app/actions/gif_clipboard_forms.h"

#include "web/percent_encode.h"

namespace {

constexpr std::string_view kMarker = "[&GifFileName]";

constexpr std::string_view kCopyPage =
    "<!DOCTYPE html>\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<title>Copy Gif Image</title>\r\n"
    "</head>\r\n"
    "\r\n"
    "<body>\r\n"
    "<img src=\"[&GifFileName]\"  alt=\"\" id=\"img\" />\r\n"
    "</body>\r\n"
    "\r\n"
    "</html>\r\n";

ByteArray Bytes(const std::string& text) { return ByteArray(text); }

}  // namespace

std::string GifCopyPage(std::string_view source) {
  std::string page(kCopyPage);
  // The next search starts after the inserted source, so a source that itself holds
  // "[&GifFileName]" is not replaced again and the loop ends.
  for (std::size_t at = page.find(kMarker); at != std::string::npos; at = page.find(kMarker, at + source.size())) {
    page.replace(at, kMarker.size(), source);
  }
  return page;
}

// The GBK path is turned into UTF-8 before encoding, so each non-ASCII character becomes several
// %XX groups.
std::string FileUrl(const GbkText& path) { return "file://" + PercentEncode(path.ToUtf8(), IsUnreservedOrSlash); }

std::string HtmlEscape(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::vector<ClipboardForm> GifClipboardForms(const GbkText& path, const ByteArray& gif) {
  const std::string url = FileUrl(path);
  // The uri-list line ends in CR LF; the gnome form is "copy" and then the URL on the next line,
  // with no line end after it.
  return {
      {"image/gif", gif},
      {"text/uri-list", Bytes(url + "\r\n")},
      {"x-special/gnome-copied-files", Bytes("copy\n" + url)},
      {"text/html", Bytes(GifCopyPage(HtmlEscape(url)))},
  };
}
