/*
 * Builds the program's Endpoints from a table of rows, each naming an environment variable, the
 * Endpoints member it fills and its local default. One loop asks the lookup for every row, then
 * the two gallery addresses are trimmed. ProgramEndpoints builds the process-wide copy once from
 * std::getenv.
 */
#include "app/endpoints.h"

#include <cstdlib>
#include <string>

namespace {

// field is a pointer to a GbkText member of Endpoints, so one loop can fill every member through
// its row.
struct EndpointSetting {
  const char* variable;
  GbkText Endpoints::*field;
  const char* fallback;
};

// The local gallery server's usual ports: 8080 plain, 8443 TLS.
constexpr EndpointSetting kEndpointSettings[] = {
    {"MEMEFINDER_GALLERY_HTTP", &Endpoints::gallery_http, "http://127.0.0.1:8080"},
    {"MEMEFINDER_GALLERY_HTTPS", &Endpoints::gallery_https, "https://127.0.0.1:8443"},
    {"MEMEFINDER_NOTICE_URL", &Endpoints::notice_url, "http://127.0.0.1:8080/"},
    {"MEMEFINDER_FORUM_URL", &Endpoints::forum_url, "http://127.0.0.1:8080/forum"},
    {"MEMEFINDER_COUNTER_URL", &Endpoints::counter_url, "http://127.0.0.1:8080/myutil/count"},
    {"MEMEFINDER_SHARE_LINK", &Endpoints::share_link_prefix, "https://127.0.0.1:8443/s/"},
    {"MEMEFINDER_GROUP_LINK", &Endpoints::group_link_prefix, "https://127.0.0.1:8443/wpa/qunwpa?idkey="},
};

std::string WithoutTrailingSlashes(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

}  // namespace

Endpoints EndpointsFrom(const std::function<const char*(const char*)>& lookup) {
  Endpoints endpoints;
  for (const EndpointSetting& setting : kEndpointSettings) {
    const char* value = lookup(setting.variable);
    // A variable that is unset or set to an empty string takes the row's fallback; whichever is
    // used is read as UTF-8.
    endpoints.*setting.field = GbkText::FromUtf8(value != nullptr && *value != '\0' ? value : setting.fallback);
  }
  const char* ca_file = lookup("MEMEFINDER_CA_FILE");
  // Kept as the raw bytes given, with no UTF-8 conversion; unset and empty both give an empty
  // name.
  endpoints.extra_ca_file = ca_file != nullptr ? ca_file : "";
  // Trimming runs after the loop, so it applies to the fallbacks as well as to values from the
  // environment.
  endpoints.gallery_http = GbkText(WithoutTrailingSlashes(endpoints.gallery_http.Bytes()));
  endpoints.gallery_https = GbkText(WithoutTrailingSlashes(endpoints.gallery_https.Bytes()));
  return endpoints;
}

const Endpoints& ProgramEndpoints() {
  // A function-local static is built once, at the first call; environment changes after that call
  // are never seen.
  static const Endpoints endpoints = EndpointsFrom([](const char* name) { return std::getenv(name); });
  return endpoints;
}
