// The headless back end: no window and no device, a virtual clock, an input script and a record
// of what was presented, so that whole runs of the game are fast and repeatable in tests.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/backend_ops.h"
#include "platform/backend.h"
#include "platform/movie.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace plat {
namespace detail {
extern uint32_t gTickOrigin;
extern uint32_t gMediaOrigin;
bool gIdleCanAdvance = true;
}  // namespace detail

namespace {

enum class EventKind { kKeyDown, kKeyUp, kMouseMove, kButtonDown, kButtonUp, kActivate, kClose, kShot };

struct ScriptEvent {
  uint64_t time = 0;    // for timed events
  uint64_t frame = 0;   // for frame events (0: timed)
  uint64_t delay = 0;   // for frame events: how long after the frame it comes
  EventKind kind = EventKind::kClose;
  uint8_t scan = 0;
  bool extended = false;
  int button = 0;       // 0 left, 1 right, 2 middle
  int x = 0, y = 0;
  int value = 0;
  std::string file;
  uint64_t order = 0;   // keeps events of the same moment in script order
};

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Clock reads between two polls that cost no time; a reader that goes on reading without polling
// is spinning on the clock.
constexpr int kFreeReads = 3;

class HeadlessBackend final : public detail::BackendOps {
 public:
  HeadlessBackend() { ReadEnvironment(); }

  uint64_t Now() override { return now_; }

  uint64_t NowForReader() override {
    // A reader that spins on the clock without pumping gets a little time each read, so that
    // busy waits end.
    if (++readsSincePoll_ > kFreeReads) now_ += 1;
    CheckTimeLimit();
    return now_;
  }

  void PumpDevice() override {
    readsSincePoll_ = 0;
    while (!timed_.empty() && timed_.front().time <= now_) {
      ScriptEvent e = timed_.front();
      timed_.erase(timed_.begin());
      Deliver(e);
    }
  }

  void Idle(uint64_t nextTimerDue) override {
    uint64_t target = nextTimerDue;
    if (!timed_.empty()) target = std::min(target, timed_.front().time);
    detail::gIdleCanAdvance = target != UINT64_MAX;
    if (target != UINT64_MAX && target > now_) now_ = target;
    CheckTimeLimit();
  }

  bool CreateWindow(const char*, int, int) override { return true; }
  void DestroyWindow() override {}
  void ShowWindow(bool) override {}
  void RaiseWindow() override { minimised_ = false; }
  void SetExclusive(bool) override {}

  void Present(const uint16_t* pixels, int32_t pitch) override {
    // The frame is kept where it is shown (the primary surface) and copied out only when a test
    // or a recording needs it, so that a presented frame costs next to nothing here.
    shown_ = pixels;
    shownPitch_ = pitch;
    lastValid_ = false;
    ++frames_;
    if (recordHashes_ || frameLog_) {
      const std::vector<uint16_t>& frame = Last();
      uint64_t h = headless::HashFrame(frame.data(), frame.size());
      if (recordHashes_) hashes_.push_back(h);
      if (frameLog_) {
        std::fprintf(frameLog_, "%llu %llu %016llx\n", static_cast<unsigned long long>(frames_),
                     static_cast<unsigned long long>(now_), static_cast<unsigned long long>(h));
        std::fflush(frameLog_);
      }
    }
    if (!pendingShot_.empty()) {
      Last();
      WriteShot(pendingShot_);
      pendingShot_.clear();
    }
    // Events waiting for this frame become due now.
    for (auto it = framed_.begin(); it != framed_.end();) {
      if (it->frame <= frames_) {
        ScriptEvent e = *it;
        e.time = now_ + e.delay;
        e.frame = 0;
        InsertTimed(e);
        it = framed_.erase(it);
      } else {
        ++it;
      }
    }
  }

  bool Is555() override { return is555_; }

