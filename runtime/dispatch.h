// How threads hand work to each other. The window thread owns every widget; a worker asks
// it to act and waits for the answer, and the window thread hands a worker the handlers of
// the windows that worker loaded. The window thread never waits for a worker.
//
// Every handoff goes through one mutex and one condition variable, so a waiting thread can
// always be released at once when the program ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace runtime_detail {

// A worker that loaded windows: the handlers of those windows wait here until the worker
// runs them (in a modal loop or through EventsPump).
struct ThreadContext;

// Whether a window is still loaded, for a thread waiting in a modal load.
struct WindowLife {
  bool gone = false;  // guarded by the handoff lock
};

void MakeCallingThreadTheWindowThread();
bool IsWindowThread();
bool RunTimeStarted();

// The program has begun to end: waiting calls are released and later calls from workers
// return at once. ResumeAfterEnding makes a new run possible (tests).
void BeginEnding();
bool Ending();
void ResumeAfterEnding();

// Runs the task on the window thread soon, in the order posted. Dropped when ending.
void PostToWindowThread(std::function<void()> task);

// The answer of work done for a waiting thread, filled once.
template <typename T>
struct Reply {
  bool done = false;  // guarded by the handoff lock
  T value{};
};

void LockedSet(const std::function<void()>& change);  // runs change under the handoff lock, wakes waiters
bool LockedTest(const std::function<bool()>& test);   // evaluates test under the handoff lock
bool WaitUntil(const std::function<bool()>& ready);   // false when released by the end instead

template <typename T>
void Complete(const std::shared_ptr<Reply<T>>& reply, T value) {
  LockedSet([&] {
    if (reply->done) return;
    reply->value = std::move(value);
    reply->done = true;
  });
}

// Waits for the reply: on a worker by blocking, on the window thread by dispatching events
// meanwhile. Nothing when the program ended first.
void WaitOnWindowThread(const std::function<bool()>& ready);
template <typename T>
std::optional<T> Await(const std::shared_ptr<Reply<T>>& reply) {
  auto ready = [&] { return reply->done; };
  if (IsWindowThread()) {
    WaitOnWindowThread([&] { return LockedTest(ready); });
  } else if (!WaitUntil(ready)) {
    return std::nullopt;
  }
  std::optional<T> value;
  LockedTest([&] {
    value = reply->value;
    return true;
  });
  return value;
}

// Runs work on the window thread and gives its result: directly on the window thread, from
// a worker by handing it over and waiting. The work must own what it uses (capture by
// value): a released worker no longer waits for it. Ending, or before the start: neutral.
template <typename T>
T OnWindowThread(std::function<T()> work, T neutral = T{}) {
  if (IsWindowThread()) return work();
  if (!RunTimeStarted() || Ending()) return neutral;
  auto reply = std::make_shared<Reply<T>>();
  PostToWindowThread([reply, work = std::move(work)] { Complete(reply, work()); });
  std::optional<T> value = Await(reply);
  return value ? std::move(*value) : neutral;
}
void OnWindowThreadVoid(std::function<void()> work);

// The calling worker's context, made on first use; nullptr on the window thread.
std::shared_ptr<ThreadContext> CallingThreadContext();
// Hands a handler invocation to the thread that owns a window; false (dropped) once that
// thread has left its routine or the program is ending.
bool PostToThread(const std::shared_ptr<ThreadContext>& thread, std::function<void()> invocation);
// Runs the calling worker's pending invocations, those posted meanwhile included.
void RunPendingInvocations();
// The calling worker runs its invocations until the window is gone or the program ends.
void RunInvocationsUntilGone(const std::shared_ptr<WindowLife>& life);
// Marks the window gone and wakes the thread waiting for it.
void MarkGone(const std::shared_ptr<WindowLife>& life);
bool Gone(const std::shared_ptr<WindowLife>& life);
// Whether the thread has left its routine (its windows then run nothing more).
bool ThreadFinished(const std::shared_ptr<ThreadContext>& thread);

// Worker threads of ThreadStart, kept so that a test run can wait for them.
bool StartCountedThread(std::function<void()> routine);
// Returns once every worker has ended, thread-local destructors included (joined).
void WaitForCountedThreads();
// Workers whose routine has not yet returned, counted from the moment they were started.
int32_t CountedThreadsRunning();
// A worker's sleep, cut short by the end.
void SleepUnlessEnding(int milliseconds);

}  // namespace runtime_detail
