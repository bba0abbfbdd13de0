// The method a request asks with, shared by the page and the resource request.
#pragma once

#include <cstdint>
#include <string>

// Numbered 0 GET, 1 POST, 2 HEAD, 3 PUT, so that a method given by its number
// (static_cast<RequestMethod>(1)) means the same in both requests. A value that names none
// asks with GET.
enum class RequestMethod : int32_t { kGet = 0, kPost = 1, kHead = 2, kPut = 3 };

// The verb on the request line: "GET", "POST", "HEAD" or "PUT"; "GET" for any other value.
inline std::string RequestVerb(RequestMethod method) {
  switch (method) {
    case RequestMethod::kPost: return "POST";
    case RequestMethod::kHead: return "HEAD";
    case RequestMethod::kPut: return "PUT";
    case RequestMethod::kGet: break;
  }
  return "GET";
}
