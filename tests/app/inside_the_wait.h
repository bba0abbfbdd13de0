// Acting while the program certainly waits for the gallery, however fast the machine: the
// gallery holds one request unanswered, and a timer on the window thread makes the test's
// action once that request has come, from inside whatever wait the window thread is in,
// then lets the answer go.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "gallery_app.h"

namespace gallery_app {

// The next request whose target starts with prefix waits, unanswered, until released.
inline void Hold(const std::string& prefix) { Gallery().Admin("POST", "hold?target=" + QueryValue(prefix)); }
inline bool RequestHeld() { return Gallery().Admin("GET", "hold").find("\"held\": 1") != std::string::npos; }
inline void Release() { Gallery().Admin("POST", "hold/release"); }

class InsideTheWait {
 public:
  explicit InsideTheWait(std::function<void()> action) : action_(std::move(action)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (ran_ || !RequestHeld()) return;
      ran_ = true;
      timer_.stop();
      action_();
      Release();
    });
    timer_.start(2);
  }
  // A hold that no request took must not catch a later test's request.
  ~InsideTheWait() { Release(); }
  InsideTheWait(const InsideTheWait&) = delete;
  InsideTheWait& operator=(const InsideTheWait&) = delete;

  bool Ran() const { return ran_; }

 private:
  std::function<void()> action_;
  QTimer timer_;
  bool ran_ = false;
};

}  // namespace gallery_app
