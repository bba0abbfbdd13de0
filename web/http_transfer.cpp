#include "web/http_transfer.h"

#include <curl/curl.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>

#include "base/code_page.h"
#include "base/runtime_hooks.h"
#include "web/percent_encode.h"
#include "web/response_headers.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kMaxRedirects = 10;
constexpr std::size_t kMaxIdleConnectionCaches = 8;
constexpr long kConnectionsPerCache = 16;
// How long the window thread waits on a transfer before its window messages run.
constexpr milliseconds kPumpSlice(15);

// A multi handle owns the connection cache (and DNS cache) of the transfers run through it.
// Its sockets are opened and closed through our callbacks, so the cache knows which are open.
struct ConnectionCache {
  CURLM* multi = nullptr;
  std::mutex lock;
  std::set<curl_socket_t> sockets;  // under lock
};

curl_socket_t OpenCacheSocket(void* cache, curlsocktype, curl_sockaddr* address) {
  const curl_socket_t fd = socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (fd == CURL_SOCKET_BAD) return fd;
  auto* owner = static_cast<ConnectionCache*>(cache);
  std::lock_guard<std::mutex> guard(owner->lock);
  owner->sockets.insert(fd);
  return fd;
}

int CloseCacheSocket(void* cache, curl_socket_t fd) {
  auto* owner = static_cast<ConnectionCache*>(cache);
  {
    std::lock_guard<std::mutex> guard(owner->lock);
    owner->sockets.erase(fd);
  }
  return close(fd);
}

// Whether an idle connection of the cache holds bytes that no request asked for: a second
// answer behind the last one, or one the server sent while the connection lay idle. libcurl
// would take such a connection for the next request, which would then read that answer as
// its own. A connection the server merely closed is libcurl's to notice.
bool HoldsStrayBytes(ConnectionCache& cache) {
  std::lock_guard<std::mutex> guard(cache.lock);
  for (curl_socket_t fd : cache.sockets) {
    // Without waiting: nothing there fails with EAGAIN, a closed connection gives 0.
    char byte;
    if (recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0) return true;
  }
  return false;
}

void DiscardConnectionCache(ConnectionCache* cache) {
  curl_multi_cleanup(cache->multi);  // closes its connections through CloseCacheSocket
  delete cache;
}

// Idle caches wait here with their open connections; a call takes one for its whole length,
// so each is used by one thread at a time. Those in the pool are never freed: a worker may
// still be running when the process ends.
struct ConnectionCachePool {
  std::mutex lock;
  std::vector<ConnectionCache*> idle;  // under lock
};

ConnectionCachePool& Pool() {
  static auto* pool = new ConnectionCachePool;
  return *pool;
}

ConnectionCache* TakeConnectionCache() {
  ConnectionCachePool& pool = Pool();
  while (true) {
    ConnectionCache* cache = nullptr;
    {
      std::lock_guard<std::mutex> guard(pool.lock);
      if (pool.idle.empty()) break;
      cache = pool.idle.back();
      pool.idle.pop_back();
    }
    // A tainted connection cannot be singled out in libcurl's cache: the whole cache goes.
    if (!HoldsStrayBytes(*cache)) return cache;
    DiscardConnectionCache(cache);
  }
  auto* cache = new ConnectionCache;
  cache->multi = curl_multi_init();
  if (!cache->multi) {
    delete cache;
    return nullptr;
  }
  curl_multi_setopt(cache->multi, CURLMOPT_MAXCONNECTS, kConnectionsPerCache);
  return cache;
}

void ReturnConnectionCache(ConnectionCache* cache) {
  ConnectionCachePool& pool = Pool();
  {
    std::lock_guard<std::mutex> guard(pool.lock);
    if (pool.idle.size() < kMaxIdleConnectionCaches) {
      pool.idle.push_back(cache);
      return;
    }
  }
  DiscardConnectionCache(cache);
}

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

