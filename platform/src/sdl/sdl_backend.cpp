// The window back end: an SDL2 window showing the 800 x 600 frame scaled to the window (4:3
// kept), keyboard and mouse input turned into the game's messages, and real time.
//
// The picture is scaled nearest-neighbour, by a whole factor where the window holds at least
// twice the frame, and letter-boxed to 4:3: the game's bitmap fonts stay sharp (a linear filter
// blurs them at the 1.8 of a 1080-line desktop). It is presented with vsync where the driver
// offers it. The last presented frame is kept and shown again whenever the window is exposed,
// resized, restored or when it gains or loses the focus, so the window is never black or stale
// while the game waits for a key or is in the background (and presents nothing); a presented
// frame the same as the one shown is not drawn again, and of a changed frame only the areas that
// changed are uploaded (and, with the software renderer at a whole scale, drawn).
//
// Waits sleep: until their time in SDL_Delay, or until their time or the next input in
// SDL_WaitEventTimeout (with a video driver SDL cannot sleep for, such as the offscreen one, in
// SDL_Delay steps of 5 ms, looking for input between them); a poll that finds nothing yields
// briefly unless a wait just slept.
//
// An input script that GORSIN_INPUT names (the headless back end's format, platform/backend.h) is
// fed beside the window's own events, on the real clock: "at MS" is MS milliseconds after the back
// end started. Its shots are written from the presented frames as the headless back end writes
// them.
#include <SDL.h>
#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/backend_ops.h"
#include "core/input_script.h"
#include "platform/window.h"
#include "sdl/box_owner.h"
#include "sdl/scancodes.h"

namespace plat {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The game's texts are GB2312; SDL shows UTF-8.
std::string ToUtf8(const char* text) {
  std::string in = text ? text : "";
  iconv_t cd = iconv_open("UTF-8", "GB2312");
  if (cd == reinterpret_cast<iconv_t>(-1)) return in;
  std::string out(in.size() * 3 + 4, '\0');
  char* src = in.data();
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
      if (dstLeft == 0) break;
      *dst++ = '?';  // a byte GB2312 does not know
      --dstLeft;
      ++src;
      --srcLeft;
    }
  }
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

