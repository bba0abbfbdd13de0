// Starts the local gallery server (tools/gallery/server.py) for the request tests and the
// request benchmark, trusts its throw-away CA while it runs (in the web layer and through
// MEMEFINDER_CA_FILE, both put back as it ends), and reads its admin endpoints over a plain
// socket, so that what a test checks never passes through the code under test.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/wait_until.h"
#include "web/http_transfer.h"

// The body of the answer to one request sent as it is to a loopback port (empty when the
// answer has none); nothing when no one listens there.
inline std::optional<std::string> PlainExchange(int port, const std::string& request) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return std::nullopt;
  }
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char buffer[16384];
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<size_t>(n));
  close(fd);
  const std::size_t body = answer.find("\r\n\r\n");
  return body == std::string::npos ? std::string() : answer.substr(body + 4);
}

class GalleryServer {
 public:
  explicit GalleryServer(std::vector<std::string> extra_arguments = {}) {
    char folder_template[] = "/tmp/memefinder-requests-XXXXXX";
    if (!mkdtemp(folder_template)) throw std::runtime_error("no temporary folder");
    folder_ = folder_template;
    const std::string info_file = folder_ + "/info.json";
    const std::string script = SourceDir() + "/tools/gallery/server.py";

    std::vector<std::string> arguments = {"/usr/bin/python3", script, "--info", info_file};
    arguments.insert(arguments.end(), extra_arguments.begin(), extra_arguments.end());
    pid_ = fork();
    if (pid_ == 0) {
      std::vector<char*> argv;
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    if (pid_ < 0) throw std::runtime_error("cannot start the gallery server");

    std::string info;
    bool ended = false;
    WaitUntil(
        [&] {
          ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
          std::ifstream in(info_file);
          info.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
          return ended || !info.empty();
        },
        std::chrono::milliseconds(20));
    if (info.empty()) throw std::runtime_error(ended ? "the gallery server ended at start" : "the gallery server did not start");
    http_port_ = std::stoi(JsonValue(info, "http_port"));
    https_port_ = std::stoi(JsonValue(info, "https_port"));
    ca_file_ = JsonValue(info, "ca_file");
    // The web layer is handed the file as the program entry hands it; the variable serves a
    // whole program started from a test.
    Trust& trust = Trusted();
    if (trust.live.empty()) {
      trust.before_extra_ca_file = CurrentExtraCaFile();
      const char* variable = std::getenv("MEMEFINDER_CA_FILE");
      trust.before_variable = variable ? std::optional<std::string>(variable) : std::nullopt;
    }
    trust.live.push_back(this);
    SetExtraCaFile(ca_file_);
    setenv("MEMEFINDER_CA_FILE", ca_file_.c_str(), 1);
  }

  // Where the authority is still this server's, the newest server left is trusted again, or
  // what was trusted before any server came: a test's own server goes before the one the whole
  // test program shares, whose https requests must go on being trusted.
  ~GalleryServer() {
    Trust& trust = Trusted();
    std::erase(trust.live, this);
    const GalleryServer* newest = trust.live.empty() ? nullptr : trust.live.back();
    if (CurrentExtraCaFile() == ca_file_) SetExtraCaFile(newest ? newest->ca_file_ : trust.before_extra_ca_file);
    const char* variable = std::getenv("MEMEFINDER_CA_FILE");
    if (variable != nullptr && variable == ca_file_) {
      if (newest != nullptr) {
        setenv("MEMEFINDER_CA_FILE", newest->ca_file_.c_str(), 1);
      } else if (trust.before_variable) {
        setenv("MEMEFINDER_CA_FILE", trust.before_variable->c_str(), 1);
      } else {
        unsetenv("MEMEFINDER_CA_FILE");
      }
    }
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    rmdir(folder_.c_str());
  }

  GalleryServer(const GalleryServer&) = delete;
  GalleryServer& operator=(const GalleryServer&) = delete;

  int HttpPort() const { return http_port_; }
  const std::string& CaFile() const { return ca_file_; }
  int HttpsPort() const { return https_port_; }
  std::string HttpUrl(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(http_port_) + path; }
  std::string HttpsUrl(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(https_port_) + path; }

  // The body of an admin answer.
  std::string Admin(const std::string& method, const std::string& path) const {
    const std::optional<std::string> body = PlainExchange(
        http_port_,
        method + " /_admin/" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    if (!body) throw std::runtime_error("admin connection refused");
    return *body;
  }

  void ClearLog() const { Admin("POST", "log/clear"); }

  // New connections since the log was last cleared, on the http or https port.
  int Connections(const std::string& scheme) const {
    const std::string counters = Admin("GET", "counters");
    return std::stoi(JsonValue(counters.substr(counters.find("\"" + scheme + "\"")), scheme));
  }

  // Second answers of /fault/late-answer sent since the log was last cleared.
  int LateAnswersSent() const { return std::stoi(JsonValue(Admin("GET", "counters"), "late_answers")); }

  // Requests logged since the log was last cleared.
  int LoggedRequests() const {
    const std::string log = Admin("GET", "log");
    int count = 0;
    for (std::size_t at = 0; (at = log.find("\"seq\"", at)) != std::string::npos; ++at) ++count;
    return count;
  }

  // The targets of the requests logged since the log was last cleared, in order.
  std::vector<std::string> LoggedTargets() const {
    const std::string log = Admin("GET", "log");
    const std::string key = "\"target\": \"";
    std::vector<std::string> targets;
    for (std::size_t at = log.find(key); at != std::string::npos; at = log.find(key, at)) {
      at += key.size();
      targets.push_back(log.substr(at, log.find('"', at) - at));
    }
    return targets;
  }

  // A field of the last logged request, for the fields that hold plain strings.
  std::string LastLogged(const std::string& field) const {
    const std::string log = Admin("GET", "log");
    const std::size_t at = log.rfind('{');  // entries hold no nested objects
    return at == std::string::npos ? std::string() : JsonValue(log.substr(at), field);
  }

  // A port on which nothing listens.
  static int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
  }

 private:
  static std::string SourceDir() {
    if (const char* dir = std::getenv("MEMEFINDER_SOURCE_DIR")) return dir;
#ifdef MEMEFINDER_SOURCE_DIR
    return MEMEFINDER_SOURCE_DIR;
#else
    throw std::runtime_error("MEMEFINDER_SOURCE_DIR is not set");
#endif
  }

  // The first value of a key in flat JSON: a number, or a string without escapes.
  static std::string JsonValue(const std::string& json, const std::string& key) {
    std::size_t at = json.find("\"" + key + "\"");
    if (at == std::string::npos) throw std::runtime_error("no " + key + " in " + json);
    at = json.find_first_not_of(" :\n", at + key.size() + 2);
    if (json[at] == '"') return json.substr(at + 1, json.find('"', at + 1) - at - 1);
    return json.substr(at, json.find_first_of(",}\n ", at) - at);
  }

  // The servers alive in this process, oldest first, and what was trusted while none was.
  // Servers start and stop on one thread; kept to the end of the process, past the last
  // server of static lifetime.
  struct Trust {
    std::vector<const GalleryServer*> live;
    std::string before_extra_ca_file;
    std::optional<std::string> before_variable;
  };
  static Trust& Trusted() {
    static auto* trust = new Trust;
    return *trust;
  }

  std::string folder_;
  pid_t pid_ = -1;
  int http_port_ = 0;
  int https_port_ = 0;
  std::string ca_file_;
};

// The whole body of a plain GET on the gallery's HTTP port, empty when it does not answer.
inline std::string RawGet(const GalleryServer& server, const std::string& path) {
  return PlainExchange(server.HttpPort(), "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
      .value_or(std::string());
}

// One server for a whole test program, started on first use.
inline GalleryServer& Gallery() {
  static GalleryServer server;
  return server;
}

// The CRC-32 of a keyword mod 1000: the gallery's keyword id in search picture addresses.
inline int KeywordId(const std::string& keyword) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : keyword) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return static_cast<int>((crc ^ 0xFFFFFFFFu) % 1000);
}

// "{http}" and "{https}" stand for the gallery's two origins, "{closed}" for a port on which
// nothing listens, "{http_port}" for the plain port.
inline std::string Expand(std::string text) {
  const std::pair<std::string, std::string> tokens[] = {
      {"{http}", Gallery().HttpUrl("")},
      {"{https}", Gallery().HttpsUrl("")},
      {"{closed}", "http://127.0.0.1:" + std::to_string(GalleryServer::ClosedPort())},
      {"{http_port}", std::to_string(Gallery().HttpPort())}};
  for (const auto& [token, value] : tokens) {
    for (std::size_t at; (at = text.find(token)) != std::string::npos;) text.replace(at, token.size(), value);
  }
  return text;
}
