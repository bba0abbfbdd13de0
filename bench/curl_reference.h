// libcurl with nothing of the program around it: the reference that the request benchmarks
// set the program's own requests beside. One object keeps one connection alive across its
// downloads, as the program's transfer does.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

class CurlReference {
 public:
  // With program_request_lines, each request carries the agent and the header lines the
  // program sends; without, libcurl's own short request.
  explicit CurlReference(bool program_request_lines = false)
      : easy_(curl_easy_init(), &curl_easy_cleanup), program_request_lines_(program_request_lines) {
    curl_easy_setopt(easy_.get(), CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(easy_.get(), CURLOPT_WRITEDATA, &body_);
    curl_easy_setopt(easy_.get(), CURLOPT_PROXY, "");
    if (program_request_lines_) {
      curl_easy_setopt(easy_.get(), CURLOPT_USERAGENT, "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
    }
  }

  // The body of a GET of url; empty when the download failed. Valid until the next Get.
  const std::string& Get(const std::string& url) {
    body_.clear();
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> lines(nullptr, &curl_slist_free_all);
    if (program_request_lines_) {
      for (const std::string& line : {std::string("Accept: */*"), "Referer: " + url, std::string("Accept-Language: zh-cn"),
                                      std::string("Content-Type: application/x-www-form-urlencoded")}) {
        lines.reset(curl_slist_append(lines.release(), line.c_str()));
      }
    }
    curl_easy_setopt(easy_.get(), CURLOPT_HTTPHEADER, lines.get());
    curl_easy_setopt(easy_.get(), CURLOPT_URL, url.c_str());
    if (curl_easy_perform(easy_.get()) != CURLE_OK) body_.clear();
    return body_;
  }

 private:
  static size_t Append(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
  }

  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_;
  bool program_request_lines_;
  std::string body_;
};
