/*
 * Builds and resets the single world shared by the engine tests. ResetCoreWorld must come first:
 * it empties the library's globals, picks a new data folder and creates the window, and
 * HandOverDisplay then adds a display to that window. The window procedure turns headless messages
 * into the library's key, button and activation calls, and counts closes for ClosesSeen.
 */
#include "core_world.h"

#include <stdlib.h>

#include <cstring>
#include <fstream>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/lifecycle.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/support/scratch_folder.h"

namespace {

CoreWorld gWorld;
int gCloses = 0;
constexpr const char* kClassName = "Brevant";

// Bits 16 to 23 of a key message hold the scan code: 0x001E0001 gives 0x1E. The extended-key bit
// above them is dropped, so no E0 prefix is ever fed from here.
uint8_t ScanOf(plat::LongParam lParam) { return static_cast<uint8_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFF); }

plat::MsgResult TestWndProc(plat::WindowId w, uint32_t kind, plat::WordParam wParam, plat::LongParam lParam) {
  switch (kind) {
    case plat::kMsgKeyDown: fnOnScanCode(ScanOf(lParam)); return 0;
    // A release is the press code with the high bit set: 0x1E becomes 0x9E.
    case plat::kMsgKeyUp: fnOnScanCode(static_cast<uint8_t>(ScanOf(lParam) | 0x80)); return 0;
    case plat::kMsgLButtonDown: nMouseButtons |= kSlgMouseLeft; return 0;
    case plat::kMsgLButtonUp: nMouseButtons &= ~kSlgMouseLeft; return 0;
    case plat::kMsgActivateApp: fnOnActivateApp(static_cast<int32_t>(wParam)); return 0;
    case plat::kMsgClose: ++gCloses; return 0;
    default: return plat::DefaultWindowProc(w, kind, wParam, lParam);
  }
}

}  // namespace

CoreWorld& World() { return gWorld; }

CoreWorld& ResetCoreWorld() {
  // This forgets the old display pointers too, so World() shows none until the next hand-over.
  gWorld = CoreWorld{};
  gWorld.folder = test_support::FreshScratchFolder("brevant-core");
  plat::SetDataFolder(gWorld.folder);
  plat::headless::Reset();
  gCloses = 0;
  g_hMainWnd = 0;
  g_hInstance = 0;
  lpDD = nullptr;
  lpDDSPrimary = nullptr;
  lpDDSBack = nullptr;
  bNoDisplay = 1;
  // Paused is the starting state; a test that presents frames has to clear it or activate the
  // window.
  bAppPaused = 1;
  bPixel565 = 1;
  bNoMmx = 1;
  nGameTime = 0;
  TickCounters = {};
  lpCurrentFrame = nullptr;
  fnClearKeys();
  nMouseButtons = 0;
  MouseEventQueue.nCount = 0;
  nScreenshotCounter = 0;
  plat::RegisterWindowClass(kClassName, TestWndProc);
  gWorld.window = plat::CreateMainWindow(kClassName, kClassName, 0, 0, kSlgScreenWidth, kSlgScreenHeight);
  plat::ShowMainWindow(gWorld.window, true);
  g_hMainWnd = gWorld.window;
  return gWorld;
}

void HandOverDisplay() {
  CoreWorld& w = gWorld;
  w.display = plat::CreateDisplay();
  plat::DisplayCheckInterface(w.display);
  plat::DisplaySetExclusive(w.display, w.window);
  plat::DisplaySetMode(w.display, kSlgScreenWidth, kSlgScreenHeight, 16);
  w.primary = plat::DisplayCreateFlipChain(w.display, true);
  w.back = plat::SurfaceBackBuffer(w.primary);
  g_hInstance = 1;
  lpDD = w.display;
  lpDDSPrimary = w.primary;
  lpDDSBack = w.back;
  bNoDisplay = 0;
}

std::vector<std::string> GameLogLines() {
  std::vector<std::string> lines;
  std::ifstream in(gWorld.folder + "/gamelog.txt", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

int ClosesSeen() { return gCloses; }

// Neighbours differ by 37 along a row and 1031 down a column, modulo 65536, so a shifted or
// sheared copy does not compare equal.
void FillPattern(std::vector<uint16_t>* pixels, uint16_t seed) {
  pixels->assign(static_cast<size_t>(kSlgScreenPixels), 0);
  for (int y = 0; y < kSlgScreenHeight; ++y) {
    for (int x = 0; x < kSlgScreenWidth; ++x) {
      (*pixels)[static_cast<size_t>(y * kSlgScreenWidth + x)] = static_cast<uint16_t>(x * 37 + y * 1031 + seed);
    }
  }
}
