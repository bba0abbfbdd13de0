/*
 * Builds outside links by appending a percent-encoded id to a prefix, and opens the group-join
 * link.
 */
#include "app/frame/outside_links.h"

#include <mutex>

#include "app/endpoints.h"
#include "app/program_state.h"
#include "runtime/dialogs.h"
#include "web/percent_encode.h"

GbkText LinkWithId(const GbkText& prefix, const GbkText& id) {
  return prefix + GbkText(PercentEncode(id.View(), IsUnreserved));
}

bool OpenGroupJoinLink(const EventArgs&) {
  GbkText key;
  {
    std::lock_guard lock(shared_state_lock);
    // The start-up worker writes group_join_key under this lock, so it is copied here under the
    // same lock.
    key = group_join_key;
  }
  OpenUrl(LinkWithId(ProgramEndpoints().group_link_prefix, key));
  return true;
}
