// The environment that points a whole program at a local gallery server: the endpoint
// variables (app/endpoints.h) naming its services, and its CA file for the TLS ones. A test
// sets them in its own process before the program first reads them, or hands them to a child.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/web/gallery_fixture.h"

inline std::vector<std::pair<std::string, std::string>> GalleryEnvironment(const GalleryServer& gallery) {
  const std::string http = gallery.HttpUrl("");
  const std::string https = gallery.HttpsUrl("");
  return {{"MEMEFINDER_GALLERY_HTTP", http},
          {"MEMEFINDER_GALLERY_HTTPS", https},
          {"MEMEFINDER_NOTICE_URL", http + "/"},
          {"MEMEFINDER_FORUM_URL", http + "/forum"},
          {"MEMEFINDER_COUNTER_URL", http + "/myutil/count"},
          {"MEMEFINDER_SHARE_LINK", https + "/s/"},
          {"MEMEFINDER_GROUP_LINK", https + "/wpa/qunwpa?idkey="},
          {"MEMEFINDER_CA_FILE", gallery.CaFile()}};
}