// The first Location line of a header block, trimmed; the one libcurl would follow.
std::optional<std::string> LocationOf(const std::string& block) {
  std::size_t start = 0;
  while (start < block.size()) {
    std::size_t end = block.find("\r\n", start);
    if (end == std::string::npos) end = block.size();
    std::string_view line(block.data() + start, end - start);
    if (StartsWithIgnoreCase(line, "location:")) {
      line.remove_prefix(9);
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
      return std::string(line);
    }
    start = end + 2;
  }
  return std::nullopt;
}

struct Origin {
  std::string scheme;
  std::string host;
  std::string port;
  friend bool operator==(const Origin&, const Origin&) = default;
};

struct ResolvedUrl {
  std::string url;
  Origin origin;
};

// Whether a Location value names a scheme of its own (RFC 3986: a letter, then letters,
// digits, "+", "-" or ".", then ":") other than http and https.
bool NamesOtherScheme(std::string_view location) {
  const std::size_t colon = location.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme;
  for (char c : location.substr(0, colon)) {
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const bool letter = lower >= 'a' && lower <= 'z';
    if (scheme.empty() ? !letter : !letter && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
      return false;
    }
    scheme += lower;
  }
  return scheme != "http" && scheme != "https";
}

// The absolute address a Location value points to, seen from the address that answered.
std::optional<ResolvedUrl> ResolveLocation(const std::string& base, const std::string& location) {
  CURLU* url = curl_url();
  if (!url) return std::nullopt;
  std::optional<ResolvedUrl> resolved;
  char* text = nullptr;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  if (curl_url_set(url, CURLUPART_URL, base.c_str(), CURLU_PATH_AS_IS | CURLU_ALLOW_SPACE) == CURLUE_OK &&
      curl_url_set(url, CURLUPART_URL, location.c_str(), CURLU_URLENCODE | CURLU_ALLOW_SPACE) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    resolved = ResolvedUrl{text, Origin{scheme, host, port}};
  }
  curl_free(text);
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(url);
  return resolved;
}

}  // namespace

namespace {

struct ExtraCaFile {
  std::mutex lock;
  std::string path;  // under lock
};

ExtraCaFile& TrustedExtraCa() {
  static auto* extra = new ExtraCaFile;
  return *extra;
}

}  // namespace

void SetExtraCaFile(const std::string& path) {
  ExtraCaFile& extra = TrustedExtraCa();
  std::lock_guard<std::mutex> guard(extra.lock);
  extra.path = path;
}

std::string CurrentExtraCaFile() {
  ExtraCaFile& extra = TrustedExtraCa();
  std::lock_guard<std::mutex> guard(extra.lock);
  return extra.path;
}

bool HttpClientAvailable() {
  static const bool available = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return available;
}

struct HttpTransfer::Impl {
  ConnectionCache* cache = nullptr;
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* header_list = nullptr;
  curl_slist* proxy_header_list = nullptr;

  bool secure = false;
  Origin origin;
  std::string origin_url;  // scheme://host:port
  std::string host_for_proxy;  // host[:port] as an absolute request target names it
  bool via_proxy = false;
  std::string verb = "GET";
  std::string target = "/";
  std::string user;
  std::string password;
  milliseconds idle_limit{30000};

  // One hop's progress, written by libcurl's callbacks.
  ResponseHeaderCollector headers;
  std::string body;
  bool connected = false;
  Clock::time_point last_activity;
  curl_off_t uploaded = 0;
  curl_off_t downloaded = 0;
  curl_off_t upload_total = 0;
  std::string post_body;
  char error_text[CURL_ERROR_SIZE] = {};  // libcurl's account of the last hop's failure

