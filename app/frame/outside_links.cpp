#include "app/frame/outside_links.h"

#include <mutex>

#include "app/endpoints.h"
#include "app/program_state.h"
#include "runtime/dialogs.h"

namespace {

bool IsUrlSafe(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

GbkText LinkWithId(const GbkText& prefix, const GbkText& id) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string link = prefix.Bytes();
  for (const char c : id.Bytes()) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUrlSafe(byte)) {
      link += c;
    } else {
      link += '%';
      link += kHex[byte >> 4];
      link += kHex[byte & 0x0F];
    }
  }
  return GbkText(link);
}

bool OpenGroupJoinLink(const EventArgs&) {
  GbkText key;
  {
    std::lock_guard lock(shared_state_lock);
    key = group_join_key;
  }
  OpenUrl(LinkWithId(ProgramEndpoints().group_link_prefix, key));
  return true;
}
