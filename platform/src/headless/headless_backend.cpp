// The headless back end: no window and no device, a virtual clock, an input script and a record
// of what was presented, so that whole runs of the game are fast and repeatable in tests.
#include <xxhash.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/backend_ops.h"
#include "core/input_script.h"
#include "platform/backend.h"
#include "platform/movie.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace plat {
namespace detail {
namespace {
bool gIdleCanAdvance = true;
}  // namespace

bool HeadlessIdleCanAdvance() { return gIdleCanAdvance; }
}  // namespace detail

namespace headless {
namespace {
// The frame hash: XXH3, 64-bit, over the pixel words' bytes as they lie in memory (low byte first).
uint64_t HashPixels(const uint16_t* pixels, size_t count) { return XXH3_64bits(pixels, count * sizeof *pixels); }
}  // namespace
}  // namespace headless

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr size_t kPixels = static_cast<size_t>(kWidth) * kHeight;
constexpr size_t kRowBytes = kWidth * sizeof(uint16_t);
// How many different recent frames are kept with their hashes.
constexpr int kKeptFrames = 4;
constexpr int kRowStep = 8;

struct KeptFrame {
  std::vector<uint16_t> pixels;  // 800 x 600, or empty
  uint64_t hash = 0;
  uint64_t used = 0;  // when it was last presented
};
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
    script_.DeliverDue(now_, &cursorX_, &cursorY_);
  }

  void Idle(uint64_t nextTimerDue) override {
    uint64_t target = nextTimerDue;
    target = std::min(target, script_.NextDue());
    detail::gIdleCanAdvance = target != UINT64_MAX;
    if (target != UINT64_MAX && target > now_) now_ = target;
    CheckTimeLimit();
  }

  // Nothing sleeps on the virtual clock: a wait's reads and polls move it on. The sleeps asked
  // for are counted (tests see that a wait sleeps rather than spins).
  void Sleep(uint64_t, bool) override { ++sleeps_; }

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
    lastKept_ = -1;
    ++frames_;
    if (recordHashes_ || frameLog_) {
      const uint64_t h = KeepHashed(pixels, pitch);
      if (recordHashes_) hashes_.push_back(h);
      if (frameLog_) {
        std::fprintf(frameLog_, "%llu %llu %016llx\n", static_cast<unsigned long long>(frames_),
                     static_cast<unsigned long long>(now_), static_cast<unsigned long long>(h));
        std::fflush(frameLog_);
      }
    }
    // A shot asked for is written from this frame; events waiting for it become due.
    script_.FramePresented(frames_, now_, pixels, pitch, is555_);
    if (frameHook_) frameHook_(frames_, now_);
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
    script_.Clear();
    cursorX_ = cursorY_ = 0;
    is555_ = false;
    frames_ = 0;
    ForgetShownFrame();
    keptCopies_ = 0;
    sleeps_ = 0;
    hashes_.clear();
    recordHashes_ = false;
    boxes_.clear();
    answerSet_ = false;
    minimised_ = false;
    frameHook_ = nullptr;
    timeLimit_ = 0;
  }

  bool LoadScript(std::string_view text, std::string* error) { return script_.Load(text, error); }

  // The last presented frame, 800 x 600 without padding (empty before the first).
  const std::vector<uint16_t>& Last() {
    if (lastKept_ >= 0) return kept_[lastKept_].pixels;
    if (!lastValid_ && shown_) {
      last_.resize(kPixels);
      CopyFrame(last_.data(), shown_, shownPitch_);
      lastValid_ = true;
    }
    return last_;
  }
  void ForgetShownFrame() {
    shown_ = nullptr;
    lastValid_ = false;
    last_.clear();
    lastKept_ = -1;
    for (KeptFrame& k : kept_) k = KeptFrame{};
  }

  static const uint16_t* Row(const uint16_t* pixels, int32_t pitch, int y) {
    return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
  }
  // The 800 x 600 frame `pixels` (rows `pitch` bytes apart) into `to` without padding: one copy
  // when the rows lie end to end, else one a row.
  static void CopyFrame(uint16_t* to, const uint16_t* pixels, int32_t pitch) {
    if (static_cast<size_t>(pitch) == kRowBytes) {
      std::memcpy(to, pixels, kRowBytes * kHeight);
      return;
    }
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(to + static_cast<size_t>(y) * kWidth, Row(pixels, pitch, y), kRowBytes);
  }

  // Whether `pixels` (800 x 600, rows `pitch` bytes apart) hold the frame `k`. The rows are
  // compared every eighth first, so that a frame that differs (in anything taller than a few
  // rows) is told apart early.
  static bool Same(const KeptFrame& k, const uint16_t* pixels, int32_t pitch) {
    if (k.pixels.size() != kPixels) return false;
    for (int from = 0; from < kRowStep; ++from) {
      for (int y = from; y < kHeight; y += kRowStep) {
        if (std::memcmp(&k.pixels[static_cast<size_t>(y) * kWidth], Row(pixels, pitch, y), kRowBytes) != 0) {
          return false;
        }
      }
    }
    return true;
  }

  // The hash of the frame `pixels`, which becomes the last kept frame. Loops that present every
  // pass show the same few pictures many times over (an animation cycling under a still screen),
  // so the last few different frames are kept with their hashes: a frame equal to one of them is
  // neither copied nor hashed again; any other is copied over the one kept longest unused and
  // hashed there.
  uint64_t KeepHashed(const uint16_t* pixels, int32_t pitch) {
    ++keptClock_;
    int oldest = 0;
    for (int i = 0; i < kKeptFrames; ++i) {
      KeptFrame& k = kept_[(keptNewest_ + i) % kKeptFrames];
      if (Same(k, pixels, pitch)) {
        k.used = keptClock_;
        keptNewest_ = lastKept_ = (keptNewest_ + i) % kKeptFrames;
        return k.hash;
      }
      if (k.used < kept_[oldest].used) oldest = (keptNewest_ + i) % kKeptFrames;
    }
    KeptFrame& k = kept_[oldest];
    ++keptCopies_;
    k.pixels.resize(kPixels);
    CopyFrame(k.pixels.data(), pixels, pitch);
    const uint64_t h = headless::HashPixels(k.pixels.data(), kPixels);
    k.hash = h;
    k.used = keptClock_;
    keptNewest_ = lastKept_ = oldest;
    return h;
  }

  bool is555_ = false;
  uint64_t now_ = 0;
  uint64_t frames_ = 0;
  std::vector<uint16_t> last_;  // the shown frame copied out when asked for, while lastValid_
  const uint16_t* shown_ = nullptr;
  int32_t shownPitch_ = 0;
  bool lastValid_ = false;
  std::array<KeptFrame, kKeptFrames> kept_;
  int lastKept_ = -1;  // the kept frame the last presented one equals; -1 when it was not kept
  int keptNewest_ = 0;
  uint64_t keptClock_ = 0;
  uint64_t keptCopies_ = 0;  // frames copied into the kept ones (not equal to any kept then)
  uint64_t sleeps_ = 0;      // sleeps the waits asked for
  std::vector<uint64_t> hashes_;
  bool recordHashes_ = false;
  std::vector<headless::BoxRecord> boxes_;
  BoxAnswer answer_ = BoxAnswer::kOk;
  bool answerSet_ = false;
  bool minimised_ = false;
  headless::FrameHook frameHook_ = nullptr;

 private:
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
    script_.LoadFromEnvironment();
  }

  int readsSincePoll_ = 0;
  detail::InputScript script_;
  int32_t cursorX_ = 0, cursorY_ = 0;
  FILE* frameLog_ = nullptr;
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
  detail::SetClockOrigins(0, 0);
}

void SetClockOrigin(uint32_t tickCount, uint32_t mediaTime) {
  uint32_t now = static_cast<uint32_t>(H().now_);
  detail::SetClockOrigins(tickCount - now, mediaTime - now);
}

void AdvanceClock(uint32_t ms) { H().now_ += ms; }
uint64_t ElapsedVirtualTime() { return H().now_; }
uint64_t SleepsAsked() { return H().sleeps_; }

bool LoadInputScript(std::string_view text, std::string* error) { return H().LoadScript(text, error); }

void SetPixelLayout555(bool is555) { H().is555_ = is555; }

uint64_t PresentedFrameCount() { return H().frames_; }
const std::vector<uint16_t>& LastPresentedFrame() { return H().Last(); }

uint64_t HashFrame(const uint16_t* pixels, size_t count) { return HashPixels(pixels, count); }

void RecordFrameHashes(bool on) { H().recordHashes_ = on; }
uint64_t KeptFrameCopies() { return H().keptCopies_; }
const std::vector<uint64_t>& FrameHashes() { return H().hashes_; }
void SetFrameHook(FrameHook hook) { H().frameHook_ = hook; }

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