  ~Impl() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(header_list);
    curl_slist_free_all(proxy_header_list);
    if (cache) ReturnConnectionCache(cache);
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* impl = static_cast<Impl*>(self);
    impl->last_activity = Clock::now();
    impl->headers.AddLine(std::string_view(data, size * count));
    return size * count;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* impl = static_cast<Impl*>(self);
    impl->last_activity = Clock::now();
    impl->body.append(data, size * count);
    return size * count;
  }

  static int OnProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t upload_total,
                        curl_off_t uploaded) {
    auto* impl = static_cast<Impl*>(self);
    if (downloaded != impl->downloaded || uploaded != impl->uploaded) {
      impl->downloaded = downloaded;
      impl->uploaded = uploaded;
      impl->last_activity = Clock::now();
    }
    impl->upload_total = upload_total;
    return 0;
  }

  static int OnConnected(void* self, char*, char*, int, int) {
    auto* impl = static_cast<Impl*>(self);
    impl->connected = true;
    impl->last_activity = Clock::now();
    return CURL_PREREQFUNC_OK;
  }

  bool SetCommonOptions() {
    bool ok = true;
    auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ERRORBUFFER, error_text);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
    set(CURLOPT_PROXY, "");
    set(CURLOPT_HEADEROPT, static_cast<long>(CURLHEADER_SEPARATE));
    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    std::string ca_file;
    {
      ExtraCaFile& extra = TrustedExtraCa();
      std::lock_guard<std::mutex> guard(extra.lock);
      ca_file = extra.path;
    }
    if (!ca_file.empty()) {
      // The extra authority is trusted beside the system's directory of authorities.
      char* system_directory = nullptr;
      curl_easy_getinfo(easy, CURLINFO_CAPATH, &system_directory);
      set(CURLOPT_CAINFO, ca_file.c_str());
      if (system_directory) set(CURLOPT_CAPATH, system_directory);
    }
    set(CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_PREREQFUNCTION, &Impl::OnConnected);
    set(CURLOPT_PREREQDATA, this);
    set(CURLOPT_OPENSOCKETFUNCTION, &OpenCacheSocket);
    set(CURLOPT_OPENSOCKETDATA, cache);
    set(CURLOPT_CLOSESOCKETFUNCTION, &CloseCacheSocket);
    set(CURLOPT_CLOSESOCKETDATA, cache);
    return ok;
  }

  bool SetMethod(const std::string& hop_verb, const std::optional<std::string>& hop_body) {
    bool ok = true;
    auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_CUSTOMREQUEST, static_cast<const char*>(nullptr));
    if (hop_verb == "HEAD") {
      // A HEAD answer has no body to wait for; libcurl then sends none either.
      set(CURLOPT_NOBODY, 1L);
      return ok;
    }
    if (hop_body || hop_verb == "POST" || hop_verb == "PUT") {
      post_body = hop_body.value_or(std::string());
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post_body.size()));
      set(CURLOPT_POSTFIELDS, post_body.data());
    }
    if (hop_verb != "GET" && hop_verb != "POST") set(CURLOPT_CUSTOMREQUEST, hop_verb.c_str());
    if (hop_verb == "GET" && hop_body) set(CURLOPT_CUSTOMREQUEST, "GET");
    return ok;
  }

  struct HopOutcome {
    CURLcode code = CURLE_OK;
    bool stalled = false;
  };

  HopOutcome RunHop() {
    headers.Reset();
    body.clear();
    error_text[0] = '\0';
    connected = false;
    uploaded = downloaded = upload_total = 0;
    last_activity = Clock::now();

    HopOutcome outcome;
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      outcome.code = CURLE_FAILED_INIT;
      return outcome;
    }
    // The window thread must not freeze for as long as a server keeps it waiting: past each
    // slice its window messages run (a close ends the program from there). This transfer's
    // connection cache stays taken meanwhile, so a request a handler makes then runs on
    // another cache and cannot touch this one. Elsewhere the first slice finds out that no
    // messages wait for the thread, and the wait goes on unsliced.
    bool may_pump = true;
    Clock::time_point next_pump = Clock::now() + kPumpSlice;
    bool finished = false;
    while (!finished) {
      int running = 0;
      if (curl_multi_perform(multi, &running) != CURLM_OK) {
        outcome.code = CURLE_FAILED_INIT;
        break;
      }
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
          outcome.code = message->data.result;
          finished = true;
        }
      }
      if (finished) break;
      if (running == 0) {  // gone without a word: count it as a broken connection
        outcome.code = CURLE_RECV_ERROR;
        break;
      }
      if (may_pump && Clock::now() >= next_pump) {
        may_pump = PumpWhileWaiting();
        next_pump = Clock::now() + kPumpSlice;
        // What arrived while the messages ran is read before the idle limit is judged.
        if (may_pump) continue;
      }
      // Before the connection stands, libcurl's connect time-out governs; after it, no
      // byte moving either way for the idle limit ends the transfer.
      int wait_ms = 1000;
      if (connected) {
        const auto idle = std::chrono::duration_cast<milliseconds>(Clock::now() - last_activity);
        if (idle >= idle_limit) {
          outcome.code = CURLE_OPERATION_TIMEDOUT;
          outcome.stalled = true;
          break;
        }
        wait_ms = static_cast<int>(std::min<long long>(wait_ms, (idle_limit - idle).count()));
      }
      if (may_pump) {
        const auto until_pump = std::chrono::ceil<milliseconds>(next_pump - Clock::now()).count();
        wait_ms = static_cast<int>(std::clamp<long long>(until_pump, 1, wait_ms));
      }
      if (curl_multi_poll(multi, nullptr, 0, wait_ms, nullptr) != CURLM_OK) {
        outcome.code = CURLE_FAILED_INIT;
        break;
      }
    }
    curl_multi_remove_handle(multi, easy);
    return outcome;
  }

  // libcurl's detailed text for a failed hop, or the short one of its code.
  std::string ErrorText(const HopOutcome& outcome) const {
    if (outcome.stalled) return "no data moved for " + std::to_string(idle_limit.count()) + " ms";
    if (error_text[0] != '\0') return error_text;
    return curl_easy_strerror(outcome.code);
  }

  bool StillSending(const HopOutcome& outcome) const {
    if (!connected || outcome.code == CURLE_SEND_ERROR) return true;
    return outcome.stalled && uploaded < upload_total && !headers.Complete();
  }
};

