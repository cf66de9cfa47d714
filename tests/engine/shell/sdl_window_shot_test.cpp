// What a player sees: the frame with the game's text, presented through the window back end
// (SDL's offscreen driver) in a 1920 x 1080 window, read back from the renderer and saved as
// sdl_window_1920x1080.bmp in this test's build folder for a person to look at. The picture is
// letter-boxed to 4:3 (1440 x 1080 in the middle) and scaled nearest-neighbour: every pixel
// shown is one of the frame's own colours, none a blend (a linear filter would blur the text).
// A window that holds the frame twice shows it doubled exactly; resized or exposed, the window
// shows the last frame again by itself.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/common/pixel_math.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/text/sys_colors.h"
#include "engine/text/text.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "shell_world.h"

namespace {

constexpr int kShotW = 1920;
constexpr int kShotH = 1080;

// What the w x h window shows: RGB888 words, or empty.
std::vector<uint32_t> ReadPixels(SDL_Renderer* renderer, int w, int h) {
  std::vector<uint32_t> pixels(size_t(w) * h);
  // The whole output, not the logical 800 x 600 viewport.
  SDL_Rect all{0, 0, w, h};
  SDL_RenderSetLogicalSize(renderer, 0, 0);
  SDL_RenderSetViewport(renderer, nullptr);
  if (SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4) != 0) pixels.clear();
  SDL_RenderSetLogicalSize(renderer, kScreenWidth, kScreenHeight);
  return pixels;
}

// The window resized to w x h, as it then shows itself.
std::vector<uint32_t> ReadWindow(SDL_Window* window, SDL_Renderer* renderer, int w, int h) {
  SDL_SetWindowSize(window, w, h);
  // The window shows its kept frame again at its new size.
  fnPumpMessages();
  return ReadPixels(renderer, w, h);
}

uint16_t To565(uint32_t rgb) {
  return static_cast<uint16_t>(((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F));
}

void DrawTheFrame() {
  fnInitSysColors();
  fnInitFixedPalettes();
  if (fnLoadFonts() != 0) _exit(43);
  fnSetDefaultTextColors();
  for (int i = 0; i < kScreenPixels; ++i) gFrameBuffer[i] = fnMakePixel(4, 6, 20);
  fnTextOut24(40, 40, "$RED$Brevant$NOR$ at 1920 x 1080", gFrameBuffer);
  fnTextOut16(40, 100, "The quick brown fox jumps over the lazy dog. 0123456789", gFrameBuffer);
  // "你好，世界" and "按任意键继续" in GB2312.
  fnTextOut24(40, 150, "\xc4\xe3\xba\xc3\xa3\xac\xca\xc0\xbd\xe7", gFrameBuffer);
  fnTextOut16(40, 200, "$CYAN$\xb0\xb4\xc8\xce\xd2\xe2\xbc\xfc\xbc\xcc\xd0\xf8$NOR$", gFrameBuffer);
  for (int x = 0; x < kScreenWidth; ++x) gFrameBuffer[580 * kScreenWidth + x] = fnMakePixel(255, 255, 255);
}

// Draws, presents, resizes, reads back and saves; prints what the checks found and ends.
[[noreturn]] void ShootTheWindow() {
  // SDL's software renderer draws into the offscreen window's own pixels, which read back as
  // shown; its scaling follows the same logical size, whole-factor and nearest settings.
  setenv("SDL_RENDER_DRIVER", "software", 1);
  plat::SetDataFolder(GORSIN_DEMO_DATA_DIR);
  gTestGameStart = [] {
    DrawTheFrame();
    std::vector<uint16_t> frame(gFrameBuffer, gFrameBuffer + kScreenPixels);
    fnPresentFrame(gFrameBuffer);
    SDL_Window* window = SDL_GetWindowFromID(1);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    if (renderer == nullptr) _exit(44);
    const std::vector<uint32_t> shot = ReadWindow(window, renderer, kShotW, kShotH);
    if (shot.empty()) _exit(45);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(shot.data()), kShotW, kShotH, 32,
                                                              kShotW * 4, SDL_PIXELFORMAT_RGB888);
    const std::string file = std::string(SHOT_DIR) + "/sdl_window_1920x1080.bmp";
    if (surface == nullptr || SDL_SaveBMP(surface, file.c_str()) != 0) _exit(46);
    SDL_FreeSurface(surface);

    const std::set<uint16_t> colours(frame.begin(), frame.end());
    int bars = 0, foreign = 0;
    for (int y = 0; y < kShotH; ++y) {
      for (int x = 0; x < kShotW; ++x) {
        const uint32_t p = shot[size_t(y) * kShotW + x] & 0xFFFFFF;
        if (x < 240 || x >= 1680) {
          bars += p != 0;
        } else {
          foreign += colours.count(To565(p)) == 0;
        }
      }
    }
    // The frame's top left and its white line at row 580 (1.8 times: rows 1044..1045).
    const bool placed = To565(shot[240]) == frame[0] && To565(shot[1045 * kShotW + 960]) == 0xFFFF;
    std::fprintf(stderr, "bars %d foreign %d placed %d\n", bars, foreign, placed ? 1 : 0);

    // 2000 x 1300 holds the frame twice over: each frame pixel is a 2 x 2 block, the picture
    // 1600 x 1200 in the middle (from 200, 50).
    const std::vector<uint32_t> twice = ReadWindow(window, renderer, 2000, 1300);
    if (twice.empty()) _exit(47);
    int wrong = 0;
    for (int y = 0; y < 1300; ++y) {
      for (int x = 0; x < 2000; ++x) {
        const uint32_t p = twice[size_t(y) * 2000 + x] & 0xFFFFFF;
        const bool inside = x >= 200 && x < 1800 && y >= 50 && y < 1250;
        const uint16_t want = inside ? frame[size_t((y - 50) / 2) * kScreenWidth + size_t((x - 200) / 2)] : 0;
        wrong += inside ? To565(p) != want : p != 0;
      }
    }
    std::fprintf(stderr, "whole factor: %d wrong\n", wrong);

    // Painted over (as another window would) and then exposed, the window shows its frame again
    // though the game presented nothing.
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&exposed);
    fnPumpMessages();
    const std::vector<uint32_t> again = ReadPixels(renderer, 2000, 1300);
    std::fprintf(stderr, "exposed: %s\n", again == twice ? "the frame again" : "not the frame");
    _exit(0);
  };
  _exit(WinMain(1, 0, "", 1));
}

}  // namespace

TEST(SdlWindowShot, AFullHdWindowShowsTheFrameSharpAndLetterBoxed) {
  const std::string fonts = std::string(GORSIN_DEMO_DATA_DIR) + "/font/gb/CHINE16.FON";
  if (access(fonts.c_str(), R_OK) != 0) GTEST_SKIP() << "no demo fonts (fonts-wqy-zenhei)";
  // The back end runs SDL's timer thread here: the child starts afresh rather than from a fork
  // of a process with threads (a lock held by that thread stays held in a forked child).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ResetShellTestWorld();
  EXPECT_EXIT(ShootTheWindow(), ::testing::ExitedWithCode(0),
              "bars 0 foreign 0 placed 1\nwhole factor: 0 wrong\nexposed: the frame again");
}
