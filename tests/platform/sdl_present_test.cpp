// What the window shows, read back from SDL's software renderer under the offscreen video driver:
// a presented frame that differs from the one shown is on the window when the flip returns (a
// change in one place or in many, at the window's own size and scaled); one the same as it is not
// drawn again (paint laid over the window by hand stays), and the window is drawn again from the
// kept frame when the desktop exposes it or its focus changes. And the waits: they sleep instead
// of spinning, end on their time, and end early when input comes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/window.h"
#include "quiet_window.h"

namespace {

// Read back from the renderer's target, the window's own surface.
const bool kSoftware = [] {
  setenv("SDL_RENDER_DRIVER", "software", 1);
  return true;
}();

using platform_test::Quiet;

constexpr uint16_t kBlue565 = 0x001F, kGreen565 = 0x07E0;
constexpr uint32_t kBlue = 0x0000F8, kGreen = 0x00F800, kRed = 0xF80000;

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class SdlPresentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(kSoftware);
    ASSERT_EQ(plat::CurrentBackend(), plat::BackendKind::kSdl);
    ASSERT_TRUE(plat::RegisterWindowClass("Present", Quiet));
    window = plat::CreateMainWindow("Present", "Present", 0, 0, 800, 600);
    ASSERT_NE(window, 0u);
    plat::ShowMainWindow(window, true);
    display = plat::CreateDisplay();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(plat::DisplayCheckInterface(display));
    ASSERT_TRUE(plat::DisplaySetExclusive(display, window));
    ASSERT_TRUE(plat::DisplaySetMode(display, 800, 600, 16));
    primary = plat::DisplayCreateFlipChain(display, true);
    ASSERT_NE(primary, nullptr);
    for (Uint32 id = 1; id < 16 && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_NE(sdlWindow, nullptr);
    ASSERT_NE(SDL_GetRenderer(sdlWindow), nullptr);
  }
  void SetUp() override { Pump(); }

  static void Pump() {
    plat::Message m;
    while (plat::PollMessage(&m)) plat::DispatchMessage(m);
  }

  // Fills the back buffer with one colour and flips it onto the screen.
  static void PresentColour(uint16_t colour) { PresentSpots(colour, {}, colour); }