HttpTransfer::HttpTransfer() : impl_(std::make_unique<Impl>()) {
  if (!HttpClientAvailable()) return;
  impl_->cache = TakeConnectionCache();
  if (!impl_->cache) return;
  impl_->multi = impl_->cache->multi;
  impl_->easy = curl_easy_init();
  if (impl_->easy && !impl_->SetCommonOptions()) {
    curl_easy_cleanup(impl_->easy);
    impl_->easy = nullptr;
  }
}

HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::IsOpen() const { return impl_->easy != nullptr; }

bool HttpTransfer::SetProxy(const GbkText& host_and_port) {
  if (!IsOpen()) return false;
  impl_->via_proxy = !host_and_port.IsEmpty();
  const std::string proxy = impl_->via_proxy ? "http://" + host_and_port.Bytes() : std::string();
  if (impl_->via_proxy && !impl_->proxy_header_list) {
    // Nor does the proxy get a Proxy-Connection line of libcurl's own.
    impl_->proxy_header_list = curl_slist_append(nullptr, "Proxy-Connection:");
    if (!impl_->proxy_header_list ||
        curl_easy_setopt(impl_->easy, CURLOPT_PROXYHEADER, impl_->proxy_header_list) != CURLE_OK) {
      return false;
    }
  }
  return curl_easy_setopt(impl_->easy, CURLOPT_PROXY, proxy.c_str()) == CURLE_OK;
}

