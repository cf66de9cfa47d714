// The main window, the message queue and the timers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/backend_ops.h"
#include "platform/backend.h"
#include "platform/window.h"

namespace plat {
namespace {

constexpr WindowId kMainWindowId = 1;

struct Timer {
  WindowId window;
  uint32_t id;
  uint32_t period;
  TimerProc proc;
  uint64_t due;
};

struct QueueState {
  std::map<std::string, WindowProc> classes;
  WindowId window = 0;  // the main window, once created
  WindowProc proc = nullptr;
  WindowId active = 0;
  bool shown = false;
  bool destroying = false;  // inside DestroyMainWindow
  std::deque<Message> posted;
  bool quitPending = false;
  int quitCode = 0;
  std::vector<Timer> timers;
};

QueueState& Q() {
  static QueueState q;
  return q;
}

bool Known(WindowId window) { return window != 0 && window == Q().window; }

}  // namespace

namespace detail {

void PostFromDevice(uint32_t kind, WordParam wParam, LongParam lParam) {
  QueueState& q = Q();
  if (!q.window) return;
  if (kind == kMsgClose) {
    // One user action, one close: the desktop may report a click on the close button twice
    // (as the window's close and as the application's quit), and a close that arrives while
    // the window is already being destroyed has nothing left to close.
    if (q.destroying) return;
    for (const Message& m : q.posted) {
      if (m.kind == kMsgClose && m.window == q.window) return;
    }
  }
  PostToWindow(q.window, kind, wParam, lParam);
}
WindowId MainWindow() { return Q().window; }
void SetActiveWindow(WindowId window) { Q().active = window; }
void ResetQueue() { Q() = QueueState{}; }

}  // namespace detail

LongParam KeyLongParam(uint8_t scanCode, bool extended, bool wasDown, bool released) {
  uint32_t v = 1u | (static_cast<uint32_t>(scanCode) << 16);
  if (extended) v |= 1u << 24;
  if (wasDown || released) v |= 1u << 30;
  if (released) v |= 1u << 31;
  // The long parameter holds the 32 bits as the game reads them (bits 16..23: the scan code).
  return static_cast<LongParam>(v);
}

bool RegisterWindowClass(const char* className, WindowProc proc) {
  Startup();
  if (!className || !proc) return false;
  if (CurrentBackend() == BackendKind::kHeadless && headless::ShouldFail(headless::Fault::kRegisterClass)) return false;
  auto& classes = Q().classes;
  if (classes.count(className)) return false;
  classes[className] = proc;
  return true;
}

WindowId CreateMainWindow(const char* className, const char* title, int /*x*/, int /*y*/, int width, int height) {
  Startup();
  QueueState& q = Q();
  if (q.window != 0 || !className) return 0;
  auto it = q.classes.find(className);
  if (it == q.classes.end()) return 0;
  if (CurrentBackend() == BackendKind::kHeadless && headless::ShouldFail(headless::Fault::kCreateWindow)) return 0;
  if (!detail::Backend().CreateWindow(title ? title : "", width, height)) return 0;
  q.window = kMainWindowId;
  q.proc = it->second;
  q.proc(q.window, kMsgCreate, 0, 0);
  return q.window;
}

void ShowMainWindow(WindowId window, bool show) {
  QueueState& q = Q();
  if (!Known(window)) return;
  detail::Backend().ShowWindow(show);
  bool wasShown = q.shown;
  q.shown = show;
  if (show && !wasShown && q.active != window) {
    // Showing the window makes the application active, as the desktop does.
    q.active = window;
    SendToWindow(window, kMsgActivateApp, 1, 0);
  }
}

void DestroyMainWindow(WindowId window) {
  QueueState& q = Q();
  // A destruction asked for again from inside the destroy message (a close taken from the queue
  // while the program drains it on its way out) is the same destruction.
  if (!Known(window) || q.destroying) return;
  q.destroying = true;
  WindowProc proc = q.proc;
  proc(window, kMsgDestroy, 0, 0);
  // The procedure usually ends the process here; when it returns, the window is gone.
  detail::Backend().DestroyWindow();
  // The window's timers end with it.
  std::erase_if(q.timers, [window](const Timer& t) { return t.window == window; });
  q.window = 0;
  q.proc = nullptr;
  q.active = 0;
  q.shown = false;
  q.destroying = false;
}

WindowProc GetWindowProc(WindowId window) { return Known(window) ? Q().proc : nullptr; }

WindowProc SetWindowProc(WindowId window, WindowProc proc) {
  if (!Known(window) || !proc) return nullptr;
  if (CurrentBackend() == BackendKind::kHeadless && headless::ShouldFail(headless::Fault::kSetWindowProc))
    return nullptr;
  WindowProc old = Q().proc;
  Q().proc = proc;
  return old;
}

MsgResult DefaultWindowProc(WindowId window, uint32_t kind, WordParam, LongParam) {
  if (kind == kMsgClose) DestroyMainWindow(window);
  return 0;
}

MsgResult SendToWindow(WindowId window, uint32_t kind, WordParam wParam, LongParam lParam) {
  if (!Known(window)) return 0;
  return Q().proc(window, kind, wParam, lParam);
}

WindowId ActiveWindow() { return Q().active; }

void PostToWindow(WindowId window, uint32_t kind, WordParam wParam, LongParam lParam) {
  Startup();
  Message m;
  m.window = window;
  m.kind = kind;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = static_cast<uint32_t>(detail::Backend().Now());
  Q().posted.push_back(m);
}

void PostQuit(int code) {
  Q().quitPending = true;
  Q().quitCode = code;
}

namespace {

uint64_t NextTimerDue() {
  uint64_t next = UINT64_MAX;
  for (const Timer& t : Q().timers) next = std::min(next, t.due);
  return next;
}

}  // namespace

bool PollMessage(Message* message) {
  Startup();
  detail::BackendOps& backend = detail::Backend();
  detail::PollInstanceRequests();
  backend.PumpDevice();
  QueueState& q = Q();
  if (!q.posted.empty()) {
    *message = q.posted.front();
    q.posted.pop_front();
    return true;
  }
  if (q.quitPending) {
    q.quitPending = false;
    *message = Message{};
    message->kind = kMsgQuit;
    message->wParam = static_cast<WordParam>(q.quitCode);
    message->time = static_cast<uint32_t>(backend.Now());
    return true;
  }
  // A timer tick is made only when nothing else waits, and at most one per timer.
  uint64_t now = backend.Now();
  Timer* due = nullptr;
  for (Timer& t : q.timers) {
    if (t.due <= now && (!due || t.due < due->due)) due = &t;
  }
  if (due) {
    // The next tick keeps the timer's own rhythm, unless the queue was not read for a whole period.
    due->due += due->period;
    if (due->due <= now) due->due = now + due->period;
    *message = Message{};
    message->window = due->window;
    message->kind = kMsgTimer;
    message->wParam = due->id;
    message->lParam = reinterpret_cast<LongParam>(due->proc);
    message->time = static_cast<uint32_t>(now);
    return true;
  }
  backend.Idle(NextTimerDue());
  return false;
}

namespace {

// The longest sleep of a wait for a message with no time of its own: a message that some device
// fails to announce is still taken soon.
constexpr uint64_t kLongestMessageWaitMs = 100;

// Sleeps until back-end time `until`, a timer tick falling due, or device input, whichever is first.
void SleepForMessage(uint64_t until) {
  Startup();
  QueueState& q = Q();
  if (!q.posted.empty() || q.quitPending) return;
  detail::Backend().Sleep(std::min(until, NextTimerDue()), true);
}

// Back-end time of a moment given on a clock that reads `origin` + Now() (never before now).
uint64_t UntilOnClock(uint32_t origin, uint32_t time) {
  const uint64_t now = detail::Backend().Now();
  const int32_t ahead = static_cast<int32_t>(time - (origin + static_cast<uint32_t>(now)));
  return ahead > 0 ? now + static_cast<uint64_t>(ahead) : now;
}

}  // namespace

void WaitForMessageUntilTick(uint32_t tick) {
  Startup();
  SleepForMessage(UntilOnClock(detail::TickOrigin(), tick));
}

void WaitForMessageUntilMediaTime(uint32_t time) {
  Startup();
  SleepForMessage(UntilOnClock(detail::MediaOrigin(), time));
}

void WaitForNextMessage() {
  Startup();
  SleepForMessage(detail::Backend().Now() + kLongestMessageWaitMs);
}

bool WaitMessage(Message* message) {
  while (!PollMessage(message)) {
    if (CurrentBackend() == BackendKind::kHeadless && !detail::HeadlessIdleCanAdvance()) {
      // No timer runs and the input script is spent: nothing can ever arrive.
      std::fprintf(stderr, "headless: waiting for a message that can never come\n");
      EndProcess(125);
    }
  }
  return message->kind != kMsgQuit;
}

MsgResult DispatchMessage(const Message& message) {
  if (message.kind == kMsgTimer && message.lParam != 0) {
    auto proc = reinterpret_cast<TimerProc>(message.lParam);
    proc(message.window, kMsgTimer, static_cast<uint32_t>(message.wParam), message.time);
    return 0;
  }
  if (message.kind == kMsgQuit) return 0;
  return SendToWindow(message.window, message.kind, message.wParam, message.lParam);
}

bool StartTimer(WindowId window, uint32_t id, uint32_t periodMs, TimerProc proc) {
  Startup();
  if (!Known(window)) return false;
  if (CurrentBackend() == BackendKind::kHeadless && headless::ShouldFail(headless::Fault::kStartTimer)) return false;
  if (periodMs == 0) periodMs = 1;  // the desktop's shortest period
  uint64_t due = detail::Backend().Now() + periodMs;
  for (Timer& t : Q().timers) {
    if (t.window == window && t.id == id) {
      t.period = periodMs;
      t.proc = proc;
      t.due = due;
      return true;
    }
  }
  Q().timers.push_back(Timer{window, id, periodMs, proc, due});
  return true;
}

bool StopTimer(WindowId window, uint32_t id) {
  auto& timers = Q().timers;
  for (auto it = timers.begin(); it != timers.end(); ++it) {
    if (it->window == window && it->id == id) {
      timers.erase(it);
      // A tick already queued for it is dropped too.
      auto& posted = Q().posted;
      for (auto p = posted.begin(); p != posted.end();) {
        p = (p->kind == kMsgTimer && p->window == window && p->wParam == id) ? posted.erase(p) : p + 1;
      }
      return true;
    }
  }
  return false;
}

uint32_t DoubleClickTime() { return 500; }

void GetCursorPosition(int32_t* x, int32_t* y) {
  Startup();
  int32_t cx = 0, cy = 0;
  detail::Backend().CursorPosition(&cx, &cy);
  if (x) *x = cx;
  if (y) *y = cy;
}

void SetSystemCursorVisible(bool visible) {
  Startup();
  detail::Backend().SetCursorVisible(visible);
}

namespace headless {
namespace {
EndHook gEndHook = nullptr;
}
void SetEndHook(EndHook hook) { gEndHook = hook; }
}  // namespace headless

[[noreturn]] void EndProcess(int code) {
  fflush(nullptr);
  if (headless::gEndHook) headless::gEndHook(code);
  _Exit(code);
}

}  // namespace plat