  // Fills the back buffer with `colour`, lays the rectangles `spots` over it in `spotColour`
  // and flips it onto the screen.
  static void PresentSpots(uint16_t colour, const std::vector<SDL_Rect>& spots, uint16_t spotColour) {
    plat::Surface* back = plat::SurfaceBackBuffer(primary);
    ASSERT_NE(back, nullptr);
    plat::LockedSurface locked;
    ASSERT_TRUE(plat::SurfaceLock(back, &locked));
    for (int y = 0; y < locked.height; ++y) {
      uint16_t* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(locked.pixels) + y * locked.pitch);
      for (int x = 0; x < locked.width; ++x) {
        const SDL_Point p{x, y};
        bool spot = false;
        for (const SDL_Rect& r : spots) spot = spot || SDL_PointInRect(&p, &r);
        row[x] = spot ? spotColour : colour;
      }
    }
    ASSERT_TRUE(plat::SurfaceUnlock(back));
    ASSERT_EQ(plat::SurfaceFlip(primary), plat::FlipResult::kOk);
  }

  // Checks the window around `probe`: at its corner pixels and their neighbours one pixel away
  // on each side, `inside` where the pixel lies in one of `spots`, `outside` elsewhere. `scale` is
  // the window's whole factor (window pixel x * scale, y * scale shows frame pixel x, y).
  static void ExpectAround(const SDL_Rect& probe, const std::vector<SDL_Rect>& spots, uint32_t inside, uint32_t outside,
                           int scale = 1) {
    const int xs[] = {probe.x - 1, probe.x, probe.x + probe.w - 1, probe.x + probe.w};
    const int ys[] = {probe.y - 1, probe.y, probe.y + probe.h - 1, probe.y + probe.h};
    for (int y : ys) {
      for (int x : xs) {
        if (x < 0 || y < 0 || x >= 800 || y >= 600) continue;
        const SDL_Point p{x, y};
        bool in = false;
        for (const SDL_Rect& spot : spots) in = in || SDL_PointInRect(&p, &spot);
        // The first and the last window pixel of the frame pixel, each way.
        for (int dy : {0, scale - 1}) {
          for (int dx : {0, scale - 1}) {
            EXPECT_EQ(Shown(x * scale + dx, y * scale + dy), in ? inside : outside)
                << "frame pixel " << x << ", " << y << " near " << probe.x << ", " << probe.y << ", " << probe.w
                << " x " << probe.h << " at window pixel " << x * scale + dx << ", " << y * scale + dy;
          }
        }
      }
    }
  }

  // Gives the window a new size and lets the back end see it.
  static void Resize(int width, int height) {
    SDL_SetWindowSize(sdlWindow, width, height);
    Pump();
    int w = 0, h = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(SDL_GetRenderer(sdlWindow), &w, &h), 0);
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
  }

  // The window's pixel at (x, y) as 0xRRGGBB, each channel cut to its top five bits (the 16-bit
  // frame's colours widened to 24 bits keep only those exact).
  static uint32_t Shown(int x, int y) {
    SDL_Renderer* r = SDL_GetRenderer(sdlWindow);
    SDL_Rect at{x, y, 1, 1};
    uint32_t pixel = 0;
    EXPECT_EQ(SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0) << SDL_GetError();
    return pixel & 0xF8F8F8;
  }

  // Paints the window red behind the program's back.
  static void PaintOver() {
    SDL_Renderer* r = SDL_GetRenderer(sdlWindow);
    SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
    SDL_RenderClear(r);
    ASSERT_EQ(Shown(400, 300), kRed);
  }

  static void PushWindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    e.window.windowID = SDL_GetWindowID(sdlWindow);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  static plat::WindowId window;
  static plat::Display* display;
  static plat::Surface* primary;
  static SDL_Window* sdlWindow;
};
plat::WindowId SdlPresentTest::window = 0;
plat::Display* SdlPresentTest::display = nullptr;
plat::Surface* SdlPresentTest::primary = nullptr;
SDL_Window* SdlPresentTest::sdlWindow = nullptr;

TEST_F(SdlPresentTest, AChangedFrameIsOnTheWindowWhenTheFlipReturns) {
  PresentColour(kBlue565);
  EXPECT_EQ(Shown(0, 0), kBlue);
  EXPECT_EQ(Shown(400, 300), kBlue);
  EXPECT_EQ(Shown(799, 599), kBlue);
  PresentColour(kGreen565);
  EXPECT_EQ(Shown(0, 0), kGreen);
  EXPECT_EQ(Shown(799, 599), kGreen);
  // One pixel changed is a changed frame too.
  plat::Surface* back = plat::SurfaceBackBuffer(primary);
  plat::LockedSurface locked;
  ASSERT_TRUE(plat::SurfaceLock(back, &locked));
  for (int y = 0; y < 600; ++y) {
    uint16_t* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(locked.pixels) + y * locked.pitch);
    for (int x = 0; x < 800; ++x) row[x] = kGreen565;
  }
  reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(locked.pixels) + 599 * locked.pitch)[799] = kBlue565;
  ASSERT_TRUE(plat::SurfaceUnlock(back));
  ASSERT_EQ(plat::SurfaceFlip(primary), plat::FlipResult::kOk);
  EXPECT_EQ(Shown(799, 599), kBlue);
  EXPECT_EQ(Shown(798, 599), kGreen);
}