  BoxAnswer MessageBox(WindowId owner, const char* text, const char* caption, BoxButtons buttons, BoxIcon icon,
                       bool taskModal) override {
    boxes_.push_back(headless::BoxRecord{owner, text ? text : "", caption ? caption : "", buttons, icon, taskModal});
    if (std::getenv("GORSIN_VERBOSE")) std::fprintf(stderr, "[box] %s: %s\n", caption ? caption : "", text ? text : "");
    if (answerSet_) return answer_;
    return buttons == BoxButtons::kAbortRetryIgnore ? BoxAnswer::kIgnore : BoxAnswer::kOk;
  }

  void CursorPosition(int32_t* x, int32_t* y) override {
    *x = cursorX_;
    *y = cursorY_;
  }
  void SetCursorVisible(bool) override {}

  // ---- controls ----
  void Reset() {
    now_ = 0;
    readsSincePoll_ = 0;
    timed_.clear();
    framed_.clear();
    order_ = 0;
    cursorX_ = cursorY_ = 0;
    std::memset(held_, 0, sizeof held_);
    is555_ = false;
    frames_ = 0;
    ForgetShownFrame();
    hashes_.clear();
    recordHashes_ = false;
    boxes_.clear();
    answerSet_ = false;
    minimised_ = false;
    pendingShot_.clear();
    timeLimit_ = 0;
  }

  bool LoadScript(std::string_view text, std::string* error) {
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    bool sawHeader = false;
    std::vector<ScriptEvent> parsed;
    while (std::getline(in, line)) {
      ++lineNo;
      if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
      std::istringstream words(line);
      std::vector<std::string> w;
      for (std::string s; words >> s;) w.push_back(s);
      if (w.empty()) continue;
      if (!sawHeader) {
        if (w.size() != 2 || w[0] != "gorsin-input" || w[1] != "1") return Fail(error, lineNo, "expected 'gorsin-input 1'");
        sawHeader = true;
        continue;
      }
      if (!ParseLine(w, &parsed)) return Fail(error, lineNo, "cannot read '" + line + "'");
    }
    if (!sawHeader) return Fail(error, 0, "empty script");
    for (ScriptEvent& e : parsed) {
      if (e.frame) {
        framed_.push_back(e);
      } else {
        InsertTimed(e);
      }
    }
    return true;
  }

  // The last presented frame, 800 x 600 without padding (empty before the first).
  const std::vector<uint16_t>& Last() {
    if (!lastValid_ && shown_) {
      last_.resize(static_cast<size_t>(kWidth) * kHeight);
      for (int y = 0; y < kHeight; ++y) {
        std::memcpy(&last_[static_cast<size_t>(y) * kWidth],
                    reinterpret_cast<const uint8_t*>(shown_) + static_cast<size_t>(y) * shownPitch_, kWidth * 2);
      }
      lastValid_ = true;
    }
    return last_;
  }
  void ForgetShownFrame() {
    shown_ = nullptr;
    lastValid_ = false;
    last_.clear();
  }

  bool is555_ = false;
  uint64_t now_ = 0;
  uint64_t frames_ = 0;
  std::vector<uint16_t> last_;
  const uint16_t* shown_ = nullptr;
  int32_t shownPitch_ = 0;
  bool lastValid_ = false;
  std::vector<uint64_t> hashes_;
  bool recordHashes_ = false;
  std::vector<headless::BoxRecord> boxes_;
  BoxAnswer answer_ = BoxAnswer::kOk;
  bool answerSet_ = false;
  bool minimised_ = false;

 private:
  static bool Fail(std::string* error, int line, const std::string& what) {
    if (error) *error = "input script line " + std::to_string(line) + ": " + what;
    return false;
  }

  static bool Number(const std::string& s, long long* v) {
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(s.c_str(), &end, 0);
    if (errno != 0 || !end || *end != '\0' || s.empty()) return false;
    *v = n;
    return true;
  }

