// Requests made on the window thread let its window messages run while the server keeps them
// waiting: a timer's handler, a repaint, a request another handler makes meanwhile. What the
// requests return, and the reuse of connections by later requests, stay as they were.
#include <QTimer>
#include <atomic>
#include <string>
#include <thread>

#include "runtime_fixture.h"
#include "tests/web/gallery_fixture.h"
#include "web/page_request.h"
#include "web/resource_request.h"

namespace {

constexpr WindowId kMain = 1;
constexpr ControlId kLabel = 10, kTimer = 11;

std::atomic<int> ticks{0};
std::string nested_url;     // window thread only
std::string nested_answer;  // window thread only
bool nest_request = false;  // window thread only

// Each tick writes the label, as a handler that updates the window would; the first tick of a
// nesting run makes a request of its own while the outer one is still reading its body.
bool Tick(const EventArgs&) {
  ++ticks;
  PropertyWrite(kMain, kLabel, Property::kCaption, GbkText(std::to_string(ticks.load())));
  if (nest_request) {
    nest_request = false;
    nested_answer = WinHttpRequest(GbkText(nested_url)).Bytes();
  }
  return true;
}

const ControlDescription kControls[] = {
    {.number = kLabel, .name = "label", .kind = ControlKind::kLabelEx, .left = 8, .top = 8, .width = 200, .height = 24},
    {.number = kTimer, .name = "timer", .kind = ControlKind::kTimer, .visible = false, .timer_period = 20},
};
const EventBinding kEvents[] = {{kTimer, EventKind::kPeriodic, Tick}};
const WindowDescription kWindow = Describe(kMain, kControls, kEvents);

class WindowThreadRequestTest : public RuntimeTest {
 protected:
  void SetUp() override {
    ASSERT_NO_THROW(Gallery());
    Start({&kWindow});
    ASSERT_TRUE(WindowLoad(kMain));
    ticks = 0;
    nest_request = false;
    nested_answer.clear();
  }
};

struct Kind {
  const char* name;
  std::string (*fetch)(const std::string& url);
};

const Kind kKinds[] = {
    {"page", [](const std::string& url) { return WinHttpRequest(GbkText(url)).Bytes(); }},
    {"resource", [](const std::string& url) { return WinInetRequest(GbkText(url)).Bytes(); }},
};

TEST_F(WindowThreadRequestTest, HandlersRunWhileAServerWithholdsItsAnswer) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    for (const char* path : {"/fault/stall-headers?ms=2000", "/fault/stall-body?ms=2000"}) {
      SCOPED_TRACE(path);
      // The same answer fetched on a worker meanwhile, as a request that lets no handler run.
      std::string on_worker;
      std::thread worker([&] { on_worker = kind.fetch(Gallery().HttpUrl(path)); });
      const int ticks_before = ticks.load();
      const std::string on_window_thread = kind.fetch(Gallery().HttpUrl(path));
      worker.join();
      EXPECT_EQ(on_window_thread, on_worker);
      // 2 s of waiting at a 20 ms period: a frozen window would see at most one, at the
      // transfer's end, and a busy machine still lets a hundred shrink to no fewer than five.
      EXPECT_GE(ticks.load() - ticks_before, 5);
    }
  }
}

TEST_F(WindowThreadRequestTest, AHandlersRequestMeanwhileLeavesTheWaitingTransferWhole) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    for (const char* origin : {"http", "https"}) {
      SCOPED_TRACE(origin);
      const std::string base = std::string(origin) == "http" ? Gallery().HttpUrl("") : Gallery().HttpsUrl("");
      nested_url = base + "/fault/landed";
      nest_request = true;
      nested_answer.clear();
      // The outer transfer has read half its body on a connection of the same origin when the
      // tick's request runs (the first tick comes within the two seconds, however busy the
      // machine).
      const std::string outer = kind.fetch(base + "/fault/stall-body?ms=2000");
      EXPECT_NE(outer.find("0123456789abcdefghij"), std::string::npos) << outer;
      EXPECT_NE(nested_answer.find(std::string("landed over ") + origin + "<"), std::string::npos) << nested_answer;
      EXPECT_FALSE(nest_request);
    }
  }
}

// A gallery that waits a second before every answer and keeps its connections open.
GalleryServer& SlowedGallery() {
  static GalleryServer slowed({"--response-delay-ms", "1000"});
  static const bool shared_ca_kept = [] {
    SetExtraCaFile(Gallery().CaFile());  // the shared gallery's https stays trusted
    return true;
  }();
  (void)shared_ca_kept;
  return slowed;
}

TEST_F(WindowThreadRequestTest, RequestsOneAfterAnotherReuseTheirConnection) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const int ticks_before = ticks.load();
    EXPECT_NE(kind.fetch(SlowedGallery().HttpUrl("/fault/landed")).find("landed over http"), std::string::npos);
    const std::string first = SlowedGallery().LastLogged("connection");
    EXPECT_NE(kind.fetch(SlowedGallery().HttpUrl("/fault/landed")).find("landed over http"), std::string::npos);
    EXPECT_EQ(SlowedGallery().LastLogged("connection"), first);
    EXPECT_GE(ticks.load() - ticks_before, 5);
  }
}

}  // namespace