// A frame that changes in one place only shows the change there, on the window when the flip
// returns, and the place shows the frame's colour again when the next frame changes it back.
TEST_F(SdlPresentTest, AChangeInOnePlaceIsOnTheWindowWhenTheFlipReturns) {
  const std::vector<SDL_Rect> spots = {
      {0, 0, 1, 1},     {799, 0, 1, 1}, {0, 599, 1, 1},   {799, 599, 1, 1}, {396, 296, 8, 8},     {0, 0, 800, 1},
      {0, 599, 800, 1}, {0, 0, 1, 600}, {799, 0, 1, 600}, {3, 17, 5, 290},  {640, 500, 160, 100},
  };
  PresentColour(kGreen565);
  const SDL_Rect* before = nullptr;
  for (const SDL_Rect& spot : spots) {
    PresentSpots(kGreen565, {spot}, kBlue565);
    ExpectAround(spot, {spot}, kBlue, kGreen);
    if (before) ExpectAround(*before, {spot}, kBlue, kGreen);
    before = &spot;
  }
  PresentColour(kGreen565);
  ExpectAround(*before, {}, kBlue, kGreen);
}

// Changes in many places of one frame (far apart, more than are drawn as areas of their own) all
// show, and what lies between them is untouched.
TEST_F(SdlPresentTest, ChangesInManyPlacesOfOneFrameAllShow) {
  std::vector<SDL_Rect> spots;
  for (int i = 0; i < 12; ++i) spots.push_back(SDL_Rect{(i * 67) % 790, i * 50, 10, 3 + i % 3});
  PresentColour(kGreen565);
  PresentSpots(kGreen565, spots, kBlue565);
  for (const SDL_Rect& spot : spots) ExpectAround(spot, spots, kBlue, kGreen);
  // Every other one back to green, the rest stay.
  std::vector<SDL_Rect> half;
  for (size_t i = 0; i < spots.size(); i += 2) half.push_back(spots[i]);
  PresentSpots(kGreen565, half, kBlue565);
  for (const SDL_Rect& spot : spots) ExpectAround(spot, half, kBlue, kGreen);
}

// In a window twice the frame's size (drawn at a whole scale) and in one 1.25 times it, a change
// in one place shows on the window's pixels that show that place in the whole picture.
TEST_F(SdlPresentTest, AChangeShowsOnItsScaledPixelsInALargerWindow) {
  const SDL_Rect spots[] = {{0, 0, 1, 1}, {799, 599, 1, 1}, {400, 300, 3, 2}, {0, 300, 800, 1}};
  Resize(1600, 1200);
  PresentColour(kGreen565);
  for (const SDL_Rect& spot : spots) {
    PresentSpots(kGreen565, {spot}, kBlue565);
    ExpectAround(spot, {spot}, kBlue, kGreen, 2);
  }
  Resize(1000, 750);
  PresentColour(kGreen565);
  PresentSpots(kGreen565, {SDL_Rect{0, 0, 1, 1}, SDL_Rect{799, 599, 1, 1}}, kBlue565);
  EXPECT_EQ(Shown(0, 0), kBlue);
  EXPECT_EQ(Shown(2, 2), kGreen);
  EXPECT_EQ(Shown(999, 749), kBlue);
  EXPECT_EQ(Shown(997, 747), kGreen);
  Resize(800, 600);
  PresentSpots(kGreen565, {SDL_Rect{400, 300, 1, 1}}, kBlue565);
  for (const SDL_Rect& probe : {SDL_Rect{400, 300, 1, 1}, SDL_Rect{0, 0, 1, 1}, SDL_Rect{799, 599, 1, 1}}) {
    ExpectAround(probe, {SDL_Rect{400, 300, 1, 1}}, kBlue, kGreen);
  }
}

TEST_F(SdlPresentTest, TheSameFrameAgainIsNotDrawnAgain) {
  PresentColour(kBlue565);
  ASSERT_EQ(Shown(400, 300), kBlue);
  PaintOver();
  PresentColour(kBlue565);
  EXPECT_EQ(Shown(400, 300), kRed);
  PresentColour(kGreen565);
  EXPECT_EQ(Shown(400, 300), kGreen);
}