  bool ParseLine(const std::vector<std::string>& w, std::vector<ScriptEvent>* out) {
    if (w.size() < 3) return false;
    long long when = 0;
    if (!Number(w[1], &when) || when < 0) return false;
    ScriptEvent e;
    if (w[0] == "at") {
      e.time = static_cast<uint64_t>(when);
    } else if (w[0] == "frame") {
      if (when < 1) return false;
      e.frame = static_cast<uint64_t>(when);
    } else {
      return false;
    }
    const std::string& what = w[2];
    size_t n = w.size();
    auto later = [&](ScriptEvent ev, int ms) {
      if (ev.frame) {
        ev.delay += static_cast<uint64_t>(ms);
      } else {
        ev.time += static_cast<uint64_t>(ms);
      }
      return ev;
    };
    if (what == "key" && (n == 5 || n == 6)) {
      long long scan = 0;
      if (!Number(w[4], &scan) || scan <= 0 || scan > 0x7F) return false;
      e.scan = static_cast<uint8_t>(scan);
      if (n == 6) {
        if (w[5] != "ext") return false;
        e.extended = true;
      }
      if (w[3] == "down") {
        e.kind = EventKind::kKeyDown;
        Push(out, e);
      } else if (w[3] == "up") {
        e.kind = EventKind::kKeyUp;
        Push(out, e);
      } else if (w[3] == "press") {
        e.kind = EventKind::kKeyDown;
        Push(out, e);
        ScriptEvent up = later(e, 20);
        up.kind = EventKind::kKeyUp;
        Push(out, up);
      } else {
        return false;
      }
      return true;
    }
    if (what == "mouse" && n == 6 && w[3] == "move") {
      long long x, y;
      if (!Number(w[4], &x) || !Number(w[5], &y)) return false;
      e.kind = EventKind::kMouseMove;
      e.x = static_cast<int>(x);
      e.y = static_cast<int>(y);
      Push(out, e);
      return true;
    }
    if (what == "mouse" && n == 7) {
      int button = w[3] == "left" ? 0 : w[3] == "right" ? 1 : w[3] == "middle" ? 2 : -1;
      long long x, y;
      if (button < 0 || !Number(w[5], &x) || !Number(w[6], &y)) return false;
      e.button = button;
      e.x = static_cast<int>(x);
      e.y = static_cast<int>(y);
      if (w[4] == "down" || w[4] == "click") {
        e.kind = EventKind::kButtonDown;
        Push(out, e);
      }
      if (w[4] == "up") {
        e.kind = EventKind::kButtonUp;
        Push(out, e);
      } else if (w[4] == "click") {
        ScriptEvent up = later(e, 20);
        up.kind = EventKind::kButtonUp;
        Push(out, up);
      } else if (w[4] != "down") {
        return false;
      }
      return true;
    }
    if (what == "activate" && n == 4 && (w[3] == "0" || w[3] == "1")) {
      e.kind = EventKind::kActivate;
      e.value = w[3] == "1";
      Push(out, e);
      return true;
    }
    if (what == "close" && n == 3) {
      e.kind = EventKind::kClose;
      Push(out, e);
      return true;
    }
    if (what == "shot" && n == 4) {
      e.kind = EventKind::kShot;
      e.file = w[3];
      Push(out, e);
      return true;
    }
    return false;
  }

  void Push(std::vector<ScriptEvent>* out, ScriptEvent e) {
    e.order = order_++;
    out->push_back(e);
  }

  void InsertTimed(const ScriptEvent& e) {
    auto pos = std::upper_bound(timed_.begin(), timed_.end(), e, [](const ScriptEvent& a, const ScriptEvent& b) {
      return a.time != b.time ? a.time < b.time : a.order < b.order;
    });
    timed_.insert(pos, e);
  }

