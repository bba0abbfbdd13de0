// MainWindow loaded as the program loads it, against the local gallery server, with the
// program-wide state at its start values for every test and put back after it. The created
// event's start-up worker is left out, so a test starts the start-up work itself, against the
// endpoints it chooses; links handed to the desktop services are recorded instead of opening a
// browser; a dialog that nobody answers fails the test (DialogHangGuard).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/endpoints.h"
#include "app/frame/startup_work.h"
#include "app/lists/image_urls.h"
#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "fresh_program.h"
#include "link_recorder.h"
#include "run_folder_suite.h"
#include "runtime/runtime.h"
#include "runtime/services/run_directory.h"
#include "runtime/test_access.h"
#include "tests/support/dialog_hang_guard.h"
#include "tests/support/main_window_reads.h"
#include "tests/support/message_box.h"
#include "tests/support/pump.h"
#include "tests/web/gallery_fixture.h"
#include "web/percent_encode.h"
#include "web/resource_request.h"
#include "windows_without_created_events.h"

namespace gallery_app {

// The endpoints of the local gallery; a test may point one of them elsewhere.
inline Endpoints GalleryEndpoints() {
  const std::vector<std::pair<std::string, std::string>> values = GalleryEnvironment(Gallery());
  return EndpointsFrom([&](const char* name) -> const char* {
    for (const auto& [variable, value] : values) {
      if (variable == name) return value.c_str();
    }
    return nullptr;
  });
}

// A URL on a port where nothing listens: a service that is down.
inline GbkText DownUrl(const std::string& path) {
  return GbkText("http://127.0.0.1:" + std::to_string(GalleryServer::ClosedPort()) + path);
}

// Percent-encodes UTF-8 for the gallery's admin query.
inline std::string QueryValue(const std::string& utf8) { return PercentEncode(utf8, IsLetterDigitDashOrDot); }

// The picture a list item names, fetched straight from the gallery.
inline ByteArray PictureOf(const TextArray& urls, int32_t item) {
  return WinInetRequest(CompleteImageUrl(urls.At(item)));
}

// How many logged targets start with prefix.
inline int CountRequests(const std::string& prefix) {
  int count = 0;
  for (const std::string& target : Gallery().LoggedTargets()) count += target.rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

// The list-page targets among the logged ones (picture downloads left out), in order.
inline std::vector<std::string> ListRequests(const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& target : Gallery().LoggedTargets()) {
    if (target.rfind(prefix, 0) == 0) found.push_back(target);
  }
  return found;
}

// While it lives, the gallery does not give what a target starting with the prefix asks for:
// it gives no answer at all, or answers with an error status (500 and its error page).
enum class Refusal { kNoAnswer, kErrorStatus };
class GalleryRefuses {
 public:
  GalleryRefuses(Refusal how, const std::string& prefix) : how_(how) {
    Gallery().Admin("POST", how == Refusal::kNoAnswer ? "absent?target=" + QueryValue(prefix)
                                                      : "failing?target=" + QueryValue(prefix) + "&status=500");
  }
  ~GalleryRefuses() { Gallery().Admin("POST", how_ == Refusal::kNoAnswer ? "absent?target=" : "failing?target="); }
  GalleryRefuses(const GalleryRefuses&) = delete;
  GalleryRefuses& operator=(const GalleryRefuses&) = delete;

 private:
  Refusal how_;
};

inline std::atomic<bool> startup_done{false};
inline Endpoints startup_endpoints;

class GalleryApp : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PointProgramAtGallery(Gallery());
  }

  void SetUp() override {
    RunFolderEnvironment::Empty();
    Gallery().Admin("POST", "notice?reset=1");
    Gallery().Admin("POST", "forum?reads=1234");
    ResetProgramState();
    RuntimeStart(WindowsWithoutCreatedEvents({MainWindow}));
    dialog_guard_ = std::make_unique<DialogHangGuard>();
    links_ = std::make_unique<LinkRecorder>();
    ASSERT_TRUE(WindowLoad(MainWindow));
    Gallery().ClearLog();
  }

  void TearDown() override {
    dialog_guard_.reset();
    // A request the gallery still holds would keep its worker from its end; a hold not taken
    // would catch a later case's request.
    Gallery().Admin("POST", "hold/release");
    RuntimeTeardownForTests();  // waits for every worker
    links_.reset();
    ResetProgramState();
  }

  static std::filesystem::path RunDir() { return std::filesystem::path(RunDirectory().Bytes()); }

  // Runs the start-up work on a worker, as the created event would, and dispatches events
  // until it has ended.
  static void StartStartupWork(const Endpoints& endpoints) {
    startup_endpoints = endpoints;
    startup_done = false;
    ASSERT_TRUE(ThreadStart([] {
      RunStartupWork(startup_endpoints);
      startup_done = true;
    }));
  }
  static void RunStartup(const Endpoints& endpoints = GalleryEndpoints()) {
    StartStartupWork(endpoints);
    ASSERT_TRUE(PumpUntil([] { return startup_done.load(); })) << "the start-up work did not end";
  }

 protected:
  std::unique_ptr<DialogHangGuard> dialog_guard_;
  std::unique_ptr<LinkRecorder> links_;
};

// The settings file the start-up work will read, from its lines in UTF-8.
inline void WriteSettingsFile(const std::string& utf8_lines) {
  std::ofstream out(GalleryApp::RunDir() / "QX_scdz.ini", std::ios::binary);
  out << GbkText::FromUtf8(utf8_lines).Bytes();
}

}  // namespace gallery_app