bool HttpTransfer::SetOrigin(bool secure, const GbkText& host, int32_t port) {
  if (!IsOpen() || host.IsEmpty() || port < 1 || port > 65535) return false;
  const std::string host_utf8 = ConvertCodePage(host.View(), CodePage::kGbk, CodePage::kUtf8);
  const std::string scheme = secure ? "https" : "http";
  const std::string url = scheme + "://" + host_utf8 + ":" + std::to_string(port);
  // Parse it the way libcurl will, so that a host it cannot use fails here.
  std::optional<ResolvedUrl> parsed = ResolveLocation(url + "/", url + "/");
  if (!parsed) return false;
  impl_->secure = secure;
  impl_->origin = parsed->origin;
  impl_->origin_url = url;
  const int default_port = secure ? 443 : 80;
  impl_->host_for_proxy = host_utf8 + (port == default_port ? std::string() : ":" + std::to_string(port));
  return curl_easy_setopt(impl_->easy, CURLOPT_URL, (url + "/").c_str()) == CURLE_OK;
}

bool HttpTransfer::SetRequest(const std::string& verb, const GbkText& target) {
  if (!IsOpen()) return false;
  impl_->verb = verb;
  impl_->target = PercentEncode(target.Bytes(), IsNoControlOrSpace);
  return curl_easy_setopt(impl_->easy, CURLOPT_REQUEST_TARGET, impl_->target.c_str()) == CURLE_OK;
}

bool HttpTransfer::SetTimeouts(milliseconds connect, milliseconds idle) {
  if (!IsOpen()) return false;
  impl_->idle_limit = idle;
  return curl_easy_setopt(impl_->easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect.count())) == CURLE_OK;
}

bool HttpTransfer::SetServerCredentials(const GbkText& user, const GbkText& password) {
  if (!IsOpen()) return false;
  impl_->user = user.Bytes();
  impl_->password = password.Bytes();
  return curl_easy_setopt(impl_->easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC)) == CURLE_OK;
}

bool HttpTransfer::SetProxyCredentials(const GbkText& user, const GbkText& password) {
  if (!IsOpen()) return false;
  return curl_easy_setopt(impl_->easy, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC)) == CURLE_OK &&
         curl_easy_setopt(impl_->easy, CURLOPT_PROXYUSERNAME, user.CStr()) == CURLE_OK &&
         curl_easy_setopt(impl_->easy, CURLOPT_PROXYPASSWORD, password.CStr()) == CURLE_OK;
}

bool HttpTransfer::SetUserAgent(const GbkText& agent) {
  if (!IsOpen()) return false;
  return curl_easy_setopt(impl_->easy, CURLOPT_USERAGENT, agent.CStr()) == CURLE_OK;
}

bool HttpTransfer::SetHeaderLines(const std::vector<std::string>& lines) {
  if (!IsOpen()) return false;
  bool has_accept = false;
  bool has_expect = false;
  std::vector<std::string> sent;
  for (const std::string& line : lines) {
    has_accept = has_accept || StartsWithIgnoreCase(line, "accept:");
    has_expect = has_expect || StartsWithIgnoreCase(line, "expect:");
    // libcurl reads "Name:" as "drop that header" and "Name;" as "send it empty".
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos && line.find_first_not_of(' ', colon + 1) == std::string::npos) {
      sent.push_back(line.substr(0, colon) + ";");
    } else {
      sent.push_back(line);
    }
  }
  // libcurl's own Accept and Expect: 100-continue lines stay off the wire.
  if (!has_accept) sent.push_back("Accept:");
  if (!has_expect) sent.push_back("Expect:");
  curl_slist_free_all(impl_->header_list);
  impl_->header_list = nullptr;
  for (const std::string& line : sent) {
    curl_slist* grown = curl_slist_append(impl_->header_list, line.c_str());
    if (!grown) return false;
    impl_->header_list = grown;
  }
  return curl_easy_setopt(impl_->easy, CURLOPT_HTTPHEADER, impl_->header_list) == CURLE_OK;
}