  void Deliver(const ScriptEvent& e) {
    static const uint32_t kDown[3] = {kMsgLButtonDown, kMsgRButtonDown, kMsgMButtonDown};
    static const uint32_t kUp[3] = {kMsgLButtonUp, kMsgRButtonUp, kMsgMButtonUp};
    int index = (e.extended ? 0x80 : 0) | e.scan;
    switch (e.kind) {
      case EventKind::kKeyDown:
        detail::PostFromDevice(kMsgKeyDown, VirtualKeyForScanCode(e.scan, e.extended),
                               KeyLongParam(e.scan, e.extended, held_[index], false));
        held_[index] = true;
        break;
      case EventKind::kKeyUp:
        detail::PostFromDevice(kMsgKeyUp, VirtualKeyForScanCode(e.scan, e.extended),
                               KeyLongParam(e.scan, e.extended, true, true));
        held_[index] = false;
        break;
      case EventKind::kMouseMove:
        cursorX_ = e.x;
        cursorY_ = e.y;
        detail::PostFromDevice(kMsgMouseMove, 0, MouseLongParam(e.x, e.y));
        break;
      case EventKind::kButtonDown:
      case EventKind::kButtonUp:
        cursorX_ = e.x;
        cursorY_ = e.y;
        detail::PostFromDevice(e.kind == EventKind::kButtonDown ? kDown[e.button] : kUp[e.button], 0,
                               MouseLongParam(e.x, e.y));
        break;
      case EventKind::kActivate:
        if (e.value) {
          detail::SetActiveWindow(detail::MainWindow());
        } else {
          detail::SetActiveWindow(0);
          detail::LoseAllSurfaces();
        }
        detail::PostFromDevice(kMsgActivateApp, static_cast<WordParam>(e.value), 0);
        break;
      case EventKind::kClose:
        detail::PostFromDevice(kMsgClose, 0, 0);
        break;
      case EventKind::kShot:
        pendingShot_ = e.file;
        break;
    }
  }

  void WriteShot(const std::string& path) {
    if (last_.empty()) return;
    const int rowBytes = kWidth * 3;
    std::vector<uint8_t> out(54 + static_cast<size_t>(rowBytes) * kHeight);
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<uint32_t>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, kWidth);
    put32(22, kHeight);
    out[26] = 1;
    out[28] = 24;
    put32(34, static_cast<uint32_t>(rowBytes) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      uint8_t* row = &out[54 + static_cast<size_t>(kHeight - 1 - y) * rowBytes];
      for (int x = 0; x < kWidth; ++x) {
        uint16_t p = last_[static_cast<size_t>(y) * kWidth + x];
        int r = is555_ ? (p >> 10) & 31 : (p >> 11) & 31;
        int g = is555_ ? ((p >> 5) & 31) << 1 : (p >> 5) & 63;
        int b = p & 31;
        row[x * 3 + 0] = static_cast<uint8_t>(b << 3 | b >> 2);
        row[x * 3 + 1] = static_cast<uint8_t>(g << 2 | g >> 4);
        row[x * 3 + 2] = static_cast<uint8_t>(r << 3 | r >> 2);
      }
    }
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(out.data(), 1, out.size(), f);
      std::fclose(f);
    }
  }

  void CheckTimeLimit() {
    if (timeLimit_ && now_ > timeLimit_) {
      std::fprintf(stderr, "headless: the virtual time limit of %llu ms was reached\n",
                   static_cast<unsigned long long>(timeLimit_));
      EndProcess(124);
    }
  }

  void ReadEnvironment() {
    if (const char* v = std::getenv("GORSIN_PIXELS")) is555_ = std::strcmp(v, "555") == 0;
    if (const char* v = std::getenv("GORSIN_FRAME_LOG"); v && *v) frameLog_ = std::fopen(v, "w");
    if (const char* v = std::getenv("GORSIN_TIME_LIMIT")) timeLimit_ = std::strtoull(v, nullptr, 10);
    if (const char* v = std::getenv("GORSIN_BOX_ANSWER"); v && *v) {
      answer_ = static_cast<BoxAnswer>(std::atoi(v));
      answerSet_ = true;
    }
    if (const char* v = std::getenv("GORSIN_FAULTS"); v && *v) {
      std::stringstream list(v);
      for (std::string item; std::getline(list, item, ',');) {
        int nth = 0;
        if (auto colon = item.find(':'); colon != std::string::npos) {
          nth = std::atoi(item.c_str() + colon + 1);
          item.erase(colon);
        }
        headless::Fault f;
        if (headless::FaultFromName(item, &f)) {
          headless::InjectFault(f, nth);
        } else {
          std::fprintf(stderr, "GORSIN_FAULTS: unknown fault '%s'\n", item.c_str());
        }
      }
    }
    if (const char* v = std::getenv("GORSIN_INPUT"); v && *v) {
      std::ifstream in(v, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::string error;
      if (!in || !LoadScript(text.str(), &error)) {
        std::fprintf(stderr, "GORSIN_INPUT=%s: %s\n", v, in ? error.c_str() : "cannot be read");
        std::exit(2);
      }
    }
  }

  int readsSincePoll_ = 0;
  std::vector<ScriptEvent> timed_;
  std::vector<ScriptEvent> framed_;
  uint64_t order_ = 0;
  int32_t cursorX_ = 0, cursorY_ = 0;
  bool held_[256] = {};
  FILE* frameLog_ = nullptr;
  std::string pendingShot_;
  uint64_t timeLimit_ = 0;
};

