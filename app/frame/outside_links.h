// The program's two outside links, opened in the user's browser through the run time (the
// desktop services, never a shell): the cloud-share link of an update and the group-join link.
#pragma once

#include "base/gbk_text.h"
#include "runtime/window_description.h"

// prefix followed by id, every byte of id outside the URL-safe set (ASCII letters, digits,
// "-", ".", "_", "~") written as "%" and two upper-case hex digits. The id comes from a web
// page, so it must not be able to change the link's scheme, host or path.
GbkText LinkWithId(const GbkText& prefix, const GbkText& id);

// Left press on 图片框_加入qq群: opens the group-join prefix followed by group_join_key
// (copied under shared_state_lock); an empty key before the notice page was read.
bool OpenGroupJoinLink(const EventArgs& args);