class SdlBackend final : public detail::BackendOps {
 public:
  SdlBackend() {
    // A software renderer draws straight into the window's own pixels, not through a GL texture
    // of them (SDL's default where a driver offers GL): the frame is not copied and scaled twice
    // (SDL_FRAMEBUFFER_ACCELERATION in the environment still decides).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      std::fprintf(stderr, "SDL cannot start: %s\n", SDL_GetError());
      ok_ = false;
    }
    start_ = SDL_GetTicks64();
    script_.LoadFromEnvironment();
    // The drivers whose events SDL can sleep for (the desktop's own windows); others (offscreen,
    // dummy, a console's) are looked at in steps.
    const char* driver = ok_ ? SDL_GetCurrentVideoDriver() : nullptr;
    for (const char* waits : {"x11", "wayland", "windows", "cocoa"}) {
      if (driver && std::strcmp(driver, waits) == 0) waitsForEvents_ = true;
    }
  }

  uint64_t Now() override { return SDL_GetTicks64() - start_; }

  void PumpDevice() override {
    if (!ok_) return;
    script_.DeliverDue(Now(), &cursorX_, &cursorY_);
    // Everything pending is taken at once. SDL_PollEvent would stop at the marker that an
    // earlier wait (Idle) left in SDL's queue, holding events that came after it back a poll.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Translate(e);
  }

  void Idle(uint64_t nextTimerDue) override {
    if (!ok_) return;
    // A loop that sleeps in its waits has just slept: it is not spinning, and yielding here
    // would only make its next look at the clock late.
    if (slept_) {
      slept_ = false;
      return;
    }
    uint64_t now = Now();
    nextTimerDue = std::min(nextTimerDue, script_.NextDue());
    if (nextTimerDue > now) {
      uint64_t wait = nextTimerDue - now;
      SDL_WaitEventTimeout(nullptr, static_cast<int>(wait > 1 ? 1 : wait));
    }
  }

  void Sleep(uint64_t until, bool wakeOnInput) override {
    slept_ = true;
    if (!ok_) return;
    uint64_t now = Now();
    if (wakeOnInput) until = std::min(until, script_.NextDue());
    if (until <= now) return;
    const int ms = static_cast<int>(std::min<uint64_t>(until - now, INT32_MAX));
    // Input wakes the wait (SDL returns at once when some is already queued); the events stay in
    // SDL's queue for the next pump.
    if (!wakeOnInput) {
      SDL_Delay(static_cast<Uint32>(ms));
    } else if (waitsForEvents_) {
      SDL_WaitEventTimeout(nullptr, ms);
    } else {
      // A video driver that cannot wait for its events (SDL would look every millisecond): looked
      // at every kInputLookMs, and at the wait's end.
      for (;;) {
        SDL_PumpEvents();
        // Any event but the marker an earlier poll of SDL's may have left.
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) > 0 ||
            SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_POLLSENTINEL + 1, SDL_LASTEVENT) > 0) {
          return;
        }
        now = Now();
        if (now >= until) return;
        SDL_Delay(static_cast<Uint32>(std::min<uint64_t>(until - now, kInputLookMs)));
      }
    }
  }

  bool CreateWindow(const char* title, int width, int height) override {
    if (!ok_) return false;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    SDL_RendererInfo info{};
    keepsSurface_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    // The logical size letter-boxes the frame to 4:3 and maps the mouse back to frame pixels.
    SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
    return MakeTexture();
  }

  // The streaming texture the frames go through, scaled nearest-neighbour.
  bool MakeTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (!texture_) return false;
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    textureCurrent_ = false;
    return true;
  }

  void DestroyWindow() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    textureCurrent_ = false;
    drawnW_ = drawnH_ = -1;
  }

  void ShowWindow(bool show) override {
    if (!window_) return;
    if (show) {
      SDL_ShowWindow(window_);
      SDL_RestoreWindow(window_);
    } else {
      SDL_HideWindow(window_);
    }
  }

  void RaiseWindow() override {
    if (!window_) return;
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
  }

  void SetExclusive(bool exclusive) override {
    if (!window_) return;
    const char* windowed = std::getenv("GORSIN_WINDOWED");
    if (windowed && *windowed && *windowed != '0') return;
    SDL_SetWindowFullscreen(window_, exclusive ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  void Present(const uint16_t* pixels, int32_t pitch) override {
    if (pixels == nullptr) return;
    if (texture_) {
      // Only what differs from the frame on the window is kept, uploaded and drawn again: a frame
      // the same as the one shown is not drawn at all (the window keeps showing it, and is redrawn
      // from the kept frame when the desktop asks).
      const bool kept = shown_.size() == size_t{kWidth} * kHeight;
      shown_.resize(size_t{kWidth} * kHeight);
      changes_.clear();
      for (int y = 0; y < kHeight; ++y) {
        uint16_t* row = &shown_[size_t(y) * kWidth];
        const auto* from =
            reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) + ptrdiff_t(y) * pitch);
        int left = 0, right = kWidth;
        if (kept && !RowChange(row, from, &left, &right)) continue;
        std::memcpy(row + left, from + left, size_t(right - left) * sizeof(uint16_t));
        AddChangedRow(y, left, right);
      }
      if (!changes_.empty()) ShowChanges();
    }
    // Once shown: a shot asked for is written from it, and events waiting for it become due.
    script_.FramePresented(++frames_, Now(), pixels, pitch, false);
  }

  bool Is555() override { return false; }

  BoxAnswer MessageBox(WindowId, const char* text, const char* caption, BoxButtons buttons, BoxIcon icon,
                       bool) override {
    std::string t = ToUtf8(text), c = ToUtf8(caption);
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    SDL_MessageBoxButtonData ok[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"}};
    SDL_MessageBoxButtonData ari[] = {
        {0, 3, "Abort"}, {0, 4, "Retry"}, {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 5, "Ignore"}};
    SDL_MessageBoxData data{};
    data.flags = icon == BoxIcon::kNone   ? SDL_MESSAGEBOX_INFORMATION
                 : icon == BoxIcon::kStop ? SDL_MESSAGEBOX_ERROR
                                          : SDL_MESSAGEBOX_WARNING;
    data.window = BoxOwner();
    data.title = c.c_str();
    data.message = t.c_str();
    bool three = buttons == BoxButtons::kAbortRetryIgnore;
    data.numbuttons = three ? 3 : 1;
    data.buttons = three ? ari : ok;
    int hit = -1;
    if (SDL_ShowMessageBox(&data, &hit) != 0 || hit < 0) {
      return three ? BoxAnswer::kIgnore : BoxAnswer::kOk;
    }
    return static_cast<BoxAnswer>(hit);
  }

  void CursorPosition(int32_t* x, int32_t* y) override {
    *x = cursorX_;
    *y = cursorY_;
  }

  void SetCursorVisible(bool visible) override {
    if (ok_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }

 private:
  // The game's window when a box it owns stands on its centre (sdl/box_owner.h), else none.
  SDL_Window* BoxOwner() {
    if (!window_) return nullptr;
    detail::BoxArea window{0, 0, 0, 0};
    SDL_GetWindowPosition(window_, &window.x, &window.y);
    SDL_GetWindowSize(window_, &window.w, &window.h);
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return window_;
    const bool shown = (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
    return detail::BoxOwnedByWindow(shown, window, {bounds.x, bounds.y, bounds.w, bounds.h}) ? window_ : nullptr;
  }

  // The columns [*left, *right) of a row of the kept frame that differ from `from`; false when
  // none does. Compared eight bytes at a time from each end.
  static bool RowChange(const uint16_t* kept, const uint16_t* from, int* left, int* right) {
    constexpr int kStep = 4;  // pixels in eight bytes
    if (std::memcmp(kept, from, kWidth * sizeof(uint16_t)) == 0) return false;
    int l = 0;
    while (l + kStep <= kWidth && std::memcmp(kept + l, from + l, kStep * sizeof(uint16_t)) == 0) l += kStep;
    while (kept[l] == from[l]) ++l;
    int r = kWidth;
    while (r - kStep >= l && std::memcmp(kept + r - kStep, from + r - kStep, kStep * sizeof(uint16_t)) == 0) r -= kStep;
    while (kept[r - 1] == from[r - 1]) --r;
    *left = l;
    *right = r;
    return true;
  }

  // Joins row `y`'s changed columns [left, right) to the areas of this frame: to the last one when
  // at most kChangeGap unchanged rows lie between them (or when there are kMaxChanges already).
  void AddChangedRow(int y, int left, int right) {
    if (!changes_.empty()) {
      SDL_Rect& last = changes_.back();
      if (y - (last.y + last.h) <= kChangeGap || changes_.size() >= kMaxChanges) {
        const int l = std::min(last.x, left), r = std::max(last.x + last.w, right);
        last.x = l;
        last.w = r - l;
        last.h = y + 1 - last.y;
        return;
      }
    }
    changes_.push_back(SDL_Rect{left, y, right - left, 1});
  }

  // Shows the areas of the kept frame that this frame changed: uploaded alone, and drawn alone
  // where the window keeps what was drawn before; otherwise the whole window is drawn again.
  void ShowChanges() {
    if (!textureCurrent_) {
      ShowKeptFrame();
      return;
    }
    for (const SDL_Rect& area : changes_) {
      SDL_UpdateTexture(texture_, &area, &shown_[size_t(area.y) * kWidth + size_t(area.x)], kWidth * sizeof(uint16_t));
    }
    if (!DrawsInPlace()) {
      DrawWhole();
      return;
    }
    for (const SDL_Rect& area : changes_) SDL_RenderCopy(renderer_, texture_, &area, &area);
    SDL_RenderPresent(renderer_);
  }

  // Whether the changed areas alone can be drawn: the renderer draws into the window's own
  // surface, which keeps its pixels from one present to the next (the software renderer; other
  // renderers' buffers hold nothing certain after a present), the window was drawn whole at its
  // present size, and the frame is scaled by a whole factor (a part of the frame then lands on
  // exactly the pixels it has in the whole picture).
  bool DrawsInPlace() {
    if (!keepsSurface_) return false;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW != drawnW_ || outH != drawnH_) return false;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return sx == sy && sx >= 1 && sx == std::floor(sx);
  }

  // Shows the last presented frame (nothing before the first), whole-factor scaled when the
  // window holds it at least twice.
  void ShowKeptFrame() {
    if (!texture_ || shown_.empty()) return;
    if (!textureCurrent_) {
      SDL_UpdateTexture(texture_, nullptr, shown_.data(), kWidth * sizeof(uint16_t));
      textureCurrent_ = true;
    }
    DrawWhole();
  }

  // Draws the whole window from the texture: the letter-box bands black, the frame scaled.
  void DrawWhole() {
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) == 0) {
      const bool whole = outW / kWidth >= 2 && outH / kHeight >= 2;
      SDL_RenderSetIntegerScale(renderer_, whole ? SDL_TRUE : SDL_FALSE);
      drawnW_ = outW;
      drawnH_ = outH;
    } else {
      drawnW_ = drawnH_ = -1;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  void Translate(const SDL_Event& e) {
    switch (e.type) {
      case SDL_RENDER_DEVICE_RESET:
        // The textures went with the device.
        if (renderer_ && MakeTexture()) ShowKeptFrame();
        break;
      case SDL_RENDER_TARGETS_RESET: ShowKeptFrame(); break;
      case SDL_QUIT: detail::PostFromDevice(kMsgClose, 0, 0); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          detail::SetActiveWindow(detail::MainWindow());
          detail::PostFromDevice(kMsgActivateApp, 1, 0);
          ShowKeptFrame();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          detail::SetActiveWindow(0);
          detail::PostFromDevice(kMsgActivateApp, 0, 0);
          ShowKeptFrame();
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          detail::PostFromDevice(kMsgClose, 0, 0);
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                   e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                   e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
          ShowKeptFrame();
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        uint8_t code = 0;
        bool ext = false;
        if (!detail::Set1FromSdl(e.key.keysym.scancode, &code, &ext)) break;
        bool up = e.type == SDL_KEYUP;
        detail::PostFromDevice(up ? kMsgKeyUp : kMsgKeyDown, VirtualKeyForScanCode(code, ext),
                               KeyLongParam(code, ext, up || e.key.repeat != 0, up));
        break;
      }
      case SDL_MOUSEMOTION:
        Move(e.motion.x, e.motion.y);
        detail::PostFromDevice(kMsgMouseMove, 0, MouseLongParam(cursorX_, cursorY_));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        Move(e.button.x, e.button.y);
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        uint32_t kind = 0;
        if (e.button.button == SDL_BUTTON_LEFT) kind = down ? kMsgLButtonDown : kMsgLButtonUp;
        if (e.button.button == SDL_BUTTON_RIGHT) kind = down ? kMsgRButtonDown : kMsgRButtonUp;
        if (e.button.button == SDL_BUTTON_MIDDLE) kind = down ? kMsgMButtonDown : kMsgMButtonUp;
        // Double clicks are not reported: the game's window class never asked for them.
        if (kind) detail::PostFromDevice(kind, 0, MouseLongParam(cursorX_, cursorY_));
        break;
      }
      default: break;
    }
  }

  void Move(int x, int y) {
    cursorX_ = x < 0 ? 0 : x >= kWidth ? kWidth - 1 : x;
    cursorY_ = y < 0 ? 0 : y >= kHeight ? kHeight - 1 : y;
  }

  bool ok_ = true;
  uint64_t start_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<uint16_t> shown_;             // the last presented frame, 800 x 600
  bool textureCurrent_ = false;             // the texture holds shown_
  bool keepsSurface_ = false;               // the renderer draws into the window's surface, which keeps its pixels
  int drawnW_ = -1, drawnH_ = -1;           // the output size the window was last drawn whole at
  static constexpr size_t kMaxChanges = 8;  // areas a frame's changes are drawn in
  static constexpr int kChangeGap = 16;     // unchanged rows an area spans to join two changed ones
  std::vector<SDL_Rect> changes_;           // the areas this frame changed
  int32_t cursorX_ = 0, cursorY_ = 0;
  detail::InputScript script_;
  uint64_t frames_ = 0;                        // frames presented, for the script's frame events
  bool slept_ = false;                         // the program slept (Sleep) since the last Idle
  bool waitsForEvents_ = false;                // SDL sleeps until the video driver's next event
  static constexpr uint64_t kInputLookMs = 5;  // steps of a wait for input SDL cannot sleep for
};

}  // namespace

namespace detail {
BackendOps* MakeSdlBackend() { return new SdlBackend(); }
}  // namespace detail
}  // namespace plat
