/*
 * Splits a URL by scanning its text: the scheme sets security and the default port, the authority
 * ends at the first "/", "?" or "#", user info is dropped, and host and port split there; any
 * failed step returns nullopt.
 */
#include "web/page_url.h"

#include <string_view>

namespace {

// Only the text is lowered, so the prefix must be passed in lower case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Five digits at most, so no overflow before the 65535 check: "8080" gives 8080, "70000" nullopt,
// "" and "0" the default.
std::optional<int32_t> ParsePort(std::string_view digits, int32_t default_port) {
  if (digits.empty()) return default_port;
  if (digits.size() > 5) return std::nullopt;
  int32_t port = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port > 65535) return std::nullopt;
  return port == 0 ? default_port : port;
}

}  // namespace

std::optional<PageUrl> CrackPageUrl(const GbkText& url) {
  std::string_view rest = url.View();
  PageUrl parts;
  if (StartsWithIgnoreCase(rest, "https://")) {
    parts.secure = true;
    rest.remove_prefix(8);
  } else if (StartsWithIgnoreCase(rest, "http://")) {
    rest.remove_prefix(7);
  } else {
    return std::nullopt;
  }
  const int32_t default_port = parts.secure ? 443 : 80;

  const std::size_t authority_end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authority_end);
  const std::string_view after = authority_end == std::string_view::npos ? std::string_view() : rest.substr(authority_end);
  // Cutting at the last "@" keeps an "@" inside user info out of the host.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

  std::string_view host = authority;
  std::string_view port;
  // Brackets stay in the host: "[::1]:8080" gives "[::1]" and port "8080".
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(0, close + 1);
    const std::string_view tail = authority.substr(close + 1);
    if (!tail.empty() && !tail.starts_with(':')) return std::nullopt;
    if (!tail.empty()) port = tail.substr(1);
  } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty()) return std::nullopt;
  const std::optional<int32_t> port_number = ParsePort(port, default_port);
  if (!port_number) return std::nullopt;

  parts.host = GbkText(host);
  parts.port = *port_number;
  parts.object_name = after.starts_with('/') ? GbkText(after) : GbkText("/");
  return parts;
}