TEST_F(SdlPresentTest, ExposedResizedOrFocusChangedTheWindowIsDrawnAgain) {
  PresentColour(kGreen565);
  for (SDL_WindowEventID what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED,
                                 SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST}) {
    PaintOver();
    PushWindowEvent(what);
    Pump();
    EXPECT_EQ(Shown(400, 300), kGreen) << "window event " << static_cast<int>(what);
  }
}

TEST_F(SdlPresentTest, AWaitForAMessageSleepsToItsTime) {
  const uint32_t start = plat::TickCount();
  const double cpu = ProcessSeconds();
  const auto wall = std::chrono::steady_clock::now();
  plat::WaitForMessageUntilTick(start + 300);
  const double slept = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  EXPECT_GE(plat::TickCount() - start, 300u);
  EXPECT_LT(slept, 0.6);
  // Asleep, not spinning: a spin would take the whole 300 ms of processor time.
  EXPECT_LT(ProcessSeconds() - cpu, 0.1);
}

TEST_F(SdlPresentTest, AWaitForAMessageEndsWhenInputComes) {
  const uint32_t start = plat::TickCount();
  std::thread input([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    SDL_PushEvent(&e);
  });
  plat::WaitForMessageUntilTick(start + 5000);
  input.join();
  const uint32_t waited = plat::TickCount() - start;
  EXPECT_GE(waited, 90u);
  EXPECT_LT(waited, 2500u);
  // The key is left for the poll.
  plat::Message m;
  bool key = false;
  while (plat::PollMessage(&m)) key = key || m.kind == plat::kMsgKeyDown;
  EXPECT_TRUE(key);
}

// A timer falling due ends a wait for a message: the wait is for the next message, and the tick
// is one.
TEST_F(SdlPresentTest, AWaitForAMessageEndsWhenATimerFallsDue) {
  ASSERT_TRUE(plat::StartTimer(window, 9, 150, nullptr));
  const uint32_t start = plat::TickCount();
  plat::WaitForMessageUntilTick(start + 3000);
  const uint32_t waited = plat::TickCount() - start;
  ASSERT_TRUE(plat::StopTimer(window, 9));
  EXPECT_GE(waited, 140u);
  EXPECT_LT(waited, 1500u);
}

// Any event SDL holds ends a wait at once, of the kinds on either side of the marker an earlier
// poll of SDL's may leave in its queue, up to the last kind. (The marker itself is left out of
// the wait's look; the SDL of this build never counts it in a look either.)
TEST_F(SdlPresentTest, AnEventOfAnyKindEndsAWait) {
  for (const Uint32 type :
       {Uint32{SDL_WINDOWEVENT}, Uint32{SDL_KEYDOWN}, Uint32{SDL_MOUSEMOTION}, Uint32{SDL_POLLSENTINEL - 1},
        Uint32{SDL_POLLSENTINEL + 1}, Uint32{SDL_USEREVENT}, Uint32{SDL_LASTEVENT - 1}}) {
    SCOPED_TRACE(testing::Message() << "event 0x" << std::hex << type);
    Pump();
    SDL_Event e{};
    e.type = type;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    e.window.windowID = SDL_GetWindowID(sdlWindow);
    e.key.keysym.scancode = SDL_SCANCODE_B;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    const uint32_t start = plat::TickCount();
    plat::WaitForMessageUntilTick(start + 3000);
    EXPECT_LT(plat::TickCount() - start, 1500u);
  }
  Pump();
}

TEST_F(SdlPresentTest, ASleepSinceATickEndsOnTimeWithoutSpinning) {
  for (uint32_t ms : {0u, 1u, 40u, 250u}) {
    const uint32_t mark = plat::TickCount();
    const double cpu = ProcessSeconds();
    plat::SleepSinceTick(mark, ms);
    const uint32_t waited = plat::TickCount() - mark;
    EXPECT_GE(waited, ms);
    EXPECT_LT(waited, ms + 100) << ms;
    EXPECT_LT(ProcessSeconds() - cpu, 0.05 + ms / 4000.0) << ms;
  }
}

}  // namespace
