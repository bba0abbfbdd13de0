// Acting while the program certainly waits for the gallery, however fast the machine: the
// gallery holds a request unanswered until the test lets it go, so whatever waits for that
// answer is still waiting when the test acts. Several requests may be held at once, each
// released on its own.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "gallery_app.h"

namespace gallery_app {

// The next request whose target starts with prefix (and that no hold armed before has taken)
// waits, unanswered, until released.
inline void Hold(const std::string& prefix) { Gallery().Admin("POST", "hold?target=" + QueryValue(prefix)); }

// A request taken by a hold waits now, and its target starts with prefix.
inline bool RequestHeld(const std::string& prefix) {
  const QJsonObject state =
      QJsonDocument::fromJson(QByteArray::fromStdString(Gallery().Admin("GET", "hold"))).object();
  for (const QJsonValue target : state.value("holding").toArray()) {
    if (target.toString().toStdString().rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// The hold armed with that prefix lets its request go (or is disarmed, if none came).
inline void Release(const std::string& prefix) {
  Gallery().Admin("POST", "hold/release?target=" + QueryValue(prefix));
}

// Holds the next request whose target starts with prefix and, once it waits, makes the test's
// action from inside whatever wait the window thread is in, then lets the request go. The
// action is certain to run inside a wait of the call the test makes while this lives only
// when that call itself waits for the held request: a request another thread makes (a
// prefetch worker's) may come after the call has returned.
class InsideTheWait {
 public:
  InsideTheWait(std::string prefix, std::function<void()> action)
      : prefix_(std::move(prefix)), action_(std::move(action)) {
    Hold(prefix_);
    // The timer only looks: the hold, not its pace, makes the action come before the answer.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (ran_ || !RequestHeld(prefix_)) return;
      ran_ = true;
      timer_.stop();
      action_();
      Release(prefix_);
    });
    timer_.start(2);
  }
  // A hold that no request took must not catch a later request.
  ~InsideTheWait() { Release(prefix_); }
  InsideTheWait(const InsideTheWait&) = delete;
  InsideTheWait& operator=(const InsideTheWait&) = delete;

  bool Ran() const { return ran_; }

 private:
  std::string prefix_;
  std::function<void()> action_;
  QTimer timer_;
  bool ran_ = false;
};

}  // namespace gallery_app
