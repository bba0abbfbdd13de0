// The HTTP client under both requests, on libcurl. It offers what their steps use: an
// origin and a request target sent exactly, a direct connection or a named proxy, basic
// credentials, a header block of the caller's own (libcurl adds none of its own beyond Host
// and Content-Length), time-outs, redirects followed or not, and the raw header block and
// the body of the answer, whatever its status.
//
// Connections stay open after a call and are reused by the next call to the same host on
// whichever thread it runs, except one that received bytes nobody asked for (a second answer,
// or one sent while it lay idle): that one is closed unused. A transfer itself is used by one
// thread at a time.
//
// On the window thread, Send lets window messages run (PumpWhileWaiting) every few
// milliseconds while it waits, so a window stays answerable through a slow or stalled server;
// its connections are its own meanwhile, and a request a handler makes then uses others.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/gbk_text.h"

// Where a transfer stopped when it failed, in the page request's steps (its failures 711,
// 712 and 713): the request could not be sent (name resolution, connection, TLS handshake,
// writing the request), no answer came (nothing or garbage back, or a redirect that could not
// be followed), or the body broke off after the answer's header block.
enum class TransferFailure { kNone, kSend, kResponse, kBody };

struct TransferResult {
  TransferFailure failure = TransferFailure::kNone;
  bool answered = false;    // the final answer's header block arrived whole
  int status = 0;           // the final answer's status code when answered
  std::string raw_headers;  // status line and header lines, CR LF each, then an empty line
  std::string body;         // as received, no content decoding; the part read on kBody
  std::string error;        // why it failed, in libcurl's words or ours; empty on kNone
};

// libcurl is ready for use in this process (initialised once, on first use).
bool HttpClientAvailable();

// A file of certificate authorities that TLS transfers trust beside the system's (the local
// gallery's throw-away one). The program hands it over once at start, before any transfer;
// transfers begun later use the new file. Empty: the system's authorities only.
void SetExtraCaFile(const std::string& path);

// The file SetExtraCaFile last handed over (empty: none), for a caller that hands another one
// over for a while and then puts this one back.
std::string CurrentExtraCaFile();

class HttpTransfer {
 public:
  HttpTransfer();
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Each setting returns false when it is refused; the transfer is then of no further use.
  bool IsOpen() const;
  bool SetProxy(const GbkText& host_and_port);  // empty: direct, whatever the environment says
  bool SetOrigin(bool secure, const GbkText& host, int32_t port);
  // The target goes on the wire as given, except that a space or control byte is written
  // %XX so that it cannot break the request line.
  bool SetRequest(const std::string& verb, const GbkText& target);
  bool SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds idle);
  bool SetServerCredentials(const GbkText& user, const GbkText& password);
  bool SetProxyCredentials(const GbkText& user, const GbkText& password);
  bool SetUserAgent(const GbkText& agent);
  // One header line each, "Name: value"; a line "Name:" goes out with an empty value.
  bool SetHeaderLines(const std::vector<std::string>& lines);

  // Sends the request with the body (none when absent) and reads the answer. Redirects are
  // followed up to ten times, never from https to http; an answer that may not be followed
  // is returned as it is, except a redirect to a scheme other than http and https, which
  // fails the transfer (kResponse).
  TransferResult Send(const std::optional<std::string>& body, bool follow_redirects);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
