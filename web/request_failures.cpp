#include "web/request_failures.h"

#include <algorithm>
#include <atomic>
#include <string_view>

namespace {

std::atomic<RequestFailureListener> listener{nullptr};

}  // namespace

void InstallRequestFailureListener(RequestFailureListener hook) { listener.store(hook); }

void ReportRequestFailure(const char* what, const GbkText& url, std::string reason) {
  if (RequestFailureListener hook = listener.load()) hook({what, AddressForLog(url), std::move(reason)});
}

std::string AddressForLog(const GbkText& url) {
  std::string_view text = url.View();
  // The query stays: it tells what was asked for (which page of a list, which keyword). A
  // fragment names a place within the answer, not which answer.
  text = text.substr(0, text.find('#'));
  // Credentials sit between the scheme's "//" and an "@" before the path, or before the query
  // when there is no path; an "@" further on belongs to the path or the query.
  const std::size_t authority = text.find("//");
  const std::size_t host_at = authority == std::string_view::npos ? 0 : authority + 2;
  const std::size_t path_at = std::min(text.find_first_of("/?", host_at), text.size());
  const std::size_t at = text.substr(0, path_at).rfind('@');
  std::string kept(text.substr(0, host_at));
  kept += text.substr(at == std::string_view::npos || at < host_at ? host_at : at + 1);
  return GbkText(kept).ToUtf8();
}
