#include "runtime/dispatch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace runtime_detail {

struct ThreadContext {
  std::deque<std::function<void()>> invocations;  // guarded by the handoff lock
  bool finished = false;                          // guarded by the handoff lock
};

namespace {

// The one lock of every handoff. It guards only the queues and flags below and those of
// replies, contexts and window lives, and is never held while work runs.
std::mutex handoff_mutex;
std::condition_variable handoff_changed;
std::deque<std::function<void()>> window_thread_tasks;
bool ending = false;
int counted_threads = 0;

std::thread::id window_thread_id;  // written before any worker exists
bool started = false;              // likewise

thread_local std::shared_ptr<ThreadContext> calling_thread_context;

// Lives on the window thread; each posted task sends it one queued call.
class TaskPump : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE void RunOne() {
    std::function<void()> task;
    {
      std::lock_guard lock(handoff_mutex);
      if (window_thread_tasks.empty()) return;
      task = std::move(window_thread_tasks.front());
      window_thread_tasks.pop_front();
    }
    task();
  }
};

TaskPump* task_pump = nullptr;

}  // namespace

void MakeCallingThreadTheWindowThread() {
  window_thread_id = std::this_thread::get_id();
  if (task_pump == nullptr) task_pump = new TaskPump();  // lives as long as the process
  started = true;
}

bool IsWindowThread() { return started && std::this_thread::get_id() == window_thread_id; }
bool RunTimeStarted() { return started; }

void BeginEnding() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(handoff_mutex);
    ending = true;
    dropped.swap(window_thread_tasks);
  }
  handoff_changed.notify_all();
  // dropped tasks are destroyed here, outside the lock
}

bool Ending() {
  std::lock_guard lock(handoff_mutex);
  return ending;
}

void ResumeAfterEnding() {
  std::lock_guard lock(handoff_mutex);
  ending = false;
}

void PostToWindowThread(std::function<void()> task) {
  {
    std::lock_guard lock(handoff_mutex);
    if (ending) return;
    window_thread_tasks.push_back(std::move(task));
  }
  QMetaObject::invokeMethod(task_pump, "RunOne", Qt::QueuedConnection);
}

void LockedSet(const std::function<void()>& change) {
  {
    std::lock_guard lock(handoff_mutex);
    change();
  }
  handoff_changed.notify_all();
}

bool WaitUntil(const std::function<bool()>& ready) {
  std::unique_lock lock(handoff_mutex);
  handoff_changed.wait(lock, [&] { return ending || ready(); });
  return ready();
}

void WaitOnWindowThread(const std::function<bool()>& ready) {
  while (!ready()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void OnWindowThreadVoid(std::function<void()> work) {
  OnWindowThread<bool>([work = std::move(work)] {
    work();
    return true;
  });
}

std::shared_ptr<ThreadContext> CallingThreadContext() {
  if (IsWindowThread()) return nullptr;
  if (!calling_thread_context) calling_thread_context = std::make_shared<ThreadContext>();
  return calling_thread_context;
}

bool PostToThread(const std::shared_ptr<ThreadContext>& thread, std::function<void()> invocation) {
  {
    std::lock_guard lock(handoff_mutex);
    if (ending || thread->finished) return false;
    thread->invocations.push_back(std::move(invocation));
  }
  handoff_changed.notify_all();
  return true;
}

namespace {

// The next invocation of the calling worker, or nothing.
std::function<void()> TakeInvocation(ThreadContext& context) {
  std::lock_guard lock(handoff_mutex);
  if (ending || context.invocations.empty()) return nullptr;
  std::function<void()> invocation = std::move(context.invocations.front());
  context.invocations.pop_front();
  return invocation;
}

}  // namespace

void RunPendingInvocations() {
  if (!calling_thread_context) return;
  std::shared_ptr<ThreadContext> context = calling_thread_context;
  while (std::function<void()> invocation = TakeInvocation(*context)) invocation();
}

void RunInvocationsUntilGone(const std::shared_ptr<WindowLife>& life) {
  std::shared_ptr<ThreadContext> context = CallingThreadContext();
  for (;;) {
    std::function<void()> invocation;
    {
      std::unique_lock lock(handoff_mutex);
      handoff_changed.wait(lock, [&] { return ending || life->gone || !context->invocations.empty(); });
      if (ending || life->gone) return;
      invocation = std::move(context->invocations.front());
      context->invocations.pop_front();
    }
    invocation();
  }
}

void MarkGone(const std::shared_ptr<WindowLife>& life) {
  LockedSet([&] { life->gone = true; });
}

bool Gone(const std::shared_ptr<WindowLife>& life) {
  std::lock_guard lock(handoff_mutex);
  return life->gone;
}

bool ThreadFinished(const std::shared_ptr<ThreadContext>& thread) {
  std::lock_guard lock(handoff_mutex);
  return thread->finished;
}

bool StartCountedThread(void (*routine)()) {
  {
    std::lock_guard lock(handoff_mutex);
    if (ending) return false;
    ++counted_threads;
  }
  try {
    std::thread([routine] {
      routine();
      if (calling_thread_context) {
        std::deque<std::function<void()>> dropped;
        std::lock_guard lock(handoff_mutex);
        calling_thread_context->finished = true;
        dropped.swap(calling_thread_context->invocations);
      }
      calling_thread_context.reset();
      LockedSet([] { --counted_threads; });
    }).detach();
  } catch (const std::system_error&) {
    LockedSet([] { --counted_threads; });
    return false;
  }
  return true;
}

void WaitForCountedThreads() {
  std::unique_lock lock(handoff_mutex);
  handoff_changed.wait(lock, [] { return counted_threads == 0; });
}

void SleepUnlessEnding(int milliseconds) {
  std::unique_lock lock(handoff_mutex);
  handoff_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [] { return ending; });
}

}  // namespace runtime_detail

#include "dispatch.moc"