HeadlessBackend* gHeadless = nullptr;

HeadlessBackend& H() {
  Startup();
  if (!gHeadless) {
    std::fprintf(stderr, "platform: a headless control was used with the sdl back end\n");
    std::abort();
  }
  return *gHeadless;
}

}  // namespace

namespace detail {
void ForgetShownFrame() {
  if (gHeadless) gHeadless->ForgetShownFrame();
}
BackendOps* MakeHeadlessBackend() {
  gHeadless = new HeadlessBackend();
  return gHeadless;
}
}  // namespace detail

namespace headless {

void Reset() {
  H().Reset();
  ResetSound();
  ResetMovies();
  ClearFaults();
  detail::ResetQueue();
  detail::ResetDisplay();
  detail::ReleaseInstanceLock();
  detail::gTickOrigin = 0;
  detail::gMediaOrigin = 0;
}

void SetClockOrigin(uint32_t tickCount, uint32_t mediaTime) {
  uint32_t now = static_cast<uint32_t>(H().now_);
  detail::gTickOrigin = tickCount - now;
  detail::gMediaOrigin = mediaTime - now;
}

void AdvanceClock(uint32_t ms) { H().now_ += ms; }
uint64_t ElapsedVirtualTime() { return H().now_; }

bool LoadInputScript(std::string_view text, std::string* error) { return H().LoadScript(text, error); }

bool LoadInputScriptFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadInputScript(text.str(), error);
}

void SetPixelLayout555(bool is555) { H().is555_ = is555; }

uint64_t PresentedFrameCount() { return H().frames_; }
const std::vector<uint16_t>& LastPresentedFrame() { return H().Last(); }

uint64_t HashFrame(const uint16_t* pixels, size_t count) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < count; ++i) {
    h ^= pixels[i];
    h *= 1099511628211ull;
  }
  return h;
}

void RecordFrameHashes(bool on) { H().recordHashes_ = on; }
const std::vector<uint64_t>& FrameHashes() { return H().hashes_; }

const std::vector<BoxRecord>& MessageBoxes() { return H().boxes_; }
void SetMessageBoxAnswer(BoxAnswer answer) {
  H().answer_ = answer;
  H().answerSet_ = true;
}

void SetWindowMinimised(bool minimised) {
  if (gHeadless) gHeadless->minimised_ = minimised;
}
bool WindowMinimised() { return H().minimised_; }

}  // namespace headless
}  // namespace plat