TransferResult HttpTransfer::Send(const std::optional<std::string>& body, bool follow_redirects) {
  TransferResult result;
  Impl& impl = *impl_;
  if (!IsOpen()) {
    result.failure = TransferFailure::kSend;
    result.error = "the client could not be set up";
    return result;
  }
  std::string verb = impl.verb;
  std::optional<std::string> hop_body = body;
  // A plain-http request through a proxy names the whole address in its request line.
  const std::string first_target =
      impl.via_proxy && !impl.secure ? "http://" + impl.host_for_proxy + impl.target : impl.target;
  std::string hop_url = impl.origin_url + impl.target;
  Origin hop_origin = impl.origin;

  for (int hop = 0;; ++hop) {
    bool ok = impl.SetMethod(verb, hop_body);
    if (hop == 0) {
      ok = ok && curl_easy_setopt(impl.easy, CURLOPT_REQUEST_TARGET, first_target.c_str()) == CURLE_OK;
    } else {
      ok = ok && curl_easy_setopt(impl.easy, CURLOPT_REQUEST_TARGET, static_cast<const char*>(nullptr)) == CURLE_OK &&
           curl_easy_setopt(impl.easy, CURLOPT_PATH_AS_IS, 1L) == CURLE_OK &&
           curl_easy_setopt(impl.easy, CURLOPT_URL, hop_url.c_str()) == CURLE_OK;
    }
    // Credentials go to the server they were given for, not to one a redirect names.
    const bool with_credentials = !impl.user.empty() && hop_origin == impl.origin;
    ok = ok && curl_easy_setopt(impl.easy, CURLOPT_USERNAME, with_credentials ? impl.user.c_str() : nullptr) == CURLE_OK &&
         curl_easy_setopt(impl.easy, CURLOPT_PASSWORD, with_credentials ? impl.password.c_str() : nullptr) == CURLE_OK;
    if (!ok) {
      result.failure = hop == 0 ? TransferFailure::kSend : TransferFailure::kResponse;
      result.error = "the client refused the request's settings";
      return result;
    }

    const Impl::HopOutcome outcome = impl.RunHop();
    const bool answered = impl.headers.Complete();
    const int status = impl.headers.StatusCode();
    std::optional<ResolvedUrl> next;
    // A redirect to another scheme (file:, ftp:, ...) is never followed nor handed back: the
    // request fails, as one that got no usable answer.
    bool other_scheme = false;
    if (follow_redirects && answered && IsRedirect(status)) {
      if (std::optional<std::string> location = LocationOf(impl.headers.Block())) {
        next = ResolveLocation(hop_url, *location);
        const bool downgrade = next && hop_origin.scheme == "https" && next->origin.scheme != "https";
        const bool web = next && (next->origin.scheme == "http" || next->origin.scheme == "https");
        other_scheme = next ? !web : NamesOtherScheme(*location);
        if (downgrade || !web) next.reset();
      }
    }

    if (outcome.code != CURLE_OK) {
      if (answered && !next) {
        result.failure = TransferFailure::kBody;
        result.answered = true;
        result.status = status;
        result.raw_headers = impl.headers.Block();
        result.body = std::move(impl.body);
      } else {
        result.failure = hop == 0 && impl.StillSending(outcome) ? TransferFailure::kSend : TransferFailure::kResponse;
      }
      result.error = impl.ErrorText(outcome);
      return result;
    }
    if (!answered || other_scheme) {
      result.failure = TransferFailure::kResponse;
      result.error = other_scheme ? "redirected to a scheme other than http and https" : "no complete answer";
      return result;
    }
    if (!next) {
      result.answered = true;
      result.status = status;
      result.raw_headers = impl.headers.Block();
      result.body = std::move(impl.body);
      return result;
    }
    if (hop == kMaxRedirects) {
      result.failure = TransferFailure::kResponse;
      result.error = "more than " + std::to_string(kMaxRedirects) + " redirects";
      return result;
    }
    // As browsers do: 303 turns every method but HEAD into GET, 301 and 302 turn POST into GET.
    if ((status == 303 && verb != "HEAD") || ((status == 301 || status == 302) && verb == "POST")) {
      verb = "GET";
      hop_body.reset();
    }
    hop_url = next->url;
    hop_origin = next->origin;
  }
}
