// The world the keyboard and text tests run in: a fresh headless back end, a private data folder
// (removed afterwards), empty key tables and mouse buttons, an RGB565 pixel layout, and on request the program's main
// window (its procedure feeds the key tables) with timer 1 counting for the tick waits.
// Nothing above the engine is installed: the shell's hooks keep their defaults.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/input/keyboard.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/engine/raster/pixel_layout.h"

namespace test_world {

class HeadlessWorld {
 public:
  HeadlessWorld() {
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::headless::Reset();
    char pattern[] = "/tmp/gorsin-keys-text-XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    path_ = made ? made : "/tmp";
    plat::SetDataFolder(path_);
    setenv("GORSIN_INSTANCE_DIR", path_.c_str(), 1);
    fnClearKeys();
    nMouseButtons = 0;
    g_hWnd = 0;
    test_pixels::UseLayout(false);
  }
  ~HeadlessWorld() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  HeadlessWorld(const HeadlessWorld&) = delete;
  HeadlessWorld& operator=(const HeadlessWorld&) = delete;

  // The main window with the program's window procedure, and timer 1.
  void OpenWindow() {
    ASSERT_TRUE(fnRegisterWndClass(0));
    ASSERT_TRUE(fnCreateMainWnd(0));
    ASSERT_TRUE(
        plat::StartTimer(g_hWnd, 1, 5, [](plat::WindowId, uint32_t, uint32_t, uint32_t) { ++TickCounters.nTimer1; }));
    TickCounters = TickCounterSet{};
  }
  // Loads an input script; `events` are its lines after the header.
  void Script(const std::string& events) {
    std::string error;
    ASSERT_TRUE(plat::headless::LoadInputScript("gorsin-input 1\n" + events, &error)) << error;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace test_world
