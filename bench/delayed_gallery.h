// The local gallery with the wait of a distant server, one for each kind of wait per benchmark
// process, and the pictures the download benchmarks fetch from it.
#pragma once

#include <string>
#include <vector>

#include "tests/web/gallery_fixture.h"

enum class GalleryDelay {
  kEachConnection,  // 20 ms before it serves each new connection: what a kept connection saves
  kEachAnswer,      // 10 ms before each answer, however its connection came
};

inline GalleryServer& DelayedGallery(GalleryDelay delay = GalleryDelay::kEachConnection) {
  if (delay == GalleryDelay::kEachAnswer) {
    static GalleryServer each_answer({"--response-delay-ms", "10"});
    return each_answer;
  }
  static GalleryServer each_connection({"--connection-delay-ms", "20"});
  return each_connection;
}

// Pictures 1 to 8 of a list's third site page on the gallery that delays each new connection,
// GIF, PNG and JPEG in turn.
inline std::vector<std::string> EightPictureUrls(const std::string& list) {
  std::vector<std::string> urls;
  const char* extensions[] = {"gif", "png", "jpg"};
  for (int i = 1; i <= 8; ++i) {
    const std::string name = std::to_string(i) + "." + extensions[(i - 1) % 3];
    urls.push_back(DelayedGallery().HttpUrl("/img/" + list + "/3/" + name));
  }
  return urls;
}
