// The program's settings from the environment: where its outside services are, and which
// extra certificate authority its TLS requests trust. Each of these variables is read here
// once at start; without them the program talks to the local gallery server on its usual
// loopback ports and trusts the system's authorities only. (MEMEFINDER_RUN_DIR, the folder of
// the program's own files, is the run time's: runtime/services/run_directory.cpp reads it.)
#pragma once

#include <functional>
#include <string>

#include "base/gbk_text.h"

struct Endpoints {
  GbkText gallery_http;       // "http://host[:port]", no trailing slash; list paths follow
  GbkText gallery_https;      // "https://host[:port]", no trailing slash; search paths follow
  GbkText notice_url;         // the home site's root page
  GbkText forum_url;          // the forum thread whose read count is the use count
  GbkText counter_url;        // the usage counter, the whole URL
  GbkText share_link_prefix;  // the share id follows
  GbkText group_link_prefix;  // the group-join key follows
  std::string extra_ca_file;  // MEMEFINDER_CA_FILE as given (a file name, not converted); empty: none
};

// Endpoints from a lookup that gives a variable's value or nullptr (std::getenv in the
// program); an unset or empty variable takes the local default. Gallery addresses lose
// trailing slashes so that paths can be appended.
Endpoints EndpointsFrom(const std::function<const char*(const char*)>& lookup);

// The program's endpoints: the environment as it was at the first call.
const Endpoints& ProgramEndpoints();
