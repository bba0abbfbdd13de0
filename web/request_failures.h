// Requests that failed, told to a listener of the program's: both requests end a failure with
// an empty page or picture and keep the reason to themselves, so a blank box or an empty list
// would be all the user learns. Each failed request reports once, from the thread that made
// it; nothing is reported until a listener is installed, nor after nullptr is.
#pragma once

#include <string>

#include "base/gbk_text.h"

// What failed ("page request" or "download"), the address as AddressForLog gives it, and why:
// the answer's status ("HTTP 404 Not Found") or the client's error text. UTF-8.
struct RequestFailure {
  const char* what;
  std::string address;
  std::string reason;
};

// Called on any thread, possibly several at once.
using RequestFailureListener = void (*)(const RequestFailure& failure);
void InstallRequestFailureListener(RequestFailureListener listener);

// For the requests: hands the failure to the listener, if there is one.
void ReportRequestFailure(const char* what, const GbkText& url, std::string reason);

// The URL as it was requested, scheme, host, port, path and query, with neither credentials
// ("user:password@") nor fragment, as UTF-8: what a log may show of it.
std::string AddressForLog(const GbkText& url);
