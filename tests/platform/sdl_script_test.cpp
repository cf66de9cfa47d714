// The input script on the window back end (SDL's offscreen video driver): its events arrive at
// their times on the real clock beside the window's own, a bad script is refused with the
// headless back end's message, and a shot is written as the headless back end writes it.
//
// The back end is chosen once per process and reads GORSIN_INPUT as it starts, so every run is a
// child of its own (this program's tests never start the layer themselves).
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder, removed with the object.
class Folder {
 public:
  Folder() {
    char pattern[] = "/tmp/gorsin-script-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string file = path_ + "/" + name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

 private:
  std::string path_;
};

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Arrival {
  uint32_t kind;
  plat::WordParam wParam;
  uint32_t at;      // tick count when it reached the window, from the back end's start
  uint64_t frames;  // frames presented before it
};
std::vector<Arrival> gArrivals;
uint64_t gFrames = 0;
uint32_t gStart = 0;
bool gDestroyed = false;

plat::MsgResult Recording(plat::WindowId w, uint32_t kind, plat::WordParam wp, plat::LongParam lp) {
  if (kind != plat::kMsgTimer) gArrivals.push_back({kind, wp, plat::TickCount() - gStart, gFrames});
  if (kind == plat::kMsgDestroy) gDestroyed = true;
  return plat::DefaultWindowProc(w, kind, wp, lp);
}

struct Screen {
  plat::WindowId window = 0;
  plat::Surface* primary = nullptr;
  plat::Surface* back = nullptr;
};

// Starts the chosen back end with `script` as GORSIN_INPUT (in the current folder), a window and
// the display; ends the process with 50 when something of it fails.
Screen Start(plat::BackendKind kind, const std::string& scriptFile) {
  setenv("GORSIN_BACKEND", kind == plat::BackendKind::kSdl ? "sdl" : "headless", 1);
  setenv("GORSIN_INPUT", scriptFile.c_str(), 1);
  plat::Startup();
  gStart = plat::TickCount();
  Screen s;
  if (!plat::RegisterWindowClass("Script", Recording)) _exit(50);
  s.window = plat::CreateMainWindow("Script", "Script", 0, 0, 800, 600);
  if (s.window == 0) _exit(50);
  plat::ShowMainWindow(s.window, true);
  plat::Display* display = plat::CreateDisplay();
  if (!plat::DisplayCheckInterface(display) || !plat::DisplaySetExclusive(display, s.window) ||
      !plat::DisplaySetMode(display, 800, 600, 16)) {
    _exit(50);
  }
  s.primary = plat::DisplayCreateFlipChain(display, true);
  s.back = s.primary ? plat::SurfaceBackBuffer(s.primary) : nullptr;
  if (s.back == nullptr) _exit(50);
  return s;
}

void Pump() {
  plat::Message m;
  while (plat::PollMessage(&m)) plat::DispatchMessage(m);
}

// Draws `pixel(x, y)` into the back buffer and presents it.
template <typename PixelAt>
void Present(const Screen& s, PixelAt pixel) {
  plat::LockedSurface locked;
  if (!plat::SurfaceLock(s.back, &locked)) _exit(51);
  for (int y = 0; y < 600; ++y) {
    uint16_t* row =
        reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(locked.pixels) + ptrdiff_t(y) * locked.pitch);
    for (int x = 0; x < 800; ++x) row[x] = pixel(x, y);
  }
  plat::SurfaceUnlock(s.back);
  if (plat::SurfaceFlip(s.primary) != plat::FlipResult::kOk) _exit(52);
  ++gFrames;
}

const Arrival* Find(uint32_t kind, plat::WordParam wParam = ~plat::WordParam{0}) {
  for (const Arrival& a : gArrivals) {
    if (a.kind == kind && (wParam == ~plat::WordParam{0} || a.wParam == wParam)) return &a;
  }
  return nullptr;
}

// The sdl back end playing a script while a key is pressed on the window itself: frames are
// presented every 30 ms until the scripted close has destroyed the window. The scripted events
// come well after the window and the display were made and the close well after the third
// frame, so that a loaded machine still keeps that order.
[[noreturn]] void PlayBesideTheWindow(const std::string& scriptFile) {
  Screen s = Start(plat::BackendKind::kSdl, scriptFile);
  // A key of the window's own, pressed before any scripted event is due.
  SDL_Event real{};
  real.type = SDL_KEYDOWN;
  real.key.state = SDL_PRESSED;
  real.key.keysym.scancode = SDL_SCANCODE_SPACE;
  if (SDL_PushEvent(&real) != 1) _exit(53);
  uint32_t lastFrame = 0;
  while (!gDestroyed) {
    if (plat::TickCount() - gStart > 8000) _exit(54);
    Pump();
    if (!gDestroyed && plat::TickCount() - gStart - lastFrame >= 30) {
      lastFrame = plat::TickCount() - gStart;
      Present(s, [](int, int) { return uint16_t{0x001F}; });
    }
  }
  const Arrival* space = Find(plat::kMsgKeyDown, 0x20);
  const Arrival* enterDown = Find(plat::kMsgKeyDown, 0x0D);
  const Arrival* enterUp = Find(plat::kMsgKeyUp, 0x0D);
  const Arrival* click = Find(plat::kMsgLButtonDown);
  const Arrival* release = Find(plat::kMsgLButtonUp);
  const Arrival* close = Find(plat::kMsgClose);
  if (!space || !enterDown || !enterUp || !click || !release || !close) _exit(55);
  int32_t x = 0, y = 0;
  plat::GetCursorPosition(&x, &y);
  // Late by at most a generous margin for a loaded machine, never early. The script's clock
  // starts inside Startup, which may take a few milliseconds before gStart is read.
  auto onTime = [](const Arrival* a, uint32_t due) { return a->at + 20 >= due && a->at < due + 500; };
  std::fprintf(stderr, "window key first: %d\n", space < enterDown);
  std::fprintf(stderr, "enter at 1500: %d, released at 1520: %d\n", onTime(enterDown, 1500), onTime(enterUp, 1520));
  // The click's press may come late by the drawing of the frame; its release is due 20 ms after it was.
  std::fprintf(stderr, "click after frame 3: %d, released after it: %d, cursor %d %d\n", click->frames >= 3,
               release->at > click->at, x, y);
  std::fprintf(stderr, "close at 3000: %d\n", onTime(close, 3000));
  std::fflush(nullptr);
  _exit(0);
}

TEST(SdlScript, TheScriptsEventsArriveOnTheRealClockBesideTheWindowsOwn) {
  GTEST_FLAG_SET(death_test_style, "fast");
  Folder folder;
  const std::string script = folder.Write("input.txt",
                                          "gorsin-input 1\n"
                                          "at 1500 key press 0x1C       # Enter\n"
                                          "frame 3 mouse left click 120 340\n"
                                          "at 3000 close\n");
  EXPECT_EXIT(PlayBesideTheWindow(script), ::testing::ExitedWithCode(0),
              "^window key first: 1\n"
              "enter at 1500: 1, released at 1520: 1\n"
              "click after frame 3: 1, released after it: 1, cursor 120 340\n"
              "close at 3000: 1\n$");
}

// A script that cannot be used ends either back end at its start with code 2 and the same words.
TEST(SdlScript, ABadScriptIsRefusedAsTheHeadlessBackEndRefusesIt) {
  GTEST_FLAG_SET(death_test_style, "fast");
  Folder folder;
  struct Case {
    const char* text;  // nullptr: no such file
    std::string said;  // after "GORSIN_INPUT=<file>: "
  };
  const Case cases[] = {
      {"at 10 close\n", "input script line 1: expected 'gorsin-input 1'"},
      {"gorsin-input 1\n\nat 10 jump\n", "input script line 3: cannot read 'at 10 jump'"},
      {"gorsin-input 1\nat 5 key down 300\n", "input script line 2: cannot read 'at 5 key down 300'"},
      {"# nothing\n", "input script line 0: empty script"},
      {nullptr, "cannot be read"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "bad" + std::to_string(++n) + ".txt";
    const std::string file = c.text ? folder.Write(name, c.text) : folder.Path() + "/" + name;
    for (plat::BackendKind kind : {plat::BackendKind::kHeadless, plat::BackendKind::kSdl}) {
      SCOPED_TRACE(file + (kind == plat::BackendKind::kSdl ? " on sdl" : " headless"));
      EXPECT_EXIT(
          {
            setenv("GORSIN_BACKEND", kind == plat::BackendKind::kSdl ? "sdl" : "headless", 1);
            setenv("GORSIN_INPUT", file.c_str(), 1);
            plat::Startup();
            _exit(0);
          },
          ::testing::ExitedWithCode(2), "^GORSIN_INPUT=" + file + ": " + c.said + "\n$");
    }
  }
}

// The corners and the middle of the test frame: pure red, green, blue and a mid grey.
uint16_t TestPixel(int x, int y) {
  if (y < 300) return x < 400 ? 0xF800 : 0x07E0;
  return x < 400 ? 0x001F : 0x8410;
}

// Presents one frame after the script's shot at 0 was taken in; the shot's name has no folder,
// so it lands in the current one.
[[noreturn]] void ShootOneFrame(plat::BackendKind kind, const std::string& folder) {
  if (chdir(folder.c_str()) != 0) _exit(56);
  Screen s = Start(kind, "input.txt");
  Pump();
  Present(s, TestPixel);
  Pump();
  _exit(fs::exists("frame.bmp") ? 0 : 57);
}

TEST(SdlScript, AShotIsTheHeadlessBackEndsBmpOfTheFrame) {
  GTEST_FLAG_SET(death_test_style, "fast");
  Folder headless, sdl;
  for (const Folder* f : {&headless, &sdl}) f->Write("input.txt", "gorsin-input 1\nat 0 shot frame.bmp\n");
  EXPECT_EXIT(ShootOneFrame(plat::BackendKind::kHeadless, headless.Path()), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(ShootOneFrame(plat::BackendKind::kSdl, sdl.Path()), ::testing::ExitedWithCode(0), "");
  const std::vector<uint8_t> bmp = ReadBytes(sdl.Path() + "/frame.bmp");
  EXPECT_EQ(bmp, ReadBytes(headless.Path() + "/frame.bmp"));
  // A 24-bit picture of 800 x 600, bottom row first, blue green red; 5 and 6 bits widened by
  // repeating their top bits (0x10 of 5 bits: 132; 0x20 of 6 bits: 130).
  ASSERT_EQ(bmp.size(), 54u + 800u * 600u * 3u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(bmp[18] | bmp[19] << 8, 800);
  EXPECT_EQ(bmp[22] | bmp[23] << 8, 600);
  EXPECT_EQ(bmp[28], 24);
  auto at = [&](int x, int y) {
    const size_t i = 54 + (size_t(599 - y) * 800 + size_t(x)) * 3;
    return std::vector<int>{bmp[i + 2], bmp[i + 1], bmp[i]};
  };
  EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(at(799, 0), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(at(0, 599), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(at(799, 599), (std::vector<int>{132, 130, 132}));
  EXPECT_EQ(at(399, 299), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(at(400, 300), (std::vector<int>{132, 130, 132}));
}

}  // namespace
